// Random texts from the alphabet the rewriting rules look at: no index past either end (the
// sanitizer build catches one), and the rules' promises about what comes back.

#include <gtest/gtest.h>

#include <random>

#include "fields/spell_out_abbreviations.h"
#include "fields/unnumbered_pagination.h"
#include "record/model/utf8_marc_record.h"

namespace {

std::string RandomText(std::mt19937& random) {
    static const char* const pieces[] = {"p.", "P.", "t.p.", "T.p.", "l.", "vol.", "Vol.", "--", " (", "(", ")", "[",
                                         "]", " ", "  ", ",", ", ", "-", "x", "ii", "c", "3", "12", "pages", "leaf",
                                         " pag", " lea", " col", " unn", " fol", "leaves of", "1 score", "e", "s"};
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1), length(0, 12);
    std::string text;
    for (size_t n = length(random); n > 0; --n) text += pieces[pick(random)];
    return text;
}

TEST(TextRewriting, RandomTextsKeepTheRulesPromises) {
    std::mt19937 random(1604);
    Utf8MarcRecordClass record;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = RandomText(random);
        const std::string note = SpellOutNoteAbbreviations("eng", "588", text, nullptr, false, "", false);
        if (text.find("--") == std::string::npos && text.find(" (") == std::string::npos)
            ASSERT_EQ(note, text);
        else
            ASSERT_EQ(note.find("  "), std::string::npos) << text;
        const std::string pagination = SpellOutPagination(text, record);
        ASSERT_TRUE(pagination == text || pagination.find("unnumbered") != std::string::npos) << text;
    }
}

}  // namespace
