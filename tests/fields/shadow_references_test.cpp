#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fields/qualifiers/shadow_references.h"
#include "iso2709_builder.h"
#include "record/cataloguing/authority_facts.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"

namespace {

using ShadowReferences::AddShadowReferences;
using Lines = std::vector<std::string>;

// 008/10 "z" with an 040 $e rda: an RDA record.
constexpr const char* kRda008 = "850101n| azznnaabn          |a aaa      ";
constexpr const char* kNote = "$5shadow reference added for BATCH";

// The record's 4XX fields as "tag ind text" lines ("$" for the delimiter), after the call.
Lines ReferencesAfter(test_records::Fields fields, bool rda = false) {
    fields.insert(fields.begin(), {"008", kRda008});
    if (rda) fields.push_back({"040", "  $aXx$beng$erda$cXx"});
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(test_records::BuildRecord("     nz  a22     n  4500", fields));
    if (rda) {
        EXPECT_TRUE(RdaRecord(record));
    }
    AddShadowReferences(record);
    Lines out;
    for (const FieldView field : record.FindFields("4XX")) {
        std::string text = std::string(field.Tag()) + " " + std::string(field.Indicators()) + " ";
        for (const SubfieldView sub : field.Subfields()) text += "$" + std::string(sub.Code) + std::string(sub.Text);
        out.push_back(text);
    }
    return out;
}

std::string Noted(const std::string& line) { return line + kNote; }

TEST(ShadowReferences, DatesOfPersonalNames) {
    EXPECT_EQ(ReferencesAfter({{"100", "1 $aDoe, Jane,$d1900-1980"}}),
              (Lines{Noted("400 1  $aDoe, Jane,$d1900-"), Noted("400 1  $aDoe, Jane,$db. 1900")}));
    EXPECT_EQ(ReferencesAfter({{"100", "1 $aDoe, Jane,$d-1980"}}), (Lines{Noted("400 1  $aDoe, Jane,$dd. 1980")}));
    for (const char* date : {"active 1850-1870", "fl. 1850", "b. ca. 1900", "-approximately 1980"})
        EXPECT_TRUE(ReferencesAfter({{"100", std::string("1 $aDoe, Jane,$d") + date}}).empty()) << date;
    // A name/title heading gives nothing.
    EXPECT_TRUE(ReferencesAfter({{"100", "1 $aDoe, Jane,$d1900-1980.$tPoems"}}).empty());
}

TEST(ShadowReferences, BornDateOpensThePeriod) {
    const Lines lines = ReferencesAfter({{"100", "1 $aDoe, Jane,$db. 1900"}});
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], Noted("400 1  $aDoe, Jane,$d1900-"));
}

TEST(ShadowReferences, FullerForms) {
    const Lines initials = ReferencesAfter({{"100", "1 $aDoe, J. R.$q(Jane Rose),$d1900-1980"}});
    EXPECT_NE(std::find(initials.begin(), initials.end(), Noted("400 1  $aDoe, Jane Rose$d1900-1980")),
              initials.end());
    EXPECT_NE(std::find(initials.begin(), initials.end(), Noted("400 1  $aDoe, J. R.$q(Jane Rose),$d1900-")),
              initials.end());
    EXPECT_EQ(ReferencesAfter({{"100", "1 $aDoe, Jane$q(Jane Rose)"}}),
              (Lines{Noted("400 1  $aDoe, Jane Rose"), Noted("400 1  $aJane Rose, Jane")}));
    // A bare fuller form goes again when a heading beginning with it is there.
    const Lines kept = ReferencesAfter({{"100", "1 $aDoe, Jane$q(Jane Rose)"},
                                        {"400", "1 $aDoe, Jane Rose,$d1900-1980"}});
    EXPECT_EQ(std::count(kept.begin(), kept.end(), Noted("400 1  $aDoe, Jane Rose")), 0);
    // An active date still lets the fuller form through.
    EXPECT_EQ(ReferencesAfter({{"100", "1 $aDoe, Jane$q(Jane Rose),$dfl. 1850"}}),
              (Lines{Noted("400 1  $aDoe, Jane Rose$dfl. 1850"), Noted("400 1  $aJane Rose, Jane$dfl. 1850")}));
}

TEST(ShadowReferences, GeographicPeriods) {
    EXPECT_EQ(ReferencesAfter({{"151", " 0$aGermany$xHistory$y1918-1933"}}),
              (Lines{Noted("451    $aGermany$xHistory$y1918-")}));
    EXPECT_TRUE(ReferencesAfter({{"151", " 0$aGermany$xHistory$y1918-"}}).empty());
    EXPECT_TRUE(ReferencesAfter({{"151", " 0$aGermany$y1918-1933"}}).empty());
    const Lines existing = ReferencesAfter({{"151", " 0$aGermany$xHistory$y1918-1933"},
                                            {"451", " 0$aGermany$xHistory$y1918-"}});
    EXPECT_EQ(existing, (Lines{"451  0 $aGermany$xHistory$y1918-"}));
}

TEST(ShadowReferences, AacrFormsOfRdaRecords) {
    // Only the subfields after the $2 count; the record files a 7XX's $2 after its
    // heading subfields, so here only the $9 follows it. Each AACR 7XX gives a
    // reference of its own.
    EXPECT_EQ(ReferencesAfter({{"110", "2 $aQuillon Society"},
                               {"710", "2 $aQuillon Society (Marlow)$2aacr$0x1$9mq"},
                               {"730", " 0$aQuillon papers.$2aacr$9pp$5XxU"}},
                              true),
              (Lines{Noted("410 2  $9mq"), Noted("430  0 $9pp")}));
    // Not RDA, or nothing after the $2: no reference.
    EXPECT_TRUE(ReferencesAfter({{"110", "2 $aQuillon Society"}, {"710", "2 $2aacr$aQuillon Society (Marlow)"}})
                    .empty());
    EXPECT_TRUE(
        ReferencesAfter({{"110", "2 $aQuillon Society"}, {"710", "2 $aQuillon Society$2aacr$0x1"}}, true).empty());
    // No 1XX: nothing at all.
    EXPECT_TRUE(ReferencesAfter({{"710", "2 $2aacr$aQuillon Society (Marlow)"}}, true).empty());
}

TEST(ShadowReferences, ControlSubfieldsAreDropped) {
    Utf8MarcRecordClass record;
    std::string line = "4001 \x1F" "aDoe, Jane\x1F" "0n123\x1F" "wa\x1F" "d1900-\x1F" "5XX";
    ShadowReferences::RemoveControlSubfields(line, record);
    EXPECT_EQ(line, "4001 \x1F" "aDoe, Jane\x1F" "d1900-");
}

}  // namespace
