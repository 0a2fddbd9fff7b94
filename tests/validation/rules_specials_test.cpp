// The numbered special tests and forces, each on a small record in test and in force
// mode: the result, the field they leave in the fields-involved list, the record and
// the messages. A test never changes the record.

#include <gtest/gtest.h>

#include <fstream>

#include "rules_support.h"

using namespace rules_test;
using validation_test::Fields;

namespace {

const std::string kRules008 = "021207n| acannaabn          |n aac     d";

struct SpecialCase {
    const char* what;
    Fields fields;
    const char* involved;  // tags put in the list, in record order ("000" the leader)
    const char* item;
    bool force;
    int result;
    std::string entry;                  // the first entry's text afterwards ("" not checked)
    std::vector<std::string> messages;  // "E tag text|correction" and "C text", in order
    std::vector<std::string> record;    // the record's fields afterwards (empty: not checked)
};

class Specials : public ::testing::Test {
protected:
    void SetUp() override {
        validation_test::IsolateUserConfiguration();
        folder_ = validation_test::NewTempFolder("specials");
        v_ = std::make_unique<CertanClassUtf8>();
        v_->SetConfigurationFilePath(folder_.string());
        std::ofstream(folder_ / "terms.txt") << "Fiction\nDrama\n\nPoetry\n";
        std::ofstream(folder_ / "codes.cfg") << "[LanguagesByCode]\neng=English\n";
    }

    void RunCases(const std::vector<SpecialCase>& cases) {
        for (const SpecialCase& c : cases) {
            RuleEngine& e = v_->Rules();
            auto record = Record(c.fields);
            MessageCentral().ResetAll();
            Involve(e, *record, c.involved);
            if (std::string(c.involved).find("000") != std::string::npos) e.AppendLeaderEntry(*record);
            const std::vector<std::string> before = FieldLineList(*record);
            MatchItem item = Item(e, c.item);
            ASSERT_GT(item.Type, 0) << c.item;
            const int result = c.force ? e.RunSpecialForceRule(*record, item) : e.RunSpecialTestRule(*record, item);
            const std::string label = std::string(c.what) + " (" + c.item + (c.force ? ", force)" : ", test)");
            EXPECT_EQ(result, c.force ? 5 : c.result) << label;
            if (!c.entry.empty()) {
                ASSERT_GE(e.FieldsInvolvedCount, 1) << label;
                EXPECT_EQ(Dollars(e.aFieldsInvolved[1].FieldText), c.entry) << label;
            }
            std::vector<std::string> messages;
            for (const std::string& l : ErrorLines()) messages.push_back("E " + l);
            for (const std::string& l : ShownChanges()) messages.push_back("C " + l);
            EXPECT_EQ(messages, c.messages) << label;
            if (!c.force) {
                EXPECT_EQ(FieldLineList(*record), before) << label << ": a test changed the record";
            }
            if (!c.record.empty()) {
                EXPECT_EQ(FieldLineList(*record), c.record) << label;
            }
        }
    }

    validation_test::fs::path folder_;
    std::unique_ptr<CertanClassUtf8> v_;
};

}  // namespace

TEST_F(Specials, PositionsAndCounts) {
    const Fields name = {{"001", "IISGa1"}, {"008", kRules008}, {"100", "0 $aMaloy, Eileen$q(E.)$c "}, {"650", " 0$aA"},
                         {"651", " 0$aB"}};
    RunCases({
        {"position holds a code of the set", name, "008", "<1:008/06,n>", false, 3, "", {}, {}},
        {"position outside the set", name, "008", "<1:008/06,x>", false, 4, "", {}, {}},
        {"positions past the end pass", name, "008", "<1:008/39-45,d>", false, 3, "", {}, {}},
        {"leader position", name, "000", "<1:000/05,n>", false, 3, "", {}, {}},
        {"no field involved", name, "100", "<1:008/06,n>", false, 5, "", {}, {}},
        {"range 6 of three positions tests two", name, "008", "<6:008/07-09,|>", false, 3, "", {}, {}},
        {"range 6 past the end does not hold", name, "008", "<6:008/45-47,x>", false, 4, "", {}, {}},
        {"subfield form", name, "100", "<6:100/q,()>", false, 3, "", {}, {}},
        {"subfield form, no such character", name, "100", "<6:100/a,#>", false, 4, "", {}, {}},
        {"subfield form, subfield absent", name, "100", "<6:100/b,x>", false, 5, "", {}, {}},
        {"subfield form, empty subfield", name, "100", "<6:100/c,x>", false, 4, "", {}, {}},
        {"count of a first field", name, "100", "<14:001,=,1>", false, 3, "", {}, {}},
        {"count by mask", name, "100", "<14:6XX,>,1>", false, 3, "", {}, {}},
        {"count by mask fails", name, "100", "<14:6XX,>,2>", false, 4, "", {}, {}},
        {"count of subfields in the involved field", name, "100", "<14:100/aqc,=,3>", false, 3, "", {}, {}},
        {"involved-field form without such a field does not hold", name, "100", "<14:670/a,=,0>", false, 4, "", {}, {}},
        {"count by indicator", name, "100", "<14:650:2=0,=,1>", false, 3, "", {}, {}},
        {"counts equal", name, "100", "<15:650,651>", false, 3, "", {}, {}},
        {"counts differ", name, "100", "<15:100,400>", false, 4, "", {}, {}},
        {"both absent", name, "100", "<15:670,670>", false, 5, "", {}, {}},
    });
}

TEST_F(Specials, ValuesTagsAndDates) {
    const Fields name = {{"005", "20021207110052.0"}, {"008", kRules008}, {"046", "  $f1995$g1990"},
                         {"100", "0 $aMaloy, Eileen"}, {"400", "0 $aMaloy, E."}, {"650", " 0$aA$x10$x9"}};
    RunCases({
        {"length above", name, "100", "<4:100/a,>,3>", false, 3, "", {}, {}},
        {"length not below", name, "100", "<4:100/a,<,3>", false, 4, "", {}, {}},
        {"record year after", name, "100", "<11:2001,>=>", false, 3, "", {}, {}},
        {"005 year", name, "100", "<11:2011,>,005>", false, 4, "", {}, {}},
        {"mask of headings", name, "100", "<12:1xx>", false, 3, "", {}, {}},
        {"range of tags", name, "100", "<12:600-651>", false, 3, "", {}, {}},
        {"list of tags", name, "100", "<12:110,111,130>", false, 4, "", {}, {}},
        {"portions compare as texts", name, "008", "<38:008/00-01,005/2-3,=>", false, 3, "", {}, {}},
        {"portion against a value", name, "008", "<39:008/06,=,n>", false, 3, "", {}, {}},
        {"ordinal comparison", name, "650", "<39:650/0-1,<,9>", false, 4, "", {}, {}},
        {"text in a range of tags", name, "100", "<41:1XX,{maloy>", false, 3, "", {}, {}},
        {"text absent from the range", name, "100", "<41:6XX,Maloy>", false, 4, "", {}, {}},
        {"dates with a tolerance", name, "046", "<46:046/f,046/g,1,4,<=,5>", false, 3, "", {}, {}},
        {"dates as texts", name, "046", "<46:046/f,046/g,1,4,<=>", false, 4, "", {}, {}},
        {"date form YYYY", name, "046", "<45:046/f,yyyy>", false, 3, "", {}, {}},
        {"date form of the wrong length", name, "046", "<45:046/f,YYYYMM>", false, 4, "", {}, {}},
        {"re-tag", name, "400", "<18:400,500>", true, 5, "", {"C 400 changed to 500"}, {}},
        {"rename subfield codes", name, "650", "<48:650,x,9,v>", true, 5, "$aA$v10$v9", {"C 650 $x changed to $v"}, {}},
        {"rename as a test", name, "650", "<48:650,x,1,v>", false, 4, "", {}, {}},
    });
}

TEST_F(Specials, WrappersLeadCharactersAndCase) {
    const Fields f = {{"008", kRules008},
                      {"100", "0 $a[Maloy, Eileen]"},
                      {"245", "00$aTitle$hsound recording :$bsub"},
                      {"490", "0 $a(Series)$v(v. 3)"},
                      {"505", "0 $aA--B -- C"},
                      {"670", "  $a.-Source$bp. 3"}};
    RunCases({
        {"field wrappers as a test", f, "100", "<13:100,[]>", false, 3, "", {}, {}},
        {"field wrappers removed", f, "100", "<13:100,[]>", true, 5, "$aMaloy, Eileen",
         {"C Wrapper characters removed from 100 field"}, {}},
        {"subfield wrappers as a test", f, "100", "<21:100/a,[]>", false, 3, "", {}, {}},
        {"subfield without wrappers", f, "245", "<21:245/a,[]>", false, 4, "", {}, {}},
        {"subfield wrappers removed", f, "100", "<21:100/a,[]>", true, 5, "$aMaloy, Eileen",
         {"C Wrapper characters removed from 100/|a"}, {}},
        {"245 $h wrapped, its punctuation outside", f, "245", "<22:245/h,[]>", true, 5,
         "$aTitle$h[sound recording] :$bsub", {"C Wrapper characters added to 245/h"}, {}},
        {"lead characters as a test", f, "670", "<23:670/a,{.->", false, 3, "", {}, {}},
        {"lead characters removed", f, "670", "<23:670/a,{.->", true, 5, "$aSource$bp. 3",
         {"C Lead characters removed from 670/|a"}, {}},
        {"first letter as a test", f, "670", "<24:670/b>", false, 4, "", {}, {}},
        {"first letter upper-cased", f, "670", "<24:670/b>", true, 5, "$a.-Source$bP. 3",
         {"C First letter upper-cased in 670/|b"}, {}},
        {"wrappers after the first subfield", f, "490", "<25:490,()>", true, 5, "$a(Series)$vv. 3",
         {"C Wrapper characters removed from 490 field"}, {}},
        {"blanks around double hyphens", f, "505", "<33:505>", true, 5, "$aA -- B -- C",
         {"C Blanks put around \"--\" in 505"}, {}},
        {"double hyphens as a test", f, "505", "<33:505>", false, 4, "", {}, {}},
    });
}

TEST_F(Specials, FieldChangesAdditionsAndReferences) {
    const Fields f = {{"008", kRules008},
                      {"100", "1 $aMaloy, Eileen,$d1900-"},
                      {"400", "1 $aHis$tCollected works"},
                      {"410", "2 $aIts$tAnnual report"},
                      {"670", "  $aAAA$qBBB$dCCC"},
                      {"300", "  $ab$bbanana"}};
    RunCases({
        {"delete every $d", f, "100", "<27:100/d>", true, 5, "$aMaloy, Eileen,", {"C 100/d deleted"}, {}},
        {"delete every $d as a test", f, "100", "<27:100/d>", false, 5, "",
         {"E 100 Delete 100/d|%F 1 1001 $aMaloy, Eileen,"}, {}},
        {"remove one subfield by value", f, "670", "<27:670/q,BBB>", true, 5, "$aAAA$dCCC", {"C 670/q=BBB replaced"}, {}},
        {"add a subfield", f, "670", "<37:670,|bTwo_words>", true, 5, "$aAAA$qBBB$dCCC$bTwo words",
         {"C Subfield b added to 670 field"}, {}},
        {"add a subfield as a test", f, "670", "<37:670,|bTwo_words>", false, 5, "",
         {"E 670 670 add $b Two words|+S 4 bTwo words"}, {}},
        {"change a subfield in place", f, "670", "<40:670,|q,|qX_Y>", true, 5, "$aAAA$qX Y$dCCC", {"C 670 field changed"}, {}},
        {"change a subfield to another code", f, "670", "<40:670,|q,|cX_Y>", true, 5, "$aAAA$dCCC$cX Y",
         {"C 670 field changed"}, {}},
        {"replacement holding the search text ends", f, "300", "<43:300/b,a,aa>", true, 5, "$ab$bbaanaanaa",
         {"C 300 $b \"a\" replaced by \"aa\""}, {}},
        {"search text present as a test", f, "300", "<43:300/b,an,x>", false, 4, "", {}, {}},
        {"possessive reference rewritten from the heading", f, "400", "<32:400>", true, 5,
         "$aMaloy, Eileen,$d1900-$tCollected works", {"C 400 field changed"}, {}},
        {"possessive reference with a blank second indicator", f, "400", "<32:400>", false, 4, "",
         {"E 400 Indicator 2 of 400 should be '1'|"}, {}},
        {"possessive corporate reference in a personal record", f, "410", "<32:410>", false, 4, "",
         {"E 410 Tag 410 does not match tag 100|"}, {}},
    });
}

TEST_F(Specials, AuthorityRepairs) {
    const Fields f = {{"008", kRules008},
                      {"034", "  $dW1510027$eW1510027$fN0630410"},
                      {"046", "  $f1950-03-15$g1975-06-30"},
                      {"100", "1 $aMaloy, Eileen,$d1901-"},
                      {"370", "  $cFrance$cItaly$2naf"},
                      {"372", "  $amathematics--history"},
                      {"651", " 0$aChicago (Ill.)$vMaps"},
                      {"675", "  $aWho's who (1990)$aOther"}};
    RunCases({
        {"$2 edtf added", f, "046", "<54>", true, 5, "",
         {"C 046 added $2 edtf"},
         {"008 " + kRules008, "034   $dW1510027$eW1510027$fN0630410", "046   $f1950-03-15$g1975-06-30$2edtf",
          "100 1 $aMaloy, Eileen,$d1901-", "370   $cFrance$cItaly$2naf", "372   $amathematics--history",
          "651  0$aChicago (Ill.)$vMaps", "675   $aWho's who (1990)$aOther"}},
        {"repeated subfields split off", f, "370", "<55:370/c/2>", true, 5, "",
         // The field left with only its kept $2 goes; the message centre keeps one of
         // two equal messages.
         {"C 370 added"},
         {"008 " + kRules008, "034   $dW1510027$eW1510027$fN0630410", "046   $f1950-03-15$g1975-06-30",
          "100 1 $aMaloy, Eileen,$d1901-", "372   $amathematics--history", "651  0$aChicago (Ill.)$vMaps",
          "675   $aWho's who (1990)$aOther", "370   $cFrance$2naf", "370   $cItaly$2naf"}},
        {"subfield length", f, "100", "<55:100/a,<=,14>", false, 3, "", {}, {}},
        {"subfield length too long", f, "100", "<55:100/a,<,14>", false, 4, "", {}, {}},
        {"death date as a test", f, "100", "<56>", false, 5, "", {"E 100 Add death date to 100 field|%S 2 d1901-1975"}, {}},
        {"death date added", f, "100", "<56>", true, 5, "", {"C 100 $d changed from 1901-"}, {}},
        {"034 pair as a test", f, "034", "<57>", false, 5, "", {"E 034 034 add $g|"}, {}},
        {"034 pair completed", f, "034", "<57>", true, 5, "", {"C 034 add $g"}, {}},
        {"first words capitalized", f, "372", "<51:372/a,+>", true, 5, "", {"C 372 $a changed from mathematics--history"}, {}},
        {"first words as a test", f, "372", "<51:372/a,+>", false, 4, "", {}, {}},
        {"675 citations to convert", f, "100", "<53>", false, 3, "",
         {"E 675 675: convert where possible to 1 670|%6"}, {}},
        {"form subdivision to a genre term", f, "651", "<50:v;Maps;;Maps>", true, 5, "$aChicago (Ill.)",
         {"C 651 form subdivision Maps changed", "C 655 added"}, {}},
        {"form subdivision as a test", f, "651", "<50:v;Maps;;Maps>", false, 5, "",
         {"E 651 651: form subdivision Maps belongs in a 655 (Maps)|"}, {}},
    });
    // The repairs the forces made.
    RuleEngine& e = v_->Rules();
    auto record = Record(f);
    Involve(e, *record, "100 034 372");
    for (const char* spec : {"<56>", "<57>", "<51:372/a,+>"}) {
        MatchItem item = Item(e, spec);
        e.RunSpecialForceRule(*record, item);
    }
    const std::vector<std::string> lines = FieldLineList(*record);
    EXPECT_EQ(lines[1], "034   $dW1510027$eW1510027$fN0630410$gN0630410");
    EXPECT_EQ(lines[3], "100 1 $aMaloy, Eileen,$d1901-1975");
    EXPECT_EQ(lines[5], "372   $aMathematics--History");
}

TEST_F(Specials, WordListsScriptsAndLanguages) {
    const Fields f = {{"008", kRules008}, {"041", "  $aeng"}, {"130", " 0$aWorks.$lEnglish"},
                      {"650", " 0$aPoetry"}, {"651", " 0$afiction"}, {"100", "1 $a\xD0\x9C\xD0\xB0\xD0\xBB\xD0\xBE\xD0\xB9"}};
    RunCases({
        {"value in the list", f, "651", "<47:651/a,terms.txt,N>", false, 3, "", {}, {}},
        {"exact value not in the list", f, "651", "<47:651/a,terms.txt>", false, 4, "", {}, {}},
        {"lines after the first empty one are no words", f, "650", "<47:650/a,terms.txt>", false, 4, "", {}, {}},
        {"language of $l", f, "130", "<17:130>", false, 3, "", {}, {}},
        {"non-Latin heading", f, "100", "<49:*>", false, 3, "", {}, {}},
        {"non-Latin outside the tags named", f, "100", "<49:6XX>", false, 4, "", {}, {}},
    });
    // The value not found fills the rule's message; a list outside the configuration
    // folder is refused once, with the rule item and the reason.
    RuleEngine& e = v_->Rules();
    auto record = Record(f);
    Involve(e, *record, "650");
    MatchItem listed = Item(e, "<47:650/a,terms.txt>");
    e.RunSpecialTestRule(*record, listed);
    EXPECT_EQ(e.FillExtraErrorInfo("Term %% not in the list"), "Term Poetry not in the list");
    MessageCentral().ResetAll();
    MatchItem outside = Item(e, "<47:650/a,../terms.txt>");
    EXPECT_EQ(e.RunSpecialTestRule(*record, outside), 4);
    EXPECT_EQ(e.RunSpecialTestRule(*record, outside), 4);
    const std::vector<std::string> errors = ErrorRows();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("<47:650/a,../terms.txt> ignored: the word-list file ../terms.txt lies outside"),
              std::string::npos)
        << errors[0];
}

TEST_F(Specials, LccnsAndStandardNumbers) {
    const Fields f = {{"008", kRules008},
                      {"010", "  $a   85123456 "},
                      {"016", "  $a731234567E"},
                      {"020", "  $a0-306-40615-2 (pbk.)$z0306406153"},
                      {"022", "  $a0000-006x"},
                      {"100", "1 $aMaloy, Eileen"},
                      {"670", "  $aSource"}};
    const Fields hyphenated = {{"008", kRules008}, {"010", "  $a85-1234"}, {"100", "1 $aMaloy, Eileen"}};
    const Fields wrongCheck = {{"008", kRules008}, {"020", "  $a0306406153"}, {"100", "1 $aMaloy, Eileen"}};
    RunCases({
        {"LCCN of the old form", f, "010", "<10:010/a>", false, 3, "", {}, {}},
        {"LCCN of two year digits and a hyphenated serial", hyphenated, "010", "<10:010/a>", false, 5, "",
         // The findings of one number: one message on one line.
         {"E 010 Suffix in 010 (85-1234) missing; should be space; Prefix required in 010 (85-1234)|"}, {}},
        {"LCCN cleaned up", hyphenated, "010", "<10:010/a>", true, 5, "$a   85001234 ",
         {"C 010 subfield $a cleaned up (original:85-1234: modified:   85001234 :)"}, {}},
        {"016 number written with its blanks", f, "016", "<10:016/a>", true, 5, "$a 731234567E ",
         {"C 016 subfield $a cleaned up (original:731234567E: modified: 731234567E :)"}, {}},
        {"ISBN with hyphens as a test", f, "020", "<10:020/a>", false, 5, "",
         {"E 020 Remove hyphen(s) from ISBN (0-306-40615-2 (pbk.))|"}, {}},
        {"ISBN cleaned up", f, "020", "<10:020/a>", true, 5, "$a0306406152 (pbk.)$z0306406153",
         {"C 020 subfield $a cleaned up (original:0-306-40615-2 (pbk.): modified:0306406152 (pbk.):)"}, {}},
        {"ISBN with a wrong check digit", wrongCheck, "020", "<10:020/a>", false, 5, "",
         {"E 020 Check-digit in ISBN (0306406153) improper; revise, move to subfield $z, or delete subfield|"}, {}},
        {"invalid ISBN moved to $z", wrongCheck, "020", "<10:020/a,020/z>", true, 5, "$z0306406153",
         {"C 020 subfield $a (0306406153) moved to $z"}, {}},
        {"ISSN check character upper-cased", f, "022", "<10:022/a>", true, 5, "$a0000-006X",
         {"C 022 subfield $a cleaned up (original:0000-006x: modified:0000-006X:)"}, {}},
        {"tags of the two subfields differ", f, "020", "<10:010/a,020/z>", false, 5, "",
         {"E 010 Rule item <10:010/a,020/z> ignored: the second subfield must be of the same field and have another code|"},
         {}},
    });
}

TEST_F(Specials, CodedPositionsAndTheCenturyOfTheRecord) {
    std::string codes = kRules008;
    codes.replace(18, 4, "ba  ");
    std::string repeated = kRules008;
    repeated.replace(18, 4, "abab");
    std::string sixtySix = kRules008;
    sixtySix.replace(0, 2, "66");
    const Fields f = {{"008", codes}, {"100", "1 $aMaloy, Eileen"}, {"300", "  $a120 p. :$bill., maps"}, {"546", "  $afre"}};
    const Fields blank = {{"008", kRules008}, {"300", "  $a120 p. :$bill., maps"}};
    const Fields twice = {{"008", repeated}};
    const Fields old = {{"008", sixtySix}};
    RunCases({
        {"code from another field as a test", f, "008 546", "<2:008/35-37,546/a>", false, 5, "",
         {"E 008 Change 008/35 to fre|%8 35 3 fre"}, {}},
        {"code from another field put in", f, "008 546", "<2:008/35-37,546/a>", true, 5,
         codes.substr(0, 35) + "fre" + codes.substr(38), {"C 008/35 changed to 'fre'"}, {}},
        {"codes put in order", f, "008", "<5:008/18-21>", true, 5, codes.substr(0, 18) + "ab  " + codes.substr(22),
         {"C Order of 4 codes in 008 field at position 18 changed"}, {}},
        {"codes out of order as a test", f, "008", "<5:008/18-21>", false, 4, "", {}, {}},
        {"illustration codes agree with the 300", f, "008", "<7>", false, 3, "", {}, {}},
        {"illustration codes derived from the 300", blank, "008", "<7>", true, 5,
         kRules008.substr(0, 18) + "ab  " + kRules008.substr(22),
         {"C Illustration codes in 008 field set to match 300 field"}, {}},
        {"repeated codes removed", twice, "008", "<9:008/18-21>", true, 5,
         kRules008.substr(0, 18) + "ab  " + kRules008.substr(22),
         {"C Redundant codes removed and remaining codes resorted in 008 field at position 18"}, {}},
        // 008/00-01 of 66 is 2066 by the validator's one century rule.
        {"record year of a record entered in 66", old, "008", "<11:2000,>=>", false, 3, "", {}, {}},
    });
}

TEST_F(Specials, RemainingTestForms) {
    std::string dated = kRules008;
    dated.replace(7, 4, "1998");
    std::string repeated = kRules008;
    repeated.replace(18, 4, "abab");
    const Fields f = {{"008", dated},
                      {"046", "  $s1998"},
                      {"111", "2 $aConference$d(1998 :$cParis)"},
                      {"260", "  $aParis :$bX,$cc1998."},
                      {"490", "0 $a(Series)$v(v. 3)"},
                      {"670", "  $aHistory of Paris, 1998$bp. 3 (history of Paris)"}};
    const Fields otherYear = {{"008", dated}, {"046", "  $s2001"}, {"111", "2 $aConference$d(1998 :$cParis)"},
                              {"260", "  $c[19--?]"}};
    const Fields twice = {{"008", repeated}};
    RunCases({
        {"26X date agrees with 008", f, "260", "<42>", false, 3, "", {}, {}},
        {"26X date differs from 008", otherYear, "260", "<42>", false, 5, "",
         {"E 260 First date in 26X $c (1900) does not match date in 008/07-10 (1998)|"}, {}},
        {"conference dates agree", f, "111", "<54>", false, 3, "", {}, {}},
        {"conference dates disagree", otherYear, "111", "<54>", false, 4, "", {}, {}},
        {"citation parts repeat each other", f, "670", "<52:670/b,670/a,2>", false, 5, "",
         {"E 670 670 $b (P 3 HISTOR...) redundant with 670 $a (HISTORY OF...): HISTORY PARIS|"}, {}},
        {"wrappers as a test of 22", f, "490", "<22:490/v,()>", false, 3, "", {}, {}},
        {"wrappers after the first subfield as a test", f, "490", "<25:490,()>", false, 4, "", {}, {}},
        {"subfield to change is present", f, "670", "<40:670,|b,|bX>", false, 4, "", {}, {}},
        {"repeated codes as a test", twice, "008", "<9:008/18-21>", false, 4, "", {}, {}},
    });
}
