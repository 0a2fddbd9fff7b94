// ISO 2709 input and output of the record model.

#include <gtest/gtest.h>

#include <utility>

#include "record/model/utf8_marc_record.h"
#include "record/marc_record_test_support.h"

using marc_test::BuildRecord;
using marc_test::Fixture;
using marc_test::Records;
using marc_test::Tags;

namespace {

// A letter is an indicator value and stays; any other value becomes a blank, told with
// its field; a repair that drops a field is told as well.
TEST(MarcRecordIo, IndicatorsAndDroppedFieldsAreReported) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "ocm1"}, {"100", "x7\x1F" "aName"}, {"670", "-1\x1F" "aSource"},
                                        {"035", "  \x1F" "aocm1"}, {"700", "1\x14\x1F" "aOther"},
                                        {"040", "\x1F" "cDLC\x1F" "dDLC"}, {"710", "2\x1F" "bPart"}}));
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    EXPECT_EQ(record.FldInd(), "x7");
    ASSERT_TRUE(record.FldFindFirst("670", ""));
    EXPECT_EQ(record.FldInd(), " 1");
    ASSERT_TRUE(record.FldFindFirst("700", ""));
    EXPECT_EQ(record.FldInd(), "1 ");
    EXPECT_FALSE(record.FldFindFirst("035", ""));
    // Written without indicators, or with one: the first subfield keeps its code.
    ASSERT_TRUE(record.FldFindFirst("040", ""));
    EXPECT_EQ(record.FldInd(), "  ");
    EXPECT_EQ(record.FldText(), "\x1F" "cDLC\x1F" "dDLC");
    ASSERT_TRUE(record.FldFindFirst("710", ""));
    EXPECT_EQ(record.FldInd(), "2 ");
    EXPECT_EQ(record.FldText(), "\x1F" "bPart");
    EXPECT_EQ(record.LoadReport(),
              "Directory entry 3 (tag 670): the indicators \"-1\" hold a value that is no digit, lower-case letter or "
              "blank; it was stored as a blank.\n"
              "Directory entry 4 (tag 035): the field repeats the 001; it was not kept (the setting "
              "RemoveDuplicate035Fields).\n"
              "Directory entry 5 (tag 700): the indicators \"1?\" hold a value that is no digit, lower-case letter or "
              "blank; it was stored as a blank.\n"
              "Directory entry 6 (tag 040): the field has no indicators before its first subfield; blanks were given "
              "for what is missing.\n"
              "Directory entry 7 (tag 710): the field has one indicator before its first subfield; blanks were given "
              "for what is missing.\n");
}

// Leader/09 "a" over octets that are not UTF-8: a record whose data reads as MARC-8 (every
// mark before a character, every escape complete) is read as MARC-8; any other is read as
// UTF-8. Both are told with the count and the first place.
TEST(MarcRecordIo, Utf8LeaderOverOctetsThatAreNotUtf8) {
    const std::string leader = "00000nam a2200000 a 4500";
    struct Case {
        const char* what;
        std::string field;
        std::string read;
        std::string told;  // "" for nothing told
    };
    const Case cases[] = {
        {"MARC-8 marks", "10\x1F" "aCaf\xE2" "e and \xE8u", "\x1F" "aCafe\xCC\x81 and u\xCC\x88",
         "but 2 of its octets are not UTF-8 (the first at octet 59) and its data reads as MARC-8; it was read as MARC-8."},
        {"Windows Latin-1", "10\x1F" "aCaf\xE9 au lait", "",
         "but 1 of its octets are not UTF-8 (the first at octet 59); it was read as UTF-8."},
        {"UTF-8", "10\x1F" "aCafe\xCC\x81", "\x1F" "aCafe\xCC\x81", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut("U");
        record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"245", c.field}}, leader));
        ASSERT_TRUE(record.FldFindFirst("245", ""));
        if (!c.read.empty()) {
            EXPECT_EQ(record.FldText(), c.read);
        }
        if (c.told.empty()) { EXPECT_EQ(record.LoadReport().find("Leader/09"), std::string::npos) << record.LoadReport(); }
        else EXPECT_NE(record.LoadReport().find(c.told), std::string::npos) << record.LoadReport();
        // Whatever was read is written as well-formed UTF-8 under "a".
        const std::string out = record.MarcRecordOut();
        EXPECT_EQ(out.substr(9, 1), "a");
        Utf8MarcRecordClass again;
        again.SetMarcRecordIn(out);
        EXPECT_EQ(again.LoadReport().find("Leader/09"), std::string::npos) << again.LoadReport();
    }
}

// A record read as MARC-8 under Leader/09 "a": every field is read as MARC-8, the ones of
// plain ASCII as they stand, a character reference or an escape sequence in a field of
// ASCII octets only as what it stands for; the record is written as UTF-8.
TEST(MarcRecordIo, Utf8LeaderOverMarc8ReadsEveryField) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(BuildRecord({{"001", "x1"},
                                        {"100", "1 \x1F" "aSmith, John,\x1F" "d1900-1990."},
                                        {"245", "10\x1F" "aCaf\xE2" "e au lait"},
                                        {"500", "  \x1F" "aNa&#x00EF;ve"},
                                        {"550", "  \x1F" "aH\x1B" "b2\x1B" "sO"}},
                                       "00000nz  a2200000n  4500"));
    EXPECT_NE(record.LoadReport().find("it was read as MARC-8."), std::string::npos) << record.LoadReport();
    const struct {
        const char* tag;
        std::string text;
    } fields[] = {
        {"001", "x1"},
        {"100", "\x1F" "aSmith, John,\x1F" "d1900-1990."},
        {"245", "\x1F" "aCafe\xCC\x81 au lait"},
        {"500", "\x1F" "aNa\xC3\xAFve"},
        {"550", "\x1F" "aH\xE2\x82\x82O"},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.tag);
        ASSERT_TRUE(record.FldFindFirst(f.tag, ""));
        EXPECT_EQ(record.FldText(), f.text);
    }
    const std::string out = record.MarcRecordOut();
    EXPECT_EQ(out.substr(9, 1), "a");
    EXPECT_NE(out.find("Na\xC3\xAFve"), std::string::npos);
}

// The changes the UTF-8 record gets on loading are told with their field.
TEST(MarcRecordIo, ChangesOnDecomposingAreTold) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"245", "10\x1F" "aTolkien\xE2\x80\x99s  world"},
                                        {"500", "  \x1F" "aCaf\xC3\xA9"}},
                                       "00000nam a2200000 a 4500"));
    ASSERT_TRUE(record.FldFindFirst("245", ""));
    EXPECT_EQ(record.FldText(), "\x1F" "aTolkien's world");
    EXPECT_NE(record.LoadReport().find("Field 245: 1 typographic character was written in plain form (U+2019 by \"'\"); "
                                       "runs of blanks were made one."),
              std::string::npos)
        << record.LoadReport();
    // A decomposition alone is no change of content and is not told.
    EXPECT_EQ(record.LoadReport().find("Field 500"), std::string::npos) << record.LoadReport();
}

// The sharp s is a character of MARC-8 (0xC7): a UTF-8 record keeps it, as yaz-marcdump
// reads it, and nothing is told; written as MARC-8 it is that octet.
TEST(MarcRecordIo, SharpSIsKept) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"100", "1 \x1F" "aStra\xC3\x9F" "e, J\xC3\xBCrgen"}},
                                       "00000nz  a2200000n  4500"));
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    EXPECT_EQ(record.FldText(), "\x1F" "aStra\xC3\x9F" "e, Ju\xCC\x88rgen");
    EXPECT_EQ(record.LoadReport().find("Field 100"), std::string::npos) << record.LoadReport();
    record.SetCharacterSetOut("M");
    EXPECT_NE(record.MarcRecordOut().find("Stra\xC7" "e"), std::string::npos);
}

// No octet read as Windows Latin-1 is lost, those MARC-8 has no character for (the
// division sign, the bullet, the five the code page leaves undefined) among
// them; a control field keeps what stands before a delimiter in it. (Each record holds
// an octet that MARC-8 cannot read there, so it is read as UTF-8.)
TEST(MarcRecordIo, NoOctetReadAsWindowsLatin1IsLost) {
    const struct {
        std::string octet, character;
    } cases[] = {{"\xF7", "\xC3\xB7"}, {"\x95", "\xE2\x80\xA2"},
                 {"\x83", "\xC6\x92"}, {"\x81", "\xEF\xBF\xBD"}, {"\xE9", "e\xCC\x81"}};
    for (const auto& c : cases) {
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut("U");
        record.SetMarcRecordIn(BuildRecord({{"001", c.octet + "\x1F" "aII"}, {"500", "  \x1F" "a1 " + c.octet + " 2"}},
                                           "00000nz  a2200000n  4500"));
        ASSERT_TRUE(record.FldFindFirst("001", ""));
        EXPECT_EQ(record.FldText(), c.character + "\x1F" "aII");
        ASSERT_TRUE(record.FldFindFirst("500", ""));
        EXPECT_EQ(record.FldText(), "\x1F" "a1 " + c.character + " 2");
    }
}

// An octet of the record that is no UTF-8, a lone continuation octet as much as a lead
// octet without its continuation, is read as Windows Latin-1: the record written holds
// only UTF-8 and reads back as it was read.
TEST(MarcRecordIo, OctetsThatAreNoUtf8AreReadAsWindowsLatin1) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"003", "Nn\xB0"}, {"008", "790726n| az\xE9nnaabn          |a aaa      "}, {"034", "  \x1F" "a45\xB0 north, \xA3" "5, Caf\xE9"}},
                                       "00000nz  a2200000n  4500"));
    ASSERT_TRUE(record.FldFindFirst("003", ""));
    EXPECT_EQ(record.FldText(), "Nn\xC2\xB0");
    EXPECT_NE(record.LoadReport().find("Field 003: 1 octet that is no UTF-8 read as Windows Latin-1."), std::string::npos)
        << record.LoadReport();
    // A coded field keeps its positions: the octet becomes the fill character.
    ASSERT_TRUE(record.FldFindFirst("008", ""));
    EXPECT_EQ(record.FldText(), "790726n| az|nnaabn          |a aaa      ");
    EXPECT_NE(record.LoadReport().find("Field 008: 1 octet that is no UTF-8 became the fill character \"|\"."),
              std::string::npos)
        << record.LoadReport();
    ASSERT_TRUE(record.FldFindFirst("034", ""));
    EXPECT_EQ(record.FldText(), "\x1F" "a45\xC2\xB0 north, \xC2\xA3" "5, Cafe\xCC\x81");
    EXPECT_NE(record.LoadReport().find("Field 034: 3 octets that are no UTF-8 read as Windows Latin-1."),
              std::string::npos)
        << record.LoadReport();
    const std::string out = record.MarcRecordOut();
    Utf8MarcRecordClass again;
    again.SetCharacterSetOut("U");
    again.SetMarcRecordIn(out);
    EXPECT_EQ(again.MarcRecordOut(), out);
    EXPECT_EQ(again.LoadReport(), "");
}

// A leader octet that is no character (below 0x20, 0x7F, from 0x80 on) is told and read
// as a blank wherever it stands, at either end of the leader's thirds too; the characters
// at the ends of the range (the blank and the tilde) stay as they are.
TEST(MarcRecordIo, LeaderOctetsThatAreNoCharactersAreReadAsBlanks) {
    struct Case {
        size_t at;
        char octet;
        const char* told;  // "" for nothing told
    };
    const Case cases[] = {
        {5, '\x1F', "Leader/05 holds the octet 0x1F"}, {7, '\x7F', "Leader/07 holds the octet 0x7F"},
        {8, '\x80', "Leader/08 holds the octet 0x80"}, {17, '\xFF', "Leader/17 holds the octet 0xFF"},
        {19, '\x01', "Leader/19 holds the octet 0x01"}, {23, '\x9F', "Leader/23 holds the octet 0x9F"},
        {7, ' ', ""}, {8, '~', ""}, {17, ' ', ""}, {23, '~', ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        std::string leader = "00000nz  a2200000n  4500";
        leader[c.at] = c.octet;
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(test_records::BuildRecordWith(
            {}, leader, {{"001", "n  79021164"}, {"100", "1 \x1F" "aTwain, Mark,\x1F" "d1835-1910"}}));
        const std::string told = *c.told ? std::string(c.told) + ", which is no character; it was read as a blank.\n" : "";
        EXPECT_EQ(record.LoadReport(), told);
        EXPECT_EQ(record.Leader()[c.at], *c.told ? ' ' : c.octet);
        ASSERT_TRUE(record.FldFindFirst("100", ""));
    }
}

// A record read from a text it takes over holds the text as given, and it stays the
// record's when the caller fills the text with the next record.
TEST(MarcRecordIo, RecordTakesTheTextItIsReadFromOver) {
    const std::string first = test_records::BuildRecordWith(
        {}, "00000nz  a2200000n  4500", {{"001", "n  79021164"}, {"100", "1 \x1F" "aTwain, Mark,\x1F" "d1835-1910"}});
    const std::string second = test_records::BuildRecordWith(
        {}, "00000nz  a2200000n  4500", {{"001", "n  79018774"}, {"100", "1 \x1F" "aAusten, Jane,\x1F" "d1775-1817"}});
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    std::string text = first;
    record.SetMarcRecordIn(std::move(text));
    text = second;
    EXPECT_EQ(record.MarcRecordIn(), first);
    EXPECT_EQ(record.MarcRecordOut(), first);
    EXPECT_EQ(record.LoadReport(), "");
    record.SetMarcRecordIn(std::move(text));
    text.assign(first.size(), 'x');
    EXPECT_EQ(record.MarcRecordIn(), second);
    EXPECT_EQ(record.MarcRecordOut(), second);
    // An empty text leaves no record.
    record.SetMarcRecordIn(std::string());
    EXPECT_EQ(record.MarcRecordIn(), "");
    EXPECT_EQ(record.FldCount(), 0);
}

// A writer of many records appends each to one buffer: the record follows what the buffer
// held, which its writing leaves alone (a right half ring there stays one, where the
// record's own data would be written with the alif), and a record that cannot be written
// adds nothing.
TEST(MarcRecordIo, RecordIsAppendedAfterTheTextBefore) {
    const std::string written = test_records::BuildRecordWith(
        {}, "00000nz  a2200000n  4500",
        {{"001", "n  79021164"}, {"100", "1 \x1F" "aTwain, Mark,\x1F" "d1835-1910"},
         {"670", "  \x1F" "aHis The adventures of Tom Sawyer, 1876."}});
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(written);
    ASSERT_EQ(record.LoadReport(), "");
    const std::string before = "\xCA\xBE";
    std::string buffer = before;
    ASSERT_TRUE(record.AppendMarcRecordOut(buffer));
    EXPECT_EQ(buffer, before + written);
    EXPECT_EQ(record.MarcRecordOutError(), "");

    record.FldAdd("670", "  ", "\x1F" "a" + std::string(10000, 'x'), false);
    EXPECT_FALSE(record.AppendMarcRecordOut(buffer));
    EXPECT_EQ(buffer, before + written);
    EXPECT_NE(record.MarcRecordOutError().find("longer than the 9,999 octets"), std::string::npos)
        << record.MarcRecordOutError();
}

// Each directory entry gives its field's length in four digits and its starting position
// in five, every digit place in use here: lengths from 6 to the longest a field can be
// (9999), positions from 0 to past 10000 (the lengths include the field terminator, the
// positions count from the first octet after the directory).
TEST(MarcRecordIo, DirectoryNumbersTakeEveryDigit) {
    const auto data = [](size_t length) { return "  \x1F" "a" + std::string(length - 5, 'x'); };
    const std::string written = test_records::BuildRecordWith(
        {}, "00000nz  a2200000n  4500",
        {{"001", "n  79021164"}, {"670", data(9999)}, {"670", data(1234)}, {"670", data(6)}, {"670", data(8765)}});
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(written);
    ASSERT_EQ(record.LoadReport(), "");
    const std::string out = record.MarcRecordOut();
    ASSERT_EQ(out.size(), 24 + 5 * 12 + 1 + 12 + 9999 + 1234 + 6 + 8765 + 1);
    EXPECT_EQ(out.substr(0, 5), "20102");
    EXPECT_EQ(out.substr(12, 5), "00085");
    const char* const entries[] = {"001001200000", "670999900012", "670123410011", "670000611245", "670876511251"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(out.substr(24 + 12 * i, 12), entries[i]) << "entry " << i + 1;
    EXPECT_TRUE(out == written) << "the record is not written back as it was read";
}

// Empty subfields are kept where the record holds them, in the middle of a field and at
// its end, as yaz-marcdump reads the same record ("596    $a  $S ", "670    $a Source $c ");
// only a delimiter with no code after it is dropped, and told. Written and read again, the
// record is the same: a drop at the end would leave an empty subfield last, dropped in its
// turn at the next reading, until the field is gone.
TEST(MarcRecordIo, EmptySubfieldsAreKeptAndReadBackAsThemselves) {
    using marc_test::Dollars;
    struct Case {
        const char* tag;
        std::string given;  // indicators and subfields, "$" the delimiter
        std::string kept;   // the field's text as read ("" when the field is not kept)
        const char* told;   // a part of the load report's line, or "" when nothing is told
    };
    const std::vector<Case> cases = {
        {"596", "  $a$S", "$a$S", ""},
        {"670", "  $aSource$c", "$aSource$c", ""},
        {"040", "  $b$e", "$b$e", ""},
        {"372", "  $a", "$a", ""},
        {"500", "  $aX$", "$aX", "the delimiter at the field's end has no subfield code after it; it was dropped."},
        {"510", "  $aY$$", "$aY", "the field ends in two delimiters with no subfield code after them; they were dropped."},
        {"550", "  $", "", "the field, left with no subfield, is not written."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Utf8MarcRecordClass once;
        once.SetMarcRecordIn(BuildRecord({{"001", "n1"}, {"100", Dollars("1 ", "$aDoe, Jane")}, {c.tag, Dollars("", c.given)}}));
        const std::string kept = Dollars("", c.kept);
        EXPECT_EQ(once.FldFindFirst(c.tag, "") ? once.FldText() : std::string(), kept);
        if (*c.told == '\0') { EXPECT_EQ(once.LoadReport(), ""); }
        else EXPECT_NE(once.LoadReport().find(c.told), std::string::npos) << once.LoadReport();
        const std::string written = once.MarcRecordOut();
        Utf8MarcRecordClass twice;
        twice.SetMarcRecordIn(written);
        EXPECT_EQ(twice.FldFindFirst(c.tag, "") ? twice.FldText() : std::string(), kept);
        EXPECT_EQ(twice.LoadReport(), "");
        EXPECT_EQ(twice.MarcRecordOut(), written);
    }
}

// Text a data field holds outside its subfields is never changed silently: text before the
// first delimiter (a stray octet, danMARC's third indicator) and a field without any
// delimiter are kept, as a subfield $a of their own, and told; a field of indicators
// alone, which no subfield can hold, is told as not written. (yaz-marcdump drops the text
// before the first delimiter without a word: "100 1  $a Smith, John".)
TEST(MarcRecordIo, TextOutsideSubfieldsIsKeptAndTold) {
    using marc_test::Dollars;
    struct Case {
        const char* tag;
        std::string given;  // indicators and text, "$" the delimiter
        std::string kept;   // the field's text as read ("" when the field is not kept)
        std::string told;   // the load report's line after "Directory entry 3 (tag T)"
    };
    const std::string long_text(45, 'w');
    const std::vector<Case> cases = {
        {"100", "1 x$aSmith, John", "$ax$aSmith, John",
         ": the text \"x\" stands before the first subfield; it was kept as a subfield $a."},
        {"400", "1 0$aSmith, J.", "$a0$aSmith, J.",
         ": the text \"0\" stands before the first subfield; it was kept as a subfield $a."},
        {"670", "  Source without codes", "$aSource without codes",
         ": the text \"Source without codes\" stands in no subfield; it was kept as a subfield $a."},
        {"680", "  " + long_text, "$a" + long_text,
         ": the text \"" + std::string(40, 'w') + "...\" stands in no subfield; it was kept as a subfield $a."},
        {"245", "10", "", ": the field holds its indicators and no subfield; it is not written."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(BuildRecord({{"001", "n1"}, {"008", std::string(40, ' ')}, {c.tag, Dollars("", c.given)}}));
        EXPECT_EQ(record.FldFindFirst(c.tag, "") ? record.FldText() : std::string(), Dollars("", c.kept));
        EXPECT_EQ(record.LoadReport(), std::string("Directory entry 3 (tag ") + c.tag + ")" + c.told + "\n");
    }
}
}  // namespace
