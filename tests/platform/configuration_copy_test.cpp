// The one copy of a configuration folder every harness works on (configuration_copy.h):
// what it leaves out (the validator's cache, the temporary files of writes other runs make
// there meanwhile) and what it takes (the subfolders only when asked).

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "configuration_copy.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

void WriteCopyFixtureFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Every file under `folder`, as a path relative to it, with its text after a tab.
std::set<std::string> FilesUnder(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        files.insert(fs::relative(entry.path(), folder).string() + "\t" + text);
    }
    return files;
}

class ConfigurationCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("daro-configuration-copy-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        from_ = root_ / "config";
        // A shipped folder as another run leaves it while it writes: the validator's cache
        // beside the tables and the temporary files of the writes still under way (named as
        // WriteFileAtomically names them: "." + the file's name + the mark + six characters).
        WriteCopyFixtureFile(from_ / "amarc1xx.cfg", "tags\n");
        WriteCopyFixtureFile(from_ / "authvalid.cfg", "rules\n");
        WriteCopyFixtureFile(from_ / "CTTagTableC.txt", "cache\n");
        WriteCopyFixtureFile(from_ / "FfdStanzas.cfg", "stanzas\n");
        WriteCopyFixtureFile(from_ / (".CTTagTableC.txt" + std::string(kTemporaryFileMark) + "Q7xk2P"), "half");
        WriteCopyFixtureFile(from_ / "romanization" / "russian.txt", "[GENERAL]\n");
        WriteCopyFixtureFile(from_ / "romanization" / (".russian.txt" + std::string(kTemporaryFileMark) + "a1B2c3"), "half");
        WriteCopyFixtureFile(from_ / "romanization" / "extra" / "greek.txt", "[GENERAL]\n");
        // Names that only look like a temporary file's are files of the folder.
        WriteCopyFixtureFile(from_ / ".notes.daro-tmp.short", "kept\n");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    fs::path root_, from_;
};

}  // namespace

TEST_F(ConfigurationCopyTest, TakesTheTablesAndLeavesOutTheCacheAndTheWritesUnderWay) {
    const std::set<std::string> topFiles = {"amarc1xx.cfg\ttags\n", "authvalid.cfg\trules\n",
                                            ".notes.daro-tmp.short\tkept\n"};
    std::set<std::string> withFolders = topFiles;
    withFolders.insert("romanization/russian.txt\t[GENERAL]\n");
    withFolders.insert("romanization/extra/greek.txt\t[GENERAL]\n");
    struct Case {
        const char* what;
        ConfigurationCopyScope scope;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {"the top folder's files (a window test's copy)", {}, topFiles},
        {"with the subfolders (a program script's copy)", ConfigurationCopyScope::WithFolders(), withFolders},
        {"without the rule file", {.Folders = false, .AlsoLeftOut = {"authvalid.cfg"}},
         {"amarc1xx.cfg\ttags\n", ".notes.daro-tmp.short\tkept\n"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const fs::path to = root_ / ("copy" + std::to_string(++n));
        CopyConfigurationFolder(from_, to, c.scope);
        EXPECT_EQ(FilesUnder(to), c.expected) << c.what;
    }
}

TEST_F(ConfigurationCopyTest, AFolderThatCannotBeReadOrACopyOverAFileIsAFault) {
    EXPECT_THROW(CopyConfigurationFolder(root_ / "missing", root_ / "copy"), fs::filesystem_error);
    const fs::path to = root_ / "again";
    CopyConfigurationFolder(from_, to);
    // A second copy into the same folder would mix two runs' files.
    EXPECT_THROW(CopyConfigurationFolder(from_, to), fs::filesystem_error);
}

// A file the copy cannot write whole (here: the files this process may write are held to
// 16 KiB) is a fault too: a run on the part of a table that came would read cut rows.
TEST_F(ConfigurationCopyTest, AFileThatCannotBeCopiedWholeIsAFault) {
    WriteCopyFixtureFile(from_ / "codes.cfg", std::string(64 * 1024, 'x'));
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit held = before;
    held.rlim_cur = 16 * 1024;
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &held), 0);
    bool raised = false;
    try {
        CopyConfigurationFolder(from_, root_ / "copy");
    } catch (const fs::filesystem_error&) {
        raised = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signalBefore);
    EXPECT_TRUE(raised);
}

// The shipped folder, as every harness copies it: each table file and language file there.
TEST_F(ConfigurationCopyTest, TheShippedFolderComesWhole) {
    const fs::path to = root_ / "shipped";
    CopyConfigurationFolder(DARO_CONFIG_DIR, to, ConfigurationCopyScope::WithFolders());
    EXPECT_TRUE(fs::is_regular_file(to / "authvalid.cfg"));
    EXPECT_TRUE(fs::is_regular_file(to / "RomanizationMaster.cfg"));
    EXPECT_TRUE(fs::is_directory(to / "romanization"));
    size_t shipped = 0, copied = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(DARO_CONFIG_DIR) / "romanization"))
        if (e.is_regular_file() && !IsTemporaryFileName(e.path().filename().string())) ++shipped;
    for (const auto& e : fs::recursive_directory_iterator(to / "romanization"))
        if (e.is_regular_file()) ++copied;
    EXPECT_GT(shipped, 100u);
    EXPECT_EQ(copied, shipped);
}
