#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/marc_record_test_support.h"
#include "record/order/filing_changes.h"

namespace {

using marc_test::BuildRecord;

// The lines File, Open lists of what filing changed: a record as a file holds it against
// the same record in filing order (MARC 21 files 001, 003, 005, 008 in tag order).
TEST(FilingChanges, NameTheFieldsAndSubfieldsFilingMoved) {
    const std::string control = "00000nz  a2200000n  4500";
    const std::vector<std::pair<std::string, std::string>> filed = {
        {"001", "n  79054321"}, {"005", "20240101000000.0"}, {"008", "790115n| azannaabn          |a aac      "},
        {"100", "1 \x1F" "aOrtega, Marta,\x1F" "d1948-"}, {"500", "1 \x1F" "wr\x1F" "iDerivative:\x1F" "aRuiz, Ana"}};
    auto with = [&](std::vector<std::pair<std::string, std::string>> fields) { return BuildRecord(fields, control); };
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> read;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"in filing order", filed, {}},
        {"005 and 008 before the 001", {filed[1], filed[2], filed[0], filed[3], filed[4]},
         {"The fields were put in filing order: the file gave 005, 008 before fields that file ahead of them."}},
        {"subfields of the 500 in another order",
         {filed[0], filed[1], filed[2], filed[3], {"500", "1 \x1F" "wr\x1F" "aRuiz, Ana\x1F" "iDerivative:"}},
         {"Field 500: the subfields were put in filing order."}},
        // A field whose text changed is another difference, not filing.
        {"text changed", {filed[0], filed[1], filed[2], {"100", "1 \x1F" "aOrtega, M."}, filed[4]}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FilingChangesBetween(with(c.read), with(filed)), c.lines) << c.name;
}

}  // namespace
