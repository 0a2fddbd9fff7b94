// The heading found in the source transcription, the 670 $b name text and its
// fallback, the source-form step and the series 643 text.

#include <gtest/gtest.h>

#include "engine/source_form.h"
#include "engine/transcription_search.h"
#include "engine_test_support.h"

namespace {

class SourceForm : public EngineTest {
protected:
    std::string Find(const std::string& heading, const std::string& kind, const std::string& surname,
                     const std::string& forenames, const std::string& s245,
                     const std::string& s250 = "", const std::string& s26x = "") {
        std::string found, title, titleForm, examined;
        EXPECT_EQ(FindHeadingInTranscription(D(heading), kind, surname, forenames, found, D(s245),
                                             D(s250), D(s26x), title, titleForm, examined),
                  0);
        return Dollar(found);
    }
};

}  // namespace

TEST_F(SourceForm, PersonalNamesInTheStatement) {
    Kind("100", "1 ");
    EXPECT_EQ(Find("$aQuarnby, Anna R.", "B", "Quarnby", "Anna R.",
                   "Rivers /$cby Anna R. Quarnby."), "Anna R. Quarnby");
    EXPECT_FALSE(HeadingState().TranscriptionMatchFlag);
    EXPECT_EQ(Find("$aQuarnby, Mary", "B", "Quarnby", "Mary",
                   "Rivers /$cby Mary and Peter Quarnby."), "Mary Quarnby");
    EXPECT_EQ(Find("$aQuarnby, Anna", "B", "Quarnby", "Anna", "Rivers /$cQUARNBY Anna"),
              "Quarnby Anna");
    EXPECT_TRUE(HeadingState().TranscriptionMatchFlag);
    HeadingState().TranscriptionMatchFlag = false;
    EXPECT_EQ(Find("$aQuarnby, J. R.", "B", "Quarnby", "J. R.", "Rivers /$cby J. R. Quarnby"),
              "J.R. Quarnby");
    EXPECT_EQ(Find("$aQuarnby, Anna", "B", "Quarnby", "Anna", "Rivers /$cby Lisle Orrin"), "");
}

// The word table of a part stops at its thousandth word; a name beyond it is still
// found by the search of the whole statement.
TEST_F(SourceForm, LongStatementParts) {
    Kind("100", "1 ");
    std::string many = "Rivers /$c";
    for (int i = 0; i < 1005; ++i) many += "w ";
    EXPECT_EQ(Find("$aQuarnby, Anna", "B", "Quarnby", "Anna", many + "by Anna Quarnby"), "Anna Quarnby");
}

TEST_F(SourceForm, CorporateAndMeetingNames) {
    Kind("111", "2 ");
    EXPECT_EQ(Find("International Symposium on Fish$n(3rd :$d1990 :$cOslo, Norway)", "C", "", "",
                   "Papers of the International Symposium on Fish"),
              "International Symposium on Fish");
    Kind("110", "2 ");
    EXPECT_EQ(Find("Academy of Bergen.$bInstitute of Physics", "C", "", "", "Report /$cInstitute of Physics"),
              "Institute of Physics");
    EXPECT_EQ(Find("Academy of Bergen.$bInstitute of Physics", "C", "", "", "Report"), "");
    EXPECT_EQ(Find("Quarnby Press (Oslo)", "C", "", "", "Oslo :", "", "$bQuarnby Press"), "Quarnby Press");
}

TEST_F(SourceForm, SeriesTitles) {
    Kind("130", " 0");
    HeadingState().SeriesStatementList = D("$aThe journal of studies ;$v4");
    EXPECT_EQ(Find("Journal of studies", "A", "", "", ""), "The journal of studies");
    HeadingState().SeriesStatementList = "";
    EXPECT_EQ(Find("Journal of studies (Oslo, Norway)", "A", "", "", ""), "Journal of studies");
    Traced({"First ;$v1", "Second"});
    EXPECT_EQ(Find("Papers.$f1990", "A", "", "", ""), "");
    ResetHeadingState();
    Traced({"Papers ;$v1"});
    std::string found;
    EXPECT_TRUE(FindTitleInSeriesStatement(D("Papers.$f1990"), found));
    EXPECT_EQ(found, "Papers");
    EXPECT_FALSE(FindTitleInSeriesStatement("", found));
}

TEST_F(SourceForm, NameTextForThe670b) {
    std::string vernacular;
    EngineOption::SetTextToUseIn670b("[Anna Ferro]");
    EXPECT_EQ(Build670bNameText("Ferro, Anna", "B", "Ferro", "Anna", vernacular), "Anna Ferro");
    EngineOption::SetTextToUseIn670b("");
    EngineOption::SetNo670b(true);
    HeadingState().CitationTitleText = D("Rivers /$cby Anna Ferro");
    EXPECT_EQ(Build670bNameText("Ferro, Anna", "B", "Ferro", "Anna", vernacular), "");
    EngineOption::SetNo670b(false);
    Kind("100", "1 ");
    EXPECT_EQ(Build670bNameText("Ferro, Anna", "B", "Ferro", "Anna", vernacular), "Anna Ferro");
    EXPECT_EQ(vernacular, "");
    EXPECT_FALSE(HeadingState().RomanizedInVernacularSource);

    HeadingState().CitationTitleText = D("Rivers /$cby Orrin Quenby, Jr.");
    EXPECT_EQ(Build670bNameText(D("Quenby, Orrin,$cJr."), "B", "Quenby", "Orrin", vernacular),
              "Orrin Quenby Jr.");
    HeadingState().CitationTitleText = D("Rivers /$cby Orrin Quenby");
    EXPECT_EQ(Build670bNameText(D("Quenby, Orrin,$cJr."), "B", "Quenby", "Orrin", vernacular),
              "Orrin Quenby");

    HeadingState().SeriesLikePhraseMarker = true;
    EXPECT_EQ(Build670bNameText("Papers", "A", "", "", vernacular), "");
}

TEST_F(SourceForm, VernacularForm) {
    Kind("100", "1 ");
    HeadingState().VernacularReferenceLine = D("4001 $a\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd\xd0\xbe\xd0\xb2, \xd0\x9f\xd1\x91\xd1\x82\xd1\x80");
    HeadingState().CitationTitleText = D("Stikhi /$cPetr Ivanov");
    HeadingState().CitationVernacularTitle =
        D("\xd0\xa1\xd1\x82\xd0\xb8\xd1\x85\xd0\xb8 /$c\xd0\x9f\xd1\x91\xd1\x82\xd1\x80 "
          "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd\xd0\xbe\xd0\xb2 (Petr Ivanov)");
    std::string vernacular;
    EXPECT_EQ(Build670bNameText(D("Ivanov, Petr"), "B", "Ivanov", "Petr", vernacular), "Petr Ivanov");
    EXPECT_EQ(vernacular, "\xd0\x9f\xd1\x91\xd1\x82\xd1\x80 \xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd\xd0\xbe\xd0\xb2");
    EXPECT_TRUE(HeadingState().RomanizedInVernacularSource);
}

TEST_F(SourceForm, PersonalNameFallback) {
    Kind("100", "1 ");
    HeadingState().CitationTitleText = D("Rivers /$cby Anna Ferro");
    std::string source, refs, surname, forenames, fuller, rest;
    TitleHeadingFallbackReferences(D("$aFerro, Anna,$q(Anna Maria),$d1950-"), source, refs, surname,
                                   forenames, fuller, rest);
    EXPECT_EQ(surname, "Ferro");
    EXPECT_EQ(forenames, "Anna");
    EXPECT_EQ(fuller, "Anna Maria");
    EXPECT_EQ(Dollar(rest), "$d1950-");
    EXPECT_EQ(source, "Anna Ferro");
    EXPECT_EQ(refs, "");

    source.clear();
    surname.clear();
    TitleHeadingFallbackReferences(D("$aFerro, Anna,$cMr."), source, refs, surname, forenames, fuller, rest);
    EXPECT_EQ(surname, "");
    EXPECT_EQ(source, "");
    TitleHeadingFallbackReferences(D("$aFerro, Anna,$cSir"), source, refs, surname, forenames, fuller, rest);
    EXPECT_EQ(surname, "Ferro");
    TitleHeadingFallbackReferences(D("Ferro, Anna"), source, refs, surname, forenames, fuller, rest);
    EXPECT_EQ(surname, "Ferro") << "a heading without its leading code keeps its first letters";
}

TEST_F(SourceForm, SourceFormStep) {
    Kind("100", "1 ");
    HeadingState().CitationTitleText = D("Rivers /$cby Anna Ferro");
    std::string heading = D("$aFerro, Anna\x1e"), second;
    EXPECT_EQ(PersonalNameFullerForm("100", heading, second), "Anna Ferro");
    EXPECT_EQ(heading, "Ferro, Anna");
    heading = D("$aFerro, Anna,$cPrincess");
    EXPECT_EQ(PersonalNameFullerForm("100", heading, second), "");
    heading = D("$aFerro, Anna,$cSir");
    EXPECT_EQ(PersonalNameFullerForm("100", heading, second), "Anna Ferro");
    HeadingState().NameTitleHeading = true;
    heading = D("$aFerro, Anna");
    EXPECT_EQ(PersonalNameFullerForm("100", heading, second), "");
    HeadingState().NameTitleHeading = false;
    HeadingState().SubjectHeading = true;
    EXPECT_EQ(PersonalNameFullerForm("600", heading, second), "");
    HeadingState().SubjectHeading = false;
    Kind("110", "2 ");
    HeadingState().CitationTitleText = D("Report /$cQuarnby Press");
    heading = D("$aQuarnby Press");
    EXPECT_EQ(PersonalNameFullerForm("110", heading, second), "Quarnby Press");
    heading = D("$aQuarnby Press");
    EXPECT_EQ(PersonalNameFullerForm("151", heading, second), "");
}

TEST_F(SourceForm, Series643Text) {
    struct Case { std::string publication, form, expected; };
    const Case cases[] = {
        {"$a[Paris] :$bQuarnby,", "", "$aParis$bQuarnby"},
        {"$aParis [France] :$bQuarnby", "a", "$aParis, France$bQuarnby"},
        {"$cc1999", "", "$a<s.l.$bs.n.>"},
        {"$aOslo :$bQuarnby (Firm)", "", "$aOslo$bQuarnby (Firm)"},
        {"$aOslo :$bWho?", "", "$aOslo$bWho?"},
        {"Oslo :$bQuarnby", "", "$aOslo$bQuarnby"},
        {"$aOslo :$bQuarnby [distributor]", "", "$aOslo$bQuarnby distributor"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dollar(Build670PublicationText(D(c.publication), c.form)), c.expected) << c.publication;
}
