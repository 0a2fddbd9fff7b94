/*
 * Checks the tables the validator builds from its configuration folder: against JSON definitions
 * of the MARC formats, against themselves after a trip through the compressed cache, and through
 * the lookups made on them. Most tests read the tables once, look at a block through BlockFor,
 * then change a file or setting and read again. A second reading happens only after a path setter
 * has marked the tables unread. Whether it used the raw tables or the cache is told by
 * FfdStanzas.cfg, which only a raw reading writes, so tests remove that file first. The tests of
 * FindVfd and of the subfield order fill their own entries and need no folder.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>

#include "json_mini.h"
#include "platform/files.h"
#include "validation_test_support.h"

using namespace validation_test;

namespace {

// Binary mode keeps the fixture's octets and line ends as they stand before the parser sees them.
Json LoadJson(const std::string& name) {
    std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/marc21/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    return JsonParser(text).Parse();
}

// Turns a range such as "a-c" into "a", "b", "c". Text that is no rising range, "c-a" or "a-a"
// included, comes back whole as one item, so callers must check for a length of one before using
// an item as a code.
std::vector<std::string> Expand(const std::string& code) {
    if (code.size() == 3 && code[1] == '-' && code[0] < code[2]) {
        std::vector<std::string> out;
        for (char c = code[0]; c <= code[2]; ++c) out.emplace_back(1, c);
        return out;
    }
    return {code};
}

class TagTables : public ConfiguredValidator {};

// Every tag, indicator value and subfield of a format definition is in the tables the
// validator reads from the shipped configuration, with the repeatability of the source.
void CompareVariableFields(CertanClassUtf8& v, const Json& fields, const std::string& block, const std::string& kind,
                           int& compared) {
    ConfigTags& b = v.BlockFor(block);
    for (const auto& [key, field] : fields.members) {
        const std::string tag = key.substr(0, 3);
        // Both sides have three characters, so string order is number order here: "008" is passed
        // over and "010" is kept. Control fields have no indicators or subfields to compare.
        if (key.size() != 3 || !std::isdigit(static_cast<unsigned char>(key[0])) || tag < "010") continue;
        // FindVfd gives 0 for a tag it does not find, as entries are numbered from 1. The
        // assertion leaves only this helper, not the calling test; the caller notices a field left
        // out through the count.
        const int entry = FindVfd(b, tag, kind);
        ASSERT_GT(entry, 0) << block << " " << tag;
        const VfdEntry& e = b.Vfd[static_cast<size_t>(entry)];
        const Json* repeatable = field.Get("repeatable");
        // A source field with no "repeatable" member counts as not repeatable.
        EXPECT_EQ(e.Repeatability, repeatable && repeatable->boolean ? "Y" : "N") << tag;
        for (const char* name : {"indicator1", "indicator2"}) {
            const Json* ind = field.Get(name);
            // Index 9 is the last character of "indicator1" or "indicator2", so it tells which
            // list to use.
            const std::string& list = name[9] == '1' ? e.Ind1 : e.Ind2;
            if (!ind || !ind->Get("codes")) continue;
            for (const auto& [code, label] : ind->Get("codes")->members)
                for (const std::string& c : Expand(code))
                    if (c.size() == 1) {
                        // The value is looked for together with the asterisk after it, so the bare
                        // character elsewhere in the list does not pass. Codes longer than one
                        // character after expansion are not compared.
                        EXPECT_NE(list.find(c + "*"), std::string::npos) << tag << " " << name << " '" << c << "'";
                    }
        }
        if (const Json* subs = field.Get("subfields")) {
            std::string seen;  // a code listed again (in a range) keeps its first definition
            for (const auto& [code, sub] : subs->members)
                for (const std::string& c : Expand(code)) {
                    // With "a" listed first and "a-c" later, the range adds only b and c; a is not
                    // compared with the range's repeatability.
                    if (c.size() != 1 || seen.find(c) != std::string::npos) continue;
                    seen += c;
                    const size_t at = e.SfdString.find(c);
                    ASSERT_NE(at, std::string::npos) << tag << " $" << c;
                    // Each subfield takes three characters: its code, Y or N, and a mark, as in
                    // "aN*bY*", where b is at 3. An offset that three does not divide would mean
                    // the search had met something other than a code.
                    EXPECT_EQ(at % 3, 0u) << tag << " $" << c;
                    // 880 holds the union of the subfields of the tags it may stand for, each
                    // repeatable (the field it links to gives the real definition).
                    const Json* r = sub.Get("repeatable");
                    if (tag != "880") {
                        EXPECT_EQ(e.SfdString[at + 1], r && r->boolean ? 'Y' : 'N') << tag << " $" << c;
                    }
                }
        }
        // Reached only when no assertion above gave up on the field, so the total also shows that
        // the loop ran to its end.
        ++compared;
    }
}

// Finds one position's definition, or null. AppliesTo must be equal, not merely contain the kind,
// and the search goes on through later entries of the same tag when one lacks the position.
// Positions count from 1, so a source offset of 0 is asked for as 1. The pointer leads into the
// block and must not be kept across another reading.
const FfdData* DataAt(const ConfigTags& b, const std::string& tag, const std::string& appliesTo, int position) {
    for (int i = 1; i <= b.FfdLast; ++i) {
        const FfdEntry& e = b.Ffd[static_cast<size_t>(i)];
        if (e.Tag != tag || e.AppliesTo != appliesTo) continue;
        for (int d = 1; d <= e.DataCount; ++d)
            if (e.Data[static_cast<size_t>(d)].Position == position) return &e.Data[static_cast<size_t>(d)];
    }
    return nullptr;
}

}  // namespace

TEST_F(TagTables, GeneratedTablesHoldEveryTagIndicatorAndSubfieldOfTheSources) {
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(v_->Notices().empty()) << v_->Notices().front().Text;
    const Json auth = LoadJson("marc21-authority.json");
    const Json bib = LoadJson("marc21_bibliographic_schema.json");
    int compared = 0;
    CompareVariableFields(*v_, *auth.Get("fields"), "A", "A", compared);
    EXPECT_EQ(compared, 141);  // the authority tags from 010 on
    // The helper adds to the count it is given, so it starts again from zero for the second
    // format.
    compared = 0;
    CompareVariableFields(*v_, *bib.Get("fields"), "B", "B", compared);
    EXPECT_GT(compared, 200);

    // Authority Leader and 008 codes, position by position.
    for (const char* list : {"leader", "field008"}) {
        for (const Json& p : auth.Get(list)->items) {
            const int start = static_cast<int>(p.Get("start")->number);
            const int length = static_cast<int>(p.Get("length")->number);
            const Json* codes = p.Get("codes");
            // Positions without codes, or whose first code is a bracketed placeholder, have no
            // list of values to compare.
            if (!codes || codes->members.empty() || codes->members.front().first.rfind("[", 0) == 0) continue;
            const char* tag = list[0] == 'l' ? "000" : "008";
            // Starts true only for more than one position and stays true while each code is all
            // blanks or all fill characters. Codes " " and "|" over three positions make a run
            // with fill; adding a code "a" makes it an ordinary coded element.
            bool run = length > 1, fill = false;  // a run of undefined positions: blank or fill only
            for (const auto& [code, label] : codes->members) {
                const bool blank = code.find_first_not_of(' ') == std::string::npos;
                fill = fill || (!blank && code.find_first_not_of('|') == std::string::npos);
                run = run && (blank || code.find_first_not_of('|') == std::string::npos);
            }
            if (run) {
                // Each position of the run on its own, taking a blank, and the fill character
                // where the run takes it (a record may hold both in one run); no other code.
                for (int at = start; at < start + length; ++at) {
                    // Source offsets count from 0 and table positions from 1: a run starting at 18
                    // with length 2 is looked up at 19 and 20.
                    const FfdData* one = DataAt(v_->BlockFor("A"), tag, "A", at + 1);
                    ASSERT_NE(one, nullptr) << list << "/" << at;
                    EXPECT_EQ(one->Length, 1) << list << "/" << at;
                    // Asterisks stand before, between and after the values, so "* *|*" is blank
                    // and fill. Equality is asked for, since an extra code must fail as well as a
                    // lacking one.
                    EXPECT_EQ(one->Values, fill ? "* *|*" : "* *") << list << "/" << at;
                    EXPECT_EQ(one->ValueType, 1) << list << "/" << at << ": looked up as a code, no language";
                }
                continue;
            }
            const FfdData* d = DataAt(v_->BlockFor("A"), tag, "A", start + 1);
            ASSERT_NE(d, nullptr) << list << "/" << start;
            EXPECT_EQ(d->Length, length);
            for (const auto& [code, label] : codes->members) {
                if (code.empty() || code[0] == '[') continue;  // a placeholder such as "[number]"
                // A blank or a fill character stands for a run as wide as the position.
                const std::string c = code.find_first_not_of(' ') == std::string::npos ? std::string(length, ' ')
                                      : code == "|"                                    ? std::string(length, '|')
                                                                                       : code;
                // Searching with both asterisks keeps a short code from being met inside a longer
                // one.
                EXPECT_NE(d->Values.find("*" + c + "*"), std::string::npos) << list << "/" << start << " '" << c << "'";
            }
        }
    }
    // The mandatory fields of the master list.
    EXPECT_EQ(v_->BlockFor("A").MandatoryFields, "001 008 040");
}

TEST_F(TagTables, CacheReadsBackTheTablesOfTheRawReading) {
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    ASSERT_TRUE(fs::exists(folder_ / "CTTagTableC.txt"));
    EXPECT_TRUE(fs::exists(folder_ / "FfdStanzas.cfg"));
    // These must be copies, not references: the second reading fills the validator's own blocks
    // again, and a reference would compare them with themselves.
    const ConfigTags raw = v_->BlockFor("A");
    const ConfigTags rawBib = v_->BlockFor("B");
    // Removed so that its absence after the next reading proves that the raw tables were not used.
    fs::remove(folder_ / "FfdStanzas.cfg");
    v_->SetConfigurationFilePath(folder_.string());  // clears TagTablesRead
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    EXPECT_FALSE(fs::exists(folder_ / "FfdStanzas.cfg")) << "a reading from the cache writes no stanza file";
    for (const ConfigTags* pair : {&raw, &rawBib}) {
        const ConfigTags& a = *pair;
        const ConfigTags& b = pair == &raw ? v_->BlockFor("A") : v_->BlockFor("B");
        // The counts are asserted before the loops because each loop takes its limit from one
        // block and indexes both.
        ASSERT_EQ(a.VfdLast, b.VfdLast);
        ASSERT_EQ(a.FfdLast, b.FfdLast);
        ASSERT_EQ(a.ObsoleteLast, b.ObsoleteLast);
        EXPECT_EQ(a.MandatoryFields, b.MandatoryFields);
        for (int k = 0; k < 14; ++k) {
            // The casts are only for the call to PointerAt; the ranges are read, not changed.
            EXPECT_EQ(const_cast<ConfigTags&>(a).PointerAt(k).First, const_cast<ConfigTags&>(b).PointerAt(k).First);
            EXPECT_EQ(const_cast<ConfigTags&>(a).PointerAt(k).Last, const_cast<ConfigTags&>(b).PointerAt(k).Last);
        }
        for (int i = 1; i <= a.VfdLast; ++i) {
            const VfdEntry& x = a.Vfd[static_cast<size_t>(i)];
            const VfdEntry& y = b.Vfd[static_cast<size_t>(i)];
            EXPECT_EQ(x.Tag + x.Repeatability + x.Obsolete + x.Formats, y.Tag + y.Repeatability + y.Obsolete + y.Formats);
            EXPECT_EQ(x.Ind1, y.Ind1) << x.Tag;
            EXPECT_EQ(x.Ind2, y.Ind2) << x.Tag;
            EXPECT_EQ(x.SfdString, y.SfdString) << x.Tag;
            EXPECT_EQ(x.SfdObsoleteFrom, y.SfdObsoleteFrom) << x.Tag;
            EXPECT_EQ(x.SfdOrderLast, y.SfdOrderLast) << x.Tag;
            for (int s = 1; s <= x.SfdOrderLast; ++s)
                EXPECT_EQ(x.SfdOrder[static_cast<size_t>(s)].Codes, y.SfdOrder[static_cast<size_t>(s)].Codes);
        }
        for (int i = 1; i <= a.FfdLast; ++i) {
            const FfdEntry& x = a.Ffd[static_cast<size_t>(i)];
            const FfdEntry& y = b.Ffd[static_cast<size_t>(i)];
            EXPECT_EQ(x.Tag + x.AppliesTo + x.DefinedPositions, y.Tag + y.AppliesTo + y.DefinedPositions);
            // Data with a negative position are not carried into the cache, so the cached data
            // close up. Raw positions 1, -1, 6 in slots 1 to 3 are matched with cached slots 1 and
            // 2; the counter moves only for data that were kept.
            int used = 0;
            for (int d = 1; d <= x.DataCount; ++d) {
                const FfdData& p = x.Data[static_cast<size_t>(d)];
                if (p.Position < 0) continue;
                const FfdData& q = y.Data[static_cast<size_t>(++used)];
                EXPECT_EQ(p.Values, q.Values);
                EXPECT_EQ(p.Name, q.Name);
                EXPECT_EQ(p.ValueType, q.ValueType);
            }
        }
        for (int i = 1; i <= a.ObsoleteLast; ++i)
            EXPECT_EQ(a.Obsolete[static_cast<size_t>(i)].Key + a.Obsolete[static_cast<size_t>(i)].Date,
                      b.Obsolete[static_cast<size_t>(i)].Key + b.Obsolete[static_cast<size_t>(i)].Date);
    }
}

// Every entry the cache holds is read back whole: the tables read from the shipped
// configuration's cache and written out again make the same file, octet for octet.
TEST_F(TagTables, CacheReadBackAndWrittenAgainIsTheSameFile) {
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    std::string written;
    ASSERT_TRUE(ReadWholeFile(folder_ / "CTTagTableC.txt", written));
    v_->SetConfigurationFilePath(folder_.string());  // clears TagTablesRead
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    ASSERT_TRUE(v_->CacheIsCurrent());
    // With the first file gone, what is read below can only be what the dump wrote.
    fs::remove(folder_ / "CTTagTableC.txt");
    v_->DumpTagTablesCompressed();
    std::string again;
    ASSERT_TRUE(ReadWholeFile(folder_ / "CTTagTableC.txt", again));
    // Two nearly empty files would also be equal; the lower limit shows that real tables went
    // through the cache.
    EXPECT_GT(written.size(), 50000u);
    EXPECT_EQ(again, written);
}

TEST_F(TagTables, CacheOlderThanATableIsNotUsed) {
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    ASSERT_TRUE(v_->CacheIsCurrent());
    fs::remove(folder_ / "FfdStanzas.cfg");
    // An hour ahead puts the table after the cache however coarse the file system's times are.
    fs::last_write_time(folder_ / "amarc1xx.cfg", fs::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_FALSE(v_->CacheIsCurrent());
    // Marks the tables unread; without this the next call would have no cause to read anything and
    // the stanza file would not come back.
    v_->SetTagTablePath(folder_.string());
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    EXPECT_TRUE(fs::exists(folder_ / "FfdStanzas.cfg")) << "the raw tables were read again";
}

TEST_F(TagTables, CacheOfAnotherLayoutVersionIsNotUsed) {
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    ASSERT_TRUE(v_->CacheIsCurrent());
    v_->SetVureMajorVersion(1999);
    EXPECT_FALSE(v_->CacheIsCurrent());
    fs::remove(folder_ / "FfdStanzas.cfg");
    v_->SetTagTablePath(folder_.string());
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    EXPECT_TRUE(fs::exists(folder_ / "FfdStanzas.cfg")) << "the raw tables were read again";
    // Back to the first version. The cache left by the reading under 1999 is removed, so the next
    // reading makes one for this version, which the last part of the test then alters.
    v_->SetVureMajorVersion(2001);
    fs::remove(folder_ / "CTTagTableC.txt");
    v_->SetTagTablePath(folder_.string());
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    ASSERT_TRUE(v_->CacheIsCurrent());

    // A cache written before the layout line existed is read from the raw tables again.
    std::ifstream in(folder_ / "CTTagTableC.txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the same file is opened for writing below.
    in.close();
    const size_t sections = text.find("\r\n[");
    ASSERT_NE(sections, std::string::npos);
    // The offset is that of a line break followed by "[", so adding 2 makes the text begin at the
    // bracket, with the lines before it gone. The temporary stream is closed at the end of the
    // statement, before the check reads the file.
    std::ofstream(folder_ / "CTTagTableC.txt", std::ios::binary) << text.substr(sections + 2);
    EXPECT_FALSE(v_->CacheIsCurrent());
}

TEST_F(TagTables, MissingRawTableIsReportedAndWritesNoCache) {
    fs::remove(folder_ / "amarc0xx.cfg");
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    ASSERT_EQ(v_->Notices().size(), 1u);
    EXPECT_NE(v_->Notices()[0].Text.find("amarc0xx.cfg"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder_ / "CTTagTableC.txt"));
    // One table is missing, yet the authority block is expected to hold no variable field at all.
    EXPECT_EQ(v_->BlockFor("A").VfdLast, 0);
}

// The setter keeps an empty folder as empty, and only CachePath puts the configuration folder in
// its place. A folder that is given gains a closing slash, and setting it marks the tables unread,
// as they may now come from another cache.
TEST_F(TagTables, EmptyCacheFolderMeansTheConfigurationFolder) {
    v_->SetCompressedTagTablePath("");
    EXPECT_EQ(v_->CompressedTagTablePath(), "");
    EXPECT_EQ(v_->CachePath(), folder_.string() + "/CTTagTableC.txt");
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    EXPECT_TRUE(fs::exists(folder_ / "CTTagTableC.txt"));
    v_->SetCompressedTagTablePath("/some/folder");
    EXPECT_EQ(v_->CompressedTagTablePath(), "/some/folder/");
    EXPECT_FALSE(v_->TagTablesRead());
}

TEST_F(TagTables, Derived006DefinitionsFollowThe008) {
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    const ConfigTags& b = v_->BlockFor("B");
    // A first entry of 0 would mean no range, and the loop below would begin at the unused slot 0.
    ASSERT_GT(b.Pointer006.First, 0);
    int count = 0;
    for (int i = b.Pointer006.First; i <= b.Pointer006.Last; ++i) {
        const FfdEntry& e = b.Ffd[static_cast<size_t>(i)];
        EXPECT_EQ(e.Tag, "006");
        EXPECT_EQ(e.MinLength, 18);
        for (int d = 1; d <= e.DataCount; ++d) {
            const int p = e.Data[static_cast<size_t>(d)].Position;
            // Position 1 of an 006 is the form of material, so derived data start at 2. The shift
            // from the 008 is 17: 008/18 is position 19 there and 2 here, and 008/34 is position
            // 35 there and 18 here. Slots with -1 hold no position and are allowed.
            EXPECT_TRUE(p == -1 || (p >= 2 && p <= 18)) << p;
        }
        ++count;
    }
    EXPECT_EQ(count, 7);  // one per material kind, none for the common definition
    EXPECT_NE(DataAt(b, "006", "at", 2), nullptr);  // books 008/18 is 006/01
}

// Text outside braces gets kind 0, a "#" group 1 and a "!" group 2. An "@" group gets 4 where
// another beginning with the same code follows, as gh before gi, and otherwise 5, as ab, ba and
// cd. The anchored string takes the character right after "!", even a closing brace. Odd input is
// kept, not refused: "{ab}" leaves "{ab" with its opening brace, and the empty group in "{#}ab"
// passes its kind to the text after it.
TEST(SubfieldOrder, ParsesGroupsAndMarks) {
    IsolateUserConfiguration();
    CertanClassUtf8 v;
    struct Case {
        const char* spec;
        std::vector<std::pair<int, std::string>> entries;
        const char* anchored;
    } cases[] = {
        {"ab{#cd}{!ef}{@gh}{@gi}", {{0, "ab"}, {1, "cd"}, {2, "ef"}, {4, "gh"}, {5, "gi"}}, "e"},
        {"{ab}", {{0, "{ab"}}, ""},
        {"{#}ab", {{1, "ab"}}, ""},
        {"{!}a", {{2, "a"}}, "}"},
        {"ab{", {{0, "ab"}, {0, "{"}}, ""},
        {"{@ab}{@ba}{@cd}", {{5, "ab"}, {5, "ba"}, {5, "cd"}}, ""},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        VfdEntry e;
        v.ParseSubfieldOrderSpec(e, c.spec);
        // Asserted, not only expected, since the loop below indexes as many entries as the case
        // lists. Entries start at slot 1, hence k + 1.
        ASSERT_EQ(e.SfdOrderLast, static_cast<int>(c.entries.size())) << c.spec;
        for (size_t k = 0; k < c.entries.size(); ++k) {
            EXPECT_EQ(e.SfdOrder[k + 1].Kind, c.entries[k].first) << c.spec;
            EXPECT_EQ(e.SfdOrder[k + 1].Codes, c.entries[k].second) << c.spec;
        }
        EXPECT_EQ(e.SfdOrderAnchored, c.anchored) << c.spec;
    }
    VfdEntry five;
    v.ParseSubfieldOrderSpec(five, "{#a}{#b}{#c}{#d}{#e}");
    EXPECT_EQ(five.SfdOrderMax, 6);
}

// The first entry of a tag in its hundred's range whose formats hold the kind: an entry
// outside its hundred's range is not met, a tag that is not three digits is compared as
// it is, and a block filled again, grown or given other ranges is searched as it now stands.
TEST(FindVfd, FirstEntryOfTheTagInItsHundredForTheKind) {
    ConfigTags b;
    // GrowVfd adds a slot and moves VfdLast to it, so tag and formats go into the new last entry.
    // The ranges are not worked out from the tags; each use sets them by hand afterwards.
    const auto fill = [&b](const std::vector<std::pair<std::string, std::string>>& entries) {
        ResetConfigTags(b);
        for (const auto& [tag, formats] : entries) {
            ASSERT_TRUE(GrowVfd(b));
            b.Vfd[static_cast<size_t>(b.VfdLast)].Tag = tag;
            b.Vfd[static_cast<size_t>(b.VfdLast)].Formats = formats;
        }
    };
    fill({{"100", "A"}, {"110", "AB"}, {"100", "B"}, {"245", "B"}, {"1X0", "B"}, {"245", "BD"}, {"246", "B"}});
    // The index is the tag's first digit. Entry 4 is a 245 placed among the 1xx entries, so a
    // search for 245 must answer 6, the first in range 2, and not 4.
    b.VfdPointers[1] = {1, 5};
    b.VfdPointers[2] = {6, 7};
    const struct {
        const char* tag;
        const char* kind;
        int entry;
    } cases[] = {
        {"100", "", 1}, {"100", "A", 1}, {"100", "B", 3}, {"100", "Q", 0}, {"110", "B", 2}, {"245", "", 6},
        {"245", "D", 6}, {"246", "A", 0}, {"1X0", "", 5}, {"130", "", 0}, {"300", "", 0}, {"10", "", 0},
    };
    // An empty kind takes the first entry of the tag. 100 for B passes over entry 1, whose formats
    // are "A", and gives 3; 245 for D gives 6, since "BD" contains it. 300 gives 0 because no
    // range was set for its hundred.
    for (const auto& c : cases) EXPECT_EQ(FindVfd(b, c.tag, c.kind), c.entry) << c.tag << " " << c.kind;

    // The same number of entries, other tags, the same ranges.
    fill({{"130", "A"}, {"100", "AB"}, {"150", "B"}, {"100", "A"}, {"1X0", "B"}, {"246", "B"}, {"245", "B"}});
    b.VfdPointers[1] = {1, 5};
    b.VfdPointers[2] = {6, 7};
    EXPECT_EQ(FindVfd(b, "130", ""), 1);
    EXPECT_EQ(FindVfd(b, "100", "B"), 2);
    EXPECT_EQ(FindVfd(b, "150", ""), 3);
    EXPECT_EQ(FindVfd(b, "245", ""), 7);
    // Entry 2 was 110 before the refill, so an answer remembered from the earlier search would
    // show here.
    EXPECT_EQ(FindVfd(b, "110", ""), 0);

    // A range made shorter, then an entry appended to it.
    b.VfdPointers[1] = {1, 2};
    // Entry 3, the 150, now lies outside the range 1 to 2 and is not met, though it is still in
    // the block.
    EXPECT_EQ(FindVfd(b, "150", ""), 0);
    EXPECT_EQ(FindVfd(b, "100", "A"), 2);
    ASSERT_TRUE(GrowVfd(b));
    b.Vfd[static_cast<size_t>(b.VfdLast)].Tag = "111";
    b.Vfd[static_cast<size_t>(b.VfdLast)].Formats = "A";
    // The appended entry is number 8, so the range becomes 1 to 8. It covers the 2xx entries as
    // well, and brings the 150 at 3 back into reach.
    b.VfdPointers[1] = {1, b.VfdLast};
    EXPECT_EQ(FindVfd(b, "111", "A"), b.VfdLast);
    EXPECT_EQ(FindVfd(b, "150", ""), 3);
}

// The validator's tables read again after the cataloguer changed the field list: the
// heading tag 100 listed as 199 is found as 199 and no longer as 100.
TEST_F(TagTables, FieldsListedAnewAreFoundAfterTheTablesAreReadAgain) {
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    ASSERT_GT(FindVfd(v_->BlockFor("A"), "100", "A"), 0);
    ASSERT_EQ(FindVfd(v_->BlockFor("A"), "199", "A"), 0);
    std::string master;
    ASSERT_TRUE(ReadWholeFile(folder_ / "master.cfg", master));
    const size_t section = master.find("[Authority Fields]");
    ASSERT_NE(section, std::string::npos);
    // The search starts at the authority section, so a like line in an earlier list is not the one
    // changed.
    const size_t heading = master.find("=100 0 Heading-Personal Name", section);
    ASSERT_NE(heading, std::string::npos);
    // The offset passes over the "=", and three digits replace three, so the rest of the line
    // stays in place.
    master.replace(heading + 1, 3, "199");
    std::ofstream(folder_ / "master.cfg", std::ios::binary) << master;
    // Without the old cache the reading must use the changed master table.
    fs::remove(folder_ / "CTTagTableC.txt");
    v_->SetTagTablePath(folder_.string());
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    EXPECT_EQ(FindVfd(v_->BlockFor("A"), "100", "A"), 0);
    EXPECT_GT(FindVfd(v_->BlockFor("A"), "199", "A"), 0);
}

TEST_F(TagTables, ExposeMarcDataGivesTheDefinitionsOfAnAuthorityTag) {
    EXPECT_TRUE(v_->ExposeMarcData("A", "100"));
    EXPECT_NE(v_->ExposedMarcData_SfdString().find("aN*"), std::string::npos);
    EXPECT_NE(v_->ExposedMarcdata_Ind1().find('1'), std::string::npos);
    EXPECT_NE(v_->ExposedMarcData_Ind2().find(' '), std::string::npos);
    for (const char* tag : {"008", "009", "abc", "999x"}) {
        EXPECT_FALSE(v_->ExposeMarcData("A", tag)) << tag;
        // The call for 100 succeeded just before, so an empty string shows that a refused tag also
        // clears what an earlier call exposed.
        EXPECT_EQ(v_->ExposedMarcData_SfdString(), "");
    }
    EXPECT_FALSE(v_->ExposeMarcData("Q", "100"));
    EXPECT_TRUE(v_->ExposeMarcData("M", "245"));
}

// A block of the cache is parsed when it is first asked for. Asked for in any order, from
// the cache as written or from one whose authority sections come first (parsed in one pass
// in the file's order then), the blocks hold what the cache holds: written out again they
// make the cache as written, octet for octet. A section given again later in the file is
// the one that stands, whichever block is asked for first.
TEST_F(TagTables, BlocksParsedWhenFirstAskedForHoldWhatTheCacheHolds) {
    v_->ValidateMarcRecordReadUpTagTablesEtc();
    std::string written;
    ASSERT_TRUE(ReadWholeFile(folder_ / "CTTagTableC.txt", written));
    const size_t bib = written.find("[BTagPointers]\r\n");
    const size_t auth = written.find("[ATagPointers]\r\n");
    const size_t hold = written.find("[HTagPointers]\r\n");
    const size_t end = written.find("[CacheEnd] ");
    // This order is needed before the text is cut: the lengths below are differences of these
    // offsets, and unsigned subtraction would wrap if a section came earlier than assumed.
    ASSERT_TRUE(bib < auth && auth < hold && hold < end && end != std::string::npos);
    const std::string authorityFirst = written.substr(0, bib) + written.substr(auth, hold - auth) +
                                       written.substr(bib, auth - bib) + written.substr(hold);
    // The added section stands before the end mark, whose sum and length are left as they were.
    // The text goes straight to ReadTagTablesCompressed, which is expected to take it all the
    // same.
    const std::string mandatoryAgain = written.substr(0, end) + "[BMandatoryFields]\r\n245\r\n" + written.substr(end);
    const std::vector<std::vector<std::string>> orders = {{"B", "A", "H"}, {"A", "H", "B"}, {"H", "B", "A"}, {"A"}, {}};
    for (const std::string* cache : std::vector<const std::string*>{&written, &authorityFirst, &mandatoryAgain}) {
        for (const std::vector<std::string>& order : orders) {
            SCOPED_TRACE((cache == &written ? "as written, " : cache == &authorityFirst ? "authority first, " : "245 again, ") +
                         std::to_string(order.size()) + " asked for, first " + (order.empty() ? "" : order[0]));
            fs::path folder;
            // A new validator for each order, so no block has been parsed by an earlier round.
            const std::unique_ptr<CertanClassUtf8> v = NewAuthorityValidator(folder);
            v->ReadTagTablesCompressed(*cache);
            for (const std::string& letter : order) {
                const int entries = v->BlockFor(letter).VfdLast;
                // Only A and B must hold variable fields; for H the call matters just for its
                // place in the order.
                if (letter != "H") {
                    EXPECT_GT(entries, 0);
                }
            }
            if (cache == &mandatoryAgain) {
                // The later list replaces the earlier one and is not joined to it, also when A was
                // asked for first, and the authority list is untouched.
                EXPECT_EQ(v->BlockFor("B").MandatoryFields, "245");
                EXPECT_EQ(v->BlockFor("A").MandatoryFields, "001 008 040");
                continue;
            }
            // Called only when no block was asked for. With the order of A alone, the dump itself
            // has to bring in B and H, or the file would not match.
            if (order.empty()) v->FinishCachedTagTables();
            v->SetCompressedTagTablePath(folder.string());
            v->DumpTagTablesCompressed();
            std::string again;
            ASSERT_TRUE(ReadWholeFile(folder / "CTTagTableC.txt", again));
            // Compared inside EXPECT_TRUE so that a failure prints two sizes instead of two whole
            // cache files.
            EXPECT_TRUE(again == written) << again.size() << " octets against " << written.size();
        }
    }
}
