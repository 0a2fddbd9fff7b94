#include "editing_test_support.h"
#include "session/editing/editing_services.h"
#include "configuration_copy.h"

namespace editing_test {
namespace {

class PanelTest : public EditingTest {
protected:
    // Fills the panel as a caller would and presses OK; the refusal shown, or "".
    std::string Ok(const std::string& tag, const std::string& ind1, const std::string& ind2, const std::string& text,
                   bool expand = true) {
        frmChangeField& panel = ChangeFieldPanel();
        panel.txtTag = tag;
        panel.cmbInd[0].Text = ind1;
        panel.cmbInd[0].Selected = -1;
        panel.cmbInd[1].Text = ind2;
        panel.cmbInd[1].Selected = -1;
        panel.txtField = text;
        ChangeFieldState().m_sDialogResult = "CANCEL";
        ChangeFieldState().m_sDialogResultText.clear();
        ChangeFieldState().m_bChangeFieldExpandBraceNames = expand;
        view.messages.clear();
        panel.Command(0);
        return view.messages.empty() ? "" : view.messages[0];
    }
    std::string Result() { return Show(ChangeFieldState().m_sDialogResultText); }
};

TEST_F(PanelTest, OkRefusesWhatTheFormatDoesNotEstablish) {
    struct Case {
        std::string tag, ind1, ind2, text, refusal;
    };
    const std::vector<Case> cases = {
        {"1a0", "1", "", "$a X", "The field's tag must consist of three numerals"},
        {"10", "1", "", "$a X", "The field's tag must consist of three numerals"},
        {"1000", "1", "", "$a X", "The field's tag must consist of three numerals"},
        {"008", "", "", "$a X", "You can't use this tool to create an authority 00X field."},
        {"199", "", "", "$a X", "Field 199 is not established in the authority format"},
        {"100", "5", "", "$a X", "First indicator value 5 is not established in the authority format"},
        {"100", "1", "4", "$a X", "Second indicator value 4 is not established in the authority format"},
        {"100", "1", "", "   ", "You must supply some text for the field"},
        {"100", "1", "", "a X", "Your field text must begin with a subfield delimiter (use the dollar sign '$' to "
                                "represent the subfield delimiter)."},
        {"100", "1", "", "$a Alpha $a Beta", "Subfield $a is not repeatable in the 100 field in the authority format"},
        {"100", "1", "", "$a Alpha $k Beta", "Subfield code $k is not defined in the 100 field in the authority format"},
        // A code the panel's notation made is checked even after a typed "|".
        {"100", "1", "", "$a Alpha | Beta $x Gamma",
         "Subfield code $x is not defined in the 100 field in the authority format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag + " " + c.text);
        EXPECT_EQ(Ok(c.tag, c.ind1, c.ind2, c.text), "Change/Add field: " + c.refusal);
        EXPECT_EQ(ChangeFieldState().m_sDialogResult, "CANCEL");
        EXPECT_TRUE(ChangeFieldPanel().Visible || ChangeFieldPanel().txtField == c.text);
    }
}

TEST_F(PanelTest, OkGivesTagIndicatorsAndRecordFormText) {
    struct Case {
        std::string tag, ind1, ind2, text, result;
    };
    const std::vector<Case> cases = {
        {" 100 ", "1", "", "$a Smith, John", "1001 $aSmith, John"},
        {"670", "x", "#", "$a Smith", "670  $aSmith"},
        // A typed "|" is data; only "$" makes a subfield.
        {"670", "", "", "$a Pipes | and bars $b x|y", "670  $aPipes | and bars$bx|y"},
        {"670", "", "", "$a Cost {dollar}5", "670  $aCost $5"},
        {"670", "", "", "$a \\&H41 and e\\&HCC\\&H81", "670  $aA and e\xCC\x81"},
        {"670", "", "", "$a AT&amp;T and AT&T;", "670  $aAT&T and AT&T;"},
        // References read once, as XML and HTML read them: "&amp;amp;" is the text "&amp;",
        // and no name is "x2021" (HTML's table of named references).
        {"670", "", "", "$a Smith &amp;amp; Sons &#x2021;x &x2021;y", "670  $aSmith &amp; Sons \xE2\x80\xA1x &x2021;y"},
        {"670", "", "", "$a Mount Erebus,\r\nAntarctica", "670  $aMount Erebus,Antarctica"},
        {"151", "", "", "$a Neoplasms/therapy $2 mesh", "151  $aNeoplasms--therapy$2mesh"},
        {"151", "", "", "$a Neoplasms/therapy $2 mesh $0 x", "151  $aNeoplasms/therapy$2mesh$0x"},
        // Escapes of structure characters never become structure.
        {"670", "", "", "$a x[U+001F]b y \\&H1Fz", "670  $ax[U+001F]b y [U+001F]z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Ok(c.tag, c.ind1, c.ind2, c.text), "");
        EXPECT_EQ(ChangeFieldState().m_sDialogResult, "OK");
        EXPECT_EQ(Result(), Show(c.result));
        EXPECT_FALSE(ChangeFieldPanel().Visible);
    }
}

TEST_F(PanelTest, LocalTagsAndAMissingConfigurationSkipTheFormatChecks) {
    PellworthState().LocallyDefinedAuthorityTags = "599 987";
    EXPECT_EQ(Ok("987", "3", "7", "$z Anything $z again"), "");
    EXPECT_EQ(Result(), "98737$zAnything$zagain");
    format.folder.clear();
    EXPECT_EQ(Ok("199", "2", "", "$a x $a y"), "");
    EXPECT_EQ(Result(), "1992 $ax$ay");
    EXPECT_EQ(Ok("009", "", "", "$a x"), "Change/Add field: You can't use this tool to create an authority 00X field.");
    // Tables that cannot be read do not refuse the field.
    format.folder = "/config/";
    format.fail = true;
    EXPECT_EQ(Ok("100", "1", "", "$a x $a y"), "");
}

TEST_F(PanelTest, AStructureCharacterAfterTheDelimiterSignIsRefused) {
    format.folder.clear();  // no format checks: only the structure guard stands
    for (const std::string& text : {std::string("$a x $\x1D y"), std::string("$a x $") + '\0' + "b y", std::string("$a x $A y")}) {
        EXPECT_NE(Ok("670", "", "", text), "");
        EXPECT_EQ(ChangeFieldState().m_sDialogResult, "CANCEL");
        const std::string form = PanelTextToRecordForm(text, true);
        EXPECT_EQ(form.find_first_of(std::string("\x1D\x1E") + '\0'), std::string::npos);
    }
}

TEST_F(PanelTest, MyFieldsKeepTheBraceNotationAsText) {
    EXPECT_EQ(Ok("670", "", "", "$a Call, {date} {dollar} {acute}", false), "");
    EXPECT_EQ(Result(), "670  $aCall, {date} {dollar} {acute}");
    EXPECT_EQ(Ok("670", "", "", "$a Call, {date}", true), "");
    EXPECT_EQ(Result(), "670  $aCall, Sept. 1, 2023");
}

TEST_F(PanelTest, ChosenIndicatorEntriesAndResultFlags) {
    frmChangeField& panel = ChangeFieldPanel();
    panel.cmbInd[0].Entries = {"0 - Forename", "1 - Surname"};
    panel.cmbInd[0].Choose(1);
    panel.cmbInd[1].Entries = {"# - Undefined"};
    panel.cmbInd[1].Choose(0);
    panel.txtTag = "100";
    panel.txtField = "$a Smith";
    panel.chkFormer1xxTo4xx[0] = {true, true, true, {}};
    panel.chkFormer1xxTo4xx[1] = {true, true, false, {}};
    panel.chkPropagate = {false, true, true, {}};
    panel.Command(0);
    EXPECT_EQ(Result(), "1001 $aSmith");
    EXPECT_TRUE(ChangeFieldState().m_bChangeFieldFormer1xxTo4xx);
    EXPECT_FALSE(ChangeFieldState().m_bChangeFieldSuppress4xx);  // Suppress was disabled
    EXPECT_FALSE(ChangeFieldState().m_bChangeFieldPropagate);    // hidden counts as clear
    panel.Visible = true;
    panel.Command(1);
    EXPECT_EQ(ChangeFieldState().m_sDialogResult, "CANCEL");
    EXPECT_FALSE(ChangeFieldState().m_bChangeFieldFormer1xxTo4xx);
}

TEST_F(PanelTest, InsertPutsTheBracedNameAtTheCaret) {
    frmChangeField& panel = ChangeFieldPanel();
    EXPECT_EQ(panel.cmbDiacritic.Entries.size(), 62u);
    EXPECT_EQ(panel.cmbDiacritic.Text, "acute");
    panel.txtField = "$a Cafe";
    panel.txtFieldCaret = 7;
    panel.Command(2);
    EXPECT_EQ(panel.txtField, "$a Cafe{acute}");
    EXPECT_EQ(panel.txtFieldCaret, 14);
    for (long caret : {0L, 1L}) {
        view.messages.clear();
        panel.txtFieldCaret = caret;
        panel.Command(2);
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_NE(view.messages[0].find("put the insert point somewhere after the first delimiter"), std::string::npos);
    }
    EXPECT_EQ(panel.txtField, "$a Cafe{acute}");
}

TEST(FixSubfieldI, AddsReplacesAndRemovesTheRelationship) {
    struct Case {
        std::string text, designator, result;
    };
    const std::vector<Case> cases = {
        {"$a Lake Poets", "Successor", "$w r $i Successor: $a Lake Poets"},
        {"$w r $i Successor: $a Lake Poets", "NONE", "$a Lake Poets"},
        {"$i Old: $a Lake Poets $w a", "Predecessor", "$i Predecessor: $a Lake Poets $w r"},
        {"$w a $i Old: $a X", "Predecessor", "$w r $i Predecessor: $a X"},
        {"$a X $i Old", "Predecessor", "$w r $a X $i Predecessor:"},
        {"$a X $i Old", "NONE", "$a X"},
        {"$a X $w nnnb", "NONE", "$a X $w nnnb"},
    };
    for (const Case& c : cases) EXPECT_EQ(FixSubfieldI(c.text, c.designator), c.result) << c.text;
}

TEST_F(PanelTest, Reformulate678TurnsTheNoteIntoA670) {
    std::string converted;
    EXPECT_FALSE(Preview_Convert678To670("$a Born 1900. $b Died 1980.", converted));
    ASSERT_TRUE(Preview_Convert678To670("$a Born 1900. $a Died 1980.", converted));
    EXPECT_EQ(converted, "$a Information from 678 field, converted Sept. 1, 2023 $b (Born 1900. Died 1980.)");
    ASSERT_TRUE(Preview_Convert678To670(Marc("$aBorn 1900."), converted));
    EXPECT_EQ(Show(converted), "$aInformation from 678 field, converted Sept. 1, 2023$b(Born 1900.)");

    frmChangeField& panel = ChangeFieldPanel();
    panel.txtField = "$a Born 1900. $b Died 1980.";
    panel.txtTag = "678";
    panel.TagChanged();
    EXPECT_EQ(panel.cmdContext.Caption, "Reformulate 678");
    panel.Command(4);
    EXPECT_EQ(panel.txtField, "$a Born 1900. $b Died 1980.");
    EXPECT_FALSE(panel.cmdContext.Enabled);
    panel.txtField = "$a Born 1900.";
    panel.Command(4);
    EXPECT_EQ(panel.txtTag, "670");
    EXPECT_EQ(panel.txtField, "$a Information from 678 field, converted Sept. 1, 2023 $b (Born 1900.)");
}

class PageTitles : public EditingServiceHooks {
public:
    int answer = 1;
    std::string seen;
    int MoveUrlFrom670(const std::string& text, std::string& newText, Utf8MarcRecordClass&) override {
        seen = text;
        if (answer == 1) newText = "\x1F" "aHome page, viewed Sept. 1, 2023: Price $5\x1F" "uhttps://example.org";
        return answer;
    }
    std::string IdentifyingSubfields(const std::string&, Utf8MarcRecordClass&) override { return ""; }
};

TEST_F(PanelTest, MoveUrlToSubfieldUReplacesTheTextOnlyWhenThePageAnswered) {
    PageTitles pages;
    SetEditingServices(&pages);
    frmChangeField& panel = ChangeFieldPanel();
    panel.txtField = "$a https://example.org {acute}";
    panel.txtTag = "670";
    panel.TagChanged();
    ASSERT_EQ(panel.cmdContext.Caption, "&Move URL to $u");
    ChangeFieldState().m_bChangeFieldExpandBraceNames = true;
    pages.answer = 0;
    panel.Command(4);
    EXPECT_EQ(Show(pages.seen), "$ahttps://example.org \xCC\x81");
    EXPECT_EQ(panel.txtField, "$a https://example.org {acute}");
    EXPECT_TRUE(panel.cmdContext.Enabled);
    EXPECT_TRUE(panel.cmdContext.Visible);
    pages.answer = 1;
    panel.Command(4);
    EXPECT_EQ(panel.txtField, "$a Home page, viewed Sept. 1, 2023: Price {dollar}5 $u https://example.org");
    EXPECT_FALSE(panel.cmdContext.Visible);
    SetEditingServices(nullptr);
}

TEST_F(PanelTest, SetUpByTagShowsTheControlsOfItsBlock) {
    frmChangeField& panel = ChangeFieldPanel();
    SetChangeFieldRelationshipDesignators({"Successor", "Predecessor"});
    panel.txtField = "$a x";
    panel.chkPropagate.Checked = true;
    panel.txtTag = "100";
    panel.TagChanged();
    EXPECT_TRUE(panel.chkPropagate.Visible);
    EXPECT_TRUE(panel.chkPropagate.Checked);
    EXPECT_FALSE(panel.cmbSubfieldI.Visible);
    panel.txtTag = "500";
    panel.TagChanged();
    EXPECT_FALSE(panel.chkPropagate.Visible);
    EXPECT_FALSE(panel.chkPropagate.Checked);
    EXPECT_TRUE(panel.cmbSubfieldI.Visible);
    EXPECT_EQ(panel.cmbSubfieldI.Entries, (std::vector<std::string>{"NONE", "Successor", "Predecessor"}));
    panel.txtField = "$a Web $u https://example.org";
    panel.txtTag = "670";
    panel.TagChanged();
    EXPECT_TRUE(panel.cmdContext.Visible);
    EXPECT_EQ(panel.cmdContext.Caption, "&Move URL to $u");
    panel.modeMarker = "Derive";
    panel.txtTag = "100";
    panel.TagChanged();
    EXPECT_FALSE(panel.chkPropagate.Visible);
    EXPECT_FALSE(panel.chkFormer1xxTo4xx[0].Visible);
}

TEST_F(PanelTest, ANewFieldTakesTheDefaultIndicatorsOfItsTag) {
    PellworthState().DefaultIndicatorsForNewFields = "100:1# 130:#0 400:1#";
    frmChangeField& panel = ChangeFieldPanel();
    panel.txtField = "$a";
    for (const auto& [tag, ind1, ind2] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"100", "1", "#"}, {"130", "#", "0"}}) {
        panel.txtTag = tag;
        panel.TagChanged();
        EXPECT_EQ(panel.cmbInd[0].Text, ind1) << tag;
        EXPECT_EQ(panel.cmbInd[1].Text, ind2) << tag;
    }
    // Typing "6", "67": nothing set up until three digits.
    panel.Caption = "Add a field";
    panel.txtTag = "67";
    panel.TagChanged();
    EXPECT_EQ(panel.Caption, "Add a field");
    panel.txtTag = "670";
    panel.TagChanged();
    // No cached definitions and no fetching: default lists, the caller's title.
    EXPECT_EQ(panel.Caption, "Add a field");
    EXPECT_EQ(panel.cmbInd[0].Entries.size(), 11u);
    EXPECT_FALSE(panel.lstSubfields.Visible);
}

TEST_F(PanelTest, LayoutSharesTheHeightBetweenTextAndSubfieldList) {
    frmChangeField& panel = ChangeFieldPanel();
    panel.lstSubfields.Entries = {"a - Personal name"};
    panel.Width = 5000;
    panel.Height = 1000;
    panel.Preview_LayoutChangeFieldPanel(true);
    EXPECT_EQ(panel.Width, 8985);
    EXPECT_EQ(panel.Height, 4815);
    EXPECT_TRUE(panel.lstSubfields.Visible);
    EXPECT_EQ(panel.txtFieldPlace.Height + panel.lstSubfields.Place.Height, 2295);
    EXPECT_EQ(panel.txtFieldPlace.Height, 1492);  // 65 % of 2295
    EXPECT_EQ(panel.cmdOK.Place.Left, 8985 - 615 - 375);
    EXPECT_EQ(panel.cmdOK.Place.Top, 4815 - 1230);
    panel.Height = 7149;
    panel.Preview_LayoutChangeFieldPanel(true);
    EXPECT_EQ(panel.lstSubfields.Place.Height, 1620);
    EXPECT_EQ(panel.txtFieldPlace.Height, 7149 - 2520 - 1620);
    panel.Preview_LayoutChangeFieldPanel(false);
    EXPECT_FALSE(panel.lstSubfields.Visible);
    EXPECT_EQ(panel.txtFieldPlace.Height, 7149 - 2565);
}

}  // namespace
}  // namespace editing_test

namespace editing_test {
namespace {

namespace fs = std::filesystem;

// The panel checks against the program's own validator over a copy of the shipped tables.
class PanelWithShippedTables : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        SetChangeFieldFormat(nullptr);
        SetSessionValidator(nullptr);
        folder_ = fs::temp_directory_path() / ("daro-panel-config-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        CopyConfigurationFolder(DARO_CONFIG_DIR, folder_);
        PellworthState().FldOrderFolder = folder_.string() + "/";
        Preview_InitializeMyCertan();
    }
    void TearDown() override {
        EditingTest::TearDown();
        fs::remove_all(folder_);
    }
    fs::path folder_;
};

TEST_F(PanelWithShippedTables, OkChecksTagsIndicatorsAndSubfieldsOfTheAuthorityFormat) {
    frmChangeField& panel = ChangeFieldPanel();
    auto ok = [&](const std::string& tag, char ind1, const std::string& text) {
        panel.txtTag = tag;
        panel.cmbInd[0].Entries.clear();
        panel.cmbInd[0].Selected = -1;
        panel.cmbInd[0].Text = std::string(1, ind1);
        panel.cmbInd[1].Entries.clear();
        panel.cmbInd[1].Selected = -1;
        panel.cmbInd[1].Text = "";
        panel.txtField = text;
        view.messages.clear();
        panel.Command(0);
        return view.messages.empty() ? std::string() : view.messages[0];
    };
    EXPECT_EQ(ok("100", '1', "$a Smith, John, $d 1900-"), "");
    EXPECT_EQ(Show(ChangeFieldState().m_sDialogResultText), "1001 $aSmith, John,$d1900-");
    EXPECT_EQ(ok("100", '1', "$a Alpha $a Beta"),
              "Change/Add field: Subfield $a is not repeatable in the 100 field in the authority format");
    EXPECT_EQ(ok("100", '7', "$a Alpha"),
              "Change/Add field: First indicator value 7 is not established in the authority format");
    EXPECT_EQ(ok("199", '1', "$a Alpha"), "Change/Add field: Field 199 is not established in the authority format");
    EXPECT_EQ(ok("670", ' ', "$a Source $u http://a $u http://b"), "");
}

}  // namespace
}  // namespace editing_test
