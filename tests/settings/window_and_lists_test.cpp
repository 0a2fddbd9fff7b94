#include <gtest/gtest.h>

#include "settings/my_texts.h"
#include "settings/option_set.h"
#include "settings/saved_settings.h"
#include "settings/skip_lists.h"
#include "settings/window_placement.h"
#include "settings_test_support.h"

using namespace PellworthClassCode;

namespace {

TEST(WindowPlacement, MainWindowMinimaAndForms) {
    struct Case { std::string value; WindowPlacementState state; long t, l, h, w; };
    const Case cases[] = {
        {"", WindowPlacementState::Unknown, 0, 0, 0, 0},
        {"2", WindowPlacementState::Maximized, 0, 0, 0, 0},
        {"-15 120 5000 9000", WindowPlacementState::Placed, 0, 120, 8190, 14910},
        {"300 400", WindowPlacementState::Placed, 300, 400, 8190, 14910},
        {"10 40000 9000 16000", WindowPlacementState::Placed, 10, 40000, 9000, 16000},
        {"x y 9000.6 16000", WindowPlacementState::Placed, 0, 0, 9001, 16000},
    };
    for (const Case& c : cases) {
        WindowPlacement p = ParseMainWindowState(c.value);
        EXPECT_EQ(p.State, c.state) << c.value;
        EXPECT_EQ(p.Top, c.t) << c.value;
        EXPECT_EQ(p.Left, c.l) << c.value;
        EXPECT_EQ(p.Height, c.h) << c.value;
        EXPECT_EQ(p.Width, c.w) << c.value;
    }
    WindowPlacement d = ParseDialogWindowState("100 200 3000 4000");
    EXPECT_EQ(d.Height, 3000);
    EXPECT_EQ(d.Width, 4000);
    EXPECT_EQ(FormatWindowState(WindowShowState::Normal, 10, 40000, 9000, 16000), "10 40000 9000 16000");
    EXPECT_EQ(FormatWindowState(WindowShowState::Maximized, 1, 2, 3, 4), "2");
    EXPECT_EQ(FormatWindowState(WindowShowState::Minimized, 1, 2, 3, 4), "");
}

TEST(WindowPlacement, SavedAndReadThroughTheStore) {
    TempConfigHome home;
    Preview_SaveMainWindowState({1, 4}, WindowShowState::Normal, 10, 40000, 9000, 16000);
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "General", "MyTextsSelected"), "1 4");
    WindowPlacement p = MainWindowState_Read();
    EXPECT_EQ(p.Left, 40000);
    Preview_SaveWindowState(kWindowStateRotate2, true, WindowShowState::Minimized, 0, 0, 0, 0);
    EXPECT_EQ(Preview_RestoreWindowState(kWindowStateRotate2).State, WindowPlacementState::Unknown);
    EXPECT_EQ(MyTextsRowsToHighlight("1 3", 4), (std::vector<int>{1, 3}));
    EXPECT_EQ(MyTextsRowsToHighlight("9", 4), (std::vector<int>{0}));
    EXPECT_TRUE(MyTextsRowsToHighlight("", 0).empty());
}

// A stored position or size that no screen can show (a hand-edited value, a desktop long
// gone) gives the default placement, named with the settings read wrongly; a left edge on
// a second screen (40000 twips) and a top a little above the screen are kept.
TEST(WindowPlacement, AMeasureOffEveryScreenGivesTheDefaultPlacementAndIsNamed) {
    struct OffScreenCase {
        const char* key;
        const char* stored;
        WindowPlacementState state;
        long left;
        std::string named;  // the line of the settings read wrongly ("" none)
    };
    // The line the settings read wrongly give for a measure outside its range.
    const auto named = [](const std::string& key, const std::string& value, const std::string& low) {
        return "The setting " + key + " (section General) holds " + value + ", outside " + low +
               " to 230400 twips; the window's default placement is used instead.";
    };
    const OffScreenCase cases[] = {
        {kWindowStateMain, "-99999 120 9000 16000", WindowPlacementState::Unknown, 0,
         named(kWindowStateMain, "-99999", "-76800")},
        {kWindowStateMain, "10 999999 9000 16000", WindowPlacementState::Unknown, 0,
         named(kWindowStateMain, "999999", "-76800")},
        {kWindowStateMain, "10 120 9000 999999", WindowPlacementState::Unknown, 0, named(kWindowStateMain, "999999", "0")},
        {kWindowStateMain, "-15 40000 5000 9000", WindowPlacementState::Placed, 40000, ""},
        {kWindowStateRotate2, "100 -99999 3000 4000", WindowPlacementState::Unknown, 0,
         named(kWindowStateRotate2, "-99999", "-76800")},
        {kWindowStateChangeField, "100 200 -3000 4000", WindowPlacementState::Unknown, 0,
         named(kWindowStateChangeField, "-3000", "0")},
        {kWindowStateIncomingRecord, "-600 -1200 3000 4000", WindowPlacementState::Placed, -1200, ""},
    };
    for (const OffScreenCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored);
        TempConfigHome home;
        ResetSettingsNotices();
        SaveSettingValue(kSettingsApplication, "General", c.key, c.stored);
        const WindowPlacement p = std::string(c.key) == kWindowStateMain ? MainWindowState_Read()
                                                                         : Preview_RestoreWindowState(c.key);
        EXPECT_EQ(p.State, c.state);
        EXPECT_EQ(p.Left, c.left);
        EXPECT_EQ(TakeWrongTypedSettingsMessage(), c.named);
    }
}

TEST(WindowPlacement, Fonts) {
    ControlFont f = LabelFontFor(ControlKind::ListBox, 7);
    EXPECT_TRUE(f.Change);
    EXPECT_EQ(f.Name, "Small Fonts");
    EXPECT_EQ(LabelFontFor(ControlKind::Label, 8).Name, "MS Sans Serif");
    EXPECT_FALSE(LabelFontFor(ControlKind::Label, 1).Change);
    EXPECT_FALSE(LabelFontFor(ControlKind::TextBox, 9).Change);
    EXPECT_EQ(FontSizeFor(ControlKind::ComboBox, 8, 11).Size, 11);
    EXPECT_EQ(FontSizeFor(ControlKind::CheckBox, 8, 11).Size, 8);
    EXPECT_EQ(ListHeightAfterFontSizes("lstErrors"), 1035);
    EXPECT_EQ(ListHeightAfterFontSizes("lstMyTexts"), 4545);
}

TEST(SkipLists, StoredAndHeldForms) {
    EXPECT_EQ(AlwaysSkipFromStored("P214<LF>P244"), "\nP214\nP244\n");
    EXPECT_EQ(AlwaysSkipToStored("\nP214\nP244\n"), "P214<LF>P244");
    EXPECT_EQ(AlwaysSkipFromStored(""), "");
    EXPECT_EQ(NeverSkipToStored("\nP1\n"), "<LF>P1<LF>");
    EXPECT_EQ(Preview_WebComboToResource(14), 13);
    EXPECT_EQ(Preview_WebComboToResource(19), 18);
    EXPECT_EQ(Preview_WebComboToResource(0), 19);
    EXPECT_EQ(Preview_WebComboToResource(-1), 19);
    EXPECT_EQ(Preview_ResourceToWebCombo(19), 0);
    for (int pos = 1; pos <= 19; ++pos) EXPECT_EQ(Preview_ResourceToWebCombo(Preview_WebComboToResource(pos)), pos);
}

TEST(SkipLists, SplitMarcRecord) {
    std::string leader, directory, data;
    std::string record = std::string(24, 'L') + "100001200000" + "\x1E" + "field\x1E\x1D";
    SplitMarcRecord(record, leader, directory, data);
    EXPECT_EQ(leader, std::string(24, 'L'));
    EXPECT_EQ(directory, "100001200000");
    EXPECT_EQ(data, "field\x1E\x1D");
    SplitMarcRecord("short\x1Erest", leader, directory, data);
    EXPECT_EQ(leader, "short\x1Erest");
    EXPECT_EQ(directory, "");
    SplitMarcRecord("no terminator", leader, directory, data);
    EXPECT_TRUE(leader.empty() && directory.empty() && data.empty());
}

TEST(MyTexts, LoadSaveAndBuiltIns) {
    TempConfigHome home;
    EXPECT_EQ(ParseMyTextValue(":T:667##$aX").EditBeforeAdd, true);
    EXPECT_EQ(ParseMyTextValue(":Y:667##$aX").EditBeforeAdd, true);
    EXPECT_EQ(ParseMyTextValue(":F:667##$aX").Text, "667##$aX");
    EXPECT_EQ(ParseMyTextValue(":667").Text, ":667");
    EXPECT_FALSE(ParseMyTextValue("667##$aX").EditBeforeAdd);

    Preview_LoadMyTexts("");
    ASSERT_EQ(MyTexts().Entries.size(), 3u);
    EXPECT_EQ(Preview_ShortenListText(MyTexts().Entries[0].Text).size(), 125u);
    Preview_SaveMyTexts("");
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "MyTexts", "4"), "NONE");

    SaveSettingValue(kSettingsApplication, "MyTexts", "1", ":T:500##$aOne");
    SaveSettingValue(kSettingsApplication, "MyTexts", "2", "500##$aTwo");
    SaveSettingValue(kSettingsApplication, "MyTexts", "3", "NONE");
    Preview_LoadMyTexts("");
    ASSERT_EQ(MyTexts().Entries.size(), 2u);
    EXPECT_TRUE(MyTexts().Entries[0].EditBeforeAdd);
    MyTexts().Entries.clear();
    Preview_SaveMyTexts("");
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "MyTexts", "1"), "NONE");
    Preview_LoadMyTexts("");
    EXPECT_EQ(MyTexts().Entries.size(), 3u);
}

TEST(SavedSettings, SelectionOnlyAndFixedForms) {
    TempConfigHome home;
    PellworthState().MyTextsSelected = " 0 3 ";
    Preview_SaveSettings(true, "");
    auto lines = ReadIniLines(PerUserStoreFile(kSettingsApplication));
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines["GENERAL/MYTEXTSSELECTED"], "0 3");

    ChoicesTabRetention_Let("TTTTTTTTT");
    EXPECT_EQ(RetentionText(), "TTTTTTTT");
    ChoicesTabRetention_Let("TTFTTTTTF");
    EXPECT_EQ(RetentionText(), "TTFTTTTTF");
    DefaultCatalogingSourceCode_Let("#");
    PellworthState().Subfield2Terms.clear();
    Preview_SaveSettings(false, "");
    lines = ReadIniLines(PerUserStoreFile(kSettingsApplication));
    EXPECT_EQ(lines["GENERAL/DEFAULTCATALOGINGSOURCECODE"], "#");
    EXPECT_EQ(lines["SUBFIELD2/0"], "NONE");
    EXPECT_EQ(lines.count("SUBFIELD2/1"), 0u);
    EXPECT_EQ(lines["GENERAL/COMBINECOMBINABLEFIELDS"], "False");
}

}  // namespace

namespace {

TEST(SavedSettings, WebResourceValues) {
    WebResourceFlags f;
    f.DefaultUseCode = 1;
    f.Offers670 = f.Use670 = true;
    f.OffersSecondary = true;
    f.UseSecondary = false;
    EXPECT_EQ(WebResourceSettingText(f), "3TFFF");
    f.DefaultUseCode = -1;
    f.OffersInternal024 = f.UseInternal024 = true;
    EXPECT_EQ(WebResourceSettingText(f), " TFFFT");
    WebResourceFlags back;
    ReadWebResourceSetting("3TFF", back);
    EXPECT_EQ(back.DefaultUseCode, 1);
    EXPECT_TRUE(back.Use670);
    EXPECT_FALSE(back.UseSecondary);
    EXPECT_TRUE(back.Use024);
    EXPECT_TRUE(back.UseInternal024);
}

}  // namespace
