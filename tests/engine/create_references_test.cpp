#include "operations_test_support.h"

#include <algorithm>
#include <set>

namespace {

// A bibliographic record holding only what the citation needs; its statement of
// responsibility, when given, is the name as the title page shows it.
std::string MeetingOrNameBib(const std::string& statement = "") {
    std::vector<TestField> fields{{"001", "", "1"}, {"008", "", Bib008("eng", "1990")}};
    fields.push_back(
        {"245", "10", "$aProceedings of the meeting" + (statement.empty() ? std::string(".") : " /$c" + statement)});
    fields.push_back({"260", "  ", "$aLondon :$bPress,$c1990."});
    return IsoRecord("a", "m", fields);
}

// The create operation as the program runs it: the shipped configuration folder, so
// that the new record's fields are filed by the shipped field order (the 4XX sorted).
class CreateWithShippedConfig : public OperationsTest {
protected:
    void SetUp() override {
        OperationsTest::SetUp();
        PellworthClassCode::FldOrderFolder_Let(DARO_CONFIG_DIR);
    }
    void TearDown() override {
        PellworthClassCode::FldOrderFolder_Let("");
        OperationsTest::TearDown();
    }
    // Every 4XX as "tag ind text", sorted.
    std::vector<std::string> References() {
        std::vector<std::string> all;
        for (bool more = out.FldMoveFirst(true); more; more = out.FldMoveNext(true))
            if (out.FldTag()[0] == '4') all.push_back(out.FldTag() + " " + out.FldInd() + Dollar(out.FldText()));
        std::sort(all.begin(), all.end());
        return all;
    }
    // No 4XX repeats the 1XX or another 4XX by its NACO form.
    void ExpectNoRepeatedForm() {
        std::set<std::string> forms;
        for (bool more = out.FldMoveFirst(true); more; more = out.FldMoveNext(true)) {
            const char first = out.FldTag()[0];
            if (first != '1' && first != '4') continue;
            EXPECT_TRUE(forms.insert(out.FldNormNaco()).second) << "repeated: " << out.FldTag() << " " << Dollar(out.FldText());
        }
    }
};

// Each row: the access point, what the references must be (every reference of the
// record when `whole`, else references the record must hold), and the 670 $b when
// the row gives one.
TEST_F(CreateWithShippedConfig, EveryReferenceTheHeadingGives) {
    struct Row {
        std::string tag, ind, heading, statement;
        bool whole;
        std::vector<std::string> references;
        std::string b670;
    } rows[] = {
        // Meeting names: the meeting word and the qualifiers brought to the front.
        {"111", "2 ", "$aInternational Symposium on Fluid Dynamics", "", true,
         {"411 2 $aSymposium on Fluid Dynamics, International"}, ""},
        {"111", "2 ", "$aAnnual International Symposium on Fluid Dynamics", "", true,
         {"411 2 $aInternational Symposium on Fluid Dynamics, Annual",
          "411 2 $aSymposium on Fluid Dynamics, Annual International"}, ""},
        {"111", "2 ", "$aSymposium on Fluid Dynamics", "", true, {}, ""},
        // A title ending in a particle: the compound surname split with the lead in the
        // title, the lower-case forenames in front of the surname, the nested run on
        // the forenames with the surname in the title, and the title in the surname's place.
        {"100", "1 ", "$aSaint-Aubert, Luc de Varenne,$cduc de,$d1700-1760", "", true,
         {"400 1 $aAubert, Luc de Varenne,$cduc de Saint-,$d1700-1760",
          "400 1 $aDe Varenne Saint-Aubert, Luc,$cduc de,$d1700-1760",
          "400 1 $aDe Varenne, Luc,$cduc de Saint-Aubert,$d1700-1760",
          "400 1 $aVarenne Saint-Aubert, Luc de,$cduc de,$d1700-1760",
          "400 1 $aVarenne, Luc de,$cduc de Saint-Aubert,$d1700-1760",
          "400 1 $aduc de, Luc de Varenne Saint-Aubert,$d1700-1760"},
         ""},
        // Initials only: closed up, and one inversion.
        {"100", "0 ", "$aH. D.", "", true, {"400 1 $aD., H.", "400 1 $aHD"}, "H. D."},
        // Initials with their fuller form.
        {"100", "1 ", "$aHarlow, J. H.$q(John Henry)", "", false, {"400 1 $aHarlow, John Henry"}, ""},
        // Spelled-out forenames whose source gives initials.
        {"100", "1 ", "$aHarlow, John Henry", "J. H. Harlow.", false, {"400 1 $aHarlow, J. H.$q(John Henry)"}, ""},
        // Compound surnames and particles.
        {"100", "1 ", "$aPardo y Varela, Ine\u0301s", "", true, {"400 1 $aVarela, Ine\u0301s Pardo y"}, ""},
        {"100", "1 ", "$aHale Morgan, Ewan", "", false, {"400 1 $aMorgan, Ewan Hale"}, ""},
        {"100", "1 ", "$aDe la Vigne, Aldo", "", true, {"400 1 $aLa Vigne, Aldo de", "400 1 $aVigne, Aldo de la"}, ""},
        {"100", "1 ", "$aD'Avray, Luc", "", false, {"400 1 $aAvray, Luc D'"}, ""},
        {"100", "1 ", "$aVarela, Ine\u0301s Pardo y", "", false, {"400 1 $aPardo y Varela, Ine\u0301s"}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.heading);
        ASSERT_EQ(Create(MeetingOrNameBib(r.statement), r.tag, r.ind, r.heading), 0) << Operations().MarcOut;
        const std::vector<std::string> got = References();
        if (r.whole) {
            EXPECT_EQ(got, r.references);
        } else {
            for (const std::string& wanted : r.references)
                EXPECT_NE(std::find(got.begin(), got.end(), wanted), got.end()) << "missing: " << wanted << "\n" << ::testing::PrintToString(got) << The1xx();
        }
        ExpectNoRepeatedForm();
        if (!r.b670.empty()) EXPECT_NE(Field("670").find("(" + r.b670 + ")"), std::string::npos) << Field("670");
    }
}

// A heading whose final full stop a transcription shows only at the end of its
// sentence: the stop is not taken as the name's own without the question, and no
// reference carries it inside its text.
TEST_F(CreateWithShippedConfig, FullStopOfATranscribedSentenceIsAsked) {
    const std::string thai = ReadRecords(std::string(DARO_FIXTURES_DIR) + "/create/utf8.marc").at(0);
    std::vector<TestField> committee{{"001", "", "2"}, {"008", "", Bib008("eng", "1995")}};
    committee.push_back({"245", "10", "$aScience policy :$bhearing before the Committee on Science."});
    committee.push_back({"260", "  ", "$aWashington :$bU.S. G.P.O.,$c1995."});
    committee.push_back({"710", "1 ", "$aUnited States.$bCongress.$bHouse.$bCommittee on Science."});
    const std::string science = IsoRecord("a", "m", committee);
    struct Row {
        std::string record, tag, ind, heading;
        bool removeStop;         // the cataloguer's answer
        std::string heading1xx;  // the new 1XX, "tag ind text"
        std::string inversion;   // a reference the record holds, when given
    } rows[] = {
        {thai, "100", "0 ", "$aC\u030Chamlo\u031C\u0304ng Phitsana\u0304kha.", true,
         "100 0 $aC\u030Chamlo\u031C\u0304ng Phitsana\u0304kha", "400 1 $aPhitsana\u0304kha, C\u030Chamlo\u031C\u0304ng"},
        {thai, "100", "0 ", "$aC\u030Chamlo\u031C\u0304ng Phitsana\u0304kha.", false,
         "100 0 $aC\u030Chamlo\u031C\u0304ng Phitsana\u0304kha.", "400 1 $aPhitsana\u0304kha, C\u030Chamlo\u031C\u0304ng"},
        {science, "710", "1 ", "$aUnited States.$bCongress.$bHouse.$bCommittee on Science.", true,
         "110 1 $aUnited States.$bCongress.$bHouse.$bCommittee on Science", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.heading + (r.removeStop ? " (yes)" : " (no)"));
        questions.asked.clear();
        questions.yesNoAnswers = {r.removeStop};
        ASSERT_EQ(Create(r.record, r.tag, r.ind, r.heading), 0) << Operations().MarcOut;
        int asked = 0;
        for (const std::string& q : questions.asked)
            if (q.find("May the quillane remove the full stop") != std::string::npos) ++asked;
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(The1xx(), r.heading1xx);
        for (const std::string& reference : References()) {
            EXPECT_EQ(reference.find(".,"), std::string::npos) << reference;
            EXPECT_EQ(reference.find("kha. "), std::string::npos) << reference;
        }
        ExpectNoRepeatedForm();
        if (!r.inversion.empty()) {
            const std::vector<std::string> got = References();
            EXPECT_NE(std::find(got.begin(), got.end(), r.inversion), got.end()) << ::testing::PrintToString(got);
        }
    }
}

}  // namespace
