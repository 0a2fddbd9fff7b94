// Links: fields
// Runs the RDA field pipeline, every adder on, over arbitrary octets read as an
// authority record, in change and in report mode, and the recasting of older headings
// in both modes: the pipeline must not fail, and report mode must give the record back
// as it was given, as text and as the parsed record.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_collection.h"
#include "record/model/parsed_record.h"
#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Utf8MarcRecordClass* caller = new Utf8MarcRecordClass();
    static Utf8MarcRecordClass* record = new Utf8MarcRecordClass();
    RdaAssistantValues& v = RdaAssistantPushes();
    v.AuthorityAdd046 = v.AuthorityAdd370Country = v.AuthorityAdd376 = v.AuthorityAdd378 = true;
    v.AuthorityAdd510 = v.AddEvenIfNotRda = true;
    v.AuthorityAdd368 = v.AuthorityAdd370 = v.AuthorityAdd370InAllCases = v.AuthorityAdd372Main = true;
    v.AuthorityAdd373 = v.AuthorityAdd377 = v.AuthorityAdd377EvenIfNoSubfieldL = v.AuthorityAdd380 = true;
    v.AuthorityAdd381 = v.AuthorityAdd380Controlled = true;
    v.SubjectsOfInterest = "0 7 fast";
    // The place, language and qualifier files the adders read.
    static const bool folderSet = [] {
        RdaAssistant::SetFldOrderFolder(std::string(DARO_CONFIG_DIR) + "/");
        return true;
    }();
    (void)folderSet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    v.CombineCombinableFields = size > 0 && (data[0] & 1);
    v.Combine046Fields = size > 0 && (data[0] & 2);
    std::string changed = text;
    MessageCentral().ResetAll();
    // The input is its own source record, so that the subject and language steps read it.
    if (!RdaAssistant::AuthorityAddFields(changed, text, false, *caller, false)) __builtin_trap();
    std::string reported = text;
    if (!RdaAssistant::AuthorityAddFields(reported, text, false, *caller, true)) __builtin_trap();
    if (reported != text) __builtin_trap();
    // The same on the parsed record, its source the input read as a record of its own.
    ParsedMarcRecord parsed;
    parsed.ReadIso2709(text);
    Utf8MarcRecordClass source;
    source.SetMarcRecordIn(text);
    const std::string asRead = parsed.Iso2709();
    if (!RdaAssistant::AuthorityAddFields(parsed, &source, false, *caller, true)) __builtin_trap();
    if (parsed.Iso2709() != asRead) __builtin_trap();
    if (!RdaAssistant::AuthorityAddFields(parsed, &source, false, *caller, false)) __builtin_trap();
    (void)parsed.Iso2709();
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
