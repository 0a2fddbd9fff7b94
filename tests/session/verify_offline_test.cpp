// The Verify command with the program's own verifier and validator when the linked-data
// service cannot be reached: the message list keeps the record's messages and gains one
// line that names the failure, no heading is marked "!", and the record stays as it was.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "configuration_copy.h"
#include "session/program_web_verifier.h"
#include "session/session_services.h"
#include "session_test_support.h"
#include "settings/settings_store.h"
#include "settings/settings_test_support.h"
#include "validation/certan.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"
#include "web/fetch/web_fetch.h"
#include "web/web_double_fixture.h"

namespace session_test {
namespace {

namespace fs = std::filesystem;

// Sets up the session with a private copy of the configuration and with service addresses that
// refuse connections. home_ is a member, so it exists before SetUp saves any setting and outlives
// TearDown.
class VerifyOffline : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        SetSessionValidator(nullptr);  // the program's own
        // The process id keeps runs at the same time apart; the removal below clears what an
        // earlier process with the same id may have left.
        folder_ = fs::temp_directory_path() / ("daro-verify-offline-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        CopyConfigurationFolder(DARO_CONFIG_DIR, folder_);
        // The folder and Nuc go into the state before Preview_InitializeMyCertan, which passes
        // them on to the validator.
        PellworthState().FldOrderFolder = folder_.string() + "/";
        PellworthState().Nuc = "";
        Preview_InitializeMyCertan();
        InstallProgramWebVerifier();
        WebVerificationAssistant1::WebVerifPropsReset();
        WebVerifier().SetVerificationTags(WebVerificationAssistant1::VerifiableTags().gblsWebVerificationTags);
        SetHttpClient(nullptr);
        SetRequestPacing([](const std::string&) {});
        WebFetchSettings settings;
        settings.connectTimeoutMs = settings.totalTimeoutMs = settings.stallTimeoutMs = 1000;
        settings.retryPauseMs = 0;
        SetWebFetchSettings(settings);
        // A loopback port with no listener refuses at once, so the failure comes without leaving
        // the machine.
        const std::string down = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort());
        for (const char* service : {"LcLinkedData", "LcPermalink"})
            PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, service, down);
    }
    // Pacing and fetch settings are set outside the fixture object and would otherwise carry over
    // to later tests. The folder goes last, after the session that was pointed at it.
    void TearDown() override {
        SetRequestPacing(nullptr);
        SetWebFetchSettings(WebFetchSettings{});
        SessionTest::TearDown();
        fs::remove_all(folder_);
    }
    TempConfigHome home_;
    fs::path folder_;
};

TEST_F(VerifyOffline, SaysSoKeepsTheListAndLeavesTheRecord) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(AuthorityRecord(0));
    // The literals are split after \x1F because a is a hexadecimal digit: written together, \x1Fa
    // would be read as one longer escape.
    record.FldAdd("370", "  ", "\x1F" "aNowhere\x1F" "aElsewhere\x1F" "aAnywhere");
    Open(record.MarcRecordOut());
    // Copies, not references, since the command may rewrite both the slot and the list.
    const std::string opened = Session().SessionSlots[0].RecordText();
    const std::vector<std::string> listed = Session().MessageLines;

    Preview_VerifyCommand();

    EXPECT_EQ(Session().SessionSlots[0].RecordText(), opened) << "the 370 is not split, nothing is added";
    const std::vector<std::string>& lines = Session().MessageLines;
    for (const std::string& line : listed)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << "kept: " << line;
    // Counts lines holding both phrases, whatever stands between them. Exactly one is wanted,
    // although two services are down and the record has several fields.
    const long failures = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("LC linked data could not be reached (no connection); ") != std::string::npos &&
               line.find(" not verified.") != std::string::npos;
    });
    EXPECT_EQ(failures, 1) << ::testing::PrintToString(lines);
    // rfind from position 0 can match only at the start, so a "!" further along a line is allowed.
    for (const std::string& line : lines) EXPECT_NE(line.rfind("!", 0), 0u) << line;
    EXPECT_TRUE(view.messages.empty()) << ::testing::PrintToString(view.messages);
}

}  // namespace
}  // namespace session_test
