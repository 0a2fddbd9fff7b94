// Random texts from the alphabet the rewriting rules look at: no index past either end (the
// sanitizer build catches one), and the rules' promises about what comes back.

#include <gtest/gtest.h>

#include <random>

#include "fields/physical_description.h"
#include "fields/spell_out_abbreviations.h"
#include "fields/unnumbered_pagination.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace {

std::string RandomText(std::mt19937& random) {
    static const char* const pieces[] = {"p.", "P.", "t.p.", "T.p.", "l.", "vol.", "Vol.", "--", " (", "(", ")", "[",
                                         "]", " ", "  ", ",", ", ", "-", "x", "ii", "c", "3", "12", "pages", "leaf",
                                         " pag", " lea", " col", " unn", " fol", "leaves of", "1 score", "e", "s", "ill.", "v.", "s.",
                                         "co.", " (some", "of music", ";", ":", "N.P.", "\xE2\x84\x93"};
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1), length(0, 12);
    std::string text;
    for (size_t n = length(random); n > 0; --n) text += pieces[pick(random)];
    return text;
}

TEST(TextRewriting, RandomTextsKeepTheRulesPromises) {
    std::mt19937 random(1604);
    Utf8MarcRecordClass record;
    for (int i = 0; i < 10000; ++i) {
        const std::string text = RandomText(random);
        const std::string note = SpellOutNoteAbbreviations("eng", "588", text, nullptr, false, "", false);
        if (text.find("--") == std::string::npos && text.find(" (") == std::string::npos)
            ASSERT_EQ(note, text);
        else
            ASSERT_EQ(note.find("  "), std::string::npos) << text;
        const std::string pagination = SpellOutPagination(text, record);
        ASSERT_TRUE(pagination == text || pagination.find("unnumbered") != std::string::npos) << text;
        // A description that ended with a full stop still ends with one.
        const std::string trimmed = TrimBlanks(text);
        if (!trimmed.empty() && trimmed.back() == '.') {
            const std::string spelled = SpellOutAbbreviations300(text, record);
            ASSERT_FALSE(spelled.empty()) << text;
            ASSERT_EQ(spelled.back(), '.') << text;
        } else {
            SpellOutAbbreviations300(text, record);
        }
    }
}

}  // namespace
