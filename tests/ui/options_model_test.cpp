// The options dialog without its window: every option bound once, fill and OK on the
// committed settings file, Cancel, the conversions of the tabs, the lists it edits as
// copies, and the settings-file buttons.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "platform/files.h"
#include "romanization/romanization_assistant.h"
#include "settings/config_lists.h"
#include "settings/my_texts.h"
#include "settings/option_set.h"
#include "settings/option_table.h"
#include "settings/pellworth_state.h"
#include "settings/reset_hooks.h"
#include "settings/reset_properties.h"
#include "settings/saved_settings.h"
#include "settings/settings_store.h"
#include "settings/skip_lists.h"
#include "sources/z3950/profiles.h"
#include "ui/options/frm_options_model.h"
#include "settings/settings_test_support.h"
#include "ui_test_support.h"
#include "validation/verification/verifiable_tags.h"
#include "web/resources/web_resource_table.h"

using namespace FrmOptions;

namespace {

// Returns the text by value, so a copy taken before a step stays as it was for the comparison
// after it.
std::string Content(const std::filesystem::path& file) {
    std::string text;
    ReadWholeFile(file, text);
    return text;
}

std::string StoreText() { return Content(PerUserStoreFile(kSettingsApplication)); }

// The hooks of later objects switched off for one test, and back on after it.
struct HooksOff {
    // The member initializer copies the hooks before the constructor body clears them, so the
    // destructor puts back exactly what was installed.
    OptionSetHooks kept = OptionHooks();
    HooksOff() {
        OptionHooks().SaveWebResources = nullptr;
        OptionHooks().SaveConnectionProfiles = nullptr;
        OptionHooks().SaveVerifySettings = nullptr;
        OptionHooks().LoadConnectionProfiles = nullptr;
        OptionHooks().WebVerifPropsReset = nullptr;
        OptionHooks().ScramblePassword = nullptr;
        OptionHooks().UnscramblePassword = nullptr;
    }
    ~HooksOff() { OptionHooks() = kept; }
};

// Gives each test a dialog model without a window, on top of an option set brought to the same
// starting point. The options, hooks and tables are shared by the whole process, and only the
// model belongs to the test, so a test changes the shared state directly and then calls Open to
// see how the dialog shows it.
class OptionsModelTest : public ui_test::UiTest {
protected:
    // The hooks go in before ResetProperties, so that a reset which calls them finds them set. The
    // base set-up comes first, and TearDown calls the base last, so the steps of this class run
    // inside those of the base.
    void SetUp() override {
        UiTest::SetUp();
        InstallWebResourceTable();
        Z3950Assistant1::InstallProfileHooks();
        WebVerificationAssistant1::InstallVerifySettingsHooks();
        PellworthClassCode::ResetProperties("");
        ConfigLists().Relationship510ITexts.clear();
        PellworthClassCode::BuildWebResourceTable(false);
        WebVerificationAssistant1::WebVerifPropsReset();
    }
    // The write and restore test sets the save mode to 1. TearDown also runs after a failed
    // ASSERT, so the mode is back at 0 even when that test stops half way.
    void TearDown() override {
        // The tests that follow write to the per-user store.
        PellworthClassCode::ParameterSaveMode_Let(0);
        UiTest::TearDown();
    }
    // A fresh dialog, filled.
    FrmOptionsModel& Open() {
        // Each call replaces the model, so what was typed into the previous dialog lives on only
        // if Ok stored it. References taken into the previous model must not be used after this.
        model = std::make_unique<FrmOptionsModel>();
        model->FrmOptions_Populate();
        return *model;
    }
    // Returns a reference, so tests type into a control by assigning to its fields. The rules that
    // tie one check box to another run through SetCheck and are not started by such an assignment.
    ControlState& C(const std::string& name) { return model->Control(name); }
    std::unique_ptr<FrmOptionsModel> model;
};

// --- the bindings ---

TEST(OptionBindings, EveryOptionIsBoundOnceOrMarkedNotShown) {
    // Most of the work is done by set inserts: a second insert of the same name or part reports
    // false, which is how a double binding shows. A pair option has two bindings, told apart by
    // their part, "new" and "existing".
    std::map<std::string, std::set<std::string>> parts;  // option -> parts bound
    std::set<std::string> names;
    for (const OptionBinding& b : OptionBindings()) {
        EXPECT_TRUE(names.insert(b.Name()).second) << "two bindings for " << b.Name();
        // A binding without an option has no row in the option table to check, so only its name
        // has to be unique.
        if (b.Option.empty()) continue;
        EXPECT_NE(PellworthClassCode::FindOptionRow(b.Option), nullptr) << b.Name() << " binds " << b.Option;
        EXPECT_TRUE(parts[b.Option].insert(b.Part).second) << b.Option << " bound twice (" << b.Part << ")";
    }
    for (const PellworthClassCode::OptionRow& row : PellworthClassCode::OptionTable()) {
        // Looked up with count, because the index operator would add an empty entry for every
        // option without a binding.
        const bool bound = parts.count(row.Name) > 0;
        if (row.NotShown) {
            EXPECT_FALSE(bound) << row.Name << " is marked not shown but has a control";
            continue;
        }
        // A Step row that gets this far may have a control or not; neither counts as a failure.
        if (row.Type == PellworthClassCode::OptionType::Step) continue;
        EXPECT_TRUE(bound) << row.Name << " has no control and is not marked not shown";
        if (row.Type == PellworthClassCode::OptionType::Pair && bound) {
            EXPECT_EQ(parts[row.Name], (std::set<std::string>{"new", "existing"})) << row.Name;
        }
    }
}

TEST(OptionBindings, EveryBindingStandsOnATabOfTheDialog) {
    std::set<std::string> tabs;
    for (size_t t = 0; t < TopTabs().size(); ++t) {
        // A top tab without sub-tabs is known by its bare name. One that has them is allowed only
        // as "Top/Sub", so a binding that names just the top tab fails.
        if (SubTabs(static_cast<int>(t)).empty()) tabs.insert(TopTabs()[t]);
        for (const std::string& sub : SubTabs(static_cast<int>(t))) tabs.insert(TopTabs()[t] + "/" + sub);
    }
    for (const OptionBinding& b : OptionBindings()) EXPECT_TRUE(tabs.count(b.Tab)) << b.Name() << " on " << b.Tab;
}

TEST(OptionsDialog, HelpAnchorsAndVersionLabel) {
    const struct {
        int tab, sub;
        const char* anchor;
    } cases[] = {{0, 0, "#optionsgeneral"},      {1, 0, "#optionseditfixedfields"}, {1, 2, "#optionseditother"},
                 {1, 5, "#fieldstoverify"},      {1, 9, "#optionsmenu"},            {2, 2, "#optionswebtab"},
                 {2, 4, "#optionstabs"},         {3, 0, "#options0XX"},             {5, 0, "#options6XX"},
                 {7, 0, "#optionsInOut"}};
    for (const auto& c : cases) EXPECT_EQ(HelpAnchor(c.tab, c.sub), c.anchor) << c.tab << "/" << c.sub;
    EXPECT_EQ(VersionLabel(), "Version: " + PellworthClassCode::Version_Get());
}

// --- fill and OK on the committed settings ---

TEST_F(OptionsModelTest, FillThenOkRewritesTheGoldenStoreByteForByte) {
    // Declared before any other step, so the hooks come back at the end of the test even when an
    // ASSERT returns from the middle of the loop below.
    HooksOff off;
    RomanizationAssistant::SetConfigurationFilePath(SettingsFolder().string());
    const std::filesystem::path golden =
        std::filesystem::path(DARO_FIXTURES_DIR) / "settings" / "golden" / "mode0_store.ini";
    const std::filesystem::path store = PerUserStoreFile(kSettingsApplication);
    std::filesystem::create_directories(store.parent_path());
    // The golden file must be in place before the state is recreated and reset, since that is when
    // the options are read from the store.
    std::filesystem::copy_file(golden, store, std::filesystem::copy_options::overwrite_existing);
    RecreateEngineState();
    PellworthClassCode::ResetProperties("");
    ConfigLists().Relationship510ITexts.clear();
    Open();
    model->Ok();
    // Only the values OK sets afresh differ: an add-field status the list cannot show
    // (3 in a three-entry list) becomes 0, and the $4 string keeps only the three
    // positions of its boxes.
    std::string expected = Content(golden);
    // In the third pair the T at positions 2, 4, 6 and 8, counted from 0, are lost because no box
    // stands for them, while the T at position 0 stays. The line end is part of each search text,
    // so a longer value that merely starts the same is not matched.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"AddFieldStatus043=3\n", "AddFieldStatus043=0\n"},
             {"AddFieldStatus370=3\n", "AddFieldStatus370=0\n"},
             {"VerificationGenerateSubfield4=TFTFTFTFTF\n", "VerificationGenerateSubfield4=TFFFFFFFFF\n"}}) {
        const size_t at = expected.find(from);
        // Stops the test when a line is missing from the golden file; replace called with npos
        // would throw instead.
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    }
    // The whole text is compared, so a key that moved or is spelled differently fails just as a
    // changed value does.
    EXPECT_EQ(StoreText(), expected);
    // A second fill and OK changes nothing more.
    Open();
    model->Ok();
    EXPECT_EQ(StoreText(), expected);
}

// Every option as the save would write it, by name.
std::map<std::string, std::string> EveryOption() {
    // Works from the option table, so a new row is covered without a change here. A row is
    // readable when it has a stored text, is a pair, or has the getter that matches its type;
    // calling for the text of other rows is avoided.
    std::map<std::string, std::string> values;
    using PellworthClassCode::OptionType;
    for (const PellworthClassCode::OptionRow& row : PellworthClassCode::OptionTable()) {
        // Rows with their own save have no value getter: the store text below covers them.
        const bool readable = row.StoredText || (row.Type == OptionType::Bool && row.GetBool) ||
                              (row.Type == OptionType::Int && row.GetInt) || (row.Type == OptionType::Long && row.GetLong) ||
                              (row.Type == OptionType::Text && row.GetText) || row.Type == OptionType::Pair;
        if (readable) values[row.Name] = PellworthClassCode::OptionStoredText(row);
    }
    return values;
}

TEST_F(OptionsModelTest, OkRightAfterOpeningAFreshStoreChangesNoOption) {
    // A fresh store: what the first run holds, every section written by a save.
    Preview_SaveSettings(false, "");
    const std::map<std::string, std::string> before = EveryOption();
    const std::string storeBefore = StoreText();
    // Makes sure the first save really wrote the web section; otherwise the comparisons below
    // could agree on a store that never held it.
    ASSERT_NE(storeBefore.find("[Web]"), std::string::npos);
    const bool generate024 = PellworthState().WebVerifier.Generate024FromWikimedia;
    Open();
    model->Ok();
    const std::map<std::string, std::string> after = EveryOption();
    // The at call throws when an option that could be read before is gone afterwards, so a lost
    // name fails the test as well.
    for (const auto& [name, value] : before) EXPECT_EQ(after.at(name), value) << name;
    EXPECT_EQ(PellworthState().WebVerifier.Generate024FromWikimedia, generate024);
    EXPECT_EQ(StoreText(), storeBefore);
    // And so does the next opening.
    Open();
    model->Ok();
    EXPECT_EQ(StoreText(), storeBefore);
}

TEST_F(OptionsModelTest, TheWikidata024BoxShowsAndStoresItsOwnOption) {
    // Traced for true: the box shows 1 and a plain OK keeps true; then the box is cleared, OK
    // stores false, and the next opening shows 0. The second pass runs the same steps from false.
    for (bool on : {true, false}) {
        PellworthClassCode::Generate024FromWikimedia_Let(on);
        Open();
        EXPECT_EQ(C("chk024(11)").Value, on ? 1 : 0) << on;
        model->Ok();
        EXPECT_EQ(PellworthState().WebVerifier.Generate024FromWikimedia, on);
        // Ticked or cleared by the cataloguer, it stores what it shows.
        Open();
        C("chk024(11)").Value = on ? 0 : 1;
        model->Ok();
        EXPECT_EQ(PellworthState().WebVerifier.Generate024FromWikimedia, !on);
        Open();
        EXPECT_EQ(C("chk024(11)").Value, on ? 0 : 1);
    }
}

TEST_F(OptionsModelTest, CancelStoresNothingWhateverTheControlsShow) {
    Preview_SaveSettings(false, "");
    const std::string before = StoreText();
    Open();
    // Every binding is disturbed in all three ways whatever its kind, so a check box gets text and
    // an extra item too. A value of 1 becomes 0, and anything else, -1 included, becomes 1.
    for (const OptionBinding& b : OptionBindings()) {
        ControlState& c = C(b.Name());
        c.Value = c.Value == 1 ? 0 : 1;
        c.Text += "x";
        c.Items.push_back("extra");
    }
    model->AddProfile("Extra\thost\t210\tdb\t\t\t");
    model->VerifyButton(3);
    model->Cancel();
    EXPECT_FALSE(model->Visible);
    // Saves the option set as it stands after Cancel. A control value that had reached the options
    // without being written yet would show up as a difference in this text.
    Preview_SaveSettings(false, "");
    EXPECT_EQ(StoreText(), before);
    // The next opening shows the option set again.
    model->FrmOptions_Populate();
    // The same model is filled again here, not a new one, so the altered controls have to be
    // overwritten. This box is the reverse of its option, hence 0 for true.
    EXPECT_EQ(C("chkGeneric(163)").Value, PellworthState().Validator.MakeNoChange ? 0 : 1);
    EXPECT_EQ(model->Frame(1).Chosen, WebVerificationAssistant1::VerifiableTags().Frames[1].Chosen);
}

TEST_F(OptionsModelTest, EachControlStoresItsOwnOption) {
    // Flipping one check box changes its option's saved text, and flipping it back
    // restores every key.
    Open();
    // This first OK settles the store: values that OK sets afresh are already in the baseline, so
    // later differences come from the flipped box alone.
    model->Ok();
    const auto before = ReadIniLines(PerUserStoreFile(kSettingsApplication));
    int checked = 0;
    // Needed before the loop because the skip condition reads Enabled from whichever dialog is
    // open. Later passes read it from the dialog opened for the box before.
    Open();
    for (const OptionBinding& b : OptionBindings()) {
        if (b.Kind != FrmOptions::ControlKind::Check || b.Store == StoreKind::None || !C(b.Name()).Enabled) continue;
        // 104 cannot be changed; 160 and 161 exclude each other when filled (below).
        if (b.Array != "chkGeneric" || b.Index == 104 || b.Index == 160 || b.Index == 161) continue;
        Open();
        C(b.Name()).Value = C(b.Name()).Value == 1 ? 0 : 1;
        model->Ok();
        const auto after = ReadIniLines(PerUserStoreFile(kSettingsApplication));
        int changed = 0;
        for (const auto& [key, value] : after)
            if (before.count(key) == 0 || before.at(key) != value) ++changed;
        // At least one key, not exactly one, which leaves room for a box that writes to several.
        EXPECT_GE(changed, 1) << b.Name() << " (" << b.Option << ") changed nothing";
        // Back as it was.
        Open();
        // The flip starts from what the newly filled dialog shows. If the fill showed the wrong
        // state, this would store the wrong value and the comparison with the baseline would fail.
        C(b.Name()).Value = C(b.Name()).Value == 1 ? 0 : 1;
        model->Ok();
        EXPECT_EQ(ReadIniLines(PerUserStoreFile(kSettingsApplication)), before) << b.Name();
        ++checked;
    }
    // Guards the skip conditions above: without this count the test would still pass if they left
    // out nearly every box.
    EXPECT_GT(checked, 100);
}

// --- the conversions of the tabs ---

TEST_F(OptionsModelTest, FillShowsAndOkStoresByEachConversion) {
    PellworthClassCodeState& s = PellworthState();
    // Default tab out of the list shows "Texts" and stores 0.
    for (int stored : {7, -1}) {
        s.DefaultTab = stored;
        Open();
        EXPECT_EQ(C("cmbGeneric(0)").Value, 0);
        model->Ok();
        EXPECT_EQ(s.DefaultTab, 0);
    }
    // Inverted box.
    Open();
    // An empty box means the option is on, so 0 is stored as true.
    C("chkGeneric(163)").Value = 0;
    model->Ok();
    EXPECT_TRUE(s.Validator.MakeNoChange);
    // Option group through its setter.
    Open();
    C("optNonLatin").Value = 1;
    model->Ok();
    EXPECT_EQ(s.SpecialCharacterDisplayMode, 1);
    // Trimmed texts with a default; the CIP prefix as typed.
    Open();
    // Blanks alone count as nothing typed: the three spaces are trimmed away and "title page" is
    // stored in their place.
    C("txtGeneric(3)").Text = "   ";
    C("txtGeneric(7)").Text = "  title frames  ";
    C("txtGeneric(26)").Text = " CIP ";
    model->Ok();
    EXPECT_EQ(s.New670SourceOther, "title page");
    EXPECT_EQ(s.New670SourceVideo, "title frames");
    EXPECT_EQ(s.Field670SourceCipPrefix, " CIP ");
    // The cataloguing source: blank <-> "# - national".
    const struct {
        const char* held;
        int shown;
    } sources[] = {{" ", 0}, {"c", 1}, {"d", 2}, {"u", 3}};
    for (const auto& c : sources) {
        s.DefaultCatalogingSourceCode = c.held;
        Open();
        EXPECT_EQ(C("cmbGeneric(4)").Value, c.shown) << c.held;
    }
    // The dialog still open is the one filled for "u" and shows 3. Choosing entry 0 must store a
    // single blank, the same value that the first row of the table started from.
    C("cmbGeneric(4)").Value = 0;
    model->Ok();
    EXPECT_EQ(s.DefaultCatalogingSourceCode, " ");
    // The subject system code through its setter.
    const struct {
        const char* typed;
        const char* stored;
    } codes[] = {{" c ", "c"}, {"c xyz", "c"}, {"C", "a"}, {"", "a"}, {"z", "zlocal"}};
    // Only the first word counts, so "c xyz" gives "c". Upper and lower case differ: "C" is not
    // taken as "c" and falls back to "a". A lone "z" is completed to "zlocal".
    for (const auto& c : codes) {
        Open();
        C("txtGeneric(13)").Text = c.typed;
        model->Ok();
        EXPECT_EQ(s.DefaultSubjectSystemCode, c.stored) << c.typed;
    }
    // The article option: a value with no button shows "Never" and stores 0.
    s.Generate678TheOption = 5;
    Open();
    EXPECT_EQ(C("opt678The").Value, 0);
    C("txt678The(0)").Text = "";
    model->Ok();
    EXPECT_EQ(s.Generate678TheOption, 0);
    EXPECT_EQ(s.Generate678TheFirstWord, "  ");
    // Languages to ignore.
    Open();
    // The held form has an asterisk on both sides of each code, so "x y" becomes "*x*y*"; the next
    // fill turns it back into the typed form.
    C("txtGeneric(8)").Text = "x y";
    model->Ok();
    EXPECT_EQ(s.WikimediaLanguagesToIgnore, "*x*y*");
    Open();
    EXPECT_EQ(C("txtGeneric(8)").Text, "x y");
    // "Subfield $2 is used in:" does not pile up blanks.
    s.FieldsForSubfield2 = " 046 370 ";
    Open();
    // The held text has a blank at each end, which the fill takes off and OK puts back. If the
    // fill showed them, each OK would add another pair.
    EXPECT_EQ(C("txtGeneric(9)").Text, "046 370");
    model->Ok();
    EXPECT_EQ(s.FieldsForSubfield2, " 046 370 ");
}

TEST_F(OptionsModelTest, FieldGenerationPairsWriteTheirRowsAndTheFixedBoxesStayFixed) {
    PellworthClassCodeState& s = PellworthState();
    Open();
    EXPECT_EQ(C("chkGeneric(1)").Value, 1);   // 043 new
    EXPECT_EQ(C("chkGeneric(98)").Value, 0);  // 043 existing
    EXPECT_EQ(C("chkGeneric(3)").Value, 0);   // 336 new
    EXPECT_FALSE(C("chkGeneric(104)").Enabled);
    EXPECT_FALSE(C("cmbChoicesOption(6)").Enabled);
    // The expected starting position of each status list, by its number. List 6 stands at 3, a
    // position that list 0 cannot show, as the end of this test proves.
    const std::vector<int> statuses = {1, 0, 1, 0, 1, 2, 3};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(C("cmbChoicesOption(" + std::to_string(i) + ")").Value, statuses[i]) << i;
    C("chkGeneric(98)").Value = 1;
    C("chkGeneric(153)").Value = 1;  // 041 title: new-record row only
    C("chkGeneric(11)").Value = 1;   // 377 title: every row
    model->Ok();
    // Row 1 of the table is the one for new records and row 2 the one for existing records: box 98
    // sets row 2, box 153 sets row 1 and leaves row 2 off, and box 11 sets rows 0 to 2.
    EXPECT_TRUE(s.FieldGenerationTable[2][kSw043]);
    EXPECT_TRUE(s.FieldGenerationTable[1][kSw377From041Title]);
    EXPECT_FALSE(s.FieldGenerationTable[2][kSw377From041Title]);
    for (int row = 0; row < 3; ++row) EXPECT_TRUE(s.FieldGenerationTable[row][kSw377Title]) << row;
    // Both halves of a pair share one key. Box 1 was already on when the dialog opened and box 98
    // has been added, so both read True.
    EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, "General", "Field043"), "True/True");
    // A status the three-entry list lacks: no selection, and OK stores 0.
    PellworthClassCode::AddFieldStatus043_Let(3);
    Open();
    // -1 means that no line is selected. It must not be stored as it is, so OK turns it into 0.
    EXPECT_EQ(C("cmbChoicesOption(0)").Value, -1);
    model->Ok();
    EXPECT_EQ(s.AddFieldStatus[kStatus043], 0);
}

TEST_F(OptionsModelTest, SwitchStringsAndTheFixedUriBoxes) {
    PellworthClassCodeState& s = PellworthState();
    Open();
    for (const char* box : {"chkGeneric(60)", "chkGeneric(146)", "chkGeneric(147)"}) {
        EXPECT_EQ(C(box).Value, 1) << box;
        EXPECT_FALSE(C(box).Enabled) << box;
    }
    C("chkGeneric(148)").Value = 1;
    C("chkGeneric(149)").Value = 0;
    C("chkGeneric(150)").Value = 1;
    C("chkGeneric(123)").Value = 1;
    C("chkGeneric(126)").Value = 0;
    model->Ok();
    // Each string has ten places, and places without a ticked box are written as F. Of boxes 148
    // to 150 two are on, which gives the two T here; the $0 string has three T, as many as there
    // are fixed boxes.
    EXPECT_EQ(s.VerificationGenerateSubfield4, "TFFFFTFFFF");
    EXPECT_EQ(s.VerificationGenerateSubfield0, "TFFTFTFFFF");
    EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, "General", "AutomaticVerification"), "TFFF");
}

TEST_F(OptionsModelTest, CheckBoxRules) {
    PellworthClassCodeState& s = PellworthState();
    // Both identifier boxes stored on: after the fill only "URI possible" stays checked.
    s.WikidataIdentifierOnlyIf2 = true;
    s.WikidataIdentifierOnlyIfURI = true;
    Open();
    EXPECT_EQ(C("chkGeneric(160)").Value, 0);
    EXPECT_EQ(C("chkGeneric(161)").Value, 1);
    // SetCheck is used instead of an assignment to Value because the rules run there: ticking 160
    // takes 161 off.
    model->SetCheck("chkGeneric(160)", 1);
    EXPECT_EQ(C("chkGeneric(161)").Value, 0);
    // "L" alone never stands; the fill does not run the rule.
    s.RdaAppendixesSelected = "L";
    Open();
    EXPECT_EQ(C("chkGeneric(139)").Value, 0);
    // Box 139 stands for "K" and 140 for "L". Ticking 140 pulls 139 on, and clearing 139 while 140
    // is on brings it straight back, so "KL" is what OK stores.
    model->SetCheck("chkGeneric(140)", 1);
    EXPECT_EQ(C("chkGeneric(139)").Value, 1);
    model->SetCheck("chkGeneric(139)", 0);
    EXPECT_EQ(C("chkGeneric(139)").Value, 1);
    model->Ok();
    EXPECT_EQ(s.RdaAppendixesSelected, "KL");
    // The work-area buttons caption the lock box.
    model->SetCheck("optAssist", 1);
    EXPECT_EQ(C("chkGeneric(144)").Caption, "Locked on the 371 work area");
}

TEST_F(OptionsModelTest, RomanizationLanguagesFromTheListSelection) {
    PellworthClassCodeState& s = PellworthState();
    Open();
    // Fills the language list by hand, with Selected matching Items entry by entry, and then runs
    // OK. A dialog has to be open already, so a new one is opened before each later call.
    auto choose = [&](std::vector<bool> selected) {
        C("lstRomanization").Items = {"Russian", "Greek", "Arabic"};
        C("lstRomanization").Selected = selected;
        model->Ok();
        return s.RomanizationLanguagesToDisplay;
    };
    EXPECT_EQ(choose({true, true, true}), "");
    Open();
    // Each chosen name is enclosed in asterisks and neighbours share one; Greek is left out. With
    // nothing chosen, as in the next call, a single asterisk remains.
    EXPECT_EQ(choose({true, false, true}), "*Russian*Arabic*");
    Open();
    EXPECT_EQ(choose({false, false, false}), "*");
    // No languages loaded: the choice stays.
    s.RomanizationLanguagesToDisplay = "*Greek*";
    Open();
    C("lstRomanization").Items.clear();
    model->Ok();
    EXPECT_EQ(s.RomanizationLanguagesToDisplay, "*Greek*");
}

// --- the lists the dialog edits ---

TEST_F(OptionsModelTest, Subfield2ListAddChangeDelete) {
    PellworthClassCodeState& s = PellworthState();
    s.Subfield2Terms = {"lcsh", "naf"};
    Open();
    // The steps run in order on one dialog, so each row starts from the items and the selected
    // line that the row before it left behind.
    const struct {
        const char* action;
        const char* answer;
        const char* message;
        std::vector<std::string> items;
    } steps[] = {
        {"add", " naf ", "That item already exists in the list", {"lcsh", "naf"}},
        {"add", "LCSH", "", {"lcsh", "LCSH", "naf"}},
        {"add", "NONE", "\"NONE\" ends the list of subfield $2 codes: please give another code", {"lcsh", "LCSH", "naf"}},
        {"add", "   ", "", {"lcsh", "LCSH", "naf"}},
        {"change", "NONE", "\"NONE\" ends the list of subfield $2 codes: please give another code",
         {"lcsh", "LCSH", "naf"}},
        {"change", "aat", "", {"aat", "lcsh", "naf"}},
        {"delete", "", "", {"lcsh", "naf"}},
    };
    // The answer is trimmed before the search for duplicates, so " naf " is refused, but case
    // counts, so "LCSH" is added beside "lcsh". The list is sorted without regard to case. An
    // added or changed line stays selected: "aat" replaces "LCSH", moves to the top, and is then
    // the line that the delete removes.
    for (const auto& step : steps) {
        std::string message;
        if (std::string(step.action) == "add") message = model->AddSubfield2(step.answer);
        if (std::string(step.action) == "change") message = model->ChangeSubfield2(step.answer);
        if (std::string(step.action) == "delete") message = model->DeleteSubfield2();
        EXPECT_EQ(message, step.message) << step.action << " " << step.answer;
        EXPECT_EQ(C("lstSubfield2").Items, step.items) << step.action << " " << step.answer;
    }
    // Takes the selection away; both buttons then answer with a request and leave the list alone.
    C("lstSubfield2").Value = -1;
    EXPECT_EQ(model->DeleteSubfield2(), "Please select a line, and then try the 'Delete' button again");
    EXPECT_EQ(model->ChangeSubfield2("x"), "Please select a line, and then try the 'Change' button again");
    // Only OK puts the copy in force; an emptied list gives the two built-in codes.
    EXPECT_EQ(s.Subfield2Terms, (std::vector<std::string>{"lcsh", "naf"}));
    C("lstSubfield2").Items.clear();
    model->Ok();
    EXPECT_EQ(s.Subfield2Terms, (std::vector<std::string>{"lcsh", "naf"}));
}

TEST_F(OptionsModelTest, DefaultCountryNotApplicableSurvivesARestart) {
    PellworthClassCodeState& s = PellworthState();
    Open();
    C("cmbGeneric(6)").Value = 0;
    model->Ok();
    // Acts as a restart: what is read below has to come from the store. The state is fetched again
    // instead of through the reference taken at the top.
    RecreateEngineState();
    PellworthClassCode::ResetProperties("");
    EXPECT_EQ(PellworthState().Field371DefaultCountry, "N/A");
    Open();
    EXPECT_EQ(C("cmbGeneric(6)").Value, 0);
    (void)s;
}

TEST_F(OptionsModelTest, ZProfilesAreACopyUntilOk) {
    // This is the list in force. The dialog edits WorkingProfiles, and the checks on both lists
    // show when a change passes from one to the other.
    Z3950ProfileList& inForce = Z3950Assistant1::ConnectionProfiles();
    inForce.Entries.clear();
    inForce.Entries.push_back({"One", "h1", 210, "d1", "", "", ""});
    inForce.Entries.push_back({"Two", "h2", 210, "d2", "", "", ""});
    inForce.Entries.push_back({"Three", "h3", 210, "d3", "", "", ""});
    inForce.DefaultSelection = 1;
    Open();
    // Make default, then Cancel: nothing changes.
    model->SelectProfile(2);
    model->MakeDefaultProfile();
    model->Cancel();
    EXPECT_EQ(inForce.DefaultSelection, 1);
    // Deleting the default makes the first remaining one the default.
    Open();
    model->SelectProfile(1);
    model->DeleteProfile();
    // "Two", the default at position 1, is gone; "One" and "Three" remain, and the default moves
    // to position 0.
    EXPECT_EQ(model->WorkingProfiles().DefaultSelection, 0);
    EXPECT_EQ(C("cmbGeneric(5)").Items, (std::vector<std::string>{"One", "Three"}));
    // The answer is one line with its parts separated by tabs. Only the digits of the port are
    // kept, so " 2 1 0x" is read as 210.
    model->AddProfile("Four\th4\t 2 1 0x\tdb4\tme\tsecret\tsite");
    EXPECT_EQ(model->WorkingProfiles().Entries.back().Port, 210);
    EXPECT_EQ(C("txtGeneric(30)").Text, "Four");
    // This word as the answer adds nothing: the copy keeps One, Three and Four.
    model->AddProfile("CANCEL");
    EXPECT_EQ(model->WorkingProfiles().Entries.size(), 3u);
    // The count is equal to that of the copy, but the entries differ: One, Two and Three are still
    // in force, because OK has not run yet.
    EXPECT_EQ(inForce.Entries.size(), 3u);
    model->Ok();
    ASSERT_EQ(inForce.Entries.size(), 3u);
    EXPECT_EQ(inForce.Entries[2].Name, "Four");
    EXPECT_EQ(inForce.DefaultSelection, 0);
    // The last profile deleted leaves the built-in one, without credentials.
    Open();
    // One call more than there are profiles. The third empties the list and brings in the built-in
    // profile, and the fourth must still leave that one in place.
    for (int i = 0; i < 4; ++i) model->DeleteProfile();
    ASSERT_EQ(model->WorkingProfiles().Entries.size(), 1u);
    EXPECT_EQ(model->WorkingProfiles().Entries[0].Name, "DEVI WorldCat");
    EXPECT_TRUE(model->WorkingProfiles().Entries[0].User.empty());
    EXPECT_TRUE(model->WorkingProfiles().Entries[0].Password.empty());
}

TEST_F(OptionsModelTest, VocabularyFramesMoveAndOnlyOkTakesThem) {
    Open();
    // A reference into the model, so the checks below see the effect of each button without
    // fetching the frame again. It holds only as long as no new dialog is opened.
    const auto& frame = model->Frame(1);  // 336
    ASSERT_EQ(frame.Chosen, (std::vector<std::string>{"rdacontent", "lcgft", "lcsh"}));
    EXPECT_FALSE(C("cmdVerify(4)").Enabled);  // first highlighted: no "up"
    EXPECT_TRUE(C("cmdVerify(5)").Enabled);
    EXPECT_TRUE(C("cmdVerify(6)").Enabled);
    model->SelectChosen(1, 1);
    // The selection moves with the code, from position 1 to 0, so the next button works on "lcgft"
    // again and takes it out.
    model->VerifyButton(4);  // "lcgft" up
    EXPECT_EQ(frame.Chosen[0], "lcgft");
    EXPECT_EQ(frame.ChosenSelected, 0);
    model->VerifyButton(7);  // "lcgft" out, to the end of the available list
    EXPECT_EQ(frame.Available.back(), "lcgft");
    EXPECT_EQ(frame.Chosen, (std::vector<std::string>{"rdacontent", "lcsh"}));
    // Every available code in: "^" disabled.
    while (!frame.Available.empty()) {
        // Taking entry 0 each time is enough: the list gets one shorter with every pass, and the
        // loop ends when it is empty.
        model->SelectAvailable(1, 0);
        model->VerifyButton(6);
    }
    EXPECT_FALSE(C("cmdVerify(6)").Enabled);
    // Two codes were left in the chosen list after "lcgft" went out, so ten have been moved in,
    // "lcgft" among them.
    EXPECT_EQ(frame.Chosen.size(), 12u);
    const auto& tags = WebVerificationAssistant1::VerifiableTags();
    // The table in force still has its three codes, although the dialog already shows twelve.
    EXPECT_EQ(tags.Frames[1].Chosen.size(), 3u);
    model->Ok();
    EXPECT_EQ(tags.Frames[1].Chosen.size(), 12u);
    const auto* row = WebVerificationAssistant1::VerifiableTagRowFor("336");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->SubfieldEntries[0].Methods.size(), 12u);
    // The codes are saved in their chosen order with a blank between them. The first 16 characters
    // cover the two that were never taken out, 10 + 1 + 4 + 1, and the order of the rest is left
    // open.
    EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, "General", "Verify336a+b").substr(0, 16),
              "rdacontent lcsh ");
}

TEST_F(OptionsModelTest, WebSourcesByFrameAndTheDefaultByKind) {
    auto& table = WebResourceTable();
    Open();
    // The two numbers are of different kinds: openVivo is a page number, which goes directly into
    // control names, while lc is a position in the table and has to be turned into a page first.
    // -1 means not found and is ruled out by the asserts.
    int openVivo = -1, lc = -1;
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == "OpenVivo") openVivo = table[i].optionsPage;
        if (table[i].defaultUse >= 0 && lc < 0) lc = static_cast<int>(i);
    }
    ASSERT_GE(openVivo, 0);
    ASSERT_GE(lc, 0);
    EXPECT_FALSE(C("cmbWebImmediate(" + std::to_string(openVivo) + ")").Enabled);
    for (const char* box : {"chkWebText", "chkWebSecondary", "chk024", "chkWeb670"})
        EXPECT_FALSE(C(std::string(box) + "(" + std::to_string(openVivo) + ")").Enabled) << box;
    const std::string list = "cmbWebImmediate(" + std::to_string(table[lc].optionsPage) + ")";
    // The list position is one higher than the stored number, so 19 is stored as 18. With no line
    // selected, as at the end of this test, 19 is stored.
    C(list).Value = 19;  // "5xx"
    model->SelectWebSource(lc);
    model->MakeDefaultWebSource();
    model->Ok();
    EXPECT_EQ(table[lc].defaultUse, 18);
    // The default source is held by its type, not by its position in the table.
    EXPECT_EQ(PellworthState().DefaultWebResource, table[lc].type);
    Open();
    C(list).Value = -1;  // text typed into the list
    model->Ok();
    EXPECT_EQ(table[lc].defaultUse, 19);
}

// --- the settings file ---

TEST_F(OptionsModelTest, WriteThenRestoreIntoAFreshStoreGivesTheOptionsAndTheModeBack) {
    PellworthClassCodeState& s = PellworthState();
    s.DeviPassword = "clear-secret";
    Z3950ProfileList& profiles = Z3950Assistant1::ConnectionProfiles();
    profiles.Entries.clear();
    profiles.Entries.push_back({"Mine", "host", 210, "db", "user", "zpass", ""});
    PellworthClassCode::ParameterSaveMode_Let(1);
    Open();
    C("txtGeneric(27)").Text = "901 902";
    model->Ok();
    Preview_SaveSettings(false, "");
    const std::string before = Content(RivezozFile());
    const std::filesystem::path file = SettingsFolder() / "exported.txt";
    model->WriteSettings(file.string());
    const std::string written = Content(file);
    // The exported file carries mode 2 although mode 1 is in force, and writing it must not change
    // the running mode, which is checked below.
    EXPECT_NE(written.find("ParameterSaveMode=2"), std::string::npos);
    EXPECT_EQ(written.find("clear-secret"), std::string::npos);
    EXPECT_EQ(written.find("zpass"), std::string::npos);
    EXPECT_EQ(s.ParameterSaveMode, 1);

    // A fresh store: restore, OK, and the same settings are saved.
    RecreateEngineState();
    PellworthClassCode::ResetProperties("");
    // Set to 1 again so that the check after the restore can show that the mode 2 named in the
    // file is not taken over.
    PellworthClassCode::ParameterSaveMode_Let(1);
    Z3950Assistant1::ConnectionProfiles().Entries = {{"Mine", "host", 210, "db", "user", "zpass", ""}};
    Open();
    model->RestoreSettings(file.string());
    EXPECT_EQ(Content(file), written);  // the restore only reads the file
    EXPECT_EQ(PellworthState().ParameterSaveMode, 1);
    // The restore takes effect before OK: the option set and the text box both hold the value from
    // the file at this point.
    EXPECT_EQ(PellworthState().LocallyDefinedAuthorityTags, "901 902");
    EXPECT_EQ(C("txtGeneric(27)").Text, "901 902");
    EXPECT_EQ(Z3950Assistant1::ConnectionProfiles().Entries.at(0).Password, "zpass");
}

// A restore that Cancel drops leaves every list it replaced as it was, in force and in the
// store: the Z39.50 profiles, the subfield $2 list, the "My fields" list, the values handed
// to the RDA assistant; OK after it keeps and stores the file's.
TEST_F(OptionsModelTest, RestoreThenCancelPutsBackTheListsAndOkKeepsTheFiles) {
    using PellworthClassCode::GetSettingValue;
    using PellworthClassCode::SaveSettingValue;
    // The list is stored with one code for each key, counted from 0, and "NONE" marks its end. The
    // reset below reads it into the option set.
    SaveSettingValue(kSettingsApplication, "Subfield2", "0", "aat");
    SaveSettingValue(kSettingsApplication, "Subfield2", "1", "lcsh");
    SaveSettingValue(kSettingsApplication, "Subfield2", "2", "NONE");
    PellworthClassCode::ResetProperties("");
    Z3950Assistant1::ConnectionProfiles().Entries = {{"Mine", "host", 210, "db", "", "", ""}};
    MyTexts().Entries = {{"500##$aMine", false}};
    Preview_SaveMyTexts("");
    const std::filesystem::path file = SettingsFolder() / "restore.txt";
    // Holds only a few keys, each different from what is in force, so a value that was not
    // replaced or not put back can be told apart. There is no profile section in it.
    ASSERT_TRUE(WriteFileAtomically(file, "[General]\r\nDefaultTab=2\r\nField370Country=False\r\n"
                                          "[Subfield2]\r\n0=mesh\r\n1=NONE\r\n"
                                          "[MyTexts]\r\n1=:T:667##$aRestored note.\r\n2=NONE\r\n"));
    const std::string storeBefore = Content(PerUserStoreFile(kSettingsApplication));

    Open();
    model->RestoreSettings(file.string());
    EXPECT_EQ(PellworthState().DefaultTab, 2);  // in force while the dialog shows it
    // The list from the file takes the place of the two stored codes and is not merged with them.
    EXPECT_EQ(PellworthState().Subfield2Terms, std::vector<std::string>{"mesh"});
    EXPECT_FALSE(RdaAssistantPushes().AuthorityAdd370Country);
    model->Cancel();
    EXPECT_EQ(PellworthState().DefaultTab, 0);
    EXPECT_EQ(PellworthState().Subfield2Terms, (std::vector<std::string>{"aat", "lcsh"}));
    EXPECT_TRUE(RdaAssistantPushes().AuthorityAdd370Country);
    ASSERT_EQ(Z3950Assistant1::ConnectionProfiles().Entries.size(), 1u);
    EXPECT_EQ(Z3950Assistant1::ConnectionProfiles().Entries[0].Name, "Mine");
    ASSERT_EQ(MyTexts().Entries.size(), 1u);
    EXPECT_EQ(MyTexts().Entries[0].Text, "500##$aMine");
    // Restore and Cancel together leave the store text exactly as it was before the dialog opened.
    EXPECT_EQ(Content(PerUserStoreFile(kSettingsApplication)), storeBefore);

    // Starts from the state that Cancel put back, so the file has to be read again before OK has
    // anything to keep.
    Open();
    model->RestoreSettings(file.string());
    model->Ok();
    EXPECT_EQ(PellworthState().DefaultTab, 2);
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "General", "DefaultTab"), "2");
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "General", "Field370Country"), "False");
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "Subfield2", "0"), "mesh");
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "MyTexts", "1"), ":T:667##$aRestored note.");
    // The file names no profiles, yet the restore replaces that list as well, so "Mine" is no
    // longer first once OK has run.
    EXPECT_NE(Z3950Assistant1::ConnectionProfiles().Entries.at(0).Name, "Mine");
}

}  // namespace
