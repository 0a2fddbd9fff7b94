/*
 * Builds a dialog with one combo box per fixed-field position and hands each edit to the model,
 * which holds the values and judges them. Prepare opens the model on a record and has to succeed
 * before OK can do anything, because it also sets the record the OK button writes to. Each later
 * pick or keystroke goes into the model and the box is then recoloured from the model's verdict.
 * PressOk asks the model to write the record and closes only if that works. RunFixedFieldEditor
 * wraps the whole sequence in one modal call.
 */
#include "ui/dialogs/frm_edit008.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/config_lists.h"
#include "ui/dialogs/dialog_script.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "ui/startup/startup_sequence.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/help_address.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/qt_text.h"

namespace {

// Heads the message box shown when OK is refused; the dialog window has its own title.
const char* const kTitle = "Edit fixed fields";

// The grid places of the 19 boxes: row and column of the design's rows of four.
struct Place {
    int row, column;
};
// Row 1 starts at column 1 because the fourth read-only value occupies its first place. Three
// boxes there and four in each of rows 2 to 5 make 19.
const Place kPlaces[kFixedFieldBoxes] = {{1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2}, {2, 3},
                                         {3, 0}, {3, 1}, {3, 2}, {3, 3}, {4, 0}, {4, 1}, {4, 2},
                                         {4, 3}, {5, 0}, {5, 1}, {5, 2}, {5, 3}};

// A stored colour is blue * 65536 + green * 256 + red.
QColor StoredColour(long value) {
    // The lowest byte is red, so 255 gives pure red and 65535 (255 + 255 * 256) gives yellow.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF), static_cast<int>((value >> 16) & 0xFF));
}

// Reads a host from the "General" settings, or the fallback. Callers append a path that begins
// with a slash, so the setting should not end with one.
std::string HelpHost(const char* key, const char* fallback) {
    const std::string host = PellworthClassCode::GetSettingValueOrDefault(kSettingsApplication, "General", key, fallback);
    return host;
}

}  // namespace

FrmEdit008::FrmEdit008(QWidget* parent) : QDialog(parent) {
    setObjectName("frmEdit008");
    setWindowTitle("Change fixed-field (leader and 008) values");
    // The title bar gets no close button. Escape still rejects a QDialog without passing through
    // PressCancel, which is why the result has to be "CANCEL" from the start.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Read-only values: Rec stat, Entered, Replaced on the first row, Type on the second.
    const Place labelPlaces[kFixedFieldLabels] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}};
    for (int i = 0; i < kFixedFieldLabels; ++i) {
        auto* caption = new QLabel(kFixedFieldLabelCaptions[i], this);
        labels_[static_cast<size_t>(i)] = new QLabel(this);
        labels_[static_cast<size_t>(i)]->setObjectName(Q("lblUneditableValue(" + std::to_string(i) + ")"));
        // Each place takes two grid columns, caption then value: place column 3 becomes grid
        // columns 6 and 7.
        grid->addWidget(caption, labelPlaces[i].row, labelPlaces[i].column * 2);
        grid->addWidget(labels_[static_cast<size_t>(i)], labelPlaces[i].row, labelPlaces[i].column * 2 + 1);
    }
    for (int i = 0; i < kFixedFieldBoxes; ++i) {
        auto* link = new QPushButton(kFixedFieldSlots[i].Caption, this);
        link->setFlat(true);
        QFont f = link->font();
        f.setUnderline(true);
        link->setFont(f);
        link->setObjectName(Q("cmdEditableLabel(" + std::to_string(i) + ")"));
        auto* box = new QComboBox(this);
        box->setEditable(true);
        box->setObjectName(Q("cmbEditableValue(" + std::to_string(i) + ")"));
        box->setMinimumWidth(TwipsToPixels(615) + 24);
        boxes_[static_cast<size_t>(i)] = box;
        grid->addWidget(link, kPlaces[i].row, kPlaces[i].column * 2);
        grid->addWidget(box, kPlaces[i].row, kPlaces[i].column * 2 + 1);
        // The slot number is captured by value, so each button and box keeps its own after the
        // loop ends.
        connect(link, &QPushButton::clicked, this, [this, i] { OpenPositionHelp(i); });
        // Picking an entry also changes the edit text, so one pick can run both this handler and
        // the next one.
        connect(box, &QComboBox::currentIndexChanged, this, [this, i](int entry) {
            if (filling_) return;
            model_.Choose(i, entry);
            Colour(i);
        });
        connect(box, &QComboBox::editTextChanged, this, [this, i](const QString& text) {
            if (filling_) return;
            model_.Type(i, S(text));
            Colour(i);
        });
    }
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    auto* help = new QPushButton("?", this);
    help->setFixedWidth(TwipsToPixels(495) + 8);
    auto* cancel = new QPushButton("&Cancel", this);
    auto* ok = new QPushButton("&OK", this);
    ok->setDefault(true);
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(help, &QPushButton::clicked, this, [] { OpenOnlineDocumentation("#editfixedfields"); });
    connect(cancel, &QPushButton::clicked, this, &FrmEdit008::PressCancel);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (record_ != nullptr) PressOk(*record_);
    });
}

// Opens the model first: on an error the boxes stay unfilled and no new record is attached. On
// success only a pointer to the record is kept, so the record must outlive the dialog's use.
std::string FrmEdit008::Prepare(Utf8MarcRecordClass& record) {
    const std::string error = model_.Open(record);
    if (!error.empty()) return error;
    record_ = &record;
    result_ = "CANCEL";
    // Clearing, adding and selecting entries emit the same signals as the user's edits. Without
    // this flag the half-filled boxes would be written back into the model.
    filling_ = true;
    for (int i = 0; i < kFixedFieldBoxes; ++i) {
        QComboBox* box = boxes_[static_cast<size_t>(i)];
        const FixedFieldBox& b = model_.Box(i);
        box->clear();
        for (const std::string& code : b.Codes) box->addItem(Q(code));
        // A negative Definition means the slot has no definition for this record, so its box
        // cannot be edited.
        box->setEnabled(b.Definition >= 0);
        if (b.Selected >= 0) box->setCurrentIndex(b.Selected);
        else {
            // Adding entries can select the first one by itself; the index is reset before the
            // value without a matching entry is shown as free text.
            box->setCurrentIndex(-1);
            box->setEditText(Q(b.Typed));
        }
    }
    for (int i = 0; i < kFixedFieldLabels; ++i) labels_[static_cast<size_t>(i)]->setText(Q(model_.LabelValue(i)));
    filling_ = false;
    // The handlers were muted during filling, so the colours are set here in one pass.
    for (int i = 0; i < kFixedFieldBoxes; ++i) Colour(i);
    return {};
}

// An empty value counts as an error too, not only a wrong one.
bool FrmEdit008::ShowsError(int slot) const { return model_.Validity(slot) != FixedFieldValidity::Valid; }

void FrmEdit008::Colour(int slot) {
    QComboBox* box = boxes_[static_cast<size_t>(slot)];
    const FixedFieldValidity v = model_.Validity(slot);
    if (v == FixedFieldValidity::Valid) {
        box->setStyleSheet("");
        return;
    }
    // Empty is a fixed red; the other failures use the colour from the settings.
    const QColor c = v == FixedFieldValidity::Empty ? QColor(255, 0, 0) : StoredColour(PellworthState().FixedFieldErrorBackgroundColor);
    box->setStyleSheet(QString("QComboBox { background-color: %1; }").arg(c.name()));
}

// The help source setting picks the site: 0 opens a page chosen by the field's tag, 1 opens a
// single page at the slot's own anchor, and other values open nothing. A slot without a definition
// returns early, since its negative number would become a huge index.
void FrmEdit008::OpenPositionHelp(int slot) {
    const FixedFieldBox& b = model_.Box(slot);
    if (b.Definition < 0) return;
    const FixedFieldDefinition& d = ConfigLists().FixedFieldDefinitions[static_cast<size_t>(b.Definition)];
    const long source = PellworthState().FixedFieldHelpSource;
    if (source == 0) {
        // Tags other than "000" and "005" lead to the 008 page.
        const char* page = d.Tag == "000" ? "/marc/authority/adleader.html" : d.Tag == "005" ? "/marc/authority/ad005.html"
                                                                                             : "/marc/authority/ad008.html";
        OpenWebAddress(HelpHost("MarcFormatHelpHost", "https://www.loc.gov") + page);
    } else if (source == 1) {
        OpenWebAddress(HelpHost("AuthorityFormatHelpHost", "https://www.oclc.org") +
                       "/support/services/worldcat/documentation/authorities/authformat.en.html" +
                       kFixedFieldSlots[slot].HelpAnchor);
    }
}

void FrmEdit008::PressOk(Utf8MarcRecordClass& record) {
    std::string message;
    // On refusal the result stays "CANCEL" and the dialog stays open with the values as typed.
    if (!model_.Apply(record, message)) {
        ShowMessageBox(this, message, kTitle);
        return;
    }
    result_ = "OK";
    accept();
}

void FrmEdit008::PressCancel() {
    result_ = "CANCEL";
    reject();
}

// "CANCEL" comes back both for a cancelled dialog and for one that could not open; a non-empty
// error tells them apart.
std::string RunFixedFieldEditor(QWidget* owner, Utf8MarcRecordClass& record, std::string& error) {
    FrmEdit008 dialog(owner);
    error = dialog.Prepare(record);
    if (!error.empty()) return "CANCEL";
    // Has to be arranged before exec, which does not return until the dialog closes.
    RunDialogScriptWhenShown(dialog);
    dialog.exec();
    return dialog.DialogResultText();
}
