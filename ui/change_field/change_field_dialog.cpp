/*
 * Shows the panel model frmChangeField as a modal Qt dialog, while the rules stay in the model. A
 * command runs in three steps: TakeWidgetState copies the widgets into the model, a model method
 * acts on it, and ShowModelState puts the whole result back. The flag showing_ is set during that
 * last step, so that resizeEvent and the field's textChanged handler ignore the program's own
 * changes. Positions and sizes are kept in twips in the model and turned into pixels here. Install
 * registers the function that opens the dialog for a panel.
 */
#include "ui/change_field/change_field_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "session/editing/change_field_panel.h"
#include "settings/pellworth_state.h"
#include "settings/window_placement.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/window_state.h"

namespace {

// Used both ways. Dividing drops the remainder, so 255 twips give 17 pixels; 400 pixels multiply
// to 6000 twips, which divide back to 400, so a width set by the user survives the round trip.
constexpr int kTwipsPerPixel = 15;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The button's caption without the "&" of its access key kept by Qt as is.
QString Caption(const std::string& caption) { return Text(caption); }

void FillCombo(QComboBox* combo, const PanelList& list) {
    combo->blockSignals(true);
    combo->clear();
    for (const std::string& entry : list.Entries) combo->addItem(Text(entry));
    if (combo->isEditable()) {
        combo->setCurrentIndex(list.Selected);
        // Set after the index, which puts the chosen entry into the edit box; otherwise text that
        // is in no entry would be lost.
        combo->setEditText(Text(list.Text));
    } else {
        combo->setCurrentIndex(list.Selected);
    }
    combo->blockSignals(false);
}

// In an editable box the current index can still point at the entry picked before the user typed
// over it, so the index counts only when the text agrees. With entries "0" and "1", index 1 and
// "7" typed, Selected becomes -1 and Text "7". A fixed list with nothing chosen leaves the model
// as it was.
void TakeCombo(QComboBox* combo, PanelList& list) {
    list.Text = combo->isEditable() ? combo->currentText().toStdString() : list.Text;
    const int index = combo->currentIndex();
    if (index >= 0 && index < static_cast<int>(list.Entries.size()) &&
        (!combo->isEditable() || list.Text == list.Entries[static_cast<size_t>(index)])) {
        list.Selected = index;
        list.Text = list.Entries[static_cast<size_t>(index)];
    } else if (combo->isEditable()) {
        list.Selected = -1;
    }
}

// A caption placed in its designed twips is cut at a larger font: a check box grows to
// the right to its caption's width, a wrapped label down to the lines it needs.
void FitCaption(QWidget* widget) {
    // Sizes only grow here, so the designed size has to be put back by Place before a caption is
    // fitted anew.
    if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height()) label->resize(label->width(), needed);
        return;
    }
    const QSize hint = widget->sizeHint();
    if (hint.width() > widget->width()) widget->resize(hint.width(), std::max(widget->height(), hint.height()));
}

void ShowCheck(QCheckBox* box, const PanelCheck& check) {
    // Without this, setChecked on the first former_ box would run its toggled handler and so the
    // model's click method.
    box->blockSignals(true);
    box->setVisible(check.Visible);
    box->setChecked(check.Checked);
    box->setEnabled(check.Enabled);
    box->blockSignals(false);
}

}  // namespace

// The panel is held by reference and has to outlive the dialog; the widgets are children of the
// dialog, which deletes them.
ChangeFieldDialog::ChangeFieldDialog(frmChangeField& panel, QWidget* parent) : QDialog(parent), panel_(panel) {
    setModal(true);
    tagLabel_ = new QLabel(tr("Tag"), this);
    tag_ = new QLineEdit(this);
    tag_->setObjectName("txtTag");
    tag_->setToolTip(" The 3-digit tag for the variable field ");
    for (int i = 0; i < 2; ++i) {
        indLabel_[i] = new QLabel(i == 0 ? tr("Ind 1") : tr("Ind 2"), this);
        ind_[i] = new QComboBox(this);
        ind_[i]->setEditable(true);
        ind_[i]->setObjectName(QString("cmbInd%1").arg(i));
        ind_[i]->setToolTip(i == 0 ? " The variable field's first indicator value "
                                   : " The variable field's second indicator value ");
    }
    field_ = new QPlainTextEdit(this);
    field_->setObjectName("txtField");
    field_->setToolTip(" The text of an authority record's variable field ");
    // A field holds no TAB: Tab goes on to the next control, as in a one-line box.
    field_->setTabChangesFocus(true);
    subfields_ = new QListWidget(this);
    subfields_->setObjectName("lstSubfields");
    subfields_->setToolTip(" This is a list of subfields valid for use in this MARC field ");
    instructions_ = new QLabel(tr("Use '$' for the subfield delimiter. Use list below for diacritics and special "
                                  "characters. Click '?' for additional instructions."),
                               this);
    definitionStatus_ = new QLabel(this);
    definitionStatus_->setObjectName("lblDefinitionStatus");
    definitionStatus_->setVisible(false);
    diacritic_ = new QComboBox(this);
    diacritic_->setObjectName("cmbDiacritic");
    subfieldICaption_ = new QLabel(tr("$i text:"), this);
    subfieldI_ = new QComboBox(this);
    subfieldI_->setObjectName("cmbSubfieldI");
    editFirst_ = new QCheckBox(tr("Edit before add"), this);
    editFirst_->setObjectName("chkEditFirst");
    propagate_ = new QCheckBox(tr("Propagate"), this);
    propagate_->setObjectName("chkPropagate");
    former_[0] = new QCheckBox(tr("Former 1XX to 4XX"), this);
    former_[0]->setObjectName("chkFormer1xxTo4xx0");
    former_[1] = new QCheckBox(tr("Suppress"), this);
    former_[1]->setObjectName("chkFormer1xxTo4xx1");
    // The position in this list is the number passed to panel_.Command, and ShowModelState lists
    // the button models in the same order. Other code here also uses 0 for OK, 1 for Cancel, 2 for
    // Insert and 5 for cmdFixI, so all of these change together.
    const char* names[6] = {"cmdOK", "cmdCancel", "cmdInsert", "cmdHelp", "cmdContext", "cmdFixI"};
    for (int i = 0; i < 6; ++i) {
        buttons_[i] = new QPushButton(this);
        buttons_[i]->setObjectName(names[i]);
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { RunCommand(i); });
    }
    buttons_[0]->setDefault(true);
    field_->installEventFilter(this);

    // textEdited comes from the user's edits alone, so setText in ShowModelState doesn't lead back
    // here. The other widgets are taken first, as ShowModelState would otherwise overwrite what
    // the user has entered in them.
    connect(tag_, &QLineEdit::textEdited, this, [this](const QString& text) {
        TakeWidgetState();
        panel_.txtTag = text.toStdString();
        panel_.TagChanged();
        ShowModelState();
    });
    connect(field_, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also comes from setPlainText. When KeepControlCharactersOut replaces the
        // text, this handler runs once more inside it and finds nothing left to clean.
        if (showing_) return;
        KeepControlCharactersOut();
        panel_.txtField = field_->toPlainText().toStdString();
        buttons_[0]->setEnabled(panel_.OkEnabled());
    });
    connect(former_[0], &QCheckBox::toggled, this, [this](bool on) {
        panel_.chkFormer1xxTo4xx[0].Checked = on;
        panel_.Former1xxTo4xxClicked();
        ShowCheck(former_[1], panel_.chkFormer1xxTo4xx[1]);
    });
    // TakeWidgetState doesn't read this box, so the choice reaches the model only here.
    connect(subfieldI_, &QComboBox::activated, this, [this](int index) {
        panel_.cmbSubfieldI.Choose(index);
        panel_.SubfieldIClicked();
        buttons_[5]->setToolTip(Text(panel_.cmdFixI.ToolTip));
    });
    ShowModelState();
}

void ChangeFieldDialog::Place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

void ChangeFieldDialog::ShowModelState() {
    // Held until the end: resize and setPlainText below can call resizeEvent and the textChanged
    // handler before they return, and these would write half-shown values to the model or start
    // another display.
    showing_ = true;
    setWindowTitle(Text(panel_.Caption));
    setEnabled(panel_.Enabled);
    resize(panel_.Width / kTwipsPerPixel, panel_.Height / kTwipsPerPixel);
    Place(tagLabel_, 120, 240, 375, 255);
    Place(tag_, 600, 240, 735, 375);
    Place(indLabel_[0], 1800, 240, 375, 255);
    Place(indLabel_[1], 5400, 240, 375, 255);
    // Setting equal text again would move the cursor to the end while the user types in the middle
    // of the tag. The field below is compared for a like reason, as setPlainText sends its caret
    // to the start.
    if (tag_->text().toStdString() != panel_.txtTag) tag_->setText(Text(panel_.txtTag));
    for (int i = 0; i < 2; ++i) {
        FillCombo(ind_[i], panel_.cmbInd[i]);
        const PanelRect& r = panel_.cmbInd[i].Place;
        Place(ind_[i], r.Left, r.Top, r.Width, r.Height);
    }
    if (field_->toPlainText().toStdString() != panel_.txtField) field_->setPlainText(Text(panel_.txtField));
    Place(field_, panel_.txtFieldPlace.Left, panel_.txtFieldPlace.Top, panel_.txtFieldPlace.Width,
          panel_.txtFieldPlace.Height);
    subfields_->clear();
    for (const std::string& entry : panel_.lstSubfields.Entries) subfields_->addItem(Text(entry));
    subfields_->setVisible(panel_.lstSubfields.Visible);
    const PanelRect& s = panel_.lstSubfields.Place;
    Place(subfields_, s.Left, s.Top, s.Width, s.Height);
    Place(instructions_, panel_.instructionPlace.Left, panel_.instructionPlace.Top, panel_.instructionPlace.Width,
          panel_.instructionPlace.Height);
    Place(definitionStatus_, panel_.instructionPlace.Left, panel_.instructionPlace.Top, panel_.instructionPlace.Width,
          panel_.instructionPlace.Height);
    // FitCaption tells a wrapped label by this property, so it has to be set first. The status and
    // the instructions share one place: a status text that isn't empty hides the instructions.
    instructions_->setWordWrap(true);
    definitionStatus_->setWordWrap(true);
    FitCaption(instructions_);
    definitionStatus_->setText(Text(panel_.lblDefinitionStatus));
    definitionStatus_->setToolTip(Text(panel_.lblDefinitionStatus));
    definitionStatus_->setVisible(!panel_.lblDefinitionStatus.empty());
    FitCaption(definitionStatus_);
    instructions_->setVisible(panel_.lblDefinitionStatus.empty());
    FillCombo(diacritic_, panel_.cmbDiacritic);
    Place(diacritic_, panel_.cmbDiacritic.Place.Left, panel_.cmbDiacritic.Place.Top, panel_.cmbDiacritic.Place.Width,
          panel_.cmbDiacritic.Place.Height);
    FillCombo(subfieldI_, panel_.cmbSubfieldI);
    subfieldI_->setVisible(panel_.cmbSubfieldI.Visible);
    Place(subfieldI_, panel_.cmbSubfieldI.Place.Left, panel_.cmbSubfieldI.Place.Top, panel_.cmbSubfieldI.Place.Width,
          panel_.cmbSubfieldI.Place.Height);
    subfieldICaption_->setVisible(panel_.subfieldICaptionVisible);
    Place(subfieldICaption_, panel_.subfieldICaptionPlace.Left, panel_.subfieldICaptionPlace.Top,
          panel_.subfieldICaptionPlace.Width, panel_.subfieldICaptionPlace.Height);
    FitCaption(subfieldICaption_);
    const std::pair<QCheckBox*, const PanelCheck*> checks[] = {{editFirst_, &panel_.chkEditFirst},
                                                               {propagate_, &panel_.chkPropagate},
                                                               {former_[0], &panel_.chkFormer1xxTo4xx[0]},
                                                               {former_[1], &panel_.chkFormer1xxTo4xx[1]}};
    for (const auto& [box, check] : checks) {
        ShowCheck(box, *check);
        Place(box, check->Place.Left, check->Place.Top, check->Place.Width, check->Place.Height);
        FitCaption(box);
    }
    const PanelButton* models[6] = {&panel_.cmdOK,   &panel_.cmdCancel,  &panel_.cmdInsert,
                                    &panel_.cmdHelp, &panel_.cmdContext, &panel_.cmdFixI};
    for (int i = 0; i < 6; ++i) {
        buttons_[i]->setText(Caption(models[i]->Caption));
        buttons_[i]->setVisible(models[i]->Visible);
        buttons_[i]->setEnabled(models[i]->Enabled && (i != 0 || panel_.OkEnabled()));
        buttons_[i]->setToolTip(Text(models[i]->ToolTip));
        Place(buttons_[i], models[i]->Place.Left, models[i]->Place.Top, models[i]->Place.Width,
              models[i]->Place.Height);
    }
    showing_ = false;
}

void ChangeFieldDialog::TakeWidgetState() {
    panel_.txtTag = tag_->text().toStdString();
    for (int i = 0; i < 2; ++i) TakeCombo(ind_[i], panel_.cmbInd[i]);
    panel_.txtField = field_->toPlainText().toStdString();
    panel_.txtFieldCaret = field_->textCursor().position();
    TakeCombo(diacritic_, panel_.cmbDiacritic);
    panel_.chkEditFirst.Checked = editFirst_->isChecked();
    panel_.chkPropagate.Checked = propagate_->isChecked();
    panel_.chkFormer1xxTo4xx[0].Checked = former_[0]->isChecked();
    panel_.chkFormer1xxTo4xx[1].Checked = former_[1]->isChecked();
}

// Return, a pasted line break or any other control character that came into the box
// becomes a blank at once; the caret stays after what was typed.
void ChangeFieldDialog::KeepControlCharactersOut() {
    const QString text = field_->toPlainText();
    const std::string clean = PanelTypedText(text.toStdString());
    if (clean == text.toStdString()) return;
    const int caret = field_->textCursor().position();
    // Cleaning just the text before the caret and taking its length gives the new caret place even
    // if cleaning alters the length. The caret has to be set again because setPlainText leaves it
    // at the start.
    const int cleanCaret = static_cast<int>(QString::fromStdString(PanelTypedText(text.left(caret).toStdString())).size());
    field_->setPlainText(Text(clean));
    QTextCursor cursor = field_->textCursor();
    cursor.setPosition(std::min(cleanCaret, static_cast<int>(field_->toPlainText().size())));
    field_->setTextCursor(cursor);
}

// Taking the widgets' state first gives the command what is on screen. A command ends the dialog
// by making the panel invisible; Cancel then ends in accept() too, which makes no difference
// because Install ignores the result of exec().
void ChangeFieldDialog::RunCommand(int index) {
    TakeWidgetState();
    panel_.Command(index);
    ShowModelState();
    if (index == 2) {
        QTextCursor cursor = field_->textCursor();
        // The caret is placed before the focus is set: the FocusIn filter copies the widget's
        // caret into the model and would otherwise pick up the old position.
        cursor.setPosition(static_cast<int>(panel_.txtFieldCaret));
        field_->setTextCursor(cursor);
        field_->setFocus();
    }
    if (!panel_.Visible) accept();
}

void ChangeFieldDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (showing_) return;
    panel_.Width = width() * kTwipsPerPixel;
    panel_.Height = height() * kTwipsPerPixel;
    panel_.Resize();
    ShowModelState();
}

void ChangeFieldDialog::ApplyFontSizes() {
    const int labelSize = PellworthState().CaptionFontSize;
    const int textSize = PellworthState().OtherTextFontSize;
    auto apply = [&](QWidget* widget, ControlKind kind) {
        const ControlFont font = FontSizeFor(kind, labelSize, textSize);
        if (!font.Change || font.Size < 2) return;
        QFont f = widget->font();
        f.setPointSize(font.Size);
        widget->setFont(f);
    };
    for (QLabel* label : findChildren<QLabel*>()) apply(label, ControlKind::Label);
    for (QCheckBox* box : findChildren<QCheckBox*>()) apply(box, ControlKind::CheckBox);
    for (QPushButton* button : findChildren<QPushButton*>()) apply(button, ControlKind::CommandButton);
    for (QComboBox* combo : findChildren<QComboBox*>()) apply(combo, ControlKind::ComboBox);
    for (QListWidget* list : findChildren<QListWidget*>()) apply(list, ControlKind::ListBox);
    // Named singly, because a search for QLineEdit would also find the editors inside the editable
    // combo boxes.
    apply(tag_, ControlKind::TextBox);
    apply(field_, ControlKind::TextBox);
}

bool ChangeFieldDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::FocusIn) {
        panel_.txtField = field_->toPlainText().toStdString();
        panel_.txtFieldCaret = field_->textCursor().position();
        panel_.FieldTextGotFocus();
        QTextCursor cursor = field_->textCursor();
        // FieldTextGotFocus may have moved the caret in the model. It is held to the text's
        // length, since the cursor doesn't accept a position past the end. The event still goes on
        // to the base class, so the box gets its focus as usual.
        cursor.setPosition(static_cast<int>(std::min<long>(panel_.txtFieldCaret, field_->toPlainText().size())));
        field_->setTextCursor(cursor);
    }
    return QDialog::eventFilter(watched, event);
}

void ChangeFieldDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Fonts come first, because the sizes FitCaption asks for depend on them.
    ApplyFontSizes();
    // The captions at the fonts just applied.
    for (QLabel* label : findChildren<QLabel*>()) FitCaption(label);
    for (QCheckBox* box : findChildren<QCheckBox*>()) FitCaption(box);
    panel_.Paint();
    if (panel_.focus == "txtTag") tag_->setFocus();
    else field_->setFocus();
    // Centred over the main window, on its screen, at the size the panel has now.
    CentreOverOwner(this, parentWidget());
}

void ChangeFieldDialog::closeEvent(QCloseEvent* event) {
    // The close box leaves the caller's preset result; the panel starts afresh next time.
    closedByBox_ = true;
    QDialog::closeEvent(event);
}

// Escape also arrives here and is left to the model: the dialog closes only if the Cancel command
// hides the panel.
void ChangeFieldDialog::reject() {
    if (!closedByBox_) {
        RunCommand(1);  // Escape is Cancel
        return;
    }
    QDialog::reject();
}

void ChangeFieldDialog::Install(QWidget* owner) {
    // Through the one opener of web addresses: only http and https open.
    SetChangeFieldBrowserOpener([](const std::string& url) { OpenWebAddress(url); });
    // The registered function keeps the owner pointer, so the owner has to live as long as the
    // panel can be shown.
    SetChangeFieldPanelShower([owner](frmChangeField& panel) {
        bool closedByBox = false;
        {
            // The inner block destroys the dialog before the panel is unloaded, because the dialog
            // refers to the panel; closedByBox carries the one fact needed out of it.
            ChangeFieldDialog dialog(panel, owner);
            // Has to come before exec(), which doesn't return until the dialog is closed.
            RunDialogScriptWhenShown(dialog);
            dialog.exec();
            closedByBox = dialog.closedByBox_;
        }
        if (closedByBox) UnloadChangeFieldPanel();
    });
}
