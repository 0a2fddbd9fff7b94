// The reference generator by heading kind: personal names, meetings, corporate
// names, titles and series, with the cataloguer's answers scripted.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/corporate_forms.h"
#include "engine/reference_generator.h"
#include "engine/series_statement.h"
#include "platform/error.h"
#include "engine_test_support.h"

namespace {

// Runs headings through GenerateReferences and checks the see-from lines that come back, each
// written as tag, two indicators and text: "4001 Vigne, Aldo de la" is tag 400, indicators "1 ",
// then the name. Generate sets the heading kind, calls the engine and splits its result into
// lines, while the parsed name parts stay in the fixture for the test to read. HeadingState, the
// language, the engine options and the scripted answers are shared with the engine and are not
// reset by Generate. A test that makes several calls therefore has to set or clear them itself,
// before the call that depends on them.
class Generator : public EngineTest {
protected:
    // Filled by the latest Generate call, so they have to be read before the next one. The source
    // form goes both ways: the engine reads it and may rewrite it, as the parallel title tests
    // show.
    std::string surname, forenames, fuller, trailing, source;
    // The kind has to be set before the engine runs, since the tag and indicators are not
    // arguments of GenerateReferences.
    std::vector<std::string> Generate(const std::string& tag, const std::string& indicators,
                                      const std::string& heading, const std::string& sourceForm = "",
                                      bool returnParts = true) {
        Kind(tag, indicators);
        source = sourceForm;
        // Cleared so that a part left by the previous heading cannot satisfy an expectation about
        // this one.
        surname = forenames = fuller = trailing = "";
        std::string refs;
        GenerateReferences(D(heading), source, refs, surname, forenames, fuller, trailing, returnParts);
        return Lines(refs);
    }
    // Compares whole lines, tag and indicators included. It suits tests where other lines may also
    // be present; comparing the full vector also checks number and order.
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

}  // namespace

TEST_F(Generator, PersonalNameParse) {
    Generate("100", "1 ", "Harlow, John,$d1900-");
    EXPECT_EQ(surname, "Harlow");
    EXPECT_EQ(forenames, "John");
    EXPECT_EQ(Dollar(trailing), ",$d1900-");

    // The fuller form comes back without its parentheses, and the trailing part starts at the
    // comma after the closing one, so $q belongs to neither the forenames nor the tail.
    Generate("100", "1 ", "Harlow, J. H.$q(John Henry),$d1900-");
    EXPECT_EQ(fuller, "John Henry");
    EXPECT_EQ(Dollar(trailing), ",$d1900-");

    // The surname occurs again at the end of the forenames. The tail must still begin at the comma
    // before $c and hold both subfields.
    Generate("100", "1 ", "Vell, Arno Piet Vell,$cBaron,$d1801-1850");
    EXPECT_EQ(Dollar(trailing), ",$cBaron,$d1801-1850");

    Generate("100", "1 ", "Harlow\\, John");
    EXPECT_EQ(surname, "Harlow\\, John") << "an escaped comma does not split";

    // The first indicator decides where a name without a comma goes: with 0 the whole of it is
    // forenames and the surname stays empty, with 1 the same text is the surname.
    Generate("100", "0 ", "Tarquil Orrin");
    EXPECT_EQ(forenames, "Tarquil Orrin");
    EXPECT_EQ(surname, "");
    Generate("100", "1 ", "Tarquil Orrin");
    EXPECT_EQ(surname, "Tarquil Orrin");
}

TEST_F(Generator, PersonalNameTitleTest) {
    // A title stays in its $c (RDA 9.2.2.14, 9.19.1.2): no line puts it in the surname's
    // place. One that ends in a particle joins the entry element it names, after the
    // person's forenames ("Jean, sire de Joinville" in LC's record); "$cmusician" is no
    // title, and a term of rank ("marquis de" without its place aside) no entry element.
    for (const char* heading : {"Saint-Aubert, Luc de Varenne,$cduc de,$d1700-1760", "Quenby, Orrin,$cmarquis de",
                                "Quenby, Orrin,$cmusician", "Quenby, Orrin,$cduc d'", "Quenby, Orrin,$cduc d"}) {
        const auto lines = Generate("100", "1 ", heading);
        // rfind with position 0 matches only at the start of the line, so a title further along,
        // in its $c, is allowed.
        for (const auto& l : lines)
            for (const char* title : {"4001 duc", "4001 marquis", "4001 musician"})
                EXPECT_NE(l.rfind(title, 0), 0u) << heading << ": " << l;
    }
    // The particle d' joins the name without a blank, giving "duc d'Quenby", whereas "duc de"
    // keeps one, as in "duc de Saint-Aubert" in the examples below. The line is tagged 4000
    // because it is entered under the forename.
    EXPECT_TRUE(Has(Generate("100", "1 ", "Quenby, Orrin,$cduc d'"), "4000 Orrin,$cduc d'Quenby"));
    EXPECT_FALSE(Has(Generate("100", "1 ", "Quenby, Orrin,$cmusician"), "4000 Orrin,$cmusician Quenby"));
}

TEST_F(Generator, PersonalNameExamples) {
    struct Case { std::string tag, ind, heading, source; std::vector<std::string> expected; };
    // An empty list means the heading must yield nothing: "D'Avray" loses its prefix to the end of
    // the name, but "O'Kell" stays whole. With several particles there is one line for each
    // further step: "De la Vigne" gives "La Vigne, Aldo de" and then "Vigne, Aldo de la". The
    // second row needs its source form, because the initials in "J. H. Harlow" supply the shorter
    // name that "John Henry" then explains in $q.
    const Case cases[] = {
        {"100", "1 ", "Harlow, J. H.$q(John Henry)", "", {"4001 Harlow, John Henry"}},
        {"100", "1 ", "Harlow, John Henry", "J. H. Harlow", {"4001 Harlow, J. H.$q(John Henry)"}},
        {"100", "0 ", "H. D.", "", {"4001 HD", "4001 D., H."}},
        {"100", "1 ", "D'Avray, Luc", "", {"4001 Avray, Luc D'"}},
        {"100", "1 ", "O'Kell, Sean", "", {}},
        {"100", "1 ", "De la Vigne, Aldo", "", {"4001 La Vigne, Aldo de", "4001 Vigne, Aldo de la"}},
        {"100", "1 ", "Varela, In\xc3\xa9s Pardo y", "", {"4001 Pardo y Varela, In\xc3\xa9s"}},
        {"100", "1 ", "Pardo y Varela, In\xc3\xa9s", "", {"4001 Varela, In\xc3\xa9s Pardo y"}},
        {"100", "1 ", "Hale Morgan, Ewan", "", {"4001 Morgan, Ewan Hale"}},
        // Entered under the title: the family name's forms with the whole title, as LC
        // makes them ("Rouvroy, Louis de, duc de Saint-Simon"); the territorial name
        // neither split nor glued to the family name, the title never a surname.
        {"100", "1 ", "Saint-Aubert, Luc de Varenne,$cduc de,$d1700-1760", "",
         {"4001 De Varenne, Luc,$cduc de Saint-Aubert,$d1700-1760",
          "4001 Varenne, Luc de,$cduc de Saint-Aubert,$d1700-1760"}},
        // A term of rank after the family name stays where it is.
        {"100", "1 ", "Tolstoy, Leo,$cgraf,$d1828-1910", "", {}},
    };
    for (const Case& c : cases) {
        // Both flags outlive a Generate call. A transcription match left set by one row would
        // silence the personal names after it, as TranscriptionFlagStopsPersonalNames shows.
        HeadingState().TranscriptionMatchFlag = false;
        HeadingState().FullerFormHoldsSurname = false;
        const auto lines = Generate(c.tag, c.ind, c.heading, c.source);
        // Exactly the expected lines, in their order: no line missing, none more.
        EXPECT_EQ(lines, c.expected) << c.heading;
        for (const std::string& l : lines) EXPECT_NE(l, "4001 " + c.heading) << "repeats the heading";
    }
    // H. D. makes exactly its two forms.
    EXPECT_EQ(Generate("100", "0 ", "H. D.").size(), 2u);
    // "Pardo y Varela" is not split at the link word.
    EXPECT_FALSE(Has(Generate("100", "1 ", "Pardo y Varela, In\xc3\xa9s"), "4001 y Varela, In\xc3\xa9s Pardo"));
}

TEST_F(Generator, ForenamesEndingWithSurnameGetNoTitleForm) {
    const auto lines = Generate("100", "1 ", "Vell, Arno Piet Vell,$cBaron");
    for (const auto& l : lines) {
        // 4000 is the tag and indicator of the form entered under the forenames, the one "duc d'"
        // receives in PersonalNameTitleTest.
        EXPECT_NE(l.substr(0, 5), "4000 ") << l;
        EXPECT_EQ(l.find("4001 Baron"), std::string::npos) << "a one-word title never takes the surname";
    }
}

TEST_F(Generator, TranscriptionFlagStopsPersonalNames) {
    HeadingState().TranscriptionMatchFlag = true;
    // Without the flag this heading makes two lines, so the empty result is due to the flag alone.
    EXPECT_TRUE(Generate("100", "1 ", "De la Vigne, Aldo").empty());
    EXPECT_TRUE(Generate("100", "1 ", "").empty());
}

TEST_F(Generator, FamilyNameWithoutComma) {
    EXPECT_TRUE(Generate("100", "3 ", "Quenby family").empty());
}

TEST_F(Generator, NestedRunsAreBounded) {
    // Dotted forenames with a fuller form start a nested run on the spelled-out
    // forenames; at the depth limit no further run starts.
    const auto lines = Generate("100", "0 ", "A. B.$q(Anna Bell)");
    EXPECT_TRUE(Has(lines, "4001 Bell, Anna")) << ::testing::PrintToString(lines);
    // The next call bypasses Generate, so the heading kind has to be set here by hand.
    Kind("100", "0 ");
    std::string source, refs, a, b, c, d;
    // The last argument is the nesting depth. Starting at the limit shows what one run makes by
    // itself: the inverted initials remain, while "Bell, Anna", which comes from the nested run on
    // "Anna Bell", disappears.
    PersonalNameReferences(D("A. B.$q(Anna Bell)"), source, refs, a, b, c, d, false,
                           kMaxNestedReferenceRuns);
    EXPECT_FALSE(Has(Lines(refs), "4001 Bell, Anna"));
    EXPECT_TRUE(Has(Lines(refs), "4001 B., A.$q(Anna Bell)"));
}

// One and three digits pass; an empty string, four digits or a letter among the digits do not.
TEST_F(Generator, IsDigitTag) {
    EXPECT_TRUE(IsDigitTag("100"));
    EXPECT_TRUE(IsDigitTag("1"));
    EXPECT_FALSE(IsDigitTag(""));
    EXPECT_FALSE(IsDigitTag("1000"));
    EXPECT_FALSE(IsDigitTag("1a0"));
}

// --- meetings

TEST_F(Generator, MeetingInversions) {
    struct Case { std::string heading; std::vector<std::string> expected; };
    // Words before the meeting word move behind a comma. Two of them can give two lines: "Annual
    // International Symposium" first moves both, then only "Annual", leaving "International
    // Symposium" in front. A heading that already begins with its meeting word has nothing to
    // move.
    const Case cases[] = {
        {"International Symposium on Fluid Dynamics", {"4112 Symposium on Fluid Dynamics, International"}},
        {"Annual International Symposium on Fluid Dynamics",
         {"4112 Symposium on Fluid Dynamics, Annual International",
          "4112 International Symposium on Fluid Dynamics, Annual"}},
        {"Symposium on Fluid Dynamics", {}},
        {"Conference on Optics 1990", {}},
        {"Advanced Research Workshop on Optics", {}},
        // A word the frequency and month list holds (MAR in MARCH) leads no inversion.
        {"Joint Mar Conference on X", {"4112 Conference on X, Joint Mar"}},
        {"Joint An Conference on X", {"4112 Conference on X, Joint An"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Generate("111", "2 ", c.heading), c.expected) << c.heading;
}

TEST_F(Generator, MeetingTailOnlyForRotatedRdaRecords) {
    const std::string heading = "International Symposium on X$n(2nd :$d1990 :$cParis)";
    EXPECT_EQ(Generate("111", "2 ", heading),
              std::vector<std::string>{"4112 Symposium on X, International"});
    // The number, date and place follow the inverted name once the record is RDA and the rotation
    // option is on. The call above, made before this test sets either, drops them.
    HeadingState().IsRdaRecord = true;
    EngineOption::SetRdaRotateConference(true);
    EXPECT_EQ(Generate("111", "2 ", heading),
              std::vector<std::string>{"4112 Symposium on X, International$n(2nd :$d1990 :$cParis)"});
}

TEST_F(Generator, MeetingFrequencyWordsAndWordsThatHoldThem) {
    // "Semiconductor" and "Marine" hold SEMI and MAR but are not frequency words.
    const auto lines = Generate("111", "2 ", "International Semiconductor Conference on X");
    EXPECT_TRUE(Has(lines, "4112 Semiconductor Conference on X, International"));
    const auto monthly = Generate("111", "2 ", "International Monthly Conference on X");
    EXPECT_FALSE(Has(monthly, "4112 Monthly Conference on X, International"));
}

// --- corporate names and the name forms

TEST_F(Generator, SpelledOutAmpersandAndAbbreviations) {
    // In German the ampersand becomes "und" without a question being put, which the empty list of
    // questions confirms.
    Language("ger");
    EXPECT_EQ(Generate("110", "2 ", "Nordmark & Sohn Verlag"),
              std::vector<std::string>{"4102 Nordmark und Sohn Verlag"});
    EXPECT_TRUE(questions.asked.empty());

    Language("eng");
    questions.textAnswers = {"Department"};
    EXPECT_EQ(Generate("110", "2 ", "Dept. of Agriculture"),
              std::vector<std::string>{"4102 Department of Agriculture"});
    ASSERT_EQ(questions.defaults.size(), 1u);
    // The abbreviation is offered without its full stop, yet the answer replaces the stop too:
    // "Dept. of" becomes "Department of".
    EXPECT_EQ(questions.defaults[0], "Dept");
    EXPECT_TRUE(questions.questionOpenSeen);
    // An empty answer makes no reference; the abbreviation is not repeated in its place.
    questions.textAnswers = {""};
    EXPECT_TRUE(Generate("110", "2 ", "Dept. of Agriculture").empty());

    // The script collects defaults over all calls, so they are cleared before the two runs
    // compared below. The first run is still in English and offers "Saint"; the second, in German,
    // offers "Sankt".
    questions.defaults.clear();
    Generate("110", "2 ", "St. Louis Art Museum");
    Language("ger");
    Generate("110", "2 ", "St. Louis Art Museum");
    EXPECT_EQ(questions.defaults, (std::vector<std::string>{"Saint", "Sankt"}));

    questions.asked.clear();
    EXPECT_TRUE(Generate("110", "2 ", "U.S. Geological Survey").empty());
    EXPECT_TRUE(questions.asked.empty());

    Language("eng");
    questions.asked.clear();
    EXPECT_TRUE(Generate("110", "2 ", "One Two Three Four Five & Six").empty());
    EXPECT_TRUE(questions.asked.empty()) << "a sixth-word ampersand is kept in a non-RDA record";
    questions.textAnswers = {"and"};
    EXPECT_EQ(Generate("110", "2 ", "Smith & Jones"), std::vector<std::string>{"4102 Smith and Jones"});
}

TEST_F(Generator, RoyalAndJurisdictionForms) {
    EXPECT_EQ(Generate("110", "2 ", "Royal Society of London"),
              std::vector<std::string>{"4102 Society of London, Royal"});
    // Only the part in $b is inverted; the jurisdiction "Ohio." keeps its place in front. The four
    // headings below fail one condition each: the wrong indicator, a second $b, nothing after
    // "State Board", and "Royal" with no name to follow it.
    EXPECT_EQ(Generate("110", "1 ", "Ohio.$bState Board of Education"),
              std::vector<std::string>{"4101 Ohio.$bBoard of Education, State"});
    EXPECT_TRUE(Generate("110", "2 ", "Ohio.$bState Board of Education").empty());
    EXPECT_TRUE(Generate("110", "1 ", "Ohio.$bState Board$bX").empty());
    EXPECT_TRUE(Generate("110", "1 ", "Ohio.$bState Board").empty());
    EXPECT_TRUE(Generate("110", "2 ", "Royal").empty());
}

TEST_F(Generator, WordTests) {
    EXPECT_TRUE(IsConferenceWord(""));
    EXPECT_TRUE(IsConferenceWord("CONFERENCE"));
    EXPECT_FALSE(IsConferenceWord("conference"));
    // The function reports through this flag, so it must start out true: JOINT leaves it true and
    // ANNUAL turns it false.
    bool q = true;
    IsMeetingQualifierWord(q, "JOINT");
    EXPECT_TRUE(q);
    IsMeetingQualifierWord(q, "ANNUAL");
    EXPECT_FALSE(q);
    EXPECT_TRUE(HasNoLowercaseLetter("IEEE"));
    EXPECT_TRUE(HasNoLowercaseLetter(""));
    EXPECT_FALSE(HasNoLowercaseLetter("IEe"));
    // The bytes are an uppercase and a lowercase e with acute accent, so lowercase letters outside
    // ASCII count as well.
    EXPECT_FALSE(HasNoLowercaseLetter("\xc3\x89\xc3\xa9"));
}

// --- titles and series

TEST_F(Generator, TitleForms) {
    // Initials close up only where they stand together: "U.S." becomes "US", but the separate "A."
    // in the next heading keeps its stop.
    EXPECT_TRUE(Has(Generate("130", " 0", "U.S. Army band"), "430 0US Army band"));
    EXPECT_TRUE(Has(Generate("130", " 0", "U.S. A. band"), "430 0US A. band"));
    EXPECT_EQ(Generate("130", " 0", "Collection \"Petits livres\""),
              std::vector<std::string>{"430 0Petits livres"});
    EXPECT_TRUE(Generate("130", " 0", "Collection l'art des formes").empty());
    // Both the generic word and the article after it are dropped, so the form files under
    // "Wissenschaft".
    EXPECT_EQ(Generate("130", " 0", "Reihe Die Wissenschaft"),
              std::vector<std::string>{"430 0Wissenschaft"});
    // "Reihe" and "Studien" are the first two words, so each wN is the Nth word of the heading and
    // the check on "w25 w26" looks at the join between words 25 and 26.
    std::string many = "Reihe Studien";
    for (int i = 3; i <= 30; ++i) many += " w" + std::to_string(i);
    const auto lines = Generate("130", " 0", many);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("w25 w26"), std::string::npos) << "the overflow follows after a blank";
}

TEST_F(Generator, ParallelTitles) {
    // The heading is matched against the title before the equals sign and the reference is made
    // from the one after it. The source form becomes both titles, joined by a semicolon.
    Traced({"Studies in history = $a\xc3\x89tudes d'histoire"});
    auto lines = Generate("130", " 0", "Studies in history");
    // Records hold their UTF-8 text decomposed.
    EXPECT_EQ(lines, std::vector<std::string>{"430 0E\xcc\x81tudes d'histoire"});
    EXPECT_EQ(source, "Studies in history; E\xcc\x81tudes d'histoire");

    ResetHeadingState();
    // Leading articles do not count on either side: "Les Cahiers" matches the heading "Cahiers",
    // and "L'Espace" is entered under "Espace".
    Traced({"Les Cahiers = L'Espace litt\xc3\xa9raire"});
    lines = Generate("130", " 0", "Cahiers");
    EXPECT_EQ(lines, std::vector<std::string>{"430 0Espace litte\xcc\x81raire"});

    ResetHeadingState();
    Traced({"Studies in history = Histoire", "Other series = Autre"});
    lines = Generate("130", " 0", "Studies in history", "given");
    EXPECT_EQ(lines, std::vector<std::string>{"430 0Histoire"});
    EXPECT_EQ(source, "Studies in history; Histoire") << "a later statement keeps the earlier form";

    ResetHeadingState();
    Traced({"Other series = Autre", "Studies in history = Histoire", "Third = Trois"});
    Generate("130", " 0", "Studies in history", "given");
    EXPECT_EQ(source, "Studies in history; Histoire");

    ResetHeadingState();
    // This and the next case differ in what happens to the source form. A statement with a
    // parallel title that does not match the heading empties it, while a statement without any
    // parallel title leaves "given" untouched.
    Traced({"Other series = Autre"});
    EXPECT_TRUE(Generate("130", " 0", "Studies in history", "given").empty());
    EXPECT_EQ(source, "") << "no statement holds the title";

    ResetHeadingState();
    Traced({"Studies in history"});
    Generate("130", " 0", "Studies in history", "given");
    EXPECT_EQ(source, "given") << "no parallel titles: the source form stays as given";
}

TEST_F(Generator, SeriesStatementReference) {
    // The whole state is set again for each run because a run uses up the statement list, as the
    // check for an empty list below shows.
    auto run = [&](const std::string& heading, const std::string& statements) {
        HeadingState().SeriesHeading = true;
        HeadingState().HeadingEndsField = true;
        HeadingState().SeriesStatementList = D(statements);
        EngineOption::SetInputTag("830");
        std::string refs;
        BuildSeriesStatementReference(D(heading), refs);
        return Lines(refs);
    };
    EXPECT_TRUE(run("Journal of studies", "$aThe journal of studies").empty());
    // One statement that agrees with the heading is enough to make no reference, although the
    // second one differs. The closing " ;" is ignored in the comparison.
    EXPECT_TRUE(run("Studies in history", "$aStudies in history ;\n$aHistory series").empty());
    EXPECT_EQ(HeadingState().SeriesStatementList, "");
    EXPECT_EQ(run("Studies in history", "$aHistorical studies"),
              std::vector<std::string>{"430 0Historical studies"});
    EXPECT_TRUE(questions.asked.empty());

    // Two statements that both differ from the heading lead to a choice. The answer pairs OK with
    // a row counted from 0, so 1 picks "Second series".
    questions.choiceAnswers = {{true, 1}};
    EXPECT_EQ(run("Studies in history", "$aFirst series$v2\n$aSecond series"),
              std::vector<std::string>{"430 0Second series"});
    ASSERT_EQ(questions.choiceRows.size(), 1u);
    EXPECT_EQ(questions.choiceRows[0].size(), 2u);
    EXPECT_EQ(HeadingState().ChosenSeriesStatement, "Second series");

    // Emptied by hand, so that the check after the next two runs shows that neither a cancelled
    // choice nor an OK without a row stores a statement.
    HeadingState().ChosenSeriesStatement = "";
    questions.choiceAnswers = {{false, 0}};
    EXPECT_TRUE(run("Studies in history", "$aFirst series\n$aSecond series").empty());
    questions.choiceAnswers = {{true, -1}};
    EXPECT_TRUE(run("Studies in history", "$aFirst series\n$aSecond series").empty())
        << "OK with nothing highlighted makes no reference";
    EXPECT_EQ(HeadingState().ChosenSeriesStatement, "");

    EXPECT_EQ(run("Studies in history", "$aL'avenir des langues"),
              std::vector<std::string>{"430 0Avenir des langues"});
    // The reference drops the article and capitalizes "Avenir", but the chosen statement is kept
    // as it was transcribed.
    EXPECT_EQ(HeadingState().ChosenSeriesStatement, "L'avenir des langues");

    HeadingState().SeriesHeading = true;
    HeadingState().SeriesStatementList = D("$aOther");
    // Called directly because run would set the tag to 830. With 490 as the input tag, a statement
    // that differs from the heading makes no reference.
    EngineOption::SetInputTag("490");
    std::string refs;
    BuildSeriesStatementReference(D("Studies"), refs);
    EXPECT_TRUE(refs.empty());
}

namespace {
// While a question is open, the engine refuses to be entered again: an event handler
// that slipped in during the dialog gets an error, and the open formulation goes on.
class ReenteringQuestions : public ScriptedQuestions {
public:
    bool refused = false;
    // Tries to enter the engine from inside the dialog, with strings of its own so that the outer
    // call's results are not touched. The error is caught here, and the scripted answer is then
    // returned as usual, which lets the outer call finish.
    std::string AskText(const std::string& prompt, const std::string& title,
                        const std::string& defaultText) override {
        try {
            std::string source, refs, a, b, c, d;
            GenerateReferences("Other, Name", source, refs, a, b, c, d, false);
        } catch (const ProgramError&) {
            refused = true;
        }
        return ScriptedQuestions::AskText(prompt, title, defaultText);
    }
};
}  // namespace

TEST_F(Generator, NoReentryWhileAQuestionIsOpen) {
    ReenteringQuestions reentering;
    // The engine is given the address of a local object, so it has to be detached again before the
    // test ends, which the call with nullptr does.
    SetEngineQuestions(&reentering);
    reentering.textAnswers = {"Department"};
    EXPECT_EQ(Generate("110", "2 ", "Dept. of Agriculture"),
              std::vector<std::string>{"4102 Department of Agriculture"});
    EXPECT_TRUE(reentering.refused);
    // The mark for an open question must be gone once the answer is in; otherwise the next
    // Generate call would be refused like the nested one.
    EXPECT_FALSE(EngineQuestionOpen());
    SetEngineQuestions(nullptr);
    // Without an answerer every question counts as cancelled: no invented reference.
    EXPECT_TRUE(Generate("110", "2 ", "Dept. of Agriculture").empty());
}
