// The death part of the 100 $d rewritten from a 046 $g set of two years.
#include <gtest/gtest.h>

#include <string>

#include "fields/dates/death_year_pair.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace {

std::string DAfter(Utf8MarcRecordClass& record) {
    record.FldFindFirst("100", "");
    record.SfdMoveLast(false);
    return record.SfdText();
}

TEST(WriteDeathYearPairTo100d, Table) {
    struct Row {
        const char* d;
        const char* set;
        const char* result;
    };
    const Row rows[] = {
        {"1950-", "[1989,1990]", "1950-1989 or 1990"},
        {"1950-1990", "[1989,1990]", "1950-1989 or 1990"},
        {"1950-1990.", "[1989,1990]", "1950-1989 or 1990"},
        {"b. 1950", "[1989,1990]", ""},
        {"1950-", "[1989?,1990?]", "1950-1989 or 1990"},
        {"1950-", "1990", ""},
        {"1950-", "[-0050,-0049]", ""},
        {"1950-", "[1989,1990", ""},
        {"1950-", "[]", ""},
    };
    for (const Row& r : rows) {
        Utf8MarcRecordClass record;
        record.FldAdd("100", "1 ", Sf('a') + "Smith, John," + Sf('d') + r.d, false);
        EXPECT_EQ(PellworthClassCode::WriteDeathYearPairTo100d(record, r.set), r.result) << r.d << " " << r.set;
        EXPECT_EQ(DAfter(record), *r.result ? r.result : r.d) << r.d << " " << r.set;
    }
}

TEST(WriteDeathYearPairTo100d, NeedsA100EndingInD) {
    Utf8MarcRecordClass record;
    EXPECT_EQ(PellworthClassCode::WriteDeathYearPairTo100d(record, "[1989,1990]"), "");
    record.FldAdd("100", "1 ", Sf('a') + "Smith, J." + Sf('d') + "1950-" + Sf('q') + "(John)", false);
    EXPECT_EQ(PellworthClassCode::WriteDeathYearPairTo100d(record, "[1989,1990]"), "");
    record.FldFindFirst("100", "");
    EXPECT_EQ(record.FldText(), Sf('a') + "Smith, J." + Sf('d') + "1950-" + Sf('q') + "(John)");
}

}  // namespace
