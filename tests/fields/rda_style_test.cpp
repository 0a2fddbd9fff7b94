#include <gtest/gtest.h>

#include "rda_test_support.h"

namespace {

using namespace rda_test;
using Strings = std::vector<std::string>;

class RdaStyle : public ::testing::Test {
protected:
    void SetUp() override { ResetAssistant(); }
    void TearDown() override { ResetAssistant(); }
    Utf8MarcRecordClass record;
};

TEST_F(RdaStyle, CountryTableKeys) {
    // 162 keys, the misspelt Prince Edward Island key corrected, and Hawaii, Idaho, Iowa
    // and Yukon added.
    EXPECT_EQ(RdaAssistant::CountryKeyCount(), 166);
    Load(record, {});
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ill.", "United States"},  {"N.S.W.", "Australia"},      {"Prince Edward Island", "Canada"},
        {"Prince Edward Islnd", ""}, {"Yukon", "Canada"},          {"Iowa", "United States"},
        {"R.S.F.S.R.", "Russia (Federation)"}, {"", ""},          {"...", ""},
        {"Paris", ""},
    };
    for (const auto& [text, country] : cases)
        EXPECT_EQ(RdaAssistant::AuthorityAddField370Country_Test(record, text), country) << text;
}

TEST_F(RdaStyle, CountriesForPlaces) {
    struct Case {
        const char* name;
        bool combine;
        test_records::Fields fields;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {"combined", true, {{"370", "  $aSpringfield (Ill.)"}}, {"$aSpringfield (Ill.)$cUnited States"}},
        {"separate", false, {{"370", "  $aSpringfield (Ill.)"}}, {"$aSpringfield (Ill.)", "$cUnited States"}},
        {"after a comma", false, {{"370", "  $eChicago, Ill."}}, {"$eChicago, Ill.", "$cUnited States"}},
        {"bare name", false, {{"370", "  $eOhio"}}, {"$eOhio"}},
        {"county", true, {{"370", "  $aSpringfield (Sangamon County, Ill.)"}},
         {"$aSpringfield (Sangamon County, Ill.)$cUnited States"}},
        {"colon", true, {{"370", "  $aSydney (N.S.W. : 1901- )"}}, {"$aSydney (N.S.W. : 1901- )$cAustralia"}},
        {"already there", false, {{"370", "  $aSpringfield (Ill.)$cUnited States"}},
         {"$aSpringfield (Ill.)$cUnited States"}},
        {"once a record", false, {{"370", "  $aSpringfield (Ill.)"}, {"370", "  $eColumbus (Ohio)"}},
         {"$aSpringfield (Ill.)", "$eColumbus (Ohio)", "$cUnited States"}},
        {"two countries", false, {{"370", "  $aLondon (Ont.)"}, {"370", "  $eSpringfield (Ill.)"}},
         {"$aLondon (Ont.)", "$eSpringfield (Ill.)", "$cCanada", "$cUnited States"}},
    };
    for (const Case& c : cases) {
        RdaAssistantPushes().AuthorityAdd370Country = true;
        RdaAssistantPushes().CombineCombinableFields = c.combine;
        Load(record, c.fields);
        RdaAssistant::AuthorityAddField370Country(record);
        EXPECT_EQ(Texts(record, "370"), c.expected) << c.name;
    }
}

TEST_F(RdaStyle, CountriesInReportMode) {
    RdaAssistantPushes().AuthorityAdd370Country = true;
    RdaAssistantPushes().MakeNoChange = true;
    Load(record, {{"370", "  $aSpringfield (Ill.)"}, {"370", "  $eColumbus (Ohio)"}, {"370", "  $eLondon (Ont.)"}});
    RdaAssistant::AuthorityAddField370Country(record);
    EXPECT_EQ(Texts(record, "370").size(), 3u);
    ASSERT_EQ(RdaAssistant::MessageCount(), 2);
    RdaAssistant::SetMessageIndex(1);
    EXPECT_EQ(RdaAssistant::MessageText(), "Add 370 field: $c United States");
    EXPECT_EQ(Dollars(RdaAssistant::MessageOperatorCorrection()), "+F 370  $cUnited States");

    RdaAssistant::Reset();
    RdaAssistantPushes().CombineCombinableFields = true;
    RdaAssistant::AuthorityAddField370Country(record);
    ASSERT_EQ(RdaAssistant::MessageCount(), 2);
    RdaAssistant::SetMessageIndex(2);
    EXPECT_EQ(RdaAssistant::MessageText(), "Add 370 $c: Canada");
    EXPECT_EQ(RdaAssistant::MessageOperatorCorrection(), "+S cCanada");
}

TEST_F(RdaStyle, SeparatingGivesOneValueAField) {
    Load(record, {{"100", "1 $aBrindle, Jon"},
                  {"370", "  $aParis$eLondon$s1900"},
                  {"376", "  $aFamily$bAnna$cGreat"},
                  {"385", "  $mAge$nx$aAdults$by"},
                  {"377", "  $aeng$afre"},
                  {"400", "1 $aBrindle, J.$aX"}});
    RdaAssistant::DiscombobulateFieldsInRecord(record);
    EXPECT_EQ(Texts(record, "370"), (Strings{"$aParis$s1900", "$eLondon$s1900"}));
    EXPECT_EQ(Texts(record, "376"), (Strings{"$aFamily$cGreat", "$bAnna$cGreat"}));
    EXPECT_EQ(Texts(record, "385"), (Strings{"$mAge$nx", "$aAdults$by"}));
    EXPECT_EQ(Texts(record, "377"), (Strings{"$aeng", "$afre"}));
    EXPECT_EQ(Texts(record, "400"), Strings{"$aBrindle, J.$aX"});
}

// Only the field of two values is separated: a 377 of two languages leaves the record's 368,
// 370s, 372 and 670 where and as they stand (taken out and put back, they were offered as
// deleted and added when the record was opened with no change allowed), a value a field
// already states is not added twice, and a 336 of two terms and two codes gives each term
// its own code.
TEST_F(RdaStyle, SeparatingTouchesOnlyTheFieldsOfSeveralValues) {
    auto fieldLines = [](const Utf8MarcRecordClass& r, bool with377) {
        Strings lines;
        for (const FieldView field : r.Fields())
            if (!field.IsControl() && (with377 || field.Tag() != "377"))
                lines.push_back(std::string(field.Tag()) + " " + Dollars(field.Text()));
        return lines;
    };
    Load(record, {{"110", "2 $aUniversitas Manado Raya"},
                  {"368", "  $aPublic universities and colleges$2lcsh"},
                  {"370", "  $cIndonesia$2naf"},
                  {"370", "  $eManado (Indonesia)$2naf"},
                  {"372", "  $aEducation, Higher$2lcsh"},
                  {"377", "  $aind$aeng"},
                  {"670", "  $aPedoman, 2019"}});
    const Strings others = fieldLines(record, false);
    RdaAssistant::DiscombobulateFieldsInRecord(record);
    EXPECT_EQ(fieldLines(record, false), others);
    EXPECT_EQ(Texts(record, "377"), (Strings{"$aind", "$aeng"}));

    Load(record, {{"100", "1 $aBrindle, Jon"}, {"377", "  $aeng"}, {"377", "  $aeng$afre"}});
    RdaAssistant::DiscombobulateFieldsInRecord(record);
    EXPECT_EQ(Texts(record, "377"), (Strings{"$aeng", "$afre"}));

    Load(record, {{"130", " 0$aSpringfield anthology"}, {"336", "  $atext$astill image$btxt$bsti$2rdacontent"}});
    RdaAssistant::DiscombobulateFieldsInRecord(record);
    EXPECT_EQ(Texts(record, "336"), (Strings{"$atext$btxt$2rdacontent", "$astill image$bsti$2rdacontent"}));
}

TEST_F(RdaStyle, SeparatingRunsTheFieldSplitterFirst) {
    RdaAssistant::SetRepeatedSubfieldSplitter(
        [](Utf8MarcRecordClass&, const std::string& tag, const std::string&, std::string& out) {
            if (tag != "510") return 0;
            out = "\x1F" "aOne\n\x1F" "aTwo";
            return 1;
        });
    Load(record, {{"510", "2 $aOne$aTwo"}});
    RdaAssistant::DiscombobulateFieldsInRecord(record);
    EXPECT_EQ(Texts(record, "510"), (Strings{"$aOne", "$aTwo"}));
}

TEST_F(RdaStyle, CombiningJoinsFieldsThatDifferOnlyInTheirValues) {
    RdaAssistantPushes().CombineCombinableFields = true;
    Load(record, {{"372", "  $aChemistry$2lcsh"}, {"372", "  $aPhysics$2lcsh"}, {"372", "  $aArt$2aat"},
                  {"374", "  $aChemists"}, {"374", "  $aChemists"}});
    RdaAssistant::DiscombobulateFieldsInRecord(record);
    EXPECT_EQ(Texts(record, "372"), (Strings{"$aChemistry$aPhysics$2lcsh", "$aArt$2aat"}));
    EXPECT_EQ(Texts(record, "374"), Strings{"$aChemists$aChemists"});
}

TEST_F(RdaStyle, IdentifiersStayWithTheirValue) {
    struct Case {
        const char* name;
        bool combine;
        test_records::Fields fields;
        const char* tag;
        Strings expected;
    };
    const std::string ger = "$0http://id.loc.gov/vocabulary/languages/ger";
    const std::string paris = "$1http://www.wikidata.org/entity/Q90";
    const std::vector<Case> cases = {
        {"377 $0 per value", false, {{"377", "  $ager" + ger + "$aita"}}, "377", {"$ager" + ger, "$aita"}},
        {"377 two identifiers", false, {{"377", "  $ager" + ger + "$0x$aita$0y"}}, "377",
         {"$ager" + ger + "$0x", "$aita$0y"}},
        {"370 $1 beside a common $2", false, {{"370", "  $aParis" + paris + "$eLyon$2naf"}}, "370",
         {"$aParis" + paris + "$2naf", "$eLyon$2naf"}},
        {"372 $0 after the common $2", false, {{"372", "  $aChemistry$aMusic$2lcsh$0sh1"}}, "372",
         {"$aChemistry$2lcsh", "$aMusic$0sh1$2lcsh"}},
        {"385 $0 after a value's partner", false, {{"385", "  $aAdults$by$0u1$mAge$nx"}}, "385",
         {"$aAdults$by$0u1", "$mAge$nx"}},
        {"$0 before any value", false, {{"374", "  $0u$aChemists$aPoets"}}, "374",
         {"$aChemists$0u", "$aPoets$0u"}},
        {"one value keeps its $0", false, {{"377", "  $ager" + ger}, {"377", "  $aita$afre"}}, "377",
         {"$ager" + ger, "$aita", "$afre"}},
        {"combining keeps each $0 next to its value", true,
         {{"372", "  $aChemistry$0sh1$2lcsh"}, {"372", "  $aMusic$0sh2$2lcsh"}, {"372", "  $aArt$2lcsh"}}, "372",
         {"$aChemistry$0sh1$aMusic$0sh2$aArt$2lcsh"}},
        {"combining 377", true, {{"377", "  $ager" + ger}, {"377", "  $aita"}}, "377", {"$ager" + ger + "$aita"}},
    };
    for (const Case& c : cases) {
        RdaAssistantPushes().CombineCombinableFields = c.combine;
        Load(record, c.fields);
        RdaAssistant::DiscombobulateFieldsInRecord(record);
        EXPECT_EQ(Texts(record, c.tag), c.expected) << c.name;
    }
}

TEST_F(RdaStyle, SeparatingAndCombiningGoBackAndForth) {
    const test_records::Fields given = {{"372", "  $aChemistry$0sh1$aMusic$0sh2$2lcsh"}};
    Load(record, given);
    RdaAssistant::DiscombobulateFieldsInRecord(record);
    EXPECT_EQ(Texts(record, "372"), (Strings{"$aChemistry$0sh1$2lcsh", "$aMusic$0sh2$2lcsh"}));
    RdaAssistantPushes().CombineCombinableFields = true;
    RdaAssistant::DiscombobulateFieldsInRecord(record);
    EXPECT_EQ(Texts(record, "372"), Strings{"$aChemistry$0sh1$aMusic$0sh2$2lcsh"});
}

TEST_F(RdaStyle, TheComplex046FlagTellsOfTheLastSettling) {
    RdaAssistantPushes().Combine046Fields = true;
    Load(record, {{"046", "  $f1950"}, {"046", "  $f1951"}});
    RdaAssistant::DiscombobulateFieldsInRecord(record);
    EXPECT_TRUE(RdaAssistant::Complex046Fields());
    RdaAssistant::Reset();
    EXPECT_TRUE(RdaAssistant::Complex046Fields());  // the message list's reset keeps it

    Load(record, {{"046", "  $f1950"}, {"046", "  $f1950-05"}});
    RdaAssistant::DiscombobulateFieldsInRecord(record);
    EXPECT_FALSE(RdaAssistant::Complex046Fields());
    EXPECT_EQ(Texts(record, "046"), Strings{"$f1950-05"});

    Load(record, {{"046", "  $f1950"}, {"046", "  $f1951"}});
    RdaAssistant::DiscombobulateFieldsInRecord(record);
    RdaAssistantPushes().Combine046Fields = false;
    RdaAssistant::DiscombobulateFieldsInRecord(record);
    EXPECT_FALSE(RdaAssistant::Complex046Fields());
}

// What settling a copy gives, read the plain way (the copy read, then settled) and the
// short way, which reads no copy of a record with no field the settling looks at. Each
// row is settled after a record whose 046 dates disagree, so that the flag has to be set
// anew.
TEST_F(RdaStyle, ACopyIsSettledAsItsRecordWouldBe) {
    struct Settled {
        std::string text;
        Strings messages;
        bool complex046 = false;
    };
    const auto settle = [&](bool plainly, Utf8MarcRecordClass& copy) {
        Utf8MarcRecordClass disagreeing;
        Load(disagreeing, {{"046", "  $f1950"}, {"046", "  $f1951"}});
        const bool combine046 = RdaAssistantPushes().Combine046Fields;
        RdaAssistantPushes().Combine046Fields = true;
        RdaAssistant::DiscombobulateFieldsInRecord(disagreeing);
        RdaAssistantPushes().Combine046Fields = combine046;
        RdaAssistant::Reset();
        const std::string text = record.MarcRecordOut();
        if (plainly) {
            copy.SetMarcRecordIn(text);
            RdaAssistant::DiscombobulateFieldsInRecord(copy);
        } else {
            RdaAssistant::DiscombobulateCopyOf(record, text, &copy);
        }
        Settled out{copy.FldCount() > 0 ? copy.MarcRecordOut() : text, {}, RdaAssistant::Complex046Fields()};
        for (int i = 1; i <= RdaAssistant::MessageCount(); ++i) {
            RdaAssistant::SetMessageIndex(i);
            out.messages.push_back(RdaAssistant::MessageText() + " @" +
                                   std::to_string(RdaAssistant::MessageFldPointer()));
        }
        return out;
    };
    struct Case {
        const char* name;
        test_records::Fields fields;
        bool copyRead;
    };
    const std::string bibliographic = "00000nam a2200000 a 4500";
    const std::vector<Case> cases = {
        {"046 dates that agree",
         {{"100", "1 $aHarrow, Ada"}, {"046", "  $f1950$2edtf"}, {"046", "  $f1950-05-12$2edtf"}},
         true},
        {"046 dates that disagree", {{"046", "  $f1950"}, {"046", "  $f1951"}}, true},
        {"336 of two terms", {{"336", "  $3vol. 1$atext$btxt$astill image$bsti$3vol. 2$2rdacontent"}}, true},
        {"370 of two places", {{"100", "1 $aHarrow, Ada"}, {"370", "  $aParis$eLyon"}}, true},
        {"two 372", {{"372", "  $aMusic$2lcsh"}, {"372", "  $aChemistry$2lcsh"}}, true},
        {"377 of two codes", {{"377", "  $aeng$afre"}}, true},
        {"500 of two names", {{"100", "1 $aHarrow, Ada"}, {"500", "1 $aBrindle, Jon$aMoss, Kay"}}, true},
        {"043 of two codes", {{"043", "  $an-us---$ae-fr---"}}, true},
        {"511 of two names", {{"111", "2 $aFestival"}, {"511", "2 $aFestival A$aFestival B"}}, true},
        {"370 of a place, 372 of two terms", {{"370", "  $aParis"}, {"372", "  $aMusic$aArt"}}, true},
        {"none of them", {{"100", "1 $aHarrow, Ada"}, {"400", "1 $aHarrow, A.$aX"}, {"670", "  $aIts title"}}, false},
        // Fields of those tags that no step changes or tells of, whatever order their
        // fields and subfields are filed in: one value each, one field of each processed
        // tag, and a field of two values that the splitter leaves for its identifier.
        {"500 of one name", {{"100", "1 $aHarrow, Ada"}, {"500", "1 $aBrindle, Jon$tIts title"}}, false},
        {"043 of one code", {{"043", "  $an-us---"}, {"670", "  $aIts title"}}, false},
        {"511 of two names and an identifier", {{"511", "2 $aFestival A$aFestival B$0n80012345"}}, false},
        {"one value of each processed tag",
         {{"336", "  $atext$2rdacontent"},
          {"370", "  $aParis$0http://id.loc.gov/authorities/names/n79021783"},
          {"372", "  $aMusic$2lcsh"},
          {"374", "  $aComposers$2lcsh"},
          {"377", "  $afre"}},
         false},
        {"no field", {}, false},
    };
    for (const bool combine : {false, true}) {
        for (const bool report : {false, true}) {
            for (const Case& c : cases) {
                for (const std::string& leader : {kLeader, bibliographic}) {
                    SCOPED_TRACE(std::string(c.name) + (combine ? ", combining" : ", separating") +
                                 (report ? ", report only" : "") + ", leader " + leader);
                    RdaAssistantPushes().Combine046Fields = true;
                    RdaAssistantPushes().CombineCombinableFields = combine;
                    RdaAssistantPushes().MakeNoChange = report;
                    Load(record, c.fields, leader);
                    Utf8MarcRecordClass plainCopy, shortCopy;
                    const Settled plain = settle(true, plainCopy);
                    const Settled made = settle(false, shortCopy);
                    EXPECT_EQ(shortCopy.FldCount() > 0, c.copyRead);
                    EXPECT_EQ(made.text, plain.text);
                    EXPECT_EQ(made.messages, plain.messages);
                    EXPECT_EQ(made.complex046, plain.complex046);
                }
            }
        }
    }
    // A splitter put in place may split a field of any tag: every copy is read.
    RdaAssistant::SetRepeatedSubfieldSplitter(
        [](Utf8MarcRecordClass&, const std::string& tag, const std::string&, std::string& out) {
            if (tag != "670") return 0;
            out = "\x1F" "aOne\n\x1F" "aTwo";
            return 1;
        });
    RdaAssistantPushes() = RdaAssistantValues{};
    Load(record, {{"100", "1 $aHarrow, Ada"}, {"670", "  $aIts title"}});
    Utf8MarcRecordClass copy;
    settle(false, copy);
    EXPECT_EQ(Texts(copy, "670"), (Strings{"$aOne", "$aTwo"}));
}

TEST_F(RdaStyle, Merging046Fields) {
    RdaAssistantPushes().Combine046Fields = true;
    RdaAssistantPushes().CombineCombinableFields = true;
    Load(record, {{"046", "  $f1950$2edtf"}, {"046", "  $f1950-05-12$2edtf"}});
    RdaAssistant::DiscombobulateFieldsInRecord(record);
    EXPECT_EQ(Texts(record, "046"), Strings{"$f1950-05-12$2edtf"});

    Load(record, {{"046", "  $f1950"}, {"046", "  $f1951"}});
    bool complex = false;
    RdaAssistant::Discombobulate046Fields_Combine(record, complex);
    EXPECT_TRUE(complex);
    EXPECT_EQ(Texts(record, "046"), (Strings{"$f1950", "$f1951"}));

    RdaAssistantPushes().MakeNoChange = true;
    Load(record, {{"046", "  $f1950$2edtf"}, {"046", "  $f1950-05-12$2edtf"}});
    complex = false;
    RdaAssistant::Discombobulate046Fields_Combine(record, complex);
    EXPECT_FALSE(complex);
    EXPECT_EQ(Texts(record, "046").size(), 2u);
    ASSERT_EQ(RdaAssistant::MessageCount(), 1);
    RdaAssistant::SetMessageIndex(1);
    // The offer loses what change mode loses above: the date that says less, in the first
    // field, not the fuller 1950-05-12.
    EXPECT_EQ(RdaAssistant::MessageText(), "046 redundant subfield: $f 1950");
    int first = 0;
    for (const FieldView f : record.FindFields("046")) {
        first = f.Index();
        break;
    }
    EXPECT_EQ(RdaAssistant::MessageOperatorCorrection(), "-S " + std::to_string(first) + " 0");
}

}  // namespace
