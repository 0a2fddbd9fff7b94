/*
 * Shows Wikimedia data on three tabs of clickable lines with a row of command buttons, and
 * supplies the window-backed versions of the dialogs the Wikimedia code asks for. The model holds
 * the lines, the current tab, the state of the buttons and the result; clicks and button presses
 * go to it first, and Render and ShowButtons then copy its state back to the widgets. Positions
 * are computed by hand: MeasureButtons fixes the button widths once, and Arrange places everything
 * again at each resize. The remaining methods turn a request into one of these dialogs, a field
 * panel or a message box and convert the outcome to the caller's answer type.
 */
#include "ui/dialogs/frm_wikipedia_choice.h"

#include <algorithm>

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextBlock>

#include "record/text/text_helpers.h"
#include "session/editing/change_field_panel.h"
#include "settings/window_placement.h"
#include "sources/webtab/skipped_identifiers.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/frm_rotate2.h"
#include "ui/dialogs/frm_wikimedia_ids.h"
#include "ui/startup/startup_sequence.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/help_address.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/rich_text_box.h"
#include "ui/widgets/rtf_runs.h"
#include "ui/widgets/window_state.h"

namespace {

// Widths of the buttons along the bottom, in twips; a caption that needs more gets more.
constexpr long kButtonWidth[WikipediaChoiceModel::kCommandCount] = {1800, 1500, 1200, 1100, 1100, 450, 1500, 1200};
// In twips, 1440 to the inch: 375 is 25 pixels at 96 dots per inch.
constexpr long kButtonHeight = 375;
constexpr long kGap = 90;
// The buttons from the left edge; "Make 024" shares the place of "Make 4XX".
constexpr int kLeftGroup[] = {WikipediaChoiceModel::kMove, WikipediaChoiceModel::kDelete, WikipediaChoiceModel::kMake4xx,
                              WikipediaChoiceModel::kKeep, WikipediaChoiceModel::kHelp};

}  // namespace

FrmWikipediaChoice::FrmWikipediaChoice(QWidget* parent) : QDialog(parent) {
    setObjectName("frmWikipediaChoice");
    setWindowTitle(WikipediaChoiceModel::Caption());
    // Must come before the widgets are made, since the tab texts and the button captions below are
    // read from the model.
    model_.Open();
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    for (int tab = 0; tab < 3; ++tab) {
        auto* page = new QWidget;
        boxes_[tab] = new RichTextBox(page);
        boxes_[tab]->setObjectName(Q("rtbWikipedia(" + std::to_string(tab) + ")"));
        boxes_[tab]->setReadOnly(true);
        // Set after setReadOnly, which resets these flags; the keyboard flag gives the read-only
        // text a caret that can be moved with the keys.
        boxes_[tab]->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        boxes_[tab]->setLineWrapMode(QTextEdit::NoWrap);
        originals_[tab] = new QLabel(page);
        originals_[tab]->setObjectName(Q("lblOriginalText(" + std::to_string(tab) + ")"));
        // Plain text keeps the label from interpreting what it is given. It is never made visible
        // here and just holds the tab's original text.
        originals_[tab]->setTextFormat(Qt::PlainText);
        originals_[tab]->setVisible(false);
        tabs_->addTab(page, WikipediaChoiceModel::TabCaption(tab));
        connect(boxes_[tab], &RichTextBox::Clicked, this,
                [this, tab] { ClickLine(tab, boxes_[tab]->textCursor().blockNumber()); });
        Render(tab);
    }
    for (int i = 0; i < WikipediaChoiceModel::kCommandCount; ++i) {
        buttons_[i] = new QPushButton(Q(model_.ButtonState(i).Caption), this);
        buttons_[i]->setObjectName(Q("Command1(" + std::to_string(i) + ")"));
        buttons_[i]->raise();  // over the tab strip's lower edge
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { Press(i); });
    }
    buttons_[WikipediaChoiceModel::kOk]->setToolTip(" Use the modified Wikimedia data shown on this panel ");
    buttons_[WikipediaChoiceModel::kCancel]->setToolTip(" Accept the Wikimedia data as found ");
    // Connected only after the tabs and buttons exist, because adding the first tab already
    // changes the current index and ShowButtons needs every button.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        model_.SelectTab(tab);
        ShowButtons();
    });
    tabs_->setCurrentIndex(0);
    // The first tab is current already, so the line above emits no signal and the buttons must be
    // brought up to date here.
    ShowButtons();
    setMinimumSize(TwipsToPixels(9000), TwipsToPixels(4500));
    // Follows setMinimumSize, whose width it may raise, and precedes resize, so that the starting
    // size respects the final minimum.
    MeasureButtons();
    resize(TwipsToPixels(12000), TwipsToPixels(7200));
    RestoreWindowPlace(this, kWindowStateWikipediaChoice, true);
    // Centred on the screen, whatever place was saved.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place = geometry();
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
    // Qt holds back the resize event of a window that is not yet shown, so the first layout is
    // done directly.
    Arrange();
}

// Replacing the text resets the caret, so it is saved and put back, limited to the new length.
// characterCount includes the final paragraph mark: for 30 characters it is 31, so an old caret at
// 50 goes to 30, and in an empty text it goes to 0.
void FrmWikipediaChoice::Render(int tab) {
    const int caret = boxes_[tab]->textCursor().position();
    boxes_[tab]->SetTextRtf(model_.ShownRtf(tab));
    originals_[tab]->setText(Q(model_.OriginalRtf(tab)));
    QTextCursor cursor = boxes_[tab]->textCursor();
    cursor.setPosition(std::min(caret, static_cast<int>(boxes_[tab]->document()->characterCount()) - 1));
    boxes_[tab]->setTextCursor(cursor);
}

// Captions are copied along with visibility and enabling, as the model may word a button
// differently from tab to tab. The widths are not measured again here.
void FrmWikipediaChoice::ShowButtons() {
    for (int i = 0; i < WikipediaChoiceModel::kCommandCount; ++i) {
        const WikipediaChoiceModel::Button& state = model_.ButtonState(i);
        buttons_[i]->setText(Q(state.Caption));
        buttons_[i]->setVisible(state.Visible);
        buttons_[i]->setEnabled(state.Enabled);
    }
}

// A click redraws only its own tab, while a command in Press redraws all three.
void FrmWikipediaChoice::ClickLine(int tab, int line) {
    model_.Click(tab, line);
    Render(tab);
    ShowButtons();
}

void FrmWikipediaChoice::Press(int index) {
    switch (model_.Press(index)) {
        case WikipediaChoiceModel::After::Close:
            // The place is saved while the window is still open, and the return below skips
            // redrawing a dialog that is closing.
            SaveWindowPlace(this, kWindowStateWikipediaChoice);
            if (model_.Result() == "OK") accept();
            else reject();
            return;
        case WikipediaChoiceModel::After::OpenHelp:
            OpenOnlineDocumentation(WikipediaChoiceModel::HelpAnchor());
            return;
        case WikipediaChoiceModel::After::Stay:
            break;
    }
    for (int tab = 0; tab < 3; ++tab) Render(tab);
    ShowButtons();
}

void FrmWikipediaChoice::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Arrange();
}

// The tab strip fills the window but for a margin; each box fills its page above a band
// in which the buttons stand. "Make 024" takes the place of "Make 4XX"; "&OK" and
// "&Cancel" keep to the right edge.
void FrmWikipediaChoice::Arrange() {
    // A resize event may arrive while the constructor is still making the widgets, when there is
    // nothing to place.
    if (tabs_ == nullptr || buttons_[0] == nullptr) return;
    const int margin = TwipsToPixels(120);
    tabs_->setGeometry(margin, margin, width() - TwipsToPixels(345), height() - TwipsToPixels(630));
    for (RichTextBox* box : boxes_)
        box->setGeometry(TwipsToPixels(60), TwipsToPixels(60), tabs_->width() - TwipsToPixels(270),
                         tabs_->height() - TwipsToPixels(1080));
    // Measured up from the window's bottom edge. In twips, the buttons run from height - 1005 to
    // height - 630 and the tab strip ends at height - 510, so they stand inside the strip, 120
    // above its lower edge.
    const int top = height() - TwipsToPixels(1005);
    const int buttonHeight = TwipsToPixels(kButtonHeight);
    int left = margin + TwipsToPixels(kGap);
    for (int i : kLeftGroup) {
        // Both buttons get the same rectangle and left moves on only once, so the model's
        // visibility decides which of the two is seen there.
        if (i == WikipediaChoiceModel::kMake4xx)
            buttons_[WikipediaChoiceModel::kMake024]->setGeometry(left, top, widths_[i], buttonHeight);
        buttons_[i]->setGeometry(left, top, widths_[i], buttonHeight);
        left += widths_[i] + TwipsToPixels(kGap);
    }
    QPushButton* ok = buttons_[WikipediaChoiceModel::kOk];
    // Has to be placed before "&Cancel", whose position is counted leftwards from this button's x
    // with a gap of 200 twips.
    ok->setGeometry(width() - TwipsToPixels(1350), top, widths_[WikipediaChoiceModel::kOk], buttonHeight);
    const int cancelWidth = widths_[WikipediaChoiceModel::kCancel];
    buttons_[WikipediaChoiceModel::kCancel]->setGeometry(ok->x() - TwipsToPixels(200) - cancelWidth, top, cancelWidth,
                                                         buttonHeight);
}

// Each button as wide as its twips or its longest caption; the window no narrower than
// the buttons need, so that "&Cancel" never slides under the buttons on the left.
void FrmWikipediaChoice::MeasureButtons() {
    const QFontMetrics metrics = buttons_[0]->fontMetrics();
    auto textWidth = [&metrics](const char* caption) {
        QString text = caption;
        // The ampersand marks the shortcut letter and is not drawn, so "&OK" is measured as "OK".
        // The 16 pixels added leave room around the text.
        text.remove('&');
        return metrics.horizontalAdvance(text) + 16;
    };
    for (int i = 0; i < WikipediaChoiceModel::kCommandCount; ++i) {
        widths_[i] = TwipsToPixels(kButtonWidth[i]);
        // The help button keeps its fixed width, whatever its caption measures.
        if (i != WikipediaChoiceModel::kHelp)
            widths_[i] = std::max(widths_[i], textWidth(model_.ButtonState(i).Caption.c_str()));
    }
    // This caption can change after the widths are fixed, so both wordings are measured now and
    // neither is cut off later.
    widths_[WikipediaChoiceModel::kMove] = std::max({widths_[WikipediaChoiceModel::kMove], textWidth("Move to Descriptions"),
                                                     textWidth("Move to Aliases")});
    int& marking = widths_[WikipediaChoiceModel::kMake4xx];
    // The two buttons that share a place take the larger width, because Arrange uses the "Make
    // 4XX" width for both.
    marking = widths_[WikipediaChoiceModel::kMake024] = std::max(marking, widths_[WikipediaChoiceModel::kMake024]);
    // Adds up the same distances Arrange uses: 120 + 90 before the first button, each left button
    // with its gap, then "&Cancel" and the 1550 twips to its right, which are the 200 gap and the
    // 1350 from the left of "&OK" to the window's edge. A change to one of these numbers there
    // must be made here too.
    int needed = TwipsToPixels(120 + kGap);
    for (int i : kLeftGroup) needed += widths_[i] + TwipsToPixels(kGap);
    needed += widths_[WikipediaChoiceModel::kCancel] + TwipsToPixels(1550);
    // Only ever raises the minimum width set earlier.
    setMinimumWidth(std::max(minimumWidth(), needed));
}

std::string RunWikipediaChoiceDialog(QWidget* owner) {
    FrmWikipediaChoice dialog(owner);
    RunDialogScriptWhenShown(dialog);
    dialog.exec();
    // The answer is the model's own result text; the return code of exec() is not used.
    return dialog.Model().Result();
}

std::string WindowWikimediaDialogs::ShowReviewPanel() { return RunWikipediaChoiceDialog(owner_); }

std::vector<std::string> WindowWikimediaDialogs::ChooseSkippedIdentifiers(const std::vector<std::string>& entries) {
    const auto chosen = RunWikimediaIdsDialog(owner_, HandleWebResource1::RemovedIdentifiersRequest(entries));
    // Cancelling and confirming with nothing highlighted both give an empty list, so the caller
    // sees no difference.
    return chosen ? *chosen : std::vector<std::string>{};
}

ChoiceDialogAnswer WindowWikimediaDialogs::ShowChoiceDialog(const std::string& caption, const std::string& instruction,
                                                            const std::vector<std::string>& entries) {
    RtfDocument lines;
    lines.Fonts = {"Arial"};
    // An empty paragraph comes first, so the entries start at paragraph 1 when counting from 0:
    // two entries make three paragraphs.
    lines.Paragraphs.emplace_back();
    for (const std::string& entry : entries) {
        RtfParagraph paragraph;
        paragraph.Runs.push_back(RtfRun{.Text = entry});
        lines.Paragraphs.push_back(paragraph);
    }
    // Only the caption, the instruction and the text are filled in; the rest of the request keeps
    // its defaults.
    ChoiceDialogRequest request;
    request.Caption = caption;
    request.Instruction = instruction;
    request.Rtf = WriteRtf(lines);
    const ChoiceDialogResult result = RunChoiceDialog(owner_, request);
    return ChoiceDialogAnswer{result.DialogResult, result.Selection};
}

FieldProposalAnswer WindowWikimediaDialogs::ProposeField(const std::string& caption, const std::string& tag,
                                                         const std::string& text) {
    // The field-change panel takes its inputs from and leaves its result in shared state, so the
    // help anchor is set before the panel is prepared.
    ChangeFieldState().m_sChangeFieldHelpAnchor = "webtabwikipedia678";
    FieldProposalAnswer answer;
    // The field starts with two blank indicators. When the panel reports false, the answer goes
    // back as constructed, without the "OK" set below.
    if (!PrepareChangeFieldPanel(caption, "", tag, "  ", RecordFormToPanelText(text, true), true, true)) return answer;
    // The panel hands back tag, two indicators and the field in record form.
    const std::string& result = ChangeFieldState().m_sDialogResultText;
    answer.result = "OK";
    // Positions count from 1: "67801xyz" splits into tag "678", indicators "01" and text "xyz".
    answer.tag = Left(result, 3);
    answer.indicators = Mid(result, 4, 2);
    answer.text = Mid(result, 6);
    return answer;
}

bool WindowWikimediaDialogs::AskYesNo(const std::string& question, const std::string& title) {
    // An empty title is replaced by the program's own.
    return AskYesNoBox(owner_, question, title.empty() ? std::string(kProgramTitle) : title);
}

void WindowWikimediaDialogs::SetClipboardText(const std::string& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(Q(text));
}
