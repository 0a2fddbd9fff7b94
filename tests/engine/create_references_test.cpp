#include "operations_test_support.h"

#include "engine/title_headings.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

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

// The create operation as the program runs it (the fixture files the new record's fields
// by the shipped field order, the 4XX sorted), with readers of its references.
class CreateWithShippedConfig : public OperationsTest {
protected:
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
        // A sponsor's initialisms before the meeting's name: the name without them, as LC
        // keeps it, never "Conference on ..., ACM SIGPLAN" nor "... Applications, IEEE".
        {"111", "2 ", "$aACM SIGPLAN Conference on Programming Language Design and Implementation", "", true,
         {"411 2 $aConference on Programming Language Design and Implementation"}, ""},
        {"111", "2 ", "$aIEEE International Conference on Robotics and Automation", "", false,
         {"411 2 $aInternational Conference on Robotics and Automation"}, ""},
        // A meeting name that ends with a number (a version written with a stop):
        // the meeting word before it is the final one, so no inversion.
        {"111", "2 ", "$aConference on Optics 1990", "", true, {}, ""},
        {"111", "2 ", "$aPerl Conference 4.0", "", true, {}, ""},
        // A title ending in a particle: the heading is entered under the title's
        // territorial designation (RDA 9.2.2.14), and the references are those of the
        // person's own name with the whole title in $c, as LC makes them ("Rouvroy, Louis
        // de, duc de Saint-Simon"): under the part after the preposition (RDA
        // 9.2.2.11.1, French) and under the prefix ("De Gaulle, Charles" in LC's record
        // for Gaulle). The territorial name is never split, glued to the family name, nor
        // the title put in the surname's place.
        {"100", "1 ", "$aSaint-Aubert, Luc de Varenne,$cduc de,$d1700-1760", "", true,
         {"400 1 $aDe Varenne, Luc,$cduc de Saint-Aubert,$d1700-1760",
          "400 1 $aVarenne, Luc de,$cduc de Saint-Aubert,$d1700-1760"},
         ""},
        // Initials only: closed up, and one inversion.
        {"100", "0 ", "$aH. D.", "", true, {"400 1 $aD., H.", "400 1 $aHD"}, "H. D."},
        // Initials with their fuller form.
        {"100", "1 ", "$aHarlow, J. H.$q(John Henry)", "", false, {"400 1 $aHarlow, John Henry"}, ""},
        // The same with a comma before the fuller form and dates after it.
        {"100", "1 ", "$aProudhon, P.-J.,$q(Pierre Joseph),$d1809-1865.", "", false,
         {"400 1 $aProudhon, Pierre Joseph,$d1809-1865"}, "P.-J. Proudhon"},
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
        ASSERT_EQ(Create(MeetingOrNameBib(r.statement), r.tag, r.ind, r.heading), 0) << Operations().MarcOut.Text();
        const std::vector<std::string> got = References();
        if (r.whole) {
            EXPECT_EQ(got, r.references);
        } else {
            for (const std::string& wanted : r.references) {
                EXPECT_NE(std::find(got.begin(), got.end(), wanted), got.end())
                    << "missing: " << wanted << "\n" << ::testing::PrintToString(got) << The1xx();
            }
        }
        ExpectNoRepeatedForm();
        if (!r.b670.empty()) {
            EXPECT_NE(Field("670").find("(" + r.b670 + ")"), std::string::npos) << Field("670");
        }
    }
}

// One row for each class of reference or note no LC cataloguer keeps. Each row: the
// access point; the references the record must hold (all of them when `whole`); the
// references it must not hold; the note the record carries, "" for none.
TEST_F(CreateWithShippedConfig, NoReferenceAnLcCataloguerWouldDelete) {
    struct Row {
        std::string tag, ind, heading;
        bool whole;
        std::vector<std::string> references, absent;
        std::string note;
    } rows[] = {
        // A term of rank after the family name (RDA 9.19.1.2) stays in $c: no forename
        // heading made with the surname glued to the title ("Leo, graf Tolstoy").
        {"100", "1 ", "$aTolstoy, Leo,$cgraf,$d1828-1910", true, {}, {}, ""},
        // ... and a hyphenated compound surname gets its reference from the second
        // element with the first after the forenames (LC's "Lewis, C. Day-"), the title
        // left alone.
        {"100", "1 ", "$aTolstoy-Miloslavsky, Ivan,$cgraf,$d1850-1910", true,
         {"400 1 $aMiloslavsky, Ivan Tolstoy-,$cgraf,$d1850-1910"}, {}, ""},
        // Entered under the title (RDA 9.2.2.14): the family name with the whole title,
        // under the part after "de" (RDA 9.2.2.11.1, French) and under the prefix; the
        // title's territorial name glued to the family name, or the title as a surname,
        // never.
        {"100", "1 ", "$aBeaulieu, Se\u0301bastien de Pontault,$csieur de,$d1613-1674", true,
         {"400 1 $aDe Pontault, Se\u0301bastien,$csieur de Beaulieu,$d1613-1674",
          "400 1 $aPontault, Se\u0301bastien de,$csieur de Beaulieu,$d1613-1674"},
         {"400 1 $aDe Pontault Beaulieu, Se\u0301bastien,$csieur de,$d1613-1674",
          "400 1 $aPontault Beaulieu, Se\u0301bastien de,$csieur de,$d1613-1674",
          "400 1 $asieur de, Se\u0301bastien de Pontault Beaulieu,$d1613-1674"},
         ""},
        // A forename with the whole title: LC's "Jean, sire de Joinville".
        {"100", "1 ", "$aJoinville, Jean,$csire de,$d1224?-1317", true, {"400 0 $aJean,$csire de Joinville,$d1224?-1317"},
         {}, ""},
        // A forename with numeration coded as a surname: never inverted ("Paul, John"), and
        // the indicator is told.
        {"100", "1 ", "$aJohn Paul$bII,$cPope,$d1920-2005", true, {}, {},
         "100: the first indicator is 1 (surname), but the name is a forename with numeration ($b); the references "
         "were made from the forename"},
        {"100", "0 ", "$aJohn Paul$bII,$cPope,$d1920-2005", true, {}, {}, ""},
        // A $c after the $d: the run once.
        {"100", "1 ", "$aDeer-Doe, J.$q(Jane),$csaint,$d1355-1401,$cspirit", false,
         {"400 1 $aDeer-Doe, Jane,$csaint,$d1355-1401,$cspirit"}, {}, ""},
        // A body under its jurisdiction through an intervening unit (LC/NACO: the variant
        // without it), and the AACR2 abbreviation "Dept." that an RDA heading spells out.
        {"710", "1 ", "$aUnited States.$bDept. of State.$bBureau of International Information Programs", false,
         {"410 1 $aUnited States.$bBureau of International Information Programs"}, {},
         "110: \"Dept.\" is an abbreviation that an RDA heading spells out (\"Department\"); the heading keeps it as "
         "the source has it"},
        // Under a chamber of a legislature the intervening units are needed (the House
        // and the Senate name their committees alike), and a division needs its unit.
        {"710", "1 ", "$aUnited States.$bCongress.$bHouse.$bCommittee on Science.", false, {},
         {"410 1 $aUnited States.$bCommittee on Science"}, ""},
        {"710", "1 ", "$aUnited States.$bDepartment of State.$bResearch Division.", false, {},
         {"410 1 $aUnited States.$bResearch Division"}, ""},
        {"710", "1 ", "$aUnited States.$bDepartment of State.$bDivision of Research.", false, {},
         {"410 1 $aUnited States.$bDivision of Research"}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.heading);
        ASSERT_EQ(Create(MeetingOrNameBib(), r.tag, r.ind, r.heading), 0) << Operations().MarcOut.Text();
        const std::vector<std::string> got = References();
        if (r.whole) {
            EXPECT_EQ(got, r.references);
        }
        for (const std::string& wanted : r.references)
            EXPECT_NE(std::find(got.begin(), got.end(), wanted), got.end())
                << "missing: " << wanted << "\n" << ::testing::PrintToString(got);
        for (const std::string& unwanted : r.absent)
            EXPECT_EQ(std::find(got.begin(), got.end(), unwanted), got.end()) << "made: " << unwanted;
        for (const std::string& reference : got)
            EXPECT_EQ(reference.find("$d"), reference.rfind("$d")) << "a run twice: " << reference;
        std::vector<std::string> notes;
        for (const RecordNote& note : Operations().RecordNotes)
            if (note.tag != "670") notes.push_back(note.text);
        EXPECT_EQ(notes, r.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.note});
        ExpectNoRepeatedForm();
    }
}

// One row for each class of reference the create road once made without a rule of LC
// practice, and its neighbours: the access point, the title and statement the source gives,
// every reference the record must hold (all of them), and the line the record tells about
// its heading ("" for none).
TEST_F(CreateWithShippedConfig, NoReferenceWithoutARule) {
    const auto bib = [](const std::string& title, const std::string& statement) {
        std::vector<TestField> fields{{"001", "", "1"}, {"008", "", Bib008("und", "1990")}};
        fields.push_back({"245", "10", "$a" + title + " /$c" + statement + "."});
        fields.push_back({"264", " 1", "$aParis :$bPress,$c1990."});
        return IsoRecord("a", "m", fields);
    };
    const std::string forename = "the references were made from the forename";
    struct Row {
        std::string tag, ind, heading, title, statement;
        std::vector<std::string> references;
        std::string note;
    } rows[] = {
        // A nasab (ibn, bint, ben, ap between two names) is no part of a surname: LC's record
        // for Saʻīd ibn ʻAlī al-Mughīrī (n 80102566) holds no "ʻAlī Mughīrī, Saʻīd ibn" nor
        // "Ibn ʻAlī Mughīrī, Saʻīd", but the name in direct order as the source prints it,
        // "400 0 Saʻīd ibn ʻAlī al-Mughīrī"; a source that prints it otherwise gives none.
        {"100", "1 ", "$aMughīrī, Saʻīd ibn ʻAlī", "Kitāb al-shiʻr", "Saʻīd ibn ʻAlī al-Mughīrī",
         {"400 0 $aSaʻi\u0304d ibn ʻAli\u0304 al-Mughi\u0304ri\u0304"}, ""},
        {"100", "1 ", "$aMughīrī, Saʻīd ibn ʻAlī", "Kitāb al-shiʻr", "Saʻīd al-Mughīrī", {}, ""},
        {"100", "1 ", "$aṬabarī, Muḥammad ibn Jarīr,$d838?-923", "History", "Muḥammad ibn Jarīr al-Ṭabarī",
         {"400 0 $aMuh\u0323ammad ibn Jari\u0304r al-T\u0323abari\u0304,$d838?-923"}, ""},
        {"100", "1 ", "$aḤusaynī, Fāṭimah bint Aḥmad", "Dīwān", "Fāṭimah bint Aḥmad al-Ḥusaynī",
         {"400 0 $aFa\u0304t\u0323imah bint Ah\u0323mad al-H\u0323usayni\u0304"}, ""},
        // The heading as Evergreen's hebrew.marc gives it.
        {"100", "1 ", "$aKaro, Joseph ben Ephraim,$d1488-1575", "Shulḥan ʻarukh", "Joseph ben Ephraim Karo", {}, ""},
        {"100", "0 ", "$aDafydd ap Gwilym,$d14th cent.", "Poems", "Dafydd ap Gwilym", {}, ""},
        // Names LC enters under "Ibn" and "Ben" stay as entered: no "Khaldūn, Ibn", no
        // "Jelloun, Tahar ben".
        {"100", "0 ", "$aIbn Khaldūn,$d1332-1406", "Muqaddimah", "Ibn Khaldūn", {}, ""},
        {"100", "1 ", "$aBen Jelloun, Tahar,$d1944-", "La nuit sacrée", "Tahar Ben Jelloun", {}, ""},
        // A name in religion and a saint's coded as surnames are forenames, never inverted
        // ("De Jesús, María", "Jesús, María de"), and the record says so.
        {"100", "1 ", "$aMaría de Jesús,$cde Agreda, sister,$d1602-1665", "Mística ciudad de Dios",
         "María de Jesús de Agreda", {},
         "100: the first indicator is 1 (surname), but the name is a forename with the term \"sister\" (a name "
         "in religion or a saint's); " + forename},
        {"700", "1 ", "$aFrancis,$cof Assisi, Saint,$d1182-1226", "Cantico", "San Francesco", {},
         "100: the first indicator is 1 (surname), but the name is a forename with the term \"Saint\" (a name in "
         "religion or a saint's); " + forename},
        // A sovereign with an ordinal coded as a surname (record 97 of Evergreen's lul_fre_100.mrc, and a
        // 600 of the same file): no "XVIII, Roi de France Louis", no "XIV, Louis".
        {"700", "1 ", "$aLouis XVIII, roi de France,$d1755-1824", "Lettres", "Louis XVIII", {},
         "100: the first indicator is 1 (surname), but the name is a forename with the ordinal \"XVIII\" (a "
         "sovereign's name, whose ordinal MARC 21 codes $b); " + forename},
        {"600", "10", "$aLouis XIV,$cKing of France,$d1638-1715", "Le roi soleil", "Jean Dupont", {},
         "100: the first indicator is 1 (surname), but the name is a forename with the ordinal \"XIV\" (a "
         "sovereign's name, whose ordinal MARC 21 codes $b); " + forename},
        // A title ending in a particle whose proper name is the family name: no forename heading
        // ("Astolphe, marquis de Custine") for a noble of an age of surnames; nor for a "comte d'".
        {"100", "1 ", "$aCustine, Astolphe,$cmarquis de,$d1790-1857", "La Russie en 1839", "par le marquis de Custine",
         {}, ""},
        {"100", "1 ", "$aEstaing, Charles Henri,$ccomte d',$d1729-1794", "Lettres", "du comte d'Estaing", {}, ""},
        // A "duc de" entered under the title: LC's "Rouvroy, Louis de, duc de Saint-Simon".
        {"100", "1 ", "$aSaint-Simon, Louis de Rouvroy,$cduc de,$d1675-1755", "Mémoires", "Saint-Simon",
         {"400 1 $aDe Rouvroy, Louis,$cduc de Saint-Simon,$d1675-1755",
          "400 1 $aRouvroy, Louis de,$cduc de Saint-Simon,$d1675-1755"},
         ""},
        // A noble entered under the surname: the reference from the proper name of the title,
        // as a cataloguer refers from a title of nobility ("Bénévent, Charles Maurice de
        // Talleyrand-Périgord, prince de"), beside the prefix's and the compound surname's.
        {"100", "1 ", "$aTalleyrand-Périgord, Charles Maurice de,$cprince de Bénévent,$d1754-1838", "Mémoires",
         "du prince de Talleyrand",
         {"400 1 $aBe\u0301ne\u0301vent, Charles Maurice de Talleyrand-Pe\u0301rigord,$cprince de,$d1754-1838",
          "400 1 $aDe Talleyrand-Pe\u0301rigord, Charles Maurice,$cprince de Be\u0301ne\u0301vent,$d1754-1838",
          "400 1 $aPe\u0301rigord, Charles Maurice de Talleyrand-,$cprince de Be\u0301ne\u0301vent,$d1754-1838"},
         ""},
        // The fuller form of a nickname as the forenames: LC's "Justice, William Barnard".
        {"100", "1 ", "$aJustice, Bill$q(William Barnard),$d1943-", "Diving", "Bill Justice",
         {"400 1 $aJustice, William Barnard,$d1943-"}, ""},
        // A part of a work is referred from the name with the part's title alone, as LC's
        // record 1122355 of Evergreen's concerto authorities refers from "Alma mia".
        {"700", "12", "$aHandel, George Frideric,$d1685-1759.$tFloridante.$pAlma mia", "Lily Pons sings",
         "Lily Pons", {"400 1 $aHandel, George Frideric,$d1685-1759.$tAlma mia"}, ""},
        // A film's title joined from the main title and its part's: the part's title alone with
        // the qualifier, as record 115 of Evergreen's enhanced authorities refers; a title of
        // one part gets none.
        {"130", "0 ", "$aHobbit, the battle of the five armies (Motion picture)", "The hobbit",
         "directed by Peter Jackson", {"430  0$aBattle of the five armies (Motion picture)"}, ""},
        {"130", "0 ", "$aLord of the flies (Motion picture : 1963)", "Lord of the flies", "directed by Peter Brook",
         {}, ""},
        // A title's punctuation is no part of a name ("Dr. Sam: Johnson, detector" names no
        // "Johnson, Sam:").
        {"600", "10", "$aJohnson, Samuel,$d1709-1784", "Dr. Sam: Johnson, detector", "by Lillian de la Torre", {}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.heading);
        questions.yesNoAnswers.assign(4, true);
        ASSERT_EQ(Create(bib(r.title, r.statement), r.tag, r.ind, r.heading), 0) << Operations().MarcOut.Text();
        EXPECT_EQ(References(), r.references);
        const std::string citation = Field("670");
        EXPECT_EQ(citation.find("Sam:", citation.find("$b")), std::string::npos) << citation;
        std::vector<std::string> notes;
        for (const RecordNote& note : Operations().RecordNotes)
            if (note.tag == "100") notes.push_back(note.text);
        EXPECT_EQ(notes, r.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.note});
        ExpectNoRepeatedForm();
    }
}

// The name as the source prints it under a surname spelt otherwise (another romanization):
// LC's n 79005673 (record 172 of Evergreen's enhanced authorities) for "Tolkien, J. R. R. $q
// (John Ronald Reuel)" holds "400 1 Tolkin, Dzhon Ronalʹd Ruėl, $d 1892-1973" from the title
// page its first 670 cites, "(Dzhon Ronalʹd Ruėl Tolkin)". Two names in the statement, a
// surname of other letters, or fewer words than the heading's forenames give none, and the
// 670 then falls back to the heading's form.
TEST_F(CreateWithShippedConfig, ANameInAnotherRomanizationIsAReference) {
    const std::string heading = "$aTolkien, J. R. R.$q(John Ronald Reuel),$d1892-1973";
    const std::string fuller = "400 1 $aTolkien, John Ronald Reuel,$d1892-1973";
    struct Row {
        std::string statement;
        std::vector<std::string> references;
        std::string b670;
    } rows[] = {
        {"Dzhon Ronalʹd Ruėl Tolkin", {fuller, "400 1 $aTolkin, Dzhon Ronalʹd Rue\u0307l,$d1892-1973"},
         "Dzhon Ronalʹd Rue\u0307l Tolkin"},
        {"Dzhon Ronalʹd Ruėl Tolkin ; illustrated by Pauline Baynes", {fuller}, "J. R. R. Tolkien"},
        {"Dzhon Ronalʹd Ruėl Tolstoi", {fuller}, "J. R. R. Tolkien"},
        {"Dzhon Tolkin", {fuller}, "J. R. R. Tolkien"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.statement);
        questions.yesNoAnswers.assign(4, true);
        std::vector<TestField> fields{{"001", "", "1"}, {"008", "", Bib008("rus", "1994")}};
        fields.push_back({"100", "1 ", heading});
        fields.push_back({"245", "10", "$aPrikli͡ucheni͡a Toma Bombadila /$c" + r.statement + "."});
        fields.push_back({"264", " 1", "$aMoskva :$bRaduga,$c1994."});
        ASSERT_EQ(Create(IsoRecord("a", "m", fields), "100", "1 ", heading), 0) << Operations().MarcOut.Text();
        EXPECT_EQ(References(), r.references);
        EXPECT_NE(Field("670").find("(" + r.b670 + ")"), std::string::npos) << Field("670");
        ExpectNoRepeatedForm();
    }
    // A heading without a fuller form takes no fuller form from a name printed otherwise
    // (never "Parenty, H. Perenty (Henry Perenty)"): the printed name is its own reference.
    questions.yesNoAnswers.assign(4, true);
    std::vector<TestField> fields{{"001", "", "2"}, {"008", "", Bib008("fre", "1903")}};
    fields.push_back({"100", "1 ", "$aParenty, Henry,$d1851-1921"});
    fields.push_back({"245", "14", "$aLes tourbillons de Descartes et la science moderne /$cpar H. Perenty."});
    fields.push_back({"264", " 1", "$aParis :$bHonoré Champion,$c1903."});
    ASSERT_EQ(Create(IsoRecord("a", "m", fields), "100", "1 ", "$aParenty, Henry,$d1851-1921"), 0);
    EXPECT_EQ(References(), std::vector<std::string>{"400 1 $aPerenty, H.,$d1851-1921"});
    EXPECT_NE(Field("670").find("(H. Perenty)"), std::string::npos) << Field("670");
}

// A field terminator inside the heading, which the load keeps as the text "[U+001E]"
// (tests/fixtures/records/damaged/stray_terminator.mrc has the shape), is damaged text: no
// reference carries it; the record names the reference left out.
TEST_F(CreateWithShippedConfig, NoReferenceCarriesAStrayTerminator) {
    const std::string heading = "$aSaint-Simon, Louis de\x1ERouvroy,$cduc de,$d1675-1755";
    std::vector<TestField> fields{{"001", "", "1"}, {"008", "", Bib008("fre", "1990")}};
    fields.push_back({"100", "1 ", heading});
    fields.push_back({"245", "10", "$aMémoires /$cSaint-Simon."});
    fields.push_back({"264", " 1", "$aParis :$bPress,$c1990."});
    const std::string loaded = "$aSaint-Simon, Louis de[U+001E]Rouvroy,$cduc de,$d1675-1755";
    ASSERT_EQ(Create(IsoRecord("a", "m", fields), "100", "1 ", loaded), 0) << Operations().MarcOut.Text();
    for (const std::string& reference : References())
        EXPECT_EQ(reference.find("[U+001E]"), std::string::npos) << reference;
    std::vector<std::string> notes;
    for (const RecordNote& note : Operations().RecordNotes)
        if (note.text.rfind("400: ", 0) == 0) {
            notes.push_back(note.text);
            EXPECT_EQ(note.tag, "100");
            EXPECT_EQ("1 " + Dollar(note.fieldText), Field("100"));
        }
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].find("400: a reference was left out: its text holds \"[U+001E]\""), 0u) << notes[0];
    EXPECT_NE(notes[0].find("De[U+001E]Rouvroy, Louis"), std::string::npos) << notes[0];
}

// A body whose source prints its initialism in parentheses beside its name is referred from
// it, and the 670 quotes both: LC's n 80015727 (110 Metro-Goldwyn-Mayer, 410 MGM, its 670
// "(Metro-Goldwyn-Mayer (MGM) ...)") and n 81014472 (London Symphony Orchestra, 410 LSO).
// A parenthesis that is no initialism of the name, or a name with a subordinate unit, gives none.
TEST_F(CreateWithShippedConfig, AnInitialismPrintedWithABodysNameIsAReference) {
    struct Row {
        std::string heading, statement;
        std::vector<std::string> references;
        std::string b670;
    } rows[] = {
        {"$aMetro-Goldwyn-Mayer.", "Metro-Goldwyn-Mayer (MGM)", {"410 2 $aMGM"}, "Metro-Goldwyn-Mayer (MGM)"},
        // The name within a longer statement, which the search for the 670 $b passes over.
        {"$aMetro-Goldwyn-Mayer.", "Metro-Goldwyn-Mayer (MGM) presents", {"410 2 $aMGM"}, "Metro-Goldwyn-Mayer (MGM)"},
        {"$aLondon Symphony Orchestra.", "the London Symphony Orchestra (LSO)", {"410 2 $aLSO"},
         "London Symphony Orchestra (LSO)"},
        {"$aLondon Symphony Orchestra.", "the London Symphony Orchestra (L.S.O.)", {"410 2 $aL.S.O."},
         "London Symphony Orchestra (L.S.O.)"},
        {"$aLondon Symphony Orchestra.", "the London Symphony Orchestra (UK)", {}, "London Symphony Orchestra"},
        {"$aLondon Symphony Orchestra.", "the London Symphony Orchestra", {}, "London Symphony Orchestra"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.statement);
        questions.yesNoAnswers.assign(4, true);
        ASSERT_EQ(Create(MeetingOrNameBib(r.statement), "710", "2 ", r.heading), 0) << Operations().MarcOut.Text();
        EXPECT_EQ(References(), r.references);
        EXPECT_NE(Field("670").find("(" + r.b670 + ")"), std::string::npos) << Field("670");
        ExpectNoRepeatedForm();
    }
}

// A series under a name and a conventional title with its date is referred from the title
// its one traced statement gives, under the name and alone, and the 670 quotes it: LC's
// record 1022224 of Evergreen's concerto authorities ("Handel, George Frideric, 1685-1759.
// Works. 1983" with "Hallische Handel-Ausgabe. 1983"). Two traced statements, or one with a
// subseries, give none.
TEST_F(CreateWithShippedConfig, ASeriesUnderANameIsReferredFromItsStatement) {
    const std::string heading = "$aHandel, George Frideric,$d1685-1759.$tWorks.$f1983";
    const auto bib = [&heading](const std::vector<std::string>& statements) {
        std::vector<TestField> fields{{"001", "", "1"}, {"008", "", Bib008("ger", "1985")}};
        fields.push_back({"100", "1 ", "$aHandel, George Frideric,$d1685-1759."});
        fields.push_back({"245", "10", "$aSieben Sonaten /$cGeorg Friedrich Händel."});
        fields.push_back({"264", " 1", "$aLeipzig :$bDeutscher Verlag für Musik,$c1985."});
        for (const std::string& s : statements) fields.push_back({"490", "1 ", "$a" + s});
        fields.push_back({"800", "1 ", heading});
        return IsoRecord("a", "m", fields);
    };
    questions.yesNoAnswers.assign(4, true);
    ASSERT_EQ(Create(bib({"Hallische Händel-Ausgabe ;"}), "800", "1 ", heading), 0);
    EXPECT_EQ(References(), (std::vector<std::string>{
                                "400 1 $aHandel, George Frideric,$d1685-1759.$tHallische Ha\u0308ndel-Ausgabe.$f1983",
                                "430  0$aHallische Ha\u0308ndel-Ausgabe.$f1983"}));
    EXPECT_NE(Field("670").find("(Hallische Ha\u0308ndel-Ausgabe)"), std::string::npos) << Field("670");
    // A statement with a subseries after its title names more than the series: none.
    questions.yesNoAnswers.assign(4, true);
    ASSERT_EQ(Create(bib({"Hallische Händel-Ausgabe. Serie IV ;"}), "800", "1 ", heading), 0);
    EXPECT_EQ(References(), std::vector<std::string>{});
    questions.yesNoAnswers.assign(4, true);
    ASSERT_EQ(Create(bib({"Hallische Händel-Ausgabe ;", "Bärenreiter-Ausgabe ;"}), "800", "1 ", heading), 0);
    EXPECT_EQ(References(), std::vector<std::string>{});
}

// East Asian names as the source prints them, surname first (LC's romanized headings turn
// them at the comma: "Chang, Tong-sik" for "Chang Tong-sik"): the 670 quotes the source's
// order, found, never the fall-back in Western order ("Tong-sik Chang").
TEST_F(CreateWithShippedConfig, ANameTheSourcePrintsSurnameFirstIsFound) {
    struct Row {
        std::string heading, statement, b670;
    } rows[] = {
        {"$aChang, Tong-sik", "Chang Tong-sik", "Chang Tong-sik"},
        {"$aChang, Tong-sik", "by Chang Tong-sik", "Chang Tong-sik"},
        {"$aMao, Zedong,$d1893-1976", "Mao Zedong", "Mao Zedong"},
        {"$aMishima, Yukio,$d1925-1970", "Mishima Yukio", "Mishima Yukio"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.heading + " / " + r.statement);
        ASSERT_EQ(Create(MeetingOrNameBib(r.statement), "100", "1 ", r.heading), 0) << Operations().MarcOut.Text();
        EXPECT_NE(Field("670").find("(" + r.b670 + ")"), std::string::npos) << Field("670");
        for (const RecordNote& note : Operations().RecordNotes) EXPECT_NE(note.text, kHeadingFormIn670b);
    }
}

// A fall-back 670 $b is the heading's name, the person named once: a peer whose forenames
// end with the surname ("Nelson, Horatio Nelson, Viscount") is "Horatio Nelson", never
// "Horatio Nelson Nelson"; the record tells that the heading's form was used.
TEST_F(CreateWithShippedConfig, TheFallBackIsTheHeadingsName) {
    struct Row {
        std::string heading, b670;
    } rows[] = {
        {"$aNelson, Horatio Nelson,$cViscount,$d1758-1805", "Horatio Nelson"},
        {"$aTolstoy, Leo,$cgraf,$d1828-1910", "Leo Tolstoy"},
        // A place's qualifier is its name's: "Korea (North)", never "Korea".
        {"$aKorea (North)", "Korea (North)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.heading);
        questions.yesNoAnswers.assign(4, true);
        const bool place = r.heading.find(',') == std::string::npos;
        ASSERT_EQ(Create(MeetingOrNameBib("edited by Ann Quarnby"), place ? "651" : "600", place ? " 0" : "10", r.heading), 0)
            << Operations().MarcOut.Text();
        EXPECT_NE(Field("670").find("(" + r.b670 + ")"), std::string::npos) << Field("670");
        bool told = false;
        for (const RecordNote& note : Operations().RecordNotes) told = told || note.text == kHeadingFormIn670b;
        EXPECT_TRUE(told);
    }
}

// A unit the source names with its parent after it is quoted with the parent as printed
// (DCM Z1 670: the name as the source gives it), never cut to the lowest unit.
TEST_F(CreateWithShippedConfig, AUnitIsQuotedWithTheParentTheSourcePrintsBesideIt) {
    std::vector<TestField> fields{{"001", "", "1"}, {"008", "", Bib008("eng", "1995")}};
    fields.push_back({"245", "10",
                      "$aTrade agreements :$bhearing before the Subcommittee on Trade of the Committee on Ways and "
                      "Means, House of Representatives."});
    fields.push_back({"264", " 1", "$aWashington :$bU.S. G.P.O.,$c1995."});
    questions.yesNoAnswers.assign(4, true);
    ASSERT_EQ(Create(IsoRecord("a", "m", fields), "710", "1 ",
                     "$aUnited States.$bCongress.$bHouse.$bCommittee on Ways and Means.$bSubcommittee on Trade."),
              0)
        << Operations().MarcOut.Text();
    EXPECT_NE(Field("670").find("(Subcommittee on Trade of the Committee on Ways and Means)"), std::string::npos)
        << Field("670");
}

// A name the source gives whole, surname and all, for a heading without forenames: no
// reference names the person twice ("Kesavaraj Adhikari, Kesavaraj Adhikari Sastri"), as
// no LC reference does; the surname's words never stand again after its comma.
TEST_F(CreateWithShippedConfig, NoReferenceGivesTheSurnameTwice) {
    struct Row {
        std::string heading, statement;
        std::vector<std::string> references, absent;
    } rows[] = {
        // Nepali, from a 700 of nepali.marc (Evergreen's test data), romanized: the name is
        // entered under its last word, as LC enters Nepali names ("Adhikari, Kesavaraj"), and
        // the source's "Sastri" is the heading's $c, no forename.
        {"$aKesavaraj Adhikari,$cSastri", "Lekhaka Tirthaprasad Dhungana Acarya, Kesavaraj Adhikari Sastri.",
         {"400 1 $aAdhikari, Kesavaraj,$cSastri"},
         {"400 1 $aKesavaraj Adhikari, Kesavaraj Adhikari Sastri,$cSastri",
          "400 1 $aAdhikari, Kesavaraj$q(Kesavaraj Adhikari Sastri),$cSastri"}},
        // The source giving the name as the heading does: the same reference.
        {"$aKesavaraj Adhikari", "Kesavaraj Adhikari.", {"400 1 $aAdhikari, Kesavaraj"}, {}},
        // A statement naming two of one family (marc4j's unordered-directory-entries.mrc, LC's
        // "Sill, Cathryn P., 1953-"): the middle initial is spelled out by no word the source
        // gives, least of all the surname.
        {"$aSill, Cathryn P.,$d1953-", "Cathryn Sill ; illustrated by John Sill.", {},
         {"400 1 $aSill, Cathryn Sill,$d1953-"}},
        // A fuller forename the source gives is still taken (LC's "Harlow, J. H. (John Henry)").
        {"$aHarlow, John Henry", "J. H. Harlow.", {"400 1 $aHarlow, J. H.$q(John Henry)"}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.heading);
        ASSERT_EQ(Create(MeetingOrNameBib(r.statement), "100", "1 ", r.heading), 0) << Operations().MarcOut.Text();
        const std::vector<std::string> got = References();
        for (const std::string& wanted : r.references)
            EXPECT_NE(std::find(got.begin(), got.end(), wanted), got.end())
                << "missing: " << wanted << "\n" << ::testing::PrintToString(got);
        for (const std::string& unwanted : r.absent)
            EXPECT_EQ(std::find(got.begin(), got.end(), unwanted), got.end()) << "made: " << unwanted;
        for (const std::string& reference : got) {
            const std::size_t a = reference.find("$a");
            const std::size_t comma = reference.find(", ", a);
            if (a == std::string::npos || comma == std::string::npos) continue;
            const std::string surname = reference.substr(a + 2, comma - a - 2);
            EXPECT_EQ(reference.find(surname, comma), std::string::npos) << "the surname twice: " << reference;
        }
        ExpectNoRepeatedForm();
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
        ASSERT_EQ(Create(r.record, r.tag, r.ind, r.heading), 0) << Operations().MarcOut.Text();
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

// A statement of responsibility that names other people than the heading's: no
// reference or citation takes their names ("Ronald Hudson. The Browning").
TEST_F(CreateWithShippedConfig, OnlyTheHeadingsPersonIsCited) {
    const std::vector<std::string> records = ReadRecords(std::string(DARO_FIXTURES_DIR) + "/create/selectedRecs.mrc");
    std::string browning;
    for (const std::string& record : records)
        if (record.find("Ronald Hudson") != std::string::npos) browning = record;
    ASSERT_FALSE(browning.empty());
    for (const std::string heading : {"$aBrowning, Robert,$d1812-1889.", "$aBrowning, Elizabeth Barrett,$d1806-1861."}) {
        SCOPED_TRACE(heading);
        questions.yesNoAnswers.assign(4, true);
        ASSERT_EQ(Create(browning, "700", "1 ", heading), 0) << Operations().MarcOut.Text();
        for (const std::string& reference : References()) {
            EXPECT_EQ(reference.find("Hudson"), std::string::npos) << reference;
            EXPECT_EQ(reference.find("Kelley"), std::string::npos) << reference;
        }
        EXPECT_EQ(Field("670").find("Hudson"), std::string::npos) << Field("670");
    }
}

}  // namespace

namespace {

const char* const kAccessPointTags = " 100 110 111 130 240 600 610 611 630 651 700 710 711 730 800 810 811 830 ";

// What a cataloguer would have to delete in a reference or a citation: doubled
// punctuation, a stop closing a word before a comma that is no abbreviation, a
// parenthesised word that ends with a comma.
std::string TextFault(const std::string& text, bool personal) {
    if (text.find(",,") != std::string::npos) return "doubled comma";
    if (text.find(" ,") != std::string::npos) return "blank before a comma";
    for (size_t at = text.find(".,"); at != std::string::npos; at = text.find(".,", at + 1)) {
        size_t start = at;
        while (start > 0 && std::isalpha(static_cast<unsigned char>(text[start - 1]))) --start;
        const std::string word = text.substr(start, at - start);
        if (word.size() >= 4 && std::islower(static_cast<unsigned char>(word.back())) &&
            word != "Calif" && word != "Dept" && word != "Govt" && word != "Bros" && word != "Suppl")
            return "stop inside a name: " + word + ".,";
    }
    // A word of a name closed by a stop in the middle of a personal name's reference,
    // or a spelled-out fuller form closed by one.
    for (const std::string_view mark : {std::string_view(". "), std::string_view(".)")}) {
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
            size_t start = at;
            while (start > 0 && std::isalpha(static_cast<unsigned char>(text[start - 1]))) --start;
            const std::string word = text.substr(start, at - start);
            if (word.size() >= 3 && std::islower(static_cast<unsigned char>(word.back())) && (personal || mark == ".)") &&
                word != "Calif" && word != "Dept" && word != "Govt" && word != "Bros" && word != "Suppl")
                return "stop inside a name: " + word + std::string(mark);
        }
    }
    for (size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
        const size_t close = text.find(')', open);
        if (close != std::string::npos && close > open + 1 && text[close - 1] == ',') return "(Word,)";
    }
    return {};
}

// The lines the reference generator gives for the new record's heading (asked again
// with the engine as the create left it) whose NACO form is neither the 1XX's nor a
// reference's of the record: each is a reference the create lost.
std::vector<std::string> LinesNotKept(const std::set<std::string>& recordForms, Utf8MarcRecordClass& made) {
    std::string heading;
    for (bool more = made.FldMoveFirst(true); more; more = made.FldMoveNext(true))
        if (made.FldTag()[0] == '1') heading = made.FldText();
    std::string phrases, others, source;
    const std::string lines = FormulateTitleHeading(heading, phrases, others, source);
    std::vector<std::string> lost;
    for (const std::string& line : Lines(lines)) {
        if (line.size() < 6) continue;
        Utf8MarcRecordClass scratch;
        scratch.SetMarcRecordIn(IsoRecord("z", "n", {{"001", "", "1"}}));
        scratch.FldAddGeneric(line.substr(0, 3), line.substr(3, 2), D(line.substr(5)));
        if (!scratch.FldFindFirst(line.substr(0, 3), "")) continue;
        if (!recordForms.count(scratch.FldNormNaco())) lost.push_back(line);
    }
    return lost;
}

TEST_F(CreateWithShippedConfig, EveryAccessPointOfTheFixtureRecords) {
    const std::string fixtures(DARO_FIXTURES_DIR);
    int created = 0;
    std::vector<std::string> faults;
    for (const bool removeStop : {true, false})
    for (const std::string file : {"/records/camel.usmarc", "/records/chabon.mrc", "/records/lul_fre_100.mrc",
                                   "/create/utf8.marc", "/create/selectedRecs.mrc"}) {
        for (const std::string& record : ReadRecords(fixtures + file)) {
            Utf8MarcRecordClass bib;
            bib.SetMarcRecordIn(record);
            const std::string format = bib.MarcRecordFormat();
            if (format.empty() || std::string("BDFMPSU").find(format) == std::string::npos) continue;
            const std::string text = bib.MarcRecordOut();
            std::vector<TestField> points;
            for (bool more = bib.FldMoveFirst(true); more; more = bib.FldMoveNext(true))
                if (std::string(kAccessPointTags).find(" " + bib.FldTag() + " ") != std::string::npos)
                    points.push_back({bib.FldTag(), bib.FldInd(), bib.FldText()});
            for (const TestField& p : points) {
                const std::string where = file + " " + p.tag + " " + Dollar(p.text) + (removeStop ? "" : " (stop kept)");
                SCOPED_TRACE(where);
                // The cataloguer takes off a final stop the program asks about, or keeps it.
                questions.yesNoAnswers.assign(8, removeStop);
                const int result = Create(text, p.tag, p.indicators, p.text);
                if (result != 0) {
                    faults.push_back(where + " => result " + std::to_string(result) + " " + Operations().MarcOut.Text().substr(0, 80));
                    continue;
                }
                ++created;
                std::set<std::string> forms;
                for (bool more = out.FldMoveFirst(true); more; more = out.FldMoveNext(true)) {
                    const char first = out.FldTag()[0];
                    const std::string shown = out.FldTag() + " " + Dollar(out.FldText());
                    if (first == '1' || first == '4') {
                        if (!forms.insert(out.FldNormNaco()).second) faults.push_back(where + " => repeated " + shown);
                    }
                    if (first == '4' || out.FldTag() == "670") {
                        const std::string fault = TextFault(Dollar(out.FldText()), out.FldTag() == "400");
                        if (!fault.empty()) faults.push_back(where + " => " + fault + ": " + shown);
                    }
                }
                for (const std::string& line : LinesNotKept(forms, out)) faults.push_back(where + " => not kept: " + line);
            }
        }
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
    // Every access point of the five files (214, as yaz-marcdump lists them), twice.
    EXPECT_EQ(created, 2 * 214);
}

}  // namespace
