// Links: validation
// The verifier's readers of LC's code-list search pages on arbitrary pages: languages
// (377), geographic areas and content types. Every request is answered with a piece of
// the input; a code found is letters and digits, its $0 an address on LC's service, and
// nothing of the pages becomes record structure in the fields verified.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/http.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "split_input_http_client.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"
#include "web/fetch/web_fetch.h"

namespace {

bool CodeListCodeIsPlain(const std::string& code) {
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 60000) return 0;
    static const bool once = [] {
        SetRequestPacing([](const std::string&) {});
        WebVerificationAssistant1::WebVerifPropsReset();
        return true;
    }();
    (void)once;
    const std::string input(reinterpret_cast<const char*>(data), size);
    SetHttpClient(std::make_unique<PieceClient>(input));
    WebVerificationClass verifier;
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.NewRecord("z", " ");
    record.FldAdd("377", "  ", "\x1F" "aFrench");
    record.FldAdd("370", "  ", "\x1F" "cFrance");
    record.FldAdd("336", "  ", "\x1F" "atext");
    verifier.Reset(record);
    struct Lookup {
        const char* tag;
        const char* term;
        const char* codes;
    };
    static const Lookup kLookups[] = {{"377", "French", "MARC"}, {"370", "France", "MARCGAC"}, {"336", "text", "RDACONTENT"}};
    for (const Lookup& l : kLookups) {
        verifier.CurrentFieldTag = l.tag;
        std::string sub2, sub0;
        const int d = verifier.LookupOneTerm(record, l.term, l.tag, l.codes, false, sub2, sub0, 1, true);
        if (sub0.find_first_of(std::string("\x1D\x1E\0", 3)) != std::string::npos ||
            sub2.find_first_of(std::string("\x1D\x1E\0", 3)) != std::string::npos)
            __builtin_trap();
        if (d < 1 || !(verifier.Detail(d).Flags & kVerifiedFound)) continue;
        if (std::string(l.codes) == "MARC" && !CodeListCodeIsPlain(verifier.Detail(d).RealHeadingFromRecord)) __builtin_trap();
        if (!sub0.empty() && sub0.find("\x1F" "0http://") != 0) __builtin_trap();
    }
    // A whole run over the record: its fields keep their structure.
    verifier.SetVerificationTags(WebVerificationAssistant1::VerifiableTags().gblsWebVerificationTags);
    verifier.SecondaryRdaVerification(record);
    for (const FieldView field : record.Fields())
        for (const SubfieldView sub : field.Subfields())
            if (sub.Text.find_first_of(std::string("\x1D\x1E\x1F\0", 4)) != std::string_view::npos) __builtin_trap();
    return 0;
}
