// The rule engine: digestion of items, the rule-line grammar, the rule file, conditions,
// the passes with their reports and force actions, and the special-rule runner.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "platform/error.h"
#include "rules_support.h"

using namespace rules_test;
using validation_test::Fields;

namespace {

// An 008 of 40 positions with the given characters put in.
std::string Fixed008(std::initializer_list<std::pair<int, char>> at) {
    std::string text = "860211n| azannaabn          |a aaa      ";
    for (const auto& [position, c] : at) text[static_cast<size_t>(position)] = c;
    return text;
}

class Rules : public ::testing::Test {
protected:
    void SetUp() override {
        validation_test::IsolateUserConfiguration();
        folder_ = validation_test::NewTempFolder("rules");
        v_ = std::make_unique<CertanClassUtf8>();
        v_->SetConfigurationFilePath(folder_.string());
        MessageCentral().ResetAll();
    }
    RuleEngine& E() { return v_->Rules(); }

    // Reads a rule file of these lines (the sections written by the caller).
    void Load(const std::string& text) {
        std::ofstream(folder_ / "authvalid.cfg", std::ios::binary) << text;
        E().ReadRules();
    }

    validation_test::fs::path folder_;
    std::unique_ptr<CertanClassUtf8> v_;
};

std::string Describe(const MatchItem& m) {
    return m.Tag + "|" + Dollars(m.SubfieldCode) + "|" + std::to_string(m.Type) + "|" + std::to_string(m.Start) + "|" +
           std::to_string(m.Length) + "|" + std::to_string(m.Negated) + "|" + m.Value + "|" +
           std::to_string(m.CompareMode);
}

}  // namespace

TEST_F(Rules, DigestionTurnsEachItemFormIntoItsMatchItem) {
    const std::string society = v_->WorkingRecord1().NormString("society", true, "V");
    struct Case {
        const char* spec;
        std::vector<std::string> items;
        int join;
    } cases[] = {
        {"100", {"100|  |-1|0|0|0||0"}, -1},
        {"100!", {"100|  |-1|0|0|-1||0"}, -1},
        {"110/a", {"110|$a|-2|0|0|0||0"}, -1},
        {"110/a=Society*", {"110|$a|-4|0|0|0|Society|1"}, -1},
        {"650/a=*Fiction", {"650|$a|-4|0|0|0|Fiction|2"}, -1},
        {"650/a=*ict*", {"650|$a|-4|0|0|0|ict|3"}, -1},
        {"110/a={society}", {"110|$a|-6|0|0|0|" + society + "|0"}, -1},
        {"110/a={.}", {"110|$a|-4|0|0|0|{.}|0"}, -1},
        {"008/35-37=eng", {"008|  |-3|36|3|0|eng|0"}, -1},
        {"000/06=z", {"000|  |-3|7|1|0|z|0"}, -1},
        {"008/07=_", {"008|  |-3|8|1|0| |0"}, -1},
        {"245:2=04", {"245|  |-5|2|0|0|04|0"}, -1},
        {"245/a!abc", {"245|$a|-4|0|0|-1|abc|0"}, -1},
        {"<47:650/a,words_list.txt>", {"650|  |47|0|0|0|650/a,words list.txt|0"}, -1},
        {"<53>", {"|  |53|0|0|0||0"}, -1},
        {"<54>!", {"|  |54|0|0|-1||0"}, -1},
        {"100 OR 110 OR 111", {"100|  |-1|0|0|0||0", "110|  |-1|0|0|0||0", "111|  |-1|0|0|0||0"}, 0},
        {"100 OR 110 AND 111", {"100|  |-1|0|0|0||0", "110|  |-1|0|0|0||0", "111|  |-1|0|0|0||0"}, -1},
        // Dropped: no slash or colon at position 4, a "!" that leaves no tag, a special
        // without its closing bracket or with number 0, a reversed range, a dangling join.
        {"24/a 2450 !100 <47:650/a <0:x> 008/10-05 AND", {}, -1},
        {"100 xx 600/v", {"100|  |-1|0|0|0||0", "600|$v|-2|0|0|0||0"}, -1},
    };
    for (const Case& c : cases) {
        std::vector<MatchItem> items(1);
        int16_t count = 0, capacity = 0;
        const int join = E().DigestMatchSpec(c.spec, items, count, capacity);
        std::vector<std::string> got;
        for (int i = 1; i <= count; ++i) got.push_back(Describe(items[static_cast<size_t>(i)]));
        EXPECT_EQ(got, c.items) << c.spec;
        EXPECT_EQ(join, c.join) << c.spec;
        EXPECT_GE(capacity, count) << c.spec;
    }
}

// An item the digestion cannot read is left out, and the first of them named as the
// line has it, so that the reading of the rule file can say which rule lost it.
TEST_F(Rules, DigestNamesTheFirstItemItCannotRead) {
    const struct {
        const char* spec;
        const char* unread;
    } cases[] = {
        {"100 600/v", ""},
        {"100 OR 110 AND", ""},
        {"24/a 2450", "24/a"},
        {"100 2450", "2450"},
        {"100 !100", "!100"},
        {"<47:650/a 100", "<47:650/a"},
        {"<0:x>", "<0:x>"},
        {"008/10-05", "008/10-05"},
        {"100 600/", "600/"},
        {"65:2=04", "65:2=04"},
    };
    for (const auto& c : cases) {
        std::vector<MatchItem> items(1);
        int16_t count = 0, capacity = 0;
        std::string unread = "left from before";
        E().DigestMatchSpec(c.spec, items, count, capacity, &unread);
        EXPECT_EQ(unread, c.unread) << c.spec;
    }
}

TEST_F(Rules, GrammarFilesEachLineFormOrIgnoresIt) {
    struct Case {
        const char* line;
        int kind;
        bool filed;
        std::string expect;  // number|TF|actions|Aif|codes|EText|brace codes|FText|correction
    } cases[] = {
        {"7 =A 100 T 670 1 x", 1, true, "7|T|1|-1|1:1|x|0:0||"},
        {"7= A 100 T 670 1 x", 1, false, ""},
        {"7=A", 1, false, ""},
        {"7=A 100 T 670 1 Field F is wrong", 1, false, ""},
        // A force rule's condition runs to its " F ": "T", "1" and "Field" are no items,
        // and the rule is not filed as "100 AND 670".
        {"7=A 100 T 670 1 Field F 046", 2, false, ""},
        {"7=A 100 AND 670 F 046", 2, true, "7|F|1|-1|0:0||0:0||"},
        {"7=A 100 T 670 046 1 x", 1, true, "7|T|1|-1|46:46|1 x|0:0||"},
        {"7=A 100 T 670 AND 046", 1, true, "7|T|2|-1|46:46||0:0||"},
        {"7=A 100 T 670 5", 1, true, "7|T|1|-1|5:5||0:0||"},
        {"8=A 100 AND 100/d T 046 OR 670/b 2:3 Message text", 1, true, "8|T|2|0|2:3|Message text|0:0||"},
        {"7=A 100 F 100/a=x OR 100/b=y 1 x", 2, false, ""},
        {"7=A 100 F 100/a=x AND 100/b=y 1 x", 2, true, "7|F|2|-1|1:1|x|0:0||"},
        {"10=A 100 T 670 1 Message text %OPCOR%xyz", 1, true, "10|T|1|-1|1:1|Message text|0:0||yz"},
        {"11=A 008 F 008/06=x 1 x {2:3 y}", 2, true, "11|F|1|-1|1:1|x|2:3|y|"},
        {"11=A 008 F 008/06=x {2:3 y} 1 x", 2, true, "11|F|1|-1|1:1|x|2:3|y|"},
        {"11=A 008 F 008/06=x {2:3 y", 2, true, "11|F|1|-1|0:0||2:3|y|"},
        {"# 7=A 100 T 670 1 x", 1, false, ""},
        {"; 7=A 100 T 670 1 x", 1, false, ""},
        {"7=A 24/a T 670 1 x", 1, false, ""},
        {"7=A 100 T 1 x", 1, false, ""},
    };
    for (const Case& c : cases) {
        RuleSet set;
        const std::string why = E().ParseRuleLine(c.line, c.kind, set);
        ASSERT_EQ(set.TagRuleCount > 0, c.filed) << c.line;
        // A line that is no rule says why, so that its reading names it; a comment says nothing.
        EXPECT_EQ(why.empty(), c.filed || c.line[0] == '#' || c.line[0] == ';') << c.line << ": " << why;
        if (!c.filed) {
            EXPECT_TRUE(set.TagList.empty()) << c.line;
            EXPECT_EQ(set.NotCount, 0) << c.line;
            continue;
        }
        const RuleIndividual& r = set.TagRules[1].Tests[1].Individuals[1];
        EXPECT_EQ(r.Rif, -1) << c.line;
        const std::string got = std::to_string(r.RuleNumber) + "|" + r.TF + "|" + std::to_string(r.ALast) + "|" +
                                std::to_string(r.Aif) + "|" + std::to_string(r.ECode1) + ":" +
                                std::to_string(r.ECode2) + "|" + r.EText + "|" + std::to_string(r.FCode1) + ":" +
                                std::to_string(r.FCode2) + "|" + r.FText + "|" + r.OperatorCorrection;
        EXPECT_EQ(got, c.expect) << c.line;
    }
}

TEST_F(Rules, ModelSharesPrimariesListsTagsAndGrowsInSteps) {
    RuleSet set;
    E().ParseRuleLine("1=A 100/a=x T 670 1 one", 1, set);
    E().ParseRuleLine("2=M 100/a=x T 046 1 two", 1, set);
    E().ParseRuleLine("3=A 100/a=x* T 046 1 three", 1, set);
    E().ParseRuleLine("4=A 670! T 100 1 four", 1, set);
    E().ParseRuleLine("5=A 670! T 110 1 five", 1, set);
    E().ParseRuleLine("6=ABCDEFGHIJKL 245 T 100 1 six", 1, set);
    E().ParseRuleLine("7=A 043 T 100 1 seven", 1, set);
    ASSERT_EQ(set.TagRuleCount, 4);
    const TagRule& t100 = set.TagRules[1];
    EXPECT_EQ(t100.TestLast, 2);  // equal primaries share a rule test, another compare mode does not
    EXPECT_EQ(t100.Tests[1].IndividualLast, 2);
    EXPECT_EQ(t100.Tests[1].Formats, "AM       ");
    EXPECT_EQ(t100.TestCapacity, 2);
    EXPECT_EQ(set.TagList, "*100*245*043*");  // the absence test's tag is not listed
    ASSERT_EQ(set.NotCount, 1);
    EXPECT_EQ(set.aNot[1].Tag, "670");
    EXPECT_EQ(set.TagRules[static_cast<size_t>(set.aNot[1].TagRuleIndex)].Tag, "670");
    EXPECT_EQ(set.TagRules[3].Tests[1].Individuals[1].Formats, "ABCDEFGHI");
    EXPECT_EQ(set.TagRules[3].TestCapacity, 1);
    EXPECT_EQ(set.TagRules[4].TestCapacity, 5);
    for (int i = 0; i < 37; ++i) E().ParseRuleLine("9=A " + std::to_string(300 + i) + " T 100 1 x", 1, set);
    EXPECT_EQ(set.TagRuleCount, 41);
    EXPECT_EQ(set.TagRuleCapacity, 50);
}

TEST_F(Rules, RuleFileReadsOnlyExactRuleSectionsAndStarredCorrections) {
    Load("4=A 100 T 670 1 before any header\r\n"
         "[TestRules]\r\n"
         "1=A 100 T 670 1 first\r\n"
         "12*=A 100 T 046 1 starred\r\n"
         "[testrules]\r\n"
         "2=A 100 T 670 1 wrong case\r\n"
         "[TestRules] \r\n"
         "3=A 100 T 670 1 trailing blank\r\n"
         "[OperatorCorrections]\r\n"
         "12=100//0//0//+F 670//^F\r\n"
         "[ForceRules]\r\n"
         "5=A 008 F\t008/38=_ 1 tab became a blank\r\n"
         "[TestRules]\r\n"
         "6=A 110 T 670 1 second section\r\n"
         "[InitialArticlesToTest]\r\n"
         "A=130/a/2\r\n");
    const RuleSet& test = E().TestA;
    ASSERT_EQ(test.TagRuleCount, 2);
    const RuleTest& t100 = test.TagRules[1].Tests[1];
    ASSERT_EQ(t100.IndividualLast, 2);
    EXPECT_EQ(t100.Individuals[1].EText, "first");
    EXPECT_EQ(t100.Individuals[2].OperatorCorrection, "100//0//0//+F 670//^F");
    EXPECT_EQ(test.TagRules[2].Tag, "110");
    ASSERT_EQ(E().ForceA.TagRuleCount, 1);
    EXPECT_EQ(E().ForceA.TagRules[1].Tests[1].Individuals[1].EText, "tab became a blank");
    EXPECT_EQ(v_->InitialArticleFieldLists["A"], "130/a/2");

    // A folder without the rule file keeps the rules read before and the default list.
    std::filesystem::remove(folder_ / "authvalid.cfg");
    E().ReadRules();
    EXPECT_EQ(E().TestA.TagRuleCount, 2);
    EXPECT_EQ(v_->InitialArticleFieldLists["A"],
              "100/t,110/t,111/t,130/a/2,400/t,410/t,411/t,430/a/2,500/t,510/t,511/t,530/a/2");

    CertanClassUtf8 unconfigured;
    try {
        unconfigured.Rules().ReadRules();
        FAIL() << "no error";
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.Text(), "No ConfigurationFilePath property");
        EXPECT_EQ(e.Source(), "Certan");
    }
}

TEST_F(Rules, ConditionsLookAtTheFieldsInvolvedBeforeTheRecord) {
    auto record = Record({{"008", "860211n| azannaabn          |a aaa      "},
                          {"100", "1 $aSmith, John$d1900-"},
                          {"245", "04$aThe title"},
                          {"650", " 0$aHistory$vFiction"},
                          {"650", " 0$aArt"}});
    auto shortRecord = Record({{"008", "8602"}, {"100", "1 $aX"}});
    auto bare = Record({{"100", "1 $aX"}});
    struct Case {
        Utf8MarcRecordClass* record;
        const char* involved;  // tags put in the list first
        const char* item;
        int result;
    } cases[] = {
        {record.get(), "100", "100", 3},
        {record.get(), "100", "000", 3},
        {record.get(), "100", "670", 4},
        {record.get(), "100", "670!", 3},
        {bare.get(), "100", "008/06=s", 5},
        {shortRecord.get(), "100", "008/06=s", 4},
        {record.get(), "", "008/06=n", 3},
        {record.get(), "", "008/06=sn", 3},
        {record.get(), "", "008/06=s", 4},
        {record.get(), "", "008/09-10=a|", 4},
        {record.get(), "", "008/09-10=az", 3},
        {record.get(), "", "245:2=34", 3},
        {record.get(), "", "245:2=0123", 4},
        {bare.get(), "", "245:1=1", 5},
        {bare.get(), "", "245:1=1!", 5},
        {record.get(), "", "650/v=*tion", 3},
        {record.get(), "", "650/v={fiction}", 3},
        {record.get(), "", "650/v=Drama", 4},
        {record.get(), "", "100/q", 4},
        {record.get(), "", "100/q!", 3},
        {bare.get(), "", "650/q", 5},
        {bare.get(), "", "650/q!", 5},
        {record.get(), "", "000/06=z", 3},
        // In the list the last entry of the tag decides between 4 and 5: a 650 with a
        // non-matching $v, then a 650 without $v.
        {record.get(), "650", "650/v=Drama", 5},
    };
    for (const Case& c : cases) {
        Involve(E(), *c.record, c.involved);
        if (E().FieldsInvolvedCount == 0) E().AppendFieldInvolved("   ", -1, "", "");
        MatchItem item = Item(E(), c.item);
        EXPECT_EQ(E().EvaluateCondition(*c.record, item), c.result) << c.item << " with " << c.involved;
    }
    // A record field that a condition found joins the list for the conditions after it.
    Involve(E(), *record, "100");
    MatchItem has650 = Item(E(), "650/v");
    EXPECT_EQ(E().EvaluateCondition(*record, has650), 3);
    ASSERT_EQ(E().FieldsInvolvedCount, 2);
    EXPECT_EQ(Dollars(E().aFieldsInvolved[2].FieldText), "$aHistory$vFiction");
}

TEST_F(Rules, TestRulesReportOncePerFailingFieldWithItsPointerAndCorrection) {
    Load("[TestRules]\r\n"
         "1=A 400 T 400/a 1 Reference lacks its name\r\n"
         "2=A 040! T 999 1 Record has no 040\r\n"
         "3=A 400 OR 400/c T 670 1 Needs a source\r\n"
         "4=A 410 T 670 1 Corporate body needs a 670 %OPCOR% 410//0//0//+F 670 ^F//^F\r\n"
         "5=M 400 T 999 1 only for music records\r\n");
    auto record = Record({{"400", "1 $dlacks a"}, {"400", "1 $aHas$cTitle"}, {"410", "2 $aBody"}});
    E().ApplyTestRules(*record);
    const std::vector<std::string> errors = ErrorRows();
    const int p400 = ReadRecordFields(*record)[0].Pointer, p410 = ReadRecordFields(*record)[2].Pointer;
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "040|Record has no 040||0",
                          "400|Reference lacks its name||" + std::to_string(p400),
                          // rule 3: the OR refinement that holds ($c) cancels the rule for the
                          // second 400, the failing one (no $c) lets the first 400 fail.
                          "410|*Corporate body needs a 670|+F 670 " + std::to_string(p410) + "|0",
                      }))
        << ::testing::PrintToString(errors);

    // With a 040 the absence rule is silent.
    MessageCentral().ResetAll();
    auto with040 = Record({{"040", "  $aDLC"}, {"100", "1 $aA"}});
    E().ApplyTestRules(*with040);
    EXPECT_TRUE(ErrorRows().empty()) << ::testing::PrintToString(ErrorRows());

    // Records of other kinds meet no rule.
    MessageCentral().ResetAll();
    auto bib = Record({{"400", "1 $dlacks a"}}, "00000nam a2200000 a 4500");
    E().ApplyTestRules(*bib);
    EXPECT_TRUE(ErrorRows().empty());
}

// In an authority record only the first 1XX is the heading: the rules pass a second one
// over (the heading test names it), in the test run and in the force run alike, so that
// no 008 code is reported or forced for the wrong heading.
TEST_F(Rules, OnlyTheFirstHeadingMeetsTheRules) {
    Load("[TestRules]\r\n"
         "1=A 100 T 008/32=ab| 1 008/32 must be a or b\r\n"
         "2=A 151 T 008/32=n| 1 008/32 must be n\r\n"
         "[ForceRules]\r\n"
         "1=A 151 F 008/32=n 1 Not applicable to a place\r\n");
    const std::string f008 = "021207n| acannaabn          |a aaa      ";
    auto record = Record({{"008", f008}, {"100", "1 $aOrwin, Jasper"}, {"151", "  $aOrwin Island"}});
    E().ApplyTestRules(*record);
    EXPECT_TRUE(ErrorRows().empty()) << ::testing::PrintToString(ErrorRows());
    E().ApplyForceRules(*record, false);
    EXPECT_EQ(record->Get008Value(32, 1), "a");
    EXPECT_TRUE(ShownChanges().empty()) << ::testing::PrintToString(ShownChanges());
    // The 151 alone is the heading: its rule holds.
    MessageCentral().ResetAll();
    auto place = Record({{"008", f008}, {"151", "  $aOrwin Island"}});
    E().ApplyTestRules(*place);
    EXPECT_EQ(ErrorRows(),
              (std::vector<std::string>{"151|008/32 must be n||" + std::to_string(ReadRecordFields(*place)[1].Pointer)}))
        << ::testing::PrintToString(ErrorRows());
}

TEST_F(Rules, ForceActionsChangeTheRecordOnceWithOneChangeMessageEach) {
    Load("[ForceRules]\r\n"
         "1=A 008 F 008/38=_ 1 Modified record position blanked {1 008 rewritten}\r\n"
         "2=A 245 F 245:2=0 1 Nonfiling indicator\r\n"
         "3=A 100 F 100/a=Old//New 1 Old name replaced\r\n"
         "4=A 100 F 008/35-37=eng 1 Language from heading\r\n"
         "5=A 670 AND 670/a=Delete_me F <27:670> 1 never reached\r\n"
         "6=A 000 F 000/17=n 1 leader level\r\n");
    auto record = Record({{"008", Fixed008({{38, 'd'}})},
                          {"100", "1 $aOld$d1900-"},
                          {"245", "04$aThe title"}},
                         "00000nz  a2200000o  4500");
    E().ApplyForceRules(*record, false);
    EXPECT_EQ(FieldLineList(*record), (std::vector<std::string>{"008 " + Fixed008({{35, 'e'}, {36, 'n'}, {37, 'g'}}),
                                                             "100 1 $aNew$d1900-", "245 00$aThe title"}));
    EXPECT_EQ(record->Leader().substr(17, 1), "n");
    EXPECT_TRUE(v_->MarcRecordModified());
    std::vector<std::string> changes = ShownChanges();
    std::sort(changes.begin(), changes.end());
    EXPECT_EQ(changes, (std::vector<std::string>{"000/17 changed to 'n'", "008/35 changed to 'eng'",
                                                 "008/38 changed to ' '", "100 $aOld//New change to New",
                                                 "245 change indicator 2 to 0"}));
    EXPECT_TRUE(ErrorRows().empty());

    // The same rules again change nothing and say nothing.
    MessageCentral().ResetAll();
    E().ApplyForceRules(*record, false);
    EXPECT_TRUE(ShownChanges().empty()) << ::testing::PrintToString(ShownChanges());

    // Report only: the force lines are judged as assertions and change nothing.
    MessageCentral().ResetAll();
    auto fresh = Record({{"008", Fixed008({{38, 'd'}})}, {"245", "04$aThe title"}});
    const std::vector<std::string> before = FieldLineList(*fresh);
    E().ApplyForceRules(*fresh, true);
    EXPECT_EQ(FieldLineList(*fresh), before);
    EXPECT_TRUE(ShownChanges().empty());
    const std::vector<std::string> errors = ErrorRows();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "245|Nonfiling indicator||" +
                                                          std::to_string(ReadRecordFields(*fresh)[1].Pointer)),
              errors.end())
        << ::testing::PrintToString(errors);
}

TEST_F(Rules, ForceRuleThatRewritesItsFieldRunsAgainOnTheNewText) {
    // Line 1 rewrites the current 008; the rule test then runs again on the new text, so
    // line 2 sees the changed position and line 1 does not change it twice.
    Load("[ForceRules]\r\n"
         "1=A 008 F 008/38=_ AND 008/39=c 1 x\r\n"
         "2=A 008 AND 008/38=_ F 008/06=i 1 y\r\n");
    auto record = Record({{"008", Fixed008({{38, 'd'}, {39, 'd'}})}});
    E().ApplyForceRules(*record, false);
    EXPECT_EQ(FieldLineList(*record), (std::vector<std::string>{"008 " + Fixed008({{6, 'i'}, {39, 'c'}})}));
    std::vector<std::string> changes = ShownChanges();
    std::sort(changes.begin(), changes.end());
    EXPECT_EQ(changes, (std::vector<std::string>{"008/38 changed to ' '", "008/39 changed to 'c'", "008/6 changed to 'i'"}));
}

TEST_F(Rules, RunnerRelaysLinesFillsPlaceholdersAndReportsBadParametersOnce) {
    RuleEngine& e = E();
    v_->SetCurrentFldPointer(7);
    e.DllErrorMessageTag = "100";
    e.DllErrorMessageText = "first\n\nsecond\t%S 1 a";
    e.TransferRuleErrorMessages();
    EXPECT_EQ(ErrorRows(), (std::vector<std::string>{"100|first||7", "100|*second|%S 1 a|7"}));
    MessageCentral().ResetAll();
    e.DllChangeMessageTag = "100";
    e.DllChangeMessageText = "one\n";
    e.TransferRuleChangeMessages();
    EXPECT_EQ(ShownChanges(), (std::vector<std::string>{"one"}));
    MessageCentral().ResetAll();
    e.DllChangeMessageText = "a\n\nb";
    e.TransferRuleChangeMessages();
    EXPECT_EQ(ShownChanges().size(), 3u);

    e.AddExtraErrorInfo("x");
    EXPECT_EQ(e.FillExtraErrorInfo("%% and %%"), "x and %%");
    EXPECT_EQ(e.ExtraErrorInfoCount(), 0);
    for (const char* t : {"a", "b", "c"}) e.AddExtraErrorInfo(t);
    EXPECT_EQ(e.FillExtraErrorInfo("%%-%%"), "a-b");
    EXPECT_THROW(e.SetExtraErrorInfoNumber(0), ProgramError);
    EXPECT_THROW(e.SetCodedValueType(1), ProgramError);
    e.CodedValueNew();
    EXPECT_THROW(e.SetCodedValueType(3), ProgramError);
    e.SetCodedValueType(1);
    e.SetCodedValueList("*fre*eng*ger*");
    EXPECT_TRUE(e.CodedValueListContains(1, "eng"));
    EXPECT_FALSE(e.CodedValueListContains(2, "eng"));

    // %%NUC takes the institution's symbol in every place.
    v_->SetNucCode("DLC");
    MatchItem nuc = Item(e, "<39:040/0-2,=,%%NUC%%NUC>");
    e.LoadMatchSpecRule(nuc);
    EXPECT_EQ(e.MatchSpecCode, "040/0-2,=,DLCDLC");

    // An unknown number gives no result; a bad parameter is reported once, then silent.
    MessageCentral().ResetAll();
    auto record = Record({{"100", "1 $aX"}});
    Involve(e, *record, "100");
    MatchItem unknown = Item(e, "<58:100>");
    EXPECT_EQ(e.RunSpecialTestRule(*record, unknown), 5);
    EXPECT_EQ(e.RunSpecialForceRule(*record, unknown), 5);
    MatchItem bad = Item(e, "<1:100,x>");
    EXPECT_EQ(e.RunSpecialTestRule(*record, bad), 5);
    EXPECT_EQ(bad.Digestion, -1);
    EXPECT_EQ(e.RunSpecialTestRule(*record, bad), 5);
    const std::vector<std::string> errors = ErrorRows();
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0].substr(0, 27), "100|Rule item <1:100,x> ign");
    // A force naming a test that holds still gives 5.
    MatchItem holds = Item(e, "<12:1XX>");
    EXPECT_EQ(e.RunSpecialTestRule(*record, holds), 3);
    EXPECT_EQ(e.RunSpecialForceRule(*record, holds), 5);
}

TEST_F(Rules, AbsenceForcesAddWhatIsMissingAndSilentLinesStaySilent) {
    Load("[ForceRules]\r\n"
         "1=A 040! F <37:040,__,|aIISG> 1 Record lacks its 040 {1 040 supplied}\r\n"
         "2=A 100 F 100:2=5\r\n");
    auto record = Record({{"100", "1 $aMaloy, Eileen"}});
    // Report only: the absence rule reports its message, beside the addition the special
    // proposes; the line without a message says nothing.
    E().ApplyForceRules(*record, true);
    EXPECT_EQ(ErrorRows(),
              (std::vector<std::string>{"040|*Add 040$a IISG|+F 040  $aIISG|0", "040|Record lacks its 040||0"}));
    EXPECT_EQ(FieldLineList(*record), (std::vector<std::string>{"100 1 $aMaloy, Eileen"}));
    MessageCentral().ResetAll();
    E().ApplyForceRules(*record, false);
    // Without field-order tables the added field goes last.
    EXPECT_EQ(FieldLineList(*record), (std::vector<std::string>{"100 15$aMaloy, Eileen", "040   $aIISG"}));
    std::vector<std::string> changes = ShownChanges();
    std::sort(changes.begin(), changes.end());
    EXPECT_EQ(changes, (std::vector<std::string>{"040 added", "100 change indicator 2 to 5"}));
    EXPECT_TRUE(ErrorRows().empty());
}

TEST_F(Rules, ForcePassCleansEvery046WhateverTheRulesAndTheRecordKind) {
    std::vector<std::string> seen;
    E().Redundant046Cleanup = [&](Utf8MarcRecordClass& record) { seen.push_back(Dollars(record.FldText())); };
    auto bib = Record({{"046", "  $f1950$f1950"}, {"100", "1 $aX"}, {"046", "  $g2001"}}, "00000nam a2200000 a 4500");
    E().ApplyForceRules(*bib, false);
    EXPECT_EQ(seen, (std::vector<std::string>{"$f1950$f1950", "$g2001"}));
    // Report-only validation and the test rules leave the 046 fields alone.
    seen.clear();
    E().ApplyForceRules(*bib, true);
    E().ApplyTestRules(*bib);
    EXPECT_TRUE(seen.empty());
}

TEST_F(Rules, EachReadingOfTheRulesReadsTheAuthorityFieldOrderAgain) {
    auto writeOrder = [&](const std::string& lastRule) {
        std::ofstream(folder_ / "authsup.cfg", std::ios::binary)
            << "[ExtendedFieldOrder]\nRule01=001-099 TAG\nRule02=" << lastRule << "\n";
    };
    auto lastRuleOf = [&](Utf8MarcRecordClass& record) {
        const auto& table = record.FldOrderTableOf(Utf8MarcRecordClass::kGroupAuthority);
        std::string rules;
        for (int i = 1; i <= table.FldOrderCount; ++i)
            rules += table.FldOrderRules[static_cast<size_t>(i)].BeginTag + "-" +
                     table.FldOrderRules[static_cast<size_t>(i)].EndTag + " ";
        return rules;
    };
    writeOrder("100-999 TAG");
    Load("[TestRules]\n");
    const std::string first = lastRuleOf(v_->WorkingRecord1());
    EXPECT_NE(first.find("100-999"), std::string::npos) << first;

    // The same folder, the file edited: the next reading takes the new order into both records.
    writeOrder("100-699 TAG");
    Load("[TestRules]\n");
    for (Utf8MarcRecordClass* record : {&v_->WorkingRecord1(), &v_->WorkingRecord2()}) {
        const std::string again = lastRuleOf(*record);
        EXPECT_NE(again.find("100-699"), std::string::npos) << again;
        EXPECT_EQ(again.find("100-999"), std::string::npos) << again;
    }
}

// A force line with the wrapper removal, read as a test in report mode, names the records
// the force would change and passes over those it would leave as they are.
TEST_F(Rules, WrapperForceInReportModeNamesTheRecordsItWouldChange) {
    Load("[ForceRules]\r\n"
         "1=A 670 F <13:670/b,()> 1 670 $b in parentheses {1 670 $b wrappers removed}\r\n");
    auto wrapped = Record({{"100", "1 $aMaloy, Eileen"}, {"670", "  $aHer Tales, 2001:$b(t.p. (Eileen Maloy))"}});
    E().ApplyForceRules(*wrapped, true);
    std::vector<std::string> errors = ErrorRows();
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_TRUE(errors[0].starts_with("670|670 $b in parentheses|")) << errors[0];
    // In change mode the same record is the one changed.
    MessageCentral().ResetAll();
    E().ApplyForceRules(*wrapped, false);
    EXPECT_EQ(FieldLineList(*wrapped).at(1), "670   $aHer Tales, 2001:$bt.p. (Eileen Maloy");

    MessageCentral().ResetAll();
    auto plain = Record({{"100", "1 $aMaloy, Eileen"}, {"670", "  $aHer Tales, 2001:$bt.p. (Eileen Maloy) p. 3"}});
    E().ApplyForceRules(*plain, true);
    EXPECT_TRUE(ErrorRows().empty()) << ::testing::PrintToString(ErrorRows());
}

// The rule file is parsed once while its content stays as it was: a validator reading its
// rules again, and a new validator, take the sets as that parse made them, never as
// applying them has left them; a file rewritten in place with its size and time as they
// were is parsed again, and so is the file read in another character mode.
TEST_F(Rules, AnUnchangedRuleFileGivesTheSetsItsParseMade) {
    auto describeSets = [](RuleEngine& e) {
        std::string text;
        for (const RuleSet* set : {&e.TestA, &e.ForceA})
            for (int t = 1; t <= set->TagRuleCount; ++t)
                for (const RuleTest& test : set->TagRules[static_cast<size_t>(t)].Tests)
                    for (const RuleIndividual& line : test.Individuals)
                        for (const MatchItem& item : line.Actions)
                            text += Describe(item) + "/" + std::to_string(item.Digestion) + " " + line.EText + "\n";
        return text;
    };
    auto badParameterReports = [](CertanClassUtf8& v) {
        MessageCentral().ResetAll();
        auto record = Record({{"100", "1 $aX"}});
        v.Rules().ApplyTestRules(*record);
        int reports = 0;
        for (const std::string& row : ErrorRows()) reports += row.find("Rule item <1:100,x> ignored") != std::string::npos;
        return reports;
    };
    // The braced value of the rule file: one that the two character modes normalize apart.
    CertanClassUtf8 marc8;
    marc8.SetConfigurationFilePath(folder_.string());
    marc8.SetCharacterSetOut("M");
    std::string braced;
    for (const char* text : {"Soci\xC3\xA9t\xC3\xA9", "Caf\xE9", "Soci\xE2""eti\xE2""e"})
        if (braced.empty() && marc8.WorkingRecord1().NormString(text, true, "V") != v_->WorkingRecord1().NormString(text, true, "V"))
            braced = text;
    ASSERT_FALSE(braced.empty());
    // Of the same size, the second file differs in its message.
    const std::string first = "[TestRules]\r\n1=A 100 T <1:100,x> 1 one\r\n2=A 100 T 100/a={" + braced + "} 1 one\r\n";
    const std::string second = "[TestRules]\r\n1=A 100 T <1:100,x> 1 two\r\n2=A 100 T 100/a={" + braced + "} 1 two\r\n";
    ASSERT_EQ(first.size(), second.size());
    Load(first);
    const std::string parsed = describeSets(E());
    ASSERT_NE(parsed.find("/0 one"), std::string::npos) << parsed;

    // The bad parameter is told once for each reading of the rules, by each validator.
    EXPECT_EQ(badParameterReports(*v_), 1);
    EXPECT_EQ(badParameterReports(*v_), 0);
    EXPECT_NE(describeSets(E()), parsed);
    E().ReadRules();
    EXPECT_EQ(describeSets(E()), parsed);
    EXPECT_EQ(badParameterReports(*v_), 1);
    CertanClassUtf8 another;
    another.SetConfigurationFilePath(folder_.string());
    another.Rules().ReadRules();
    EXPECT_EQ(describeSets(another.Rules()), parsed);
    EXPECT_EQ(badParameterReports(another), 1);

    // Rewritten in place, its time put back.
    const auto path = folder_ / "authvalid.cfg";
    const auto time = std::filesystem::last_write_time(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << second;
    std::filesystem::last_write_time(path, time);
    CertanClassUtf8 third;
    third.SetConfigurationFilePath(folder_.string());
    third.Rules().ReadRules();
    const std::string reparsed = describeSets(third.Rules());
    EXPECT_NE(reparsed.find("/0 two"), std::string::npos) << reparsed;
    EXPECT_EQ(reparsed.find(" one"), std::string::npos) << reparsed;
    E().ReadRules();
    EXPECT_EQ(describeSets(E()), reparsed);

    // The braced value is normalized in the working record's mode.
    marc8.Rules().ReadRules();
    const std::string wanted = marc8.WorkingRecord1().NormString(braced, true, "V");
    EXPECT_NE(describeSets(marc8.Rules()).find("|" + wanted + "|"), std::string::npos) << describeSets(marc8.Rules());
}

// The validator reads the authority rules with its tag tables, but their sections only
// when a record of their kind first asks for them: a run of bibliographic records never
// parses them. What the sets then hold must be what an immediate reading gives, also
// when the file is read again, edited or gone before any authority record came.
TEST_F(Rules, AuthorityRulesReadWhenNeededEndAsRulesReadAtOnce) {
    const std::string first = "[TestRules]\r\n1=A 100 T 670 1 first\r\n[ForceRules]\r\n5=A 008 F 008/38=_ 1 forced\r\n";
    const std::string second = "[TestRules]\r\n2=A 110 T 670 1 second\r\n3=A 111 T 670 1 third\r\n";
    const auto write = [&](const std::string& text) {
        std::ofstream(folder_ / "authvalid.cfg", std::ios::binary | std::ios::trunc) << text;
    };
    const auto summary = [](RuleEngine& e) {
        const RuleSet& test = e.TestSetFor("A");
        const RuleSet& force = e.ForceSetFor("A");
        std::string text = std::to_string(test.TagRuleCount) + "/" + std::to_string(force.TagRuleCount);
        for (int i = 1; i <= test.TagRuleCount; ++i) text += " " + test.TagRules[static_cast<size_t>(i)].Tag;
        return text;
    };
    struct Case {
        const char* name;
        std::function<void(const std::function<void()>&)> steps;  // given the reading
        const char* rules;
        // The test rules' tags the set holds before a record asks for it: a reading
        // first parses what the reading before left unparsed.
        int parsedBeforeAsked;
    } cases[] = {
        {"one reading", [&](const auto& read) { write(first); read(); }, "1/1 100", 0},
        {"read again after an edit", [&](const auto& read) { write(first); read(); write(second); read(); },
         "2/0 110 111", 1},
        {"edited after the reading", [&](const auto& read) { write(first); read(); write(second); }, "1/1 100", 0},
        {"gone at the second reading",
         [&](const auto& read) {
             write(first);
             read();
             std::filesystem::remove(folder_ / "authvalid.cfg");
             read();
         },
         "1/1 100", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CertanClassUtf8 atOnce, whenNeeded;
        atOnce.SetConfigurationFilePath(folder_.string());
        whenNeeded.SetConfigurationFilePath(folder_.string());
        c.steps([&] { atOnce.Rules().ReadRules(); });
        const std::string expected = summary(atOnce.Rules());
        EXPECT_EQ(expected, c.rules);
        c.steps([&] { whenNeeded.Rules().ReadRules(true); });
        // A bibliographic record's sets leave the authority file unread.
        EXPECT_EQ(whenNeeded.Rules().TestSetFor("B").TagRuleCount, 0);
        EXPECT_EQ(whenNeeded.Rules().TestA.TagRuleCount, c.parsedBeforeAsked);
        EXPECT_EQ(summary(whenNeeded.Rules()), expected);
    }
}
