#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/field_split.h"
#include "record/model/utf8_marc_record.h"

namespace {

using AuthorityFieldSplit::SplitRepeatedSubfields;

// "$" stands for the delimiter in the table below, in both directions.
std::string Wire(std::string text) {
    for (char& c : text)
        if (c == '$') c = '\x1F';
    return text;
}
std::string Shown(std::string text) {
    for (char& c : text) {
        if (c == '\x1F') c = '$';
        if (c == '\n') c = '|';
    }
    return text;
}

struct SplitCase {
    const char* tag;
    const char* field;
    int answer;
    const char* pieces;  // lines joined by "|"
};

TEST(FieldSplit, SplitsRepeatedValuesAndLeavesWhatItCannotPlace) {
    const Utf8MarcRecordClass record;
    const std::vector<SplitCase> cases = {
        {"372", "$aEconomics$aStatistics$s1950$2lcsh", 1, "$aEconomics$s1950$2lcsh|$aStatistics$s1950$2lcsh"},
        {"336", "$atext$btxt$astill image$bsti$2rdacontent", 1,
         "$atext$btxt$2rdacontent|$astill image$bsti$2rdacontent"},
        {"370", "$aParis$bLondon$cFrance$0http://id.example/n1$2naf", 1, "$aParis$2naf|$bLondon$2naf|$cFrance$2naf"},
        {"374", "$2lcsh$aPoets$aNovelists", 1, "$aPoets$2lcsh|$aNovelists$2lcsh"},
        {"500", "$aSmith, Ann$aJones, Bo", 1, "$aSmith, Ann|$aJones, Bo"},
        {"500", "$wr$aSmith, Ann$aJones, Bo", 4, ""},
        // One value: the field stays with everything, the dropped codes included.
        {"372", "$aEconomics$0x$1y$6z$8w$2lcsh", 0, ""},
        // Two values lose the identifiers; a 386 its $4 too.
        {"386", "$aFrench$4ctb$0x$aGermans$2lcdgt", 1, "$aFrench$2lcdgt|$aGermans$2lcdgt"},
        {"370", "$aSpringfield$cAtlantis", 1, "$aSpringfield|$cAtlantis"},
        {"370", "$cAtlantis$iOrigin$cLemuria", 1, "$cAtlantis$iOrigin|$cLemuria"},
        {"370", "$iOrigin$cAtlantis$cLemuria", 4, ""},
        {"385", "$aAdults$bx$by$aChildren", 4, ""},
        {"368", "$aPoets$4aut$aNovelists", 4, ""},
        {"043", "$an-us---$ae-fr---", 0, ""},
        {"046", "$f1900$f1901", 0, ""},
        {"100", "$aSmith$aJones", 0, ""},
        {"372", "aEconomics$aStatistics", 0, ""},
        {"388", "$aMedieval$aModern", 1, "$aMedieval|$aModern"},
    };
    for (const SplitCase& c : cases) {
        std::string pieces = "left over";
        const int answer = SplitRepeatedSubfields(record, c.tag, Wire(c.field), pieces);
        EXPECT_EQ(answer, c.answer) << c.tag << " " << c.field;
        EXPECT_EQ(Shown(pieces), c.pieces) << c.tag << " " << c.field;
    }
}

TEST(FieldSplit, TableHasItsRowsAndTheFirstRowOfATagStands) {
    EXPECT_EQ(AuthorityFieldSplit::SplitTableRowCount(), 19);
    AuthorityFieldSplit::AddSplitTableRow("372", "z", "", "", "");
    ASSERT_NE(AuthorityFieldSplit::SplitTableRowFor("372"), nullptr);
    EXPECT_EQ(AuthorityFieldSplit::SplitTableRowFor("372")->ValueCodes, "a");
    EXPECT_EQ(AuthorityFieldSplit::SplitTableRowCount(), 19);
    EXPECT_EQ(AuthorityFieldSplit::SplitTableRowFor("377"), nullptr);
}

}  // namespace
