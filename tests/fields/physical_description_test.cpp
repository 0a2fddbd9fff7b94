/*
 * Checks the rewriting of physical descriptions from abbreviations to full words, and the helpers
 * that support it. SpellOutAbbreviations300 picks singular or plural from the number near an
 * abbreviation, while CheckPhysicalDescriptionForRda also takes account of the record it is given.
 * The helpers are tested by themselves for spacing, repeated replacement and counting.
 */
#include <gtest/gtest.h>

#include "fields/physical_description.h"
#include "iso2709_builder.h"
#include "record/model/utf8_marc_record.h"

namespace {

TEST(PhysicalDescription, AbbreviationsSpelledOut) {
    Utf8MarcRecordClass record;
    struct Case {
        const char* text;
        const char* spelled;
    };
    // The number decides the form: "1 v." gives "volume", "2 v." gives "volumes", and "v." with no
    // number gives the plural. Each count stands by itself, so "1 l., 2 l." becomes "1 leaf, 2
    // leaves". An abbreviation's stop goes when more text follows, but a stop that closes the
    // whole text stays.
    const Case cases[] = {
        {"p. cm.", "page cm."},
        {"xii, 300 p.", "xii, 300 pages."},
        {"1 v.", "1 volume."},
        {"2 v. in 1", "2 volumes in 1"},
        {"v.", "volumes."},
        {"p. 23", "page 23"},
        {"p. 23-45", "pages 23-45"},
        {"ill. (some col.)", "illustrations (some color)"},
        {"23 p. : ill.", "23 pages : illustrations."},
        {"24 p. of music", "1 score (24 pages)"},
        {"1 p. of music", "1 score (1 page)"},
        {"[8], 245 p.", "8 unnumbered pages, 245 pages."},
        {"N.P.", "1 volume (unpaged)."},
        {"2 Maps. in 1", "2 Maps in 1"},
        {"Maps.", "Maps."},
        {"Abb.", "Abb."},
        {"xiip.", "xii p."},
        {"1 l., 2 l.", "1 leaf, 2 leaves."},
        {"3 v. ; 24 cm.", "3 volumes ; 24 cm."},
        {"ca. 200 p. : ill., maps ;", "approximately 200 pages : illustrations, maps ;"},
        {"1 score (viii, 24 p.) ;", "1 score (viii, 24 pages) ;"},
        {"1 audio file (3 minutes, 20 seconds))", "1 audio file (3 minutes, 20 seconds))"},
        {" .,; ", ".,;"},
    };
    for (const Case& c : cases) EXPECT_EQ(SpellOutAbbreviations300(c.text, record), c.spelled) << c.text;
}

TEST(PhysicalDescription, RdaRecordsKeepCentimetresAfterPages) {
    Utf8MarcRecordClass rda, other;
    rda.SetCharacterSetOut("U");
    // The two records differ in the $e rda of field 040 and in one leader byte. The text "p. cm."
    // gives the plural only with the first record.
    rda.SetMarcRecordIn(test_records::BuildRecord("00000nam a2200000 i 4500", {{"040", "  $aDLC$beng$erda$cDLC"}}));
    other.SetCharacterSetOut("U");
    other.SetMarcRecordIn(test_records::BuildRecord("00000nam a2200000 a 4500", {{"040", "  $aDLC$cDLC"}}));
    EXPECT_EQ(CheckPhysicalDescriptionForRda("p. cm.", rda), "pages cm.");
    EXPECT_EQ(CheckPhysicalDescriptionForRda("p. cm.", other), "page cm.");
    EXPECT_EQ(CheckPhysicalDescriptionForRda("xii, 300 p.", rda), "xii, 300 pages.");
}

TEST(PhysicalDescription, Helpers) {
    // The space that followed each "i.e." stays, and the replacement ends in a space too, hence
    // the two spaces in the result.
    EXPECT_EQ(ReplaceUntilAbsentNoCase("I.E. x i.e. y", "i.e.", "that is, "), "that is,  x that is,  y");
    EXPECT_EQ(SpaceAfterNumeralsAndPeriods("24cm.;ill.(col.)"), "24 cm.; ill. (col.)");
    struct Count {
        long before;
        const char* previous;
        const char* stem;
        long after;
    };
    // The result serves to tell one from many rather than to give an exact total: "xii" gives 2,
    // not 12, and "i" gives 1. Text before the number can matter, since "1" after "p. xii" gives
    // 2. A word that is no number, such as "of", leaves the earlier count of 5 alone.
    const Count counts[] = {
        {0, "", "24", 24},   {0, "", "1", 1},        {0, "p. xii", "1", 2}, {0, "xii", "1", 1},   {0, "Maps", "1", 1},
        {0, "", "xii", 2},   {0, "", "i", 1},        {0, "300,", "p.", 2}, {0, "", "p.", 0},
        {5, "", "of", 5},    {0, "", "ii-iv", 2},    {0, "", "99999999999", 17},
    };
    for (const Count& c : counts) {
        // The function updates its first argument in place, so the constant table entry is copied
        // first.
        long count = c.before;
        CountBeforeAbbreviation(count, c.previous, c.stem);
        EXPECT_EQ(count, c.after) << c.previous << " / " << c.stem;
    }
}

}  // namespace
