#include <gtest/gtest.h>

#include <string>

#include "marc_record_test_support.h"
#include "record/cataloguing/subfield_problems.h"
#include "record/model/utf8_marc_record.h"

namespace {

using marc_test::BuildRecord;
using marc_test::kAuthorityLeader;
using marc_test::kBibliographicLeader;
using marc_test::F;


TEST(TestRecordForLeadingSubfield, ExpectedFirstCodeByKindAndTag) {
    struct Case {
        std::string leader, tag, field, message;
    } cases[] = {
        {kAuthorityLeader, "400", "$wnne$aName", ""},
        {kAuthorityLeader, "400", "$xSub$aName", "400 began with unexpected subfield $x"},
        {kAuthorityLeader, "180", "$xHistory", ""},
        {kAuthorityLeader, "485", "$vPeriodicals", ""},
        {kAuthorityLeader, "485", "$aX", "485 began with unexpected subfield $a"},
        {kAuthorityLeader, "151", "$6880-01$aParis", ""},
        {kAuthorityLeader, "100", "$wa$aName", "100 began with unexpected subfield $w"},
        {kAuthorityLeader, "400", "$6880-01$xSub$aName", "400 began with unexpected subfield $x"},
        {kAuthorityLeader, "670", "$bNo a", ""},
        {kBibliographicLeader, "700", "$iContainer of:$aName", ""},
        {kBibliographicLeader, "600", "$iSubject:$aName", "600 began with unexpected subfield $i"},
        {kBibliographicLeader, "245", "$6880-01$xOdd$aTitle", "245 began with unexpected subfield $6"},
        {kBibliographicLeader, "650", "$xOnly", "650 began with unexpected subfield $x"},
        {kBibliographicLeader, "500", "$xNot tested", ""},
    };
    for (const auto& c : cases) {
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {c.tag, F("1 ", c.field)}}, c.leader));
        std::string messages = "stale";
        EXPECT_EQ(TestRecordForLeadingSubfield(record, messages), !c.message.empty()) << c.tag << c.field;
        EXPECT_EQ(messages, c.message) << c.tag << c.field;
    }
}

// The bibliographic fields that begin with their $a (a $6 or $8 before it allowed): the
// MARC 21 main entries 100-130, the titles 222, 240 and 245, the series statements
// 400-440, the subject entries 600-651 and 655, the added entries 700-740 (which may open
// with a relationship $i) and the series added entries 800-830; the tags beside each
// group are not tested. A damaged tag of the directory falls in a group by the order of
// its octets.
TEST(TestRecordForLeadingSubfield, BibliographicGroupsEndWhereMarcTagsEnd) {
    const struct {
        std::string tag;
        bool tested;
    } cases[] = {
        {"099", false}, {"100", true},  {"130", true},  {"131", false}, {"221", false}, {"222", true},
        {"223", false}, {"239", false}, {"240", true},  {"241", false}, {"244", false}, {"245", true},
        {"246", false}, {"399", false}, {"400", true},  {"440", true},  {"441", false}, {"599", false},
        {"600", true},  {"651", true},  {"652", false}, {"654", false}, {"655", true},  {"656", false},
        {"699", false}, {"700", true},  {"740", true},  {"741", false}, {"799", false}, {"800", true},
        {"830", true},  {"831", false}, {"10A", true},  {"1A0", false}, {"6X0", false},
    };
    for (const auto& c : cases) {
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {c.tag, F("1 ", "$xOdd$aName")}}, kBibliographicLeader));
        std::string messages;
        EXPECT_EQ(TestRecordForLeadingSubfield(record, messages), c.tested) << c.tag;
        EXPECT_EQ(messages, c.tested ? c.tag + " began with unexpected subfield $x" : "") << c.tag;
    }
    // The added entries alone may begin with $i.
    for (const char* tag : {"700", "740", "245", "800"}) {
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {tag, F("1 ", "$iRelated:$aName")}}, kBibliographicLeader));
        std::string messages;
        const bool added = tag[0] == '7';
        EXPECT_EQ(TestRecordForLeadingSubfield(record, messages), !added) << tag;
    }
}

TEST(TestRecordForBlankSubfieldCodes, OneLinePerFieldFromTheLoadedText) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"100", F("1 ", "$aName$ one$ two")},
                                        {"670", F("  ", "$aSource")}, {"675", F("  ", "$ blank")}},
                                       kAuthorityLeader));
    std::string messages;
    EXPECT_TRUE(TestRecordForBlankSubfieldCodes(record, messages));
    EXPECT_EQ(messages, "100 has 'blank' subfield\r\n675 has 'blank' subfield");

    Utf8MarcRecordClass fresh;
    fresh.NewRecord("z", "");
    EXPECT_FALSE(TestRecordForBlankSubfieldCodes(fresh, messages));
    EXPECT_FALSE(TestRecordForLeadingSubfield(fresh, messages));
    EXPECT_EQ(messages, "");
}

TEST(TestRecordForEmptySubfields, EmptyAndPunctuationOnlySubfieldsAndTheTagList) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"100", F("1 ", "$aName,$d.")},
                                        {"670", F("  ", "$aSource$b ; ")}}, kAuthorityLeader));
    ASSERT_TRUE(record.FldFindFirst("670", ""));
    ASSERT_TRUE(record.SfdFindFirst("b", ""));
    const int field = record.FldPointer(), subfield = record.SfdPointer();
    std::string messages;
    EXPECT_TRUE(TestRecordForEmptySubfields(record, messages));
    EXPECT_EQ(messages, "100 $d normalizes to nothing\r\n670 $b normalizes to nothing");
    EXPECT_EQ(record.FldPointer(), field);
    EXPECT_EQ(record.SfdPointer(), subfield);

    EXPECT_EQ(record.FieldsToTestForEmptySubfieldsAuth(), "*");
    record.SetFieldsToTestForEmptySubfieldsAuth("100 400");
    EXPECT_TRUE(TestRecordForEmptySubfields(record, messages));
    EXPECT_EQ(messages, "100 $d normalizes to nothing");
    // The bibliographic list does not apply to an authority record.
    record.SetFieldsToTestForEmptySubfieldsAuth("*");
    record.SetFieldsToTestForEmptySubfieldsBib("245");
    EXPECT_EQ(record.FieldsToTestForEmptySubfieldsAuth(), "*");
    EXPECT_TRUE(TestRecordForEmptySubfields(record, messages));
    EXPECT_EQ(messages, "100 $d normalizes to nothing\r\n670 $b normalizes to nothing");
}

// In a MARC-8 record a subfield with a letter, a digit, "#", "&" or "+" of its own keeps
// something in the normalized form; one whose letters lie inside an escape sequence is
// judged by the normalization (the Greek symbols keep only alpha, beta and gamma).
TEST(TestRecordForEmptySubfields, Marc8SubfieldsByWhatNormalizationKeeps) {
    struct Case {
        std::string text;
        bool nothing;
    } cases[] = {
        {"Name", false},         {"1950", false},          {"#", false},
        {"&", false},            {". , ;", true},          {"\xE2", true},
        {"\xE2" "e", false},     {"\x1Bgd\x1Bs", true},    {"\x1Bga\x1Bs", false},
        {"\x1Bgd\x1Bs.", true},  {"x\x1Bgd\x1Bs", false},
    };
    const std::string leader = "00000nz   2200000n  4500";  // Leader/09 blank: MARC-8
    for (const auto& c : cases) {
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut("M");
        record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"670", F("  ", "$aSource$b" + c.text)}}, leader));
        ASSERT_FALSE(record.Utf8Mode());
        std::string messages;
        EXPECT_EQ(TestRecordForEmptySubfields(record, messages), c.nothing) << testing::PrintToString(c.text);
        EXPECT_EQ(messages, c.nothing ? "670 $b normalizes to nothing" : "") << testing::PrintToString(c.text);
    }
}

}  // namespace
