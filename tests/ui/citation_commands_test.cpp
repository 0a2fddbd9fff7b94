#include "ui_test_support.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "engine/operation_frame.h"
#include "fixture_records.h"
#include "session/note678/generate_678.h"
#include "session/session_services.h"
#include "record/model/utf8_marc_record.h"
#include "session/editing/brace_notation.h"
#include "session/editing/change_field_panel.h"
#include "session/preview.h"
#include "ui/main_window/citation_commands.h"
#include "ui/widgets/rich_text_box.h"

namespace {

using ui_test::NameRecord;

std::tm Date(int year, int month, int day) {
    std::tm d{};
    d.tm_year = year - 1900;
    d.tm_mon = month - 1;
    d.tm_mday = day;
    return d;
}

void FillNew(Utf8MarcRecordClass& r, const std::vector<std::pair<std::string, std::string>>& fields) {
    r.NewRecord("z", "m");
    for (const auto& [tag, text] : fields) r.FldAdd(tag, tag[0] == '1' ? "1 " : "  ", text, false);
}

TEST(DeviCitation, UsageIsTheFirstParenthesisedTextOfThe670b) {
    const struct {
        const char* b;
        const char* usage;
    } cases[] = {
        {"t.p. (Quenby Marlowe, 1931-)", "Quenby Marlowe, 1931-"},
        {"p. 4 (Quenby Marlowe (Quenby Alder Marlowe), 1931-) later (other)", "Quenby Marlowe (Quenby Alder Marlowe), 1931-"},
        {"t.p. (Quenby Marlowe, 1931-", ""},
        {"no parentheses", ""},
        {"stray) then (usage)", "usage"},
    };
    for (const auto& c : cases) EXPECT_EQ(DeviUsageFromSubfieldB(c.b), c.usage) << c.b;
}

TEST(DeviCitation, TheCitationNamesTheHeadingWithoutCodesAndTheUsage) {
    Utf8MarcRecordClass r;
    FillNew(r, {{"100", "\x1F" "aMarlowe, Quenby,\x1F" "d1931-"},
                                        {"670", "\x1F" "aHer Small harbours, 2001:\x1F" "bt.p. (Quenby Marlowe)"},
                                        {"670", "\x1F" "aLater work\x1F" "bp. 2 (Q. Marlowe)"}});
    EXPECT_EQ(DeviAccessPoint(r), "Marlowe, Quenby, 1931-");
    EXPECT_EQ(DeviCitationPanelText(r, Date(2026, 12, 14)),
              "$a DEVI database, Dec. 14, 2026  $b (access point: Marlowe, Quenby, 1931-; usage: Quenby Marlowe)");

    // No 1XX and no 670 $b still give a citation, with both parts empty.
    Utf8MarcRecordClass bare;
    FillNew(bare, {{"670", "\x1F" "aA source"}});
    EXPECT_EQ(DeviCitationPanelText(bare, Date(2026, 5, 3)),
              "$a DEVI database, May 3, 2026  $b (access point: ; usage: )");
}

// Answers the field-change panel once it shows: records its caption, tag and text, sets
// the tag when `tag` is not empty, and presses OK or Cancel. Another dialog before it is
// cancelled (and counted) and the panel still awaited.
struct CitationPanelSeen {
    std::string title, tag, text;
    bool shown = false;
    int otherDialogs = 0;
};
void AnswerPanel(QObject* owner, CitationPanelSeen& seen, bool ok, const std::string& tag = "",
                 const std::string& text = "") {
    auto* timer = new QTimer(owner);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, &seen, ok, tag, text] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            if (++*tries > 500) timer->deleteLater(), timer->stop();
            return;
        }
        auto* tagBox = dialog->findChild<QLineEdit*>("txtTag");
        auto* field = dialog->findChild<QPlainTextEdit*>("txtField");
        auto* okButton = dialog->findChild<QPushButton*>("cmdOK");
        if (tagBox == nullptr || field == nullptr || okButton == nullptr) {
            ++seen.otherDialogs;
            dialog->reject();
            return;
        }
        timer->stop();
        timer->deleteLater();
        seen.shown = true;
        seen.title = dialog->windowTitle().toStdString();
        seen.tag = tagBox->text().toStdString();
        seen.text = field->toPlainText().toStdString();
        if (!tag.empty()) tagBox->setText(QString::fromStdString(tag));
        if (!text.empty()) field->setPlainText(QString::fromStdString(text));
        if (ok) okButton->click();
        if (dialog->isVisible()) dialog->reject();
    });
    timer->start(10);
}

using ui_test::CountOf;

class CitationCommands : public ui_test::WindowTest {
protected:
    void SetUp() override {
        ui_test::WindowTest::SetUp();
        PellworthState().FieldChangeFormShowMarcDefinition = false;  // no format pages fetched
        OpenAuthority(NameRecord());
    }
};

TEST_F(CitationCommands, Create670WithoutAnOfferSaysSoAndTurnsItselfOff) {
    Operations().Exposed670.clear();
    SessionEnable("mnuEditCreate670", true);
    const std::string before = SlotText();
    window.RunCommand("mnuEditCreate670");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Sorry; there appears, after all, to be nothing to work with"), std::string::npos);
    EXPECT_FALSE(window.ItemEnabled("mnuEditCreate670"));
    EXPECT_EQ(SlotText(), before);
}

TEST_F(CitationCommands, Create670OffersTheSameCitationEachTime) {
    Operations().Exposed670 = "670  \x1F" "aHis Small harbours, 2001:\x1F" "bt.p. (Quenby Marlowe)";
    const int before = CountOf(SlotText(), "670");
    for (int round = 1; round <= 2; ++round) {
        CitationPanelSeen seen;
        AnswerPanel(&window, seen, true);
        window.RunCommand("mnuEditCreate670");
        ASSERT_TRUE(seen.shown) << round;
        EXPECT_EQ(seen.tag, "670");
        EXPECT_EQ(seen.text, "$a His Small harbours, 2001: $b t.p. (Quenby Marlowe)") << round;
        // The second, identical 670 is a repeated field, which the validation that
        // follows the change deletes.
        EXPECT_EQ(CountOf(SlotText(), "670"), before + 1) << round;
    }
    EXPECT_FALSE(Operations().Exposed670.empty()) << "the offer stays for the next use";
    EXPECT_NE(window.AuthorityPane()->Text().find("Small harbours"), std::string::npos);
    EXPECT_FALSE(Preview_RecordIsSaved());
}

TEST_F(CitationCommands, Create670DeviTakesTheTagAsTheCataloguerLeftIt) {
    SetTodayForTesting(nullptr);
    CitationPanelSeen seen;
    // A 675 takes only $a.
    AnswerPanel(&window, seen, true, "675", "$a DEVI database");
    const int before670 = CountOf(SlotText(), "670");
    window.RunCommand("mnuEditCreate670DEVI");
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Add 670 field for DEVI usage");
    EXPECT_EQ(seen.text.rfind("$a DEVI database, " + Preview_FormatCitationDate(TodaysDate()) + "  $b (access point: "
                              "Shakespeare, William, 1564-1616. Macbeth; usage: )", 0),
              0u)
        << seen.text;
    EXPECT_EQ(CountOf(SlotText(), "675"), 1) << (messages.empty() ? "" : messages.back());
    EXPECT_EQ(CountOf(SlotText(), "670"), before670);
    EXPECT_EQ(ChangeFieldState().m_sChangeFieldHelpAnchor, "");
}

TEST_F(CitationCommands, CancelInThePanelChangesNothing) {
    Operations().Exposed670 = "670  \x1F" "aA source, 2001";
    const std::string before = SlotText();
    for (const char* command : {"mnuEditCreate670", "mnuEditCreate670DEVI", "mnuEditAddNew"}) {
        CitationPanelSeen seen;
        AnswerPanel(&window, seen, false);
        window.RunCommand(command);
        EXPECT_TRUE(seen.shown) << command;
        EXPECT_EQ(SlotText(), before) << command;
    }
    EXPECT_EQ(messages, std::vector<std::string>{});
}

TEST_F(CitationCommands, AddNewAddsTheTypedField) {
    CitationPanelSeen seen;
    AnswerPanel(&window, seen, true, "372", "$a Drama $2 lcsh");
    window.RunCommand("mnuEditAddNew");
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.tag, "");
    EXPECT_EQ(seen.text, "$a");
    EXPECT_EQ(CountOf(SlotText(), "372"), 1);
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(SlotText());
    ASSERT_TRUE(r.FldFindFirst("372", ""));
    EXPECT_EQ(r.FldText(), "\x1F" "aDrama\x1F" "2lcsh");
    EXPECT_FALSE(window.ItemEnabled("mnuEditDelete"));
    EXPECT_FALSE(window.ItemEnabled("mnuEditChange"));
}

// The record open is a name/title (Macbeth): a note would tell of Shakespeare, not of the
// work, so the command says why and offers no panel.
TEST_F(CitationCommands, Create678OnANameTitleRecordSaysWhyAndOffersNothing) {
    const std::string before = SlotText();
    CitationPanelSeen seen;
    AnswerPanel(&window, seen, true);
    window.RunCommand("mnuEditCreate678");
    EXPECT_FALSE(seen.shown);
    EXPECT_EQ(SlotText(), before);
    EXPECT_EQ(messages, std::vector<std::string>{"Work with an authority record: The heading names a work or a topic: a "
                                                 "678 note tells of a person, a body or a meeting, so none is made for "
                                                 "this record."});
}

TEST_F(CitationCommands, Create678AddsTheNoteTheCataloguerAccepts) {
    Utf8MarcRecordClass person;
    FillNew(person, {{"100", "\x1F" "aMarlowe, Quenby,\x1F" "d1931-"}, {"374", "\x1F" "aAuthors"}});
    OpenAuthority(person.MarcRecordOut());
    const std::string before = SlotText();
    {
        CitationPanelSeen cancelled;
        AnswerPanel(&window, cancelled, false);
        window.RunCommand("mnuEditCreate678");
        ASSERT_TRUE(cancelled.shown);
        EXPECT_EQ(SlotText(), before);
    }
    SessionEnable("mnuEditDelete", true);
    CitationPanelSeen seen;
    AnswerPanel(&window, seen, true);
    window.RunCommand("mnuEditCreate678");
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.otherDialogs, 0);  // no 4XX: no variants to choose
    EXPECT_EQ(seen.title, "Add 678 field?");
    EXPECT_EQ(seen.tag, "678");
    EXPECT_EQ(seen.text, "$a Quenby Marlowe (1931- ) is an author.");
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(SlotText());
    ASSERT_TRUE(r.FldFindFirst("678", "")) << (messages.empty() ? "" : messages.back());
    EXPECT_EQ(r.FldInd(), "0 ");
    EXPECT_EQ(r.FldText(), "\x1F" "aQuenby Marlowe (1931- ) is an author.");
    EXPECT_NE(window.AuthorityPane()->Text().find("Quenby Marlowe (1931- ) is an author."), std::string::npos);
    EXPECT_FALSE(window.ItemEnabled("mnuEditDelete"));
    EXPECT_EQ(ChangeFieldState().m_sChangeFieldHelpAnchor, "");
}

// On every record of the enhanced set the window's Create 678 offers the note that the
// note_678 driver prints for it: both open the record as File, Open does and compose the
// note through the one routine, every choice at its default (the variants dialog closed).
TEST_F(CitationCommands, Create678OffersWhatTheDriverPrintsOnTheEnhancedSet) {
    yesAnswer = true;  // another 678 beside the record's own (Metro-Goldwyn-Mayer has one)
    int compared = 0, notes = 0;
    for (const std::string& xml :
         fixture_records::RecordsOf(std::string(DARO_FIXTURES_DIR) + "/records/evergreen-concerto_enhanced-authorities.xml")) {
        Utf8MarcRecordClass record;
        record.SetXmlRecordIn(xml);
        if (record.MarcRecordFormat() != "A" || record.FindFields("100 110 111").empty()) continue;
        const std::string iso = record.MarcRecordOut();
        SetSessionView(nullptr);
        std::string indicator;
        const std::string note = Generate678FromAuthority1::Note678AsOpened(iso, indicator);
        SetSessionView(&window);
        OpenAuthority(iso);
        messages.clear();
        ++compared;
        // The answerer lives for this record alone: one left waiting would take the next panel.
        CitationPanelSeen seen;
        {
            QObject round;
            AnswerPanel(&round, seen, false);
            window.RunCommand("mnuEditCreate678");
        }
        if (note.empty()) {
            EXPECT_FALSE(seen.shown) << seen.text;
            EXPECT_EQ(messages.size(), 1u) << iso;
            continue;
        }
        ++notes;
        EXPECT_TRUE(seen.shown) << note;
        EXPECT_EQ(seen.text, "$a " + note);
    }
    EXPECT_EQ(compared, 50);
    EXPECT_GE(notes, 40);
}

}  // namespace
