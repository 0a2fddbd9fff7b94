#include <gtest/gtest.h>

#include <string>

#include "marc_record_test_support.h"
#include "record/cataloguing/authority_facts.h"
#include "record/model/utf8_marc_record.h"

namespace {

using marc_test::BuildRecord;
using marc_test::kAuthorityLeader;
using marc_test::kBibliographicLeader;
using marc_test::F;

// 008 with 008/10 "z" (RDA rules) or "c".
const std::string k008Rda = "860211n| azannaabn          |a aaa      ";
const std::string k008Aacr = "860211n| acannaabn          |a aaa      ";

TEST(NationalAuthorityRecord, EvidenceFrom010035And040) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> fields;
        bool national;
        std::string evidence;
    } cases[] = {
        {"010 wins over 035", {{"010", F("  ", "$an  79021164")}, {"035", F("  ", "$a(DLC)n 12345")}}, true,
         "010: \x1F" "an  79021164"},
        {"035 with an institution code", {{"035", F("  ", "$a(DLC)n 12345")}}, true, "035: (DLC)n 12345"},
        {"035 with a national prefix", {{"035", F("  ", "$ash 12345")}}, true, "035: sh 12345"},
        {"035 n without blank", {{"035", F("  ", "$an12345")}}, false, ""},
        {"035 without $a passed over", {{"035", F("  ", "$z(DLC)n 1")}, {"035", F("  ", "$ano2001")}}, true,
         "035: no2001"},
        {"only the first $a of an 035", {{"035", F("  ", "$aXYZ1$a(DLC)n 1")}}, false, ""},
        {"040 DNLM", {{"040", F("  ", "$aDNLM$beng")}}, true, ""},
        {"040 dnlm lower case", {{"040", F("  ", "$adnlm$beng")}}, false, ""},
        {"nothing", {{"100", F("1 ", "$aSmith, J.")}}, false, ""},
    };
    for (const auto& c : cases) {
        Utf8MarcRecordClass record;
        auto fields = c.fields;
        fields.insert(fields.begin(), {"001", "x1"});
        fields.push_back({"670", F("  ", "$aSource")});
        record.SetMarcRecordIn(BuildRecord(fields, kAuthorityLeader));
        ASSERT_TRUE(record.FldFindFirst("670", ""));
        const int field = record.FldPointer();
        std::string evidence = "stale";
        EXPECT_EQ(NationalAuthorityRecord(record, evidence), c.national) << c.name;
        EXPECT_EQ(evidence, c.evidence) << c.name;
        EXPECT_EQ(record.FldPointer(), field) << c.name;
    }
}

TEST(NationalAuthorityRecord, InstitutionListAndBibliographicRecords) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"035", F("  ", "$a(OCoLC)12345")}}, kAuthorityLeader));
    std::string evidence;
    EXPECT_FALSE(NationalAuthorityRecord(record, evidence));
    record.SetNationalAuthorityInstitutions("dlc  ocolc");
    EXPECT_EQ(record.NationalAuthorityInstitutions(), "DLC OCOLC");
    EXPECT_TRUE(NationalAuthorityRecord(record, evidence));
    EXPECT_EQ(evidence, "035: (OCoLC)12345");
    record.SetNationalAuthorityInstitutions("");
    EXPECT_FALSE(NationalAuthorityRecord(record, evidence));

    Utf8MarcRecordClass bib;
    bib.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"010", F("  ", "$a123")}, {"245", F("10", "$aT")}},
                                    kBibliographicLeader));
    ASSERT_TRUE(bib.FldFindFirst("245", ""));
    const int field = bib.FldPointer();
    evidence = "stale";
    EXPECT_FALSE(NationalAuthorityRecord(bib, evidence));
    EXPECT_EQ(evidence, "");
    EXPECT_EQ(bib.FldPointer(), field);
}

TEST(TracingControlSubfield, FormerHeadingAndSuppressedReference) {
    struct Case {
        const char* tag;
        const char* w;
        bool formerTrimmed, former, suppressed;
    } cases[] = {
        {"400", "a", false, false, false},
        {"400", "nne", true, true, false},
        {"410", "xxd", true, true, false},  // the missing fourth position reads "n"
        {"400", "nnna", false, false, true},
        {"500", "nnaa", true, true, true},
        {"100", "nnna", false, false, false},
        {"100", "nne", true, false, false},  // FldFormerHeading does not test the tag
    };
    for (const auto& c : cases) {
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(BuildRecord(
            {{"001", "x"}, {c.tag, F("1 ", std::string("$w") + c.w + "$aName$wnnnn")}}, kAuthorityLeader));
        ASSERT_TRUE(record.FldFindFirst(c.tag, ""));
        ASSERT_TRUE(record.SfdFindFirst("a", ""));
        const int subfield = record.SfdPointer();
        EXPECT_EQ(FldFormerHeading(record), c.formerTrimmed) << c.tag << " " << c.w;
        EXPECT_EQ(FldIsFormerHeading(record), c.former) << c.tag << " " << c.w;
        EXPECT_EQ(FldIsSuppressedReference(record), c.suppressed) << c.tag << " " << c.w;
        EXPECT_EQ(record.SfdPointer(), subfield);
    }
    Utf8MarcRecordClass bib;
    bib.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"400", F("1 ", "$wnne$aName")}}, kBibliographicLeader));
    ASSERT_TRUE(bib.FldFindFirst("400", ""));
    EXPECT_FALSE(FldFormerHeading(bib));
    EXPECT_FALSE(FldIsFormerHeading(bib));
}

TEST(RdaRecord, FromThe040AndThe008) {
    struct Case {
        std::string leader, f008, f040;
        bool rda;
    } cases[] = {
        {kAuthorityLeader, k008Rda, "$aDLC$beng$erda$cDLC", true},
        {kAuthorityLeader, k008Rda, "$aDLC$beng$erda.$cDLC", true},
        {kAuthorityLeader, k008Rda, "$aDLC$beng$erda pcc$cDLC", false},
        {kAuthorityLeader, k008Aacr, "$aDLC$beng$erda$cDLC", false},
        {kAuthorityLeader, k008Rda, "$aDLC$beng$cDLC", false},
        {kBibliographicLeader, "", "$aDLC$erda", true},
    };
    for (const auto& c : cases) {
        Utf8MarcRecordClass record;
        std::vector<std::pair<std::string, std::string>> fields = {{"001", "x"}};
        if (!c.f008.empty()) fields.push_back({"008", c.f008});
        fields.push_back({"040", F("  ", c.f040)});
        fields.push_back({"670", F("  ", "$aA$bB")});
        record.SetMarcRecordIn(BuildRecord(fields, c.leader));
        ASSERT_TRUE(record.FldFindFirst("670", ""));
        ASSERT_TRUE(record.SfdFindFirst("b", ""));
        const int field = record.FldPointer(), subfield = record.SfdPointer();
        EXPECT_EQ(RdaRecord(record), c.rda) << c.f040;
        EXPECT_EQ(record.FldPointer(), field);
        EXPECT_EQ(record.SfdPointer(), subfield);
    }
}

}  // namespace
