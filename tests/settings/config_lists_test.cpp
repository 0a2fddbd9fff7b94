#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "settings/config_lists.h"
#include "settings/configuration_notices.h"
#include "settings/main_window_lists.h"
#include "settings/option_set.h"
#include "settings/working_records.h"
#include "iso2709_builder.h"
#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"
#include "settings_test_support.h"

using namespace PellworthClassCode;

namespace {

const std::string kLists = std::string(DARO_FIXTURES_DIR) + "/settings/lists";

class ConfigListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FldOrderFolder_Let(kLists);
        ChoicesTabRetention_Let("TTTTTTTTT");
        RdaAppendixesSelected_Let("IJKLM");
    }
    TempConfigHome home;
};

TEST_F(ConfigListsTest, LanguageCodes) {
    Preview_LoadLanguageCodes();
    const ConfigListsState& c = ConfigLists();
    EXPECT_EQ(c.MarcLanguageNames, (std::vector<std::string>{"English -- eng", "French -- fre",
                                                              "English again -- eng",
                                                              "*Obsolete -- *zz"}));
    EXPECT_EQ(PellworthState().MarcLanguageIndex.at("eng"), 1);
    EXPECT_EQ(PellworthState().MarcLanguageCount, 4);
    EXPECT_EQ(c.Iso639LanguageNames, (std::vector<std::string>{"Ghotuo -- aaa"}));
}

TEST_F(ConfigListsTest, MusicMediums) {
    Preview_LoadMusicMediums();
    const ConfigListsState& c = ConfigLists();
    EXPECT_EQ(c.MusicMediumTerms, (std::vector<std::string>{"piano", "violin", "alto_saxophone"}));
    EXPECT_EQ(c.MusicMediumValues, (std::vector<std::string>{"mp2013015550", "", "mp3"}));
    EXPECT_EQ(PellworthState().MusicMediumIndex.at("violin"), 2);
}

TEST_F(ConfigListsTest, GeographicAreasAndCountries) {
    Preview_LoadGacs();
    EXPECT_EQ(ConfigLists().GacEntries,
              (std::vector<std::string>{"United States -- n-us---", "Great Britain -- e-uk---"}));
    EXPECT_EQ(PellworthState().GacIdentifiers.at("United States"), "http://id.example/n-us");
    EXPECT_EQ(PellworthState().GacIdentifiers.count("Great Britain"), 0u);

    std::string name = "california";
    EXPECT_EQ(Preview_GacForCountry(name), "UNITED STATES");
    EXPECT_EQ(name, "United States");
    name = "England";
    EXPECT_EQ(Preview_GacForCountry(name), "GREAT BRITAIN");
    EXPECT_EQ(name, "Great Britain");
    name = "France";
    EXPECT_EQ(Preview_GacForCountry(name), "FRANCE");
    EXPECT_EQ(name, "France");
    name = "Atlantis";
    EXPECT_EQ(Preview_GacForCountry(name), "");
    EXPECT_EQ(name, "Atlantis");  // kept
    name = "France";
    EXPECT_EQ(Preview_GacForCountry(name, "/nonexistent/folder"), "");
}

TEST_F(ConfigListsTest, RelationshipsFollowTheSelectedAppendixes) {
    RdaAppendixesSelected_Let("IJ");
    Field510ITexts_Let("");
    Preview_LoadRdaRelationships();
    const ConfigListsState& c = ConfigLists();
    std::vector<std::string> texts;
    for (const auto& t : c.Relationship510ITexts) texts.push_back(t.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Composer", "Composer of", "Author", "Librettist",
                                               "Librettist of", "Based on (work)",
                                               "Derivative (work)"}));
    EXPECT_EQ(c.RelationshipReciprocals.at(ComparisonForm("Composer")), "composer of");
    EXPECT_EQ(c.RelationshipReciprocals.at(ComparisonForm("composer of")), "Composer");
    EXPECT_EQ(c.RelationshipReciprocals.count(ComparisonForm("Author")), 0u);
    for (const auto& t : c.Relationship510ITexts) EXPECT_TRUE(t.Selected);

    Field510ITexts_Let("*Author*");
    Preview_LoadRdaRelationships();
    EXPECT_TRUE(c.Relationship510ITexts[2].Selected);
    EXPECT_FALSE(c.Relationship510ITexts[0].Selected);
    EXPECT_EQ(CollectSelected510ITexts(), "*Author*");

    RdaAppendixesSelected_Let("");
    Preview_LoadRdaRelationships();
    EXPECT_TRUE(c.Relationship510ITexts.empty());
}

TEST_F(ConfigListsTest, RelationshipChoicesOfTheMainWindow) {
    Field510ITexts_Let("*");
    ChoiceList none = Fill510IChoices(kSettingsApplication, "ChoicesTab");
    EXPECT_TRUE(none.Entries.empty());
    EXPECT_FALSE(none.Enabled);
    EXPECT_EQ(CopyChoicesToChangeField(none).Entries, (std::vector<std::string>{"NONE"}));

    Field510ITexts_Let("*Zebra of*Author*");
    SaveSettingValue(kSettingsApplication, "ChoicesTab", "SelectedItem6", "Zebra of");
    ChoiceList two = Fill510IChoices(kSettingsApplication, "ChoicesTab");
    EXPECT_EQ(two.Entries, (std::vector<std::string>{"Author", "Zebra of"}));
    EXPECT_EQ(two.Selected, 1);
    ChoicesTabRetention_Let("TTTTTTFTT");
    EXPECT_EQ(Fill510IChoices(kSettingsApplication, "ChoicesTab").Selected, 0);
}

TEST_F(ConfigListsTest, FixedFieldDefinitions) {
    FixedFieldsContainOnlyNacoValues_Let(true);
    std::vector<std::string> told;
    ResetConfigurationNotices();
    SetConfigurationNoticeDisplay([&](const std::string&, const std::string& text) { told.push_back(text); });
    ConfigLists().FixedFieldDefinitions.clear();
    Preview_LoadFixedFieldDefinitions();
    SetConfigurationNoticeDisplay({});
    ResetConfigurationNotices();
    const auto& d = ConfigLists().FixedFieldDefinitions;
    // The file's last row, 008/40, lies past the 008's 40 positions (00-39): named and skipped.
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(told, std::vector<std::string>{"The configuration file " + kLists +
                                             "/DidIvar.cfg has a row that cannot be read; it was skipped: line 6: "
                                             "position 40 and length 1 run past the 40 positions of the 008."});
    EXPECT_EQ(d[0].Tag, "000");
    EXPECT_EQ(d[1].Tag, "008");
    EXPECT_EQ(d[1].Position, 40);
    EXPECT_EQ(d[1].AllowedValues, "c");
    EXPECT_TRUE(d[1].Editable);
    EXPECT_EQ(ConfigLists().FixedFieldValueLists.at(2).Values, (std::vector<std::string>{"c"}));
    EXPECT_EQ(ConfigLists().FixedFieldValueLists.at(2).Tag, "2");
}

// The files every record object of the configuration folder reads without a notice of its
// own name their damaged rows when a record object first reads them, after the folder is
// set: a damaged row, put after line `after` of the shipped file, is named with its file and
// line, once for the state of the file (another record object reading it names nothing).
// The working records read the order files when they first file a record, and the
// fixed-field definitions when they first display a record's fixed fields.
TEST_F(ConfigListsTest, TheRecordsFirstReadingNamesTheDamagedRowsOfTheRecordsFiles) {
    struct Case {
        const char* file;
        int after;
        const char* row;
        const char* why;
    };
    const Case cases[] = {
        // After "[ExtendedFieldOrder]": a misspelt method was taken for the generic order.
        {"authsup.cfg", 3, "Rule00=100-199 REFERNCE", "the sorting method is none the field order knows"},
        // After "[SubfieldOrder]": a key no tag finds.
        {"bibsup.cfg", 31, "24=ab", "the key is not a tag (three digits, or \"X\" for any digit)"},
        {"holdsup.cfg", 3, "Rule00=8XX TAG", "the value does not begin with a tag or a range of tags (\"100-199\")"},
        {"DidIvar.cfg", 3, "Source\t008/39\tY\t2\t#cdu|", "the second column is not the tag, the position and the length apart by \"/\""},
    };
    const std::string name = test_records::BuildRecord(
        "00000nz  a2200000n  4500", {{"008", "860211n| acannaabn          |a aaa      "}, {"100", "1 \x1F" "aChabon, Michael"}});
    const auto readAsTheRecordsDo = [&name](Utf8MarcRecordClass& record) {
        record.SetCharacterSetOut("U");
        record.SetMarcRecordIn(name);
        // The fixed fields are checked against the file where the colour table holds the
        // colour that marks a wrong code, as the window's does.
        record.SetRtfColorTableExtension("\\red255\\green0\\blue0;");
        bool wrapper = true;
        TextFormatted(record, 10, 2, "", wrapper, 10, 0);
    };
    InstallConfigurationRowNotices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path folder = home.Folder() / (std::string("damaged-") + c.file);
        std::filesystem::create_directories(folder);
        for (const char* file : {"authsup.cfg", "bibsup.cfg", "holdsup.cfg", "DidIvar.cfg"}) {
            std::ifstream shipped(std::string(DARO_CONFIG_DIR) + "/" + file, std::ios::binary);
            std::ofstream out(folder / file, std::ios::binary);
            int line = 0;
            for (std::string text; std::getline(shipped, text);) {
                out << text << "\n";
                if (++line == c.after && std::string(file) == c.file) out << c.row << "\n";
            }
        }
        std::vector<std::string> told;
        ResetConfigurationNotices();
        SetConfigurationNoticeDisplay([&](const std::string&, const std::string& text) { told.push_back(text); });
        FldOrderFolder_Let(folder.string());
        readAsTheRecordsDo(InputRecord1());
        const std::vector<std::string> first = told;
        told.clear();
        readAsTheRecordsDo(InputRecord2());
        SetConfigurationNoticeDisplay({});
        ResetConfigurationNotices();
        EXPECT_EQ(first, std::vector<std::string>{"The configuration file " + (folder / c.file).string() +
                                                  " has a row that cannot be read; it was skipped: line " +
                                                  std::to_string(c.after + 1) + ": " + c.why + "."});
        EXPECT_EQ(told, std::vector<std::string>{});
    }
    SetRefusedRowsSink({});
    FldOrderFolder_Let(kLists);
}

TEST_F(ConfigListsTest, ContentTypes) {
    EXPECT_EQ(ContentTypeChoices(), (std::vector<std::string>{"text (txt)", "still image (sti)"}));
    FldOrderFolder_Let(std::string(DARO_FIXTURES_DIR) + "/settings/gap");
    // Its one row gives no code ("notated music ()" would become the 336's $a): named, and
    // no choice made of it, so the built-in list stands.
    std::vector<std::string> told;
    ResetConfigurationNotices();
    SetConfigurationNoticeDisplay([&](const std::string&, const std::string& text) { told.push_back(text); });
    EXPECT_EQ(ContentTypeChoices().size(), 23u);
    SetConfigurationNoticeDisplay({});
    ResetConfigurationNotices();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told[0], "The configuration file " + std::string(DARO_FIXTURES_DIR) +
                           "/settings/gap/RdaCodes.cfg has a row that cannot be read; it was skipped: line 2: the "
                           "value is not a term, \"/\" and its code.");
    FldOrderFolder_Let(std::string(DARO_FIXTURES_DIR) + "/settings/none");
    EXPECT_EQ(ContentTypeChoices().size(), 23u);
}

TEST_F(ConfigListsTest, MissingFilesLeaveListsEmpty) {
    // Loaded from a folder that has them first: nothing of those lists may stay behind.
    Preview_LoadLanguageCodes();
    Preview_LoadMusicMediums();
    FldOrderFolder_Let(std::string(DARO_FIXTURES_DIR) + "/settings/none");
    Preview_LoadLanguageCodes();
    Preview_LoadGacs();
    Preview_LoadMusicMediums();
    EXPECT_TRUE(ConfigLists().MarcLanguageNames.empty());
    EXPECT_TRUE(PellworthState().MarcLanguageIndex.empty());
    EXPECT_TRUE(PellworthState().Iso639LanguageIndex.empty());
    EXPECT_TRUE(PellworthState().MusicMediumIndex.empty());
    EXPECT_TRUE(ConfigLists().GacEntries.empty());
    EXPECT_TRUE(ConfigLists().MusicMediumTerms.empty());
}

TEST_F(ConfigListsTest, MainWindowListsFromTheShippedConfiguration) {
    FldOrderFolder_Let(DARO_CONFIG_DIR);
    SaveSettingValue(kSettingsApplication, "ChoicesTab", "SelectedItem3", "violin");
    SaveSettingValue(kSettingsApplication, "ChoicesTab", "SelectedItem4", "c major");
    MainWindowLists lists = Preview_FillLists();
    EXPECT_EQ(lists.ContentTypes.Entries.size(), 25u);
    EXPECT_EQ(lists.Performers.Entries[lists.Performers.Selected], "1");
    EXPECT_EQ(lists.Languages053.Entries[0], " NONE");
    EXPECT_GT(lists.MarcLanguages.Entries.size(), 400u);
    EXPECT_GT(lists.Iso639Languages.Entries.size(), 7000u);
    ASSERT_GE(lists.MusicMediums.Selected, 0);
    EXPECT_EQ(lists.MusicMediums.Entries[lists.MusicMediums.Selected], "violin");
    EXPECT_EQ(lists.Keys.Entries.size(), 33u);
    EXPECT_EQ(lists.Keys.Selected, 0);  // letter case counts in a saved selection
    EXPECT_GT(lists.GeographicAreas.Entries.size(), 500u);
    EXPECT_EQ(lists.MonthsAndSeasons.Entries[0], "NONE");
    EXPECT_EQ(lists.Days.Entries.back(), "31");
    EXPECT_EQ(lists.MyTextsHighlighted, (std::vector<int>{0}));
    EXPECT_FALSE(lists.Relationships.Entries.empty());
    // Every list the box sorts is in order, letter case ignored.
    auto caseBlind = [](const ChoiceList& l, size_t from) {
        std::vector<std::string> keys;
        for (size_t i = from; i < l.Entries.size(); ++i) {
            std::string k = l.Entries[i];
            for (char& ch : k) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            keys.push_back(k);
        }
        return std::is_sorted(keys.begin(), keys.end());
    };
    for (const ChoiceList* l : {&lists.ContentTypes, &lists.MarcLanguages, &lists.Iso639Languages,
                                &lists.MusicMediums, &lists.Keys, &lists.GeographicAreas, &lists.Relationships})
        EXPECT_TRUE(caseBlind(*l, 0));
    EXPECT_TRUE(caseBlind(lists.Languages053, 1));
}

}  // namespace

namespace {
// A sorted combo box ignores letter case and puts an entry after those it equals; a list
// filled at once must end as one filled entry by entry.
TEST(MainWindowLists, EntriesAppendedAtOnceTakeTheirSortedPlaces) {
    struct Case {
        std::vector<std::string> before, appended, expected;
    };
    const Case cases[] = {
        {{}, {"b", "A", "a", "B", "c"}, {"A", "a", "b", "B", "c"}},
        {{" NONE"}, {"Zulu", "abkhaz", "Ainu", "ABKHAZ"}, {" NONE", "abkhaz", "ABKHAZ", "Ainu", "Zulu"}},
        {{"Alpha", "Gamma"}, {"beta", "ALPHA", "delta"}, {"Alpha", "ALPHA", "beta", "delta", "Gamma"}},
    };
    for (const Case& c : cases) {
        ChoiceList atOnce;
        atOnce.Entries = c.before;
        atOnce.Entries.insert(atOnce.Entries.end(), c.appended.begin(), c.appended.end());
        SortAppended(atOnce, c.before.size());
        EXPECT_EQ(atOnce.Entries, c.expected);
        ChoiceList oneByOne;
        oneByOne.Entries = c.before;
        for (const std::string& e : c.appended) AddSorted(oneByOne, e);
        EXPECT_EQ(oneByOne.Entries, c.expected);
    }
}

TEST(MainWindowLists, WebSourceSelection) {
    EXPECT_EQ(WebSourceSelection({0, 1, 2, 3, 4}, -1), 3);
    EXPECT_EQ(WebSourceSelection({5, 7, 9}, 7), 1);
    EXPECT_EQ(WebSourceSelection({5, 7, 9}, 8), 0);
    EXPECT_EQ(WebSourceSelection({}, 3), -1);
}
}  // namespace

// The country key is the record's matching form of the name: diacritics dropped,
// apostrophes dropped, other punctuation to blanks, so the names match the shipped file's keys as cataloguers write them.
TEST_F(ConfigListsTest, CountryKeyIsTheMatchingFormOfTheName) {
    const std::string shipped = std::string(DARO_CONFIG_DIR) + "/";
    struct Case {
        const char* name;
        const char* result;
        const char* nameAfter;
    };
    const Case cases[] = {
        {"S\xC3\xA3o Tom\xC3\xA9 and Pr\xC3\xADncipe", "SAO TOME AND PRINCIPE",
         "S\xC3\xA3o Tom\xC3\xA9 and Pr\xC3\xADncipe"},
        {"  Cura\xC3\xA7" "ao ", "CURACAO", "  Cura\xC3\xA7" "ao "},
        // A province of Canada (area code n-cn-...) gives the country.
        {"Qu\xC3\xA9" "bec (Province)", "CANADA", "Canada"},
        {"Washington (State)", "UNITED STATES", "United States"},
        {"C\xC3\xB4te d'Ivoire", "COTE DIVOIRE", "C\xC3\xB4te d'Ivoire"},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        EXPECT_EQ(Preview_GacForCountry(name, shipped), c.result) << c.name;
        EXPECT_EQ(name, c.nameAfter);
    }
}
