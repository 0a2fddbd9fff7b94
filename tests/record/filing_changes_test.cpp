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

// A file's record whose directory is no run of whole entries (a length or position that
// is not all digits, a field that runs past the record's end, a length of nothing) is not
// compared: reading it reported what is wrong, and no field can be said to have moved.
TEST(FilingChanges, NameNothingForADirectoryThatIsNoRunOfWholeEntries) {
    const std::string control = "00000nz  a2200000n  4500";
    const std::vector<std::pair<std::string, std::string>> filed = {
        {"001", "n  79054321"}, {"005", "20240101000000.0"}, {"100", "1 \x1F" "aOrtega, Marta,\x1F" "d1948-"}};
    const std::string inFiling = BuildRecord(filed, control);
    const std::string read = BuildRecord({filed[1], filed[0], filed[2]}, control);
    const std::vector<std::string> moved = {
        "The fields were put in filing order: the file gave 005 before fields that file ahead of them."};
    ASSERT_EQ(FilingChangesBetween(read, inFiling), moved);
    // Octet 24 + 12 * entry + place: the entry's length is at places 3 to 6, its starting
    // position at 7 to 11; the base address of data is at octets 12 to 16.
    struct Case {
        const char* name;
        size_t at;
        std::string octets;
    };
    const Case cases[] = {
        {"a letter in the second entry's length", 24 + 12 + 5, "x"},
        {"a blank in the third entry's starting position", 24 + 24 + 11, " "},
        {"a blank before the last digit of the third entry's starting position", 24 + 24 + 10, " "},
        {"the first entry's length nothing", 24 + 3, "0000"},
        {"the third entry running past the record's end", 24 + 24 + 3, "9999"},
        {"the third entry starting past the record's end", 24 + 24 + 7, "99999"},
        {"a letter in the base address of data", 16, "x"},
        {"a base address beyond the record", 12, "99999"},
    };
    for (const Case& c : cases) {
        std::string damaged = read;
        damaged.replace(c.at, c.octets.size(), c.octets);
        EXPECT_EQ(FilingChangesBetween(damaged, inFiling), std::vector<std::string>{}) << c.name;
        EXPECT_EQ(FilingChangesBetween(read, damaged), std::vector<std::string>{}) << c.name << " (filed)";
    }
}

}  // namespace
