#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include "session/editing/marc_definitions.h"
#include "web/fetch/web_fetch.h"
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/operation_frame.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "session/preview.h"
#include "settings/pellworth_state.h"
#include "ui/widgets/rich_text_box.h"
#include "record/marc_record_test_support.h"
#include "session/session_state.h"
#include "settings/message_central.h"
#include "settings/settings_store.h"
#include "ui/main_window/frm_preview_plus.h"
#include "ui/startup/startup_sequence.h"
#include "ui/widgets/event_hooks.h"
#include "ui/widgets/message_boxes.h"
#include "configuration_copy.h"
#include "platform/files.h"

namespace ui_test {

using marc_test::Fixture;
using marc_test::Records;

inline std::string FixturePath(const std::string& name) { return std::string(DARO_FIXTURES_DIR) + "/records/" + name; }

// The test program's one application object (ui_test_main.cpp), with the program's event
// hooks installed on first use.
inline QApplication& Application() {
    static QApplication* app = [] {
        auto* a = qobject_cast<QApplication*>(QCoreApplication::instance());
        InstallQtEventHooks();
        return a;
    }();
    return *app;
}

// A fresh settings folder per test, and the dialogs answered by the test.
class UiTest : public ::testing::Test {
protected:
    // Windows that are members of a test are made after this.
    UiTest() { Application(); }
    void SetUp() override {
        Application();
        folder_ = std::filesystem::temp_directory_path() /
                  ("daro-ui-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        ResetSessionState();
        MessageCentral().ResetAll();
        InstallAnswerer();
        // A copy of the shipped tables: the validator writes its table cache beside them.
        const std::filesystem::path config = folder_ / "config";
        CopyConfigurationFolder(DARO_CONFIG_DIR, config);
        PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "ConfigurationPath", config.string() + "/");
        // Field definitions the panel would fetch come from a loopback port where nothing
        // listens: no window test reaches outside the machine.
        PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, kMarcFormatPagesKey,
                                             "http://127.0.0.1:9");
        // So do the verifier's services, now that the window verifies with the program's
        // verifier.
        for (const char* service : {"LcLinkedData", "LcPermalink"})
            PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, service, "http://127.0.0.1:9");
    }
    void TearDown() override {
        SetDialogAnswerer({});
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    void InstallAnswerer() {
        DialogAnswerer a;
        a.message = [this](const std::string& text, const std::string& title) { messages.push_back(title + ": " + text); };
        a.yesNo = [this](const std::string& text, const std::string& title) {
            questions.push_back(title + ": " + text);
            return yesAnswer;
        };
        a.input = [this](const std::string& prompt, const std::string& title, const std::string&) {
            prompts.push_back(title + ": " + prompt);
            if (inputAnswers.empty()) return InputBoxAnswer{false, ""};
            InputBoxAnswer answer = inputAnswers.front();
            inputAnswers.erase(inputAnswers.begin());
            return answer;
        };
        a.openFile = [this](const std::string&, const std::string&, const std::string&) { return openFileAnswer; };
        a.saveFile = [this](const std::string&, const std::string&, const std::string&) { return saveFileAnswer; };
        a.folder = [this](const std::string& title, const std::string&) {
            folderTitles.push_back(title);
            return folderAnswer;
        };
        a.openUrl = [this](const std::string& url) { openedUrls.push_back(url); };
        a.choice = [](const std::string&, const std::string&, const std::vector<std::string>&) { return -1; };
        SetDialogAnswerer(a);
    }

    // Starts the program in `window` with the NACO question answered by `symbol`.
    StartupOutcome Start(FrmPreviewPlus& window, const std::string& symbol = "DLC") {
        window.SetProgramEnder([] {});
        inputAnswers.push_back({true, symbol});
        return RunStartupSequence(window);
    }

    std::filesystem::path SettingsFolder() const { return folder_; }

    std::vector<std::string> messages, questions, prompts, openedUrls;
    std::vector<InputBoxAnswer> inputAnswers;
    bool yesAnswer = true;
    std::string openFileAnswer, saveFileAnswer, folderAnswer;
    std::vector<std::string> folderTitles;

private:
    static int& Counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path folder_;
};

// The fields with this tag in a record, one a line as "[indicators]text", "$" for the delimiter.
inline std::string FieldsOf(const std::string& record, const std::string& tag) {
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(record);
    std::string out;
    for (bool more = r.FldFindFirst(tag, ""); more; more = r.FldFindNext(tag, ""))
        out += "[" + r.FldInd() + "]" + r.FldText() + "\n";
    for (char& c : out)
        if (c == '\x1F') c = '$';
    return out;
}

inline int CountOf(const std::string& record, const std::string& tag) {
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(record);
    int n = 0;
    for (bool more = r.FldFindFirst(tag, ""); more; more = r.FldFindNext(tag, "")) ++n;
    return n;
}

// A personal-name authority record with 400s, a 500 and nine 670s.
inline std::string NameRecord() { return Records(Fixture("auth-names-670.mrc"))[0]; }

class WindowTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_EQ(Start(window), StartupOutcome::WindowShown);
        PellworthState().AutomaticVerificationOnArrival = false;
        PellworthState().AutomaticVerificationAfterChange = false;
    }

    void OpenAuthority(std::string record) {
        Operations().BaseRecordType = 2;
        Operations().OperationKind = 3;
        InvokePreviewForm(record, "", "");
    }

    // Puts the caret on the display line of the `nth` field with this tag (from 1); a
    // changed field's line shows "*" before its tag.
    void CaretOn(const std::string& tag, int nth = 1) {
        const std::string text = window.AuthorityPane()->Text();
        size_t found = std::string::npos;  // where the tag stands
        for (int i = 0; i < nth; ++i) {
            do found = text.find(tag + ":", found == std::string::npos ? 0 : found + 1);
            while (found != std::string::npos && (found == 0 || (text[found - 1] != ' ' && text[found - 1] != '*')));
            ASSERT_NE(found, std::string::npos) << tag;
        }
        const size_t at = found - 1;  // the blank or mark before the tag
        window.AuthorityPane()->SetSelection(static_cast<long>(at + 8), 0);
        window.UpdateEditMenu();
    }

    std::string SlotText() const { return Session().SessionSlots[0].RecordText(); }

    FrmPreviewPlus window;
};

// Runs `action` once the event loop next runs (inside a modeless wait or a modal dialog).
inline void Soon(std::function<void()> action, int ms = 0) { QTimer::singleShot(ms, action); }

}  // namespace ui_test
