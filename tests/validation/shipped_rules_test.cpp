// The shipped rule file: it loads whole, the real authority records of the fixtures meet
// it, and broken copies of a real record get each rule's message, correction and repair.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "record/xml/marcxml_collection.h"
#include "rules_support.h"
#include "session/certan_session_validator.h"

using namespace rules_test;
using namespace validation_test;

namespace {

// Every message text the shipped rules can give.
std::set<std::string> RuleMessages(RuleEngine& e) {
    std::set<std::string> out;
    for (RuleSet* set : {&e.TestA, &e.ForceA})
        for (int t = 1; t <= set->TagRuleCount; ++t)
            for (const RuleTest& test : set->TagRules[static_cast<size_t>(t)].Tests)
                for (const RuleIndividual& line : test.Individuals)
                    if (!line.EText.empty()) out.insert(line.EText);
    return out;
}

std::vector<std::string> LcRecords() {
    std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/records/evergreen-auth_lc.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> out;
    const std::string s = text.str();
    for (size_t at = s.find("<marcxml:record"); at != std::string::npos; at = s.find("<marcxml:record", at + 1)) {
        const size_t end = s.find("</marcxml:record>", at);
        out.push_back(s.substr(at, end - at + 17));
    }
    return out;
}

class ShippedRules : public ::testing::Test {
protected:
    void SetUp() override {
        IsolateUserConfiguration();
        folder_ = CopyOfConfiguration();
        v_ = std::make_unique<CertanClassUtf8>();
        ConfigureForAuthorityWork(*v_, folder_.string() + "/", "", true);
        records_ = ReadRecords(std::string(DARO_FIXTURES_DIR) + "/records/auth-subset100.mrc");
        base_ = FieldsOfIso(records_.at(0), leader_);
        // The IISH records enter a surname written first ("Maloy, Eileen") with first
        // indicator 0, which draws an offer of its own; the base copy takes 1, as MARC 21
        // asks, so that each case's one fault stands alone.
        for (auto& [tag, body] : base_)
            if (tag == "100" && !body.empty()) body[0] = '1';
    }
    // Errors as "TAG text|correction" and changes as texts after one validation.
    void Run(Utf8MarcRecordClass& record, std::vector<std::string>& errors, std::vector<std::string>& changes) {
        MessageCentral().ResetAll();
        v_->ValidateMarcRecordUsingMarcObject(record);
        errors = ErrorLines();
        changes = ShownChanges();
    }
    // The record's fields after one validation in change mode (report mode again after it).
    std::vector<std::string> ChangeModeFields(const Fields& fields, const std::string& leader,
                                              std::vector<std::string>& errors, std::vector<std::string>& changes) {
        auto fresh = Record(fields, leader);
        v_->SetMakeNoChange(false);
        Run(*fresh, errors, changes);
        v_->SetMakeNoChange(true);
        return FieldLineList(*fresh);
    }
    fs::path folder_;
    std::unique_ptr<CertanClassUtf8> v_;
    std::vector<std::string> records_;
    std::string leader_;
    Fields base_;
};

}  // namespace

TEST_F(ShippedRules, EveryLineOfTheShippedFileIsFiled) {
    std::ifstream in(folder_ / "authvalid.cfg", std::ios::binary);
    std::string line, section;
    int ruleLines = 0, starred = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("[")) section = line;
        else if ((section == "[TestRules]" || section == "[ForceRules]") && !line.empty() && line[0] != ';') {
            ++ruleLines;
            starred += line.find("*=") != std::string::npos;
        }
    }
    ASSERT_GT(ruleLines, 45);
    auto record = Record(base_, leader_);
    v_->ValidateMarcRecordUsingMarcObject(*record);
    int filed = 0, withCorrection = 0;
    for (RuleSet* set : {&v_->Rules().TestA, &v_->Rules().ForceA})
        for (int t = 1; t <= set->TagRuleCount; ++t)
            for (int r = 1; r <= set->TagRules[static_cast<size_t>(t)].TestLast; ++r) {
                const RuleTest& test = set->TagRules[static_cast<size_t>(t)].Tests[static_cast<size_t>(r)];
                filed += test.IndividualLast;
                for (int i = 1; i <= test.IndividualLast; ++i)
                    withCorrection += !test.Individuals[static_cast<size_t>(i)].OperatorCorrection.empty();
            }
    EXPECT_EQ(filed, ruleLines);
    EXPECT_EQ(withCorrection, starred);
    EXPECT_EQ(v_->InitialArticleFieldLists["A"],
              "100/t,110/t,111/t,130/a/2,400/t,410/t,411/t,430/a/2,500/t,510/t,511/t,530/a/2");
}

TEST_F(ShippedRules, RealAuthorityRecordsMeetTheRules) {
    std::vector<std::string> errors, changes;
    auto probe = Record(base_, leader_);
    Run(*probe, errors, changes);
    const std::set<std::string> messages = RuleMessages(v_->Rules());
    ASSERT_FALSE(messages.empty());
    auto ruleFindings = [&](const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const std::string& l : lines) {
            const std::string text = l.substr(4, l.find('|') - 4);
            if (messages.count(text)) out.push_back(l);
        }
        return out;
    };
    for (const std::string& iso : records_) {
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut("U");
        record.SetMarcRecordIn(iso);
        Run(record, errors, changes);
        EXPECT_TRUE(ruleFindings(errors).empty()) << ::testing::PrintToString(ruleFindings(errors));
    }
    // The LC records (names, titles, subjects, genre and medium terms) pass as well.
    int lcRecords = 0;
    for (const std::string& xml : LcRecords()) {
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut("U");
        record.SetXmlRecordIn(xml);
        ASSERT_FALSE(record.FindFields("1XX").empty());
        Run(record, errors, changes);
        ++lcRecords;
        EXPECT_TRUE(ruleFindings(errors).empty()) << ::testing::PrintToString(ruleFindings(errors)) << xml.substr(0, 300);
    }
    EXPECT_EQ(lcRecords, 14);
}

// The standard records (LC/NACO, CONIFER, MeSH), every one: the 024 rule and the LCCN
// special (which has no message of its own in the file) find every 024 and 010 in form,
// in report mode and in change mode alike, but for one: record 943013's cancelled number
// "no 98020932" in $z lacks the closing blank of the older LCCN form (twelve characters,
// MARC 21 010). A record without 008 would draw no rule on its positions (none of them
// lacks one).
TEST_F(ShippedRules, EveryStandardRecordIsQuietUnderTheNumberRules) {
    std::vector<std::string> errors, changes, found;
    int records = 0;
    for (const char* name : {"evergreen-auth_concerto.xml", "evergreen-auth_lc.xml", "evergreen-auth_mesh.xml",
                             "evergreen-concerto_enhanced-authorities.xml", "n2015013824.marcxml.xml",
                             "no2021084916.marcxml.xml", "sh2001011656.marcxml.xml"}) {
        std::ifstream in(fs::path(DARO_FIXTURES_DIR) / "records" / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        for (const std::string& xml : MarcXmlRecordTexts(text.str())) {
            for (const bool makeNoChange : {true, false}) {
                Utf8MarcRecordClass record;
                record.SetCharacterSetOut("U");
                record.SetXmlRecordIn(xml);
                v_->SetMakeNoChange(makeNoChange);
                Run(record, errors, changes);
                for (const std::string& l : errors)
                    if (l.starts_with("010 ") || l.starts_with("024 ")) found.push_back(l);
                for (const std::string& c : changes)
                    if (c.starts_with("010 ")) found.push_back(c);
            }
            ++records;
        }
    }
    v_->SetMakeNoChange(true);
    EXPECT_EQ(records, 194);
    EXPECT_EQ(found, (std::vector<std::string>{
                         "010 010 (no 98020932) length incorrect; must be 12 characters (including spaces)|",
                         "010 subfield $z cleaned up (original:no 98020932: modified:no 98020932 :)"}));
}

TEST_F(ShippedRules, BrokenCopiesOfARealRecordGetEachRuleWithItsCorrectionAndRepair) {
    struct Case {
        const char* what;
        std::function<void(std::string& leader, Fields& fields)> breakIt;
        std::string message;  // "TAG text|correction", report mode
        std::string repaired; // the field as the force rules leave it ("" none)
    } cases[] = {
        {"personal name heading without $a", [](std::string&, Fields& f) { f[5].second = "0 $qMaloy"; },
         "100 100 has no subfield $a|", ""},
        {"personal name coded not applicable in 008/32", [](std::string&, Fields& f) { f[3].second[32] = 'n'; },
         "100 008/32 must be a or b for a personal name heading|", ""},
        {"corporate heading coded as a personal name in 008/32",
         [](std::string&, Fields& f) { f[5] = {"110", "2 $aInternationaal Instituut"}; },
         "008 008/32 must be n for a 110 heading|%8 32 1 n", ""},
        {"heading coded as a subdivision in 008/17", [](std::string&, Fields& f) { f[3].second[17] = 'a'; },
         "008 008/17 must be n for a 100 heading|%8 17 1 n", ""},
        {"other rules without 040 $e", [](std::string&, Fields& f) { f[3].second[10] = 'z'; },
         "008 008/10 is z but 040 has no $e naming the conventions|", ""},
        {"RDA record not coded z", [](std::string&, Fields& f) { f[4].second += "$beng$erda"; },
         "008 040 $e rda needs 008/10 z|%8 10 1 z", ""},
        {"RDA record without 040 $b",
         [](std::string&, Fields& f) {
             f[3].second[10] = 'z';
             f[4].second += "$erda";
         },
         "040 040 has no $b (language of cataloging)|", ""},
        {"new RDA record without 670",
         [](std::string&, Fields& f) {
             f[3].second[10] = 'z';
             f[4].second += "$beng$erda";
         },
         "670 New record has no 670 citing the source of the heading|", ""},
        // Three faults the built-in steps name already (the rule file holds no second rule
        // for them): the control-subfield test and the 046 pre-step.
        {"see-also tracing with an undefined $w", [](std::string&, Fields& f) { f.push_back({"500", "1 $wq$aMaloy, E."}); },
         "500 Undefined code (0/q) in control subfield 500/w|", ""},
        {"see-from tracing with an undefined $w", [](std::string&, Fields& f) { f.push_back({"400", "1 $wb$aMaloy, E."}); },
         "400 Code (b) in byte 0 of control subfield $w cannot be used in 400 field|", ""},
        {"046 in EDTF form without $2", [](std::string&, Fields& f) { f.push_back({"046", "  $f1950-03-15$g2001"}); },
         "046 Add $2 edtf to compliant 046 field|+S 6 2edtf", "046   $f1950-03-15$g2001$2edtf"},
        {"undefined 008/30 holding a code", [](std::string&, Fields& f) { f[3].second[30] = 'x'; },
         "008 Undefined 008/30 holds a code|%8 30 1  ", "008 021207n| acannaabn          |n aac     d"},
        {"undefined 008/21 holding a code", [](std::string&, Fields& f) { f[3].second[21] = 'q'; },
         "008 Undefined 008/21 holds a code|%8 21 1  ", "008 021207n| acannaabn          |n aac     d"},
        {"024 naming its source in $2 without $2",
         [](std::string&, Fields& f) { f.insert(f.begin() + 4, {"024", "7 $ahttps://isni.org/isni/0000000121032683"}); },
         "024 024 with first indicator 7 has no $2 naming the source|", ""},
        // The LCCN form: the special names the fault in its own words; as a force it writes
        // the number in the form (one blank closes the older form, no supplement).
        {"010 $a without its closing blank", [](std::string&, Fields& f) { f.insert(f.begin() + 4, {"010", "  $an  79021164"}); },
         "010 010 (n  79021164) length incorrect; must be 12 characters (including spaces)|", "010   $an  79021164 "},
        {"010 $a with a supplement", [](std::string&, Fields& f) { f.insert(f.begin() + 4, {"010", "  $an  79021164 /AC"}); },
         // The findings of one number: one message, on one line.
         "010 010 (n  79021164 /AC) length incorrect; must be 12 characters (including spaces); "
         "010 (n  79021164 /AC) contains suffix; all suffixes now invalid|",
         "010   $an  79021164 "},
        {"010 $a of an undefined prefix", [](std::string&, Fields& f) { f.insert(f.begin() + 4, {"010", "  $aqq2010000123"}); },
         "010 010 prefix (qq2010000123) not defined|", ""},
        {"010 $a with a hyphen", [](std::string&, Fields& f) { f.insert(f.begin() + 4, {"010", "  $an  79-21164 "}); },
         "010 Serial portion of 010 (79-21164) contains invalid character(s); "
         "Serial portion of 010 (79-21164) contains invalid hyphen|", ""},
    };
    for (const Case& c : cases) {
        std::string leader = leader_;
        Fields fields = base_;
        c.breakIt(leader, fields);
        std::vector<std::string> errors, changes;
        auto record = Record(fields, leader);
        v_->SetMakeNoChange(true);
        Run(*record, errors, changes);
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.message), errors.end())
            << c.what << ":\n" << ::testing::PrintToString(errors);
        // One fault, one message: nothing else names the faulty field's tag.
        const std::string faultTag = c.message.substr(0, 4);
        if (faultTag != "008 ") {
            EXPECT_EQ(std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.starts_with(faultTag); }), 1)
            << c.what << ":\n" << ::testing::PrintToString(errors);
        }
        if (c.repaired.empty()) continue;
        // Report mode changed nothing; change mode repairs with one change message.
        const std::string tag = c.repaired.substr(0, 3);
        auto before = FieldLineList(*record);
        EXPECT_EQ(std::count_if(before.begin(), before.end(), [&](const std::string& l) { return l == c.repaired; }), 0)
            << c.what;
        const std::vector<std::string> after = ChangeModeFields(fields, leader, errors, changes);
        EXPECT_NE(std::find(after.begin(), after.end(), c.repaired), after.end())
            << c.what << ":\n" << ::testing::PrintToString(after);
        int ruleChanges = 0;
        for (const std::string& ch : changes) ruleChanges += ch.starts_with(tag + " ") || ch.starts_with(tag + "/");
        EXPECT_EQ(ruleChanges, 1) << c.what << ":\n" << ::testing::PrintToString(changes);
    }
}

namespace {

// The fields of the record whose 001 is `controlNumber` in a MARCXML fixture file.
Fields FieldsOfFixtureRecord(const std::string& file, const std::string& controlNumber, std::string& leader) {
    std::ifstream in(fs::path(DARO_FIXTURES_DIR) / "records" / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    for (const std::string& xml : MarcXmlRecordTexts(text.str())) {
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut("U");
        record.SetXmlRecordIn(xml);
        const std::vector<ValidatorField> fields = ReadRecordFields(record);
        if (fields.empty() || fields.front().Tag != "001" || fields.front().Text != controlNumber) continue;
        leader = record.Leader();
        Fields out;
        for (const ValidatorField& f : fields) out.emplace_back(f.Tag, f.Indicators + Dollars(f.Text));
        return out;
    }
    ADD_FAILURE() << "no record " << controlNumber << " in " << file;
    return {};
}

void SetSubfield(Fields& fields, const std::string& tag, int occurrence, char code, const std::string& text) {
    for (auto& [t, body] : fields) {
        if (t != tag || --occurrence > 0) continue;
        const size_t at = body.find(std::string("$") + code);
        const size_t end = body.find('$', at + 2);
        body = body.substr(0, at + 2) + text + (end == std::string::npos ? "" : body.substr(end));
        return;
    }
    ADD_FAILURE() << "no " << tag << " $" << code;
}

}  // namespace

// Each special test the shipped rules call, on real records (the fixtures' LC and Evergreen
// records, see the records README): quiet on the record as it is, and on a copy broken for
// it one message in report mode that names the field; the number special repairs in
// change mode. The expected values come from MARC 21: 020 $a is an ISBN and 022 $a an
// ISSN with their published check digits (0306406152, 0378-5955 and 0000-006X are valid,
// the last digit changed they are not), written without hyphens and with a capital X; a
// meeting's 046 dates are those of its 111 $d.
TEST_F(ShippedRules, EachSpecialOfTheShippedRulesNamesItsFaultOnARealRecord) {
    const char* kMgm = "evergreen-concerto_enhanced-authorities.xml";  // its record 132, Metro-Goldwyn-Mayer
    auto withNumber = [](const char* tag, const char* number) {
        return [tag, number](Fields& f) { f.insert(f.begin() + 3, {tag, std::string("  $a") + number}); };
    };
    auto asMeeting = [](const std::string& date) {
        return [date](Fields& f) {
            for (auto& [tag, body] : f)
                if (tag == "110") tag = "111", body = "2 $aMetro-Goldwyn-Mayer Conference$d" + date;
        };
    };
    struct Case {
        const char* what;
        const char* file;
        const char* controlNumber;
        std::function<void(Fields&)> breakIt;  // nullptr: the record as it is
        std::vector<std::string> report;       // every message on the fault's tag, "TAG text|correction"
        std::string faultTag;
        std::string repaired;                  // the field in change mode ("" not checked)
    } cases[] = {
        // Special 46 (birth not after death), its year read only where it is given in digits
        // (special 6): n78095332's first 046 gives its birth date as the EDTF set [..1564-04-26].
        {"birth and death dates in order (n78095332)", "evergreen-auth_lc.xml", "n78095332", nullptr, {}, "046", ""},
        {"birth date after the death date", "evergreen-auth_lc.xml", "n78095332",
         [](Fields& f) { SetSubfield(f, "046", 2, 'f', "1664-04-26"); },
         {"046 046 birth date ($f) is later than the death date ($g)|"}, "046", ""},
        {"birth date as an open EDTF set is not compared", "evergreen-auth_lc.xml", "n78095332",
         [](Fields& f) { SetSubfield(f, "046", 1, 'g', "1560"); }, {}, "046", ""},
        // Special 54: the dates of a meeting (record 132's 046 $s1924 $t1980 as the dates of
        // a meeting).
        {"meeting whose 046 dates are in its $d", kMgm, "132", asMeeting("(1924-1980)"), {}, "111", ""},
        {"meeting whose 046 end date is not in its $d", kMgm, "132", asMeeting("(1924)"),
         {"111 046 date of the meeting is not in the heading's $d|"}, "111", ""},
        // Special 10 on 020 and 022.
        {"valid ISBN", kMgm, "132", withNumber("020", "0306406152"), {}, "020", ""},
        {"ISBN with a wrong check digit", kMgm, "132", withNumber("020", "0306406153"),
         {"020 Check-digit in ISBN (0306406153) improper; revise, move to subfield $z, or delete subfield|"}, "020", ""},
        {"ISBN written with hyphens", kMgm, "132", withNumber("020", "0-306-40615-2"),
         {"020 Remove hyphen(s) from ISBN (0-306-40615-2)|"}, "020", "020   $a0306406152"},
        {"valid ISSN", kMgm, "132", withNumber("022", "0378-5955"), {}, "022", ""},
        {"ISSN with a wrong check digit", kMgm, "132", withNumber("022", "0378-5954"),
         {"022 Check-digit in ISSN (0378-5954) improper; revise, move to subfield $y, or delete subfield|"}, "022", ""},
        {"ISSN with a small x", kMgm, "132", withNumber("022", "0000-006x"),
         {"022 Need upper-case character in ISSN (0000-006x)|"}, "022", "022   $a0000-006X"},
    };
    for (const Case& c : cases) {
        std::string leader;
        Fields fields = FieldsOfFixtureRecord(c.file, c.controlNumber, leader);
        if (c.breakIt) c.breakIt(fields);
        std::vector<std::string> errors, changes;
        auto record = Record(fields, leader);
        v_->SetMakeNoChange(true);
        Run(*record, errors, changes);
        std::vector<std::string> onTag;
        for (const std::string& e : errors)
            if (e.starts_with(c.faultTag + " ")) onTag.push_back(e);
        // The 046 pre-steps' offers ("*") on the same field are not this rule's.
        if (c.faultTag == "046")
            std::erase_if(onTag, [](const std::string& e) { return e.find("birth date") == std::string::npos; });
        EXPECT_EQ(onTag, c.report) << c.what << ":\n" << ::testing::PrintToString(errors);
        if (c.repaired.empty()) continue;
        const std::vector<std::string> after = ChangeModeFields(fields, leader, errors, changes);
        EXPECT_NE(std::find(after.begin(), after.end(), c.repaired), after.end())
            << c.what << ":\n" << ::testing::PrintToString(after);
    }
}
