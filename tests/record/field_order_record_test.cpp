#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "iso2709_builder.h"
#include "marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"
#include "record/order/field_order_defaults.h"
#include "record/order/refused_rows.h"

namespace {

using marc_test::D;
const std::string kConfig = DARO_CONFIG_DIR;

using Fields = std::vector<std::pair<std::string, std::string>>;

// An ISO 2709 authority record in UTF-8 with the fields in the order given; data fields
// carry their indicators at the start of the text.
std::string AuthorityRecord(const Fields& fields) {
    return test_records::BuildRecordOfTexts("00000nz  a2200000n  4500", fields);
}

std::vector<std::string> TagList(Utf8MarcRecordClass& record) {
    std::vector<std::string> tags;
    if (!record.FldMoveFirst(true)) return tags;
    do tags.push_back(record.FldTag());
    while (record.FldMoveNext(true));
    return tags;
}

TEST(FldOrderFolder, LoadsTheOrderFilesOnce) {
    Utf8MarcRecordClass record;
    record.SetFldOrderFolder(kConfig);
    EXPECT_EQ(record.FldOrderFolder(), kConfig + "/");
    const auto& auth = record.FldOrderTableOf(Utf8MarcRecordClass::kGroupAuthority);
    ASSERT_EQ(auth.FldOrderCount, 13);
    EXPECT_EQ(auth.FldOrderRules[5].SortMethod, 5);  // 400-499 by reference
    EXPECT_EQ(auth.FldOrderRules[6].EndTag, "589");  // the see-also tracings by reference
    EXPECT_EQ(auth.FldOrderRules[7].BeginTag, "590");  // the local 59X by tag, after them
    EXPECT_EQ(auth.FldOrderRules[7].SortMethod, 6);
    EXPECT_EQ(auth.FldOrderRules[13].BeginTag, "001");
    EXPECT_TRUE(record.PairingSwitchesOf(Utf8MarcRecordClass::kGroupAuthority).Paired880);
    EXPECT_TRUE(record.PairingSwitchesOf(Utf8MarcRecordClass::kGroupBibliographic).PairedLc880);
    EXPECT_EQ(record.SfdOrderTableOf(Utf8MarcRecordClass::kGroupAuthority).patterns.size(), 66u);

    // The same folder again, with or without its separator, is not read again.
    record.ClearFldOrder("A");
    record.SetFldOrderFolder(kConfig + "/");
    record.SetFldOrderFolder(kConfig);
    EXPECT_EQ(record.FldOrderTableOf(Utf8MarcRecordClass::kGroupAuthority).FldOrderCount, 0);
    record.SetFldOrderFolder("");
    EXPECT_EQ(record.FldOrderFolder(), kConfig + "/");
}

TEST(FldOrderFolder, FolderWithoutOrderFiles) {
    Utf8MarcRecordClass record;
    const std::string folder = std::string(DARO_FIXTURES_DIR) + "/normalize";
    const std::size_t otherPatterns = record.SfdOrderTableOf(Utf8MarcRecordClass::kGroupOther).patterns.size();
    record.SetFldOrderFolder(folder);
    for (int group : {Utf8MarcRecordClass::kGroupAuthority, Utf8MarcRecordClass::kGroupBibliographic,
                      Utf8MarcRecordClass::kGroupHoldings}) {
        const auto& table = record.FldOrderTableOf(group);
        ASSERT_EQ(table.FldOrderCount, 1) << group;
        EXPECT_EQ(table.FldOrderRules[1].BeginTag, "001");
        EXPECT_EQ(table.FldOrderRules[1].EndTag, "999");
        EXPECT_EQ(table.FldOrderRules[1].SortMethod, 2);
        EXPECT_TRUE(record.SfdOrderTableOf(group).patterns.empty()) << group;
    }
    EXPECT_EQ(record.SfdOrderTableOf(Utf8MarcRecordClass::kGroupOther).patterns.size(), otherPatterns);
}

TEST(FldOrderFolder, IgnoredWhileTheRecordHoldsFields) {
    Utf8MarcRecordClass record;
    record.NewRecord("z", "");
    ASSERT_GT(record.FldCount(), 0);
    record.SetFldOrderFolder(kConfig);
    EXPECT_EQ(record.FldOrderFolder(), "");
    const int before = record.FldOrderTableOf(Utf8MarcRecordClass::kGroupAuthority).FldOrderCount;
    record.SetFldOrder("A", "100", "199", 6);
    record.ClearFldOrder("A");
    EXPECT_EQ(record.FldOrderTableOf(Utf8MarcRecordClass::kGroupAuthority).FldOrderCount, before);
}

TEST(FieldOrderOnRead, FieldsComeOutInFilingOrder) {
    const std::string out = AuthorityRecord({{"001", "n  123"},
                                             {"008", "000000n| aznnnaabn          |a aaa      "},
                                             {"670", "  " + D + "aA source"},
                                             {"100", "1 " + D + "d1900-" + D + "aSmith, John,"},
                                             {"670", "  " + D + "aAn earlier source"},
                                             {"400", "1 " + D + "aSmith, J."}});
    Utf8MarcRecordClass record;
    record.SetFldOrderFolder(kConfig);
    record.SetMarcRecordIn(out);
    EXPECT_EQ(TagList(record), (std::vector<std::string>{"001", "008", "100", "400", "670", "670"}));
    EXPECT_TRUE(record.MarcRecordModified());
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    EXPECT_EQ(record.FldText(), D + "aSmith, John," + D + "d1900-");
    ASSERT_TRUE(record.FldFindFirst("670", ""));
    EXPECT_EQ(record.FldText(), D + "aA source");  // sources keep the order entered

    const std::string inOrder = AuthorityRecord({{"001", "n  123"},
                                                 {"008", "000000n| aznnnaabn          |a aaa      "},
                                                 {"100", "1 " + D + "aSmith, John"},
                                                 {"670", "  " + D + "aA source"}});
    record.SetMarcRecordIn(inOrder);
    EXPECT_FALSE(record.MarcRecordModified());
}

// A record is filed by the rules of its own kind whatever the same record object read
// before: a classification record (Leader/06 "w", no order file of its own) comes out in
// tag order when it is the first record read and after an authority or a bibliographic one.
TEST(FieldOrderOnRead, RecordOfAnotherKindFilesAsWhenReadFirst) {
    const std::string classification =
        test_records::BuildRecordOfTexts("00000nw  a2200000n  4500", {{"153", "  " + D + "aQA76.73" + D + "hComputers"},
                                                                       {"001", "cl 123"},
                                                                       {"008", "000000aaaaaaaa"}});
    const std::string authority = AuthorityRecord({{"001", "n  123"}, {"100", "1 " + D + "aSmith, John"}});
    const std::string bibliographic =
        test_records::BuildRecordOfTexts(marc_test::kBibliographicLeader, {{"245", "10" + D + "aA title"}});
    const std::vector<std::string> expected{"001", "008", "153"};
    for (const std::string* before : {static_cast<const std::string*>(nullptr), &authority, &bibliographic}) {
        Utf8MarcRecordClass record;
        record.SetFldOrderFolder(kConfig);
        if (before) record.SetMarcRecordIn(*before);
        record.SetMarcRecordIn(classification);
        EXPECT_EQ(TagList(record), expected) << (before ? before->substr(0, 24) : "read first");
    }
}

// The same record read again and again by one record object, the rules changed between
// the readings: the built-in rules file every tag unordered (the fields stay as read), the
// shipped order file files them by tag and by reference, a table of one pattern puts 100
// $d before $a where the default patterns put $a, then $d, then $v, the default patterns
// come back when that table is emptied, and a field table emptied and given one unordered
// rule leaves the fields as read again.
TEST(FieldOrderOnRead, EachRecordIsFiledByTheRulesInForceWhenItIsRead) {
    const std::string out = AuthorityRecord({{"001", "n  123"},
                                             {"008", "000000n| aznnnaabn          |a aaa      "},
                                             {"670", "  " + D + "aA source"},
                                             {"100", "1 " + D + "vCorrespondence" + D + "d1900-" + D + "aSmith, John,"},
                                             {"670", "  " + D + "aAn earlier source"},
                                             {"400", "1 " + D + "aSmith, J."}});
    const std::vector<std::string> asRead{"001", "008", "670", "100", "670", "400"};
    const std::vector<std::string> byTag{"001", "008", "100", "400", "670", "670"};
    const std::string byDefault = D + "aSmith, John," + D + "d1900-" + D + "vCorrespondence";
    const std::string dFirst = D + "d1900-" + D + "aSmith, John," + D + "vCorrespondence";
    Utf8MarcRecordClass record;
    auto read = [&](const std::vector<std::string>& tags, const std::string& heading, const char* step) {
        record.SetMarcRecordIn(out);
        EXPECT_EQ(TagList(record), tags) << step;
        ASSERT_TRUE(record.FldFindFirst("100", "")) << step;
        EXPECT_EQ(record.FldText(), heading) << step;
        record.SetMarcRecordIn("");  // the rules change only while the record is empty
    };
    read(asRead, byDefault, "built-in rules");
    ASSERT_TRUE(record.ReadFieldOrderTables("A", kConfig + "/authsup.cfg"));
    read(byTag, byDefault, "field order file");
    record.ClearSfdOrder("A");
    record.SetSfdOrder("A", "100", "da");
    read(byTag, dFirst, "subfield table of one pattern");
    record.ClearSfdOrder("A");
    read(byTag, byDefault, "subfield table emptied");
    record.ClearFldOrder("A");
    record.SetFldOrder("A", "000", "999", FieldOrderDefaults::kMethodUnordered);
    read(asRead, byDefault, "field table of one unordered rule");
}

TEST(FieldOrderOnAdd, PairedFieldFilesAfterItsPartner) {
    Utf8MarcRecordClass record;
    record.SetFldOrderFolder(kConfig);
    record.NewRecord("z", "");
    record.FldAdd("670", "  ", D + "aSource");
    record.FldAdd("880", "1 ", D + "6100-01/(N" + D + "aVernacular");
    record.FldAdd("400", "1 ", D + "aOther");
    record.FldAdd("100", "1 ", D + "6880-01" + D + "aName");
    std::vector<std::string> tags = TagList(record);
    std::vector<std::string> headings(tags.begin() + (tags.size() - 4), tags.end());
    EXPECT_EQ(headings, (std::vector<std::string>{"100", "880", "400", "670"}));
}

// Fields added out of order come out as the shipped order files file them: by tag, each
// hundred's rule in turn; authority sources (670, filed by its hundred alone) in the order
// entered among the 66X and 67X notes; an 880 right after the field its $6 names, and
// a field's own $6 pairing it whichever rule files the field.
TEST(FieldOrderOnAdd, FieldsFiledByTagComeOutAsTheOrderFilesSay) {
    struct Case {
        const char* recordType;
        Fields added;  // tag, indicators and text
        std::vector<std::string> filed;  // tag and the text's first subfield
    };
    const Case cases[] = {
        {"a",
         {{"500", D + "aSecond note"}, {"880", D + "6245-01" + D + "aVernacular title"},
          {"245", D + "6880-01" + D + "aTitle"}, {"100", D + "aAuthor"}, {"050", D + "aPQ1"},
          {"020", D + "a2070360024"}, {"010", D + "a  50012345 "}, {"900", D + "aLocal"}, {"830", D + "aSeries"},
          {"700", D + "aAdded"}, {"650", D + "aSubject"}, {"500", D + "aThird note"},
          {"300", D + "a200 p."}, {"490", D + "aSeries statement"}},
         {"010 a  50012345 ", "020 a2070360024", "050 aPQ1", "100 aAuthor", "245 6880-01",
          "880 6245-01", "300 a200 p.", "490 aSeries statement", "500 aSecond note", "500 aThird note",
          "650 aSubject", "700 aAdded", "830 aSeries", "900 aLocal"}},
        {"z",
         {{"670", D + "aSource one"}, {"100", D + "6880-01" + D + "aName"}, {"675", D + "aNot found"},
          {"040", D + "aDLC"}, {"670", D + "aSource two"}, {"667", D + "aNote"}, {"010", D + "an 50012345"},
          {"880", D + "6100-01" + D + "aVernacular name"}, {"400", D + "aOther"}, {"670", D + "aSource three"}},
         {"010 an 50012345", "040 aDLC", "100 6880-01", "880 6100-01", "400 aOther", "667 aNote",
          "670 aSource one", "670 aSource two", "670 aSource three", "675 aNot found"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recordType);
        Utf8MarcRecordClass record;
        record.SetFldOrderFolder(kConfig);
        record.NewRecord(c.recordType, c.recordType == std::string("a") ? "m" : "");
        std::vector<std::string> before = TagList(record);
        for (const auto& [tag, text] : c.added) record.FldAdd(tag, tag == "650" ? " 0" : "  ", text);
        std::vector<std::string> filed;
        ASSERT_TRUE(record.FldMoveFirst(true));
        do {
            const std::string text = record.FldText();
            if (record.FldTag() >= "010" && text.size() > 1)
                filed.push_back(record.FldTag() + " " + text.substr(1, text.find(D, 1) - 1));
        } while (record.FldMoveNext(true));
        EXPECT_EQ(filed, c.filed);
    }
}

TEST(FieldOrderOnAdd, SubfieldsAndTheSwitches) {
    Utf8MarcRecordClass record;
    EXPECT_TRUE(record.TestFieldOrder());
    EXPECT_TRUE(record.TestSubfieldOrder());
    record.NewRecord("z", "");
    record.FldAdd("100", "1 ", D + "d1900-" + D + "aName");
    EXPECT_EQ(record.FldText(), D + "aName" + D + "d1900-");
    // A tag without a pattern keeps its subfields as added.
    record.FldAdd("853", "  ", D + "8x" + D + "a1");
    EXPECT_EQ(record.FldText(), D + "8x" + D + "a1");

    record.SetTestSubfieldOrder(false);
    EXPECT_FALSE(record.TestSubfieldOrder());
    record.FldAdd("110", "2 ", D + "bUnit" + D + "aBody");
    EXPECT_EQ(record.FldText(), D + "bUnit" + D + "aBody");
    record.SetTestFieldOrder(false);
    EXPECT_FALSE(record.TestFieldOrder());
}

}  // namespace

namespace {

TEST(SortingIndicatorFor653Field, StoresOneDigit) {
    struct Case {
        const char* value;
        const char* stored;
    } cases[] = {
        {"3", "3"}, {" 3 ", "3"}, {"12", "1"}, {"x", "9"}, {"", "9"}, {"   ", "9"}, {"a5", "9"}, {"0", "0"},
    };
    Utf8MarcRecordClass record;
    for (const Case& c : cases) {
        record.SetSortingIndicatorFor653Field(c.value);
        EXPECT_EQ(record.SortingIndicatorFor653Field(), c.stored) << '"' << c.value << '"';
    }
}

}  // namespace

namespace {

// What a record's order tables file by: every rule, the 880 switches and the subfield
// patterns of the three families that have order files.
std::string OrderTablesOf(const Utf8MarcRecordClass& record) {
    std::string text = record.FldOrderFolder() + "\n";
    for (int group : {Utf8MarcRecordClass::kGroupAuthority, Utf8MarcRecordClass::kGroupBibliographic,
                      Utf8MarcRecordClass::kGroupHoldings}) {
        const FieldOrderTable& table = record.FldOrderTableOf(group);
        for (int i = 1; i <= table.FldOrderCount; ++i) {
            const FieldOrderRule& rule = table.FldOrderRules[static_cast<std::size_t>(i)];
            text += rule.BeginTag + "-" + rule.EndTag + " " + std::to_string(rule.SortMethod) + "\n";
        }
        const auto pairing = record.PairingSwitchesOf(group);
        text += std::string("paired ") + (pairing.Paired880 ? "1" : "0") + (pairing.PairedLc880 ? "1" : "0") + "\n";
        const SubfieldOrderTable& patterns = record.SfdOrderTableOf(group);
        for (std::size_t i = 0; i < patterns.patterns.size(); ++i)
            text += patterns.patterns[i].tag + " " + std::to_string(patterns.patterns[i].groups.size()) + " " +
                    patterns.patterns[i].repeatedCodes + "\n";
    }
    return text;
}

}  // namespace

// The working records take a folder together: the first that takes it reads the order
// files and the others copy its tables. Each must end as SetFldOrderFolder alone leaves it,
// whatever it held before: nothing yet, another folder's tables, rules changed by hand
// after a record was read (a subfield pattern then current), fields (refused), or the
// folder already (kept as it stands, not read again).
TEST(FldOrderFolder, RecordsTakingAFolderTogetherEndAsEachTakingItAlone) {
    const std::string authority = AuthorityRecord({{"001", "n  123"},
                                                   {"008", "000000n| aznnnaabn          |a aaa      "},
                                                   {"670", "  " + D + "aA source"},
                                                   {"100", "1 " + D + "d1900-" + D + "aSmith, John,"},
                                                   {"400", "1 " + D + "aSmith, J."}});
    const std::string bibliographic = test_records::BuildRecordOfTexts(
        marc_test::kBibliographicLeader,
        {{"650", " 0" + D + "aCats."}, {"245", "10" + D + "aA title"}, {"100", "1 " + D + "aSmith, John."}});
    const std::string otherFolder = std::string(DARO_FIXTURES_DIR) + "/normalize";
    struct Start {
        const char* name;
        std::function<void(Utf8MarcRecordClass&)> make;
    };
    const std::vector<Start> starts = {
        {"new", [](Utf8MarcRecordClass&) {}},
        {"another folder", [&](Utf8MarcRecordClass& r) { r.SetFldOrderFolder(otherFolder); }},
        {"changed by hand after a reading",
         [&](Utf8MarcRecordClass& r) {
             r.SetFldOrderFolder(otherFolder);
             r.SetMarcRecordIn(authority);
             r.SetMarcRecordIn(std::string());
             r.ClearFldOrder("A");
             r.SetFldOrder("A", "100", "199", 6);
             r.SetSfdOrder("A", "100", "da");
         }},
        {"holding fields", [&](Utf8MarcRecordClass& r) { r.SetMarcRecordIn(authority); }},
        {"the folder already",
         [&](Utf8MarcRecordClass& r) {
             r.SetFldOrderFolder(kConfig);
             r.ClearFldOrder("A");
         }},
    };
    // Every start first and every start after the others: the record that reads the files
    // is then one of each kind.
    for (std::size_t first = 0; first < starts.size(); ++first) {
        std::vector<std::unique_ptr<Utf8MarcRecordClass>> alone, together;
        std::vector<Utf8MarcRecordClass*> records;
        for (std::size_t k = 0; k < starts.size(); ++k) {
            const Start& start = starts[(first + k) % starts.size()];
            alone.push_back(std::make_unique<Utf8MarcRecordClass>());
            together.push_back(std::make_unique<Utf8MarcRecordClass>());
            start.make(*alone.back());
            start.make(*together.back());
            records.push_back(together.back().get());
        }
        for (auto& r : alone) r->SetFldOrderFolder(kConfig);
        Utf8MarcRecordClass::SetFldOrderFolderOfAll(records, kConfig);
        for (std::size_t k = 0; k < starts.size(); ++k) {
            const char* name = starts[(first + k) % starts.size()].name;
            SCOPED_TRACE(std::string(name) + ", " + starts[first].name + " first");
            EXPECT_EQ(OrderTablesOf(*together[k]), OrderTablesOf(*alone[k]));
            if (together[k]->FldCount() > 0) {
                EXPECT_EQ(together[k]->FldOrderFolder(), "");
                continue;
            }
            for (const std::string* text : {&authority, &bibliographic}) {
                alone[k]->SetMarcRecordIn(*text);
                together[k]->SetMarcRecordIn(*text);
                EXPECT_EQ(together[k]->MarcRecordOut(), alone[k]->MarcRecordOut());
                EXPECT_EQ(TagList(*together[k]), TagList(*alone[k]));
            }
            if (std::string(name) == "new") {
                // The shipped order file's filing: by tag, the 400 by reference, the sources
                // as entered, and $a before $d in the heading.
                together[k]->SetMarcRecordIn(authority);
                EXPECT_EQ(TagList(*together[k]), (std::vector<std::string>{"001", "008", "100", "400", "670"}));
                ASSERT_TRUE(together[k]->FldFindFirst("100", ""));
                EXPECT_EQ(together[k]->FldText(), D + "aSmith, John," + D + "d1900-");
            }
        }
    }
}

// A family's subfield orders are read from the order file's lines when a record of the
// family is first filed; the record objects given the folder share that reading, and an
// order one of them sets afterwards is its own. The shipped "authsup.cfg" files $a before
// the $d of a personal name (100=6a{#qbcdek}...).
TEST(FldOrderFolder, SubfieldOrdersReadWhenFirstUsedStayEachRecordsOwn) {
    const std::string bibliographic = test_records::BuildRecordOfTexts(
        "00000nam a2200000 a 4500", {{"001", "b  123"}, {"245", "10" + D + "aA title"}});
    const std::string authority =
        AuthorityRecord({{"001", "n  123"}, {"100", "1 " + D + "d1900-" + D + "aSmith, John,"}});
    Utf8MarcRecordClass first, second;
    first.SetFldOrderFolder(kConfig);
    second.SetFldOrderFolder(kConfig);
    first.SetMarcRecordIn(bibliographic);
    first.SetMarcRecordIn(std::string());
    second.SetSfdOrder("A", "100", "da");
    Utf8MarcRecordClass third;
    third.SetFldOrderFolder(kConfig);
    const struct {
        const char* name;
        Utf8MarcRecordClass& record;
        std::string heading;
    } cases[] = {
        {"read the folder, filed a bibliographic record", first, D + "aSmith, John," + D + "d1900-"},
        {"set its own order of the 100", second, D + "d1900-" + D + "aSmith, John,"},
        {"given the folder afterwards", third, D + "aSmith, John," + D + "d1900-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.record.SetMarcRecordIn(authority);
        ASSERT_TRUE(c.record.FldFindFirst("100", ""));
        EXPECT_EQ(c.record.FldText(), c.heading);
    }
}

namespace {

// A folder of its own under the tests' temporary folder, holding copies of the shipped order
// files dated `past`: an edit made in the test is then a change of the file's time.
std::filesystem::path CopyOfTheOrderFiles(const std::string& name, std::filesystem::file_time_type past) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(::testing::TempDir()) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* file : {"authsup.cfg", "bibsup.cfg", "holdsup.cfg"}) {
        fs::copy_file(fs::path(kConfig) / file, folder / file);
        fs::last_write_time(folder / file, past);
    }
    return folder;
}

}  // namespace

// The order files are read when a record first needs its order, and the tables read from a
// folder serve the next record given it only while its files are the same. An order file
// edited in between (the cataloguer's own "authsup.cfg") is what the next record files by;
// a record that has read the folder keeps what it read.
TEST(FldOrderFolder, ARecordGivenTheFolderAfterAnOrderFileChangedReadsTheNewFile) {
    namespace fs = std::filesystem;
    const auto past = fs::file_time_type::clock::now() - std::chrono::seconds(30);
    const fs::path folder = CopyOfTheOrderFiles("order-files-edited", past);
    const std::string authority = AuthorityRecord({{"001", "n  123"},
                                                   {"670", "  " + D + "aA source"},
                                                   {"100", "1 " + D + "aSmith, John"}});
    Utf8MarcRecordClass before;
    before.SetFldOrderFolder(folder.string());
    EXPECT_EQ(before.FldOrderTableOf(Utf8MarcRecordClass::kGroupAuthority).FldOrderCount, 13);
    Utf8MarcRecordClass sameFiles;
    sameFiles.SetFldOrderFolder(folder.string());
    EXPECT_EQ(OrderTablesOf(sameFiles), OrderTablesOf(before));

    // The sources' rule (670 in the order entered) taken out: the 670 falls under no rule.
    std::string text;
    {
        std::ifstream in(folder / "authsup.cfg", std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t rule = text.find("Rule09=670 GENERIC");
    ASSERT_NE(rule, std::string::npos);
    text.erase(rule, text.find('\n', rule) + 1 - rule);
    {
        std::ofstream out(folder / "authsup.cfg", std::ios::binary | std::ios::trunc);
        out << text;
    }
    fs::last_write_time(folder / "authsup.cfg", past + std::chrono::seconds(10));

    Utf8MarcRecordClass after;
    after.SetFldOrderFolder(folder.string());
    const FieldOrderTable& edited = after.FldOrderTableOf(Utf8MarcRecordClass::kGroupAuthority);
    ASSERT_EQ(edited.FldOrderCount, 12);
    for (int i = 1; i <= edited.FldOrderCount; ++i)
        EXPECT_NE(edited.FldOrderRules[static_cast<std::size_t>(i)].BeginTag, "670");
    EXPECT_EQ(before.FldOrderTableOf(Utf8MarcRecordClass::kGroupAuthority).FldOrderCount, 13);
    fs::remove_all(folder);
}

// A record object's reading of an order file reports the rows the field order skips, with
// the file, the line and why, once for each state of the file: the next record given the
// folder reports nothing, an edit of the file (another state) is reported again, and a file
// cut short says so. Reports made before a sink is installed wait for it.
TEST(FldOrderFolder, TheRowsAnOrderFileReadingSkipsAreReportedOnceForEachStateOfTheFile) {
    namespace fs = std::filesystem;
    const auto past = fs::file_time_type::clock::now() - std::chrono::seconds(30);
    const fs::path folder = CopyOfTheOrderFiles("order-files-damaged", past);
    const fs::path file = folder / "authsup.cfg";
    const auto append = [&](const std::string& rows, std::chrono::seconds later) {
        std::ofstream(file, std::ios::binary | std::ios::app) << rows;
        fs::last_write_time(file, past + later);
    };
    // The shipped authsup.cfg has 99 lines, its last section [SubfieldOrder].
    append("10=az\n[Comments\nRule=100-199 TAG\n", std::chrono::seconds(5));
    ForgetRefusedRows();
    std::vector<RefusedRowsReport> reports;
    const auto read = [&folder] {
        Utf8MarcRecordClass record;
        record.SetFldOrderFolder(folder.string());
        return record.FldOrderTableOf(Utf8MarcRecordClass::kGroupAuthority).FldOrderCount;
    };
    EXPECT_EQ(read(), 13) << "no rule is taken from the damaged rows";
    SetRefusedRowsSink([&reports](const RefusedRowsReport& r) { reports.push_back(r); });
    ASSERT_EQ(reports.size(), 1u) << "the report waited for the sink";
    EXPECT_EQ(reports[0].file, file.string());
    const std::vector<std::pair<long, std::string>> expected = {
        {100, "the key is not a tag (three digits, or \"X\" for any digit)"},
        {101, "the section header has no \"]\""},
        {102, "the key is not a tag (three digits, or \"X\" for any digit)"}};
    std::vector<std::pair<long, std::string>> named;
    for (const RefusedRow& row : reports[0].rows) named.emplace_back(row.line, row.why);
    EXPECT_EQ(named, expected);
    EXPECT_EQ(reports[0].unendedLastLine, 0);
    reports.clear();
    read();
    EXPECT_TRUE(reports.empty()) << "the same state of the file is reported once";
    append("Rule09=670 GENERYC", std::chrono::seconds(10));
    read();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rows.size(), 4u);
    EXPECT_EQ(reports[0].unendedLastLine, 103);
    SetRefusedRowsSink({});
    ForgetRefusedRows();
    fs::remove_all(folder);
}

// An order file that is missing beside the other two, or is a folder, a named pipe or a link
// to a device, is reported once with the system's reason and what goes without it: the
// record's fields then keep the order they came in (the 005 before the 001 below), which no
// notice would otherwise tell. A folder with none of the three (a record object's folder of
// other lists) reports nothing.
TEST(FldOrderFolder, AnOrderFileThatCannotBeReadIsReportedOnce) {
    namespace fs = std::filesystem;
    const auto past = fs::file_time_type::clock::now() - std::chrono::seconds(30);
    const std::string authority = AuthorityRecord({{"005", "20240101120000.0"},
                                                   {"001", "n  123"},
                                                   {"100", "1 " + D + "aSmith, John"}});
    struct Case {
        const char* damage;
        std::string reason;
    };
    const Case cases[] = {{"missing", "No such file or directory"},
                          {"folder", "Is a directory"},
                          {"pipe", "it is a named pipe, not a regular file"},
                          {"device", "it is a link to /dev/zero, a character device, not a regular file"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        const fs::path folder = CopyOfTheOrderFiles("order-file-unread-" + std::to_string(++n), past);
        const fs::path file = folder / "authsup.cfg";
        fs::remove(file);
        if (std::string(c.damage) == "folder") fs::create_directory(file);
        if (std::string(c.damage) == "pipe") {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        }
        if (std::string(c.damage) == "device") fs::create_symlink("/dev/zero", file);
        ForgetRefusedRows();
        std::vector<RefusedRowsReport> reports;
        SetRefusedRowsSink([&reports](const RefusedRowsReport& r) { reports.push_back(r); });
        const auto fieldTags = [&] {
            Utf8MarcRecordClass record;
            record.SetFldOrderFolder(folder.string());
            record.SetMarcRecordIn(authority);
            return TagList(record);
        };
        EXPECT_EQ(fieldTags(), (std::vector<std::string>{"005", "001", "100"}));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].file, file.string());
        EXPECT_EQ(reports[0].unreadable, c.reason);
        EXPECT_EQ(reports[0].without, "Records are not put in the field and subfield order it gives.");
        reports.clear();
        fieldTags();
        EXPECT_TRUE(reports.empty()) << "reported once";
        SetRefusedRowsSink({});
        fs::remove_all(folder);
    }
    // A folder without order files, and the shipped ones: nothing to report; the shipped
    // authsup.cfg files the 001 first.
    const fs::path bare = fs::path(::testing::TempDir()) / "order-files-none";
    fs::remove_all(bare);
    fs::create_directories(bare);
    for (const fs::path& folder : {bare, CopyOfTheOrderFiles("order-files-whole", past)}) {
        ForgetRefusedRows();
        std::vector<RefusedRowsReport> reports;
        SetRefusedRowsSink([&reports](const RefusedRowsReport& r) { reports.push_back(r); });
        Utf8MarcRecordClass record;
        record.SetFldOrderFolder(folder.string());
        record.SetMarcRecordIn(authority);
        if (folder != bare) {
            EXPECT_EQ(TagList(record), (std::vector<std::string>{"001", "005", "100"}));
        }
        EXPECT_TRUE(reports.empty()) << folder;
        SetRefusedRowsSink({});
        fs::remove_all(folder);
    }
    ForgetRefusedRows();
}

// The shipped order files give the built-in subfield orders, which the record objects given
// them share with those given no folder; an order file edited to differ from them (the
// cataloguer's own "bibsup.cfg", its 245 with $c first) is what the next record given the
// folder files by, while the records that read it before, or read no folder, keep the
// built-in order. Each family is filed by its own file: "bibsup.cfg" files the title proper
// first (245=6a{#bcfghknps}), "authsup.cfg" a personal name's $a before its $d.
TEST(FldOrderFolder, ARecordGivenTheFolderAfterASubfieldOrderChangedFilesByTheNewOrder) {
    namespace fs = std::filesystem;
    const auto past = fs::file_time_type::clock::now() - std::chrono::seconds(30);
    const fs::path folder = CopyOfTheOrderFiles("subfield-orders-edited", past);
    const std::string bibliographic = test_records::BuildRecordOfTexts(
        marc_test::kBibliographicLeader, {{"001", "b  123"}, {"245", "10" + D + "cBy someone." + D + "aA title /"}});
    const std::string authority =
        AuthorityRecord({{"001", "n  123"}, {"100", "1 " + D + "d1900-" + D + "aSmith, John,"}});
    const std::string shippedTitle = D + "aA title /" + D + "cBy someone.";
    const std::string editedTitle = D + "cBy someone." + D + "aA title /";
    const std::string heading = D + "aSmith, John," + D + "d1900-";
    Utf8MarcRecordClass noFolder, before;
    before.SetFldOrderFolder(folder.string());
    for (Utf8MarcRecordClass* record : {&noFolder, &before}) {
        record->SetMarcRecordIn(bibliographic);
        ASSERT_TRUE(record->FldFindFirst("245", ""));
        EXPECT_EQ(record->FldText(), shippedTitle);
    }

    std::string text;
    {
        std::ifstream in(folder / "bibsup.cfg", std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string row = "245=6a{#bcfghknps}";
    const std::size_t at = text.find(row);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, row.size(), "245=6c{#abfghknps}");
    {
        std::ofstream out(folder / "bibsup.cfg", std::ios::binary | std::ios::trunc);
        out << text;
    }
    fs::last_write_time(folder / "bibsup.cfg", past + std::chrono::seconds(10));

    Utf8MarcRecordClass after, afterNoFolder;
    after.SetFldOrderFolder(folder.string());
    const struct {
        const char* name;
        Utf8MarcRecordClass& record;
        std::string title;
    } cases[] = {
        {"no folder", noFolder, shippedTitle},
        {"read the folder before the edit", before, shippedTitle},
        {"given the folder after the edit", after, editedTitle},
        {"no folder, made after the edit", afterNoFolder, shippedTitle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.record.SetMarcRecordIn(bibliographic);
        ASSERT_TRUE(c.record.FldFindFirst("245", ""));
        EXPECT_EQ(c.record.FldText(), c.title);
        c.record.SetMarcRecordIn(authority);
        ASSERT_TRUE(c.record.FldFindFirst("100", ""));
        EXPECT_EQ(c.record.FldText(), heading);
    }
    fs::remove_all(folder);
}
