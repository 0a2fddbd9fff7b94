#pragma once

// Session hosts that do nothing, for test doubles that override only what they watch:
// the window (SessionView), the web verifier and the Texts tab's questions. The
// interfaces have no bodies of their own, so the program's classes cannot leave a
// member out.

#include "session/session_services.h"
#include "session/session_view.h"
#include "session/texts/texts_tab.h"

class SilentSessionView : public SessionView {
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

// Verifies nothing; keeps the verification tags it is given.
class SilentWebVerifier : public SessionWebVerifier {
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

// Every question cancelled, nothing chosen.
class SilentTextsTabDialogs : public TextsTabDialogs {
public:
    int AskYesNoCancel(const std::string&, const std::string&) override { return -1; }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    New5xxReply AskNew5xx(const New5xxRequest&) override { return {}; }
    std::string AskRelationship(const std::vector<std::string>&) override { return ""; }
    void FocusSourcePane() override {}
};
