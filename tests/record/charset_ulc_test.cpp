// Reading a MARC-8 record into UTF-8 with the Library of Congress pattern for
// right-to-left scripts ("ULC"): the directional marks go into Hebrew 880s only.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "record/marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"

namespace {

using marc_test::E;
using marc_test::D;
using marc_test::RLM;
using marc_test::LRE;
using marc_test::PDF;
// Bytes are spelled as hex so that no editor or bidi display can reorder them: U+05D0 U+05D1 here,
// U+05D2 below.
const std::string ALEF_BET = "\xD7\x90\xD7\x91";
const std::string GIMEL = "\xD7\x92";

// A MARC-8 record (Leader/09 blank) of the given fields: tag and data with indicators.
std::string Marc8Record(std::vector<std::pair<std::string, std::string>> fields) {
    // The vector is a by-value copy, so putting the 001 first leaves the caller's list alone.
    fields.insert(fields.begin(), {"001", "ulc0000001"});
    return marc_test::BuildRecord(fields, "00000nam  2200000 a 4500");
}

// The texts of every field with the tag, in record order.
std::vector<std::string> FieldTexts(Utf8MarcRecordClass& r, const std::string& tag) {
    std::vector<std::string> texts;
    // The do-while reads a field before it moves, so it needs a current one; a record without
    // fields gives an empty list.
    if (!r.FldMoveFirst(true)) return texts;
    do {
        if (r.FldTag() == tag) texts.push_back(r.FldText());
    } while (r.FldMoveNext(true));
    return texts;
}

// ESC ( 2 switches to Hebrew, where the ASCII codes ` a b stand for alef, bet and gimel, and ESC (
// B returns to ASCII before the next delimiter. The 100 holds Hebrew outside an 880, and the last
// 880 holds no Hebrew, so each leaves out one of the two conditions for the marks.
const std::string kRecord = Marc8Record({
    {"066", "  " + D + "c(2"},
    {"100", "1 " + D + "6880-01" + D + "a" + E + "(2`a" + E + "(B," + D + "d1950-"},
    {"260", "  " + D + "6880-02" + D + "aTel Aviv :" + D + "bAm oved," + D + "c1950."},
    {"880", "1 " + D + "6100-01/(2/r" + D + "a" + E + "(2`a" + E + "(B" + D + "b" + E + "(2b" + E + "(B"},
    {"880", "  " + D + "6260-02/(2/r" + D + "a" + E + "(2`a" + E + "(B :" + D + "b" + E + "(2b" + E + "(B," +
                D + "c1950."},
    {"880", "  " + D + "6500-03" + D + "aLatin only"},
});

const std::string kPlainHeading = D + "6100-01/(2/r" + D + "a" + ALEF_BET + D + "b" + GIMEL;
const std::string kPlainImprint =
    D + "6260-02/(2/r" + D + "a" + ALEF_BET + " :" + D + "b" + GIMEL + "," + D + "c1950.";
// After subfield 6, an RLM stands on both sides of each delimiter and code: RLM, delimiter, a,
// RLM, text. None closes the field.
const std::string kMarkedHeading = D + "6100-01/(2/r" + RLM + D + "a" + RLM + ALEF_BET + RLM + D + "b" + RLM + GIMEL;
// The digits of c1950. are also wrapped in LRE and PDF so that they run left to right; the full
// stop stays outside the pair.
const std::string kMarkedImprint = D + "6260-02/(2/r" + RLM + D + "a" + RLM + ALEF_BET + " :" + RLM + D + "b" + RLM +
                                   GIMEL + "," + RLM + D + "c" + RLM + LRE + "1950" + PDF + ".";
const std::string kHeading100 = D + "6880-01" + D + "a" + ALEF_BET + "," + D + "d1950-";
const std::string kLatin880 = D + "6500-03" + D + "aLatin only";

}  // namespace

TEST(CharsetUlc, OutputSetDecidesTheMarksOfHebrew880s) {
    struct Case {
        const char* out;
        std::string heading, imprint;
    };
    // Upper and lower case must give the same marks, while plain U shows the same conversion
    // without them.
    const std::vector<Case> cases = {
        {"ULC", kMarkedHeading, kMarkedImprint},
        {"ulc", kMarkedHeading, kMarkedImprint},
        {"U", kPlainHeading, kPlainImprint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        Utf8MarcRecordClass r;
        r.SetCharacterSetIn("M");
        r.SetCharacterSetOut(c.out);
        r.SetMarcRecordIn(kRecord);
        // ULC is reported as U, so this getter alone can't tell the two apart; LcPattern() can.
        EXPECT_EQ(r.CharacterSetOut(), "U");
        EXPECT_EQ(r.Leader()[9], 'a');
        const std::vector<std::string> vernacular = FieldTexts(r, "880");
        // A fatal check, since the indexing below would run past a shorter list.
        ASSERT_EQ(vernacular.size(), 3u);
        EXPECT_EQ(vernacular[0], c.heading);
        EXPECT_EQ(vernacular[1], c.imprint);
        // Neither a Latin 880 nor any other tag ever gets the marks.
        EXPECT_EQ(vernacular[2], kLatin880);
        EXPECT_EQ(FieldTexts(r, "100"), std::vector<std::string>{kHeading100});
        EXPECT_EQ(FieldTexts(r, "260"),
                  std::vector<std::string>{D + "6880-02" + D + "aTel Aviv :" + D + "bAm oved," + D + "c1950."});
    }
}

TEST(CharsetUlc, SwitchingAMarc8RecordToUlcAddsTheMarks) {
    Utf8MarcRecordClass r;
    r.SetCharacterSetIn("M");
    r.SetCharacterSetOut("M");
    r.SetMarcRecordIn(kRecord);
    EXPECT_FALSE(r.Utf8Mode());
    const std::vector<std::string> marc8 = FieldTexts(r, "880");
    ASSERT_EQ(marc8.size(), 3u);
    // Shows that the marks found later come from the switch and not from the load.
    EXPECT_EQ(marc8[0].find(RLM), std::string::npos);
    // The record is not loaded again: changing the output set must convert the fields already
    // held.
    r.SetCharacterSetOut("ULC");
    EXPECT_TRUE(r.Utf8Mode());
    EXPECT_TRUE(r.LcPattern());
    const std::vector<std::string> vernacular = FieldTexts(r, "880");
    ASSERT_EQ(vernacular.size(), 3u);
    EXPECT_EQ(vernacular[0], kMarkedHeading);
    EXPECT_EQ(vernacular[1], kMarkedImprint);
    EXPECT_EQ(vernacular[2], kLatin880);
    EXPECT_EQ(FieldTexts(r, "100"), std::vector<std::string>{kHeading100});
}

TEST(CharsetUlc, UlcRecordBackInMarc8AndAgainGainsNoSecondMark) {
    Utf8MarcRecordClass r;
    r.SetCharacterSetIn("M");
    r.SetCharacterSetOut("ULC");
    r.SetMarcRecordIn(kRecord);
    // Without marks at the start, the round trip below would prove nothing about doubling.
    ASSERT_EQ(FieldTexts(r, "880").at(0), kMarkedHeading);
    r.SetCharacterSetOut("M");
    r.SetCharacterSetOut("ULC");
    const std::vector<std::string> vernacular = FieldTexts(r, "880");
    ASSERT_EQ(vernacular.size(), 3u);
    // Comparing the whole text catches a lost mark as well as a doubled one.
    EXPECT_EQ(vernacular[0], kMarkedHeading);
    EXPECT_EQ(vernacular[1], kMarkedImprint);
}
