#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/operation_frame.h"
#include "platform/error.h"
#include "platform/files.h"
#include "record/marc_record_test_support.h"
#include "record/display/rtf.h"
#include "record/model/utf8_marc_record.h"
#include "session/preview.h"
#include "session/settling_recorder.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"
#include "silent_session_hosts.h"

namespace session_test {

using marc_test::BuildRecord;
using marc_test::Fixture;
using marc_test::Records;

inline std::string AuthorityRecord(int index) { return Records(Fixture("auth-subset100.mrc"))[static_cast<size_t>(index)]; }
inline std::string BibliographicRecord() { return Records(Fixture("chabon.mrc"))[0]; }

inline std::string Sf(char code, const std::string& text) { return std::string(1, '\x1F') + code + text; }

inline const char* kAuth008 = "021207n| azcnnnabn          |a aaa      ";

// The plain text a rich-text box shows for the record display RTF: the document's own
// text, "\par" as CR LF, "\u" escapes as UTF-8; nested groups (tables) are skipped.
inline std::string RtfPlainText(const std::string& rtf) {
    std::string out;
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') { ++depth; continue; }
        if (c == '}') { --depth; continue; }
        if (c == '\\' && i + 1 < rtf.size()) {
            const char n = rtf[i + 1];
            if (n == '\\' || n == '{' || n == '}') {
                if (depth == 1) out += n;
                ++i;
                continue;
            }
            size_t j = i + 1;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
            const std::string word = rtf.substr(i + 1, j - i - 1);
            size_t k = j;
            if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) ++k;
            while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k]))) ++k;
            const std::string number = rtf.substr(j, k - j);
            if (k < rtf.size() && rtf[k] == ' ') ++k;
            if (depth == 1) {
                if (word == "par") out += "\r\n";
                if (word == "u") {
                    out += CodePointToUtf8(std::stoul(number));
                    if (k < rtf.size() && rtf[k] == '?') ++k;
                }
            }
            i = k - 1;
            continue;
        }
        if (depth == 1) out += c;
    }
    return out;
}

// A view that keeps what the session showed.
class RecordingView : public SilentSessionView {
public:
    void SetAuthorityRtf(const std::string& rtf) override {
        authorityRtf = rtf;
        ++authorityRedraws;
    }
    std::string AuthorityRtf() const override { return authorityRtf; }
    std::string AuthorityPlainText() const override { return RtfPlainText(authorityRtf); }
    void SetAuthoritySelection(long start, long) override { caret = start; }
    void SetSourcePaneRtf(const std::string& rtf) override { sourceRtf = rtf; }
    void SwitchTextSource(int source) override { textSource = source; }
    void SetMessageLines(const std::vector<std::string>& l) override { lines = l; }
    void SetMessageListLayout(const MessageListLayout& l) override { layout = l; }
    void SetCaption(const std::string& c) override { caption = c; }
    std::string Caption() const override { return caption; }
    void EnableWindow(bool enabled) override { windowEnabled = enabled; }
    void SetBusyCursor(bool busy) override { busyCursor = busy; }
    void ShowTab(int index) override { tab = index; }
    void ShowMessage(const std::string& text, const std::string& title) override { messages.push_back(title + ": " + text); }
    void SetEnabled(const std::string& name, bool enabled) override { enabled_[name] = enabled; }
    void SetCaptionOf(const std::string& name, const std::string& c) override { captions[name] = c; }
    void SetValueOf(const std::string& name, bool value) override { values[name] = value; }
    void UpdateEditMenu() override { ++editMenuUpdates; }
    void AddSearchResultRow(int row, const std::string& heading, const std::string& title) override {
        searchRows.push_back(std::to_string(row) + "\t" + heading + "\t" + title);
    }
    void ResetSearchResults() override { searchRows.clear(); }
    void ShowSearchResultStepper(int count) override { stepperCount = count; }
    void SelectWebResource(int identifier) override { webResource = identifier; }
    ChoiceDialogResult ShowChoiceDialog(const ChoiceDialogRequest& request) override {
        dialogs.push_back(request);
        if (answers.empty()) return {};
        ChoiceDialogResult answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    bool Enabled(const std::string& name) const {
        auto it = enabled_.find(name);
        return it != enabled_.end() && it->second;
    }

    std::string authorityRtf, sourceRtf, caption = "Main window";
    int authorityRedraws = 0;
    long caret = -1;
    int textSource = -1;
    std::vector<std::string> lines;
    MessageListLayout layout;
    bool windowEnabled = true;
    bool busyCursor = false;
    int tab = -1;
    std::vector<std::string> messages;
    std::map<std::string, bool> enabled_;
    std::map<std::string, std::string> captions;
    std::map<std::string, bool> values;
    int editMenuUpdates = 0;
    std::vector<std::string> searchRows;
    int stepperCount = 0;
    int webResource = -1;
    std::vector<ChoiceDialogRequest> dialogs;
    std::vector<ChoiceDialogResult> answers;
};

// A validator that reports what the test tells it to.
class ScriptedValidator : public SessionValidator {
public:
    void SetOption(const ValidatorOptionValue& option) override { options.push_back(option); }
    void ValidateMarcRecordUsingMarcObject(Utf8MarcRecordClass& record) override {
        ++runs;
        if (failNext) {
            failNext = false;
            throw std::runtime_error("validator failed");
        }
        if (onValidate) onValidate(record);
    }
    void ResetForNewRecord() override { ++resets; }
    std::vector<ValidatorOptionValue> options;
    std::function<void(Utf8MarcRecordClass&)> onValidate;
    int runs = 0;
    int resets = 0;
    bool failNext = false;
};

class ScriptedVerifier : public SilentWebVerifier {
public:
    bool SecondaryRdaVerification(Utf8MarcRecordClass& record) override {
        ++runs;
        if (fail) throw std::runtime_error("web failed");
        if (onVerify) return onVerify(record);
        return changes;
    }
    int VerificationReportCount() const override { return static_cast<int>(report.size()); }
    std::string VerificationReportHeading(int i) const override { return report[static_cast<size_t>(i)]; }
    std::string FieldsNotVerified() const override { return notVerified; }
    std::string ReturnedWikimediaURL() const override { return wikimedia; }
    bool FixSubfield2AndShowChanges(Utf8MarcRecordClass&) override { ++fixRuns; return false; }
    void Field024AssignOne(Utf8MarcRecordClass& record, const std::string& tag) override {
        assigned.push_back(record.FldText() + "|" + tag);
    }
    int runs = 0, fixRuns = 0;
    bool fail = false, changes = false;
    std::function<bool(Utf8MarcRecordClass&)> onVerify;
    std::vector<std::string> report;
    std::string notVerified, wikimedia;
    std::vector<std::string> assigned;
};

class ScriptedFields : public SessionFieldServices {
public:
    Parse670Result ParseAuthority670(Utf8MarcRecordClass&) override { return parse; }
    int Validate046Field(Utf8MarcRecordClass&, const std::string& text, std::string& validated) override {
        validated = text;
        return edtfResult;
    }
    bool Add370373FromConference(Utf8MarcRecordClass&) override { return realign && realignments++ == 0; }
    void DigestWikidataUrl(Utf8MarcRecordClass&, const std::string& url) override { digested.push_back(url); }
    bool MusicMediumVocabularyLoaded() const override { return !medium.empty(); }
    bool MusicMediumPreferredForm(const std::string& term, std::string& preferred) override {
        auto it = medium.find(term);
        if (it == medium.end()) return false;
        preferred = it->second;
        return true;
    }
    void Convert6xxTo655_Marc(Utf8MarcRecordClass&, Utf8MarcRecordClass&, std::vector<std::string>& existing,
                              std::vector<std::string>& returned) override {
        existing = existingFields;
        returned = returnedFields;
    }
    std::vector<std::string> existingFields, returnedFields;
    Parse670Result parse;
    int edtfResult = 0;
    bool realign = false;
    int realignments = 0;
    std::vector<std::string> digested;
    std::map<std::string, std::string> medium;
};

// A fresh session, option set and message centre with the recording objects installed.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        RecreateEngineState();
        ResetSessionState();
        // The record operations reach this session, as the composition root connects them.
        InstallSessionOperationHooks();
        MessageCentral().ResetAll();
        SetSessionView(&view);
        SetSessionValidator(&validator);
        SetSessionWebVerifier(&verifier);
        SetSessionFieldServices(&fields);
        auto& o = PellworthState();
        o.DisplayFontSize = 10;
        o.RecordFixedFieldFontSize = 10;
        o.ValidationShowChangesMade = true;
        o.AutomaticVerificationOnArrival = false;
        o.AutomaticVerificationAfterChange = false;
        o.AutomaticVerificationAfterWebTab = false;
        o.AutomaticVerificationIfVerified = false;
    }
    void TearDown() override {
        SetSessionView(nullptr);
        SetSessionValidator(nullptr);
        SetSessionWebVerifier(nullptr);
        SetSessionFieldServices(nullptr);
        MessageCentral().ResetAll();
    }

    // Opens a record as the modify operation (2) or the create operation (1) would.
    void Open(std::string record, int baseType = 2, const std::string& bibliographic = "",
              const std::string& third = "") {
        Operations().BaseRecordType = baseType;
        Operations().OperationKind = baseType == 1 ? 1 : 3;
        InvokePreviewForm(record, bibliographic, third);
    }

    // A change made by a command: load slot 0, change, finish.
    void Change(const std::function<void(Utf8MarcRecordClass&)>& edit, int kind = 2, const std::string& tag = "") {
        Utf8MarcRecordClass& record = MyMarcRecord2();
        record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
        edit(record);
        Preview_GenericFinishForChanges(record, kind, tag, true);
    }

    // The tags of the record in slot 0, blank-separated.
    std::string SlotTags() {
        Utf8MarcRecordClass r;
        r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
        std::string tags;
        for (bool more = r.FldMoveTop() && r.FldMoveNext(true); more; more = r.FldMoveNext(true))
            tags += (tags.empty() ? "" : " ") + r.FldTag();
        return tags;
    }
    // The text of the n-th field (0-based, undeleted, filing order) with the tag in slot 0.
    std::string SlotField(const std::string& tag, int n = 0) {
        Utf8MarcRecordClass r;
        r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
        for (bool more = r.FldFindFirst(tag, ""); more; more = r.FldFindNext(tag, ""))
            if (n-- == 0) return r.FldInd() + "|" + r.FldText();
        return "(none)";
    }

    RecordingView view;
    ScriptedValidator validator;
    ScriptedVerifier verifier;
    ScriptedFields fields;
};

}  // namespace session_test
