#include "yaz_judge.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "iso2709_builder.h"

namespace {

using yaz_judge::Allowances;
using yaz_judge::Change;
using yaz_judge::Compare;
using yaz_judge::ReadText;
using yaz_judge::Record;

const std::string kFixtures = DARO_FIXTURES_DIR;

Record One(const std::string& leader, const test_records::Fields& fields) {
    const auto records = ReadText(test_records::BuildRecord(leader, fields));
    EXPECT_EQ(records.size(), 1u);
    return records.empty() ? Record{} : records[0];
}

std::string Lines(const std::vector<yaz_judge::Difference>& diffs) {
    std::string s;
    for (const auto& d : diffs) s += d.ToString() + "\n";
    return s;
}

#ifdef JUDGE_MARCDUMP
std::string PeerOutput(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

// yaz-marcdump's line form of every record, its leader lines set apart: the judge's reading
// must give the same fields, subfields and texts, and the file's own leader where YAZ
// writes its own (Leader/00-04 and 12-16 recounted, 20-23 "4500", 09 "a" when decoded).
TEST(YazJudgeReading, GivesTheFieldsYazMarcdumpGives) {
    struct Case {
        const char* file;
        const char* options;
    };
    const Case cases[] = {
        {"records/chabon.mrc", ""},
        {"records/auth-subset100.mrc", ""},
        {"records/cyrillic.marc", "-f marc8 -t utf8"},
        {"records/hebrew.marc", "-f marc8 -t utf8"},
        {"records/evergreen-auth_concerto.xml", "-i marcxml"},
        {"records/utf8.xml", "-i marcxml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = kFixtures + "/" + c.file;
        std::istringstream peer(PeerOutput(std::string(JUDGE_MARCDUMP) + " " + c.options + " '" + path + "'"));
        const auto records = yaz_judge::ReadFile(path);
        ASSERT_FALSE(records.empty());
        std::string ours;
        for (const Record& r : records) {
            EXPECT_TRUE(r.error.empty()) << r.error;
            ours += yaz_judge::LineForm(r);
        }
        std::istringstream mine(ours);
        std::string a, b;
        int line = 0, leaders = 0;
        while (std::getline(peer, a)) {
            ++line;
            if (a.empty() || a[0] == '(') continue;  // its line between records, its comments
            ASSERT_TRUE(std::getline(mine, b)) << "line " << line << ": " << a;
            if (a.size() == 24 && b.size() == 24 && a.find(' ') != 3) {
                ++leaders;
                for (size_t i : {5, 6, 7, 8, 10, 11, 17, 18, 19}) EXPECT_EQ(a[i], b[i]) << "line " << line << " /" << i;
                continue;
            }
            EXPECT_EQ(a, b) << "line " << line;
        }
        EXPECT_FALSE(std::getline(mine, b)) << "more lines than yaz-marcdump: " << b;
        EXPECT_EQ(leaders, static_cast<int>(records.size()));
    }
}
#endif

TEST(YazJudgeReading, KeepsTheFilesLeaderAndTellsARecordItCannotRead) {
    const std::string good = test_records::BuildRecord("00000nz  a2200000n  45 0", {{"001", "n  00000001"}});
    std::string cut = test_records::BuildRecord("00000nz  a2200000n  4500", {{"001", "x"}, {"100", "1 $aSmith"}});
    cut.erase(cut.size() - 6, 5);  // the length still counts the lost octets
    const auto records = ReadText(good + cut + good);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].leader.substr(20), "45 0");
    EXPECT_EQ(records[0].fields.at(0).text, "n  00000001");
    EXPECT_NE(records[1].error, "");
    EXPECT_TRUE(records[2].error.empty());
    EXPECT_EQ(records[2].fields.size(), 1u);

    const auto xml = ReadText("<collection><record><leader>x</leader></collection>");
    ASSERT_EQ(xml.size(), 1u);
    EXPECT_NE(xml[0].error.find("no XML"), std::string::npos);
}

// One row a difference or an allowance: the input and the output field, the road's
// allowances, and the line the judge must give (empty: nothing to tell).
TEST(YazJudgeComparing, NamesEachChangeAndAllowsOnlyTheWrittenEquivalences) {
    const std::string kLeader = "00000nz  a2200000n  4500";
    struct Row {
        const char* what;
        test_records::Fields in, out;
        Allowances allow;
        const char* expected;
    };
    const Allowances none;
    const Row rows[] = {
        {"nothing changed", {{"040", "  $aDLC$beng$cDLC"}}, {{"040", "  $aDLC$beng$cDLC"}}, none, ""},
        {"subfields put in filing order",
         {{"040", "  $aDE-101$9r:DE$bger$dDE-101"}},
         {{"040", "  $aDE-101$bger$dDE-101$9r:DE"}},
         none,
         "record 1: 040 #1 [040    $a DE-101 $9 r:DE $b ger $d DE-101] reordered order: '$a $9 $b $d' -> '$a $b $d $9'"},
        {"a subfield's text", {{"370", "  $aLeicester$cEngland"}}, {{"370", "  $aLeicester$cGreat Britain"}}, none,
         "record 1: 370 #1 [370    $a Leicester $c England] changed $c: 'England' -> 'Great Britain'"},
        {"a field split in two",
         {{"370", "  $aLeicester$cEngland"}},
         {{"370", "  $aLeicester"}, {"370", "  $cEngland"}},
         none,
         "record 1: 370 #1 [370    $a Leicester $c England] removed $c: 'England' -> ''\n"
         "record 1: 370 #2 added: '' -> '370    $c England'"},
        {"008 cut to 40", {{"008", std::string(41, 'a')}}, {{"008", std::string(40, 'a')}}, none,
         "record 1: 008 #1 [008 aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa] length length: '41' -> '40'"},
        {"a two-octet character cut in two", {{"008", "ab\xC2\xA0"}}, {{"008", "ab\xC2"}}, none,
         "record 1: 008 #1 [008 ab\xC2\xA0] changed /02: '\xC2\xA0' -> '\xEF\xBF\xBD'"},
        {"an indicator", {{"100", "1 $aSmith"}}, {{"100", "0 $aSmith"}}, none,
         "record 1: 100 #1 [100 1  $a Smith] changed ind1: '1' -> '0'"},
        {"fields in another order", {{"100", "1 $aA"}, {"040", "  $aB"}}, {{"040", "  $aB"}, {"100", "1 $aA"}}, none,
         "record 1: 100 #1 [100 1  $a A] moved position: '1' -> '2'"},
        {"precomposed against base and mark", {{"100", "1 $aJos\xC3\xA9"}}, {{"100", "1 $aJose\xCC\x81"}}, none, ""},
        {"LC's ligature halves against the double mark",
         {{"410", "1 $aobrazovanii\xCD\xA1""a"}},
         {{"410", "1 $aobrazovanii\xEF\xB8\xA0""a\xEF\xB8\xA1"}},
         none,
         ""},
        {"LC's double tilde halves against the double tilde",
         {{"500", "  $an\xCD\xA0galan"}},
         {{"500", "  $an\xEF\xB8\xA2g\xEF\xB8\xA3""alan"}},
         none,
         ""},
        {"a new 005, told apart from Save", {{"005", "20200101000000.0"}}, {{"005", "20261231000000.0"}}, none,
         "record 1: 005 #1 [005 20200101000000.0] changed /03: '0' -> '6'\n"
         "record 1: 005 #1 [005 20200101000000.0] changed /04: '0' -> '1'\n"
         "record 1: 005 #1 [005 20200101000000.0] changed /05: '1' -> '2'\n"
         "record 1: 005 #1 [005 20200101000000.0] changed /06: '0' -> '3'"},
        {"a new 005 on Save", {{"005", "20200101000000.0"}}, {{"005", "20261231000000.0"}}, Allowances::Save(), ""},
        {"a character reference on the MARC-8 road", {{"400", "1 $aX\xE2\x80\x8E"}}, {{"400", "1 $aX&#x200E;"}},
         Allowances::Marc8Road(), ""},
        {"a character reference elsewhere", {{"400", "1 $aX\xE2\x80\x8E"}}, {{"400", "1 $aX&#x200E;"}},
         Allowances::Utf8Road(), "record 1: 400 #1 [400 1  $a X\xE2\x80\x8E] changed $a: 'X\xE2\x80\x8E' -> 'X&#x200E;'"},
        {"a dropped mark on the MARC-8 road", {{"400", "1 $aX\xE2\x80\x8E"}}, {{"400", "1 $aX"}},
         Allowances::Marc8Road(), "record 1: 400 #1 [400 1  $a X\xE2\x80\x8E] changed $a: 'X\xE2\x80\x8E' -> 'X'"},
        {"the script code of $6 and a new 066", {{"880", "1 $6100-01//r$aX"}},
         {{"066", "  $c(2"}, {"880", "1 $6100-01/(2/r$aX"}}, Allowances::Utf8Road(), ""},
        {"the script code of $6 on the Save road", {{"880", "1 $6100-01$aX"}}, {{"880", "1 $6100-01/(N$aX"}},
         Allowances::Save(), "record 1: 880 #1 [880 1  $6 100-01 $a X] changed $6: '100-01' -> '100-01/(N'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Lines(Compare(One(kLeader, row.in), One(kLeader, row.out), row.allow)),
                  std::string(row.expected) + (*row.expected ? "\n" : ""));
    }
}

TEST(YazJudgeComparing, ReadsTheLeaderPositionByPosition) {
    const auto in = One("00000nz  a2200000n  45 0", {{"001", "x"}});
    const auto out = One("00000cz  a2200000n  4500", {{"001", "x"}});
    EXPECT_EQ(Lines(Compare(in, out, Allowances::Save())),
              "record 1: LDR #1 changed /05: 'n' -> 'c'\nrecord 1: LDR #1 changed /22: ' ' -> '0'\n");
    const auto marc8 = One("00000nz   2200000n  45 0", {{"001", "x"}});
    EXPECT_EQ(Lines(Compare(in, marc8, Allowances::Utf8Road())), "");
    EXPECT_EQ(Lines(Compare(in, marc8, Allowances{})), "record 1: LDR #1 changed /09: 'a' -> ' '\n");

    std::vector<Record> two = {in, in};
    const auto fewer = Compare(two, std::vector<Record>{in}, Allowances{});
    ASSERT_EQ(fewer.size(), 1u);
    EXPECT_EQ(fewer[0].change, Change::RecordCount);
}

}  // namespace
