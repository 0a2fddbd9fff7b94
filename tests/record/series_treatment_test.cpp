#include <gtest/gtest.h>

#include <string>

#include "marc_record_test_support.h"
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
    EXPECT_EQ(record.SeriesTracingPolicyDpcc(pointer), "t");
    EXPECT_GT(pointer, 0);
    EXPECT_EQ(record.SeriesNumberingPatternDlc(pointer), "v. 1");
    EXPECT_EQ(record.SeriesNumberingPatternDpcc(pointer), "v. 1");
    EXPECT_EQ(record.SeriesAnalysisPolicyDlc(pointer), "f");
    EXPECT_EQ(record.SeriesClassificationPolicyLocal(pointer), "s");  // XYZ-M is the local XYZ
    EXPECT_EQ(record.SeriesTracingPolicyLocal(pointer), "n");         // only another local code
    EXPECT_EQ(record.SeriesTracingPolicyDlc(pointer), "");
    pointer = -5;
    EXPECT_EQ(record.SeriesAnalysisPolicyDpcc(pointer), "");
    EXPECT_EQ(pointer, 0);
    EXPECT_EQ(record.FldPointer(), field);
    EXPECT_EQ(record.SfdPointer(), subfield);
}

TEST(SeriesTreatment, FirstLocalCodeWinsAndSecondPasses) {
    Utf8MarcRecordClass record;
    LoadSeries(record, k008Series, true, {{"645", F("  ", "$an$5XYA")}, {"645", F("  ", "$at$5XYZ")}});
    record.SetNuc("XYZ XYA");
    long pointer = 0;
    EXPECT_EQ(record.SeriesTracingPolicyLocal(pointer), "t");

    // A DLC decision is followed by the cooperative programme when DLC is not local.
    Utf8MarcRecordClass dlc;
    LoadSeries(dlc, k008Series, true, {{"645", F("  ", "$at$5DLC")}});
    dlc.SetNuc("XYZ");
    EXPECT_EQ(dlc.SeriesTracingPolicyDlc(pointer), "t");
    EXPECT_EQ(dlc.SeriesTracingPolicyDpcc(pointer), "t");
    dlc.SetNuc("DLC");
    pointer = 7;
    EXPECT_EQ(dlc.SeriesTracingPolicyDpcc(pointer), "");
    EXPECT_EQ(pointer, 0);

    // A series-like phrase is not traced, whatever the other fields say.
    Utf8MarcRecordClass phrase;
    LoadSeries(phrase, k008Phrase, true, {{"645", F("  ", "$at$5DLC")}});
    pointer = 7;
    EXPECT_EQ(phrase.SeriesTracingPolicyDpcc(pointer), "n");
    EXPECT_EQ(pointer, 0);

    // Without 010 the national decisions are not read and the pointer stays.
    Utf8MarcRecordClass no010;
    LoadSeries(no010, k008Series, false, {{"645", F("  ", "$at$5DLC$5DPCC")}, {"642", F("  ", "$av. 1$5DLC")}});
    pointer = 7;
    EXPECT_EQ(no010.SeriesTracingPolicyDlc(pointer), "");
    EXPECT_EQ(no010.SeriesTracingPolicyDpcc(pointer), "");
    EXPECT_EQ(no010.SeriesNumberingPatternDlc(pointer), "");
    EXPECT_EQ(pointer, 7);

    // A 642 without $a never matches.
    Utf8MarcRecordClass noA;
    LoadSeries(noA, k008Series, true, {{"642", F("  ", "$5DLC$5XYZ")}});
    noA.SetNuc("XYZ");
    EXPECT_EQ(noA.SeriesNumberingPatternDlc(pointer), "");
    EXPECT_EQ(noA.SeriesNumberingPatternLocal(pointer), "");
}

}  // namespace
