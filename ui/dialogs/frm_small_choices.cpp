/*
 * Builds two choice dialogs in code and wraps each in a function that shows it, waits for it to
 * end and returns a plain answer struct. The widgets only display and collect: the handlers copy
 * their state into a model object, and the model decides whether a button is enabled and whether a
 * press may close the dialog. Prepare must run before showing, since it resets the model and fills
 * the widgets from it. Once the dialog has ended, the asking function reads the model rather than
 * a dialog return code, and hands back a default answer unless the model recorded a confirmed
 * choice.
 */
#include "ui/dialogs/frm_small_choices.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/modeless_wait.h"
#include "ui/widgets/help_address.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/rich_text_box.h"

namespace {

// setWindowFlags replaces the whole set of flags, so Qt::Dialog has to be named again.
// CustomizeWindowHint switches off the default decorations and only the title bar is asked for.
// The constructors call this before anything is shown, because changing the flags of a visible
// window hides it.
void WithoutCloseBox(QDialog& dialog) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

}  // namespace

FrmRawAuth::FrmRawAuth(QWidget* parent) : QDialog(parent) {
    setObjectName("frmRawAuth");
    setWindowTitle("Create a new authority record");
    setModal(false);
    WithoutCloseBox(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Click on the form of the heading you wish to use:", this));
    lstRawAuth_ = new ListBox(this);
    lstRawAuth_->setObjectName("lstRawAuth");
    layout->addWidget(lstRawAuth_, 1);
    auto* frame = new QGroupBox("Choose the heading type:", this);
    auto* grid = new QGridLayout(frame);
    const std::vector<std::string>& captions = RawHeadingTypeCaptions();
    for (size_t i = 0; i < captions.size(); ++i) {
        auto* o = new QRadioButton(Q(captions[i]), frame);
        o->setObjectName(Q("optType(" + std::to_string(i) + ")"));
        // Fills the grid downwards, four to a column: index 5 lands in row 1, column 1.
        grid->addWidget(o, static_cast<int>(i % 4), static_cast<int>(i / 4));
        optType_.push_back(o);
        connect(o, &QRadioButton::clicked, this, [this, i] {
            // The button's index is cast straight to the heading type, so the captions must stay
            // in the order of the RawHeadingType values. The lambda holds its own copy of i, as
            // the loop variable is gone by the time of a click.
            choice_.ChooseType(static_cast<RawHeadingType>(i));
            create_->setEnabled(choice_.CreateEnabled());
        });
    }
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    create_ = new QPushButton("C&reate", this);
    create_->setObjectName("cmdButton(0)");
    create_->setEnabled(false);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdButton(1)");
    buttons->addStretch(1);
    buttons->addWidget(create_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(create_, &QPushButton::clicked, this, &FrmRawAuth::PressCreate);
    connect(cancel, &QPushButton::clicked, this, &FrmRawAuth::PressCancel);
    resize(520, 360);
}

void FrmRawAuth::Prepare(const std::vector<std::string>& forms) {
    // A new model drops the type, form and tag of an earlier use. Create is disabled again below
    // and is next reconsidered when a type button is clicked.
    choice_ = RawHeadingChoice{};
    choice_.Forms = forms;
    lstRawAuth_->SetItems(forms);
    if (!forms.empty()) lstRawAuth_->SetListIndex(0);
    create_->setEnabled(false);
}

// The highlighted form is read only now, so moving through the list needs no handler. If the model
// refuses the press, the dialog stays up; otherwise hiding it ends the wait in AskRawHeading.
void FrmRawAuth::PressCreate() {
    choice_.ChosenForm = lstRawAuth_->ListIndex();
    if (choice_.PressCreate()) hide();
}

void FrmRawAuth::PressCancel() {
    choice_.PressCancel();
    // Plain hide(), because reject() is overridden to call this method and would call it again
    // without end.
    hide();
}

RawHeadingAnswer AskRawHeading(QWidget* owner, const std::vector<std::string>& forms) {
    FrmRawAuth dialog(owner);
    dialog.Prepare(forms);
    // Has to come before the next call, which does not return until the dialog is hidden.
    RunDialogScriptWhenShown(dialog);
    ShowAndWaitUntilHidden(&dialog);
    const RawHeadingChoice& c = dialog.Choice();
    RawHeadingAnswer answer;
    // The index is checked against the forms before it is used below. With an empty list no index
    // passes, so the answer keeps Created false.
    if (c.Tag != "CREATE" || c.ChosenForm < 0 || c.ChosenForm >= static_cast<int>(c.Forms.size())) return answer;
    answer.Created = true;
    answer.Form = c.Forms[static_cast<size_t>(c.ChosenForm)];
    answer.Type = c.Type;
    return answer;
}

Frm5xxBegins::Frm5xxBegins(QWidget* parent) : QDialog(parent) {
    setObjectName("frm5xxBegins");
    setWindowTitle("Begin work on your new 5XX field");
    setModal(true);
    WithoutCloseBox(*this);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    tags_ = new QComboBox(this);
    tags_->setObjectName("cmb5xx(0)");
    relationships_ = new QComboBox(this);
    relationships_->setObjectName("cmb5xx(1)");
    relationships_->setEditable(true);
    top->addWidget(new QLabel("Tag:", this), 0, 0);
    top->addWidget(tags_, 0, 1);
    top->addWidget(new QLabel("Subfield $i:", this), 0, 2);
    top->addWidget(relationships_, 0, 3);
    top->setColumnStretch(3, 1);
    layout->addLayout(top);
    layout->addWidget(new QLabel("Select your text:", this));
    rtbRotate_ = new RichTextBox(this);
    rtbRotate_->setObjectName("rtbRotate");
    rtbRotate_->setReadOnly(true);
    layout->addWidget(rtbRotate_, 1);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton("&OK", this);
    ok_->setObjectName("Command1(0)");
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("Command1(1)");
    auto* help = new QPushButton("?", this);
    help->setObjectName("Command1(2)");
    help->setFixedWidth(help->fontMetrics().height() * 2);
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(rtbRotate_, &RichTextBox::Clicked, this, &Frm5xxBegins::CandidatesClicked);
    connect(ok_, &QPushButton::clicked, this, &Frm5xxBegins::PressOk);
    connect(cancel, &QPushButton::clicked, this, &Frm5xxBegins::PressCancel);
    connect(help, &QPushButton::clicked, this, [] { OpenOnlineDocumentation("#textstabcreating5xx"); });
    resize(560, 360);
}

// The model is prepared first, because both lists and the candidate text are then copied from it.
// OK starts disabled and is set again from the model after a click on a candidate.
void Frm5xxBegins::Prepare(const std::vector<std::string>& designators, const std::string& candidatesRtf) {
    model_.Prepare(designators, candidatesRtf);
    tags_->clear();
    for (const std::string& t : model_.Tags) tags_->addItem(Q(t));
    tags_->setCurrentIndex(0);
    relationships_->clear();
    for (const std::string& r : model_.Relationships) relationships_->addItem(Q(r));
    relationships_->setCurrentIndex(0);
    rtbRotate_->SetTextRtf(model_.ShownRtf);
    ok_->setEnabled(false);
}

void Frm5xxBegins::CandidatesClicked() {
    // Loading the new text loses the caret, so its position is taken first and put back afterwards
    // with an empty selection. The line number is also worked out from the old text, the one the
    // user clicked in.
    const long caret = rtbRotate_->SelStart();
    model_.ClickOnLine(LineOfCaret(rtbRotate_->Text(), caret));
    rtbRotate_->SetTextRtf(model_.ShownRtf);
    rtbRotate_->SetSelection(caret, 0);
    ok_->setEnabled(model_.OkEnabled);
}

// The tag and the relationship text, which may have been typed, reach the model only here, so they
// must be copied before its PressOk judges them. Any result other than "OK" leaves the dialog
// open.
void Frm5xxBegins::PressOk() {
    model_.TagIndex = tags_->currentIndex();
    model_.RelationshipText = S(relationships_->currentText());
    model_.PressOk();
    if (model_.ResultText == "OK") accept();
}

void Frm5xxBegins::PressCancel() {
    model_.PressCancel();
    // The base class is named on purpose: the overridden reject() calls this method, so an
    // unqualified call would never end.
    QDialog::reject();
}

New5xxAnswer AskNew5xxBegins(QWidget* owner, const std::vector<std::string>& designators,
                             const std::string& candidatesRtf) {
    Frm5xxBegins dialog(owner);
    dialog.Prepare(designators, candidatesRtf);
    RunDialogScriptWhenShown(dialog);
    dialog.exec();
    const New5xxBegins& m = dialog.Model();
    New5xxAnswer answer;
    // Candidates count from 1, so a chosen line below 1 means none was picked.
    if (m.ResultText != "OK" || m.ChosenLine < 1) return answer;
    // The value is the tag, a tab and the $i text: "500", a tab and "Employer:" give Tag "500" and
    // SubfieldI "Employer:". Without a tab, find returns npos, the whole value becomes the tag and
    // SubfieldI stays empty.
    const size_t tab = m.ResultValue.find('\t');
    answer.Ok = true;
    answer.Tag = m.ResultValue.substr(0, tab);
    answer.SubfieldI = tab == std::string::npos ? "" : m.ResultValue.substr(tab + 1);
    answer.NameForm = m.Candidate(m.ChosenLine);
    answer.ChosenLine = m.ChosenLine;
    return answer;
}
