#pragma once

// The session's window and web verifier where there are none (a session standing alone:
// a driver, a test): nothing is shown or verified. Test doubles derive from them and
// override only what they watch; the interfaces have no bodies of their own, so the
// program's classes cannot leave a member out.

#include <string>
#include <vector>

#include "session/session_services.h"
#include "session/session_view.h"

// No window: a session standing alone shows nothing and is told the designed sizes.
class NoSessionView : public SessionView {
public:
    void SetAuthorityRtf(const std::string&) override {}
    std::string AuthorityRtf() const override { return {}; }
    std::string AuthorityPlainText() const override { return {}; }
    void SetAuthoritySelection(long, long) override {}
    void SetAuthorityPaneHeight(int) override {}
    void SetSourcePaneRtf(const std::string&) override {}
    void SwitchTextSource(int) override {}
    void SetMessageLines(const std::vector<std::string>&) override {}
    void SetMessageListLayout(const MessageListLayout&) override {}
    void SelectMessageLine(int) override {}
    int WindowHeight() const override { return 10000; }  // twips
    int TabTop() const override { return 120; }
    int TabHeight() const override { return 9800; }
    void SetCaption(const std::string&) override {}
    std::string Caption() const override { return {}; }
    void EnableWindow(bool) override {}
    void SetBusyCursor(bool) override {}
    void ShowTab(int) override {}
    void ShowMessage(const std::string&, const std::string&) override {}
    void ApplyFontSizes(int, int) override {}
    void SetEnabled(const std::string&, bool) override {}
    void SetCaptionOf(const std::string&, const std::string&) override {}
    void SetValueOf(const std::string&, bool) override {}
    void UpdateEditMenu() override {}
    void ResetSearchResults() override {}
    void AddSearchResultRow(int, const std::string&, const std::string&) override {}
    void ShowSearchResultStepper(int) override {}
    void SelectWebResource(int) override {}
    ChoiceDialogResult ShowChoiceDialog(const ChoiceDialogRequest&) override { return {}; }
};

// No web verifier: nothing is verified; the verification tags are kept as set.
class NoWebVerifier : public SessionWebVerifier {
public:
    void Reset(Utf8MarcRecordClass&) override { tags_.clear(); }
    std::string VerificationTags() const override { return tags_; }
    void SetVerificationTags(const std::string& tags) override { tags_ = tags; }
    void SetVerificationOf372AllowsNafSeries(bool) override {}
    void SetVerificationReportIncludeOnlyNotFound(bool) override {}
    bool SecondaryRdaVerification(Utf8MarcRecordClass&) override { return false; }
    bool RunLeftRecordUnverified() const override { return false; }
    std::vector<std::string> RunFailureLines() const override { return {}; }
    int VerificationReportCount() const override { return 0; }
    std::string VerificationReportHeading(int) const override { return {}; }
    std::string FieldsNotVerified() const override { return {}; }
    std::string ReturnedWikimediaURL() const override { return {}; }
    bool FixSubfield2AndShowChanges(Utf8MarcRecordClass&) override { return false; }
    void Field024AssignOne(Utf8MarcRecordClass&, const std::string&) override {}
    std::string VerificationAddSubfield0() const override { return "FFFFFFFFFF"; }
    void ShowReportDetail(const std::string&) override {}

private:
    std::string tags_;
};
