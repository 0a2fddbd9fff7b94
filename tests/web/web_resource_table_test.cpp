/*
 * Checks the table of seventeen web sources: its built-in rows, the choices read from and written
 * to the "Web" settings section, and the choice of the default source.
 * BuildWebResourceTable(false) starts from the built-in values and lays the saved ones over them;
 * the rows are then read through WebResourceTable(). A call with true refreshes which rows offer
 * an 024, by asking the configuration reader. Table, option hooks and reader are shared by the
 * whole process, so a test that sets a hook or a reader has to clear it again.
 */
#include "web/resources/web_resource_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "settings/pellworth_state.h"
#include "settings/reset_hooks.h"
#include "settings/reset_properties.h"
#include "settings/settings_store.h"
#include "settings/settings_test_support.h"
#include "web/fetch/web_fetch.h"

namespace {

// "Text? 670? Secondary? 024? internal" as "+" on, "-" off, "." not offered.
std::string Options(const WebResourceRow& row) {
  std::string text;
  // The order here is the order of the signs in each expected string. It differs from the saved
  // value's order, where 670 and secondary come before text. A row with text on, 670 off and
  // nothing else offered reads "+-...".
  for (const WebResourceOption* o : {&row.text, &row.build670, &row.secondary, &row.add024, &row.internal024})
    text += !o->offered ? '.' : o->on ? '+' : '-';
  return text;
}

class WebResourceTableTest : public ::testing::Test {
 protected:
  // The 024 reader is set through a free function and outlives a test, and one test's reader
  // writes to a local vector, so it has to be cleared before the next test runs.
  void TearDown() override { SetField024ConfigurationReader(nullptr); }
  TempConfigHome home_;
};

TEST_F(WebResourceTableTest, RowsAsBuiltWithNothingSaved) {
  PellworthClassCode::BuildWebResourceTable(false);
  const std::vector<WebResourceRow>& rows = WebResourceTable();
  // Stops the test on a wrong count, since the loop below uses the row number to index the
  // seventeen expected entries.
  ASSERT_EQ(rows.size(), 17u);
  struct Expected {
    const char* code;
    int type, defaultUse;
    const char* options;
    int page, count;
  };
  // The count is the number of offered options plus one when the row has a default use: CanGeog
  // offers three and has use 19, so 4; CERL offers the same three with -1, so 3; AAT offers none
  // but has a use, so 1.
  const Expected expected[] = {
      {"AAT", 7, 19, ".....", 0, 1},        {"CanGeog", 10, 19, "+++..", 1, 4},
      {"CERL", 6, -1, "+++..", 2, 3},       {"FindAGrave", 16, -1, ".-.-.", 15, 2},
      {"GeoNames", 0, -1, ".++..", 3, 2},   {"GNIS", 1, -1, ".++..", 4, 2},
      {"GNS", 17, -1, ".+...", 16, 1},      {"LINKEDLC", 4, 19, "+++..", 5, 4},
      {"MESH", 11, 19, ".....", 6, 1},      {"OpenVivo", 13, -1, ".....", 13, 0},
      {"Other", 12, -1, ".++..", 7, 2},     {"TGN", 8, 19, "+++..", 8, 4},
      {"ULAN", 9, 19, "+++..", 9, 4},       {"VIAF", 5, -1, ".++.-", 10, 3},
      {"Wikidata", 3, -1, ".++++", 11, 4},  {"Wikipedia", 2, -1, ".++..", 12, 2},
      {"Z3950", 14, -1, "+....", 14, 1},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const WebResourceRow& row = rows[i];
    EXPECT_EQ(row.code, expected[i].code) << i;
    EXPECT_EQ(row.type, expected[i].type) << i;
    EXPECT_EQ(row.defaultUse, expected[i].defaultUse) << i;
    EXPECT_EQ(Options(row), expected[i].options) << i;
    EXPECT_EQ(row.optionsPage, expected[i].page) << i;
    EXPECT_EQ(row.optionCount, expected[i].count) << i;
    EXPECT_EQ(row.notAWebPage, i == 16) << i;
    // The page list is the inverse of optionsPage, which doesn't follow the row order: Z3950 is
    // row 16 on page 14, so entry 14 must give back 16.
    EXPECT_EQ(WebResourcePageRows()[static_cast<size_t>(row.optionsPage)], static_cast<int>(i));
  }
  EXPECT_TRUE(rows[kWebOpenVivo].add024.on) << "OpenVivo's 024 is on for when it is offered";
  EXPECT_EQ(rows[kWebLinkedLc].name, "id.loc.gov");
  EXPECT_EQ(rows[kWebLinkedLc].launchCaption, "Click here to launch id.loc.gov in a web browser");
  EXPECT_EQ(rows[kWebGeoNames].name, "geonames.org (anywhere in the world)");
  EXPECT_EQ(rows[kWebViaf].launchPage, "http://viaf.org");
  EXPECT_EQ(rows[kWebWikidata].launchPage, "https://www.wikidata.org/wiki/Wikidata:Main_Page");
  EXPECT_EQ(rows[kWebZ3950].helpAnchor, "#webtabdevi");
  EXPECT_EQ(rows[kWebMesh].launchPage, "");
}

TEST_F(WebResourceTableTest, InstructionsReadAsMended) {
  PellworthClassCode::BuildWebResourceTable(false);
  const std::vector<WebResourceRow>& rows = WebResourceTable();
  EXPECT_EQ(rows[kWebAat].name, "AAT (Getty Art and Architecture thesaurus)");
  EXPECT_EQ(rows[kWebAat].pasteInstructions,
            "Copy and paste either just the AAT identifier (number), or the URL for the AAT display page, into the box "
            "below.");
  EXPECT_EQ(rows[kWebFindAGrave].pasteInstructions,
            "EITHER\n   1) Paste the URL from a findagrave.com display page into the box below\nOR\n   2) Copy the "
            "entire source code for the page to the clipboard\n\nAfter doing one of these, click the 'Go' button.");
  EXPECT_EQ(rows[kWebGnis].pasteInstructions,
            "Go to the 'Summary' display for the feature of interest.\n\nSelect the entire text of the 'Summary' "
            "display.\n\nCopy the selected text into the clipboard (Ctrl+C).\n\n\n\nAfter copying the text into the "
            "clipboard, click the 'Go' button.");
  for (const WebResourceRow& row : rows) {
    for (const char* wrong : {"pate ", "archigecture", "Windows", "Control-C"})
      EXPECT_EQ(row.pasteInstructions.find(wrong), std::string::npos) << row.code << " " << wrong;
  }
  for (int i : {8, 10, 16}) EXPECT_EQ(rows[static_cast<size_t>(i)].pasteInstructions, "");
}

TEST_F(WebResourceTableTest, SavedChoicesAreReadForOfferedOptionsOnly) {
  struct Case {
    int row;
    const char* value;
    int defaultUse;
    const char* options;
  };
  // A saved value is read by position: default use, 670, secondary, text, 024, internal 024.
  // "EFTF" on row 1 thus gives use 19 for E, 670 off, secondary on and text off, which Options
  // prints as "--+..". A blank in the first position goes with -1, no default use.
  const Case cases[] = {
      {1, "EFTF", 19, "--+.."},     // default use 19, 670 off, secondary on, text off
      {1, "3YY1", 1, "+++.."},      // "Y" and "1" read as on
      {3, "ETTTT", -1, ".+.+."},    // no default use offered; 024 read
      {3, "EFFF", -1, ".-.+."},     // a value without position 5 turns 024 on
      {9, " FFFF", -1, "....."},    // OpenVivo's 024 is not offered: kept on
      {13, " TTFF", -1, ".++.+"},   // the internal 024s: on when position 6 is missing
      {14, " FFFFF", -1, ".----"},
      {14, "", -1, ".++++"},        // an empty value changes nothing
  };
  for (const Case& c : cases) {
    // The key is the row number, and each case replaces what an earlier one saved for that row.
    // The build starts from the built-in values again: the empty value for row 14 gives ".++++"
    // although the case before it switched all four options off.
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "Web", std::to_string(c.row), c.value);
    PellworthClassCode::BuildWebResourceTable(false);
    const WebResourceRow& row = WebResourceTable()[static_cast<size_t>(c.row)];
    EXPECT_EQ(row.defaultUse, c.defaultUse) << c.row << " " << c.value;
    EXPECT_EQ(Options(row), c.options) << c.row << " " << c.value;
    // Options prints a dot for an option that isn't offered, so the hidden state of row 9 needs
    // its own check; for other rows the line passes by itself.
    EXPECT_TRUE(row.add024.on || c.row != 9);
  }
}

// A settings store written before the rows had names keeps each source's choices under the
// number the source had then; the rows read them by their own keys.
TEST_F(WebResourceTableTest, AStoreWrittenBeforeTheNamedRowsIsReadByTheSameKeys) {
  const std::filesystem::path file = PerUserStoreFile(kSettingsApplication);
  std::filesystem::create_directories(file.parent_path());
  {
    // The inner block closes the stream, so the text is in the file before the table is built from
    // it.
    std::ofstream out(file, std::ios::binary);
    out << "[General]\nNacoSymbol=XxX\n[Web]\n1=EFTF\n3=ETTTT\n";
  }
  PellworthClassCode::BuildWebResourceTable(false);
  const std::vector<WebResourceRow>& rows = WebResourceTable();
  EXPECT_EQ(rows[kWebCanadianGeographic].defaultUse, 19);
  EXPECT_EQ(Options(rows[kWebCanadianGeographic]), "--+..");
  EXPECT_EQ(Options(rows[kWebFindAGrave]), ".+.+.");
  EXPECT_EQ(Options(rows[kWebWikidata]), ".++++") << "nothing stored: as built";
  EXPECT_EQ(Options(rows[kWebGnis]), ".++..") << "nothing stored: as built";
  for (int i = 0; i < kWebResourceRows; ++i)
    EXPECT_EQ(rows[static_cast<size_t>(i)].settingsKey, std::to_string(i)) << "the keys stored so far";
}

// The "Web" tab's first source: the row of the kind DefaultWebResource names.
TEST_F(WebResourceTableTest, DefaultSourceIsTheFirstRowOfTheOptionsKind) {
  PellworthClassCode::BuildWebResourceTable(false);
  // A kind is looked up among the rows' types, so 7 finds AAT and 5 finds VIAF; -1 gives Wikidata,
  // and a number that no row has, such as 18 or 99, falls back to row 0.
  const struct {
    int option, row;
  } cases[] = {{1, kWebGnis}, {5, kWebViaf}, {3, kWebWikidata}, {-1, kWebWikidata}, {7, kWebAat}, {99, 0}, {18, 0}};
  for (const auto& c : cases) EXPECT_EQ(DefaultWebSourceRow(c.option), c.row) << c.option;
}

TEST_F(WebResourceTableTest, ValuesWrittenAndReadBack) {
  InstallWebResourceTable();
  ASSERT_TRUE(OptionHooks().BuildWebResourceTable);
  OptionHooks().BuildWebResourceTable();
  std::vector<WebResourceRow>& rows = WebResourceTable();
  rows[kWebCanadianGeographic].secondary.on = false;
  rows[kWebFindAGrave].add024.on = true;
  rows[kWebWikidata].internal024.on = false;
  OptionHooks().SaveWebResources(kSettingsApplication);
  // An option that isn't offered is written as F whatever its state: OpenVivo's 024 is on, yet row
  // 9 saves " FFFF". The first position is E for use 19 and blank for none, and just rows 13 and
  // 14, which offer the internal 024, get a sixth position.
  const char* stored[] = {"EFFFF", "ETFTF", " TTTF", " FFFT", " TTFF", " TTFF", " TFFF", "ETTTF", "EFFFF",
                          " FFFF", " TTFF", "ETTTF", "ETTTF", " TTFFF", " TTFTF", " TTFF", " FFTF"};
  for (int i = 0; i < 17; ++i)
    EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, "Web", std::to_string(i)), stored[i]) << i;
  // Rebuilding throws away the edited rows, so what is checked next came from the store.
  PellworthClassCode::BuildWebResourceTable(false);
  EXPECT_EQ(Options(WebResourceTable()[kWebCanadianGeographic]), "++-..");
  EXPECT_EQ(Options(WebResourceTable()[kWebFindAGrave]), ".-.+.");
  EXPECT_EQ(Options(WebResourceTable()[kWebWikidata]), ".+++-");
  // The fixture doesn't clear the hooks, so they are emptied here for the tests that follow.
  OptionHooks() = OptionSetHooks{};
}

TEST_F(WebResourceTableTest, RefreshOffers024ByTheVerifierConfiguration) {
  PellworthClassCode::BuildWebResourceTable(false);
  // No verifier yet: nothing changes.
  PellworthClassCode::BuildWebResourceTable(true);
  EXPECT_EQ(Options(WebResourceTable()[kWebFindAGrave]), ".-.-.");
  std::vector<std::string> asked;
  SetField024ConfigurationReader([&](const Utf8MarcRecordClass*, const std::string& stanza, const std::string& element,
                                     const std::string& fallback) {
    asked.push_back(stanza + "/" + element);
    if (element == "OpenVivo") return std::string("orcid");
    if (element == "Wikidata") return std::string("wikidata");
    return fallback;
  });
  PellworthClassCode::BuildWebResourceTable(true);
  // One question for each row, all from the second refresh: the first ran with no reader set.
  ASSERT_EQ(asked.size(), 17u);
  EXPECT_EQ(asked[3], "ExternalNameToSubfield2Code/FindAGrave");
  EXPECT_EQ(Options(WebResourceTable()[kWebFindAGrave]), ".-..." ) << "no $2 code for Find a Grave: its 024 goes";
  // OpenVivo's 024 was on but not offered from the start, so the code now found for it makes the
  // option appear as "+".
  EXPECT_EQ(Options(WebResourceTable()[kWebOpenVivo]), "...+.");
  EXPECT_EQ(Options(WebResourceTable()[kWebWikidata]), ".++++");
  EXPECT_EQ(WebResourceTable()[kWebOpenVivo].optionCount, 0) << "counts are not worked out again";
}

TEST(Field024Configuration, TheVerifierReaderOrTheDefault) {
  EXPECT_EQ(WebVerificationAssistant1::SupplyField024Configuration(nullptr, "S", "E", "fallback"), "fallback");
  SetField024ConfigurationReader([](const Utf8MarcRecordClass*, const std::string& s, const std::string& e,
                                    const std::string&) { return s + ":" + e; });
  EXPECT_EQ(WebVerificationAssistant1::SupplyField024Configuration(nullptr, "Field024Subfield2ToURI", "viaf", ""),
            "Field024Subfield2ToURI:viaf");
  // A plain TEST has no fixture to clear the reader, so the test does it itself.
  SetField024ConfigurationReader(nullptr);
  EXPECT_FALSE(HasField024ConfigurationReader());
}

}  // namespace

namespace {

// A stored DefaultWebResource that is no source's kind (the options dialog keeps the kind
// of the source it shows) is named at start-up, and the option's default, 3 (Wikidata),
// is used instead: the main window and the options dialog then show one source. The
// kinds are the sources' in the options dialog's table (15 belongs to none).
TEST_F(WebResourceTableTest, ADefaultSourceOfNoKindIsNamedAndTheDefaultUsed) {
  InstallWebResourceTable();
  // A number is accepted when some row has it as its type. So 0 is a real choice, GeoNames, and
  // not taken as unset, while -1 is refused here although DefaultWebSourceRow accepts it as
  // Wikidata.
  const struct {
    const char* text;
    int used;
    const char* message;
  } cases[] = {
      {"999", 3,
       "The setting DefaultWebResource (section General) holds 999, which is not the kind of a web source; its "
       "default 3 is used instead."},
      {"15", 3,
       "The setting DefaultWebResource (section General) holds 15, which is not the kind of a web source; its "
       "default 3 is used instead."},
      {"-1", 3,
       "The setting DefaultWebResource (section General) holds -1, which is not the kind of a web source; its "
       "default 3 is used instead."},
      {"17", 17, ""},  // GNS
      {"0", 0, ""},    // GeoNames
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ResetSettingsNotices();
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "DefaultWebResource", c.text);
    PellworthClassCode::ResetProperties("");
    EXPECT_EQ(TakeWrongTypedSettingsMessage(), c.message);
    EXPECT_EQ(PellworthState().DefaultWebResource, c.used);
  }
  OptionHooks() = OptionSetHooks{};
}

}  // namespace
