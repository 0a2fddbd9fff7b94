#include "session/program_web_verifier.h"

#include <string>

#include "record/model/utf8_marc_record.h"
#include "session/editing/brace_notation.h"
#include "session/session_services.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "validation/verification/subfield2_changes.h"
#include "validation/verification/web_verification.h"

namespace {

// The verifier's switches are kept by the option set; a run takes their values.
void PushOptions() {
    const WebVerifierValues& options = PellworthState().WebVerifier;
    WebVerificationClass& verifier = WebVerifier();
    // "Validation: Make changes to authority records" unticked: a note of URIs added is
    // offered for deletion, not deleted.
    verifier.SetMakeNoChange(PellworthState().MakeNoChange);
    if (!options.VerificationAddSubfield0.empty()) verifier.SetVerificationAddSubfield0(options.VerificationAddSubfield0);
    verifier.SetVerificationAddSubfield4(options.VerificationAddSubfield4);
    verifier.SetCombineCombinableFields(options.CombineCombinableFields);
    verifier.SetGenerate024FromWikimedia(options.Generate024FromWikimedia);
    verifier.SetDoNotVerifyIf0Or1Present(options.DoNotVerifyIf0Or1Present);
}

class ProgramWebVerifier : public SessionWebVerifier {
public:
    void Reset(Utf8MarcRecordClass& record) override { WebVerifier().Reset(record); }
    std::string VerificationTags() const override { return WebVerifier().VerificationTags(); }
    void SetVerificationTags(const std::string& tags) override { WebVerifier().SetVerificationTags(tags); }
    void SetVerificationOf372AllowsNafSeries(bool value) override {
        WebVerifier().SetVerificationOf372AllowsNafSeries(value);
    }
    void SetVerificationReportIncludeOnlyNotFound(bool value) override {
        WebVerifier().SetVerificationReportIncludeOnlyNotFound(value);
    }
    bool SecondaryRdaVerification(Utf8MarcRecordClass& record) override {
        PushOptions();
        return WebVerifier().SecondaryRdaVerification(record);
    }
    bool RunLeftRecordUnverified() const override { return WebVerifier().RunLeftRecordUnverified(); }
    std::vector<std::string> RunFailureLines() const override { return WebVerifier().RunFailureLines(); }
    int VerificationReportCount() const override { return WebVerifier().VerificationReportCount(); }
    std::string VerificationReportHeading(int index) const override {
        WebVerificationClass& verifier = WebVerifier();
        verifier.SetVerificationReportIndex(index);
        return verifier.VerificationReportHeading();
    }
    std::string FieldsNotVerified() const override { return WebVerifier().FieldsNotVerified(); }
    std::string ReturnedWikimediaURL() const override { return WebVerifier().ReturnedWikimediaURL(); }
    bool FixSubfield2AndShowChanges(Utf8MarcRecordClass& record) override {
        return WebVerificationAssistant1::FixSubfield2AndShowChanges(record);
    }
    void Field024AssignOne(Utf8MarcRecordClass& record, const std::string& tag1xx) override {
        PushOptions();
        WebVerifier().Field024AssignOne(record, tag1xx);
    }
    std::string VerificationAddSubfield0() const override {
        const std::string& option = PellworthState().WebVerifier.VerificationAddSubfield0;
        return option.empty() ? WebVerifier().VerificationAddSubfield0() : option;
    }
    void ShowReportDetail(const std::string& line) override {
        WebVerificationClass& verifier = WebVerifier();
        // The report line without its marks.
        const size_t start = line.find_first_not_of("!* ");
        const std::string heading = start == std::string::npos ? std::string() : line.substr(start);
        const std::string detail = verifier.ExposeVerificationDetail(heading, verifier.ScratchRecord());
        View().ShowMessage(detail.empty() ? "Information not available" : detail, "Verification detail");
    }
};

}  // namespace

void InstallProgramWebVerifier() {
    static ProgramWebVerifier verifier;
    SetSessionWebVerifier(&verifier);
    SetReplacementHeadingExpander(
        [](const std::string& text) { return Preview_ExpandMyTextsPlaceholders(text, true, false); });
}
