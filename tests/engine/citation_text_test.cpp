// The 670 title formatter, the 670 $b fallback and the two neighbouring services the
// engine builds its least form of (vernacular script test, note abbreviations).

#include <gtest/gtest.h>

#include "engine/citation_text.h"
#include "fields/spell_out_abbreviations.h"
#include "record/charset/vernacular.h"
#include "engine_test_support.h"

using CitationText = EngineTest;

TEST_F(CitationText, TitleFormatter) {
    struct Case { std::string title, expected; };
    const Case cases[] = {
        {"The river :", "The river"},
        {"Collected works.$nVolume 2,$pLetters /", "Collected works. Volume 2, Letters"},
        {"Title$hsound recording", "Title"},
        {"", ""},
        {"$aThe river /$cby A. Writer.", "The river"},
        {"Papers$", "Papers"},
        {"Why?", "Why"},
    };
    for (const Case& c : cases) EXPECT_EQ(NewBuild670Title(D(c.title)), c.expected) << c.title;
}

TEST_F(CitationText, FallbackAsksForASecondRun) {
    EXPECT_EQ(Resolve670bText(), "");
    EXPECT_EQ(HeadingState().CreateResultCode, 2);
    HeadingState().CreateResultCode = 0;
    EngineOption::SetNo670b(true);
    EXPECT_EQ(Resolve670bText(), "");
    EXPECT_EQ(HeadingState().CreateResultCode, 0);
}

TEST_F(CitationText, VernacularScript) {
    EXPECT_FALSE(VernacularDataPresent("Ferro, Anna"));
    EXPECT_FALSE(VernacularDataPresent("Fe\xcc\x81rro \xc3\xa9"));  // Latin with diacritics
    EXPECT_TRUE(VernacularDataPresent("\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd"));  // Cyrillic
    EXPECT_TRUE(VernacularDataPresent("\xe6\x9d\xb1\xe4\xba\xac"));  // CJK
    EXPECT_FALSE(VernacularDataPresent(""));
}

TEST_F(CitationText, NoteAbbreviationsSpelledOut) {
    auto spell = [](const std::string& text) {
        return SpellOutNoteAbbreviations("eng", "500", text, nullptr, false, "", false);
    };
    EXPECT_EQ(spell("Description based on: Vol. 1 (1990); title from t.p."),
              "Description based on: volume 1 (1990); title from title page.");
    EXPECT_EQ(spell("Description based on -- p. 3-4, l. 5"), "Description based on -- pages 3-4, leaf 5");
    EXPECT_EQ(spell("128 p., 3 l."), "128 p., 3 l.");  // no "--" nor " (": the note is left as it is
    EXPECT_EQ(spell("Dep. of Rev. (1990)"), "Dep. of Rev. (1990)");
}

#include "engine/heading_state.h"
#include "settings/reset_hooks.h"

// The heading engine's reset, installed as the composition root installs it, empties the
// working state when the option set's start-up reset runs.
TEST_F(CitationText, StartUpResetEmptiesTheWorkingState) {
    HeadingState().TracedSeriesCache = "x";
    HeadingState().TranscriptionMatchFlag = true;
    HeadingState().ReturnStatusOfTerminalFullStop = 2;
    AddWorkingStateReset("HeadingEngine", ResetHeadingState);
    RunWorkingStateResets();
    EXPECT_EQ(HeadingState().TracedSeriesCache, "");
    EXPECT_FALSE(HeadingState().TranscriptionMatchFlag);
    EXPECT_EQ(HeadingState().ReturnStatusOfTerminalFullStop, 0);
}
