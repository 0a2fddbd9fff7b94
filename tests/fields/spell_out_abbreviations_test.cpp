#include <gtest/gtest.h>

#include "fields/spell_out_abbreviations.h"

namespace {

std::string Spell(const std::string& text) { return SpellOutNoteAbbreviations("eng", "588", text, nullptr, false, "", false); }

TEST(NoteAbbreviations, SpelledOutAfterTheStartPoint) {
    struct Case {
        const char* note;
        const char* spelled;
    };
    const Case cases[] = {
        // No "--" and no " (": nothing at all is done, not even the folding of blanks.
        {"Title from t.p.  p. 7, vol. 2", "Title from t.p.  p. 7, vol. 2"},
        {"Description based on: Vol. 1 (1990); title from t.p.",
         "Description based on: volume 1 (1990); title from title page."},
        {"Caption -- T.p. of v. 1", "Caption -- Title page of v. 1"},
        {"Caption (T.p. of v. 1)", "Caption (T.p. of v. 1)"},  // "(" before it: the pages pass ends
        {"Issue (p. 23-45)", "Issue (pages 23-45)"},
        {"Issue (p. 7)", "Issue (page 7)"},
        {"Issue (p. [3])", "Issue (page [3])"},
        {"Issue (p. xii)", "Issue (page xii)"},
        {"Issue (p. A5)", "Issue (p. A5)"},
        // Pages only from the start point; volumes and leaves anywhere.
        {"p. 5, vol. 2 -- p. 6", "p. 5, volume 2 -- page 6"},
        {"Issue (see l. [12]) and (l. 5)", "Issue (see l. [12]) and (leaf 5)"},
        {"Issue (l. 3-9)", "Issue (leaves 3-9)"},
        {"Issue (1,vol. 2)", "Issue (1, volume 2)"},
        {"vol. 3 (here)", "vol. 3 (here)"},
        {"l. 3 (here)", "l. 3 (here)"},
        // A "t.p." after another character stops the pages pass.
        {"Issue -- xt.p. p. 4", "Issue -- xt.p. p. 4"},
        // Once a count opened with a roman numeral letter, later counts may hold them.
        {"Issue (p. iv) (l. 2xv)", "Issue (page iv) (leaf 2xv)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Spell(c.note), c.spelled) << c.note;
}

}  // namespace
