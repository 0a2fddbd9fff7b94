/*
 * Drives the Z39.50 profile editor and the main window's search panel through their controls, then
 * checks the messages, lists and session slots that result. The editor tests register a script
 * that acts on the dialog while RunZ3950EditDialog is under way, and follow its tab-separated
 * result into the settings file and back. The panel tests put one profile in the shared list and
 * click Go, which returns when the search has ended. A chosen hit travels from the grid or the
 * stepper into session slot 2, where it is compared with the record fetched. The last group runs
 * against one Zebra server shared by the suite.
 */
#include "ui_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "../sources/z3950_servers.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/widgets/qt_text.h"
#include "engine/operation_frame.h"
#include "record/model/record_text_tally.h"
#include "settings/option_table.h"
#include "sources/z3950/profiles.h"
#include "ui/dialogs/frm_z3950_edit.h"
#include "ui/main_window/z3950_search_view.h"
#include "ui/widgets/controls.h"

namespace {

using sources_test::FreePort;
using sources_test::ProgramExists;
using sources_test::SilentListener;
using sources_test::ZebraServer;
using ui_test::NameRecord;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a caller should also look for something that must be there.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// --- the profile editor --------------------------------------------------------------

class Z3950Editor : public ui_test::UiTest {
protected:
    // The scripts capture locals of the test body by reference, so the script is dropped here,
    // before anything else is torn down; one left registered would refer to variables that are
    // gone.
    void TearDown() override {
        SetDialogScript<FrmZ3950Edit>(nullptr);
        ui_test::UiTest::TearDown();
    }
};

// Takes a profile through the whole round: saved, loaded, shown, edited, turned into text, parsed
// back, saved and loaded again. The second profile is there to show that saving an edited first
// entry leaves its neighbour in place.
TEST_F(Z3950Editor, ShowsAStoredProfileAndSavesTheEditedOne) {
    Z3950ProfileList stored;
    stored.Entries.push_back({"Campus catalog", "z.campus.example", 2100, "Main", "cat01", "old-secret", "https://campus.example/"});
    stored.Entries.push_back({"Second", "z.second.example", 210, "Other", "", "", ""});
    Z3950Assistant1::SaveConnectionProfiles(kSettingsApplication, stored);
    Z3950ProfileList loaded;
    Z3950Assistant1::LoadConnectionProfiles(kSettingsApplication, loaded, "DLC");
    ASSERT_EQ(loaded.Entries.size(), 2u);

    Z3950EditModel model;
    model.ForProfile(loaded.Entries[0]);
    std::vector<std::string> shown;
    // Both flags start at the value that suits their loop: passwordHidden must be set by box 5,
    // while one box that is not plain is enough to turn othersPlain false for good.
    bool passwordHidden = false, othersPlain = true;
    SetDialogScript<FrmZ3950Edit>([&](FrmZ3950Edit& dialog) {
        shown.push_back(S(dialog.windowTitle()));
        // The boxes follow the order of the profile's initialiser: box 0 is the name, 1 the
        // address, 2 the port, 3 the database, 5 the password and 6 the web address.
        for (int i = 0; i < Z3950EditModel::kBoxes; ++i) {
            shown.push_back(S(dialog.Box(i)->text()));
            if (i == 5) passwordHidden = dialog.Box(i)->echoMode() == QLineEdit::Password;
            else othersPlain = othersPlain && dialog.Box(i)->echoMode() == QLineEdit::Normal;
        }
        // The padding is deliberate: the result below has "Books", so saving must trim the box.
        dialog.Box(3)->setText("  Books  ");
        dialog.Box(5)->setText("new-secret-42");
        dialog.findChild<QPushButton*>("Command1(0)")->click();
    });
    // The script has clicked its button by the time this returns, so the captured values can be
    // checked from here on.
    const std::string result = RunZ3950EditDialog(nullptr, model);
    EXPECT_EQ(shown, (std::vector<std::string>{"Change a Z39.50 connection", "Campus catalog", "z.campus.example", "2100",
                                               "Main", "cat01", "old-secret", "https://campus.example/"}));
    EXPECT_TRUE(passwordHidden);
    EXPECT_TRUE(othersPlain);
    // Seven fields joined by tabs in box order. Boxes 3 and 5 carry the edits and the other five
    // come back as they were loaded.
    EXPECT_EQ(result, "Campus catalog\tz.campus.example\t2100\tBooks\tcat01\tnew-secret-42\thttps://campus.example/");

    // The text is parsed back into a profile, the port again a number: "2100" here is compared as
    // 2100 after the reload.
    loaded.Entries[0] = Z3950EditModel::ProfileFromResult(result);
    Z3950Assistant1::SaveConnectionProfiles(kSettingsApplication, loaded);
    const std::filesystem::path file = PerUserStoreFile(kSettingsApplication);
    const std::string text = FileText(file);
    // Finding the edited database name proves that the right file was read and is not empty;
    // without it the search for the password below would pass on an empty string.
    EXPECT_NE(text.find("Books"), std::string::npos);
    EXPECT_EQ(text.find("new-secret-42"), std::string::npos) << "the password is stored scrambled";
    // The comparison is for equality, so a single permission bit for the group or for others makes
    // it fail, as does a missing read or write bit for the owner.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    Z3950ProfileList reread;
    Z3950Assistant1::LoadConnectionProfiles(kSettingsApplication, reread, "DLC");
    ASSERT_EQ(reread.Entries.size(), 2u);
    EXPECT_EQ(reread.Entries[0].Database, "Books");
    // The password comes back in clear although the file does not contain it, so whatever form
    // saving gives it must be one that loading can reverse.
    EXPECT_EQ(reread.Entries[0].Password, "new-secret-42");
    EXPECT_EQ(reread.Entries[0].Port, 2100);
    EXPECT_EQ(reread.Entries[1].Name, "Second");
}

// A refused save gives one message and leaves the dialog open. The name is checked before the
// address: with both empty the first press complains of the name alone, and the second, with a
// name given, of the address.
TEST_F(Z3950Editor, AnEmptyNameOrAddressKeepsTheDialogOpen) {
    Z3950EditModel model;
    model.ForNewProfile();
    std::vector<bool> openAfterSave;
    std::vector<std::string> boxesAfterSave;
    SetDialogScript<FrmZ3950Edit>([&](FrmZ3950Edit& dialog) {
        dialog.PressSave();
        openAfterSave.push_back(dialog.isVisible());
        dialog.Box(0)->setText("  Local  ");
        // An address of nothing but blanks must count as empty.
        dialog.Box(1)->setText("   ");
        dialog.PressSave();
        openAfterSave.push_back(dialog.isVisible());
        // The refused save has already trimmed the name box: "  Local  " now reads "Local".
        boxesAfterSave.push_back(S(dialog.Box(0)->text()));
        dialog.PressCancel();
    });
    EXPECT_EQ(RunZ3950EditDialog(nullptr, model), "CANCEL");
    EXPECT_EQ(openAfterSave, (std::vector<bool>{true, true}));
    EXPECT_EQ(boxesAfterSave, (std::vector<std::string>{"Local"}));
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Create a new Z39.50 connection: You must assign a name to this Z39.50 connection",
                            "Create a new Z39.50 connection: You must give an IP address for this Z39.50 connection"}));
    // Cancelling is reported twice, as the return value and in the model, and the two must agree.
    EXPECT_EQ(model.Result, "CANCEL");
}

// --- the search panel ----------------------------------------------------------------

class Z3950Window : public ui_test::WindowTest {
protected:
    // Replaces the shared list with a single profile and fills the combo again from it, so the
    // next search goes to this port on the local machine. The settings file is not written here.
    void UseProfile(int port, const std::string& webSite = "") {
        Z3950ProfileList& list = Z3950Assistant1::ConnectionProfiles();
        list.Entries = {{"Local test server", "127.0.0.1", port, "Default", "", "", webSite}};
        list.DefaultSelection = 0;
        Z3950Assistant1::FillProfileCombo(list, 0);
    }
    template <typename T>
    T* Find(const std::string& name) {
        // The cast gives null when the control is not a T, so T has to be the control's own class
        // or one of its bases.
        return qobject_cast<T*>(window.Control(name));
    }
    // Leaves the window on page 0 of SubTab(0), the search form; choosing the source opens it on
    // page 1, the results. The ASSERT ends this helper alone, and the calling test carries on
    // after it.
    void ChooseSearchForm() {
        window.SelectWebResource(14);
        ASSERT_TRUE(window.ItemVisible("SubTab(0)"));
        EXPECT_EQ(Find<TabControl>("SubTab(0)")->currentIndex(), 1) << "the results the session listed";
        Find<TabControl>("SubTab(0)")->setCurrentIndex(0);
    }
    // The click runs the search before it returns, so a test can read its outcome on the next
    // line. While a search is running the same button cancels it.
    void ClickGo() { Find<QPushButton>("cmdGeneric(0)")->click(); }
};

TEST_F(Z3950Window, ChoosingTheSourceShowsOnlyTheSearchForm) {
    EXPECT_FALSE(window.ItemVisible("SubTab(0)"));
    EXPECT_TRUE(window.ItemVisible("txtGeoNames"));
    ChooseSearchForm();
    EXPECT_FALSE(window.ItemVisible("txtGeoNames"));
    EXPECT_FALSE(window.ItemVisible("cmdGeographicGo"));
    // Going back to the first source must undo both changes: the search form goes and the GeoNames
    // box returns.
    Find<QComboBox>("cmbWebSource")->setCurrentIndex(0);
    EXPECT_FALSE(window.ItemVisible("SubTab(0)"));
    EXPECT_TRUE(window.ItemVisible("txtGeoNames"));
}

TEST_F(Z3950Window, ProfileAndHeadingTypeSetTheirControls) {
    ChooseSearchForm();
    EXPECT_EQ(Find<QComboBox>("cmbGeneric(0)")->currentText().toStdString(), "DEVI WorldCat");
    // No search is made in this test, so the port needs no listener; the profile matters for its
    // web address, empty here and given in the next call, which decides whether cmdGeneric(2) is
    // enabled.
    UseProfile(FreePort());
    EXPECT_FALSE(window.ItemEnabled("cmdGeneric(2)"));
    UseProfile(FreePort(), "https://catalog.example.org/");
    EXPECT_TRUE(window.ItemEnabled("cmdGeneric(2)"));
    Find<QPushButton>("cmdGeneric(2)")->click();
    EXPECT_EQ(openedUrls, (std::vector<std::string>{"https://catalog.example.org/"}));
    auto* type = Find<QComboBox>("cmbGeneric(1)");
    type->setCurrentText("Subject");
    EXPECT_TRUE(window.ItemVisible("cmbGeneric(2)"));
    type->setCurrentText("Series");
    // Checked after "Subject" has shown the combo, so this proves that it is hidden again and not
    // merely hidden from the start.
    EXPECT_FALSE(window.ItemVisible("cmbGeneric(2)"));
}

TEST_F(Z3950Window, AnEmptyTermOrAClosedPortSaysSoAndListsNothing) {
    // Limits how long the connection attempt to the closed port may hold up the test.
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "Z3950", "ConnectTimeout", "2");
    UseProfile(FreePort());
    ChooseSearchForm();
    Find<TabControl>("SubTab(1)")->setCurrentIndex(2);
    ClickGo();
    // The complaint about the term is the sole message, though the port is closed: the empty term
    // is caught before a connection is tried.
    EXPECT_EQ(messages, (std::vector<std::string>{"Search via Z39.50: You must supply a standard number search term"}));
    messages.clear();
    Find<QLineEdit>("txtGeneric(5)")->setText("0786808772");
    ClickGo();
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 asks whether the message starts with this text; what follows the colon
    // is left open and printed on failure.
    EXPECT_EQ(messages[0].rfind("Z39.50 search: Sorry, but encountered a major error when trying to connect: ", 0), 0u)
        << messages[0];
    // After a failed connection the button must read Go again, or the next click would be taken
    // for a cancel.
    EXPECT_EQ(window.ItemCaption("cmdGeneric(0)"), "&Go");
    EXPECT_EQ(Find<Grid>("MSFlexGrid1(0)")->rowCount(), 0);
    EXPECT_FALSE(window.ItemVisible("UpDown1(0)"));
}

TEST_F(Z3950Window, NoCommandRunsInsideASearchAndGoThenCancels) {
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "Z3950", "ConnectTimeout", "1");
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "Z3950", "ReadTimeout", "1");
    SilentListener silent;
    UseProfile(silent.Port());
    ChooseSearchForm();
    Find<QLineEdit>("txtGeneric(0)")->setText("Anything");
    // Starts as Ran, the opposite of what is expected, so the test also fails if the queued step
    // below never runs.
    CommandOutcome during = CommandOutcome::Ran;
    bool searching = false;
    // Queued before the click because ClickGo does not return until the search is over; the step
    // runs from inside that search.
    ui_test::Soon([&] {
        searching = window.Z3950Search().Searching();
        during = window.RunCommand("mnuHelpAbout");
        // A second click while the first search runs never starts another.
        ClickGo();
    });
    ClickGo();
    EXPECT_TRUE(searching);
    EXPECT_EQ(during, CommandOutcome::Refused);
    EXPECT_FALSE(window.Z3950Search().Searching());
    // The second click, on the button reading Cancel, ended the search at once, whenever in
    // the search it came: no time-out waited for, the status says so.
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(Find<QLabel>("lblGeneric(9)")->text().toStdString(), "The search was cancelled.");
    // The refusal must end with the search: the same command that was refused during it runs now.
    EXPECT_EQ(window.RunCommand("mnuHelpAbout"), CommandOutcome::Ran);
    // The next Go searches: the listener never answers, a time-out said as one.
    messages.clear();
    // Nothing cancels this search, so it lasts until the ReadTimeout of 1 set above, and the
    // message quotes that number.
    ClickGo();
    EXPECT_EQ(messages, (std::vector<std::string>{"Z39.50 search: The server 127.0.0.1:" + std::to_string(silent.Port()) +
                                                  " did not answer within 1 seconds."}));
}

// Records handed over with the opened one are listed like search hits, without any search. Grid
// rows, stepper values and SearchResultRecords all count from 1, whereas bibs counts from 0: step
// 2 shows bibs[1].
TEST_F(Z3950Window, RecordsThatCameWithTheOpenedOneAreSteppedThrough) {
    const std::vector<std::string> bibs = ui_test::Records(ui_test::Fixture("chabon.mrc"));
    ASSERT_GE(bibs.size(), 2u);
    Operations().BaseRecordType = 2;
    Operations().OperationKind = 3;
    std::string authority = NameRecord();
    // Two ISO 2709 records can simply be joined, since each one states its own length and ends
    // with its own terminator.
    InvokePreviewForm(authority, "", bibs[0] + bibs[1]);
    auto* grid = Find<Grid>("MSFlexGrid1(0)");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(window.ItemCaption("lblGeneric(12)"), "2 matches");
    EXPECT_TRUE(window.ItemVisible("SubTab(0)"));
    auto* stepper = Find<UpDown>("UpDown1(0)");
    EXPECT_EQ(stepper->maximum(), 2);
    EXPECT_EQ(Session().SessionSlots[2].RecordText(), bibs[0]);
    stepper->SetValue(2);
    // The slot holds the record the list read, not a text to read again.
    const RecordTextTally before = RecordTextTallies();
    EXPECT_FALSE(Session().SessionSlots[2].Record.Record().FindFields("245").empty());
    // Reading field 245 between the two tallies must not add a parse; an equal count shows that
    // the slot held a parsed record already.
    EXPECT_EQ(RecordTextTallies().Parses, before.Parses);
    EXPECT_EQ(Session().SessionSlots[2].RecordText(), Session().SearchResultRecords[2].Iso2709());
    EXPECT_EQ(Session().SessionSlots[2].RecordText(), bibs[1]);
    EXPECT_NE(Session().SessionSlots[2].RecordText(), bibs[0]);
    // The other way to choose a record: select a row and run cmdGeneric(1). The stepper has to
    // follow, from 2 back to 1.
    grid->SetRow(1);
    window.RunCommand("cmdGeneric(1)");
    EXPECT_EQ(Session().SessionSlots[2].RecordText(), Session().SearchResultRecords[1].Iso2709());
    EXPECT_EQ(Session().SessionSlots[2].RecordText(), bibs[0]);
    EXPECT_EQ(stepper->Value(), 1);
}

// A record added to the open one: a bibliographic one is cited in the offer of
// "Create 67&0", an authority one offers nothing.
TEST_F(Z3950Window, AnAddedRecordDecidesTheCitationOffer) {
    OpenAuthority(NameRecord());
    EXPECT_FALSE(window.ItemEnabled("mnuEditCreate670"));
    const std::string bib = ui_test::Records(ui_test::Fixture("chabon.mrc"))[0];
    window.ResumeAuthority(bib, SlotText(), "");
    EXPECT_FALSE(Operations().Exposed670.empty());
    EXPECT_TRUE(window.ItemEnabled("mnuEditCreate670"));
    EXPECT_EQ(Session().SessionSlots[2].RecordText(), bib);
    // The authority record comes second on purpose: the menu item is enabled by then, so this
    // shows the offer being withdrawn.
    window.ResumeAuthority(NameRecord(), SlotText(), "");
    EXPECT_FALSE(window.ItemEnabled("mnuEditCreate670"));
}

// The server is started once and used by each test of the suite, so a test must not rely on
// changing what it holds.
class Z3950WindowOnZebra : public Z3950Window {
protected:
    static void SetUpTestSuite() {
        // Without the Zebra programs server_ stays null, and SetUp turns that into a failure with
        // a message for each test.
        if (!ProgramExists("zebraidx") || !ProgramExists("zebrasrv")) return;
        server_ = new ZebraServer({sources_test::FixturePath("chabon.mrc"), sources_test::FixturePath("camel.usmarc"),
                                   sources_test::FixturePath("lul-040b.mrc")});
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        Z3950Window::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the bodies can count on a
        // running server and a profile that points at it.
        ASSERT_NE(server_, nullptr) << "Zebra is not installed (scripts/deps.sh installs it)";
        ASSERT_TRUE(server_->Running());
        UseProfile(server_->Port());
    }
    static ZebraServer* server_;
};
ZebraServer* Z3950WindowOnZebra::server_ = nullptr;

TEST_F(Z3950WindowOnZebra, ASearchListsTheHitsAndShowsThemBesideTheRecord) {
    OpenAuthority(NameRecord());
    ChooseSearchForm();
    Find<QLineEdit>("txtGeneric(0)")->setText("Chabon, Michael");
    ClickGo();
    // messages[0] is evaluated only when the check fails, that is, when there is a message to
    // print.
    EXPECT_TRUE(messages.empty()) << messages[0];
    auto* grid = Find<Grid>("MSFlexGrid1(0)");
    // rowCount leaves out the heading row: two hits are rows 1 and 2, and row 0 holds no data.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 0), "");
    EXPECT_EQ(grid->TextMatrix(1, 1), "CHABON MICHAEL");
    EXPECT_EQ(grid->TextMatrix(2, 1), "CHABON MICHAEL");
    EXPECT_EQ(window.ItemCaption("lblGeneric(12)"), "2 matches");
    EXPECT_EQ(window.ItemCaption("cmdGeneric(0)"), "&Go");
    // With two hits the panel turns to the results page; the ISBN search further down finds one
    // and stays on page 0.
    EXPECT_EQ(Find<TabControl>("SubTab(0)")->currentIndex(), 1);
    EXPECT_EQ(grid->Row(), 1);

    // The first hit is the additional record on the Texts tab, with a 670 citing it.
    std::vector<std::string> hits;
    // Copied as text, because the searches later in this test replace the panel's records.
    for (ParsedMarcRecord& hit : window.Z3950Search().Panel().RetrievedRecords()) hits.push_back(hit.Iso2709());
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(Session().SessionSlots[2].RecordText(), hits[0]);
    // The slot holds the hit as the search read it, not a text to read again.
    const RecordTextTally before = RecordTextTallies();
    EXPECT_FALSE(Session().SessionSlots[2].Record.Record().FindFields("245").empty());
    EXPECT_EQ(RecordTextTallies().Parses, before.Parses);
    EXPECT_EQ(window.Tabs()->currentIndex(), 0);
    EXPECT_EQ(Session().m_iTextSourceIndex, 2);
    EXPECT_TRUE(window.ItemEnabled("optTextSource(2)"));
    EXPECT_NE(window.SourcePane()->Text().find("Chabon"), std::string::npos);
    EXPECT_FALSE(Operations().Exposed670.empty());
    EXPECT_TRUE(window.ItemEnabled("mnuEditCreate670"));

    auto* stepper = Find<UpDown>("UpDown1(0)");
    EXPECT_TRUE(window.ItemVisible("UpDown1(0)"));
    EXPECT_EQ(stepper->maximum(), 2);
    stepper->SetValue(2);
    EXPECT_EQ(Session().SessionSlots[2].RecordText(), hits[1]);
    EXPECT_EQ(stepper->toolTip().toStdString(), " 2 of 2");

    // Row 0 is the heading row, so showing it must be refused with a message. Row 1 then works,
    // and the stepper goes back to 1 with it.
    grid->SetRow(0);
    window.RunCommand("cmdGeneric(1)");
    EXPECT_EQ(messages, (std::vector<std::string>{"Z39.50 search: Select a row with data in it, and try again"}));
    grid->SetRow(1);
    window.RunCommand("cmdGeneric(1)");
    EXPECT_EQ(Session().SessionSlots[2].RecordText(), hits[0]);
    EXPECT_EQ(stepper->Value(), 1);

    // By ISBN: one hit stays on the search page; a number not there finds nothing.
    Find<TabControl>("SubTab(0)")->setCurrentIndex(0);
    Find<TabControl>("SubTab(1)")->setCurrentIndex(2);
    Find<QComboBox>("cmbGeneric(3)")->setCurrentText("020 ISBN");
    Find<QLineEdit>("txtGeneric(5)")->setText("0786808772");
    ClickGo();
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(window.ItemCaption("lblGeneric(12)"), "1 match");
    EXPECT_EQ(Find<TabControl>("SubTab(0)")->currentIndex(), 0);
    Find<QLineEdit>("txtGeneric(5)")->setText("0000000000");
    // Drops the message from the row 0 attempt, so that the exact comparison below sees this
    // search alone.
    messages.clear();
    ClickGo();
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Z39.50 search: Your search found no matches.\n\nYou might want to try a different search."}));
    // A search without matches must also clear the row left by the one before.
    EXPECT_EQ(grid->rowCount(), 0);
}

// The hit still goes into slot 2, but with no authority record open there is nothing to add a 670
// to, so no citation is offered.
TEST_F(Z3950WindowOnZebra, WithoutAnOpenRecordTheHitIsShownWithoutACitation) {
    ChooseSearchForm();
    Find<QLineEdit>("txtGeneric(0)")->setText("Champion, Paul");
    ClickGo();
    EXPECT_TRUE(messages.empty()) << messages[0];
    EXPECT_EQ(window.ItemCaption("lblGeneric(12)"), "1 match");
    EXPECT_FALSE(Session().SessionSlots[2].RecordText().empty());
    EXPECT_TRUE(Operations().Exposed670.empty());
    EXPECT_FALSE(window.ItemEnabled("mnuEditCreate670"));
}

// The option Z3950EnglishCatalogingOnly, set as the options dialog sets it: a hit
// catalogued in French (040 $b FRE, Champion, Paul) is set aside, and the cataloguer asked
// whether to see it, only while the option is on.
TEST_F(Z3950WindowOnZebra, EnglishCatalogingOnlySetsAsideAHitCataloguedInFrench) {
    const PellworthClassCode::OptionRow* option = PellworthClassCode::FindOptionRow("Z3950EnglishCatalogingOnly");
    ASSERT_NE(option, nullptr);
    // The option outlives this test, so its value is kept here and put back at the end.
    const bool before = PellworthState().Z3950EnglishCatalogingOnly;
    ChooseSearchForm();
    const std::string asked = "Z39.50 search: Nothing found, but 1 records discarded because the language of cataloging "
                              "is not English.\nDo you want to see them?";
    // Answers No to the question, so the record set aside stays out of the grid.
    yesAnswer = false;
    // The same search runs twice. With the option off the grid has 1 row and nothing is asked;
    // with it on the grid has 0 rows and one question names the 1 record discarded.
    for (const bool englishOnly : {false, true}) {
        SCOPED_TRACE(englishOnly ? "English only" : "any language");
        option->SetBool(englishOnly);
        questions.clear();
        Find<TabControl>("SubTab(0)")->setCurrentIndex(0);
        Find<QLineEdit>("txtGeneric(0)")->setText("Champion, Paul");
        ClickGo();
        EXPECT_EQ(Find<Grid>("MSFlexGrid1(0)")->rowCount(), englishOnly ? 0 : 1);
        EXPECT_EQ(questions, englishOnly ? std::vector<std::string>{asked} : std::vector<std::string>{});
    }
    option->SetBool(before);
}

}  // namespace
