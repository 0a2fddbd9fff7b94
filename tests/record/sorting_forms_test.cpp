#include <gtest/gtest.h>

#include <string>

#include "marc_record_test_support.h"
#include "record/cataloguing/sorting_forms.h"
#include "record/model/utf8_marc_record.h"

namespace {

using marc_test::BuildRecord;
using marc_test::F;

TEST(SfdSortingFormD, DatesOfNames) {
    struct Case {
        const char* date;
        const char* key;
    } cases[] = {
        {"1900-1980", "190000D801900"},
        {"1900-", "190000D999900"},
        {"ca. 1900-1980", "190000D801900"},
        {"1900 Jan. 5-1980", "19000105D801900"},
        {"18th cent.", "170000D820000"},
        {"18th-19th centuries", "170000D810000"},
        {"100 B.C.-50 A.D.", "00009989900C994900"},
        {"100 B.C.", "00009989900D0000010000"},
        {"ca.", "000100D999900"},
        {"", "000100D999900"},
    };
    Utf8MarcRecordClass record;
    for (const auto& c : cases) EXPECT_EQ(SfdSortingFormD(record, c.date), c.key) << c.date;
    EXPECT_EQ(SfdSortingFormDExtension(record, "SEPT 3"), "0903");
    EXPECT_EQ(SfdSortingFormDExtension(record, "3"), "0000");
    EXPECT_EQ(SfdSortingFormDExtension(record, ""), "");
    // Earlier eras and earlier years file first; an open date after the closed ones.
    EXPECT_LT(SfdSortingFormD(record, "100 B.C."), SfdSortingFormD(record, "50 B.C."));
    EXPECT_LT(SfdSortingFormD(record, "50 B.C."), SfdSortingFormD(record, "1900-1980"));
    EXPECT_LT(SfdSortingFormD(record, "1900-1980"), SfdSortingFormD(record, "1900-"));
}

TEST(SfdSortingFormY, ChronologicalSubdivisions) {
    struct Case {
        const char* period;
        const char* key;
    } cases[] = {
        {"1939-1945", "1939D8054"},
        {"1945-", "1945D0000"},
        {"20th century", "1900D8000"},
        {"18th-19th centuries", "1700D8100"},
        {"18th and 19th centuries", "1700D8100"},
        {"Early works to 1800", "00000000C8199"},
        {"To 1500", "00000000C8499"},
        {"Ancient to 1500", "00000000C8499"},
        {"1500 to 1600", "1500D8399"},
        {"Civil War, 1861-1865", "1861D8134"},
        {"Ming dynasty (1368-1644)", "1368D8355"},
        {"1900 (January 15)", "1900E0115D8099"},
        {"20th century B.C.", "00008000D00001900"},
        {"1st century B.C.", "00009900D00000001"},
        {"1st century", "0001D9900"},
        {"History", "HISTORY"},
    };
    Utf8MarcRecordClass record;
    for (const auto& c : cases) EXPECT_EQ(SfdSortingFormY(record, c.period), c.key) << c.period;
}

TEST(FldSortingForm, PersonalNamesAndTitles) {
    struct Case {
        std::string tag, field;
        bool redundantC;
        std::string key;
    } cases[] = {
        {"100", "$aCarter, Anna,$q(Anna Louise),$d1900-1980", false,
         "$aCARTER, ANNA $d190000D801900 $qANNA LOUISE"},
        {"100", "$aVan der Berg, Anna", false, "$aVANDERBERG, ANNA"},
        {"110", "$aVan der Berg Company", false, "$aVAN DER BERG COMPANY"},
        {"100", "$aSmith, John,$cSir", false, "$aSMITH, JOHN  $cSIR"},
        {"100", "$aSmith, John,$cSir,$d1900-1980", false, "$aSMITH, JOHN $d190000D801900"},
        {"100", "$aSmith, John,$cSir,$d1900-1980", true, "$aSMITH, JOHN $d190000D801900 $cSIR"},
        {"110", "$aBody.$kSelections", false, "$aBODY  $kSELECTIONS"},
        {"151", "$aParis (France)", false, "$aPARIS (FRANCE"},
    };
    for (const auto& c : cases) {
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {c.tag, F("1 ", c.field)}}, marc_test::kAuthorityLeader));
        ASSERT_TRUE(record.FldFindFirst(c.tag, ""));
        ASSERT_TRUE(record.SfdFindFirst("a", ""));
        const int subfield = record.SfdPointer();
        EXPECT_EQ(FldSortingForm(record, c.redundantC), c.key) << c.field;
        EXPECT_EQ(record.SfdPointer(), subfield);
    }
}

}  // namespace
