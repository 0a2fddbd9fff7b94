// The RDA steps of a validation run: the code table, the 33X split, completion and code
// test in both modes, 5XX $w to relationship designators, and the switches.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/error.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "validation_test_support.h"

using namespace validation_test;

namespace {

struct RdaOutcome {
    std::vector<std::string> errors;   // "TAG text | correction"
    std::vector<std::string> changes;  // "TAG text"
    std::vector<std::string> fields;   // "TAG indicators+text" of the fields asked for, "$" for delimiters
    std::vector<std::string> before;   // the same as the record read them, before the steps
};

class RdaSteps : public ConfiguredValidator {
protected:
    void SetUp() override {
        ConfiguredValidator::SetUp();
        v_->SetAddSubfield0("FFFFFFFFFF");
    }
    RdaOutcome Run(const Fields& fields, bool makeNoChange, const std::string& show = "33X",
                const std::string& leader = kAuthorityLeader) {
        v_->SetMakeNoChange(makeNoChange);
        record_.SetCharacterSetOut("U");
        record_.SetMarcRecordIn(BuildRecord(leader, fields));
        MessageCentral().ResetAll();
        v_->SetMarcRecordModified(false);
        RdaOutcome out;
        out.before = Shown(show);
        v_->RunRdaValidation(record_);
        MessageCentralClass& m = MessageCentral();
        for (int i = 1, n = m.ErrorMessageCount(); i <= n; ++i) {
            m.SetErrorMessageIndex(i);
            std::string line = m.ErrorMessageTag() + " " + m.ErrorMessageText();
            if (!m.ErrorMessageOperatorCorrection().empty()) line += " | " + Dollars(m.ErrorMessageOperatorCorrection());
            out.errors.push_back(line);
        }
        for (int i = 1, n = m.ChangeMessageCount(); i <= n; ++i) {
            m.SetChangeMessageIndex(i);
            out.changes.push_back(m.ChangeMessageText());
        }
        // The message list is read sorted (by tag, field and text).
        std::sort(out.changes.begin(), out.changes.end());
        out.fields = Shown(show);
        return out;
    }
    std::vector<std::string> Shown(const std::string& show) const {
        std::vector<std::string> fields;
        for (const FieldView f : record_.FindFields(show))
            fields.push_back(std::string(f.Tag()) + " " + std::string(f.Indicators()) + Dollars(RecordFieldText(f)));
        return fields;
    }
    static std::string RecordFieldText(const FieldView& f) {
        std::string text;
        for (const SubfieldView s : f.Subfields()) text += "\x1F" + std::string(s.Code) + std::string(s.Text);
        return text;
    }
    Utf8MarcRecordClass record_;
};

using Lines = std::vector<std::string>;

TEST_F(RdaSteps, CodeTableFromTheShippedFile) {
    v_->LoadRdaCodes();
    ASSERT_TRUE(v_->RdaCodesLoaded());
    ASSERT_NE(v_->RdaCodeByTerm("336", "TEXT"), nullptr);
    EXPECT_EQ(v_->RdaCodeByTerm("336", "TEXT")->Code, "txt");
    EXPECT_EQ(v_->RdaCodeByCode("337", "S")->Term, "audio");
    EXPECT_EQ(v_->RdaCodeByTerm("338", "VOLUME")->Code, "nc");
    // One entry for every other carrier: the first media type's code, then the others by
    // their media word, each listed once.
    const CertanClassUtf8::RdaCodeEntry* other = v_->RdaCodeByTerm("338", "OTHER");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Code, "sz");
    EXPECT_EQ(other->OtherCarrierList,
              "\tCOMPUTER:cz\tMICROFORM:hz\tMICROSCOPIC:pz\tPROJECTED:mz\tSTEREOGRAPHIC:ez\tUNMEDIATED:nz\tVIDEO:vz");
    EXPECT_EQ(v_->RdaCodeByCode("338", "VZ"), other);
}

TEST_F(RdaSteps, CodeTableRules) {
    std::ofstream(folder_ / "RdaCodes.cfg")
        << "[Field336]\n1=text/txt\n2=Text./xxx\n3=spoken word/txt\n5=sounds/snd\n"
           "[Field338]\n1=audio disc/sd\n2=other/sz/\tEXTRA:qz\n3=computer disc/cd\n4=other/cz\n5=film cartridge/mc\n"
           "6=filmstrip/gf\n7=other/gz\n";
    v_->LoadRdaCodes();
    ASSERT_TRUE(v_->RdaCodesLoaded());
    EXPECT_EQ(v_->RdaCodes().size(), 8u);  // entry 0 is unused; "Text." repeats "text"
    EXPECT_EQ(v_->RdaCodeByCode("336", "XXX"), nullptr);
    EXPECT_EQ(v_->RdaCodeByCode("336", "TXT")->Term, "text");
    EXPECT_EQ(v_->RdaCodeByTerm("336", "SOUNDS"), nullptr);  // key 4 is absent: the list ends there
    EXPECT_EQ(v_->RdaCodeByTerm("337", "AUDIO"), nullptr);
    // The filmstrip sets no media word: its other carrier takes the film cartridge's.
    EXPECT_EQ(v_->RdaCodeByTerm("338", "OTHER")->OtherCarrierList, "\tEXTRA:qz\tCOMPUTER:cz\tPROJECTED:gz");

    // Read once for the life of the validator, whatever folder is set later.
    v_->SetConfigurationFilePath(NewTempFolder("elsewhere").string() + "/");
    v_->LoadRdaCodes();
    EXPECT_NE(v_->RdaCodeByTerm("336", "TEXT"), nullptr);
}

TEST_F(RdaSteps, SplitAndCompleteInChangeMode) {
    struct Case {
        const char* name;
        Fields fields;
        Lines result;
    };
    const Case cases[] = {
        {"two pairs, two $3: each term its own $3, one $2 each, a $0 stays with the term it follows",
         {{"336", "  $3score$atext$btxt$astill image$bsti$0x$2rdacontent$2other$3parts"}},
         {"336   $3score$atext$btxt$2rdacontent", "336   $3parts$astill image$bsti$0x$2rdacontent"}},
        {"a $3 after the last term goes with that term",
         {{"336", "  $3vol. 1$atext$btxt$astill image$bsti$3vol. 2$2rdacontent"}},
         {"336   $3vol. 1$atext$btxt$2rdacontent", "336   $3vol. 2$astill image$bsti$2rdacontent"}},
        {"one $3 before every term goes with each",
         {{"336", "  $3booklet$atext$btxt$astill image$bsti$2rdacontent"}},
         {"336   $3booklet$atext$btxt$2rdacontent", "336   $3booklet$astill image$bsti$2rdacontent"}},
        {"a $3 goes with the terms after it; a term before any $3 has none",
         {{"336", "  $atext$btxt$3plates$astill image$bsti$acartographic image$bcri$2rdacontent"}},
         {"336   $atext$btxt$2rdacontent", "336   $3plates$astill image$bsti$2rdacontent",
          "336   $3plates$acartographic image$bcri$2rdacontent"}},
        {"a $0 before the first term goes with it; each term keeps its own $0",
         {{"336", "  $0lead$atext$btxt$0t$astill image$0s$2rdacontent"}},
         {"336   $0lead$atext$btxt$0t$2rdacontent", "336   $astill image$bsti$0s$2rdacontent"}},
        {"the code supplied goes right after its term, before the $2 (MARC 21 336 $a $b $2)",
         {{"336", "  $atext$2rdacontent"}}, {"336   $atext$btxt$2rdacontent"}},
        {"terms first, then their codes: each code goes with its term, no field twice",
         {{"336", "  $atext$astill image$btxt$bsti$2rdacontent"}},
         {"336   $atext$btxt$2rdacontent", "336   $astill image$bsti$2rdacontent"}},
        {"a lone $a is a group of its own and is completed",
         {{"336", "  $atext$astill image$bsti"}},
         {"336   $atext$btxt$2rdacontent", "336   $astill image$bsti$2rdacontent"}},
        {"a field that is already single stays as it is, its $0 with it",
         {{"336", "  $atext$btxt$astill image$bsti"}, {"336", "  $asounds$bsnd$0http://x$2rdacontent"}},
         {"336   $asounds$bsnd$0http://x$2rdacontent", "336   $atext$btxt$2rdacontent",
          "336   $astill image$bsti$2rdacontent"}},
        {"no $a nor $b: left as it is", {{"336", "  $2rdacontent"}, {"337", "  $aaudio$bs"}},
         {"336   $2rdacontent", "337   $aaudio$bs$2rdamedia"}},
        {"$6 keeps a field from the split, not from the completion",
         {{"336", "  $6880-01$atext$btxt$astill image$bsti"}},
         {"336   $6880-01$atext$btxt$astill image$bsti$2rdacontent"}},
        {"other carrier by the media type of the first 337 (not the first listed)",
         {{"337", "  $acomputer"}, {"338", "  $aother"}},
         {"337   $acomputer$bc$2rdamedia", "338   $aother$bcz$2rdacarrier"}},
        {"other carrier of the first media type is the entry's own code",
         {{"337", "  $aaudio"}, {"338", "  $aother"}}, {"337   $aaudio$bs$2rdamedia", "338   $aother$bsz$2rdacarrier"}},
        {"other carrier of a media type absent from the list", {{"337", "  $aunspecified"}, {"338", "  $aother"}},
         {"337   $aunspecified$bz$2rdamedia", "338   $aother$bsz$2rdacarrier"}},
        {"an other carrier's code is left as it is", {{"337", "  $acomputer"}, {"338", "  $aother$bvz$2rdacarrier"}},
         {"337   $acomputer$bc$2rdamedia", "338   $aother$bvz$2rdacarrier"}},
        {"term and code in the table's own form", {{"336", "  $aText.$bTXT"}}, {"336   $atext$btxt$2rdacontent"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RdaOutcome out = Run(c.fields, false);
        EXPECT_EQ(out.fields, c.result);
        EXPECT_TRUE(v_->MarcRecordModified());
    }
}

TEST_F(RdaSteps, AFieldWhoseMaterialsWouldBeLostIsReportedNotSplit) {
    // "plates" goes with the third term, and the last $3 comes after it: no term is left for
    // "plates", so the field stays whole and the cataloguer is told to split it.
    const Fields fields = {{"336", "  $atext$btxt$asounds$bsnd$3plates$astill image$bsti$3map$2rdacontent"}};
    const RdaOutcome out = Run(fields, false);
    EXPECT_EQ(out.fields, out.before);
    EXPECT_NE(std::find(out.errors.begin(), out.errors.end(), "33X Split 336/337/338 fields into separate fields"),
              out.errors.end());
}

TEST_F(RdaSteps, ChangeMessagesAndTheContentTypeUri) {
    v_->SetAddSubfield0("FFFTFFFFFF");
    RdaOutcome out = Run({{"336", "  $btxt"}}, false);
    EXPECT_EQ(out.fields, Lines{"336   $atext$btxt$2rdacontent$0http://id.loc.gov/vocabulary/contentTypes/txt"});
    EXPECT_EQ(out.changes, (Lines{"336 $a text added", "336 added $0 https://id.loc.gov/vocabulary/contentTypes/txt",
                                  "336$2 rdacontent added"}));
    // A $2 supplied by the completion keeps the code test from adding $0.
    out = Run({{"336", "  $atext"}}, false);
    EXPECT_EQ(out.fields, Lines{"336   $atext$btxt$2rdacontent"});
    EXPECT_EQ(out.changes, (Lines{"336 $2 rdacontent added", "336 $b txt added"}));
    out = Run({{"337", "  $aAudio"}}, false);
    EXPECT_EQ(out.changes, (Lines{"337 $2 media added", "337 $a changed from Audio", "337 $b s added"}));
    // The host of the URI is a setting.
    v_->SetVocabularyUriHost("vocab.example.org:8080");
    out = Run({{"336", "  $btxt"}}, false);
    EXPECT_EQ(out.fields.at(0), "336   $atext$btxt$2rdacontent$0http://vocab.example.org:8080/vocabulary/contentTypes/txt");
    // Only in authority records.
    out = Run({{"336", "  $btxt"}}, false, "33X", "00000nam a2200000 a 4500");
    EXPECT_EQ(out.fields, Lines{"336   $atext$btxt$2rdacontent"});
}

TEST_F(RdaSteps, ReportModeProposesAndChangesNothing) {
    v_->SetAddSubfield0("FFFTFFFFFF");
    struct Case {
        const char* name;
        Fields fields;
        Lines errors;
    };
    const Case cases[] = {
        {"split", {{"336", "  $atext$btxt$astill image$bsti"}},
         {"336 *336 add $0 https://id.loc.gov/vocabulary/contentTypes/txt | +S 0 0https://id.loc.gov/vocabulary/contentTypes/txt",
          "336 *336 add $2 rdacontent | +S 0 2rdacontent", "336 *336: add $2 rdacontent | +S 0 2rdacontent",
          "33X Split 336/337/338 fields into separate fields"}},
        {"a code alone, in another form",
         {{"336", "  $bTXT"}},
         {"336 *336 add $0 https://id.loc.gov/vocabulary/contentTypes/TXT | +S 0 0https://id.loc.gov/vocabulary/contentTypes/TXT",
          "336 *336 add $2 rdacontent | +S 0 2rdacontent", "336 *336 change $b TXT to txt | %S 0 btxt",
          "336 *336add $a text | +S 0 atext", "336 *Change 336 TXT to txt | %S 0 btxt"}},
        {"a term alone", {{"336", "  $aText"}},
         {"336 *336 add $2 rdacontent | +S 0 2rdacontent", "336 *336 add $a text | %S 0 atext", "336 336 add $b txt",
          "336 *336 change $a Text to text | %S 0 atext"}},
        {"a vocabulary of another name",
         {{"337", "  $aaudio$2rdamedium"}},
         {"337 337 add $b s", "337 *337 change rdamedium to rdamedia | %S 1 2rdamedia"}},
        {"a term the vocabulary does not have", {{"336", "  $aphotograph$2rdacontent"}},
         {"336 Code (photograph) in subfield $a of 336 field not defined"}},
        {"a vocabulary in capitals is no RDA vocabulary", {{"336", "  $aphotograph$bxyz$2RDAcontent"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RdaOutcome out = Run(c.fields, true);
        EXPECT_EQ(out.errors, c.errors);
        EXPECT_TRUE(out.changes.empty());
        EXPECT_FALSE(v_->MarcRecordModified());
        EXPECT_EQ(out.fields, out.before);
    }
    // Not defined is reported, and nothing changed, in change mode too.
    const RdaOutcome out = Run({{"336", "  $aphotograph$2rdacontent"}}, false);
    EXPECT_EQ(out.errors, Lines{"336 Code (photograph) in subfield $a of 336 field not defined"});
    EXPECT_EQ(out.fields, Lines{"336   $aphotograph$2rdacontent"});
}

// The code list is read when a record first holds a 336, 337 or 338; a record before it
// without them changes nothing in what the steps then say of one with them.
TEST_F(RdaSteps, CodesAreReadForTheFirstRecordWithContentFields) {
    const Fields with = {{"336", "  $bTXT"}, {"338", "  $avolume"}};
    const RdaOutcome alone = Run(with, true);
    // The code in capitals is known only from the list: it is proposed in its own form.
    EXPECT_NE(std::find_if(alone.errors.begin(), alone.errors.end(),
                           [](const std::string& e) { return e.find("TXT to txt") != std::string::npos; }),
              alone.errors.end())
        << ::testing::PrintToString(alone.errors);

    v_ = std::make_unique<CertanClassUtf8>();
    ConfigureForAuthorityWork(*v_, folder_.string() + "/", "", true);
    v_->SetAddSubfield0("FFFFFFFFFF");
    Run({{"100", "1 $aArago, Jacques,$d1790-1855"}}, true);
    EXPECT_FALSE(v_->RdaCodesLoaded()) << "no record has asked for them";
    const RdaOutcome after = Run(with, true);
    EXPECT_TRUE(v_->RdaCodesLoaded());
    EXPECT_EQ(after.errors, alone.errors);
    EXPECT_EQ(after.fields, alone.fields);
}

TEST_F(RdaSteps, WithoutTheCodeFileOnlyTheSplitActs) {
    fs::remove(folder_ / "RdaCodes.cfg");
    const RdaOutcome out = Run({{"336", "  $atext$astill image$bsti"}, {"337", "  $aAudio"}}, false);
    EXPECT_FALSE(v_->RdaCodesLoaded());
    EXPECT_EQ(out.fields, (Lines{"337   $aAudio", "336   $atext", "336   $astill image$bsti"}));
    // The field split is listed among the changes with the fields put in its place.
    EXPECT_EQ(out.changes, (Lines{"336 added", "336 deleted (split into separate fields)"}));
}

TEST_F(RdaSteps, EarlierAndLaterHeadingsBecomeRelationshipDesignators) {
    v_->SetConvert5xxWIfPossibleName(true);
    struct Case {
        const char* name;
        Fields fields;
        Lines result;
        Lines changes;
    };
    const Case cases[] = {
        {"510 $w a", {{"510", "2 $aOld Society$wa"}}, {"510 2 $wr$iPredecessor:$aOld Society"},
         {"510 $w changed from 'a' to 'r' and $i Predecessor: added, in 510 $a Old Society"}},
        {"511 $w b", {{"511", "2 $aLater Congress$wb"}}, {"511 2 $wr$iSuccessor:$aLater Congress"},
         {"511 $w changed from 'b' to 'r' and $i Successor: added, in 511 $a Later Congress"}},
        {"530 while only the name switch is on", {{"530", " 0$aSeries$wb"}}, {"530  0$wb$aSeries"}, {}},
        {"500 and 551 never", {{"500", "1 $aPerson$wa"}, {"551", " 0$aPlace$wa"}},
         {"500 1 $wa$aPerson", "551  0$wa$aPlace"}, {}},
        {"coded positions", {{"510", "2 $aOld Society$waaaa"}}, {"510 2 $waaaa$aOld Society"}, {}},
        {"already converted", {{"510", "2 $wr$aOld Society$iPredecessor:"}}, {"510 2 $wr$iPredecessor:$aOld Society"}, {}},
        {"only the first $w", {{"510", "2 $wa$aOld Society$wb"}}, {"510 2 $wr$wb$iPredecessor:$aOld Society"},
         {"510 $w changed from 'a' to 'r' and $i Predecessor: added, in 510 $a Old Society"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RdaOutcome out = Run(c.fields, false, "5XX");
        EXPECT_EQ(out.fields, c.result);
        EXPECT_EQ(out.changes, c.changes);
    }

    // Report mode: the first $w replaced and the designator after it closed by its colon
    // (LC's relationship designators in $i end with one, and the validation after Fix with
    // star faults one without), the second $w kept (read in filing order, $w first).
    RdaOutcome out = Run({{"510", "2 $wa$aOld Society$wb"}}, true, "5XX");
    EXPECT_EQ(out.errors,
              Lines{"510 *510 change $w to r and add $i Predecessor | %F 0 5102 $wr$iPredecessor:$wb$aOld Society"});
    EXPECT_EQ(out.fields, out.before);

    v_->SetConvert5xxWIfPossibleName(false);
    v_->SetConvert5xxWIfPossibleTitle(true);
    out = Run({{"510", "2 $aOld Society$wa"}, {"530", " 0$aSeries$wa"}}, false, "5XX");
    EXPECT_EQ(out.fields, (Lines{"510 2 $wa$aOld Society", "530  0$wr$iContinuation of (work):$aSeries"}));
    // Not in a bibliographic record.
    out = Run({{"530", " 0$aSeries$wb"}}, false, "5XX", "00000nam a2200000 a 4500");
    EXPECT_EQ(out.fields, out.before);
    EXPECT_TRUE(out.changes.empty());
}

TEST_F(RdaSteps, HostPreparationAndOptionsSetTheSwitches) {
    EXPECT_TRUE(v_->Rda33xUseSeparateFields());
    EXPECT_TRUE(v_->Rda33xUseBothAandB());
    EXPECT_TRUE(v_->Rda33xSupplySubfield2());
    EXPECT_TRUE(v_->ReportAllObsolete());
    EXPECT_FALSE(v_->Create034From255());
    EXPECT_EQ(v_->LinkingFieldSearchPreference(), "**********");
    PellworthClassCode::Existing510WBecomesI_Let(true);
    PellworthClassCode::Existing530WBecomesI_Let(false);
    ConfigureForAuthorityWork(*v_, folder_.string() + "/", "", true);
    EXPECT_TRUE(v_->Convert5xxWIfPossibleName());
    EXPECT_FALSE(v_->Convert5xxWIfPossibleTitle());
    PellworthClassCode::Existing510WBecomesI_Let(false);
    ConfigureForAuthorityWork(*v_, folder_.string() + "/", "", true);
    EXPECT_FALSE(v_->Convert5xxWIfPossibleName());
}

TEST(RdaSwitches, StoredFormsAndTheSettingsFile) {
    const fs::path user = IsolateUserConfiguration();
    CertanClassUtf8 v;
    for (const auto& [given, stored] : std::vector<std::pair<std::string, std::string>>{
             {"", "**********"}, {"ab", "ab********"}, {"abcdefghijkl", "abcdefghij"}}) {
        v.SetLinkingFieldSearchPreference(given);
        EXPECT_EQ(v.LinkingFieldSearchPreference(), stored);
    }
    v.SetRdaReCast502Fields(true);
    v.SetRemoveDuplicateDeviNumbers(true);
    EXPECT_TRUE(v.WorkingRecord1().RdaReCast502Fields());
    EXPECT_TRUE(v.WorkingRecord2().RemoveDuplicateDeviNumbers());
    for (const char* refused : {"evil.example/x?y", "", "host:", ".example.org", "a b"})
        EXPECT_THROW(v.SetVocabularyUriHost(refused), ProgramError) << refused;
    EXPECT_EQ(v.VocabularyUriHost(), "id.loc.gov");

    std::ofstream(user / "CERTAN.INI") << "[General]\nBooleansDefaultTrue=TTTTTTTT\nBooleansDefaultFalse=FFFFFFTT\n"
                                          "VocabularyUriHost=id.example.net\n";
    CertanClassUtf8 read;
    EXPECT_TRUE(read.TestSeriesDuplication());
    EXPECT_TRUE(read.RemoveDuplicateSeries());
    EXPECT_FALSE(read.ReportAllObsolete());
    EXPECT_FALSE(read.Series4XXBecomes8XX());
    EXPECT_TRUE(read.IgnoreNonRoman4xxFields());
    EXPECT_EQ(read.VocabularyUriHost(), "id.example.net");
    const fs::path config = CopyOfConfiguration();
    ConfigureForAuthorityWork(read, config.string() + "/", "", true);
    EXPECT_FALSE(read.TestSeriesDuplication());
    EXPECT_FALSE(read.RemoveDuplicateSeries());
    EXPECT_TRUE(read.ReportAllObsolete());
    EXPECT_FALSE(read.Series4XXBecomes8XX());

    std::ofstream(user / "CERTAN.INI") << "[General]\nBooleansDefaultTrue=TTTTTTTF\nBooleansDefaultFalse=FFFFFFTT\n"
                                          "VocabularyUriHost=bad/host\n";
    CertanClassUtf8 notRead;
    EXPECT_FALSE(notRead.TestSeriesDuplication());
    EXPECT_FALSE(notRead.RemoveDuplicateSeries());
    EXPECT_EQ(notRead.VocabularyUriHost(), "id.loc.gov");
}

}  // namespace
