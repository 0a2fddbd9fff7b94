// MODS of a record with 880s, as LC's MARC-to-MODS mapping writes them: each 880 is the
// field its $6 names (245, 100, 260, a note, a subject), written in its place among its
// kind, and the element made from it and the element made from its linked field share one
// altRepGroup (the occurrence number of the link); the document validates against the
// MODS 3.7 schema.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"

namespace {

using marc_test::BuildRecord;
using marc_test::F;
using marc_test::kBibliographicLeader;

using marc_test::Occurrences;

// How often each element stands in a MODS document.
struct ElementCount {
    const char* element;
    int count;
};

void ExpectCounts(const std::string& xml, const std::vector<ElementCount>& rows) {
    for (const auto& row : rows) EXPECT_EQ(Occurrences(xml, row.element), row.count) << row.element << "\n" << xml;
}

TEST(XmlRecordOutMods880, VernacularFieldsPairedByAltRepGroup) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord(
        {{"001", "b1"},
         {"100", F("1 ", "$6880-02$aCao, Xueqin,$dapproximately 1717-1763.")},
         {"245", F("10", "$6880-01$aHong lou meng /$cCao Xueqin zhu.")},
         {"260", F("  ", "$6880-03$aBeijing :$bRen min wen xue chu ban she,$c1982.")},
         {"500", F("  ", "$aIn Chinese.")},
         {"880", F("1 ", "$6100-02/$1$a\xE6\x9B\xB9\xE9\x9B\xAA\xE8\x8A\xB9,$dapproximately 1717-1763.")},
         {"880", F("10", "$6245-01/$1$a\xE7\xBA\xA2\xE6\xA5\xBC\xE6\xA2\xA6 /$c\xE6\x9B\xB9\xE9\x9B\xAA\xE8\x8A\xB9\xE8\x91\x97.")},
         {"880", F("  ", "$6260-03/$1$a\xE5\x8C\x97\xE4\xBA\xAC :$b\xE4\xBA\xBA\xE6\xB0\x91\xE6\x96\x87\xE5\xAD\xA6\xE5\x87\xBA\xE7\x89\x88\xE7\xA4\xBE,$c1982.")},
         {"880", F("  ", "$6500-00/$1$a\xE4\xB8\xAD\xE6\x96\x87")}},
        kBibliographicLeader));
    const std::string xml = record.XMLRecordOut(marc_test::kMods);
    ExpectCounts(xml, {
        {"<titleInfo altRepGroup=\"01\">", 2},
        {"<name type=\"personal\" altRepGroup=\"02\">", 2},
        {"<originInfo altRepGroup=\"03\">", 2},
        {"\xE7\xBA\xA2\xE6\xA5\xBC\xE6\xA2\xA6", 1},                          // 红楼梦, the title
        {"<namePart>\xE6\x9B\xB9\xE9\x9B\xAA\xE8\x8A\xB9", 1},                // 曹雪芹, the name
        {"<publisher>\xE4\xBA\xBA\xE6\xB0\x91\xE6\x96\x87\xE5\xAD\xA6", 1},   // 人民文学出版社
        {"altRepGroup=\"00\"", 0},
        {"880", 0},
    });
    EXPECT_EQ(marc_test::ModsSchemaLint(xml), "") << xml;
    // altRepGroup came in with MODS 3.4: the document names that schema, not 3.2's.
    EXPECT_EQ(Occurrences(xml, "http://www.loc.gov/standards/mods/v3/mods-3-4.xsd\""), 1) << xml;
    EXPECT_EQ(Occurrences(xml, "mods-3-2.xsd"), 0) << xml;
}

// LC's mapping reads an 880 as the field it gives in another script wherever that field
// has an element: the statement of responsibility (245 $c), a note, an abstract and a
// subject are paired with their linked fields as titles and names are.
TEST(XmlRecordOutMods880, NotesAbstractsAndSubjectsArePairedToo) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord(
        {{"001", "b3"},
         {"245", F("10", "$6880-01$aHong lou meng /$cCao Xueqin zhu.")},
         {"500", F("  ", "$6880-04$aIn Chinese.")},
         {"520", F("  ", "$6880-06$aA novel of the Qing court.")},
         {"650", F(" 0", "$6880-05$aChinese fiction$yQing dynasty, 1644-1912.")},
         {"880", F("10", "$6245-01/$1$a\xE7\xBA\xA2\xE6\xA5\xBC\xE6\xA2\xA6 /$c\xE6\x9B\xB9\xE9\x9B\xAA\xE8\x8A\xB9\xE8\x91\x97.")},
         {"880", F("  ", "$6500-04/$1$a\xE4\xB8\xAD\xE6\x96\x87.")},
         {"880", F(" 0", "$6650-05/$1$a\xE4\xB8\xAD\xE5\x9B\xBD\xE5\xB0\x8F\xE8\xAF\xB4")},
         {"880", F("  ", "$6520-06/$1$a\xE5\xB0\x8F\xE8\xAF\xB4.")}},
        kBibliographicLeader));
    const std::string xml = record.XMLRecordOut(marc_test::kMods);
    ExpectCounts(xml, {
        {"<note type=\"statement of responsibility\" altRepGroup=\"01\">", 2},
        {"\xE6\x9B\xB9\xE9\x9B\xAA\xE8\x8A\xB9\xE8\x91\x97.</note>", 1},  // 曹雪芹著.
        {"<note altRepGroup=\"04\">", 2},
        {"\xE4\xB8\xAD\xE6\x96\x87.</note>", 1},  // 中文.
        {"<abstract altRepGroup=\"06\">", 2},
        {"<subject authority=\"lcsh\" altRepGroup=\"05\">", 2},
        {"<topic>\xE4\xB8\xAD\xE5\x9B\xBD\xE5\xB0\x8F\xE8\xAF\xB4</topic>", 1},  // 中国小说
        {"880", 0},
    });
    EXPECT_EQ(marc_test::ModsSchemaLint(xml), "") << xml;
}

TEST(XmlRecordOutMods880, ARecordWithoutLinkedFieldsNamesTheThreeTwoSchema) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord(
        {{"001", "b2"}, {"245", F("10", "$aHong lou meng /$cCao Xueqin zhu.")}}, kBibliographicLeader));
    const std::string xml = record.XMLRecordOut(marc_test::kMods);
    EXPECT_EQ(Occurrences(xml, "http://www.loc.gov/standards/mods/v3/mods-3-2.xsd\""), 1) << xml;
    EXPECT_EQ(Occurrences(xml, "altRepGroup"), 0) << xml;
}

}  // namespace
