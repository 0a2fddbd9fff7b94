// A folder in place of one of the validator's configuration files is named with its path
// and the reason, once, and validation goes on without the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "fixup_step_support.h"
#include "validation/validation_steps.h"
#include "validation/validation_test_support.h"

namespace {

TEST(ConfigurationFiles, AFolderInPlaceOfAFileIsNamedWithItsPathAndTheReason) {
    struct Case {
        const char* file;
        const char* without;  // what the notice says is done without it
    };
    const Case cases[] = {
        {"authvalid.cfg", "Records are validated without its rules."},
        {"diacritics.cfg", "Diacritics are not tested against their base characters."},
        {"ConferenceWords.txt", "No heading is taken for a conference by its words."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        validation_test::IsolateUserConfiguration();
        const std::filesystem::path folder = validation_test::CopyOfConfiguration();
        std::filesystem::remove(folder / c.file);
        std::filesystem::create_directories(folder / c.file);
        CertanClassUtf8 v;
        ConfigureForAuthorityWork(v, folder.string() + "/", "", true);
        // Records that reach every one of the files: a personal name validated twice, and a
        // body heading with a $b given the PCC tests twice.
        Utf8MarcRecordClass person, body;
        fixup_test::Load(person, {{"008", fixup_test::k008}, {"100", "1 $aPlum, Ada"}});
        fixup_test::Load(body, {{"008", fixup_test::k008}, {"110", "2 $aExample Society.$bMeeting"}});
        for (int run = 0; run < 2; ++run) {
            validation_test::Validate(v, person);
            TestPccAndRecordConventions(v, body);
        }
        const std::string told = "The configuration file " + (folder / c.file).string() +
                                 " could not be read: Is a directory. " + c.without;
        const auto& notices = v.Notices();
        EXPECT_EQ(std::count_if(notices.begin(), notices.end(), [&](const ValidatorNotice& n) { return n.Text == told; }),
                  1)
            << (notices.empty() ? std::string("no notice") : notices.back().Text);
    }
}

}  // namespace
