/*
 * Checks the buttons that add fields from the choice lists, first through the functions that build
 * a request and then through commands in the window. The request functions need no window: they
 * turn a list entry or typed text into tag, indicators, source and subfields. The window tests
 * open a name record, fill the widgets, run the command and read the fields back from the record
 * text. The widgets must be filled first, because the command works from what they hold when it
 * runs.
 */
#include "ui_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/main_window/choices_commands.h"

namespace {

using ui_test::NameRecord;

// The symbol DLC gives blank indicators and no source. With another symbol the second indicator is
// 4 and the symbol itself becomes the source. An empty caption leaves Extra empty, not a $c
// without text.
TEST(ChoicesRequests, ClassNumberFollowsTheNacoSymbol) {
    ChoicesFieldRequest lc = ClassNumberRequest053("PQ2603", "French", "DLC");
    EXPECT_EQ(lc.Tag, "053");
    EXPECT_EQ(lc.Indicators, "  ");
    EXPECT_EQ(lc.Source, "");
    EXPECT_EQ(lc.Extra, "\x1F" "cFrench");
    EXPECT_EQ(lc.Status, 0) << "always a new field";
    ChoicesFieldRequest other = ClassNumberRequest053("PQ2603", "", "QzU");
    EXPECT_EQ(other.Indicators, " 4");
    EXPECT_EQ(other.Source, "QzU");
    EXPECT_EQ(other.Extra, "");
}

// The name ends before the // marker or the dashes. An entry without a marker counts as naf,
// //lcsh gives lcsh, and another marker gives no source. A typed name gets none either, even where
// it equals a listed one.
TEST(ChoicesRequests, CountryNamesTakeTheirVocabularyFromTheMarker) {
    const struct {
        const char* entry;
        bool typed;
        const char* name;
        const char* source;
    } cases[] = {
        {"Quenland -- e-qn", false, "Quenland", "naf"},
        {"Quenland (Republic)//lcsh -- a-qn", false, "Quenland (Republic)", "lcsh"},
        {"Quenland//other -- a-qn", false, "Quenland", ""},
        {"Quenland", true, "Quenland", ""},
    };
    for (const auto& c : cases) {
        const ChoicesFieldRequest r = CountryRequest370(c.entry, c.typed, 1);
        EXPECT_EQ(r.Tag, "370");
        EXPECT_EQ(r.Code, "c");
        EXPECT_EQ(r.Text, c.name) << c.entry;
        EXPECT_EQ(r.Source, c.source) << c.entry;
        EXPECT_EQ(r.Uri, "") << "no identifier without the 3XX switch";
    }
}

TEST(ChoicesRequests, AMediumTypedOutsideTheListGetsNoSource) {
    EXPECT_EQ(MediumRequest382('a', "violin", false, "2", 2).Source, "lcmpt");
    const ChoicesFieldRequest typed = MediumRequest382('b', "glass harmonica", true, "", 2);
    EXPECT_EQ(typed.Source, "");
    EXPECT_EQ(typed.Code, "b");
    EXPECT_EQ(typed.Indicators, "0 ");
    EXPECT_EQ(MediumRequest382('a', "violin", false, "2", 2).Performers, "2");
}

class ChoicesButtons : public ui_test::WindowTest {
protected:
    std::string Fields(const std::string& tag) { return ui_test::FieldsOf(SlotText(), tag); }
    // Gives null when the control is missing or of another class, so the tests assert the pointers
    // before using them.
    template <typename W>
    W* Get(const std::string& name) {
        return qobject_cast<W*>(window.Control(name));
    }
};

TEST_F(ChoicesButtons, Add053WaitsForAClassNumberAndTakesTheCaption) {
    OpenAuthority(NameRecord());
    // Set before the command runs, because the symbol decides the indicators: DLC gives the blank
    // pair expected below.
    PellworthState().Nuc = "DLC";
    auto* button = Get<QPushButton>("cmdChoices(9)");
    auto* box = Get<QLineEdit>("txtGeneric(17)");
    auto* captions = Get<QComboBox>("cmbChoices(9)");
    ASSERT_TRUE(button && box && captions);
    EXPECT_FALSE(button->isEnabled());
    box->setText("PR2750");
    EXPECT_TRUE(button->isEnabled());
    // The caption is set as edited text, so it need not be an entry of the list.
    captions->setEditText("Quenlandic drama");
    window.RunCommand("cmdChoices(9)");
    EXPECT_EQ(Fields("053"), "[  ]$aPR2750$cQuenlandic drama\n");
    box->clear();
    EXPECT_FALSE(button->isEnabled());
}

// The list entry writes the flat as a plain b, and the field gets the real sign. The ticked box
// becomes first indicator 1 and is cleared afterwards, so that the next key is not marked as
// transposed by accident.
TEST_F(ChoicesButtons, Add384TakesTheTransposedBoxAndClearsIt) {
    OpenAuthority(NameRecord());
    auto* keys = Get<QComboBox>("cmbChoices(4)");
    auto* transposed = Get<QCheckBox>("chkGeneric(5)");
    ASSERT_TRUE(keys && transposed);
    const int bb = keys->findText("Bb major");
    ASSERT_GE(bb, 0);
    keys->setCurrentIndex(bb);
    transposed->setChecked(true);
    window.RunCommand("cmdChoices(4)");
    EXPECT_EQ(Fields("384"), "[1 ]$aB\xE2\x99\xAD major\n");
    EXPECT_FALSE(transposed->isChecked());
}

TEST_F(ChoicesButtons, AddTo370QualifiesOnlyTheSubfieldAtTheCaretOnce) {
    // The places stay in one field: the combining style.
    struct CombiningStyle {
        // Keeps the shared setting and puts it back in the destructor, which also runs when an
        // ASSERT leaves the test early.
        bool before = RdaAssistantPushes().CombineCombinableFields;
        CombiningStyle() { RdaAssistantPushes().CombineCombinableFields = true; }
        ~CombiningStyle() { RdaAssistantPushes().CombineCombinableFields = before; }
    } style;
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(NameRecord());
    r.FldAdd("370", "  ", "\x1F" "aStratford-upon-Avon\x1F" "bLondon", false);
    OpenAuthority(r.MarcRecordOut());
    auto* areas = Get<QComboBox>("cmbChoices(5)");
    ASSERT_NE(areas, nullptr);
    const int england = areas->findText("England", Qt::MatchStartsWith);
    ASSERT_GE(england, 0);
    areas->setCurrentIndex(england);
    // The country is the part of the entry before the dashes, without its blanks. It is taken from
    // the list, so the test does not depend on the full wording of the entry.
    const std::string country = TrimBlanks(areas->currentText().toStdString().substr(0, areas->currentText().toStdString().find("--")));
    // The first press adds the country in parentheses after London and the second must add
    // nothing. The text is read again each time, because the first press changes it. Stratford
    // stays as it was, since the caret is in the $b.
    for (int press = 0; press < 2; ++press) {
        const std::string text = window.AuthorityPane()->Text();
        const size_t at = text.find("London");
        ASSERT_NE(at, std::string::npos);
        window.AuthorityPane()->SetSelection(static_cast<long>(at + 2), 0);
        window.UpdateEditMenu();
        window.RunCommand("cmdChoicesExtra(2)");
    }
    EXPECT_EQ(Fields("370"), "[  ]$aStratford-upon-Avon$bLondon (" + country + ")\n");

    // Outside a 370 the cataloguer is told.
    const std::string text = window.AuthorityPane()->Text();
    const size_t at670 = text.find(" 670:");
    ASSERT_NE(at670, std::string::npos);
    // The search for the delimiter starts at the 670, so the caret cannot land in an earlier
    // field.
    window.AuthorityPane()->SetSelection(static_cast<long>(text.find("\xE2\x80\xA1", at670) + 5), 0);
    window.UpdateEditMenu();
    window.RunCommand("cmdChoicesExtra(2)");
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("Click on a subfield in a 370 field in the record, then try again"), std::string::npos);
}

// The number is that of the list, not of the button: list 8 leads to button 2. Asking for a
// disabled button still takes the default from the one that had it, so after list 6 none of the
// three is the default.
TEST_F(ChoicesButtons, TheListWithTheFocusMakesItsButtonTheDefault) {
    auto* add377 = Get<QPushButton>("cmdChoices(2)");
    auto* add336 = Get<QPushButton>("cmdChoices(0)");
    auto* addI = Get<QPushButton>("cmdChoices(6)");
    ASSERT_TRUE(add377 && add336 && addI);
    window.SetChoicesDefaultButton(0, true);
    EXPECT_TRUE(add336->isDefault());
    window.SetChoicesDefaultButton(8, true);  // the ISO 639-3 list stands for "Add 377"
    EXPECT_TRUE(add377->isDefault());
    EXPECT_FALSE(add336->isDefault());
    // The step below proves something only if this button is disabled, so that is asserted first.
    ASSERT_FALSE(addI->isEnabled());
    window.SetChoicesDefaultButton(6, true);  // a disabled button is never the default
    EXPECT_FALSE(addI->isDefault());
    EXPECT_FALSE(add377->isDefault());
    window.SetChoicesDefaultButton(0, false);
    EXPECT_FALSE(add336->isDefault());
}

}  // namespace

namespace {

// The option decides which of the two lists is shown, and the same command then adds from that
// one. An ISO code gets second indicator 7 and a $2 naming its source.
TEST_F(ChoicesButtons, TheIsoOptionSwitchesTheLanguageListAndTheAdded377) {
    OpenAuthority(NameRecord());
    auto* iso = Get<QComboBox>("cmbChoices(8)");
    auto* marc = Get<QComboBox>("cmbChoices(2)");
    ASSERT_TRUE(iso && marc);
    ASSERT_GT(iso->count(), 0);
    window.findChild<QRadioButton*>("opt377(1)")->click();
    EXPECT_FALSE(iso->isHidden());
    EXPECT_TRUE(marc->isHidden());
    iso->setCurrentIndex(0);
    // The expected code is read from the entry itself, so the test holds whatever language comes
    // first in the list.
    const std::string code = CodeAfterDashes(iso->currentText().toStdString());
    window.RunCommand("cmdChoices(2)");
    EXPECT_EQ(Fields("377"), "[ 7]$a" + code + "$2iso639-3\n");
    window.findChild<QRadioButton*>("opt377(0)")->click();
    EXPECT_TRUE(iso->isHidden());
    EXPECT_FALSE(marc->isHidden());
}

}  // namespace
