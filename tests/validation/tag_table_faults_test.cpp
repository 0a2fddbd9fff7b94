// The validator's local tables, damaged on purpose: a compressed cache cut short or
// changed is made again from the tables with a notice; a master table or per-hundred
// table missing or cut short is named, and each validation says it ran without it.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "validation_test_support.h"

using namespace validation_test;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A heading the shipped tables define: validated with them it gets no "not defined".
const std::string kRecord = BuildRecord(kAuthorityLeader, {{"001", "n  2001012345"},
                                                         {"008", "010101n| acannaabn          |a aaa      "},
                                                         {"040", "  $aDLC$beng$cDLC$erda"},
                                                         {"100", "1 $aChabon, Michael"},
                                                         {"670", "  $aHis The mysteries of Pittsburgh, 1988."}});

int NotDefined(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& line : lines)
        if (line.find("not defined") != std::string::npos) ++n;
    return n;
}

class TagTableFaults : public ConfiguredValidator {};

TEST_F(TagTableFaults, ADamagedCacheIsMadeAgainFromTheTables) {
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    const fs::path cache = folder_ / "CTTagTableC.txt";
    ASSERT_TRUE(fs::exists(cache));
    ASSERT_EQ(v_->CacheDamage(), "");
    const std::string sound = ReadAll(cache);
    const std::vector<std::string> expected = ValidateText(*v_, kRecord);
    ASSERT_EQ(NotDefined(expected), 0);
    const struct {
        const char* name;
        std::string cache;
        std::string damage;
    } cases[] = {
        {"cut in the middle", sound.substr(0, sound.size() / 2), "it has no end mark: it was cut short"},
        {"cut before its end mark", sound.substr(0, sound.rfind("[CacheEnd]")), "it has no end mark: it was cut short"},
        {"a field's tag changed", [&] {
             std::string changed = sound;
             changed.replace(changed.find("100"), 3, "199");
             return changed;
         }(),
         "its checksum does not match its content"},
        {"a line dropped", [&] {
             std::string changed = sound;
             const size_t at = changed.find("\r\n", changed.size() / 3);
             changed.erase(at, changed.find("\r\n", at + 2) - at);
             return changed;
         }(),
         "its checksum does not match its content"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(cache, c.cache);
        // Newer than the tables, as a cache cut by a killed run would be.
        fs::last_write_time(cache, fs::file_time_type::clock::now());
        ASSERT_TRUE(v_->CacheIsCurrent());
        v_->ClearNotices();
        v_->SetTagTablePath(folder_.string());
        EXPECT_EQ(ValidateText(*v_, kRecord), expected);
        ASSERT_EQ(v_->Notices().size(), 1u);
        EXPECT_EQ(v_->Notices()[0].Text, "The compressed tag table " + cache.string() + " is damaged (" + c.damage +
                                             "); it is made again from the tag tables.");
        EXPECT_EQ(v_->CacheDamage(), "");
        EXPECT_TRUE(v_->TablesRunWithout().empty());
    }
}

// The end mark's sum is the eight-octet word sum (`EightOctetWordSum`) of all before the
// mark's line. The sums were worked out apart from the program, by a script of that sum's
// definition, over the empty text and a text of three whole words and four octets more: a
// change in the first word or in the last part of a word is told.
TEST_F(TagTableFaults, TheEndMarkSumIsTheEightOctetWordSumOfTheCacheAsWritten) {
    const std::string body = "[BTagPointers]\r\n    1   12\r\n";
    const struct {
        const char* name;
        std::string cache;
        std::string damage;
    } cases[] = {
        {"the empty text", "[CacheEnd] b8371b5e9326a9e3 0\r\n", ""},
        {"a text of 28 octets", body + "[CacheEnd] 3e1b0d2952a035d4 28\r\n", ""},
        {"one octet of its first eight changed", "[BTagPointerz]\r\n    1   12\r\n[CacheEnd] 3e1b0d2952a035d4 28\r\n",
         "its checksum does not match its content"},
        {"one octet of its last four changed", "[BTagPointers]\r\n    1   13\r\n[CacheEnd] 3e1b0d2952a035d4 28\r\n",
         "its checksum does not match its content"},
        {"the sum of another text", body + "[CacheEnd] b8371b5e9326a9e3 28\r\n", "its checksum does not match its content"},
        // The octet-by-octet FNV-1a of the same text, which earlier builds wrote.
        {"the earlier builds' sum", body + "[CacheEnd] 20898f532d1565bb 28\r\n", "its checksum does not match its content"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(v_->CacheDamage(c.cache), c.damage);
    }
}

// A sound cache written by an earlier build (its layout header "[TableLayout codes.cfg]",
// its sum FNV-1a over octets) is not current: it is made again from the tables without a
// notice of damage, and the new one is current and sound.
TEST_F(TagTableFaults, ACacheOfTheEarlierSumIsMadeAgainWithoutANotice) {
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    const fs::path cache = folder_ / "CTTagTableC.txt";
    ASSERT_TRUE(fs::exists(cache));
    const std::string sound = ReadAll(cache);
    const std::vector<std::string> expected = ValidateText(*v_, kRecord);
    // The same cache as an earlier build wrote it: the earlier header, and the end mark's
    // sum worked out octet by octet.
    const size_t headerEnd = sound.find("\r\n");
    std::string earlier = "[TableLayout codes.cfg]" + sound.substr(headerEnd);
    const size_t mark = earlier.rfind("[CacheEnd] ");
    earlier.erase(mark);
    uint64_t h = 14695981039346656037ull;
    for (const char c : earlier) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(h));
    earlier += "[CacheEnd] " + std::string(sum) + " " + std::to_string(earlier.size()) + "\r\n";
    WriteAll(cache, earlier);
    fs::last_write_time(cache, fs::file_time_type::clock::now());
    EXPECT_FALSE(v_->CacheIsCurrent());
    v_->ClearNotices();
    v_->SetTagTablePath(folder_.string());
    EXPECT_EQ(ValidateText(*v_, kRecord), expected);
    EXPECT_TRUE(v_->Notices().empty());
    EXPECT_EQ(ReadAll(cache), sound);
    EXPECT_TRUE(v_->CacheIsCurrent());
    EXPECT_EQ(v_->CacheDamage(), "");
}

// A cache that gives a variable field's entry number twice: the later entry stands alone,
// nothing of the earlier one (its dated obsolete formats, its subfield order) left in it.
TEST_F(TagTableFaults, AnEntryNumberGivenTwiceInTheCacheIsTheLaterEntryAlone) {
    const std::string earlier = "[    1100RY1990ab 1 a\r\n   -1    0ind1\r\n   -1    0ind2\r\n   -1    0aR\r\n"
                                "a\r\n    1a\r\n";
    const std::string later = "[    1245NN    ab\r\n    1    2 01\r\n   -1    0 0123\r\n   -1    0aNbR\r\n"
                              "b\r\n";
    const std::string head = "[BibliographicVariableFields]\r\n1\r\n";
    v_->ReadTagTablesCompressed(head + earlier + later);
    const VfdEntry twice = v_->BlockFor("B").Vfd.at(1);
    v_->ReadTagTablesCompressed(head + later);
    const VfdEntry alone = v_->BlockFor("B").Vfd.at(1);
    for (const VfdEntry* e : {&twice, &alone}) {
        SCOPED_TRACE(e == &twice ? "given twice" : "given once");
        EXPECT_EQ(e->Tag, "245");
        EXPECT_EQ(e->Repeatability, "N");
        EXPECT_EQ(e->Obsolete, "N");
        EXPECT_EQ(e->Formats, "ab");
        EXPECT_EQ(e->ObsoleteSinceCount, 0);
        EXPECT_EQ(e->ObsoleteSince.size(), 1u);
        EXPECT_EQ(e->SfdOrderLast, 0);
        EXPECT_EQ(e->SfdOrder.size(), 1u);
        EXPECT_EQ(e->SfdOrderAnchored, "");
        EXPECT_EQ(e->Ind1, " 01");
        EXPECT_EQ(e->Ind1ObsoleteFrom, 1);
        EXPECT_EQ(e->Ind1ObsoleteTo, 2);
        EXPECT_EQ(e->SfdString, "aNbR");
        EXPECT_EQ(e->SfdRequired, "b");
    }
}

TEST(TagTableFaultsRaw, AMissingOrCutTableIsNamedAndEveryValidationSaysItRanWithoutIt) {
    const struct {
        const char* name;
        const char* table;
        // Damages the table in the folder; what the notice says of it.
        void (*damage)(const fs::path& table);
        const char* what;
    } cases[] = {
        {"the master table cut short", "master.cfg",
         [](const fs::path& table) {
             const std::string text = ReadAll(table);
             WriteAll(table, text.substr(0, text.find("\n", text.find("[Authority Fields]") + 200)));
         },
         "is cut short or damaged: it has no list [Mandatory Authority Fields]"},
        {"a per-hundred table missing", "amarc1xx.cfg", [](const fs::path& table) { fs::remove(table); },
         "is missing"},
        {"a per-hundred table cut short", "amarc1xx.cfg",
         [](const fs::path& table) {
             const std::string text = ReadAll(table);
             WriteAll(table, text.substr(0, text.find("[100]") + 20));
         },
         "is cut short or damaged: it does not define 110, 111, 130, 147, 148 and 8 more"},
        {"a per-hundred table a folder", "amarc1xx.cfg",
         [](const fs::path& table) {
             fs::remove(table);
             fs::create_directories(table);
         },
         "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path folder;
        std::unique_ptr<CertanClassUtf8> v = NewAuthorityValidator(folder);
        const fs::path table = folder / c.table;
        c.damage(table);
        const std::vector<std::string> lines = ValidateText(*v, kRecord);
        const std::string named = "The tag table " + table.string() + " " + c.what +
                                  "; validation runs without what it lacks.";
        bool told = false;
        for (const ValidatorNotice& notice : v->Notices()) told = told || notice.Text == named;
        EXPECT_TRUE(told) << named;
        const std::string ran = "    Validation ran without the tag table " + table.string() + ", which " + c.what + ".";
        EXPECT_NE(std::find(lines.begin(), lines.end(), ran), lines.end()) << ran;
        // Tables read without it are not kept as the cache.
        EXPECT_FALSE(fs::exists(folder / "CTTagTableC.txt"));
        // A second validation of the same reading says it again.
        const std::vector<std::string> again = ValidateText(*v, kRecord);
        EXPECT_NE(std::find(again.begin(), again.end(), ran), again.end());
    }
}

TEST(TagTableFaultsRaw, TheShippedTablesAreWhole) {
    fs::path folder;
    std::unique_ptr<CertanClassUtf8> v = NewAuthorityValidator(folder);
    const std::vector<std::string> lines = ValidateText(*v, kRecord);
    EXPECT_TRUE(v->TablesRunWithout().empty());
    EXPECT_TRUE(v->Notices().empty());
    EXPECT_EQ(NotDefined(lines), 0);
    EXPECT_TRUE(fs::exists(folder / "CTTagTableC.txt"));
}

}  // namespace
