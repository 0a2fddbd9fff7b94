#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "platform/error.h"
#include "platform/files.h"
#include "validation_test_support.h"

using namespace validation_test;

namespace {

bool HasLineWith(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

std::string JoinedLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

class Validator : public ConfiguredValidator {
protected:
    void SetUp() override {
        ConfiguredValidator::SetUp();
        records_ = ReadRecords(std::string(DARO_FIXTURES_DIR) + "/records/auth-subset100.mrc");
        base_ = FieldsOfIso(records_.at(0), leader_);
    }
    std::vector<std::string> records_;
    std::string leader_;
    Fields base_;
};

}  // namespace

TEST_F(Validator, RealAuthorityRecordsValidateWithCataloguersMessages) {
    ASSERT_EQ(records_.size(), 17u);
    int withMessages = 0, surnamesAsForenames = 0, referencesAsForenames = 0;
    const std::string forename = "100 *100 first indicator 0 (forename) before a surname written first in $a (";
    for (const std::string& iso : records_) {
        const std::vector<std::string> lines = ValidateText(*v_, iso);
        withMessages += !lines.empty();
        for (const std::string& l : lines) {
            // These records use only established tags, indicators and subfields; what
            // the validator finds in them are coded values of the leader and 008, and
            // the first indicator 0 that every one of their 100s gives a surname written
            // first (MARC 21 X00: a surname takes 1).
            EXPECT_EQ(l.find("not defined"), std::string::npos) << l;
            if (l.starts_with(forename)) {
                ++surnamesAsForenames;
                continue;
            }
            // One 400 does the same ("Smoliartchouk, V.", MARC 21 X00 first indicator 1).
            if (l.starts_with("400 *400 first indicator 0 (forename) before a surname written first in $a (")) {
                ++referencesAsForenames;
                continue;
            }
            EXPECT_TRUE(l.rfind("000 ", 0) == 0 || l.rfind("008 ", 0) == 0) << l;
        }
    }
    EXPECT_GT(withMessages, 0);
    EXPECT_EQ(surnamesAsForenames, 17);
    EXPECT_EQ(referencesAsForenames, 1);
    EXPECT_TRUE(v_->Notices().empty());
    // Record 4 has encoding level 0, which the authority format does not define.
    EXPECT_TRUE(HasLineWith(ValidateText(*v_, records_.at(3)), "000 Undefined code (0) in Encoding level of Leader"));
    // Record 1 leaves Leader/22 blank, and enters the surname of "Maloy, Eileen" with first
    // indicator 0.
    EXPECT_EQ(ValidateText(*v_, records_.at(0)),
              (std::vector<std::string>{"000 Undefined code ([blank]) in Length of the implementation-defined portion of Leader",
                                        forename + "Maloy, Eileen): a surname takes first indicator 1"}));
}

// A real record given a blank subfield code (400 $t), an empty subfield (400 $d) and a
// 100 that opens with its $d: the run names all three, on the tag each concerns; the
// record as published has none of them.
TEST_F(Validator, SubfieldFaultsOfARealRecordAreEachNamed) {
    const std::string fixtures = std::string(DARO_FIXTURES_DIR) + "/records/";
    const std::vector<std::string> faulty = ReadRecords(fixtures + "auth-subfield-faults.mrc");
    ASSERT_EQ(faulty.size(), 1u);
    const std::vector<std::string> lines = ValidateText(*v_, faulty[0]);
    for (const char* message : {"400 400 has 'blank' subfield", "400 400/d contains no data",
                                "100 100 began with unexpected subfield $d"})
        EXPECT_TRUE(HasLineWith(lines, message)) << message << "\n" << JoinedLines(lines);
    // One fault, one message: the empty $d is not also a subfield that normalizes to
    // nothing or a date without its hyphen, the blank code not also an undefined $9.
    for (const char* other : {"400 400 $d normalizes to nothing", "$d () contains no hyphen", "Subfield $9"})
        EXPECT_FALSE(HasLineWith(lines, other)) << other << "\n" << JoinedLines(lines);
    const std::vector<std::string> published = ValidateText(*v_, ReadRecords(fixtures + "auth-names-670.mrc").at(0));
    for (const char* part : {"'blank' subfield", "normalizes to nothing", "began with unexpected subfield"})
        EXPECT_FALSE(HasLineWith(published, part)) << part << "\n" << JoinedLines(published);
}

TEST_F(Validator, BrokenCopiesOfARealRecordEachGetTheirMessage) {
    struct Case {
        const char* what;
        std::function<void(std::string& leader, Fields& fields)> breakIt;
        const char* message;
    } cases[] = {
        {"bad first indicator", [](std::string&, Fields& f) { f[5].second[0] = '9'; },
         "100 First indicator (9) in 100 field not defined"},
        {"bad second indicator", [](std::string&, Fields& f) { f[5].second[1] = '5'; },
         "100 Second indicator (5) in 100 field not defined"},
        {"unknown subfield", [](std::string&, Fields& f) { f[5].second += "$wxyz"; },
         "100 Subfield $w in 100 field not defined"},
        {"non-repeatable subfield repeated", [](std::string&, Fields& f) { f[5].second += "$aMore"; },
         "100 Subfield $a not repeatable in 100 field"},
        {"empty subfield", [](std::string&, Fields& f) { f[5].second += "$d$qx"; }, "100 100/d contains no data"},
        {"non-repeatable field repeated", [](std::string&, Fields& f) { f.push_back(f[5]); }, "100 100 not repeatable"},
        {"control field repeated", [](std::string&, Fields& f) { f.insert(f.begin() + 2, f[1]); },
         "003 003 not repeatable"},
        {"undefined tag", [](std::string&, Fields& f) { f.push_back({"089", "  $ax"}); }, "089 089 not defined"},
        {"required field missing", [](std::string&, Fields& f) { f.erase(f.begin() + 4); },
         "040 Required field 040 not present in record"},
        {"obsolete subfield", [](std::string&, Fields& f) { f.push_back({"856", "40$bold$uhttp://x"}); },
         "856 Subfield $b in 856 field obsolete"},
        {"bad 008 kind of record", [](std::string&, Fields& f) { f[3].second[9] = 'q'; },
         "008 Undefined code (q) in Kind of record of field:"},
        {"bad 008 cataloguing rules", [](std::string&, Fields& f) { f[3].second[10] = '9'; },
         "008 Undefined code (9) in Descriptive cataloging rules of field:"},
        {"bad 008 geographic subdivision", [](std::string&, Fields& f) { f[3].second[6] = 'z'; },
         "008 Undefined code (z) in Direct or indirect geographic subdivision of field:"},
        {"bad leader record status", [](std::string& l, Fields&) { l[5] = 'q'; },
         "000 Undefined code (q) in Record status of Leader"},
    };
    for (const Case& c : cases) {
        std::string leader = leader_;
        Fields fields = base_;
        c.breakIt(leader, fields);
        const std::vector<std::string> lines = ValidateText(*v_, BuildRecord(leader, fields));
        EXPECT_TRUE(HasLineWith(lines, c.message)) << c.what << ":\n" << JoinedLines(lines);
    }
}

TEST_F(Validator, StandInDateIsRestoredAlsoWhenAStepRaises) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(records_.at(0));
    const std::string before = record.Get008Value(0, 6);
    ASSERT_EQ(before, "021207");
    std::string seen;
    v_->SetStepObserver([&](const std::string& step, Utf8MarcRecordClass& r) {
        if (step != "record walk") return;
        seen = r.Get008Value(0, 6);
        RaiseError(5, "test", "a step failed");
    });
    EXPECT_THROW(Validate(*v_, record), ProgramError);
    EXPECT_EQ(seen, "601231");
    EXPECT_EQ(record.Get008Value(0, 6), before);
    EXPECT_EQ(v_->ObsoleteCutoffYear(), "2000");  // 2002 less the two years of authority work
    EXPECT_TRUE(v_->IncludeDateOfCreationInObsoleteMessages());
    v_->SetStepObserver(nullptr);
    Validate(*v_, record);
    EXPECT_EQ(record.Get008Value(0, 6), before);
}

TEST_F(Validator, IntakeNotesThePerRecordFacts) {
    Fields f = base_;
    f[5].second = "1 $aSmith, John$lEnglish & French";
    f[4].second = "  $aXx$erda$eRDA";
    ValidateText(*v_, BuildRecord(leader_, f));
    EXPECT_EQ(v_->HeadingLanguage1(), "English");
    EXPECT_EQ(v_->HeadingLanguage2(), "French");
    EXPECT_TRUE(v_->RecordIsRda());
    EXPECT_EQ(v_->RecordTagList(), "*000*001*003*005*008*040*100*");
    EXPECT_EQ(v_->FormatBlock(), "A");
    f[5].second = "1 $aSmith, John";
    f[4].second = "  $aXx$eRDA";
    ValidateText(*v_, BuildRecord(leader_, f));
    EXPECT_EQ(v_->HeadingLanguage1(), "unknown");
    EXPECT_FALSE(v_->RecordIsRda());
    std::string q = leader_;
    q[6] = 'q';
    // Leader/06 q is no type of record of MARC 21: the fault is named on the Leader and the
    // run goes on (the record's 100 is still judged as an authority heading).
    EXPECT_NO_THROW(ValidateText(*v_, BuildRecord(q, base_)));
    EXPECT_EQ(v_->FormatBlock(), "A");
    int named = 0;
    for (int i = 1; i <= MessageCentral().ErrorMessageCount(); ++i) {
        MessageCentral().SetErrorMessageIndex(i);
        const std::string text = MessageCentral().ErrorMessageText();
        if (MessageCentral().ErrorMessageTag() == "000" && text.find("(q)") != std::string::npos &&
            text.find("Type of record") != std::string::npos)
            ++named;
    }
    EXPECT_EQ(named, 1);
}

TEST(CenturyPivot, TwoDigitYears) {
    EXPECT_EQ(CenturyYearFromTwoDigits("66"), "2066");
    EXPECT_EQ(CenturyYearFromTwoDigits("67"), "1967");
    EXPECT_EQ(CenturyYearFromTwoDigits("00"), "2000");
    EXPECT_EQ(CenturyYearFromTwoDigits("99"), "1999");
    EXPECT_EQ(CenturyYearFromTwoDigits("  "), "20  ");
}

TEST(ValidatorOptions, LetsCheckAndRecastTheirValues) {
    IsolateUserConfiguration();
    CertanClassUtf8 v;
    v.SetCharacterSetIn("utf-8");
    EXPECT_EQ(v.CharacterSetIn(), "U");
    v.SetCharacterSetIn("r");
    EXPECT_EQ(v.CharacterSetIn(), "V");
    EXPECT_THROW(v.SetCharacterSetIn("x"), ProgramError);
    EXPECT_EQ(v.CharacterSetIn(), "V");
    v.SetCharacterSetIn("   ");
    EXPECT_EQ(v.CharacterSetIn(), "");
    v.SetPccModelIn("O");
    v.SetPccModelOut("O");
    EXPECT_FALSE(v.PccModelChanges());
    v.SetPccModelOut("P");
    EXPECT_TRUE(v.PccModelChanges());
    EXPECT_TRUE(v.PccModelGiven());
    v.SetPccModelOut("");
    EXPECT_FALSE(v.PccModelChanges());
    EXPECT_THROW(v.SetNucCode("a%%NUCb"), ProgramError);
    EXPECT_THROW(v.SetAdjustmentForObsoleteData(-1), ProgramError);
    v.SetAdjustmentForObsoleteData(0);
    EXPECT_EQ(v.AdjustmentForObsoleteData(), 0);
    v.SetPccEncodingLevelWith042pcc("#a_b");
    EXPECT_EQ(v.PccEncodingLevelWith042pcc(), " a b");
    try {
        v.SetSubjectIndicatorsOfInterest("7");
        ADD_FAILURE();
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.Text(), "Improper value (7) for SubjectIndicatorsOfInterest property");
    }
    try {
        v.SetSubjectIndicatorsOfInterest("0//x");
        ADD_FAILURE();
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.Text(), "Improper value (x) for SubjectIndicatorsOfInterest property");
    }
    v.SetSubjectIndicatorsOfInterest("01//7fast");
    EXPECT_EQ(v.SubjectIndicatorsOfInterest(), "0//7\x1F" "2fast");
    EXPECT_THROW(v.SetTagTableFormat("v"), ProgramError);
    EXPECT_EQ(v.Version(), "1.0.0");
    EXPECT_EQ(v.ValidateAuthAsHoldings(), "856");
    EXPECT_EQ(v.TagTableFormat(), "V");
}

TEST(ValidatorSettingsFile, RefusedValueIsReportedAndTheValidatorEndsConfigured) {
    const fs::path user = IsolateUserConfiguration();
    std::ofstream(user / "CERTAN.INI") << "[General]\nBooleansDefaultTrue=FTTTTTTT\nIntegers=3 1 1 1999 \n"
                                          "BooleansDefaultFalse=TT\n[Codes]\nNUC=X%%NUC\nTagTableFormat=V\n"
                                          "CharacterSetIn=q\n[Tags]\nValidateAuthAsHoldings=\n";
    CertanClassUtf8 v;
    ASSERT_EQ(v.Notices().size(), 2u);
    EXPECT_NE(v.Notices()[0].Text.find("Invalid value (%%NUC) for NucCode property"), std::string::npos);
    EXPECT_NE(v.Notices()[1].Text.find("Invalid value for CharacterSetIn property"), std::string::npos);
    EXPECT_EQ(v.NucCode(), "");
    EXPECT_FALSE(v.TestLeader());  // later keys were still read
    EXPECT_TRUE(v.Test008());
    EXPECT_TRUE(v.SettingsAreAutomatic());
    EXPECT_TRUE(v.MakeNoChange());
    EXPECT_TRUE(v.Replace005IfRecordModified());
    EXPECT_EQ(v.AdjustmentForObsoleteData(), 3);
    EXPECT_EQ(v.VureMajorVersion(), 1999);
    EXPECT_EQ(v.ValidateAuthAsHoldings(), "");
    EXPECT_EQ(v.DateCharacters(), "0123456789u");  // construction's defaults are all in place
    EXPECT_EQ(v.PccEncodingLevelWith042pcc(), "b 458");
    EXPECT_EQ(v.TagTableFormat(), "V");

    std::ofstream(user / "CERTAN.INI") << "[General]\nBooleansDefaultTrue=TTTTTTTF\n[Codes]\nNUC=ABC\n";
    CertanClassUtf8 notRead;
    EXPECT_EQ(notRead.NucCode(), "");
    EXPECT_TRUE(notRead.Notices().empty());
}

// The local-field patterns and the two switches that bring back the stricter rules are
// read from the settings file; absent, the defaults stay.
TEST(ValidatorSettingsFile, LocalFieldsAndTheStricterRuleSwitches) {
    const fs::path user = IsolateUserConfiguration();
    {
        CertanClassUtf8 defaults;
        EXPECT_EQ(defaults.LocalFieldTags(), "X9X 9XX");
        EXPECT_FALSE(defaults.ForceReferenceEvaluationA());
        EXPECT_FALSE(defaults.ReportDesignatorRewriteAsUndefined());
    }
    std::ofstream(user / "CERTAN.INI") << "[General]\nBooleansDefaultTrue=TTTTTTTT\nForceReferenceEvaluationA=T\n"
                                          "ReportDesignatorRewriteAsUndefined=True\n[Tags]\nLocalFields=59X 9XX\n";
    CertanClassUtf8 v;
    EXPECT_TRUE(v.Notices().empty());
    EXPECT_EQ(v.LocalFieldTags(), "59X 9XX");
    EXPECT_TRUE(v.ForceReferenceEvaluationA());
    EXPECT_TRUE(v.ReportDesignatorRewriteAsUndefined());
    std::ofstream(user / "CERTAN.INI") << "[General]\nBooleansDefaultTrue=TTTTTTTT\nForceReferenceEvaluationA=F\n"
                                          "[Tags]\nLocalFields=\n";
    CertanClassUtf8 none;
    EXPECT_EQ(none.LocalFieldTags(), "");
    EXPECT_FALSE(none.ForceReferenceEvaluationA());
}

TEST(UnwantedCharacters, SpecificationItems) {
    IsolateUserConfiguration();
    CertanClassUtf8 v;
    v.SetBibCharactersNotWanted("~/tilde//D124/vertical bar/-//U+00A0/no-break space/U+0020//X7C/bar{-856}//"
                                "{245,246/a}H/capital H");
    const CharactersNotWantedTable& t = v.BibCharactersNotWantedTable();
    ASSERT_EQ(t.Last, 4);
    EXPECT_EQ(t.Allocated, 5);
    const std::vector<std::vector<std::string>> expected = {
        {"L", "~", "tilde", "", ""},
        {"D", "\x7C", "vertical bar", "-", ""},
        {"U", "\xC2\xA0", "no-break space", " ", ""},
        {"X", "\x7C", "bar", "", "{-856}"},
        {"L", "H", "capital H", "", "{245,246/a}"},
    };
    for (int i = 0; i <= t.Last; ++i) {
        const CharacterNotWanted& e = t.Entries[static_cast<size_t>(i)];
        EXPECT_EQ((std::vector<std::string>{e.Kind, e.Character, e.Name, e.Replacement, e.Scope}), expected[i]) << i;
    }
    EXPECT_TRUE(t.Entries[3].Excluding);
    EXPECT_FALSE(t.Entries[4].Excluding);
    v.SetBibCharactersNotWanted("////");
    EXPECT_EQ(v.BibCharactersNotWantedTable().Last, -1);
    EXPECT_THROW(v.SetAuthCharactersNotWanted("D300/too big"), ProgramError);
}

TEST_F(Validator, DiacriticNamesComeFromTheDiacriticsTable) {
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    ASSERT_GT(v_->DiacriticCount, 20);
    EXPECT_EQ(v_->DescribeCharacters("a"), "'a'");
    EXPECT_EQ(v_->DescribeCharacters("\xCC\x81"), "[+U0301]");
    EXPECT_EQ(v_->DescribeCharacters(""), "");
    EXPECT_EQ(v_->SplitCombiningSequence("\xCC\x81\xCC\x88"), "acute+umlaut");
    EXPECT_EQ(v_->SplitCombiningSequence("\xCC\x81\xCD\xBF"), "acute+[+U037F]");
    EXPECT_EQ(v_->SplitCombiningSequence(""), "");
    // The first half of a double mark skips the base test; its partner is a combination.
    bool halfFound = false;
    for (int i = 1; i <= v_->DiacriticCount; ++i) {
        const DiacriticEntry& d = v_->Diacritics[static_cast<size_t>(i)];
        if (d.Code == "\xEF\xB8\xA0") {
            halfFound = true;
            EXPECT_TRUE(d.FirstHalf);
            EXPECT_TRUE(d.SkipBaseTest);
            EXPECT_TRUE(v_->Diacritics[static_cast<size_t>(i + 1)].SecondHalf);
        }
    }
    EXPECT_TRUE(halfFound);
    EXPECT_NE(v_->DiacriticCombinationCodes.find(":\xEF\xB8\xA1:"), std::string::npos);
    EXPECT_NE(v_->CodedSubfieldList().find("A043/a"), std::string::npos);
}

TEST_F(Validator, ReadingDoesNotMoveTheCataloguersCursor) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(records_.at(3));
    ASSERT_TRUE(record.FldFindFirst("400", ""));
    const int pointer = record.FldPointer();
    Validate(*v_, record);
    EXPECT_EQ(record.FldPointer(), pointer);
    EXPECT_EQ(record.FldTag(), "400");
}

TEST_F(Validator, Step005And667FollowTheReportSwitch) {
    Fields f = base_;
    f.push_back({"667", "  $aThis record is part of the pcc uri marc pilot."});
    v_->SetMakeNoChange(true);
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(BuildRecord(leader_, f));
    const std::vector<std::string> lines = Validate(*v_, record);
    EXPECT_TRUE(HasLineWith(lines, "667 *667 for URIs should be deleted")) << JoinedLines(lines);
    v_->SetMakeNoChange(false);
    EXPECT_TRUE(v_->ValidateMarcRecordUsingMarcObject(record));
    EXPECT_FALSE(record.FldFindFirst("667", ""));
}

// Each format's tables are parsed from the cache when a record of that format first needs
// them: a run of bibliographic records, one of authority records and one that mixes both
// get the messages of their own format's tables (a bibliographic 245 and an authority 100,
// each with a first indicator its format does not define). Tables changed by the
// cataloguer are read again, for the format a run had not needed before as well.
TEST_F(Validator, EachRunGetsTheTablesOfTheFormatsOfItsRecords) {
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    ASSERT_TRUE(v_->CacheIsCurrent());
    fs::remove(folder_ / "FfdStanzas.cfg");
    const std::string bib = BuildRecord("00000nam a2200000 a 4500",
                                        {{"001", "ocm12345678"},
                                         {"008", "850101s1985    nyu           000 0 eng d"},
                                         {"040", "  $aDLC$beng$cDLC"},
                                         {"245", "50$aThe title."}});
    const std::string auth = BuildRecord(kAuthorityLeader, {{"001", "n  2001012345"},
                                                           {"008", "010101n| acannaabn          |a aaa      "},
                                                           {"040", "  $aDLC$beng$cDLC"},
                                                           {"100", "5 $aChabon, Michael"},
                                                           {"670", "  $aHis The mysteries of Pittsburgh, 1988."}});
    const std::string bibFault = "245 First indicator (5) in 245 field not defined";
    const std::string authFault = "100 First indicator (5) in 100 field not defined";
    auto fresh = [&] {
        auto v = std::make_unique<CertanClassUtf8>();
        ConfigureForAuthorityWork(*v, folder_.string() + "/", "", true);
        return v;
    };
    const std::unique_ptr<CertanClassUtf8> bibRun = fresh();
    const std::vector<std::string> bibLines = ValidateText(*bibRun, bib);
    EXPECT_TRUE(HasLineWith(bibLines, bibFault)) << JoinedLines(bibLines);
    const std::unique_ptr<CertanClassUtf8> authRun = fresh();
    const std::vector<std::string> authLines = ValidateText(*authRun, auth);
    EXPECT_TRUE(HasLineWith(authLines, authFault)) << JoinedLines(authLines);
    // Validated with the other format's tables, the 245 or the 100 would not be defined.
    for (const std::vector<std::string>* lines : {&bibLines, &authLines})
        EXPECT_EQ(std::count_if(lines->begin(), lines->end(),
                                [](const std::string& l) { return l.find("not defined") != std::string::npos; }),
                  1)
            << JoinedLines(*lines);
    const std::unique_ptr<CertanClassUtf8> mixed = fresh();
    EXPECT_EQ(ValidateText(*mixed, bib), bibLines);
    EXPECT_EQ(ValidateText(*mixed, auth), authLines);
    EXPECT_EQ(ValidateText(*mixed, bib), bibLines);
    EXPECT_FALSE(fs::exists(folder_ / "FfdStanzas.cfg")) << "the tables were read from the cache";

    // The authority tables changed after a run that read only the bibliographic block:
    // the authority heading 100 listed as 199 in the master table.
    const std::unique_ptr<CertanClassUtf8> changed = fresh();
    EXPECT_EQ(ValidateText(*changed, bib), bibLines);
    std::string master;
    ASSERT_TRUE(ReadWholeFile(folder_ / "master.cfg", master));
    const size_t heading = master.find("=100 0 Heading-Personal Name", master.find("[Authority Fields]"));
    ASSERT_NE(heading, std::string::npos);
    master.replace(heading + 1, 3, "199");
    std::ofstream(folder_ / "master.cfg", std::ios::binary) << master;
    fs::last_write_time(folder_ / "master.cfg", fs::file_time_type::clock::now() + std::chrono::seconds(2));
    ASSERT_FALSE(changed->CacheIsCurrent());
    changed->SetTagTablePath(folder_.string());  // the tables are read again at the next run
    const std::vector<std::string> after = ValidateText(*changed, auth);
    EXPECT_FALSE(HasLineWith(after, authFault)) << JoinedLines(after);
    EXPECT_TRUE(HasLineWith(after, "100 100 not defined")) << JoinedLines(after);
    EXPECT_EQ(ValidateText(*fresh(), auth), after) << "the cache written from the changed tables";
    const std::vector<std::string> bibAfter = ValidateText(*changed, bib);
    EXPECT_TRUE(HasLineWith(bibAfter, bibFault)) << JoinedLines(bibAfter);
}
