// What a NACO reviewer reads in a new record made by the create road with the shipped
// configuration: the 670 $b quotes the source's own text (DCM Z1 670: "the form of
// name as found in the source"), the $a cites the title proper and the date, the
// references are ones LC keeps. One row per case; the expected values are written
// from DCM Z1, the LC-PCC policy statements and LC's own records, not from the code.

#include "operations_test_support.h"

#include <algorithm>
#include <functional>
#include <map>

namespace citation_table {

// The Texas ranger, as the American Folklife Center's afc99990058366 gives it, with one 700.
std::vector<TestField> TexasRangerWith700(const std::string& name) {
    return {{"245", "04", "$aThe Texas ranger /$cSung by Beale D. Taylor."},
            {"260", "  ", "$aMedina, Texas,$c1939."},
            {"700", "1 ", name + "$eRecording engineer."}};
}

std::string SourceRecord(const std::vector<TestField>& fields, const std::string& level = "m") {
    std::vector<TestField> all{{"001", "", "1"}, {"008", "", Bib008("eng", "2001")}};
    all.insert(all.end(), fields.begin(), fields.end());
    std::string record = IsoRecord("a", level, all, "i");
    record[9] = 'a';  // UTF-8, as records are written now
    return record;
}

struct Row {
    std::string what;
    std::vector<TestField> bib;
    std::string tag, ind, heading;
    // "670": the first 670; "1XX"; "4XX": every reference, sorted, " | " between; "4XX~":
    // a reference among them;
    // "no 4XX": a reference that must not be made; "notes": the record's notes.
    std::vector<std::pair<std::string, std::string>> expected;
    std::string level = "m";  // Leader/07 of the source
    std::function<void()> options = nullptr;  // besides the shipped ones
};

class CreateCitationTable : public OperationsTest {
protected:
    std::string Notes() {
        std::string joined;
        for (const RecordNote& n : Operations().RecordNotes) joined += (joined.empty() ? "" : " | ") + n.text;
        return joined;
    }
    void Run(const std::vector<Row>& rows) {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.what + ": " + r.tag + " " + r.heading);
            SetUp();
            if (r.options) r.options();
            EngineOption::SetNo670b(false);
            ASSERT_EQ(Create(SourceRecord(r.bib, r.level), r.tag, r.ind, r.heading), 0) << Operations().MarcOut.Text();
            for (const auto& [key, wanted] : r.expected) {
                if (key == "670") { EXPECT_EQ(Field("670"), wanted); }
                else if (key == "1XX") { EXPECT_EQ(The1xx(), wanted); }
                else if (key == "4XX") { EXPECT_EQ(SortedReferences(), wanted); }
                else if (key == "4XX~") { EXPECT_NE(SortedReferences().find(wanted), std::string::npos) << SortedReferences(); }
                else if (key == "no 4XX") { EXPECT_EQ(SortedReferences().find(wanted), std::string::npos) << SortedReferences(); }
                else if (key == "notes") { EXPECT_EQ(Notes(), wanted); }
            }
        }
    }
};

const char* const kFallBack = kHeadingFormIn670b;

TEST_F(CreateCitationTable, The670bQuotesTheSource) {
    Run({
        {"a forename heading with numeration and a title",
         {{"100", "0 ", "$aJohn Paul$bII,$cPope,$d1920-2005."},
          {"245", "10", "$aCrossing the threshold of hope /$cJohn Paul II ; edited by Vittorio Messori."},
          {"260", "  ", "$aNew York :$bKnopf,$c1994."}},
         "100", "0 ", "$aJohn Paul$bII,$cPope,$d1920-2005",
         {{"670", "  $aCrossing the threshold of hope, 1994:$btitle page (John Paul II)"}, {"notes", ""}}},
        {"numeration closed by the statement's full stop",
         {{"100", "0 ", "$aElizabeth$bII,$cQueen of Great Britain,$d1926-2022."},
          {"245", "14", "$aThe Queen's speeches /$cElizabeth II."},
          {"264", " 1", "$aLondon :$bRoyal Collection,$c2016."}},
         "100", "0 ", "$aElizabeth$bII,$cQueen of Great Britain,$d1926-2022",
         {{"670", "  $aThe Queen's speeches, 2016:$btitle page (Elizabeth II)"}, {"notes", ""}}},
        {"a subordinate body named with its parent",
         {{"245", "10", "$aSpring catalogue /$cSimon & Schuster Children's Publishing Division."},
          {"260", "  ", "$aNew York :$bSimon & Schuster,$c2003."},
          {"710", "2 ", "$aSimon & Schuster.$bChildren's Publishing Division."}},
         "710", "2 ", "$aSimon & Schuster.$bChildren's Publishing Division",
         {{"670", "  $aSpring catalogue, 2003:$btitle page (Simon & Schuster Children's Publishing Division)"}}},
        {"hyphenated initials as the title page spells them",
         {{"100", "1 ", "$aProudhon, P.-J.$q(Pierre-Joseph),$d1809-1865."},
          {"245", "10", "$aQu'est-ce que la proprie\u0301te\u0301? /$cP.-J. Proudhon."},
          {"260", "  ", "$aParis :$bGarnier,$c1849."}},
         "100", "1 ", "$aProudhon, P.-J.$q(Pierre-Joseph),$d1809-1865",
         {{"670", "  $aQu'est-ce que la proprie\u0301te\u0301?, 1849:$btitle page (P.-J. Proudhon)"}, {"notes", ""}}},
        {"a Greek name keeps its blanks",
         {{"100", "1 ", "$aΜαρούδης, Κωνστ. Ι."},
          {"245", "10", "$aΤο χωριό /$cΚωνστ. Ι. Μαρούδης."},
          {"260", "  ", "$aΑθήνα :$bΕστία,$c2001."}},
         "100", "1 ", "$aΜαρούδης, Κωνστ. Ι.",
         {{"670", "  $aΤο χωριό, 2001:$btitle page (Κωνστ. Ι. Μαρούδης)"}}},
        {"a title in both scripts, the 880 pair joined by \" = \"",
         {{"100", "1 ", "$6880-01$aSmbatyantsʿ, Artak,$cEpiskopos."},
          {"245", "10", "$6880-02$aErker /$cArtak Episkopos Smbatyantsʿ."},
          {"260", "  ", "$aErevan :$bGir,$c2001."},
          {"880", "1 ", "$6100-01/(2/r$aՍմբատյանց, Արտակ,$cԵբիսկոպոս."},
          {"880", "10", "$6245-02/(2/r$aԵրկեր /$cԱրտակ Եբիսկոպոս Սմբատյանց."}},
         "100", "1 ", "$aSmbatyantsʿ, Artak,$cEpiskopos",
         {{"670", "  $aErker, 2001:$btitle page (Արտակ Եբիսկոպոս Սմբատյանց = Artak Episkopos Smbatyantsʿ)"},
          {"no 4XX", "Smbatyantsʿ, Արտակ"}}},
        {"a body found in the vernacular only",
         {{"245", "10", "$6880-01$aXuan chuan shou ce /$cZhongguo gong chan dang xuan chuan bu bian."},
          {"260", "  ", "$aBeijing :$bRen min chu ban she,$c2001."},
          {"710", "2 ", "$6880-02$aZhongguo gong chan dang.$bXuan chuan bu."},
          {"880", "10", "$6245-01/$1$a宣传手册 /$c中国共产党宣传部编."},
          {"880", "2 ", "$6710-02/$1$a中国共产党.$b宣传部."}},
         "710", "2 ", "$aZhongguo gong chan dang.$bXuan chuan bu",
         {{"670", "  $aXuan chuan shou ce, 2001:$btitle page (宣传部)"}}},
        {"an editor's name is not the author's: the heading's form, told",
         {{"100", "1 ", "$aBrowning, Robert,$d1812-1889."},
          {"245", "10", "$aPoems /$cedited by Ann Quarnby."},
          {"260", "  ", "$aLondon :$bVessa,$c2001."}},
         "100", "1 ", "$aBrowning, Robert,$d1812-1889",
         {{"670", "  $aPoems, 2001:$btitle page (Robert Browning)"}, {"notes", kFallBack}}},
        // LC's 670 for a heading with a fuller form quotes the name without it (Petrov,
        // Nikolai (Nikolai Vladimirovich): "t.p. (Nikolai Petrov)"); a fuller form or dates
        // the source left uncoded in $a (the American Folklife Center's afc99990058366, a
        // sound recording there, a book here) are left out of the turned name as a coded $q
        // or $d is.
        {"a fuller form left uncoded in $a stays out of the heading's form",
         TexasRangerWith700("$aLomax, Ruby T. (Ruby Terrill)"),
         "700", "1 ", "$aLomax, Ruby T. (Ruby Terrill)",
         {{"670", "  $aThe Texas ranger, 1939:$btitle page (Ruby T. Lomax)"}, {"notes", kFallBack}}, "m"},
        {"dates left uncoded in $a stay out of the heading's form",
         TexasRangerWith700("$aLomax, John Avery, 1867-1948"),
         "700", "1 ", "$aLomax, John Avery, 1867-1948",
         {{"670", "  $aThe Texas ranger, 1939:$btitle page (John Avery Lomax)"}, {"notes", kFallBack}}, "m"},
        {"a coded fuller form, the same form",
         TexasRangerWith700("$aLomax, Ruby T.$q(Ruby Terrill),"),
         "700", "1 ", "$aLomax, Ruby T.$q(Ruby Terrill)",
         {{"670", "  $aThe Texas ranger, 1939:$btitle page (Ruby T. Lomax)"}, {"notes", kFallBack}}, "m"},
        {"the heading's form off: the 670 has no $b and no note",
         {{"100", "1 ", "$aBrowning, Robert,$d1812-1889."},
          {"245", "10", "$aPoems /$cedited by Ann Quarnby."},
          {"260", "  ", "$aLondon :$bVessa,$c2001."}},
         "100", "1 ", "$aBrowning, Robert,$d1812-1889",
         {{"670", "  $aPoems, 2001"}, {"notes", ""}}, "m",
         [] {
             PellworthState().PersonalName670BAlways = false;
             PellworthState().No670BAskForHelp = false;
         }},
        // DCM Z1 670: the $b is the source's own run of words; where the name is not one,
        // the heading's form stands in and the record says so.
        {"forename and surname the source keeps apart are no quotation",
         {{"245", "10", "$aStolz und Vorurteil /$cJane Austen ; aus dem Englischen von Ursula und Christian Grawe."},
          {"264", " 1", "$aStuttgart :$bReclam,$c2001."},
          {"700", "1 ", "$aGrawe, Ursula."}},
         "700", "1 ", "$aGrawe, Ursula",
         {{"670", "  $aStolz und Vorurteil, 2001:$btitle page (Ursula Grawe)"}, {"notes", kFallBack}}},
        {"a name that is only part of the source's longer word is no quotation",
         {{"245", "10", "$aPride and prejudice /$cJane Austen ; edited by Isobel Armstrong."},
          {"264", " 1", "$aOxford :$bOxford University Press,$c1990."},
          {"700", "1 ", "$aArmstron, Isobel."}},
         "700", "1 ", "$aArmstron, Isobel",
         {{"670", "  $aPride and prejudice, 1990:$btitle page (Isobel Armstron)"}, {"notes", kFallBack}}},
        {"a meeting's number, date and place in the heading's form, told",
         {{"245", "10", "$aProceedings /$cThird Symposium on Coastal Ecology, held in Boston, 1990."},
          {"264", " 1", "$aBoston :$bSea Press,$c1991."},
          {"711", "2 ", "$aSymposium on Coastal Ecology$n(3rd :$d1990 :$cBoston, Mass.)"}},
         "711", "2 ", "$aSymposium on Coastal Ecology$n(3rd :$d1990 :$cBoston, Mass.)",
         {{"notes", kFallBack}}},
        {"a place the source does not name: the heading's form, told",
         {{"245", "10", "$aTides."}, {"260", "  ", "$aOslo :$bVessa Press,$c2001."},
          {"651", " 0", "$aEngland$xHistory."}},
         "651", " 0", "$aEngland",
         {{"670", "  $aTides, 2001:$btitle page (England)"}, {"notes", kFallBack}}},
    });
}

// References LC keeps (LC-PCC PS 9.2.3, DCM Z1 4XX): a forename heading with numeration
// or a title is never inverted as a surname; each forename the $q spells out gives the
// fuller form; forms that were right stay right.
TEST_F(CreateCitationTable, TheReferences) {
    Run({
        {"a pope is no surname",
         {{"100", "0 ", "$aJohn Paul$bII,$cPope,$d1920-2005."},
          {"245", "10", "$aCrossing the threshold of hope /$cJohn Paul II."},
          {"260", "  ", "$aNew York :$bKnopf,$c1994."}},
         "100", "0 ", "$aJohn Paul$bII,$cPope,$d1920-2005",
         {{"no 4XX", "400 1 $aPaul, John"}}},
        {"the fuller form of a second forename",
         {{"100", "1 ", "$aDick, Philip K.$q(Philip Kindred),$d1928-1982."},
          {"245", "10", "$aUbik /$cPhilip K. Dick."},
          {"260", "  ", "$aNew York :$bDoubleday,$c1969."}},
         "100", "1 ", "$aDick, Philip K.$q(Philip Kindred),$d1928-1982",
         {{"1XX", "100 1 $aDick, Philip K.$q(Philip Kindred),$d1928-1982"},
          {"4XX", "400 1 $aDick, Philip Kindred,$d1928-1982"},
          {"670", "  $aUbik, 1969:$btitle page (Philip K. Dick)"}}},
        {"hyphenated initials spelled out",
         {{"100", "1 ", "$aProudhon, P.-J.$q(Pierre-Joseph),$d1809-1865."},
          {"245", "10", "$aQu'est-ce que la proprie\u0301te\u0301? /$cP.-J. Proudhon."},
          {"260", "  ", "$aParis :$bGarnier,$c1849."}},
         "100", "1 ", "$aProudhon, P.-J.$q(Pierre-Joseph),$d1809-1865",
         {{"4XX", "400 1 $aProudhon, Pierre-Joseph,$d1809-1865"}}},
        {"a comma before the $q goes from the 1XX",
         {{"100", "1 ", "$aQuarnby, A. R.,$q(Anna Rose),$d1950-"},
          {"245", "10", "$aRivers /$cA.R. Quarnby."},
          {"260", "  ", "$aLondon :$bVessa,$c2001."}},
         "100", "1 ", "$aQuarnby, A. R.,$q(Anna Rose),$d1950-",
         {{"1XX", "100 1 $aQuarnby, A. R.$q(Anna Rose),$d1950-"},
          {"4XX", "400 1 $aQuarnby, Anna Rose,$d1950-"},
          {"670", "  $aRivers, 2001:$btitle page (A.R. Quarnby)"}}},
        {"a surname with a particle, as it was",
         {{"100", "1 ", "$aSaint-Aubert, Luc de Varenne,$cduc de,$d1700-1760."},
          {"245", "10", "$aMe\u0301moires /$cpar Luc de Varenne, duc de Saint-Aubert."},
          {"264", " 1", "$aParis :$bChez l'auteur,$c1750."}},
         "100", "1 ", "$aSaint-Aubert, Luc de Varenne,$cduc de,$d1700-1760",
         {{"1XX", "100 1 $aSaint-Aubert, Luc de Varenne,$cduc de,$d1700-1760"}}},
        {"a compound surname, as it was",
         {{"100", "1 ", "$aGarci\u0301a Ma\u0301rquez, Gabriel,$d1927-2014."},
          {"245", "10", "$aCien an\u0303os de soledad /$cGabriel Garci\u0301a Ma\u0301rquez."},
          {"260", "  ", "$aBuenos Aires :$bSudamericana,$c1967."}},
         "100", "1 ", "$aGarci\u0301a Ma\u0301rquez, Gabriel,$d1927-2014",
         {{"4XX", "400 1 $aMa\u0301rquez, Gabriel Garci\u0301a,$d1927-2014"},
          {"670", "  $aCien an\u0303os de soledad, 1967:$btitle page (Gabriel Garci\u0301a Ma\u0301rquez)"}}},
        {"a body named with its parent after a comma, quoted whole as printed",
         {{"245", "10", "$aFact sheets /$cBureau of International Information Programs, U.S. Department of State."},
          {"264", " 1", "$aWashington, D.C. :$bU.S. Dept. of State, Bureau of International Information Programs,$c2005."},
          {"710", "1 ", "$aUnited States.$bDept. of State.$bBureau of International Information Programs."}},
         "710", "1 ", "$aUnited States.$bDept. of State.$bBureau of International Information Programs",
         {{"670", "  $aFact sheets, 2005:$btitle page (Bureau of International Information Programs, U.S. "
                  "Department of State)"}}},
        {"a body named only in the imprint, quoted from it and so placed",
         {{"245", "10", "$aFact sheets."},
          {"264", " 1", "$aWashington, D.C. :$bU.S. Dept. of State, Bureau of International Information Programs,$c2005."},
          {"710", "1 ", "$aUnited States.$bDept. of State.$bBureau of International Information Programs."}},
         "710", "1 ", "$aUnited States.$bDept. of State.$bBureau of International Information Programs",
         {{"670", "  $aFact sheets, 2005:$bimprint (U.S. Dept. of State, Bureau of International Information Programs)"}}},
        {"the statement's other words are no part of the name",
         {{"245", "10", "$aReport /$cprepared by the Committee on Science, in cooperation with the Library of Congress."},
          {"264", " 1", "$aWashington :$bU.S. G.P.O.,$c1995."},
          {"710", "1 ", "$aUnited States.$bCongress.$bHouse.$bCommittee on Science."}},
         "710", "1 ", "$aUnited States.$bCongress.$bHouse.$bCommittee on Science",
         {{"670", "  $aReport, 1995:$btitle page (Committee on Science)"}}},
        {"the forenames in full in the statement, the heading's initials filled in by $q",
         {{"100", "1 ", "$aDeer-Doe, J.$q(Jane)"},
          {"245", "10", "$aPoems /$cby Jane Deer-Doe."},
          {"264", " 1", "$aLondon :$bTide Press,$c2001."}},
         "100", "1 ", "$aDeer-Doe, J.$q(Jane)",
         {{"670", "  $aPoems, 2001:$btitle page (Jane Deer-Doe)"}, {"notes", ""}}},
        {"a jurisdiction's body, as it was",
         {{"245", "10", "$aScience policy :$bhearing before the Committee on Science."},
          {"264", " 1", "$aWashington :$bU.S. G.P.O.,$c1995."},
          {"710", "1 ", "$aUnited States.$bCongress.$bHouse.$bCommittee on Science."}},
         "710", "1 ", "$aUnited States.$bCongress.$bHouse.$bCommittee on Science",
         {{"670", "  $aScience policy, 1995:$btitle page (Committee on Science)"}}},
    });
}

// The 670 $a cites the title proper and the date (DCM Z1 670: "title proper, date"),
// never a note's words.
TEST_F(CreateCitationTable, The670aCitesTitleAndDate) {
    const TestField tides{"245", "10", "$aTides :$bpoems of the north /$cKai Vessa."};
    const TestField oslo{"264", " 1", "$aOslo :$bVessa Press,$c2001."};
    const TestField author{"100", "1 ", "$aVessa, Kai."};
    Run({
        {"the title proper without its other title", {author, tides, oslo}, "100", "1 ", "$aVessa, Kai",
         {{"670", "  $aTides, 2001:$btitle page (Kai Vessa)"}}},
        {"a serial described from its issue of 2005",
         {author, {"245", "00", "$aTides."}, {"264", " 1", "$aOslo :$bVessa Press,$c2005-"},
          {"588", "  ", "$aDescription based on: 2005; title from cover."}},
         "100", "1 ", "$aVessa, Kai", {{"670", "  $aTides, 2005:$bcover (Kai Vessa)"}}, "s"},
        {"an integrating resource described from its iteration of 2005",
         {author, {"245", "00", "$aTides."}, {"264", " 1", "$aOslo :$bVessa Press,$c2005-"},
          {"588", "0 ", "$aDescription based on: 2005; title from cover."}},
         "100", "1 ", "$aVessa, Kai", {{"670", "  $aTides, 2005:$bcover (Kai Vessa)"}}, "i"},
        {"a serial's note not in a 588",
         {author, {"245", "00", "$aTides."}, {"264", " 1", "$aOslo :$bVessa Press,$c2005-"},
          {"500", "  ", "$aDescription based on: 2005; title from cover."}},
         "100", "1 ", "$aVessa, Kai", {{"670", "  $aTides, 2005:$bcover (Kai Vessa)"}}, "s"},
        // DCM Z1 670: the location is where the name was found; the title, and the
        // statement beside it, were taken from the cover.
        {"a monograph's note is no date, but it names the source",
         {author, {"245", "10", "$aTides /$cKai Vessa."}, oslo, {"500", "  ", "$aDescription based on: 2005; title from cover."}},
         "100", "1 ", "$aVessa, Kai", {{"670", "  $aTides, 2001:$bcover (Kai Vessa)"}}},
        {"a monograph's title from its cover",
         {author, {"245", "10", "$aTides /$cKai Vessa."}, oslo, {"500", "  ", "$aTitle from cover."}},
         "100", "1 ", "$aVessa, Kai", {{"670", "  $aTides, 2001:$bcover (Kai Vessa)"}}},
        {"an online resource's title from its PDF title page",
         {author, {"245", "10", "$aTides /$cKai Vessa."}, oslo,
          {"588", "0 ", "$aTitle from PDF title page (viewed May 1, 2020)."}},
         "100", "1 ", "$aVessa, Kai", {{"670", "  $aTides, 2001:$bPDF title page (Kai Vessa)"}}},
        {"an added title page",
         {author, {"240", "10", "$aTides"}, {"245", "10", "$aTides /$cKai Vessa."}, oslo, {"246", "15", "$aMareas"}},
         "240", "10", "$aTides", {{"670", "  $aTides, 2001:$badded title page (Mareas)"}}},
    });
}

// Without a date in a 260 or 264 the citation takes the 008's Date 1, when it is a year:
// "uuuu", "19uu" and blanks are the codes of a date not known (MARC 21 008/07-10), and a
// citation gives the source's date or none (DCM Z1 670), never a code.
TEST_F(CreateCitationTable, The670DateFromThe008IsAYear) {
    const struct {
        std::string date1, cited;
    } rows[] = {
        {"1984", "  $aGreystoke, 1984:$btitle page (Ian Holm)"},
        {"uuuu", "  $aGreystoke:$btitle page (Ian Holm)"},
        {"19uu", "  $aGreystoke:$btitle page (Ian Holm)"},
        {"    ", "  $aGreystoke:$btitle page (Ian Holm)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("008/07-10 \"" + r.date1 + "\"");
        SetUp();
        EngineOption::SetNo670b(false);
        std::string record = IsoRecord("a", "m",
                                       {{"001", "", "1"}, {"008", "", Bib008("eng", r.date1)},
                                        {"100", "1 ", "$aHolm, Ian,$d1931-2020."},
                                        {"245", "10", "$aGreystoke /$cIan Holm."}},
                                       "i");
        record[9] = 'a';
        ASSERT_EQ(Create(record, "100", "1 ", "$aHolm, Ian,$d1931-2020"), 0) << Operations().MarcOut.Text();
        EXPECT_EQ(Field("670"), r.cited);
    }
}

// A series statement's parallel title is a reference of the series (DCM Z1 430; LC's
// records of series give each parallel title a 430), whatever article the statement
// puts before a part of the title.
TEST_F(CreateCitationTable, TheParallelTitleOfASeries) {
    // Each title in a 430 of its own, the statement's own title without the parallel one nor
    // the mark between them; the 670 quotes the title proper.
    const auto apart = [](const std::string& what, const std::string& between) {
        return Row{what,
                   {{"245", "10", "$aIslamic law."}, {"264", " 1", "$aLeiden :$bBrill,$c2005."},
                    {"490", "1 ", "$aHandbook of Oriental studies. Section 1, The Near and Middle East" + between +
                                      "Handbuch der Orientalistik. Nahe und der Mittlere Osten ;$vv. 73"},
                    {"830", " 0", "$aHandbook of Oriental studies.$nSection 1,$pNear and Middle East ;$vv. 73."}},
                   "830", " 0", "$aHandbook of Oriental studies.$nSection 1,$pNear and Middle East",
                   {{"4XX", "430  0$aHandbook of Oriental studies. Section 1, The Near and Middle East | "
                            "430  0$aHandbuch der Orientalistik. Nahe und der Mittlere Osten"},
                    {"670", "  $aIslamic law, 2005:$bseries title page (Handbook of Oriental studies. Section 1, The "
                            "Near and Middle East)"}}};
    };
    Run({
        apart("the parallel title in the same $a", " = "),
        apart("the parallel title in a $a of its own", " =$a"),
        {"the statement's article before a section title",
         {{"245", "10", "$aTides."}, {"264", " 1", "$aLeiden :$bBrill,$c2001."},
          {"490", "1 ", "$aHandbook of Oriental studies. Section 1, The Near and Middle East = Handbuch der "
                        "Orientalistik. Abteilung 1, Der Nahe und Mittlere Osten ;$vv. 5"},
          {"830", " 0", "$aHandbook of Oriental studies.$nSection 1,$pNear and Middle East ;$vv. 5."}},
         "830", " 0", "$aHandbook of Oriental studies.$nSection 1,$pNear and Middle East",
         {{"4XX~", "430  0$aHandbuch der Orientalistik. Abteilung 1, Der Nahe und Mittlere Osten"}}},
        // DCM Z1 670 for series: the series statement as the resource gives it (the 490),
        // not the heading's form.
        {"the series 670 quotes the statement, not the added entry",
         {{"245", "10", "$aTides."}, {"264", " 1", "$aLeiden :$bBrill,$c2001."},
          {"490", "1 ", "$aStudies in Oriental lore ;$vv. 5"},
          {"830", " 0", "$aStudies in oriental lore (Leiden, Netherlands) ;$vv. 5."}},
         "830", " 0", "$aStudies in oriental lore (Leiden, Netherlands)",
         {{"670", "  $aTides, 2001:$bseries title page (Studies in Oriental lore)"}}},
        {"a statement that differs from the heading is its reference and its quotation",
         {{"245", "10", "$aTides."}, {"264", " 1", "$aLeiden :$bBrill,$c2001."},
          {"490", "1 ", "$aOriental lore studies ;$vv. 5"},
          {"830", " 0", "$aStudies in oriental lore (Leiden, Netherlands) ;$vv. 5."}},
         "830", " 0", "$aStudies in oriental lore (Leiden, Netherlands)",
         {{"670", "  $aTides, 2001:$bseries title page (Oriental lore studies)"},
          {"4XX", "430  0$aOriental lore studies"}}},
    });
}

// A reference in one script (LC-PCC PS 1.4, DCM Z1 4XX non-Latin references): a
// name/title reference whose title is in the original script takes the name in that
// script, or is not made.
TEST_F(CreateCitationTable, AReferenceInOneScript) {
    Run({
        {"a romanized name, a Devanagari title",
         {{"100", "0 ", "$aPa\u0304n\u0323ini."},
          {"240", "10", "$6880-01$aAs\u0323t\u0323a\u0304dhya\u0304yi\u0304"},
          {"245", "10", "$aAṣṭādhyāyī /$cPāṇini."}, {"260", "  ", "$aDilli\u0304 :$bMotilal,$c2001."},
          {"880", "10", "$6240-01/$1$aअष्टाध्यायीसूत्रपाठः"}},
         "240", "10", "$aAs\u0323t\u0323a\u0304dhya\u0304yi\u0304",
         {{"no 4XX", "अष्टाध्यायी"}}},
    });
}

}  // namespace citation_table
