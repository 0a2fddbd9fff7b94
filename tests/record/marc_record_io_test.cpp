// ISO 2709 input and output of the record model.

#include <gtest/gtest.h>

#include "record/model/utf8_marc_record.h"
#include "record/marc_record_test_support.h"

using marc_test::BuildRecord;
using marc_test::Fixture;
using marc_test::Records;
using marc_test::Tags;

namespace {

bool IsAscii(const std::string& text) {
    for (char ch : text)
        if (static_cast<unsigned char>(ch) > 0x7F) return false;
    return true;
}

}  // namespace

TEST(MarcRecordIo, RealRecordsComeBackByteForByte) {
    struct Case {
        const char* file;
        const char* set;
        size_t records;
    };
    for (const Case& c : {Case{"camel.usmarc", "M", 10}, Case{"chabon.mrc", "U", 2}}) {
        SCOPED_TRACE(c.file);
        const auto records = Records(Fixture(c.file));
        ASSERT_EQ(records.size(), c.records);
        Utf8MarcRecordClass record;
        record.SetCharacterSetIn(c.set);
        record.SetCharacterSetOut(c.set);
        for (const std::string& text : records) {
            record.SetMarcRecordIn(text);
            ASSERT_FALSE(record.MarcRecordIn().empty()) << record.LoadReport();
            EXPECT_EQ(record.LoadReport(), "");
            EXPECT_EQ(record.MarcRecordOut(), text);
            EXPECT_FALSE(record.MarcRecordModified());
        }
    }
}

TEST(MarcRecordIo, AuthorityRecordsComeBackWithLeader22Fixed) {
    const auto records = Records(Fixture("auth-subset100.mrc"));
    ASSERT_EQ(records.size(), 17u);
    Utf8MarcRecordClass record;
    int compared = 0;
    for (const std::string& text : records) {
        if (!IsAscii(text)) continue;  // decomposition may rewrite precomposed letters
        record.SetMarcRecordIn(text);
        ASSERT_TRUE(record.IsAuthority());
        EXPECT_EQ(record.MarcRecordFormat(), "A");
        std::string expected = text;
        expected.replace(22, 2, "00");
        EXPECT_EQ(record.MarcRecordOut(), expected);
        EXPECT_EQ(record.Leader().substr(22), "00");
        ++compared;
    }
    EXPECT_GE(compared, 10);
}

TEST(MarcRecordIo, IsMarcChecksInOrder) {
    const std::string good = BuildRecord({{"001", "n  123"}, {"100", "1 \x1F" "aSmith, John"}});
    Utf8MarcRecordClass record;
    EXPECT_TRUE(record.IsMarc(good));
    EXPECT_TRUE(record.IsMarc(good + "x\x1E\x1D")) << "a text longer than its record length passes";

    // The shortest record is a leader, the directory's terminator and the record's.
    const std::string shortest = BuildRecord({});
    ASSERT_EQ(shortest.size(), 26u);
    EXPECT_TRUE(record.IsMarc(shortest));
    EXPECT_FALSE(record.IsMarc(shortest.substr(0, 24) + "\x1D")) << "25 octets";
    EXPECT_FALSE(record.IsMarc("")) << "empty";
    EXPECT_FALSE(record.IsMarc("00005\x1E\x1D")) << "shorter than a leader";

    struct Bad {
        const char* what;
        std::string text;
    };
    std::string noDigits = good;
    noDigits[2] = 'x';
    std::string tooLong = good;
    tooLong.replace(0, 5, "99999");
    std::string baseBeyond = good;
    baseBeyond.replace(12, 5, "99999");
    std::string baseZero = good;
    baseZero.replace(12, 5, "00000");
    std::string noDirEnd = good;
    noDirEnd.replace(12, 5, "00030");
    std::string noRecordEnd = good;
    noRecordEnd.back() = 'x';
    std::string noFieldEnd = good;
    noFieldEnd[noFieldEnd.size() - 2] = 'x';
    for (const Bad& bad : {Bad{"letters in length", noDigits}, Bad{"length beyond text", tooLong},
                           Bad{"base beyond length", baseBeyond}, Bad{"base zero", baseZero},
                           Bad{"no directory terminator", noDirEnd}, Bad{"no record terminator", noRecordEnd},
                           Bad{"no field terminator", noFieldEnd}}) {
        SCOPED_TRACE(bad.what);
        EXPECT_FALSE(record.IsMarc(bad.text));
        EXPECT_NE(Utf8MarcRecordClass::IsMarcProblem(bad.text), "");
    }

    // Loading mends what the record terminator and the directory's end tell; only a
    // text without its record terminator stays unreadable.
    for (const Bad& bad : {Bad{"letters in length", noDigits}, Bad{"length beyond text", tooLong},
                           Bad{"base beyond length", baseBeyond}, Bad{"base zero", baseZero},
                           Bad{"no directory terminator", noDirEnd}, Bad{"no field terminator", noFieldEnd}}) {
        SCOPED_TRACE(bad.what);
        record.SetMarcRecordIn(bad.text);
        EXPECT_NE(record.LoadReport(), "");
        ASSERT_FALSE(record.MarcRecordIn().empty());
        EXPECT_EQ(Tags(record), "001 100");
        const std::string out = record.MarcRecordOut();
        EXPECT_TRUE(record.IsMarc(out));
        if (std::string(bad.what) != "no field terminator") { EXPECT_EQ(out, good); }
    }
    record.SetMarcRecordIn(noRecordEnd);
    EXPECT_EQ(record.MarcRecordIn(), "");
    EXPECT_EQ(record.FldCount(), 0);
    EXPECT_EQ(record.FldPointer(), -1);
    EXPECT_EQ(record.Leader(), noRecordEnd.substr(0, 24));
    EXPECT_NE(record.LoadReport(), "");
    EXPECT_EQ(record.MarcRecordOut(), "");
}

// Malformed records are reported and keep what can be read; none may crash or read out
// of range (the suite runs under AddressSanitizer).
TEST(MarcRecordIo, MalformedRecordsGiveReportsAndReadableFields) {
    const std::string good = BuildRecord({{"001", "n  123"}, {"100", "1 \x1F" "aSmith, John"}, {"670", "  \x1F" "aSource"}});
    const size_t base = 24 + 36 + 1;
    struct Case {
        const char* what;
        std::string text;
        int fields;  // fields loaded, -1 for a failed structure check
        bool reported = true;
    };
    std::string pointsOutside = good;
    pointsOutside.replace(24 + 24 + 7, 5, "09000");  // 670 starts beyond the data
    std::string tooLongField = good;
    tooLongField.replace(24 + 12 + 3, 4, "0030");  // 100 runs over its terminator into 670
    std::string zeroLength = good;
    zeroLength.replace(24 + 3, 4, "0001");
    std::string badDigits = good;
    badDigits.replace(24 + 3, 4, "00a7");
    std::string partialEntry = good;
    partialEntry.insert(base - 1, "67");
    partialEntry.replace(12, 5, "00063");
    partialEntry.replace(0, 5, std::to_string(partialEntry.size()).insert(0, 5 - std::to_string(partialEntry.size()).size(), '0'));
    std::string embeddedNul = BuildRecord({{"001", std::string("ab\0cd", 5)}, {"245", std::string("10\x1F" "aNul\0inside", 13)}});
    std::string truncated = good.substr(0, good.size() - 10);
    std::string letterTag = BuildRecord({{"001", "x"}, {"CAT", "  \x1F" "alocal"}, {"245", "00\x1F" "aTitle"}});
    for (const Case& c : {Case{"start beyond the data", pointsOutside, 3}, Case{"length over a terminator", tooLongField, 3},
                          Case{"length 1", zeroLength, 3}, Case{"letters in a length", badDigits, 3},
                          Case{"partial directory entry", partialEntry, 3}, Case{"embedded NUL", embeddedNul, 2, false},
                          Case{"truncated", truncated, -1}, Case{"tag with letters", letterTag, 3},
                          Case{"empty", "", -2}, Case{"leader only", good.substr(0, 24), -1}}) {
        SCOPED_TRACE(c.what);
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(c.text);
        if (c.fields == -2) {
            EXPECT_EQ(record.LoadReport(), "");
            continue;
        }
        EXPECT_EQ(record.LoadReport().empty(), !c.reported);
        if (c.fields < 0) {
            EXPECT_EQ(record.FldCount(), 0);
            continue;
        }
        EXPECT_EQ(record.FldCount(), c.fields);
        const std::string out = record.MarcRecordOut();
        ASSERT_FALSE(out.empty());
        EXPECT_TRUE(record.IsMarc(out));
        Utf8MarcRecordClass again;
        again.SetMarcRecordIn(out);
        // What is written is well formed; a tag that is not three digits is named again.
        if (c.text == letterTag)
            EXPECT_EQ(again.LoadReport(), "Directory entry 3 (tag CAT): the tag is not three digits; the field was kept as it is.\n");
        else
            EXPECT_EQ(again.LoadReport(), "");
    }
}

TEST(MarcRecordIo, MalformedFixturesNeverCrash) {
    for (const char* file : {"baddir.usmarc", "badldr.usmarc", "bad_oversize_field_bad_directory.mrc"}) {
        SCOPED_TRACE(file);
        const std::string content = Fixture(file);
        ASSERT_FALSE(content.empty());
        Utf8MarcRecordClass record;
        for (const std::string& text : Records(content)) {
            record.SetMarcRecordIn(text);
            if (record.MarcRecordIn().empty()) continue;
            const std::string out = record.MarcRecordOut();
            if (!out.empty()) {
                EXPECT_TRUE(record.IsMarc(out));
            }
        }
    }
}

TEST(MarcRecordIo, LoadingKeepsStructureCharactersOutOfData) {
    // U+01C2 in subfield text is data and stays data.
    const std::string text = BuildRecord({{"001", "1"}, {"245", "10\x1F" "aA \xC7\x82 B"}});
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(text);
    ASSERT_TRUE(record.FldFindFirst("245", ""));
    EXPECT_EQ(record.FldText(), "\x1F" "aA \xC7\x82 B");
    EXPECT_EQ(record.MarcRecordOut(), text);
}

TEST(MarcRecordIo, DelimiterBeforeAnOctetAbove7FIsNoCode) {
    // A UTF-8 record whose delimiter stands before the first octet of a letter: that
    // octet is never taken as a subfield code, so what is written stays valid UTF-8.
    const std::string zhe = "\xD0\x96";
    const std::string text = BuildRecord({{"001", "1"}, {"245", "10\x1F" "aA\x1F" + zhe + "ar"},
                                          {"246", "10\x1F" + zhe + "B\x1F" "bC"}},
                                         "00000nam a2200000 a 4500");
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(text);
    std::vector<std::string> fields;
    for (bool more = record.FldMoveFirst(true); more; more = record.FldMoveNext(true))
        fields.push_back(record.FldTag() + record.FldText());
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[1], "245\x1F" "aA" + zhe + "ar");
    EXPECT_EQ(fields[2], "246\x1F" "a" + zhe + "B\x1F" "bC");
    EXPECT_NE(record.LoadReport().find("no subfield code"), std::string::npos) << record.LoadReport();
    const std::string out = record.MarcRecordOut();
    for (size_t at = out.find('\x1F'); at != std::string::npos; at = out.find('\x1F', at + 1))
        EXPECT_LT(static_cast<unsigned char>(out[at + 1]), 0x80) << "at " << at;
}

TEST(MarcRecordIo, LeaderLosingCharactersBeforeEntryMapIsRepaired) {
    std::string text = BuildRecord({{"001", "1"}, {"245", "10\x1F" "aTitle"}});
    // Take two characters out before the entry map: "4500" now starts at position 19.
    text.erase(17, 2);
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(text);
    ASSERT_FALSE(record.MarcRecordIn().empty()) << record.LoadReport();
    EXPECT_EQ(record.MarcRecordIn().size(), text.size() + 2);
    EXPECT_EQ(record.Leader().substr(20, 4), "4500");
    EXPECT_EQ(Tags(record), "001 245");
}

TEST(MarcRecordIo, SubfieldedControlFieldsAndDuplicate035) {
    const std::string text = BuildRecord({{"035", "  \x1F" "aocm123"},
                                          {"001", "ocm123"},
                                          {"007", "\x1F" "am\x1F" "bx\x1F" "dy"},
                                          {"007", "\x1F" "ad\x1F" "bz"},
                                          {"007", "\x1F" "aw\x1F" "bz"},
                                          {"035", "  \x1F" "aocm123"},
                                          {"035", "  \x1F" "aocm999"}});
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(text);
    EXPECT_EQ(Tags(record), "035 001 007 007 007 035") << "the 035 repeating the 001 after it is not loaded";
    ASSERT_TRUE(record.FldFindFirst("007", ""));
    EXPECT_EQ(record.FldText(), "mx|y" + std::string(19, '|'));
    ASSERT_TRUE(record.FldFindNext("", ""));
    EXPECT_EQ(record.FldText(), "dz||||");
    ASSERT_TRUE(record.FldFindNext("", ""));
    EXPECT_EQ(record.FldText(), "w|bz") << "an unknown category keeps its octets";
}

TEST(MarcRecordIo, AlifHalfRingBecomesApostropheInUtf8) {
    const std::string text = BuildRecord({{"001", "1"}, {"100", "1 \x1F" "a\xCA\xBE" "Ali"}});
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(text);
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    EXPECT_EQ(record.FldText(), "\x1F" "a\xCA\xBC" "Ali");
}

TEST(MarcRecordIo, OutputLayoutAndDeletedFields) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "n1"}, {"008", std::string(40, ' ')}, {"100", "1 \x1F" "aX"}}));
    const std::string out = record.MarcRecordOut();
    EXPECT_EQ(out.substr(12, 5), "00061");
    EXPECT_EQ(out.substr(24, 36), "001000300000" "008004100003" "100000600044");

    // The field cursor on the third field before output is there after it.
    record.FldMoveFirst(true);
    record.FldMoveNext(true);
    record.FldMoveNext(true);
    const int third = record.FldPointer();
    record.MarcRecordOut();
    EXPECT_EQ(record.FldPointer(), third);

    record.FldMoveFirst(true);
    record.FldMoveNext(true);
    record.FldDelete();
    const std::string without = record.MarcRecordOut();
    EXPECT_EQ(without.substr(12, 5), "00049");
    EXPECT_EQ(without.substr(24, 24), "001000300000" "100000600003");
}

TEST(MarcRecordIo, OutputEdgeCases) {
    Utf8MarcRecordClass record;
    EXPECT_EQ(record.MarcRecordOut(), "") << "no field entries";
    record.SetMarcRecordIn(BuildRecord({{"001", "1"}, {"500", "  \x1F" "aNote"}}));
    record.FldMoveFirst(true);
    record.FldDelete();
    record.FldMoveNext(true);
    record.SetFldText("");
    const std::string empty = record.MarcRecordOut();
    EXPECT_EQ(empty.size(), 26u);
    EXPECT_EQ(empty.substr(12, 5), "00025");

    // In MARC-8 mode octets CA BE stay; in UTF-8 mode they are written as U+02BC.
    Utf8MarcRecordClass marc8;
    marc8.SetCharacterSetIn("M");
    marc8.SetCharacterSetOut("M");
    const std::string withHalfRing = BuildRecord({{"001", "1"}, {"100", "1 \x1F" "a\xCA\xBE"}}, "00000nz   2200000n  4500");
    marc8.SetMarcRecordIn(withHalfRing);
    EXPECT_EQ(marc8.MarcRecordOut(), withHalfRing);
    Utf8MarcRecordClass utf8;
    utf8.NewRecord("z", "");
    utf8.FldAdd("100", "1 ", "\x1F" "a\xCA\xBE" "x");
    EXPECT_NE(utf8.MarcRecordOut().find("\xCA\xBC" "x"), std::string::npos);
}

// A small record the program writes itself (leader, one directory entry, a short 001)
// reads back as it was written.
TEST(MarcRecordIo, SmallWrittenRecordsReadBack) {
    for (const std::string& number : {std::string("1"), std::string("n  12")}) {
        SCOPED_TRACE(number);
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(BuildRecord({{"001", number}}));
        ASSERT_EQ(record.FldCount(), 1);
        const std::string out = record.MarcRecordOut();
        ASSERT_EQ(out.size(), 24u + 12u + 1u + number.size() + 1u + 1u);
        Utf8MarcRecordClass again;
        again.SetMarcRecordIn(out);
        EXPECT_EQ(again.LoadReport(), "");
        EXPECT_EQ(again.MarcRecordIn(), out);
        ASSERT_TRUE(again.FldMoveFirst(true));
        EXPECT_EQ(again.FldTag(), "001");
        EXPECT_EQ(again.FldText(), number);
        EXPECT_EQ(again.MarcRecordOut(), out);
    }
}

TEST(MarcRecordIo, FieldsAndRecordsTooLongForTheFormatAreRefused) {
    Utf8MarcRecordClass record;
    record.NewRecord("z", "");
    record.FldAdd("670", "  ", "\x1F" "a" + std::string(9996, 'x'));  // 2 + 2 + 9996 + 1 = 10001
    EXPECT_EQ(record.MarcRecordOut(), "");
    EXPECT_NE(record.MarcRecordOutError().find("9,999"), std::string::npos);

    record.NewRecord("z", "");
    for (int i = 0; i < 12; ++i) record.FldAdd("670", "  ", "\x1F" "a" + std::string(9000, 'y'));
    EXPECT_EQ(record.MarcRecordOut(), "");
    EXPECT_NE(record.MarcRecordOutError().find("99,999"), std::string::npos);

    record.NewRecord("z", "");
    record.FldAdd("670", "  ", "\x1F" "a" + std::string(9994, 'x'));  // exactly 9,999 octets
    const std::string out = record.MarcRecordOut();
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(record.MarcRecordOutError(), "");
    EXPECT_NE(out.find("6709999"), std::string::npos);
}

TEST(MarcRecordIo, NewRecordKinds) {
    Utf8MarcRecordClass record;
    record.NewRecord("z", "");
    EXPECT_EQ(record.Leader().substr(6, 4), "z  a");
    EXPECT_EQ(record.MarcRecordFormat(), "A");
    EXPECT_EQ(Tags(record), "005 008");
    EXPECT_EQ(record.FldTag(), "") << "Tags() walked off the end";
    record.NewRecord("z", "");
    EXPECT_EQ(record.FldTag(), "008");
    EXPECT_EQ(record.FldText().size(), 40u);
    EXPECT_TRUE(record.RecordIsNew());
    EXPECT_EQ(record.MarcRecordIn(), "");

    Utf8MarcRecordClass marc8;
    marc8.SetCharacterSetOut("M");
    marc8.NewRecord("a", "m");
    EXPECT_EQ(marc8.Leader().substr(6, 4), "am  ");

    record.NewRecord("u", "");
    EXPECT_EQ(record.MarcRecordFormat(), "H");
    const std::string h008 = record.FldText();
    EXPECT_EQ(h008.size(), 32u);
    EXPECT_EQ(h008.substr(0, 6), h008.substr(26, 6));
    ASSERT_TRUE(record.FldFindFirst("005", ""));
    EXPECT_EQ(record.FldText().substr(2, 6), h008.substr(0, 6));
}
