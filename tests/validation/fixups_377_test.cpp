#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fixup_step_support.h"
#include "validation/validation_steps.h"
#include "validation/validation_test_support.h"

namespace {

using namespace fixup_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kUri = "id.loc.gov/vocabulary/languages/";

class Fixups377 : public ::testing::Test {
protected:
    void SetUp() override {
        v_ = validation_test::NewAuthorityValidator(folder_, true);
        v_->ValidateMarcRecordReadUpTagTablesEtc();
        ASSERT_NE(v_->CommonLanguageElement(), nullptr);
    }
    void Run(const std::vector<std::string>& fields377, bool reportOnly) {
        Fields fields = {{"100", "1 $aPlum, Ada"}};
        for (const std::string& f : fields377) fields.push_back({"377", f});
        Load(record_, fields);
        MessageCentral().ResetAll();
        v_->SetMakeNoChange(reportOnly);
        v_->SetMarcRecordModified(false);
        Test377Languages(*v_, record_);
    }
    validation_test::fs::path folder_;
    std::unique_ptr<CertanClassUtf8> v_;
    Utf8MarcRecordClass record_;
};

struct LanguageCase {
    std::vector<std::string> In;
    std::vector<std::string> Changed;  // the 377 fields after change mode
    std::vector<std::string> Said;     // change messages
};

TEST_F(Fixups377, ChangeModeGivesValidCodesTheirUri) {
    const LanguageCase cases[] = {
        {{"  $aeng"}, {"  $aeng$0http://" + kUri + "eng"}, {"377 changed from $aeng to $aeng$0http://" + kUri + "eng"}},
        {{"  $aeng$lEnglish"}, {"  $aeng$lEnglish$0http://" + kUri + "eng"},
         {"377 changed from $aeng$lEnglish to $aeng$lEnglish$0http://" + kUri + "eng"}},
        {{"  $aeng$3spoken"}, {"  $aeng$3spoken$0http://" + kUri + "eng"},
         {"377 changed from $aeng$3spoken to $aeng$3spoken$0http://" + kUri + "eng"}},
        {{"  $aeng$3spoken$lEnglish"}, {"  $aeng$3spoken$lEnglish$0http://" + kUri + "eng"},
         {"377 changed from $aeng$3spoken$lEnglish to $aeng$3spoken$lEnglish$0http://" + kUri + "eng"}},
        // A code is compared whole: "en" is part of "eng" but no code, and gets no URI.
        {{"  $aen"}, {"  $aen"}, {}},
        {{"  $aesp"}, {"  $aesp"}, {}},
        {{"  $aeng$0http://example.org/x"}, {"  $aeng$0http://example.org/x"}, {}},
        {{"  $aeng."}, {"  $aeng."}, {}},
        {{"  $axxq"}, {"  $axxq"}, {}},
        {{" 7$aeng$2iso639-3"}, {" 7$aeng$2iso639-3"}, {}},
        {{"  $aeng$2iso639-3"}, {"  $aeng$2iso639-3"}, {}},
        {{"  $axxq", "  $afre"}, {"  $axxq", "  $afre$0http://" + kUri + "fre"},
         {"377 changed from $afre to $afre$0http://" + kUri + "fre"}},
        // Several languages: each keeps its own $a, its $l and its own URI.
        {{"  $aeng$afre$lFrench"},
         {"  $aeng$0http://" + kUri + "eng", "  $afre$lFrench$0http://" + kUri + "fre"},
         {"377 changed from $aeng$afre$lFrench to $aeng$0http://" + kUri + "eng", "377 added: $afre$lFrench$0http://" + kUri + "fre"}},
    };
    for (const LanguageCase& c : cases) {
        Run(c.In, false);
        EXPECT_EQ(FieldsOf(record_, "377"), c.Changed) << c.In[0];
        std::vector<std::string> said = Changes();
        std::sort(said.begin(), said.end());
        std::vector<std::string> wanted = c.Said;
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(said, wanted) << c.In[0];
        EXPECT_EQ(v_->MarcRecordModified(), !c.Said.empty()) << c.In[0];
    }
}

TEST_F(Fixups377, ReportModeProposesAndNeverMarksTheRecordModified) {
    Run({"  $aeng$3spoken"}, true);
    EXPECT_THAT(FieldsOf(record_, "377"), ElementsAre("  $aeng$3spoken"));
    std::vector<ErrorLine> e = Errors();
    ASSERT_EQ(e.size(), 1u);
    const int field = PointerOf(record_, "377");
    EXPECT_EQ(e[0].Text, "377 change to $a eng $3 spoken $0 https://" + kUri + "eng");
    EXPECT_EQ(e[0].Correction, "%F " + std::to_string(field) + " 377  $aeng$3spoken$0https://" + kUri + "eng");
    EXPECT_EQ(e[0].Field, field);
    EXPECT_FALSE(v_->MarcRecordModified());

    // A second run of the same record proposes the same again.
    Run({"  $aeng$3spoken"}, true);
    EXPECT_EQ(Errors().size(), 1u);

    Run({"  $aeng$afre"}, true);
    e = Errors();
    ASSERT_EQ(e.size(), 2u);  // the list sorts them by text
    EXPECT_EQ(e[1].Correction, "%F " + std::to_string(field) + " 377  $aeng$0https://" + kUri + "eng");
    EXPECT_EQ(e[0].Text, "377 add $a fre $0 https://" + kUri + "fre");
    EXPECT_EQ(e[0].Correction, "+F 377  $afre$0https://" + kUri + "fre") << "applying both keeps both languages";
}

TEST_F(Fixups377, BadCodesAreReported) {
    Run({"  $aeng."}, true);
    std::vector<ErrorLine> e = Errors();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Text, "377 $a Remove full stop from language code 'eng.'");
    EXPECT_EQ(e[0].Correction, "%S $aeng. $aeng");
    EXPECT_THAT(ErrorTexts(), ElementsAre("377 $a Remove full stop from language code 'eng.'"));

    Run({"  $axxq"}, false);
    EXPECT_THAT(ErrorTexts(), ElementsAre("Undefined language code 'xxq' in 377 $a"));
    // The list's own separator is no code (it occurs in the list text).
    Run({"  $a*"}, false);
    EXPECT_THAT(ErrorTexts(), ElementsAre("Undefined language code '*' in 377 $a"));
    EXPECT_THAT(FieldsOf(record_, "377"), ElementsAre("  $a*"));

    // Whole codes only; a discontinued code named with the code that replaced it (the MARC
    // Code List for Languages: esp, see epo; scr, see hrv; esk, see iku, ipk and ypk).
    Run({"  $aen"}, true);
    EXPECT_THAT(ErrorTexts(), ElementsAre("Undefined language code 'en' in 377 $a"));
    Run({"  $aesp"}, true);
    e = Errors();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Text, "377 $a 'esp' is a discontinued language code: use 'epo'");
    EXPECT_EQ(e[0].Correction, "%S $aesp $aepo");
    Run({"  $ascr"}, false);
    EXPECT_THAT(ErrorTexts(), ElementsAre("377 $a 'scr' is a discontinued language code: use 'hrv'"));
    Run({"  $aesk"}, true);
    e = Errors();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Text, "377 $a 'esk' is a discontinued language code: use one of 'iku ipk ypk'");
    EXPECT_EQ(e[0].Correction, "");

    Run({"  $azzz$2iso639-3", "  $aaaa$2iso639-3", "  $aqqq$2other"}, false);
    EXPECT_THAT(ErrorTexts(), ElementsAre("Undefined ISO639-3 language code 'zzz' in 377 $a"));
    EXPECT_THAT(FieldsOf(record_, "377"), ElementsAre("  $azzz$2iso639-3", "  $aaaa$2iso639-3", "  $aqqq$2other"));
}

TEST_F(Fixups377, AnUnreadableLanguageListIsReportedAndTheRunGoesOn) {
    std::filesystem::remove(folder_ / "lang.cfg");
    Run({"  $aeng", "  $azzz$2iso639-3"}, false);
    EXPECT_THAT(ErrorTexts(), ElementsAre("Language list lang.cfg could not be read: 377 language codes not tested"));
    EXPECT_THAT(FieldsOf(record_, "377"), ElementsAre("  $aeng$0http://" + kUri + "eng", "  $azzz$2iso639-3"));
    // The whole validation run ends normally with its messages.
    Utf8MarcRecordClass record;
    Load(record, {{"008", "850101n| azannaabn          |a aaa      "}, {"100", "1 $aPlum, Ada"},
                  {"377", "  $azzz$2iso639-3"}});
    const std::vector<std::string> lines = validation_test::Validate(*v_, record);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "377 Language list lang.cfg could not be read: 377 language codes not tested"),
              lines.end());
    // Once the file is back the list is read.
    std::filesystem::copy_file(std::filesystem::path(DARO_CONFIG_DIR) / "lang.cfg", folder_ / "lang.cfg");
    Run({"  $azzz$2iso639-3", "  $aaaa$2iso639-3"}, false);
    EXPECT_THAT(ErrorTexts(), ElementsAre("Undefined ISO639-3 language code 'zzz' in 377 $a"));
}

TEST_F(Fixups377, ABibliographicRecordIsNotTested) {
    Load(record_, {{"245", "00$aTitle"}, {"377", "  $axxq"}}, kBibliographicLeader);
    MessageCentral().ResetAll();
    Test377Languages(*v_, record_);
    EXPECT_THAT(ErrorTexts(), IsEmpty());
}

}  // namespace
