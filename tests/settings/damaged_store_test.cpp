// A settings store that is damaged (random bytes, a NUL, a line of megabytes) is kept
// whole beside itself at start-up, named in one message, and never written over; the
// store keeps its good lines (tests/settings/store_faults_test.cpp has a case per fault).

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/files.h"
#include "settings/saved_settings.h"
#include "settings/settings_store.h"
#include "settings_non_default.h"
#include "settings_test_support.h"

namespace {

namespace fs = std::filesystem;

std::string RandomOctets(size_t count, unsigned seed) {
    std::mt19937 engine(seed);
    std::string octets(count, '\0');
    for (char& c : octets) c = static_cast<char>(engine() & 0xFF);
    return octets;
}

std::string Read(const fs::path& file) {
    std::string content;
    EXPECT_TRUE(ReadWholeFile(file, content)) << file;
    return content;
}

TEST(SettingsFileDamage, TellsDamageFromWhatThePeopleAndTheStoreWrite) {
    std::string noNul = RandomOctets(4096, 7);
    for (char& c : noNul)
        if (c == '\0') c = '\x01';
    const struct {
        std::string content;
        std::string damage;
    } cases[] = {
        {"", ""},
        {"[General]\r\nNacoSymbol=DLC\r\n\r\n; a comment\r\n", ""},
        // A line a person typed, and values holding record octets, are no damage.
        {"[General]\nremember to ask about the folder\nRecord=00045nz\x1E\x1F" "aX\xE9\n", ""},
        {"[General]\nNacoSymbol=D" + std::string(1, '\0') + "LC\n", "it holds a NUL character on line 2"},
        {"[General]\nKey=" + std::string(10 * 1024 * 1024, 'x') + "\n", "it is 10485764 octets long on line 2"},
        {"[General]\n\x01\x02\x03 no key\n", "it is not a settings line on line 2"},
        {"[General]\n\xE9t\xE9\n", "it is not a settings line on line 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(SettingsFileDamage(c.content), c.damage) << c.damage;
    for (unsigned seed = 1; seed <= 20; ++seed) EXPECT_NE(SettingsFileDamage(RandomOctets(4096, seed)), "") << seed;
    EXPECT_NE(SettingsFileDamage(noNul), "");
    // Every shipped golden store, and a store holding every option at another value than
    // its default, is read as it is.
    for (const auto& entry : fs::directory_iterator(fs::path(DARO_FIXTURES_DIR) / "settings" / "golden"))
        EXPECT_EQ(SettingsFileDamage(Read(entry.path())), "") << entry.path();
    TempConfigHome home;
    SetEverythingNonDefault();
    Preview_SaveSettings(false, "");
    EXPECT_EQ(SettingsFileDamage(Read(PerUserStoreFile(kSettingsApplication))), "");
}

TEST(SetAsideDamagedSettingsFiles, KeepsEachDamagedFileBesideAndNeverWritesOverAnEarlierOne) {
    TempConfigHome home;
    const fs::path store = PerUserStoreFile(kSettingsApplication);
    const fs::path other = PerUserStoreFile("Other");
    const fs::path rivezoz = RivezozFile();
    fs::create_directories(store.parent_path());
    const std::string junk = RandomOctets(2048, 3);
    ASSERT_TRUE(WriteFileAtomically(store, junk));
    ASSERT_TRUE(WriteFileAtomically(other, "[General]\nNacoSymbol=DLC\n"));
    ASSERT_TRUE(WriteFileAtomically(rivezoz, "[General]\nA=" + std::string(1, '\0') + "\n"));
    // A copy set aside on an earlier day stays as it is.
    ASSERT_TRUE(WriteFileAtomically(store.string() + ".damaged", "earlier"));

    const std::string message = SetAsideDamagedSettingsFiles();
    const std::string storePart = message.substr(0, message.find("\n\n"));
    EXPECT_EQ(storePart.rfind("The settings file " + store.string() + " has damaged lines ", 0), 0u) << storePart;
    EXPECT_NE(storePart.find("the damaged file is kept as " + store.string() + ".damaged.2."), std::string::npos)
        << storePart;
    EXPECT_EQ(message.substr(message.find("\n\n") + 2),
              "The settings file " + rivezoz.string() +
                  " has damaged line 2 (it holds a NUL character). That line was set aside and every other line is "
                  "read; the damaged file is kept as " + rivezoz.string() + ".damaged.");
    // What is left of the junk is lines of it that the store can read.
    const std::string left = Read(store);
    EXPECT_EQ(SettingsFileDamage(left), "");
    EXPECT_LT(left.size(), junk.size());
    EXPECT_EQ(Read(rivezoz), "[General]\n");
    EXPECT_EQ(Read(store.string() + ".damaged.2"), junk);
    EXPECT_EQ(Read(store.string() + ".damaged"), "earlier");
    EXPECT_EQ(Read(other), "[General]\nNacoSymbol=DLC\n");
    // Nothing more to set aside at the next start.
    EXPECT_EQ(SetAsideDamagedSettingsFiles(), "");
}

}  // namespace
