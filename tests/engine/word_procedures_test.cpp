// Text utilities, word runs, the two word splitters, fuller-form alignment and the
// personal-name line builder.

#include <gtest/gtest.h>

#include "engine/engine_text.h"
#include "engine/heading_words.h"
#include "engine/name_words.h"
#include "engine/reference_lines.h"
#include "engine/text_utilities.h"
#include "engine/word_runs.h"
#include "engine_test_support.h"

using WordProcedures = EngineTest;

TEST_F(WordProcedures, StuffTextRows) {
    struct Case { std::string text; long start, length; std::string insert, expected; };
    const Case cases[] = {
        {"abcdef", 3, 2, "X", "abXef"}, {"abc", 2, 0, "X", "aXbc"}, {"abc", 5, 1, "X", "abcX"},
        {"abc", 0, 1, "X", "Xabc"},     {"abc", 1, 1, "X", "Xbc"},  {"abc", 3, 5, "", "ab"},
        {"", 3, 1, "N", "N"},           {"abc", -4, 0, "X", "Xabc"}, {"abc", 9, 0, "X", "abcX"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StuffText(c.text, c.start, c.length, c.insert), c.expected)
            << c.text << " " << c.start << " " << c.length;
}

TEST_F(WordProcedures, WordTests) {
    EXPECT_TRUE(FirstWordIsNotLinkWord("Ferro"));
    EXPECT_FALSE(FirstWordIsNotLinkWord("Mac Orrin"));
    EXPECT_FALSE(FirstWordIsNotLinkWord("y Soto"));
    EXPECT_TRUE(FirstWordIsNotLinkWord("Van Arle"));
    EXPECT_TRUE(IsInitialArticle("L"));
    EXPECT_TRUE(IsInitialArticle("THE"));
    EXPECT_FALSE(IsInitialArticle("the"));
    EXPECT_FALSE(IsInitialArticle(""));
    std::string p = "(a (b) c)";
    RemoveParentheses(p);
    EXPECT_EQ(p, "a b c");
    for (auto [word, language, expected] :
         {std::tuple{"ft", "eng", "ft"}, {"FT", "eng", "FT"}, {"Ft", "eng", "Fort"},
          {"Mt", "eng", "Mount"}, {"St", "fre", "Saint"}, {"Kungl", "swe", "Kungliga"},
          {"Pt", "eng", "Point"}, {"R", "ita", "Real"}, {"R", "spa", "R"}}) {
        std::string w = word;
        ExpandAbbreviatedPlaceWord(w, language);
        EXPECT_EQ(w, expected) << word << " " << language;
    }
    EXPECT_TRUE(IsSurnameParticle("VAN"));
    EXPECT_TRUE(IsSurnameParticle("DE'"));
    EXPECT_TRUE(IsSurnameParticle("ZUR"));
    EXPECT_FALSE(IsSurnameParticle("van"));
    EXPECT_FALSE(IsSurnameParticle(""));
}

TEST_F(WordProcedures, InitialsTestAndFinalPunctuation) {
    for (auto [word, expected] : {std::pair{"J.R.", true}, {".J.", true}, {"J.R", false},
                                  {"J. R.", false}, {"Jo.", false}, {"", false}, {"\xc3\x89.", false}})
        EXPECT_EQ(IsInitialsOnly(word), expected) << word;
    std::string t = "Series title ;";
    DropFinalPunctuation(t);
    EXPECT_EQ(t, "Series title");
    t = "v. 2";
    DropFinalPunctuation(t);
    EXPECT_EQ(t, "v. 2");
    t = "";
    DropFinalPunctuation(t);
    EXPECT_EQ(t, "");
}

TEST_F(WordProcedures, MatchWordNumbers) {
    int a = 13, b = 3;
    MatchWordNumbers(a, b, "Orrin Lisle Quenby wrote", "Quenby", "Lisle Quenby");
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(HeadingState().TranscriptionMatchFlag);
    a = 3;
    b = 13;
    MatchWordNumbers(a, b, "Orrin Lisle Quenby wrote", "Quenby", "Lisle Quenby");
    EXPECT_TRUE(HeadingState().TranscriptionMatchFlag);
    EXPECT_EQ(a, 4);  // word 3 plus the blank of phrase B
    EXPECT_EQ(b, 1);
}

namespace {
WordArray Words(std::initializer_list<std::pair<std::string, std::string>> words) {
    WordArray out = MakeWordArray(25);
    int i = 0;
    for (const auto& [text, fuller] : words) {
        ++i;
        out[static_cast<size_t>(i)].Text = text;
        out[static_cast<size_t>(i)].Norm = PersonalNameNormalForm(text);
        out[static_cast<size_t>(i)].FullerText = fuller;
        out[static_cast<size_t>(i)].FullerNorm = PersonalNameNormalForm(fuller);
    }
    return out;
}
}  // namespace

TEST_F(WordProcedures, JoinersAndParticleRule) {
    Kind("100", "1 ");
    WordArray w = Words({{"O'", ""}, {"Brien", ""}});
    std::string text;
    bool longer = false;
    JoinWordRun(text, w, 1, false, longer, 2);
    EXPECT_EQ(text, "O'Brien");
    Kind("110", "2 ");
    JoinWordRun(text, w, 1, false, longer, 2);
    EXPECT_EQ(text, "O' Brien");

    Kind("100", "1 ");
    WordArray d = Words({{"de", ""}, {"la", ""}, {"Fuente", ""}});
    JoinWordRun(text, d, 1, true, longer, 3);
    EXPECT_EQ(text, "De la Fuente");
    JoinWordRun(text, d, 1, true, longer, 2);
    EXPECT_EQ(text, "de la");
    JoinWordRun(text, d, 1, false, longer, 2);
    EXPECT_EQ(text, "De la");
    JoinWordRun(text, d, 3, true, longer, 1);  // a run whose end is before its start
    EXPECT_EQ(text, "Fuente");
    EXPECT_FALSE(longer);

    WordArray j = Words({{"J.", "John"}, {"R.", "Robert"}});
    JoinWordRunFlagged(text, j, 1, 2, longer);
    EXPECT_EQ(text, "J. R.");
    EXPECT_TRUE(longer);
    JoinFullerFormRunCapitalised(text, 1, 2, j);
    EXPECT_EQ(text, "John Robert");
    bool mode = true;
    WordArray f = Words({{"de", "de"}, {"V.", "Vries"}});
    JoinFullerFormRun(text, mode, 1, 2, f);
    EXPECT_EQ(text, "De Vries");
    EXPECT_FALSE(mode);
}

TEST_F(WordProcedures, PlaceTextBeforeSubfieldC) {
    struct Case { std::string first, third, text, firstAfter, thirdAfter; };
    const Case cases[] = {
        {"$cSir,$d1900-", "", "John", "$cSir John,$d1900-", ""},
        {"", "$cBaron", "John", "", "$cBaron John"},
        {"", "", "de", "$cde", ""},
        {"$c$d1900", "", "de", "$cde$d1900", ""},
        {"$cJean-", "", "X", "$cJean-X", ""},
    };
    for (const Case& c : cases) {
        std::string first = D(c.first), third = D(c.third), text = c.text, scratch;
        PlaceTextBeforeSubfieldC(first, scratch, third, text);
        EXPECT_EQ(Dollar(first), c.firstAfter);
        EXPECT_EQ(Dollar(third), c.thirdAfter);
        EXPECT_EQ(text, "");
    }
}

TEST_F(WordProcedures, HeadingWordSplitter) {
    Kind("111", "2 ");
    WordArray w = MakeWordArray(25);
    int n = 0;
    std::string rest;
    SplitHeadingWords(D("Round Table on Summer School and Short Course of Training Course"), n, w, rest, 25);
    std::vector<std::string> texts;
    for (int i = 1; i <= n; ++i) texts.push_back(w[static_cast<size_t>(i)].Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Round Table", "on", "Summer School", "and",
                                               "Short Course", "of", "Training Course"}));
    EXPECT_EQ(w[1].Norm, "ROUND TABLE");

    n = 0;
    w = MakeWordArray(25);
    SplitHeadingWords("Inter American All Union Congress", n, w, rest, 25);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(w[1].Text, "Inter American");
    EXPECT_EQ(w[2].Text, "All Union");  // only the word right after ALL joins it
    EXPECT_EQ(w[3].Text, "Congress");

    Kind("110", "2 ");
    n = 0;
    w = MakeWordArray(25);
    SplitHeadingWords(D("$aRound Table Inc.$bOffice"), n, w, rest, 25);
    ASSERT_EQ(n, 5);
    EXPECT_EQ(w[1].Text, "Round");
    EXPECT_EQ(w[3].Text, "Inc.");
    EXPECT_TRUE(w[3].EndOfSubfield);
    EXPECT_EQ(Dollar(w[4].Text), "$b");
    EXPECT_FALSE(w[5].EndOfSubfield);

    std::string thirty;
    for (int i = 1; i <= 30; ++i) thirty += "w" + std::to_string(i) + " ";
    n = 0;
    w = MakeWordArray(25);
    SplitHeadingWords(thirty, n, w, rest, 25);
    EXPECT_EQ(n, 25);
    EXPECT_EQ(rest, "w26 w27 w28 w29 w30");
}

TEST_F(WordProcedures, NameWordSplitter) {
    struct Case { std::string text; int mode; bool keepLowerHyphen; std::vector<std::string> words; };
    const Case cases[] = {
        {"Jean-Marie", 2, true, {"Jean-", "Marie"}},
        {"Jean-Marie", 2, false, {"Jean-", "Marie"}},
        {"Jean-marie", 2, true, {"Jean-marie"}},
        {"Jean-marie", 2, false, {"Jean-", "marie"}},
        {"J.R.", 2, false, {"J.", "R."}},
        {"L'Amour", 1, false, {"L'", "Amour"}},
        {"l'Abb\xc3\xa9", 2, false, {"l'", "Abb\xc3\xa9"}},
        {"L'Amour", 0, false, {"L'Amour"}},
        {"D'Arcy", 1, false, {"D'Arcy"}},
        {"", 1, false, {}},
    };
    for (const Case& c : cases) {
        WordArray w = MakeWordArray(25);
        int n = 0;
        bool stop = false;
        SplitNameWords(c.text, n, stop, w, c.mode, 25, c.keepLowerHyphen);
        std::vector<std::string> got;
        for (int i = 1; i <= n; ++i) got.push_back(w[static_cast<size_t>(i)].Text);
        EXPECT_EQ(got, c.words) << c.text;
    }
    std::string thirty;
    for (int i = 1; i < 30; ++i) thirty += "W ";
    thirty += "X.";
    WordArray w = MakeWordArray(25);
    int n = 0;
    bool stop = false;
    SplitNameWords(thirty, n, stop, w, 2, 25, false);
    EXPECT_EQ(n, 25);
    EXPECT_FALSE(stop);  // the 26th word was the last one read
}

namespace {
struct Aligned {
    WordArray S = MakeWordArray(25), F = MakeWordArray(25), Q = MakeWordArray(50);
    int nS = 0, nF = 0, nQ = 0, sFull = 0, fFull = 0, end = 0;
    bool sStop = false, fStop = false, qStop = false;
    Aligned(const std::string& surname, const std::string& forenames, const std::string& fuller) {
        SplitNameWords(surname, nS, sStop, S, 1, 25, false);
        SplitNameWords(forenames, nF, fStop, F, 2, 25, !surname.empty());
        SplitNameWords(fuller, nQ, qStop, Q, 0, 50, false);
        if (sStop || fStop)
            AlignAbbreviatedFullerForm(surname, forenames, nS, sFull, nF, fFull, end, nQ, S, F, Q);
        else
            AlignFullerForm(nF, nQ, sFull, fFull, nS, end, F, S, Q);
    }
};
}  // namespace

TEST_F(WordProcedures, FullerFormAlignment) {
    Aligned jr("Ferro", "J. R.", "John Robert");
    EXPECT_EQ(jr.F[1].FullerText, "John");
    EXPECT_EQ(jr.F[2].FullerText, "Robert");
    EXPECT_EQ(jr.fFull, 2);
    EXPECT_EQ(jr.sFull, 0);

    Aligned jo("Ferro", "Jo", "John Ferro");
    EXPECT_EQ(jo.F[1].FullerText, "John");
    EXPECT_EQ(jo.S[1].FullerText, "Ferro");
    EXPECT_FALSE(HeadingState().FullerFormHoldsSurname);

    Aligned zev("Oru", "Zev", "Oru Zevan");
    EXPECT_TRUE(HeadingState().TranscriptionMatchFlag);
    EXPECT_EQ(zev.S[1].FullerText, "Oru");
    EXPECT_EQ(zev.F[1].FullerText, "Zevan");

    HeadingState().TranscriptionMatchFlag = false;
    Aligned z("Oru", "Z.", "Oru Zevan");
    EXPECT_FALSE(HeadingState().TranscriptionMatchFlag);
    EXPECT_EQ(z.S[1].FullerText, "Oru");
    EXPECT_EQ(z.F[1].FullerText, "Zevan");

    Aligned holds("Ferro", "Anna Maria", "Anna Maria Ferro");  // nF 2 < nQ 3, initials agree
    EXPECT_EQ(holds.S[1].FullerText, "Ferro");
    EXPECT_EQ(holds.F[2].FullerText, "Maria");

    EXPECT_TRUE(WordFormsAgree("J", "JOHN"));
    EXPECT_TRUE(WordFormsAgree("JOHN", "JO"));
    EXPECT_FALSE(WordFormsAgree("JOHN", "JAN"));
}

TEST_F(WordProcedures, PersonalNameLineBuilder) {
    struct Case {
        std::string indicators, surname, forenames, fuller, trailing, others;
        bool hasTitle, includeOthers;
        std::string title, expected;
    };
    const Case cases[] = {
        {"1 ", "Quenby", "Orrin", "", "", "", false, true, "", "4001 Quenby, Orrin"},
        {"0 ", "Quenby", "Orrin", "", "", "", false, true, "", "4001 Quenby, Orrin"},
        {"3 ", "Quenby", "Orrin", "", "", "", false, true, "", "4003 Quenby, Orrin"},
        {"0 ", "", "Tarquil", "", "", "", false, true, "", "4000 Tarquil"},
        {"3 ", "", "Tarquil", "", "", "", false, true, "", "4003 Tarquil"},
        {"1 ", "Quenby", "Orrin", "Orrin Lisle", "", "", false, true, "", "4001 Quenby, Orrin$q(Orrin Lisle)"},
        {"1 ", "Quenby", "Orrin", "", "$d1900-1990", "", false, true, "", "4001 Quenby, Orrin, $d1900-1990"},
        {"1 ", "Quenby", "Orrin,", "", "$c(Spirit)", "", false, true, "", "4001 Quenby, Orrin$c(Spirit)"},
        {"1 ", "Quenby", "Orrin", "", "", "$cSir", false, true, "", "4001 Quenby, Orrin,$cSir"},
        {"1 ", "Quenby", "Orrin", "", "", "$cSir", false, false, "", "4001 Quenby, Orrin"},
        {"1 ", "Quenby", "Orrin", "", "$cSir,$d1900-", "", true, true, "Jr.", "4001 Quenby, Orrin, $cSir Jr.,$d1900-"},
        {"1 ", "Quenby", "Orrin", "", "$cSir", "", true, true, "Jr.", "4001 Quenby, Orrin, $cSir Jr."},
        {"1 ", "Quenby", "Orrin", "", "$cJean-", "", true, true, "Jr.", "4001 Quenby, Orrin, $cJean-Jr."},
        {"1 ", "Quenby", "Baron", "", "", "", false, true, "", "4001 Quenby, Baron"},
        {"0 ", "", "Baron Quenby", "", "", "", false, true, "", ""},
    };
    for (const Case& c : cases) {
        std::string refs, keys;
        AddPersonalNameReference(refs, keys, c.indicators, c.surname, c.forenames, c.fuller,
                                 D(c.trailing), D(c.others), c.hasTitle, c.includeOthers, c.title);
        EXPECT_EQ(Dollar(refs), c.expected) << c.surname << "/" << c.forenames << "/" << c.trailing;
    }
    std::string refs, keys;
    AddPersonalNameReference(refs, keys, "1 ", "Quenby", "Orrin", "", "", "", false, true, "");
    EXPECT_EQ(keys, "*QUENBY ORRIN*");
    AddPersonalNameReference(refs, keys, "1 ", "Quenby,", "Orrin", "", "", "", false, true, "");
    EXPECT_EQ(Lines(refs).size(), 1u) << "a line whose key is in the list is refused";
}
