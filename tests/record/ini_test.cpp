#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <time.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/events.h"
#include "platform/files.h"
#include "record/text/ini.h"

namespace fs = std::filesystem;

namespace {

// Every test works in its own folder, which is also the user configuration folder, so
// that bare file names never reach the real one.
class IniTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadOld_ = old != nullptr;
        if (hadOld_) old_ = old;
        folder_ = fs::temp_directory_path() /
                  ("daro_ini_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    }
    void TearDown() override {
        if (hadOld_) {
            ::setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        fs::remove_all(folder_);
    }
    std::string Write(const std::string& name, const std::string& content) {
        fs::path file = folder_ / name;
        EXPECT_TRUE(WriteFileAtomically(file, content));
        return file.string();
    }
    std::string Read(const std::string& file) {
        std::string content;
        EXPECT_TRUE(ReadWholeFile(file, content));
        return content;
    }

    fs::path folder_;
    bool hadOld_ = false;
    std::string old_;
};

const char* kOddFile =
    "; settings written by hand\n"
    "top=before any section\n"
    "\n"
    "[General]\n"
    "Name = Ocean, J.  \n"
    "  Indented=yes\n"
    "empty=\n"
    "quoted=\"  spaced  \"\n"
    "single='x'\n"
    "half=\"open\n"
    "noequals\n"
    ";commented=1\n"
    "#hash=2\n"
    "Dup=first\n"
    "dup=second\n"
    "long=12345678901234567890\n"
    "\n"
    "[  Other Section ]  trailing words\n"
    "a=1\r\n"
    "B=2\n"
    "c=3\n"
    "[general]\n"
    "late=not seen\n"
    "[Empty]\n"
    "\n"
    "; only a comment\n";

}  // namespace

TEST_F(IniTest, ReadsValuesWithWindowsSemantics) {
    const std::string file = Write("odd.ini", kOddFile);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"General", "Name", "Ocean, J."},
        {"GENERAL", "name", "Ocean, J."},
        {" general ", " NAME ", "Ocean, J."},
        {"General", "Indented", "yes"},
        {"General", "empty", ""},
        {"General", "quoted", "  spaced  "},
        {"General", "single", "x"},
        {"General", "half", "\"open"},
        {"General", "noequals", "DEF"},
        {"General", ";commented", "DEF"},
        {"General", "#hash", "2"},
        {"General", "dup", "first"},
        {"General", "late", "DEF"},  // only the first section of a name counts
        {"General", "top", "DEF"},
        {"Other Section", "a", "1"},
        {"other section", "b", "2"},
        {"Other", "a", "DEF"},
        {"Missing", "a", "DEF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ini::ReadIniValue(file, c.section, c.key, "DEF", 100), c.expected)
            << c.section << "/" << c.key;
    }
}

// A reader of one section reads the file only up to that section's end: it gives what
// the reader of the whole file gives for that section, wherever in the file and in the
// pieces it is read in the section's lines fall.
TEST_F(IniTest, SectionReaderGivesTheWholeFileReadersValues) {
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"General", "Name", "Ocean, J."},
        {" general ", " NAME ", "Ocean, J."},
        {"General", "quoted", "  spaced  "},
        {"General", "noequals", "DEF"},
        {"General", "dup", "first"},
        {"General", "late", "DEF"},  // only in the second section of the name
        {"Other Section", "a", "1"},  // a line ending CR LF
        {"other section", "c", "3"},  // the last line before the next section
        {"Empty", "a", "DEF"},
        {"Missing", "a", "DEF"},
    };
    // Padding before the odd file moves its lines across the reader's pieces (16 KiB):
    // a section line cut in two, a line feed opening a piece, a CR LF split between two.
    const std::string filler = "[Filler]\nk=" + std::string(40, 'x') + "\n";
    std::vector<std::string> contents = {kOddFile, std::string(kOddFile) + std::string(100000, ';')};
    for (size_t pad : {16384 - 40, 16384 - 20, 16384 - 5, 16384 + 3, 2 * 16384 - 61}) {
        std::string padded = filler;
        while (padded.size() < pad) padded += "; pad\n";
        padded.resize(pad - 1);
        padded += "\n";
        contents.push_back(padded + kOddFile + "[Tail]\n" + std::string(50000, 'z') + "\n");
    }
    for (size_t n = 0; n < contents.size(); ++n) {
        const std::string file = Write("sections" + std::to_string(n) + ".ini", contents[n]);
        // The section readers first: a file the whole reader has parsed is taken as parsed.
        for (const auto& c : cases)
            EXPECT_EQ(Ini::IniReader(file, c.section).Value(c.section, c.key, "DEF", 100), c.expected)
                << "file " << n << ", " << c.section << "/" << c.key;
        for (const auto& c : cases)
            EXPECT_EQ(Ini::IniReader(file).Value(c.section, c.key, "DEF", 100), c.expected)
                << "file " << n << ", " << c.section << "/" << c.key;
    }
    // Values that open with "[" and close with "]" across the pieces: a line cut in two is
    // no section line, and the keys after it still count.
    const std::string value = std::string(40, '[') + "]";
    std::string brackets = "[Brackets]\n";
    for (int k = 0; k < 800; ++k) brackets += "k" + std::to_string(k) + "=" + value + "\n";
    const std::string bracketFile = Write("brackets.ini", brackets + "[After]\nk799=after\n");
    for (const char* key : {"k0", "k400", "k799"})
        EXPECT_EQ(Ini::IniReader(bracketFile, "Brackets").Value("Brackets", key, "DEF", 100), value) << key;
    EXPECT_EQ(Ini::IniReader(bracketFile).Value("Brackets", "k799", "DEF", 100), value);
    // A byte-order mark before the first section line hides it from neither reader.
    const std::string marked = Write("marked.ini", "\xEF\xBB\xBF[General]\r\nName=marked\r\n[Next]\r\nName=no\r\n");
    EXPECT_EQ(Ini::IniReader(marked, "General").Value("General", "Name", "DEF", 100), "marked");
    EXPECT_EQ(Ini::IniReader(marked).Value("General", "Name", "DEF", 100), "marked");
}

// A value written in an open batch, and not yet on disk, is what a section reader gives.
TEST_F(IniTest, SectionReaderSeesTheBatchsPendingValue) {
    const std::string file = Write("pending.ini", std::string("[CodedSubfields]\n1=A040/b\n[Rest]\n") +
                                                      std::string(40000, ';') + "\n");
    Ini::WriteBatch batch;
    ASSERT_TRUE(Ini::WriteIniValue(file, "CodedSubfields", "2", "A100/e"));
    const Ini::IniReader section(file, "CodedSubfields");
    EXPECT_EQ(section.Value("CodedSubfields", "1", "NONE", 200), "A040/b");
    EXPECT_EQ(section.Value("CodedSubfields", "2", "NONE", 200), "A100/e");
    EXPECT_EQ(section.Value("CodedSubfields", "3", "NONE", 200), "NONE");
}

TEST_F(IniTest, MissingFileGivesTheDefault) {
    EXPECT_EQ(Ini::ReadIniValue((folder_ / "none.ini").string(), "S", "k", "NONE", 100), "NONE");
    EXPECT_EQ(Ini::ReadIniValue("none.ini", "S", "k", "NONE", 100), "NONE");
    EXPECT_EQ(Ini::ReadIniValueOrEmpty("none.ini", "S", "k", 100), "");
    EXPECT_EQ(Ini::ReadIniKeyNames("none.ini", "S", "\t"), "");
    EXPECT_EQ(Ini::ReadIniSection("none.ini", "S", "\t"), "");
    // The default loses trailing blanks (and is cut to the buffer like a value).
    EXPECT_EQ(Ini::ReadIniValue("none.ini", "S", "k", " pad  ", 100), " pad");
    EXPECT_EQ(Ini::ReadIniValue("none.ini", "S", "k", "NONE", 3), "NO");
}

TEST_F(IniTest, ValueIsCutToTheBufferSizeLessOne) {
    const std::string file = Write("odd.ini", kOddFile);
    EXPECT_EQ(Ini::ReadIniValue(file, "General", "long", "", 15), "12345678901234");
    EXPECT_EQ(Ini::ReadIniValue(file, "General", "long", "", 1), "");
    EXPECT_EQ(Ini::ReadIniValue(file, "General", "long", "", 0), "");
    EXPECT_EQ(Ini::ReadIniValue(file, "General", "long", "", 21), "12345678901234567890");
    // Below 14 the empty-or-value read still reads 13 characters.
    EXPECT_EQ(Ini::ReadIniValueOrEmpty(file, "General", "long", 10), "1234567890123");
}

TEST_F(IniTest, ByteOrderMarkDoesNotHideTheFirstSection) {
    const std::string file = Write("bom.ini", "\xEF\xBB\xBF[First]\nk=1\n");
    EXPECT_EQ(Ini::ReadIniValue(file, "First", "k", "", 10), "1");
    ASSERT_TRUE(Ini::WriteIniValue(file, "First", "k", "2"));
    EXPECT_EQ(Read(file), "\xEF\xBB\xBF[First]\nk=2\n");
}

// How a read splits the content into lines: a line ends at a line feed, one carriage
// return before it (or at the end of the file) goes with the break, and blanks and tabs
// around names and values are trimmed.
TEST_F(IniTest, ReadSplitsLinesAtLineFeeds) {
    struct Case {
        const char* content;
        const char* expected;
    } cases[] = {
        {"[S]\nk=v\n", "v"},
        {"[S]\r\nk=v\r\n", "v"},
        {"[S]\nk=v", "v"},
        {"[S]\nk=v\r", "v"},
        {"[S]\nk=v\r\r\n", "v\r"},
        {"[S]\nk=a\rb\n", "a\rb"},
        {"[S]\rk=v\n", "DEF"},  // a lone carriage return ends no line
        {"\t[S]\t\n\tk\t=\tv\t\n", "v"},
        {"\xEF\xBB\xBF[S]\r\nk=v\r\n", "v"},
        {"[T]\n\xEF\xBB\xBF[S]\nk=v\n", "DEF"},  // a mark counts only at the start of the file
        {"\n\n[S]\n\nk=v\n\n", "v"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string file = Write("split" + std::to_string(n++) + ".ini", c.content);
        EXPECT_EQ(Ini::ReadIniValue(file, "S", "k", "DEF", 100), c.expected) << c.content;
    }
}

TEST_F(IniTest, ValueEndsAtTheFirstNul) {
    const std::string file = Write("nul.ini", std::string("[S]\nk=ab\0cd\n", 12));
    EXPECT_EQ(Ini::ReadIniValue(file, "S", "k", "", 100), "ab");
}

TEST_F(IniTest, ReadValueOrEmptyTreatsTheSentinelAsAbsent) {
    const std::string file =
        Write("s.ini", "[S]\nempty=\nsentinel=NO9!9!9!9NE\nreal=value\n");
    EXPECT_EQ(Ini::ReadIniValueOrEmpty(file, "S", "absent", 100), "");
    EXPECT_EQ(Ini::ReadIniValueOrEmpty(file, "S", "empty", 100), "");
    EXPECT_EQ(Ini::ReadIniValueOrEmpty(file, "S", "sentinel", 100), "");
    EXPECT_EQ(Ini::ReadIniValueOrEmpty(file, "S", "real", 100), "value");
}

TEST_F(IniTest, KeyNamesAndSectionLines) {
    const std::string file = Write("odd.ini", kOddFile);
    EXPECT_EQ(Ini::ReadIniKeyNames(file, "other section", "\t"), "a\tB\tc");
    EXPECT_EQ(Ini::ReadIniSection(file, "Other Section", "\t"), "a=1\tB=2\tc=3");
    EXPECT_EQ(Ini::ReadIniKeyNames(file, "General", "|"),
              "Name|Indented|empty|quoted|single|half|noequals|#hash|Dup|dup|long");
    // Lines come back as written (blanks around "=" kept), comment lines included,
    // blank lines left out.
    EXPECT_EQ(Ini::ReadIniSection(file, "General", "\t"),
              "Name = Ocean, J.\tIndented=yes\tempty=\tquoted=\"  spaced  \"\tsingle='x'\t"
              "half=\"open\tnoequals\t;commented=1\t#hash=2\tDup=first\tdup=second\t"
              "long=12345678901234567890");
    EXPECT_EQ(Ini::ReadIniKeyNames(file, "Empty", "\t"), "");
    EXPECT_EQ(Ini::ReadIniSection(file, "Empty", "\t"), "; only a comment");
    EXPECT_EQ(Ini::ReadIniKeyNames(file, "Missing", "\t"), "");
}

TEST_F(IniTest, SectionReadsAreNotCutAtAnyLength) {
    std::string content = "[Big]\n";
    for (int i = 0; i < 5000; ++i) content += "key" + std::to_string(i) + "=value number " + std::to_string(i) + "\n";
    const std::string file = Write("big.ini", content);
    const std::string lines = Ini::ReadIniSection(file, "Big", "\t");
    EXPECT_GT(lines.size(), 32000u);
    EXPECT_EQ(lines.substr(lines.size() - 25), "key4999=value number 4999");
    const std::string keys = Ini::ReadIniKeyNames(file, "Big", "\t");
    EXPECT_EQ(keys.substr(keys.size() - 8), "\tkey4999");
}

TEST_F(IniTest, WriteReplacesOnlyTheLineWritten) {
    const std::string file = Write("odd.ini", kOddFile);
    ASSERT_TRUE(Ini::WriteIniValue(file, "GENERAL", "DUP", "changed"));
    std::string expected = kOddFile;
    expected.replace(expected.find("Dup=first"), 9, "Dup=changed");
    EXPECT_EQ(Read(file), expected);
    EXPECT_EQ(Ini::ReadIniValue(file, "general", "dup", "", 100), "changed");

    ASSERT_TRUE(Ini::WriteIniValue(file, "Other Section", "d", "4"));
    EXPECT_EQ(Ini::ReadIniSection(file, "Other Section", "\t"), "a=1\tB=2\tc=3\td=4");
    ASSERT_TRUE(Ini::WriteIniValue(file, "General", "added", "new value"));
    EXPECT_EQ(Ini::ReadIniValue(file, "General", "added", "", 100), "new value");
    // A key added to a section goes after its last line, before the blank lines.
    const std::string content = Read(file);
    EXPECT_NE(content.find("long=12345678901234567890\nadded=new value\n\n[  Other Section ]"),
              std::string::npos);
}

TEST_F(IniTest, WriteCreatesFileAndSectionAndKeepsCrLf) {
    ASSERT_TRUE(Ini::WriteIniValue("MarcRecordClass.INI", "Booleans", "Flag", "True"));
    EXPECT_TRUE(fs::exists(folder_ / "MarcRecordClass.INI"));
    EXPECT_EQ(Read((folder_ / "MarcRecordClass.INI").string()), "[Booleans]\nFlag=True\n");
    // A bare name is found whatever its case on disk.
    EXPECT_EQ(Ini::ReadIniValue("marcrecordclass.ini", "booleans", "flag", "False", 15), "True");
    ASSERT_TRUE(Ini::WriteIniValue("MarcRecordClass.INI", "Second", "k", "v"));
    EXPECT_EQ(Read((folder_ / "MarcRecordClass.INI").string()),
              "[Booleans]\nFlag=True\n\n[Second]\nk=v\n");

    const std::string dos = Write("dos.ini", "[A]\r\nx=1\r\n");
    ASSERT_TRUE(Ini::WriteIniValue(dos, "A", "y", "2"));
    EXPECT_EQ(Read(dos), "[A]\r\nx=1\r\ny=2\r\n");
    // A file without a final line break gets one.
    const std::string open = Write("open.ini", "[A]\nx=1");
    ASSERT_TRUE(Ini::WriteIniValue(open, "A", "x", "9"));
    EXPECT_EQ(Read(open), "[A]\nx=9\n");
    // A lone carriage return at the end ends no line: what is written after it is read.
    for (const char* content : {"\r", "[B]\nz=3\r"}) {
        const std::string lone = Write("lone.ini", content);
        ASSERT_TRUE(Ini::WriteIniValue(lone, "Fuzz Section", "FuzzKey", "written value"));
        EXPECT_EQ(Ini::ReadIniValue(lone, "fuzz section", "fuzzkey", "", 255), "written value") << content;
    }
}

TEST_F(IniTest, EachReadSeesTheFileAsItIsNow) {
    const std::string file = Write("live.ini", "[S]\nk=1\n");
    EXPECT_EQ(Ini::ReadIniValue(file, "S", "k", "", 10), "1");
    Write("live.ini", "[S]\nk=22\n");
    EXPECT_EQ(Ini::ReadIniValue(file, "S", "k", "", 10), "22");
    ASSERT_TRUE(Ini::WriteIniValue(file, "S", "k", "3"));
    EXPECT_EQ(Ini::ReadIniValue(file, "S", "k", "", 10), "3");
    fs::remove(file);
    EXPECT_EQ(Ini::ReadIniValue(file, "S", "k", "gone", 10), "gone");
}

// The settings are read a key at a time by the same names: each read still finds the file
// the name stands for now, however it changed since the read before (another program's
// write, in place or by a rename; a batch's pending values and its commit; another user
// folder for a bare name; a file named exactly beside one found by another case).
TEST_F(IniTest, RepeatedReadsOfOneNameFollowTheFileAsItChanges) {
    const std::string file = (folder_ / "memo.ini").string();
    const fs::path other = folder_ / "elsewhere";
    fs::create_directories(other);
    std::optional<Ini::WriteBatch> batch;
    const struct {
        const char* step;
        std::function<void()> change;
        const char* name;
        const char* expected;
    } steps[] = {
        {"first read", [&] { Write("memo.ini", "[S]\nk=1\n"); }, file.c_str(), "1"},
        {"read again", [] {}, file.c_str(), "1"},
        {"replaced by a rename", [&] { Write("memo.ini", "[S]\nk=2\n"); }, file.c_str(), "2"},
        {"written in place",
         [&] {
             const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::write(fd, "[S]\nk=333\n", 10), 10);
             ::close(fd);
         },
         file.c_str(), "333"},
        {"pending in a batch",
         [&] {
             batch.emplace();
             ASSERT_TRUE(Ini::WriteIniValue(file, "S", "k", "4"));
         },
         file.c_str(), "4"},
        {"the batch committed", [&] { batch.reset(); }, file.c_str(), "4"},
        {"a bare name", [] {}, "memo.ini", "4"},
        {"another user folder",
         [&] {
             ASSERT_TRUE(WriteFileAtomically(other / "memo.ini", "[S]\nk=elsewhere\n"));
             ::setenv("XDG_CONFIG_HOME", other.c_str(), 1);
         },
         "memo.ini", "elsewhere"},
        {"the folder back", [&] { ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1); }, "memo.ini", "4"},
        {"found by another case", [&] { Write("CASE.INI", "[S]\nk=upper\n"); }, "Case.ini", "upper"},
        {"then named exactly", [&] { Write("Case.ini", "[S]\nk=exact\n"); }, "Case.ini", "exact"},
        {"removed", [&] { fs::remove(file); }, file.c_str(), "gone"},
    };
    for (const auto& s : steps) {
        s.change();
        EXPECT_EQ(Ini::ReadIniValue(s.name, "S", "k", "gone", 20), s.expected) << s.step;
        EXPECT_EQ(Ini::IniReader(s.name).Value("S", "k", "gone", 20), s.expected) << s.step;
    }
}

// A bare name is looked for in the user configuration folder ignoring case; a name that
// is not there must be found as soon as a file of that name (in any case) appears, and
// lost as soon as it goes, however the folder's listing and the reads' memo of a name
// found nowhere are kept between look-ups.
TEST_F(IniTest, BareNameFollowsTheFolderAsItChanges) {
    // The folder's time set well into the past, as for a folder that has not changed
    // for a while (a listing taken just after a change may not be kept).
    int age = 100;
    auto ageFolder = [&] {
        struct timespec times[2] = {{::time(nullptr) - age, 0}, {::time(nullptr) - age, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder_.c_str(), times, 0), 0);
        age += 10;
    };
    Write("Other.ini", "[S]\nk=other\n");
    ageFolder();
    const struct {
        const char* step;
        std::function<void()> change;
        const char* expected;
    } steps[] = {
        {"not there", [] {}, "none"},
        {"still not there", [] {}, "none"},
        {"written in lower case", [&] { Write("sought.ini", "[S]\nk=lower\n"); }, "lower"},
        {"then after a while", [&] { ageFolder(); }, "lower"},
        {"renamed to upper case",
         [&] {
             fs::rename(folder_ / "sought.ini", folder_ / "SOUGHT.INI");
             ageFolder();
         },
         "lower"},
        {"removed",
         [&] {
             fs::remove(folder_ / "SOUGHT.INI");
             ageFolder();
         },
         "none"},
        {"written again",
         [&] {
             Write("Sought.Ini", "[S]\nk=again\n");
             ageFolder();
         },
         "again"},
        {"removed once more",
         [&] {
             fs::remove(folder_ / "Sought.Ini");
             ageFolder();
         },
         "none"},
        {"made by a write of this service",
         [&] {
             ASSERT_TRUE(Ini::WriteIniValue("Sought.INI", "S", "k", "written"));
             ageFolder();
         },
         "written"},
    };
    for (const auto& s : steps) {
        s.change();
        EXPECT_EQ(Ini::ReadIniValue("Sought.INI", "S", "k", "none", 20), s.expected) << s.step;
        EXPECT_EQ(Ini::IniReader("Sought.INI").Value("S", "k", "none", 20), s.expected) << s.step;
    }
    EXPECT_EQ(Ini::ReadIniValue("OTHER.INI", "S", "k", "none", 20), "other");
}

// The file a name stands for: a bare name in the user configuration folder, a name with
// a folder in that folder, matched ignoring case, and the folder and name as the path
// library splits and joins them (one separator between them).
TEST_F(IniTest, FileNamesLeadToTheFileAsThePathLibraryJoinsThem) {
    const std::string top = folder_.string();
    const std::string sub = top + "/sub";
    fs::create_directories(sub);
    Write("Bare.INI", "[S]\nk=bare\n");
    Write("sub/Mixed.ini", "[S]\nk=mixed\n");
    const struct {
        std::string name;
        std::string expected;
    } cases[] = {
        {"Bare.INI", top + "/Bare.INI"},
        {"bare.ini", top + "/Bare.INI"},
        {"missing.ini", top + "/missing.ini"},
        {sub + "/Mixed.ini", sub + "/Mixed.ini"},
        {sub + "/MIXED.INI", sub + "/Mixed.ini"},
        {sub + "/absent.ini", sub + "/absent.ini"},
        {sub + "//mixed.ini", sub + "/Mixed.ini"},
        {top + "//sub/mixed.ini", top + "//sub/Mixed.ini"},
        {sub + "/./mixed.ini", sub + "/./Mixed.ini"},
        {sub + "/", sub + "/"},
        {top + "/nowhere/x.ini", top + "/nowhere/x.ini"},
    };
    for (const auto& c : cases) EXPECT_EQ(Ini::IniFilePath(c.name).string(), c.expected) << c.name;
    EXPECT_EQ(Ini::ReadIniValue(sub + "//MIXED.ini", "S", "k", "none", 20), "mixed");
    // A configuration folder given with a separator at its end.
    ::setenv("XDG_CONFIG_HOME", (top + "/").c_str(), 1);
    EXPECT_EQ(Ini::IniFilePath("bare.ini").string(), top + "/Bare.INI");
    EXPECT_EQ(Ini::ReadIniValue("BARE.ini", "S", "k", "none", 20), "bare");
}

TEST_F(IniTest, WriteRefusesTextsThatWouldBreakTheFile) {
    const std::string file = Write("w.ini", "[S]\nk=1\n");
    EXPECT_FALSE(Ini::WriteIniValue(file, "S", "k", "two\nlines"));
    EXPECT_FALSE(Ini::WriteIniValue(file, "S", "k", "cr\rhere"));
    EXPECT_FALSE(Ini::WriteIniValue(file, "S", "a=b", "1"));
    EXPECT_FALSE(Ini::WriteIniValue(file, "S", ";k", "1"));
    EXPECT_FALSE(Ini::WriteIniValue(file, "S]x", "k", "1"));
    EXPECT_FALSE(Ini::WriteIniValue(file, "", "k", "1"));
    EXPECT_FALSE(Ini::WriteIniValue(file, "S", " ", "1"));
    EXPECT_EQ(Read(file), "[S]\nk=1\n");
}

TEST_F(IniTest, FailedWriteIsReported) {
    // The folder the file should go in is a plain file, so nothing can be written there.
    Write("plain", "not a folder");
    const std::string file = (folder_ / "plain" / "x.ini").string();
    EXPECT_FALSE(Ini::WriteIniValue(file, "S", "k", "v"));
    EXPECT_EQ(Ini::ReadIniValue(file, "S", "k", "absent", 10), "absent");
}

TEST_F(IniTest, PrivateFileGetsOwnerOnlyMode) {
    ASSERT_TRUE(Ini::WriteIniValue("secret.ini", "Z3950", "Connection1", "x", true));
    struct stat st {};
    ASSERT_EQ(::stat((folder_ / "secret.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(IniTest, ReadValueYieldsBeforeAndAfter) {
    int calls = 0;
    SetYieldToEventsHook([&] { ++calls; });
    Ini::ReadIniValue("none.ini", "S", "k", "", 10);
    SetYieldToEventsHook({});
    EXPECT_EQ(calls, 2);
}

TEST(IniKeyLineTest, TableOfLines) {
    struct Case {
        const char* line;
        bool expected;
        int position;  // -1: left as it was
    } cases[] = {
        {"", false, -1},         {"[Section]", false, -1}, {";x=1", false, -1},
        {" key=value", false, -1}, {"#x=1", false, -1},    {"key", false, 0},
        {"key=value", true, 4},  {"_x=1", true, 3},       {"|x=1", true, 3},
        {"9=nine", true, 2},     {"lower=1", true, 6},    {"a==b", true, 2},
    };
    for (const auto& c : cases) {
        int position = -1;
        EXPECT_EQ(Ini::IsIniKeyLine(c.line, position), c.expected) << c.line;
        EXPECT_EQ(position, c.position) << c.line;
    }
}

namespace {

struct PlannedWrite {
    const char* section;
    const char* key;
    const char* value;
};

// Writes that touch every path of a write: replaced keys, keys added to a section that
// has blank lines after it, new sections, a name spelled with other capitals.
const PlannedWrite kPlannedWrites[] = {
    {"GENERAL", "DUP", "changed"},     {"General", "added", "new value"},
    {"Other Section", "d", "4"},       {"New", "first", "1"},
    {"general", "Added", "again"},     {"Empty", "k", "v"},
    {"New", "second", "2"},            {"Other Section", "a", "one"},
    {"Brand New", "x", ""},            {"New", "FIRST", "1b"},
};

}  // namespace

TEST_F(IniTest, BatchGivesTheFileThatSingleWritesGive) {
    const std::string starts[] = {kOddFile, "", "[A]\r\nx=1\r\n", "\xEF\xBB\xBF[General]\nk=1",
                                  "no section line\n"};
    for (const std::string& start : starts) {
        const std::string single = Write("single.ini", start);
        for (const PlannedWrite& w : kPlannedWrites) {
            ASSERT_TRUE(Ini::WriteIniValue(single, w.section, w.key, w.value));
        }
        const std::string batched = Write("batched.ini", start);
        {
            Ini::WriteBatch batch;
            for (const PlannedWrite& w : kPlannedWrites) {
                ASSERT_TRUE(Ini::WriteIniValue(batched, w.section, w.key, w.value));
                // Reads in between see the pending value; the disk keeps the old file.
                EXPECT_EQ(Ini::ReadIniValue(batched, w.section, w.key, "absent", 100), w.value);
            }
            EXPECT_EQ(Ini::ReadIniKeyNames(batched, "New", ","), "first,second");
            EXPECT_EQ(Read(batched), start);
            EXPECT_TRUE(batch.Commit());
        }
        EXPECT_EQ(Read(batched), Read(single)) << "starting from:\n" << start;
        EXPECT_EQ(Ini::ReadIniValue(batched, "new", "first", "", 100), "1b");
    }
}

TEST_F(IniTest, BatchCommitsAtScopeEndAndJoinsAnOpenBatch) {
    const std::string file = (folder_ / "scope.ini").string();
    {
        Ini::WriteBatch outer;
        {
            Ini::WriteBatch inner;
            ASSERT_TRUE(Ini::WriteIniValue(file, "S", "k", "1"));
            EXPECT_TRUE(inner.Commit());
        }
        // The inner batch left the write to the outer one.
        EXPECT_FALSE(fs::exists(file));
        // A file the batch creates is found whatever the spelling.
        ASSERT_TRUE(Ini::WriteIniValue((folder_ / "SCOPE.INI").string(), "S", "j", "2"));
    }
    EXPECT_EQ(Read(file), "[S]\nk=1\nj=2\n");
    EXPECT_FALSE(fs::exists(folder_ / "SCOPE.INI"));
    // Once the batch is closed, a write goes straight to the file again.
    ASSERT_TRUE(Ini::WriteIniValue(file, "S", "k", "3"));
    EXPECT_EQ(Read(file), "[S]\nk=3\nj=2\n");
}

TEST_F(IniTest, BatchReportsAFailedFileAndKeepsPrivateMode) {
    Write("plain", "not a folder");
    const std::string lost = (folder_ / "plain" / "x.ini").string();
    const std::string kept = (folder_ / "kept.ini").string();
    Ini::WriteBatch batch;
    ASSERT_TRUE(Ini::WriteIniValue(lost, "S", "k", "v"));
    ASSERT_TRUE(Ini::WriteIniValue(kept, "S", "k", "v", true));
    ASSERT_TRUE(Ini::WriteIniValue(kept, "S", "other", "w"));
    // A text that would break the file is refused at once, not at the commit.
    EXPECT_FALSE(Ini::WriteIniValue(kept, "S", "k", "two\nlines"));
    EXPECT_FALSE(batch.Commit());
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(Read(kept), "[S]\nk=v\nother=w\n");
    struct stat st {};
    ASSERT_EQ(::stat(kept.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Ini::ReadIniValue(lost, "S", "k", "absent", 10), "absent");
}

namespace {

// Writes into the sections of one file, in a batch and one at a time: a key is found in
// its section however the sections were written before (a key added to the first section
// moves the later ones down), and a new key follows its section's last filled line.
TEST_F(IniTest, RunsOfWritesIntoSeveralSectionsKeepEachKeyInItsPlace) {
    const std::string start = "[A]\nx=1\n; note\n\n[B]\ny=2\n[A]\nx=second A\n";
    struct Put {
        const char* section;
        const char* key;
        const char* value;
    };
    const Put writes[] = {{"A", "z", "3"}, {"b", "w", "4"}, {"a", "X", "5"}, {"A", "q", "6"},
                            {"B", "Y", "7"}, {"C", "k", "8"}, {"A", "z", "9"}, {"c", "k", "10"}};
    // The first section of a name takes the writes; a key keeps the name the file gives it.
    const std::string expected =
        "[A]\nx=5\n; note\nz=9\nq=6\n\n[B]\ny=7\nw=4\n[A]\nx=second A\n\n[C]\nk=10\n";
    for (const bool batched : {true, false}) {
        SCOPED_TRACE(batched ? "batch" : "one at a time");
        const std::string file = Write(batched ? "batched.ini" : "single.ini", start);
        {
            std::optional<Ini::WriteBatch> batch;
            if (batched) batch.emplace();
            for (const Put& w : writes) ASSERT_TRUE(Ini::WriteIniValue(file, w.section, w.key, w.value));
        }
        EXPECT_EQ(Read(file), expected);
    }
}

}  // namespace
