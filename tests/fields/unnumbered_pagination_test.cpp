#include <gtest/gtest.h>

#include "fields/unnumbered_pagination.h"
#include "record/model/utf8_marc_record.h"

namespace {

TEST(UnnumberedPagination, BracketedCountsWorded) {
    Utf8MarcRecordClass record;
    struct Case {
        const char* text;
        const char* worded;
    };
    const Case cases[] = {
        {"[8], 245 pages", "8 unnumbered pages, 245 pages"},
        {"xii, [2], 245 pages", "xii pages, 2 unnumbered pages, 245 pages"},
        {"245, [3] pages", "245 pages, 3 unnumbered pages"},
        {"245 [3] pages", "245 pages, 3 unnumbered pages"},
        {"[1] leaf", "1 unnumbered leaf"},
        {"[1] leaves", "1 unnumbered leaf"},
        {"[2] leaves of plates", "2 unnumbered leaves of plates"},
        {"[1], 20 pages", "1 unnumbered page, 20 pages"},
        {"1 score ([8], 24 pages)", "1 score (8 unnumbered pages, 24 pages)"},
        // Unchanged: no bracket, words the rewording cannot handle, no number, no unit.
        {"1 score (24 pages)", "1 score (24 pages)"},
        {"[8], 24 pages, unpaged", "[8], 24 pages, unpaged"},
        {"[8], 24-30 pages", "[8], 24-30 pages"},
        {"[8] pages : illustrations", "[8] pages : illustrations"},
        {"[2], 3 volumes", "[2], 3 volumes"},
        {"2 volumes ([8], 24 pages)", "2 volumes (8 unnumbered pages, 24 pages)"},  // only inside is looked at
        {"[2] folio leaves", "[2] folio leaves"},
        {"[8] pages, that is 10", "[8] pages, that is 10"},
        {"[4] pages of music", "[4] pages of music"},
        {"pages [8]", "pages [8]"},
        {"[xii], 24 pages", "[xii], 24 pages"},
        {"[a], 24 pages", "[a], 24 pages"},
        {"[3], 24 maps", "[3], 24 maps"},
        {"[3] maps", "[3] maps"},
        {"1 Score ([8], 24 pages)", "1 Score ([8], 24 pages)"},
    };
    for (const Case& c : cases) EXPECT_EQ(SpellOutPagination(c.text, record), c.worded) << c.text;
}

TEST(UnnumberedPagination, Wording) {
    EXPECT_EQ(UnnumberedWording("  2  unnumbered leaves ,  1 unnumbered leaves of plates "),
              "2 unnumbered leaves, 1 unnumbered leaf of plates");
}

}  // namespace
