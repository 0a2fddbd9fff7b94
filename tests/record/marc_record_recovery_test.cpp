// Reading damaged and unusual ISO 2709 records without losing records or fields, and
// writing only valid structure.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <vector>
#include <string_view>

#include "record/model/iso2709_splitter.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/marc_record_test_support.h"

using marc_test::BuildRecord;
using marc_test::Fixture;
using marc_test::Records;
using marc_test::Tags;

namespace {

struct Read {
    int records = 0;
    int fields = 0;
    std::string reports;
};

// Every record of a file found by the splitter, loaded in the set its leader declares.
Read ReadFile(const std::string& content) {
    Read read;
    Utf8MarcRecordClass record;
    record.SetCharacterSetIn("M");
    Iso2709Splitter splitter(content);
    Iso2709Span span;
    while (splitter.Next(span)) {
        const std::string text(splitter.Text(span));
        record.SetMarcRecordIn(std::string());
        record.SetCharacterSetOut(text.size() > 9 && text[9] == 'a' ? "U" : "M");
        record.SetMarcRecordIn(text);
        read.reports += span.Report() + record.LoadReport();
        if (record.MarcRecordIn().empty()) continue;
        ++read.records;
        if (record.FldMoveTop())
            while (record.FldMoveNext(true)) ++read.fields;
    }
    return read;
}

}  // namespace

TEST(Iso2709Splitter, RecordsEndAtTheirTerminatorAndJunkIsSkipped) {
    const std::string a = BuildRecord({{"001", "a"}});
    const std::string b = BuildRecord({{"001", "b"}, {"245", "10\x1F" "aTitle"}});
    std::string wrongLength = b;
    wrongLength.replace(0, 5, "00999");
    const std::string input = std::string("\r\n") + a + "\x1A" + std::string(3, '\0') + wrongLength + " \n\x1A";
    Iso2709Splitter splitter(input);
    Iso2709Span span;
    ASSERT_TRUE(splitter.Next(span));
    EXPECT_EQ(splitter.Text(span), a);
    EXPECT_EQ(span.Skipped, 2u);
    EXPECT_NE(span.Report().find("2 octets"), std::string::npos);
    ASSERT_TRUE(splitter.Next(span));
    EXPECT_EQ(splitter.Text(span), wrongLength);
    EXPECT_EQ(span.Skipped, 4u);
    EXPECT_EQ(span.StatedLength, 999);
    EXPECT_NE(span.Report().find("read up to its record terminator"), std::string::npos);
    EXPECT_FALSE(splitter.Next(span));
    EXPECT_EQ(splitter.TrailingSkipped(), 3u);

    // An early terminator ends the record; a record the input cuts off is given as it is.
    const std::string cutOff = a.substr(0, 20);
    Iso2709Splitter cut(cutOff);
    ASSERT_TRUE(cut.Next(span));
    EXPECT_FALSE(span.Terminated);
    EXPECT_EQ(span.Length, 20u);

    // In pieces: without the terminator more octets are asked for.
    EXPECT_EQ(NextIso2709Record(cutOff, 0, false, span), Iso2709Next::kNeedMore);
    EXPECT_EQ(NextIso2709Record("\n\n", 0, false, span), Iso2709Next::kEnd);
    EXPECT_EQ(span.Skipped, 2u);
}

// Where each record of a run of octets begins, whatever stands before it: a record whose
// length is letters is taken whole (not from a digit inside its leader), junk before a
// record is skipped even when it holds digits or the start of a record cut off, and a
// damaged record is still found at its first digit.
TEST(Iso2709Splitter, RecordsAreFoundAfterJunkAndByTheirLeaders) {
    const std::string a = BuildRecord({{"001", "a"}, {"245", "10\x1F" "aTitle"}});
    const std::string b = BuildRecord({{"001", "b"}, {"100", "1 \x1F" "aDoe, Jane"}});
    const std::string lettered = "abcde" + b.substr(5);
    std::string noBase = b;
    noBase.replace(12, 5, "00000");
    std::string junkLeader = "00000nz  a2200000n  4500";
    const std::string reach = std::to_string(24 + std::stoi(b.substr(12, 5)));
    junkLeader.replace(17 - reach.size(), reach.size(), reach);
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> records;
        std::vector<size_t> skipped;  // before each record
        size_t trailing;
    };
    const Case cases[] = {
        {"length of letters", a + lettered + a, {a, lettered, a}, {0, 0, 0}, 0},
        {"five digits of junk", a + "12345" + b, {a, b}, {0, 5}, 0},
        {"letters of junk", a + "GARBAGE" + b, {a, b}, {0, 7}, 0},
        {"the first 10 octets of a record cut off", a + b.substr(0, 10) + b, {a, b}, {0, 10}, 0},
        {"junk holding a field terminator", a + "x\x1Ey9" + b, {a, b}, {0, 4}, 0},
        {"junk ended by a record terminator", a + "xyz\x1D" + b, {a, b}, {0, 4}, 0},
        {"NULs", a + std::string(100, '\0') + b, {a, b}, {0, 100}, 0},
        {"no base address, at its first digit", a + noBase, {a, noBase}, {0, 0}, 0},
        {"no base address, after junk letters", a + "GARBAGE" + noBase, {a, noBase}, {0, 7}, 0},
        {"field terminators after the last record", a + "\x1E\x1E", {a}, {0}, 2},
        // 24 octets that read as a leader whose base address reaches the field terminator
        // closing the next record's directory: the next record's leader stands between, no
        // run of directory entries, so the junk begins no record.
        {"a leader of junk reaching the next record's directory", a + junkLeader + b, {a, b}, {0, 24}, 0},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Padding of every kind around eight octets, the last padding octet next to the record.
    for (const size_t n : {1u, 7u, 8u, 9u, 15u, 16u, 17u, 23u, 64u, 65u})
        for (const auto& [kind, fill, first, last] : {std::tuple<const char*, char, char, char>{"NULs", '\0', '\0', '\0'},
                                                      {"blanks", ' ', ' ', ' '},
                                                      {"NULs then a blank", '\0', '\0', ' '},
                                                      {"a blank then NULs", '\0', ' ', '\0'}}) {
            std::string padding(n, fill);
            padding.front() = first;
            padding.back() = last;
            all.push_back({kind, a + padding + b + padding, {a, b}, {0, n}, n});
        }
    for (const Case& c : all) {
        SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.skipped.back()));
        Iso2709Splitter splitter(c.input);
        Iso2709Span span;
        std::vector<std::string> records;
        std::vector<size_t> skipped;
        while (splitter.Next(span)) {
            records.emplace_back(splitter.Text(span));
            skipped.push_back(span.Skipped);
        }
        EXPECT_EQ(records, c.records);
        EXPECT_EQ(skipped, c.skipped);
        EXPECT_EQ(splitter.TrailingSkipped(), c.trailing);
    }

    // In pieces: a leader whose length is letters is kept for the rest of its record;
    // junk that cannot begin one is let go.
    Iso2709Span span;
    EXPECT_EQ(NextIso2709Record(lettered.substr(0, 60), 0, false, span), Iso2709Next::kNeedMore);
    EXPECT_EQ(span.Skipped, 0u);
    EXPECT_EQ(NextIso2709Record(std::string(200, 'x') + "1", 0, false, span), Iso2709Next::kNeedMore);
    EXPECT_EQ(span.Skipped, 200u);
}

// Junk digits before a record are passed over only to a sound record: one whose leader and
// entry tags hold no structure octet (0x1D, 0x1E, 0x1F). Any other octet may stand there,
// those from 0x80 on too (0x9D to 0x9F end in the structure octets' low bits).
TEST(Iso2709Splitter, OnlyStructureOctetsSpoilALeaderOrATag) {
    const std::string b = BuildRecord({{"001", "b"}, {"100", "1 \x1F" "aDoe, Jane"}});
    // Leader/07, /09 and /22 lie in each third of the leader; octet 25 is the first tag's second.
    for (const size_t at : {7u, 9u, 22u, 25u})
        for (const unsigned octet : {0x1Cu, 0x1Du, 0x1Eu, 0x1Fu, 0x20u, 0x9Du, 0x9Eu, 0x9Fu, 0xDDu, 0xFFu}) {
            SCOPED_TRACE("octet " + std::to_string(at) + " is " + std::to_string(octet));
            std::string record = b;
            record[at] = static_cast<char>(octet);
            Iso2709Span span;
            ASSERT_EQ(NextIso2709Record("12345" + record, 0, true, span), Iso2709Next::kRecord);
            if (octet >= 0x1D && octet <= 0x1F) {
                EXPECT_NE(span.Start, 5u);
            } else {
                EXPECT_EQ(span.Start, 5u);
                EXPECT_EQ(span.Length, record.size());
            }
        }
}

// A record longer than a five-digit leader can state (a 100 and 12,652 670s, 1,151,406
// octets; the leader says 99999) is read whole by its directory's field lengths, whatever
// its base address and starting positions say, and written back whole in the same form
// (refused only when written to a MARC file).
TEST(MarcRecordRecovery, ARecordLongerThanItsLeaderCanStateIsReadWhole) {
    test_records::Fields fields = {{"001", "n00000001"}, {"100", "1 \x1F" "aDoe, Jane"}};
    for (int i = 0; i < 12652; ++i) {
        char text[96];
        std::snprintf(text, sizeof text, "  \x1F" "aSource number %06d, with some text to fill the line out to eighty octets", i);
        fields.emplace_back("670", text);
    }
    test_records::Layout wrapped;
    wrapped.numbers = test_records::NumberRule::LowDigits;
    std::string positionsWrapped = test_records::BuildRecordWith(wrapped, "00000nz  a2200000n  4500", fields);
    ASSERT_EQ(positionsWrapped.size(), 1151406u);
    positionsWrapped.replace(0, 5, "99999");
    // The same record as a writer that stops every number at 99999 leaves it.
    std::string capped = positionsWrapped;
    capped.replace(12, 5, "99999");
    size_t position = 0;
    for (size_t entry = 24; entry < 24 + 12 * fields.size(); entry += 12) {
        if (position > 99999) capped.replace(entry + 7, 5, "99999");
        position += std::stoul(capped.substr(entry + 3, 4));
    }
    ASSERT_NE(capped, positionsWrapped);
    Utf8MarcRecordClass record;
    for (const std::string* text : {&positionsWrapped, &capped}) {
        record.SetMarcRecordIn(*text);
        ASSERT_EQ(record.FldCount(), 12654) << record.LoadReport();
        EXPECT_EQ(record.LoadReport(),
                  "The record is 1151406 octets long, longer than the 99999 octets its leader can state (\"99999\"); it "
                  "was read up to its record terminator, its fields as its directory's field lengths give them. It "
                  "cannot be written as ISO 2709.\n");
        EXPECT_EQ(Tags(record).substr(0, 12), "001 100 670 ");
        ASSERT_TRUE(record.FldFindFirst("100", ""));
        EXPECT_EQ(record.FldText(), "\x1F" "aDoe, Jane");
        record.FldMoveLast(true);
        EXPECT_EQ(record.FldText(), "\x1F" "aSource number 012651, with some text to fill the line out to eighty octets");
        // Written again, it is the record as a writer that stops every number at 99999
        // leaves it, which carries it whole; the error names the limit for a MARC file.
        const std::string out = record.MarcRecordOut();
        EXPECT_NE(record.MarcRecordOutError().find("longer than the 99,999 octets ISO 2709 can hold"), std::string::npos)
            << record.MarcRecordOutError();
        ASSERT_EQ(out.size(), capped.size());
        EXPECT_EQ(Utf8MarcRecordClass::IsMarcProblem(out), "") << "a record, its base address beyond 99999";
        EXPECT_EQ(out.substr(0, 5), "99999");
        EXPECT_EQ(out.substr(12, 5), "99999");
        EXPECT_TRUE(out.compare(24, std::string::npos, capped, 24, std::string::npos) == 0)
            << "the directory and the data differ";
    }

    // A field length that does not close on a field terminator: nothing can be trusted.
    std::string wrongLength = positionsWrapped;
    wrongLength.replace(24 + 12 * 4 + 3, 4, "0050");
    record.SetMarcRecordIn(wrongLength);
    EXPECT_EQ(record.FldCount(), 0);
    EXPECT_EQ(record.LoadReport(),
              "The record is 1151406 octets long, longer than the 99999 octets its leader can state, and directory "
              "entry 5 (tag 670) does not agree with the field terminators; it was not read.\n");
}

// Files of damaged records: every record is read, and the fields yaz-marcdump lists
// are there (tools/compare_marc_content.py compares their content on all files).
TEST(MarcRecordRecovery, DamagedFilesLoseNoRecord) {
    struct Case {
        const char* file;
        int records;
        int fields;  // as yaz-marcdump lists them
        int fewer;   // fields the model holds fewer, by design
        const char* why;
    };
    const Case cases[] = {
        {"cameleof.usmarc", 10, 173, 0, "a 0x1A after a record"},
        {"filler.usmarc", 3, 51, 0, "NULs, blanks and a line end between records"},
        {"alphatag.dat", 1, 27, 0, "CAT fields"},
        {"non-numeric.dat", 1, 29, 0, "tags of letters"},
        {"bad_leaders_10_11.mrc", 1, 32, 0, "leader without 10-11 and entry map, base address 00445"},
        {"marc_with_bad_utf8.utf8.marc", 1, 21, 0, "directory lengths of the text before re-encoding"},
        {"bad_subfield_code.dat", 1, 18, 0, "directory lengths disagree with the terminators"},
        {"hebrew.marc", 20, 472, 0, "a second 008 of blanks"},
        {"baddir.usmarc", 1, 10, 0, "a delimiter in place of the directory's terminator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.why);
        const Read read = ReadFile(Fixture(c.file));
        EXPECT_EQ(read.records, c.records) << read.reports;
        EXPECT_GE(read.fields, c.fields - c.fewer) << read.reports;
    }
}

TEST(MarcRecordRecovery, FieldsWithTagsOfLettersAreKeptAndWrittenBackUnchanged) {
    const std::string lkr = "  \x1F" "aLocal \x1F" "b  x ";  // blanks at the ends stay
    const std::string text = BuildRecord({{"001", "1"}, {"LKR", lkr}, {"245", "10\x1F" "aTitle"}, {"CAT", "raw text"}});
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(text);
    EXPECT_EQ(Tags(record), "001 245 CAT LKR");
    EXPECT_NE(record.LoadReport().find("(tag LKR): the tag is not three digits"), std::string::npos);
    EXPECT_NE(record.LoadReport().find("(tag CAT)"), std::string::npos);
    const std::string out = record.MarcRecordOut();
    EXPECT_EQ(out, BuildRecord({{"001", "1"}, {"245", "10\x1F" "aTitle"}, {"CAT", "raw text"}, {"LKR", lkr}}));

    // Fields added by hand still need three digits.
    const int count = record.FldCount();
    record.FldAdd("ABC", "  ", "\x1F" "ax", false);
    record.FldAdd("12", "  ", "\x1F" "ax", false);
    EXPECT_EQ(record.FldCount(), count);
}

TEST(MarcRecordRecovery, EveryFixedFieldIsKeptWhateverItHolds) {
    const std::string blanks = std::string(35, ' ') + "heb  ";
    const std::string full = "860702s1961    is            000 0 heb d";
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "1"}, {"008", blanks}, {"008", full}}, "00000nam  2200000   4500"));
    EXPECT_EQ(record.LoadReport(), "");
    EXPECT_EQ(Tags(record), "001 008 008");
    EXPECT_EQ(record.Get008Value(7, 4), "1961") << "the last 008 read is the record's";
    const std::string out = record.MarcRecordOut();
    EXPECT_NE(out.find(blanks + "\x1E"), std::string::npos);
    EXPECT_NE(out.find(full + "\x1E"), std::string::npos);

    record.SetMarcRecordIn(BuildRecord({{"001", "1"}, {"008", std::string(40, ' ')}}, "00000nam  2200000   4500"));
    EXPECT_EQ(Tags(record), "001 008");
}

TEST(MarcRecordRecovery, ARecordTerminatorInsideAFieldEndsTheFieldNotTheRecord) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "1"}, {"245", "10\x1F" "aTown\x1Dship"}, {"500", "  \x1F" "aNote"}},
                                       "00000nam  2200000   4500"));
    EXPECT_NE(record.LoadReport().find("tag 245): the field holds a record terminator; the field was cut at it."),
              std::string::npos)
        << record.LoadReport();
    EXPECT_EQ(Tags(record), "001 245 500");
    const std::string out = record.MarcRecordOut();
    EXPECT_EQ(out.find('\x1D'), out.size() - 1) << "one record terminator, at the end";
    EXPECT_NE(out.find("aTown\x1E"), std::string::npos);
}

namespace {

// The fields of a record as "TAG II TEXT" lines, "$" for the delimiter, in filing order.
std::vector<std::string> FieldLinesOfStrayRecord(const Utf8MarcRecordClass& record) {
    std::vector<std::string> lines;
    for (const FieldView& field : record.Fields()) {
        std::string text = field.Text();
        for (char& c : text)
            if (c == '\x1F') c = '$';
        lines.push_back(std::string(field.Tag()) + " " + std::string(field.Indicators()) + " " + text);
    }
    return lines;
}

}  // namespace

// A field terminator inside a field of a directory that agrees with itself (starts and
// lengths add up, each field ends on its terminator): the fields are read by the
// directory. Fixture records 1 and 2 of auth-names-670.mrc with blanks made terminators.
// yaz-marcdump reads each field as the directory gives it, but for the damaged one, which
// it cuts at the terminator ("Separator but not at end of field"); MARC::Record keeps the
// damaged field whole, the terminator in its text. Every other field is the undamaged
// record's.
TEST(MarcRecordRecovery, AFieldTerminatorInsideAFieldOfASoundDirectoryIsReadByTheDirectory) {
    const std::vector<std::string> damaged = Records(Fixture("damaged/stray_terminator.mrc"));
    const std::vector<std::string> sound = Records(Fixture("auth-names-670.mrc"));
    ASSERT_EQ(damaged.size(), 3u);
    ASSERT_EQ(sound.size(), 2u);
    struct Case {
        const char* name;
        size_t record;       // in the damaged file
        size_t soundRecord;  // the record it was made from
        size_t fields;       // as yaz-marcdump lists them
        std::string soundLine;  // the field as the undamaged record holds it
        std::string line;       // the damaged field as read
        std::string told;
    };
    const Case cases[] = {
        {"data field, the next one a 400", 0, 0, 27, "100 1  $aShakespeare, William,$d1564-1616.$tMacbeth",
         "100 1  $aShakespeare,[U+001E]William,$d1564-1616.$tMacbeth",
         "Directory entry 8 (tag 100): a field terminator stands inside the field, at octet 526 of the record; the "
         "field was read as the directory gives it, the terminator read as \"[U+001E]\"."},
        {"control field: the positions after it stay", 1, 1, 10, "008  060102n| acannaabn          |n ana     c",
         "008  060102n||acannaabn          |n ana     c",
         "Directory entry 2 (tag 008): a field terminator stands inside the field, at octet 171 of the record; the "
         "field was read as the directory gives it, the terminator read as the fill character \"|\"."},
        {"two in the last field", 2, 1, 10,
         "670    $aInternet Movie Database, Jan. 2, 2006$b(Harry Potter and the goblet of fire (2005))",
         "670    $aInternet Movie Database,[U+001E]Jan. 2, 2006$b(Harry Potter and the goblet[U+001E]of fire (2005))",
         "Directory entry 10 (tag 670): 2 field terminators stand inside the field, the first at octet 432 of the "
         "record; the field was read as the directory gives it, each terminator read as \"[U+001E]\"."},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(damaged[c.record]);
        Utf8MarcRecordClass original;
        original.SetMarcRecordIn(sound[c.soundRecord]);
        std::vector<std::string> lines = FieldLinesOfStrayRecord(record);
        std::vector<std::string> expected = FieldLinesOfStrayRecord(original);
        EXPECT_EQ(lines.size(), c.fields) << c.name;
        const auto soundAt = std::find(expected.begin(), expected.end(), c.soundLine);
        ASSERT_NE(soundAt, expected.end()) << c.name;
        *soundAt = c.line;
        EXPECT_EQ(lines, expected) << c.name << "\n" << record.LoadReport();
        EXPECT_NE(record.LoadReport().find(c.told), std::string::npos) << c.name << "\n" << record.LoadReport();
        EXPECT_EQ(record.LoadReport().find("taken between the terminators"), std::string::npos) << c.name;
        // Written back, the record holds one terminator a field and reads as it was read.
        const std::string out = record.MarcRecordOut();
        Utf8MarcRecordClass again;
        again.SetMarcRecordIn(out);
        EXPECT_EQ(FieldLinesOfStrayRecord(again), lines) << c.name << "\n" << again.LoadReport();
    }
}

TEST(MarcRecordRecovery, DirectoryDisagreeingWithTerminatorsKeepsEveryField) {
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"001", "1"}, {"100", "1 \x1F" "aSmith"}, {"245", "10\x1F" "aTitle \xC3\xA9"}, {"650", " 0\x1F" "aTopic"}};
    std::string text = BuildRecord(fields, "00000nam a2200000   4500");
    // The text of 100 grew by two octets after the directory was made.
    const size_t at = text.find("Smith");
    text.insert(at, "Jo");
    text.replace(0, 5, "00000");  // and the record length was never set
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(text);
    ASSERT_FALSE(record.MarcRecordIn().empty()) << record.LoadReport();
    EXPECT_NE(record.LoadReport().find("disagree with the field terminators"), std::string::npos) << record.LoadReport();
    EXPECT_EQ(Tags(record), "001 100 245 650");
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    EXPECT_EQ(record.FldText(), "\x1F" "aJoSmith");
    ASSERT_TRUE(record.FldFindFirst("650", ""));
    EXPECT_EQ(record.FldText(), "\x1F" "aTopic");

    // Directory entries beyond the fields there are get none; the rest are kept.
    std::string extra = BuildRecord({{"001", "1"}, {"245", "10\x1F" "aTitle"}, {"500", "  \x1F" "aNote"}});
    const size_t note = extra.find("  \x1F" "aNote");
    extra.erase(note, 9);
    record.SetMarcRecordIn(extra);
    EXPECT_EQ(Tags(record), "001 245");
    EXPECT_NE(record.LoadReport().find("(tag 500): no field is left"), std::string::npos) << record.LoadReport();
}

TEST(MarcRecordRecovery, LeaderRepairNeverLosesAReadableRecord) {
    // Ten fields put the base address at 00145: "45" in the leader is not an entry map.
    std::vector<std::pair<std::string, std::string>> fields = {{"001", "1"}};
    for (int i = 0; i < 9; ++i) fields.push_back({"5" + std::to_string(i) + "0", "  \x1F" "aNote " + std::to_string(i)});
    const std::string good = BuildRecord(fields, "00000nam a2200000   4500");
    ASSERT_EQ(good.substr(12, 5), "00145");
    std::string blankMap = good;
    blankMap.replace(20, 4, "    ");
    std::string noCounts = blankMap;
    noCounts.replace(10, 2, "  ");
    for (const std::string& text : {blankMap, noCounts}) {
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(text);
        ASSERT_FALSE(record.MarcRecordIn().empty()) << record.LoadReport();
        EXPECT_EQ(record.FldCount(), 10);
        EXPECT_EQ(record.MarcRecordOut(), good);
    }
}

TEST(MarcRecordRecovery, WrittenLeaderIsAlwaysValid) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "1"}, {"245", "10\x1F" "aTitle"}}, "00000nam  2200000   4500"));
    for (const std::string leader : {"99999nam  xx99999   abcd", "00000nam a  00000 a    ", "0"}) {
        SCOPED_TRACE(leader);
        record.SetLeader(leader);
        const std::string out = record.MarcRecordOut();
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.substr(10, 2), "22");
        EXPECT_EQ(out.substr(20, 4), "4500");
        EXPECT_EQ(out.substr(0, 5), marc_test::BuildRecord({{"001", "1"}, {"245", "10\x1F" "aTitle"}}).substr(0, 5));
        EXPECT_TRUE(record.IsMarc(out));
        Utf8MarcRecordClass again;
        again.SetMarcRecordIn(out);
        EXPECT_EQ(again.LoadReport(), "");
        EXPECT_EQ(Tags(again), "001 245");
    }
}

// Written as UTF-8, a record holds only UTF-8 in its data, whatever its fields held as
// they came: octets of a MARC-8 record's fixed fields that no code uses become the fill
// character (the positions stay), a field kept as it came under a tag of letters is
// translated with the rest, and an octet from 0x80 on after a delimiter in a control
// field is a character's, not a code.
TEST(MarcRecordRecovery, AMarc8RecordWrittenAsUtf8HoldsOnlyUtf8) {
    const std::string f008 = "021207n| acannaabn          |n aa4\xF3\xF3" "aaa ";
    const std::string text = BuildRecord({{"001", "1"},
                                          {"003", "II\x1F\xB1" "SG"},
                                          {"008", f008},
                                          {"100", "1 \x1F" "aMaloy, Eileen"},
                                          {"CAT", "  \x1F" "aW\xB1odzimierz"}},
                                         "00000nz   2200000n  4500");
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(text);
    record.SetCharacterSetOut("U");
    const std::string out = record.MarcRecordOut();
    ASSERT_GT(out.size(), 24u);
    EXPECT_EQ(out[9], 'a');
    const size_t base = static_cast<size_t>(std::atol(out.substr(12, 5).c_str()));
    EXPECT_TRUE(IsWellFormedUtf8(std::string_view(out).substr(base))) << out;
    EXPECT_NE(out.find("|n aa4||aaa \x1E"), std::string::npos) << "the 008 keeps its 40 positions";
    EXPECT_NE(record.LoadReport().find("Field 008: 2 octets that are no UTF-8 became the fill character"),
              std::string::npos)
        << record.LoadReport();
    EXPECT_NE(out.find("W\xC5\x82odzimierz"), std::string::npos) << "the MARC-8 l with stroke of the CAT field";
    EXPECT_NE(out.find("II\x1F\xC5\x82SG"), std::string::npos) << "the 003's l with stroke after its delimiter";
}

// Of the control fields only 005 to 008 keep their positions when a MARC-8 record is read
// as UTF-8: an octet from 0x80 on there becomes the fill character, where 004 and 009 read
// it as MARC-8 (0xB1, the small l with stroke).
TEST(MarcRecordRecovery, OnlyTheCodedControlFieldsTakeTheFillCharacter) {
    // The 008 of an authority record has its 40 positions.
    const std::string blanks(38, ' ');
    const struct {
        std::string tag, given, read;
    } fields[] = {{"004", "a\xB1", "a\xC5\x82"}, {"005", "a\xB1", "a|"},
                  {"006", "a\xB1", "a|"},          {"007", "a\xB1", "a|"},
                  {"008", "a\xB1" + blanks, "a|" + blanks}, {"009", "a\xB1", "a\xC5\x82"}};
    std::vector<std::pair<std::string, std::string>> record = {{"001", "1"}};
    for (const auto& field : fields) record.push_back({field.tag, field.given});
    record.push_back({"100", "1 \x1F" "aName"});
    Utf8MarcRecordClass loaded;
    loaded.SetMarcRecordIn(BuildRecord(record, "00000nz   2200000n  4500"));
    loaded.SetCharacterSetOut("U");
    for (const auto& field : fields) {
        ASSERT_TRUE(loaded.FldFindFirst(field.tag, "")) << field.tag;
        EXPECT_EQ(loaded.FldText(), field.read) << field.tag;
    }
}

// Each repair of a field's text on loading keeps what the field holds and tells it.
TEST(MarcRecordRecovery, FieldTextRepairsKeepTheTextAndAreTold) {
    struct Case {
        const char* name;
        std::string field;  // 260 indicators and text
        std::string kept;
        std::string told;
    } cases[] = {
        // As in record 16 of Evergreen's nepali.marc: a third blank after the indicators.
        {"a blank before the first delimiter", "   \x1F" "aKathmandu", "\x1F" "aKathmandu",
         "Directory entry 2 (tag 260): 1 blank stands between the indicators and the first subfield; it was dropped."},
        {"blanks before the first delimiter", "0    \x1F" "aKathmandu", "\x1F" "aKathmandu",
         "Directory entry 2 (tag 260): 3 blanks stand between the indicators and the first subfield; they were dropped."},
    };
    for (const Case& c : cases) {
        for (const char* set : {"U", "M"}) {
            Utf8MarcRecordClass record;
            record.SetCharacterSetOut(set);
            record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"260", c.field}}, "00000cam  2200000 a 4500"));
            ASSERT_TRUE(record.FldFindFirst("260", "")) << c.name;
            EXPECT_EQ(record.FldText(), c.kept) << c.name << " " << set;
            EXPECT_NE(record.LoadReport().find(c.told), std::string::npos) << c.name << " " << set << "\n" << record.LoadReport();
        }
    }
}

// The structure check names the first of its checks that a text fails, in the order
// leader length, record length, base address, directory end, record end; IsMarc agrees
// with it. The cases are a sound record of 61 octets (base address 49) with one thing
// broken each; the texts are the check's own.
TEST(MarcRecordRecovery, TheStructureCheckNamesTheFirstCheckThatFails) {
    const std::string sound = BuildRecord({{"001", "x"}, {"100", marc_test::F("1 ", "$aName")}});
    ASSERT_EQ(sound.size(), 61u);
    ASSERT_EQ(sound.substr(12, 5), "00049");
    auto with = [&](size_t at, const std::string& octets) { return std::string(sound).replace(at, octets.size(), octets); };
    const struct Case {
        const char* name;
        std::string text;
        std::string problem;
    } cases[] = {
        {"sound", sound, ""},
        {"too short", sound.substr(0, 25), "The record is shorter than 26 octets."},
        {"length with a letter", with(2, "a"), "The record length in the leader is not five digits."},
        {"length past the end", with(0, "00062"),
         "The record is shorter than the record length in its leader (62 octets)."},
        {"base past the length", with(12, "00062"), "The base address of data lies beyond the end of the record."},
        {"base zero", with(12, "00000"), "The base address of data is missing."},
        {"base one short", with(12, "00048"),
         "The directory does not end with a field terminator at the base address of data."},
        {"no record terminator", with(60, "x"), "The record does not end with a record terminator."},
        {"no field terminator at the end", with(59, "x"), "The last field does not end with a field terminator."},
    };
    Utf8MarcRecordClass record;
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8MarcRecordClass::IsMarcProblem(c.text), c.problem) << c.name;
        EXPECT_EQ(record.IsMarc(c.text), c.problem.empty()) << c.name;
    }
}
