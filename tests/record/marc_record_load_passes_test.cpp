// Loading skips the decomposition and double-half passes over records and fields that
// hold none of the octets they act on, and keeps the subfield-order answers of each
// pattern. These hold the loaded fields to what the full passes and fresh answers give:
// a character from 0x80 on anywhere in the record, in any field, is still acted on.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"

namespace {

const std::string D = "\x1F";
const std::string kAcute = "\xCC\x81";           // U+0301
const std::string kDoubleLigature = "\xCD\xA1";  // U+0361
const std::string kLigatureLeft = "\xEF\xB8\xA0";
const std::string kLigatureRight = "\xEF\xB8\xA1";
const char* kUtf8Leader = "00000nz  a2200000n  4500";

using Fields = std::vector<std::pair<std::string, std::string>>;

// Every field as tag, blank and text, in filing order.
std::vector<std::string> Loaded(Utf8MarcRecordClass& record) {
    std::vector<std::string> lines;
    for (bool more = record.FldMoveFirst(true); more; more = record.FldMoveNext(true))
        lines.push_back(record.FldTag() + " " + record.FldText());
    return lines;
}

TEST(LoadPasses, CharactersFromAnyFieldAreActedOn) {
    struct Case {
        const char* name;
        bool doubleWidth;
        Fields fields;
        std::vector<std::string> expected;
    } cases[] = {
        {"ASCII record stays",
         false,
         {{"008", "000101n| azannaabn          |a aaa      "}, {"100", "1 " + D + "aPlain, Name"}},
         {"008 000101n| azannaabn          |a aaa      ", "100 " + D + "aPlain, Name"}},
        {"precomposed letter in the last subfield of the last field",
         false,
         {{"100", "1 " + D + "aPlain"}, {"670", "  " + D + "aWork" + D + "bp. 1 (Caf\xC3\xA9)"}},
         {"100 " + D + "aPlain", "670 " + D + "aWork" + D + "bp. 1 (Cafe" + kAcute + ")"}},
        {"double-width mark split into halves",
         false,
         {{"100", "1 " + D + "aPlain"}, {"400", "1 " + D + "aT" + kDoubleLigature + "sar"}},
         {"100 " + D + "aPlain", "400 " + D + "aT" + kLigatureLeft + "s" + kLigatureRight + "ar"}},
        {"halves joined when double width is asked",
         true,
         {{"100", "1 " + D + "aPlain"}, {"400", "1 " + D + "aT" + kLigatureLeft + "s" + kLigatureRight + "ar"}},
         {"100 " + D + "aPlain", "400 " + D + "aT" + kDoubleLigature + "sar"}},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        record.SetUseDoubleWidthDiacritics(c.doubleWidth);
        record.SetMarcRecordIn(marc_test::BuildRecord(c.fields, kUtf8Leader));
        EXPECT_EQ(Loaded(record), c.expected) << c.name;
        EXPECT_FALSE(record.MarcRecordModified()) << c.name;
    }
}

TEST(LoadPasses, SwitchingDoubleWidthActsOnlyOnTheFieldsWithMarks) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(marc_test::BuildRecord(
        {{"100", "1 " + D + "aCaf\xC3\xA9"}, {"400", "1 " + D + "aT" + kDoubleLigature + "sar"}}, kUtf8Leader));
    const std::string halves = "400 " + D + "aT" + kLigatureLeft + "s" + kLigatureRight + "ar";
    ASSERT_EQ(Loaded(record), (std::vector<std::string>{"100 " + D + "aCafe" + kAcute, halves}));

    record.SetUseDoubleWidthDiacritics(true);
    EXPECT_EQ(Loaded(record), (std::vector<std::string>{"100 " + D + "aCafe" + kAcute,
                                                        "400 " + D + "aT" + kDoubleLigature + "sar"}));
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    EXPECT_FALSE(record.FldChanged());
    record.SetUseDoubleWidthDiacritics(false);
    EXPECT_EQ(Loaded(record), (std::vector<std::string>{"100 " + D + "aCafe" + kAcute, halves}));
}

TEST(LoadPasses, MarcEightOctetsOfTheMarksLeadingValuesAreNoMarks) {
    // 0xEF and 0xCD are MARC-8 characters: a MARC-8 record holding them is written back as read.
    const std::string text = marc_test::BuildRecord(
        {{"100", "1 " + D + "aT\xEF" "s\xCD" "ar"}, {"670", "  " + D + "aWork"}}, "00000nz   2200000n  4500");
    Utf8MarcRecordClass record;
    record.SetCharacterSetIn("M");
    record.SetMarcRecordIn(std::string());
    record.SetCharacterSetOut("M");
    record.SetMarcRecordIn(text);
    ASSERT_FALSE(record.MarcRecordIn().empty()) << record.LoadReport();
    const std::string out = record.MarcRecordOut();
    EXPECT_EQ(out.substr(5), text.substr(5));
}

TEST(LoadPasses, SubfieldOrderFollowsAChangedPattern) {
    // The answers kept for a pattern are those of the pattern in force: a new pattern
    // for the tag orders the next record read by it.
    Utf8MarcRecordClass record;
    const std::string text = marc_test::BuildRecord({{"100", "1 " + D + "cTitle" + D + "aName" + D + "qFull"}});
    for (const auto& [instruction, expected] :
         std::vector<std::pair<std::string, std::string>>{{"aqc", D + "aName" + D + "qFull" + D + "cTitle"},
                                                          {"cqa", D + "cTitle" + D + "qFull" + D + "aName"},
                                                          {"qac", D + "qFull" + D + "aName" + D + "cTitle"}}) {
        record.SetMarcRecordIn(std::string());
        record.ClearSfdOrder("A");
        record.SetSfdOrder("A", "100", instruction);
        record.SetMarcRecordIn(text);
        ASSERT_TRUE(record.FldFindFirst("100", "")) << instruction;
        EXPECT_EQ(record.FldText(), expected) << instruction;
    }
}

}  // namespace
