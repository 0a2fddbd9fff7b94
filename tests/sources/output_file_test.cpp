#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "file_faults.h"
#include "iso2709_builder.h"
#include "platform/files.h"
#include "record/model/record_text_tally.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "sources/files/marc_file.h"
#include "sources/files/output_file.h"
#include "sources_test_support.h"

namespace {

namespace fs = std::filesystem;
using sources_test::TempDir;

struct FakeUi : OutputFileUi {
    std::vector<std::string> messages;
    std::deque<std::string> answers;
    int asked = 0;
    // The folder chosen when the save finds none ("" declines).
    std::string folderAnswer;
    std::vector<std::string> folderQuestions;
    std::string AskOutputFolder(const std::string& why) override {
        folderQuestions.push_back(why);
        return folderAnswer;
    }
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

// A record text longer than the 99,999 octets an ISO 2709 leader can state (one read
// from MARCXML, carried whole through the window) never goes into the MARC file: the
// save names the length, and the file and the series stay as they were. 99,999 octets
// are written.
TEST(OutputFile, ARecordLongerThanIso2709CanHoldIsRefused) {
    Fixture f(1);
    f.clock->stamps = {"20260101.120000"};
    const std::string longest(99999, 'x');
    EXPECT_TRUE(f.out.FileSaveRecord("A"));
    f.out.StartNewSeries();
    EXPECT_TRUE(f.out.FileSaveRecord(longest));
    f.out.StartNewSeries();
    EXPECT_FALSE(f.out.FileSaveRecord(longest + "x"));
    EXPECT_FALSE(f.out.WriteRecordToOutputFile(OutputFileClass::kUndifferentiated, longest + "x"));
    EXPECT_EQ(f.Content("AuthorityQuillane.Output.mrc"), "A" + longest);
    EXPECT_EQ(f.Files(), std::vector<std::string>{"AuthorityQuillane.Output.mrc"});
    const std::string told = "File/Save: The record is 100000 octets long, longer than the 99,999 octets ISO 2709 can "
                             "hold. The output file is unchanged, and the record has not been saved.";
    EXPECT_EQ(f.ui.messages, (std::vector<std::string>{told, told}));
}

TEST(OutputFile, FailuresLeaveTheRecordUnsavedAndTheFileWhole) {
    Fixture none(0);
    none.out.SetOutputFolder("");
    EXPECT_FALSE(none.out.FileSaveRecord("A"));
    EXPECT_EQ(none.ui.folderQuestions, std::vector<std::string>{"You need to define the folder to contain the saved "
                                                                 "record, before you can save the record to a file."});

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

// The settings store of a test: XDG_CONFIG_HOME in a folder of its own while it lives.
struct ScopedSettingsFolder {
    TempDir dir;
    std::string old;
    bool had = false;
    ScopedSettingsFolder() {
        const char* value = std::getenv("XDG_CONFIG_HOME");
        had = value != nullptr;
        if (had) old = value;
        ::setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    }
    ~ScopedSettingsFolder() {
        if (had) ::setenv("XDG_CONFIG_HOME", old.c_str(), 1);
        else ::unsetenv("XDG_CONFIG_HOME");
    }
};

TEST(OutputFile, WithoutAFolderTheSaveOffersOneAndKeepsTheChoice) {
    ScopedSettingsFolder settings;
    const long mode = PellworthState().ParameterSaveMode;
    PellworthState().ParameterSaveMode = 0;
    Fixture f(1);
    f.out.SetOutputFolder("");
    // Declined: nothing written, the record unsaved.
    EXPECT_FALSE(f.out.FileSaveRecord("A"));
    EXPECT_EQ(f.ui.folderQuestions, std::vector<std::string>{"You need to define the folder to contain the saved "
                                                              "record, before you can save the record to a file."});
    EXPECT_TRUE(f.Files().empty());
    // Chosen: the record goes there, and the folder is the option from now on, kept in
    // the store for the next run.
    f.ui.folderAnswer = "  " + f.dir.Path().string() + "  ";
    EXPECT_TRUE(f.out.FileSaveRecord("A"));
    EXPECT_EQ(f.Content("AuthorityQuillane.Output.mrc"), "A");
    EXPECT_EQ(PellworthState().ExeModeoutputFolder, f.dir.Path().string() + "/");
    EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, "General", "ExeModeOutputFolder"),
              f.dir.Path().string() + "/");
    EXPECT_TRUE(f.out.FileSaveRecord("A2"));
    EXPECT_EQ(f.ui.folderQuestions.size(), 2u);
    EXPECT_EQ(f.Content("AuthorityQuillane.Output.mrc"), "A2");
    PellworthState().ParameterSaveMode = mode;
    PellworthState().ExeModeoutputFolder.clear();
}

TEST(OutputFile, AFolderWhereTheOutputFileShouldBeIsReportedAndNothingIsLost) {
    const std::string reason = ": Is a directory. The file is unchanged, and the record has not been saved.";
    for (int mode : {1, 3}) {
        Fixture f(mode);
        f.clock->stamps = {"20260101.120000"};
        fs::create_directories(f.dir.Path() / "AuthorityQuillane.Output.mrc" / "kept");
        EXPECT_FALSE(f.out.FileSaveRecord("A")) << mode;
        EXPECT_FALSE(f.out.OutputSeriesStarted());
        EXPECT_EQ(f.ui.messages, std::vector<std::string>{"File/Save: The record could not be written to the output file " +
                                                          (f.dir.Path() / "AuthorityQuillane.Output.mrc").string() + reason})
            << mode;
        EXPECT_TRUE(fs::is_directory(f.dir.Path() / "AuthorityQuillane.Output.mrc" / "kept"));
    }
    // A folder chosen as the file of mode 5 is asked for again at the next save.
    Fixture chosen(5);
    fs::create_directories(chosen.dir.Path() / "records");
    chosen.ui.answers = {(chosen.dir.Path() / "records").string(), (chosen.dir.Path() / "records.mrc").string()};
    EXPECT_FALSE(chosen.out.FileSaveRecord("A"));
    EXPECT_EQ(chosen.ui.messages.size(), 1u);
    EXPECT_TRUE(chosen.out.FileSaveRecord("A"));
    EXPECT_EQ(chosen.ui.asked, 2);
    EXPECT_EQ(chosen.Content("records.mrc"), "A");
}

// A save that fails half way, in a child process: the earlier file byte for byte, and the
// message with the system's reason.
TEST(OutputFile, AFullDiskOrAKilledSaveLeavesTheEarlierFileByteForByte) {
    using file_faults::RunInChild;
    // As long as a record can be (a longer one is refused before any write).
    const std::string big(99999, 'B');
    for (int mode : {0, 1, 3}) {
        Fixture f(mode);
        f.clock->stamps = {"20260101.120000"};
        const std::string name = mode == 0 ? "AuthorityQuillane.Output.20260101.120000.mrc" : "AuthorityQuillane.Output.mrc";
        const std::string expected = "File/Save: The record could not be written to the output file " +
                                     (f.dir.Path() / name).string() +
                                     // The time-stamped file never existed: none is said to be unchanged.
                                     (mode == 0 ? ": File too large. No file was written, and the record has not been saved."
                                                : ": File too large. The file is unchanged, and the record has not been saved.");
        if (mode != 0) {
            ASSERT_TRUE(f.out.FileSaveRecord("EARLIER"));
        }
        if (mode != 0) f.out.StartNewSeries();
        const auto limited = RunInChild([&] {
            file_faults::LimitFileSize(8192, false);
            if (f.out.FileSaveRecord(big)) return 3;
            return f.ui.messages == std::vector<std::string>{expected} ? 0 : 4;
        });
        ASSERT_TRUE(limited.exited) << mode;
        EXPECT_EQ(limited.code, 0) << mode;
        const auto killed = RunInChild([&] {
            file_faults::LimitFileSize(8192, true);
            f.out.FileSaveRecord(big);
            return 0;
        });
        EXPECT_EQ(killed.signal, SIGXFSZ) << mode;
        if (mode == 0) {
            EXPECT_FALSE(fs::exists(f.dir.Path() / name));
        } else {
            EXPECT_EQ(f.Content(name), "EARLIER") << mode;
        }
        EXPECT_EQ(RemoveStaleTemporaryFiles(f.dir.Path(), fs::file_time_type::clock::now()), 1) << mode;
    }

    // A real full disk: a tmpfs of 64 KiB where the system allows one.
    TempDir outer;
    const fs::path small = outer.Path() / "small";
    fs::create_directories(small);
    const auto full = RunInChild([&] {
        if (!file_faults::MountSmallTmpfs(small, 64 * 1024)) return file_faults::kCannotSetUp;
        FakeUi ui;
        OutputFileClass out{ui, [] { return std::string("20260101.120000"); }};
        out.SetOutputFolder(small.string() + "/");
        out.SetOutputFileHandling(1);
        if (!out.FileSaveRecord("EARLIER")) return 3;
        out.StartNewSeries();
        if (out.FileSaveRecord(big)) return 4;
        const std::string file = (small / "AuthorityQuillane.Output.mrc").string();
        if (ui.messages != std::vector<std::string>{"File/Save: The record could not be written to the output file " + file +
                                                    ": No space left on device. The file is unchanged, and the record "
                                                    "has not been saved."})
            return 5;
        std::string content;
        return ReadWholeFile(file, content) && content == "EARLIER" ? 0 : 6;
    });
    ASSERT_TRUE(full.exited);
    ASSERT_NE(full.code, file_faults::kCannotSetUp) << "no user namespace for a tmpfs of the test's own";
    EXPECT_EQ(full.code, 0);
}

}  // namespace

namespace {

// MARC 21 005: the date and time of the latest transaction, "yyyymmddhhmmss.f". The
// record written by a save carries the save's time; one without a 005 gets it after
// its 001, in tag order.
TEST(OutputFile, TheSavedRecordCarriesTheTimeOfTheSave) {
    struct Case {
        std::string what, old005;
        bool has001;
        std::vector<std::string> tags;
    };
    const Case cases[] = {
        {"a 005 of 1999 renewed", "19990101000000.0", true, {"001", "005", "008", "100"}},
        {"no 005: one after the 001", "", true, {"001", "005", "008", "100"}},
        {"no 001 and no 005: the first field", "", false, {"005", "008", "100"}},
    };
    for (const Case& c : cases) {
        Fixture f(1);
        f.clock->stamps = {"20260101.120000"};
        test_records::Fields fields;
        if (c.has001) fields.push_back({"001", "n  79054321"});
        if (!c.old005.empty()) fields.push_back({"005", c.old005});
        fields.push_back({"008", "790115n| azannaabn          |n aaa     c"});
        fields.push_back({"100", "1 $aOrtega, Marta"});
        const std::string record = test_records::BuildRecord("00000nz  a2200000n  4500", fields);
        ASSERT_TRUE(f.out.FileSaveRecord(record)) << c.what;
        const std::string savedText = f.Content("AuthorityQuillane.Output.mrc");
        Utf8MarcRecordClass saved;
        saved.SetMarcRecordIn(savedText);
        std::vector<std::string> tags;
        for (const FieldView field : saved.Fields()) tags.push_back(std::string(field.Tag()));
        EXPECT_EQ(tags, c.tags) << c.what;
        ASSERT_TRUE(saved.FldFindFirst("005", "")) << c.what;
        EXPECT_EQ(saved.FldText(), "20260101120000.0") << c.what;

        // What remains of an undifferentiated record is a record written too: its 005 is
        // the time it was written, never the old record's.
        Fixture remainder(1);
        remainder.clock->stamps = {"20260101.120000"};
        ASSERT_TRUE(remainder.out.WriteRecordToOutputFile(OutputFileClass::kUndifferentiated, record)) << c.what;
        Utf8MarcRecordClass written;
        written.SetMarcRecordIn(remainder.Content("AuthorityQuillane.Undifferentiated.mrc"));
        ASSERT_TRUE(written.FldFindFirst("005", "")) << c.what;
        EXPECT_EQ(written.FldText(), "20260101120000.0") << c.what;

        // The record in hand (the window's) is saved the same, written once and read never;
        // the 005 is the saved copy's, the record in hand keeps its own.
        Fixture held(1);
        held.clock->stamps = {"20260101.120000"};
        Utf8MarcRecordClass inHand;
        inHand.SetMarcRecordIn(record);
        const unsigned long revision = inHand.Revision();
        const RecordTextTally before = RecordTextTallies();
        ASSERT_TRUE(held.out.FileSaveRecord(static_cast<const Utf8MarcRecordClass&>(inHand))) << c.what;
        EXPECT_EQ(RecordTextTallies().Parses, before.Parses) << c.what;
        EXPECT_EQ(RecordTextTallies().Writes, before.Writes + 1) << c.what;
        EXPECT_EQ(held.Content("AuthorityQuillane.Output.mrc"), savedText) << c.what;
        EXPECT_EQ(inHand.Revision(), revision) << c.what;
        EXPECT_EQ(inHand.FldFindFirst("005", "") ? inHand.FldText() : std::string(), c.old005) << c.what;
    }
}

}  // namespace

namespace {

// An authority record whose 001 names the window that saves it and the save's number.
std::string WindowsRecord(char window, int save) {
    const std::string number = std::to_string(save);
    return test_records::BuildRecord("00000nz  a2200000n  4500",
                                     {{"001", std::string(1, window) + std::string(3 - number.size(), '0') + number},
                                      {"008", "790115n| azannaabn          |n aaa     c"},
                                      {"100", "1 $aOrtega, Marta"}});
}

// Two windows (two processes) saving into one output file of mode 1 at once, each a
// hundred records of its own: every record is in the file, each once, and both windows
// said nothing. Without a lock from the read to the rename the later rename drops the
// other window's record.
TEST(OutputFile, TwoWindowsSavingIntoOneFileAtOnceKeepEveryRecord) {
    constexpr int kSaves = 100;
    TempDir dir;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    auto window = [&](char which) {
        return [&, which] {
            ::close(start[1]);
            char go = 0;
            if (::read(start[0], &go, 1) != 1) return 3;
            FakeUi ui;
            OutputFileClass out{ui, [] { return std::string("20260101.120000"); }};
            out.SetOutputFolder(dir.Path().string() + "/");
            out.SetOutputFileHandling(1);
            for (int i = 0; i < kSaves; ++i) {
                out.StartNewSeries();  // a record of its own each time: added to the file
                if (!out.FileSaveRecord(WindowsRecord(which, i))) return 4;
            }
            return ui.messages.empty() ? 0 : 5;
        };
    };
    const auto began = std::chrono::steady_clock::now();
    const pid_t first = file_faults::StartInChild(window('a'));
    const pid_t second = file_faults::StartInChild(window('b'));
    ::close(start[0]);
    EXPECT_EQ(::write(start[1], "ab", 2), 2);
    ::close(start[1]);
    const auto firstEnd = file_faults::WaitForChild(first);
    const auto secondEnd = file_faults::WaitForChild(second);
    EXPECT_TRUE(firstEnd.exited && firstEnd.code == 0) << firstEnd.code << " " << firstEnd.signal;
    EXPECT_TRUE(secondEnd.exited && secondEnd.code == 0) << secondEnd.code << " " << secondEnd.signal;
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(30));

    std::multiset<std::string> found;
    Utf8MarcFileClass reader;
    reader.OpenFile((dir.Path() / "AuthorityQuillane.Output.mrc").string());
    for (std::string text; reader.ReadNextRecord(text);) {
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(text);
        found.insert(record.FldFindFirst("001", "") ? record.FldText() : "(no 001)");
    }
    EXPECT_TRUE(reader.ReadWhole()) << reader.ReadProblems();
    std::multiset<std::string> expected;
    for (char which : {'a', 'b'})
        for (int i = 0; i < kSaves; ++i) {
            Utf8MarcRecordClass record;
            record.SetMarcRecordIn(WindowsRecord(which, i));
            ASSERT_TRUE(record.FldFindFirst("001", ""));
            expected.insert(record.FldText());
        }
    EXPECT_EQ(found.size(), expected.size());
    EXPECT_EQ(found, expected);
}

// Another program holds the output folder longer than a save waits: the save says so,
// naming the file, writes nothing and leaves the record unsaved; once the folder is free
// the next save goes in.
TEST(OutputFile, ASaveThatCannotGetItsTurnSaysSoAndKeepsTheRecordUnsaved) {
    Fixture f(1);
    f.clock->stamps = {"20260101.120000"};
    ASSERT_TRUE(f.out.FileSaveRecord("EARLIER"));
    f.out.StartNewSeries();
    const int held = ::open(f.dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    f.out.SetLockWait(std::chrono::milliseconds(1000));
    const auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(f.out.FileSaveRecord("LATER"));
    const auto waited = std::chrono::steady_clock::now() - began;
    EXPECT_GE(waited, std::chrono::milliseconds(1000));
    EXPECT_LT(waited, std::chrono::seconds(4));
    EXPECT_FALSE(f.out.OutputSeriesStarted());
    EXPECT_EQ(f.ui.messages,
              std::vector<std::string>{"File/Save: The record could not be written to the output file " +
                                       (f.dir.Path() / "AuthorityQuillane.Output.mrc").string() +
                                       ": another window or program is saving into its folder and did not finish "
                                       "within 1 second. The file is unchanged, and the record has not been saved."});
    EXPECT_EQ(f.Content("AuthorityQuillane.Output.mrc"), "EARLIER");
    ::close(held);
    EXPECT_TRUE(f.out.FileSaveRecord("LATER"));
    EXPECT_EQ(f.Content("AuthorityQuillane.Output.mrc"), "EARLIERLATER");
    // Nothing but the output file in the folder: the lock left no file behind.
    EXPECT_EQ(f.Files(), std::vector<std::string>{"AuthorityQuillane.Output.mrc"});
}

// An output file that is a device or a pipe, or a link to one, is refused by name in the
// modes that add to it and in those that overwrite it: no read that never ends, no file
// put in its place, the record unsaved.
TEST(OutputFile, AnOutputFileThatIsNoRegularFileIsRefusedByName) {
    struct Case {
        std::string what;
        std::function<void(const fs::path&)> make;
        std::string reason;
    };
    const Case cases[] = {
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "it is a link to /dev/zero, a character device, not a regular file"},
        {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "it is a named pipe, not a regular file"},
        {"a link to a named pipe",
         [](const fs::path& p) {
             ASSERT_EQ(::mkfifo((p.string() + ".fifo").c_str(), 0600), 0);
             fs::create_symlink(p.string() + ".fifo", p);
         },
         "it is a link to {FILE}.fifo, a named pipe, not a regular file"},
    };
    for (const Case& c : cases)
        for (int mode : {1, 3}) {
            Fixture f(mode);
            f.clock->stamps = {"20260101.120000"};
            const fs::path file = f.dir.Path() / "AuthorityQuillane.Output.mrc";
            c.make(file);
            const auto type = fs::symlink_status(file).type();
            std::string reason = c.reason;
            ReplaceAllInPlace(reason, "{FILE}", file.string());
            EXPECT_FALSE(f.out.FileSaveRecord("A")) << c.what << " " << mode;
            EXPECT_FALSE(f.out.OutputSeriesStarted());
            EXPECT_EQ(f.ui.messages, std::vector<std::string>{"File/Save: The record could not be written to the output file " +
                                                              file.string() + ": " + reason +
                                                              ". The file is unchanged, and the record has not been saved."})
                << c.what << " " << mode;
            EXPECT_EQ(fs::symlink_status(file).type(), type) << c.what << " " << mode;
        }
    // Chosen as the file of mode 5, it is asked for again at the next save.
    Fixture chosen(5);
    fs::create_symlink("/dev/zero", chosen.dir.Path() / "zero.mrc");
    chosen.ui.answers = {(chosen.dir.Path() / "zero.mrc").string(), (chosen.dir.Path() / "records.mrc").string()};
    EXPECT_FALSE(chosen.out.FileSaveRecord("A"));
    EXPECT_TRUE(chosen.out.FileSaveRecord("A"));
    EXPECT_EQ(chosen.ui.asked, 2);
    EXPECT_EQ(chosen.Content("records.mrc"), "A");
}

}  // namespace
