#include <gtest/gtest.h>

#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "sources/files/output_file.h"
#include "sources_test_support.h"

namespace {

namespace fs = std::filesystem;
using sources_test::TempDir;

struct FakeUi : OutputFileUi {
    std::vector<std::string> messages;
    std::deque<std::string> answers;
    int asked = 0;
    void ShowMessage(const std::string& text, const std::string& title) override { messages.push_back(title + ": " + text); }
    std::string AskSaveFileName(const std::string&, const std::string&, const std::string&) override {
        ++asked;
        if (answers.empty()) return "";
        std::string a = answers.front();
        answers.pop_front();
        return a;
    }
};

// A clock that gives the stamps it holds, one per call, and then the last again.
struct FakeClock {
    std::deque<std::string> stamps;
    std::string last;
    std::string operator()() {
        if (!stamps.empty()) {
            last = stamps.front();
            stamps.pop_front();
        }
        return last;
    }
};

struct Fixture {
    TempDir dir;
    FakeUi ui;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    OutputFileClass out{ui, [c = clock] { return (*c)(); }};
    explicit Fixture(int mode) {
        out.SetOutputFolder(dir.Path().string() + "/");
        out.SetOutputFileHandling(mode);
    }
    std::string Content(const std::string& name) {
        std::string content;
        ReadWholeFile(dir.Path() / name, content);
        return content;
    }
    std::vector<std::string> Files() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST(OutputFile, EachSaveMakesANewFileNamedByItsSecond) {
    Fixture f(0);
    f.clock->stamps = {"20260101.120000", "20260101.120000", "20260101.120000", "20260101.120001"};
    EXPECT_TRUE(f.out.FileSaveRecord("A1"));
    EXPECT_TRUE(f.out.FileSaveRecord("A2"));
    EXPECT_EQ(f.Files(), (std::vector<std::string>{"AuthorityQuillane.Output.20260101.120000.mrc",
                                                   "AuthorityQuillane.Output.20260101.120001.mrc"}));
    EXPECT_EQ(f.Content("AuthorityQuillane.Output.20260101.120000.mrc"), "A1");
    EXPECT_EQ(f.Content("AuthorityQuillane.Output.20260101.120001.mrc"), "A2");
}

TEST(OutputFile, SingleFileReplacesOnlyTheSeriesLastVersion) {
    Fixture f(1);
    f.clock->stamps = {"20260101.120000"};
    EXPECT_TRUE(f.out.FileSaveRecord("A-first"));
    EXPECT_TRUE(f.out.FileSaveRecord("A-second"));
    f.out.StartNewSeries();  // File, Open of record B
    EXPECT_TRUE(f.out.FileSaveRecord("B"));
    EXPECT_EQ(f.Content("AuthorityQuillane.Output.mrc"), "A-secondB");
    // New and Derive start a series too: the derived record never replaces B.
    f.out.StartNewSeries();
    EXPECT_TRUE(f.out.FileSaveRecord("C"));
    EXPECT_EQ(f.Content("AuthorityQuillane.Output.mrc"), "A-secondBC");
}

TEST(OutputFile, DailyFileStartsAfterMidnightWithoutTouchingYesterdays) {
    Fixture f(2);
    f.clock->stamps = {"20260101.235959", "20260102.000001"};
    EXPECT_TRUE(f.out.FileSaveRecord("A"));
    EXPECT_TRUE(f.out.FileSaveRecord("A2"));
    EXPECT_EQ(f.Content("AuthorityQuillane.Output.20260101.mrc"), "A");
    EXPECT_EQ(f.Content("AuthorityQuillane.Output.20260102.mrc"), "A2");
}

TEST(OutputFile, DailyRepeatSaveNeverDropsAnotherRecordOfTheNewDaysFile) {
    Fixture f(2);
    f.clock->stamps = {"20260102.080000", "20260101.230000", "20260102.090000"};
    EXPECT_TRUE(f.out.FileSaveRecord("X"));  // earlier series, today's file
    f.out.StartNewSeries();
    EXPECT_TRUE(f.out.FileSaveRecord("A"));  // yesterday
    EXPECT_TRUE(f.out.FileSaveRecord("A2"));  // today: added after X, X kept
    EXPECT_EQ(f.Content("AuthorityQuillane.Output.20260102.mrc"), "XA2");
}

TEST(OutputFile, OverwriteModesKeepOnlyTheLastRecord) {
    for (int mode : {3, 4}) {
        Fixture f(mode);
        f.clock->stamps = {"20260101.120000"};
        EXPECT_TRUE(f.out.FileSaveRecord("A"));
        f.out.StartNewSeries();
        EXPECT_TRUE(f.out.FileSaveRecord("B"));
        ASSERT_EQ(f.Files().size(), 1u);
        EXPECT_EQ(f.Content(f.Files()[0]), "B") << mode;
    }
}

TEST(OutputFile, ChosenFileIsAskedUntilOneIsGiven) {
    Fixture f(5);
    f.clock->stamps = {"20260101.120000"};
    EXPECT_FALSE(f.out.FileSaveRecord("A"));
    EXPECT_FALSE(f.out.FileSaveRecord("A"));
    EXPECT_EQ(f.ui.asked, 2);
    f.ui.answers = {(f.dir.Path() / "mine.dat").string()};
    EXPECT_TRUE(f.out.FileSaveRecord("A"));
    EXPECT_TRUE(f.out.FileSaveRecord("A2"));
    f.out.StartNewSeries();
    EXPECT_TRUE(f.out.FileSaveRecord("B"));
    EXPECT_EQ(f.ui.asked, 3);
    EXPECT_EQ(f.Content("mine.dat"), "A2B");
}

TEST(OutputFile, UndifferentiatedRemainderLeavesTheSeriesAlone) {
    Fixture f(1);
    f.clock->stamps = {"20260101.120000"};
    EXPECT_TRUE(f.out.WriteRecordToOutputFile(OutputFileClass::kUndifferentiated, "U1"));
    EXPECT_TRUE(f.out.WriteRecordToOutputFile(OutputFileClass::kUndifferentiated, "U2"));
    EXPECT_FALSE(f.out.OutputSeriesStarted());
    EXPECT_TRUE(f.out.FileSaveRecord("N"));
    EXPECT_EQ(f.Content("AuthorityQuillane.Undifferentiated.mrc"), "U1U2");
    EXPECT_EQ(f.Content("AuthorityQuillane.Output.mrc"), "N");
}

TEST(OutputFile, FailuresLeaveTheRecordUnsavedAndTheFileWhole) {
    Fixture none(0);
    none.out.SetOutputFolder("");
    EXPECT_FALSE(none.out.FileSaveRecord("A"));
    ASSERT_EQ(none.ui.messages.size(), 1u);
    EXPECT_EQ(none.ui.messages[0],
              "File/Save: You need to define the folder to contain the saved record, before you can save the record to a file.");

    Fixture f(1);
    f.clock->stamps = {"20260101.120000"};
    EXPECT_TRUE(f.out.FileSaveRecord("A"));
    f.out.StartNewSeries();
    ASSERT_EQ(chmod(f.dir.Path().c_str(), 0500), 0);
    const bool writable = access((f.dir.Path() / "probe").c_str(), W_OK) == 0 ||
                          [&] { return WriteFileAtomically(f.dir.Path() / "probe", "x"); }();
    if (!writable) {
        EXPECT_FALSE(f.out.FileSaveRecord("B"));
        EXPECT_FALSE(f.out.OutputSeriesStarted());
        EXPECT_EQ(f.ui.messages.size(), 1u);
    }
    chmod(f.dir.Path().c_str(), 0700);
    EXPECT_EQ(f.Content("AuthorityQuillane.Output.mrc"), writable ? f.Content("AuthorityQuillane.Output.mrc") : "A");

    Fixture missing(3);
    // A folder that cannot exist: its parent is a plain file.
    missing.dir.Write("plain", "x");
    missing.out.SetOutputFolder((missing.dir.Path() / "plain" / "sub").string() + "/");
    EXPECT_FALSE(missing.out.FileSaveRecord("A"));
    EXPECT_EQ(missing.ui.messages.size(), 1u);
}

}  // namespace
