// The faults of the settings store, each told to the cataloguer and none losing what can
// be kept: a store that cannot be written, damaged lines, values of the wrong type.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/files.h"
#include "settings/option_table.h"
#include "settings/pellworth_state.h"
#include "settings/reset_properties.h"
#include "settings/saved_settings.h"
#include "settings/settings_store.h"
#include "settings_test_support.h"

namespace {

namespace fs = std::filesystem;
using PellworthClassCode::FindOptionRow;
using PellworthClassCode::OptionRow;
using PellworthClassCode::SaveSettingValue;

std::string ReadBack(const fs::path& file) {
    std::string content;
    EXPECT_TRUE(ReadWholeFile(file, content)) << file;
    return content;
}

// Every notice of the store, as shown; the notices' memory fresh for each test.
class StoreNotices {
public:
    StoreNotices() {
        ResetSettingsNotices();
        SetSettingsNoticeDisplay([this](const std::string& text) { shown.push_back(text); });
    }
    ~StoreNotices() {
        SetSettingsNoticeDisplay({});
        ResetSettingsNotices();
    }
    std::vector<std::string> shown;
};

// --- a store that cannot be written ------------------------------------------------------

struct UnwritableCase {
    const char* name;
    // Makes the store unwritable; gives the system's reason the message must carry.
    std::string (*make)(const fs::path& store);
};

const UnwritableCase kUnwritable[] = {
    {"the store is a folder",
     [](const fs::path& store) {
         fs::create_directories(store);
         return std::string(std::strerror(EISDIR));
     }},
    {"the store's folder is a file",
     [](const fs::path& store) {
         EXPECT_TRUE(WriteFileAtomically(store.parent_path(), "not a folder"));
         return std::string(std::strerror(ENOTDIR));
     }},
    {"the store's folder is read-only",
     [](const fs::path& store) {
         fs::create_directories(store.parent_path());
         EXPECT_TRUE(WriteFileAtomically(store, "[General]\nNacoSymbol=ABC\n"));
         ::chmod(store.parent_path().c_str(), 0500);
         return std::string(std::strerror(EACCES));
     }},
};

TEST(UnwritableStore, IsToldOnceAtStartUpAndAtEverySaveAfterItAndKeptAsItWas) {
    for (const UnwritableCase& c : kUnwritable) {
        SCOPED_TRACE(c.name);
        TempConfigHome home;
        StoreNotices notices;
        const fs::path store = PerUserStoreFile(kSettingsApplication);
        const std::string reason = c.make(store);
        // Permissions do not hold for the superuser.
        if (reason == std::strerror(EACCES) && ::geteuid() == 0) {
            ::chmod(store.parent_path().c_str(), 0700);
            continue;
        }
        std::string before;
        const bool readable = fs::is_regular_file(store);
        if (readable) before = ReadBack(store);

        const std::string atStart = SettingsWriteProblemAtStartup();
        EXPECT_EQ(atStart.rfind("The settings could not be saved: ", 0), 0u) << atStart;
        EXPECT_NE(atStart.find(reason), std::string::npos) << atStart;
        // The start-up's own writes fail without a second message.
        PellworthClassCode::ResetProperties("");
        SaveSettingValue(kSettingsApplication, "General", "NacoSymbol", "DLC");
        EXPECT_TRUE(notices.shown.empty());
        EndSettingsStartup();
        // The next save after the start-up is told.
        Preview_SaveSettings(false, "");
        ASSERT_EQ(notices.shown.size(), 1u);
        EXPECT_EQ(notices.shown[0].rfind("The settings could not be saved: ", 0), 0u) << notices.shown[0];
        EXPECT_NE(notices.shown[0].find(reason), std::string::npos) << notices.shown[0];
        // A single value failing right after it adds nothing; the save after that is told again.
        SaveSettingValue(kSettingsApplication, "General", "NacoSymbol", "DLC");
        EXPECT_EQ(notices.shown.size(), 1u);
        Preview_SaveSettings(false, "");
        ASSERT_EQ(notices.shown.size(), 2u);
        EXPECT_EQ(notices.shown[1], notices.shown[0]);
        // Nothing of the store changed.
        if (readable) {
            EXPECT_EQ(ReadBack(store), before);
        }
        if (reason == std::strerror(EISDIR)) {
            EXPECT_TRUE(fs::is_directory(store) && fs::is_empty(store));
        }
        if (reason == std::strerror(ENOTDIR)) {
            EXPECT_EQ(ReadBack(store.parent_path()), "not a folder");
        }
        ::chmod(store.parent_path().c_str(), 0700);
    }
}

TEST(UnwritableStore, AStoreThatFailsOnlyLaterIsToldAtThatSave) {
    TempConfigHome home;
    StoreNotices notices;
    EXPECT_EQ(SettingsWriteProblemAtStartup(), "");
    SaveSettingValue(kSettingsApplication, "General", "NacoSymbol", "DLC");
    EndSettingsStartup();
    EXPECT_TRUE(notices.shown.empty());
    const fs::path store = PerUserStoreFile(kSettingsApplication);
    fs::remove(store);
    fs::create_directories(store);
    Preview_SaveSettings(false, "");
    ASSERT_EQ(notices.shown.size(), 1u);
    EXPECT_EQ(notices.shown[0],
              "The settings could not be saved: " + store.string() + ": " + std::strerror(EISDIR) + ".");
}

// A full disk passes the start-up's look at the store (an empty scratch file can still be
// made) and the start-up's own save is what fails: that notice is the start-up's, and the
// next save that fails (Options, OK) is told as well. Single writes that go on failing
// are told once, and again after a write has succeeded.
TEST(UnwritableStore, AFailureFirstMetByTheStartUpsOwnSaveLeavesTheNextSaveTold) {
    TempConfigHome home;
    StoreNotices notices;
    EXPECT_EQ(SettingsWriteProblemAtStartup(), "");
    const fs::path store = PerUserStoreFile(kSettingsApplication);
    fs::remove(store);
    fs::create_directories(store);
    PellworthClassCode::ResetProperties("");
    ASSERT_EQ(notices.shown.size(), 1u);
    SaveSettingValue(kSettingsApplication, "General", "NacoSymbol", "DLC");
    EXPECT_EQ(notices.shown.size(), 1u);
    EndSettingsStartup();
    Preview_SaveSettings(false, "");
    ASSERT_EQ(notices.shown.size(), 2u);
    EXPECT_EQ(notices.shown[1],
              "The settings could not be saved: " + store.string() + ": " + std::strerror(EISDIR) + ".");
    SaveSettingValue(kSettingsApplication, "General", "NacoSymbol", "DLC");
    EXPECT_EQ(notices.shown.size(), 2u);
    // The store mended: a write succeeds, and the next single failure is told again.
    fs::remove(store);
    SaveSettingValue(kSettingsApplication, "General", "NacoSymbol", "DLC");
    EXPECT_EQ(notices.shown.size(), 2u);
    fs::remove(store);
    fs::create_directories(store);
    SaveSettingValue(kSettingsApplication, "General", "NacoSymbol", "ABC");
    EXPECT_EQ(notices.shown.size(), 3u);
}

// --- damaged lines -------------------------------------------------------------------------

TEST(DamagedStoreLines, EachIsSetAsideAloneAndTheGoodLinesAreRead) {
    const std::string good1 = "[General]\nNacoSymbol=ABC\nOutputFileHandling=3\n";
    const std::string good2 = "DisplayFontSize=14\n[ChoicesTab]\nSelectedItem1=x\n";
    const struct {
        const char* name;
        std::string line;  // the damaged line, without its line break
        std::string damage;
    } cases[] = {
        {"a NUL", "Viaf670Retention=1" + std::string(1, '\0') + "2", "it holds a NUL character"},
        {"control characters", "\x01\x02\x03\x7F", "it is not a settings line"},
        {"a line over 1 MiB", "Junk=" + std::string(kLongestSettingsLine, 'x'),
         "it is " + std::to_string(kLongestSettingsLine + 5) + " octets long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempConfigHome home;
        const fs::path store = PerUserStoreFile(kSettingsApplication);
        fs::create_directories(store.parent_path());
        const std::string damaged = good1 + c.line + "\n" + good2;
        ASSERT_TRUE(WriteFileAtomically(store, damaged));

        const std::string message = SetAsideDamagedSettingsFiles();
        EXPECT_EQ(message, "The settings file " + store.string() + " has damaged line 4 (" + c.damage +
                               "). That line was set aside and every other line is read; the damaged file is kept as " +
                               store.string() + ".damaged.");
        EXPECT_EQ(ReadBack(store), good1 + good2);
        EXPECT_EQ(ReadBack(store.string() + ".damaged"), damaged);
        EXPECT_EQ(fs::status(store).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

        PellworthClassCode::ResetProperties("");
        const PellworthClassCodeState& s = PellworthState();
        EXPECT_EQ(s.Nuc, "ABC");
        EXPECT_EQ(s.OutputFileHandling, 3);
        EXPECT_EQ(s.DisplayFontSize, 14);
        EXPECT_EQ(SetAsideDamagedSettingsFiles(), "");
    }
}

TEST(DamagedStoreLines, SeveralAreNamedTogether) {
    TempConfigHome home;
    const fs::path store = PerUserStoreFile(kSettingsApplication);
    fs::create_directories(store.parent_path());
    ASSERT_TRUE(WriteFileAtomically(store, "[General]\n\x01\nNacoSymbol=ABC\r\nA=" + std::string(1, '\0') + "\r\n"));
    EXPECT_EQ(SetAsideDamagedSettingsFiles(),
              "The settings file " + store.string() +
                  " has damaged lines 2 (it is not a settings line) and 4 (it holds a NUL character). Those lines were "
                  "set aside and every other line is read; the damaged file is kept as " + store.string() + ".damaged.");
    EXPECT_EQ(ReadBack(store), "[General]\nNacoSymbol=ABC\r\n");
}

// --- values of the wrong type ------------------------------------------------------------

// Stores each case's text under its key in section "General", runs the start-up reading
// and gives the notice the cases expect (their messages, in order, one a line).
template <class Cases>
std::string StoreAndStartUp(const Cases& cases) {
    for (const auto& c : cases) SaveSettingValue(kSettingsApplication, "General", c.key, c.text);
    PellworthClassCode::ResetProperties("");
    std::string expected;
    for (const auto& c : cases)
        if (*c.message) expected += (expected.empty() ? "" : "\n") + std::string(c.message);
    return expected;
}

TEST(WrongTypedSettings, AreNamedOnceWithTheirKeyAndTheDefaultIsTaken) {
    TempConfigHome home;
    StoreNotices notices;
    const struct {
        const char* key;
        const char* text;
        const char* message;  // "" when the text is of the option's type
    } cases[] = {
        // In the order the options are read.
        {"DisplayFontSize", "big",
         "The setting DisplayFontSize (section General) holds \"big\", which is not a number; its default 10 is used "
         "instead."},
        {"OutputFileHandling", "abc",
         "The setting OutputFileHandling (section General) holds \"abc\", which is not a number; its default 0 is used "
         "instead."},
        {"Viaf670Retention", "zz",
         "The setting Viaf670Retention (section General) holds \"zz\", which is not a number; its default 2 is used "
         "instead."},
        {"AssistTabLocked", "locked",
         "The setting AssistTabLocked (section General) holds \"locked\", which is not True or False; its default True "
         "is used instead."},
        {"CoerceNonSubjectRecordsToRDA", "perhaps",
         "The setting CoerceNonSubjectRecordsToRDA (section General) holds \"perhaps\", which is not True, False or a "
         "number; its default True is used instead."},
        // A number that leads the text, and the words of the truth test, are of the type.
        {"ViafBoldOption", "1 (bold)", ""},
        {"MakeNoChange", "No", ""},
    };
    EXPECT_EQ(TakeWrongTypedSettingsMessage(), StoreAndStartUp(cases));
    const PellworthClassCodeState& s = PellworthState();
    EXPECT_EQ(s.OutputFileHandling, 0);
    EXPECT_EQ(s.Viaf670Retention, 2);
    EXPECT_EQ(s.DisplayFontSize, 10);
    EXPECT_TRUE(s.CoerceNonSubjectRecordsToRda);
    EXPECT_TRUE(s.AssistTabLocked);
    EXPECT_EQ(s.ViafBoldOption, 1);
    EXPECT_FALSE(s.MakeNoChange);
    // The stored texts stay as they were, and a second reading names nothing again.
    EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, "General", "OutputFileHandling"), "abc");
    PellworthClassCode::ResetProperties("");
    EXPECT_EQ(TakeWrongTypedSettingsMessage(), "");
    EXPECT_TRUE(notices.shown.empty());
}

}  // namespace

namespace {

// A stored number outside its option's range is named as a wrong type is, with the range
// and the value taken; a value at either end of the range, or the range's own value, is
// read without a word.
TEST(WrongTypedSettings, NumbersOutsideTheRangeAreNamedAndTheRangesValueTaken) {
    TempConfigHome home;
    StoreNotices notices;
    const struct {
        const char* key;
        const char* text;
        long taken;
        const char* message;
    } cases[] = {
        // In the order the options are read.
        {"DisplayFontSize", "100000", 10,
         "The setting DisplayFontSize (section General) holds 100000, outside 6-36; its default 10 is used instead."},
        {"CaptionFontSize", "36", 36, ""},
        {"OtherTextFontSize", "1", 8,
         "The setting OtherTextFontSize (section General) holds 1, outside 2-36; its default 8 is used instead."},
        {"Wikidata670Order", "0", 0, ""},  // below the range, but what the range gives
        {"WikimediaEmptyDateOption", "-1", 2,
         "The setting WikimediaEmptyDateOption (section General) holds -1, outside 0-2; its default 2 is used "
         "instead."},
        {"OutputFileHandling", "99", 0,
         "The setting OutputFileHandling (section General) holds 99, outside 0-5; its default 0 is used instead."},
        {"ViafBoldOption", "2", 2, ""},
    };
    EXPECT_EQ(TakeWrongTypedSettingsMessage(), StoreAndStartUp(cases));
    const PellworthClassCodeState& s = PellworthState();
    const long taken[] = {s.DisplayFontSize, s.CaptionFontSize, s.OtherTextFontSize, s.Wikidata670Order,
                          s.WikimediaEmptyDateOption, s.OutputFileHandling, s.ViafBoldOption};
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(taken[i], cases[i].taken) << cases[i].key;
    EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, "General", "OutputFileHandling"), "99");
}

}  // namespace

namespace {

// Every number setting is held to the values its option allows, also those that kept any
// value before: each value outside is named with what the option allows and the value used
// instead, which the option then holds. The values used are what the options dialog shows
// for them (a default tab of 7 shows "Texts", a 678 article choice other than 0-2 shows
// "Never", the LC pacing keeps at least 5 requests); the work-area choice ignores a value
// outside, keeping the default the reset gave it. Each case in a store of its own.
TEST(WrongTypedSettings, EveryNumberSettingOutsideItsValuesIsNamedWithTheValueUsed) {
    const struct {
        const char* key;
        const char* text;
        long used;
        const char* message;  // "" when the value is allowed
    } cases[] = {
        {"DefaultTab", "99", 0,
         "The setting DefaultTab (section General) holds 99, outside 0-4; its default 0 is used instead."},
        {"DefaultTab", "-1", 0,
         "The setting DefaultTab (section General) holds -1, outside 0-4; its default 0 is used instead."},
        {"DefaultTab", "4", 4, ""},
        {"AssistRadioButton", "7", 0,
         "The setting AssistRadioButton (section General) holds 7, outside 0-1; its default 0 is used instead."},
        {"AssistRadioButton", "1", 1, ""},
        {"Generate678TheOption", "5", 0,
         "The setting Generate678TheOption (section General) holds 5, outside 0-2; 0 is used instead."},
        {"Generate678TheOption", "1", 1, ""},
        {"FixedFieldErrorBackgroundColor", "16777216", 255,
         "The setting FixedFieldErrorBackgroundColor (section General) holds 16777216, outside 0-16777215; its "
         "default 255 is used instead."},
        {"FixedFieldErrorBackgroundColor", "-65536", 255,
         "The setting FixedFieldErrorBackgroundColor (section General) holds -65536, outside 0-16777215; its "
         "default 255 is used instead."},
        {"FixedFieldErrorBackgroundColor", "65535", 65535, ""},
        {"LcWaitTillReadyMaximum", "3", 5,
         "The setting LcWaitTillReadyMaximum (section General) holds 3, outside 5-36; 5 is used instead."},
        {"LcWaitTillReadyMaximum", "99", 36,
         "The setting LcWaitTillReadyMaximum (section General) holds 99, outside 5-36; 36 is used instead."},
        {"LcWaitTillReadyMaximum", "36", 36, ""},
        // A range's own value for what lies outside, where it is not the default (2).
        {"Viaf670Retention", "4", 0,
         "The setting Viaf670Retention (section General) holds 4, outside 0-3; 0 is used instead."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        TempConfigHome home;
        StoreNotices notices;
        SaveSettingValue(kSettingsApplication, "General", c.key, c.text);
        PellworthClassCode::ResetProperties("");
        EXPECT_EQ(TakeWrongTypedSettingsMessage(), c.message);
        const OptionRow* row = FindOptionRow(c.key);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetInt ? row->GetInt() : row->GetLong(), c.used);
        // The stored text stays as it was.
        EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, "General", c.key), c.text);
    }
}

}  // namespace
