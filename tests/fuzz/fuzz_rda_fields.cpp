// Links: fields
// Runs the RDA field pipeline, every adder on, over arbitrary octets read as an
// authority record, in change and in report mode, and the recasting of older headings
// in both modes: the pipeline must not fail, and report mode must give the record back
// as it was given.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_collection.h"
#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Utf8MarcRecordClass* caller = new Utf8MarcRecordClass();
    static Utf8MarcRecordClass* record = new Utf8MarcRecordClass();
    RdaAssistantValues& v = RdaAssistantPushes();
    v.AuthorityAdd046 = v.AuthorityAdd370Country = v.AuthorityAdd376 = v.AuthorityAdd378 = true;
    v.AuthorityAdd510 = v.AddEvenIfNotRda = true;
    const std::string text(reinterpret_cast<const char*>(data), size);
    v.CombineCombinableFields = size > 0 && (data[0] & 1);
    v.Combine046Fields = size > 0 && (data[0] & 2);
    std::string changed = text;
    MessageCentral().ResetAll();
    if (!RdaAssistant::AuthorityAddFields(changed, "", false, *caller, false)) __builtin_trap();
    std::string reported = text;
    if (!RdaAssistant::AuthorityAddFields(reported, "", false, *caller, true)) __builtin_trap();
    if (reported != text) __builtin_trap();
    RdaAssistant::Reset();
    record->SetMarcRecordIn(text);
    RdaAssistant::DiscombobulateFieldsInRecord(*record);
    static RdaCollection* recasting = new RdaCollection();
    record->SetMarcRecordIn(text);
    const std::string loaded = record->MarcRecordOut();
    recasting->SetMakeNoChange(true);
    recasting->RDA_Central_00__Entry(*record);
    if (record->MarcRecordOut() != loaded) __builtin_trap();
    recasting->SetMakeNoChange(false);
    recasting->RDA_Central_00__Entry(*record);
    (void)record->MarcRecordOut();
    RdaAssistant::Reset();
    return 0;
}
