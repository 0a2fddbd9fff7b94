// The verifier's readers of web answers on arbitrary pages: the label search page, the
// label resolver page, the MARCXML record behind a hit, the MeSH query results and the
// descriptor record. Every request is answered with a piece of the input; a found
// heading must come with an identifier, and nothing of the pages may become record
// structure in the field verified.
// Links: validation

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "split_input_http_client.h"
#include "verification_fuzz_support.h"
#include "platform/http.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"
#include "web/fetch/web_fetch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrepareVerificationRun();
    const std::string input(reinterpret_cast<const char*>(data), size);
    SetHttpClient(std::make_unique<PieceClient>(input));
    WebVerificationClass verifier;
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.NewRecord("z", " ");
    record.FldAdd("372", "  ", "\x1F" "aAtlantis (Lost city)\x1F" "2lcsh");
    verifier.Reset(record);
    verifier.CurrentFieldTag = "372";
    std::string sub2, sub0;
    for (const char* codes : {"naf lcsh", "lcgft lcmpt", "mesh", "afset lcdgt"}) {
        const int d = verifier.LookupOneTerm(record, "Atlantis (Lost city)", "372", codes, false, sub2, sub0, 1, true);
        if (d >= 1 && (verifier.Detail(d).Flags & kVerifiedFound) && verifier.Detail(d).StandardIdentifier.empty() &&
            verifier.Detail(d).HeadingType != "MARCGAC" && verifier.Detail(d).HeadingType != "RDACONTENT")
            std::abort();
    }
    for (const char* code : {"LCSH", "NAF", "RDACONTENT", "AFSET"}) {
        int detail = 0;
        std::string mismatch;
        if (verifier.SecondaryRdaVerification_OneField_OneSubfield_OnePiece_LcLabel(
                detail, "Atlantis (Lost city)", code, record, "ATLANTIS LOST CITY", mismatch, "372", sub0, false, 0, sub2) &&
            verifier.Detail(detail).StandardIdentifier.empty())
            std::abort();
    }
    std::string normalized;
    (void)verifier.FindRealHeadingFromLCCN(record, normalized, "sh00000001", input);
    // A whole run over the record: its fields keep their structure.
    verifier.SetVerificationTags(WebVerificationAssistant1::VerifiableTags().gblsWebVerificationTags);
    verifier.SecondaryRdaVerification(record);
    for (const FieldView field : record.Fields())
        for (const SubfieldView sub : field.Subfields())
            if (sub.Text.find_first_of(std::string("\x1D\x1E\x1F\0", 4)) != std::string_view::npos) std::abort();
    SetHttpClient(nullptr);
    return 0;
}
