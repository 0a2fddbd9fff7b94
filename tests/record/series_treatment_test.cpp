#include <gtest/gtest.h>

#include <string>

#include "marc_record_test_support.h"
#include "record/cataloguing/series_treatment.h"
#include "record/model/utf8_marc_record.h"

namespace {

using marc_test::BuildRecord;
using marc_test::F;

// 008/12 "a" (monographic series) or "c" (series-like phrase).
std::string With008Type(char type) {
    std::string f008 = "860211n| azannaaan          |a aaa      ";
    f008[12] = type;
    return f008;
}
const std::string k008Series = With008Type('a');
const std::string k008Phrase = With008Type('c');

Utf8MarcRecordClass& LoadSeries(Utf8MarcRecordClass& record, const std::string& f008, bool with010,
                          const std::vector<std::pair<std::string, std::string>>& treatment) {
    std::vector<std::pair<std::string, std::string>> fields = {{"001", "x"}, {"008", f008}};
    if (with010) fields.push_back({"010", F("  ", "$an  00000001")});
    fields.push_back({"130", F(" 0", "$aSeries.")});
    fields.insert(fields.end(), treatment.begin(), treatment.end());
    record.SetMarcRecordIn(BuildRecord(fields, marc_test::kAuthorityLeader));
    return record;
}

TEST(SeriesTreatment, DecisionsByInstitution) {
    Utf8MarcRecordClass record;
    LoadSeries(record, k008Series, true,
         {{"642", F("  ", "$av. 1$5DLC$5DPCC")}, {"644", F("  ", "$af$5DLC")}, {"645", F("  ", "$at$5DPCC")},
          {"645", F("  ", "$an$5XYA")}, {"646", F("  ", "$as$5XYZ-M")}});
    record.SetNuc("XYZ XYA");
    ASSERT_TRUE(record.FldFindFirst("130", ""));
    const int field = record.FldPointer(), subfield = record.SfdPointer();
    long pointer = -5;
    EXPECT_EQ(SeriesTracingPolicyDpcc(record, pointer), "t");
    EXPECT_GT(pointer, 0);
    EXPECT_EQ(SeriesNumberingPatternDlc(record, pointer), "v. 1");
    EXPECT_EQ(SeriesNumberingPatternDpcc(record, pointer), "v. 1");
    EXPECT_EQ(SeriesAnalysisPolicyDlc(record, pointer), "f");
    EXPECT_EQ(SeriesClassificationPolicyLocal(record, pointer), "s");  // XYZ-M is the local XYZ
    EXPECT_EQ(SeriesTracingPolicyLocal(record, pointer), "n");         // only another local code
    EXPECT_EQ(SeriesTracingPolicyDlc(record, pointer), "");
    pointer = -5;
    EXPECT_EQ(SeriesAnalysisPolicyDpcc(record, pointer), "");
    EXPECT_EQ(pointer, 0);
    EXPECT_EQ(record.FldPointer(), field);
    EXPECT_EQ(record.SfdPointer(), subfield);
}

TEST(SeriesTreatment, FirstLocalCodeWinsAndSecondPasses) {
    Utf8MarcRecordClass record;
    LoadSeries(record, k008Series, true, {{"645", F("  ", "$an$5XYA")}, {"645", F("  ", "$at$5XYZ")}});
    record.SetNuc("XYZ XYA");
    long pointer = 0;
    EXPECT_EQ(SeriesTracingPolicyLocal(record, pointer), "t");

    // A DLC decision is followed by the cooperative programme when DLC is not local.
    Utf8MarcRecordClass dlc;
    LoadSeries(dlc, k008Series, true, {{"645", F("  ", "$at$5DLC")}});
    dlc.SetNuc("XYZ");
    EXPECT_EQ(SeriesTracingPolicyDlc(dlc, pointer), "t");
    EXPECT_EQ(SeriesTracingPolicyDpcc(dlc, pointer), "t");
    dlc.SetNuc("DLC");
    pointer = 7;
    EXPECT_EQ(SeriesTracingPolicyDpcc(dlc, pointer), "");
    EXPECT_EQ(pointer, 0);

    // A series-like phrase is not traced, whatever the other fields say.
    Utf8MarcRecordClass phrase;
    LoadSeries(phrase, k008Phrase, true, {{"645", F("  ", "$at$5DLC")}});
    pointer = 7;
    EXPECT_EQ(SeriesTracingPolicyDpcc(phrase, pointer), "n");
    EXPECT_EQ(pointer, 0);

    // Without 010 the national decisions are not read and the pointer stays.
    Utf8MarcRecordClass no010;
    LoadSeries(no010, k008Series, false, {{"645", F("  ", "$at$5DLC$5DPCC")}, {"642", F("  ", "$av. 1$5DLC")}});
    pointer = 7;
    EXPECT_EQ(SeriesTracingPolicyDlc(no010, pointer), "");
    EXPECT_EQ(SeriesTracingPolicyDpcc(no010, pointer), "");
    EXPECT_EQ(SeriesNumberingPatternDlc(no010, pointer), "");
    EXPECT_EQ(pointer, 7);

    // A 642 without $a never matches.
    Utf8MarcRecordClass noA;
    LoadSeries(noA, k008Series, true, {{"642", F("  ", "$5DLC$5XYZ")}});
    noA.SetNuc("XYZ");
    EXPECT_EQ(SeriesNumberingPatternDlc(noA, pointer), "");
    EXPECT_EQ(SeriesNumberingPatternLocal(noA, pointer), "");
}

}  // namespace
