#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "platform/error.h"
#include "platform/events.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {
fs::path MakeTempFolder() {
    fs::path folder = fs::temp_directory_path() /
                      ("daro_platform_" + std::to_string(::getpid()) + "_" +
                       std::to_string(reinterpret_cast<uintptr_t>(&folder)));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}
}  // namespace

TEST(ProgramErrorTest, CarriesNumberSourceAndText) {
    try {
        RaiseInvalidProperty("MarcClass", "CharacterSetIn");
        FAIL();
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.Number(), 380);
        EXPECT_EQ(e.Source(), "MarcClass");
        EXPECT_EQ(e.Text(), "Invalid value for CharacterSetIn property");
    }
}

TEST(YieldToEventsTest, NoOpUntilHookInstalled) {
    YieldToEvents();
    EXPECT_FALSE(YieldToEventsHooked());
    int calls = 0;
    SetYieldToEventsHook([&] { ++calls; });
    EXPECT_TRUE(YieldToEventsHooked());
    YieldToEvents();
    YieldToEvents();
    SetYieldToEventsHook(nullptr);
    EXPECT_FALSE(YieldToEventsHooked());
    YieldToEvents();
    EXPECT_EQ(calls, 2);
}

TEST(FilesTest, FindsFilesIgnoringCaseAndPrefersExactName) {
    fs::path folder = MakeTempFolder();
    std::ofstream(folder / "Country.cfg") << "x";
    EXPECT_EQ(FindFileNoCase(folder, "country.cfg"), folder / "Country.cfg");
    EXPECT_EQ(FindFileNoCase(folder, "COUNTRY.CFG"), folder / "Country.cfg");
    EXPECT_TRUE(FindFileNoCase(folder, "missing.cfg").empty());
    EXPECT_TRUE(FindFileNoCase(folder / "nofolder", "country.cfg").empty());
    EXPECT_EQ(ResolveFileNoCase(folder, "new.cfg"), folder / "new.cfg");
    std::ofstream(folder / "country.cfg") << "y";
    EXPECT_EQ(FindFileNoCase(folder, "country.cfg"), folder / "country.cfg");
    fs::remove_all(folder);
}

TEST(FilesTest, AtomicWriteReplacesWholeFileAndKeepsPrivateMode) {
    fs::path folder = MakeTempFolder();
    fs::path file = folder / "sub" / "settings.ini";
    ASSERT_TRUE(WriteFileAtomically(file, "first", true));
    ASSERT_TRUE(WriteFileAtomically(file, std::string("a\0b", 3), true));
    std::string content;
    ASSERT_TRUE(ReadWholeFile(file, content));
    EXPECT_EQ(content, std::string("a\0b", 3));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
    std::ofstream(folder / "blocker") << "not a folder";
    EXPECT_FALSE(WriteFileAtomically(folder / "blocker" / "x.ini", "z"));
    fs::remove_all(folder);
}

TEST(FilesTest, UserConfigFolderFollowsXdg) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/xdgtest", 1);
    EXPECT_EQ(UserConfigFolder(), fs::path("/tmp/xdgtest"));
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_NE(UserConfigFolder(), fs::path("relative"));
    if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
}
