/*
 * Builds the options window from the binding table and keeps its widgets in step with
 * FrmOptionsModel, which holds the values. Widgets are registered by name in controls_, and those
 * names are also the keys into the model, so a name has to agree on both sides. User input travels
 * through signal handlers into the model, and Sync carries the model's state back to the widgets;
 * syncing_ is set meanwhile so that the handlers ignore changes Sync itself makes. Buttons go
 * through PressCommand, which notes the open tabs, runs the model's command and ends in Sync,
 * except for the definitions refresh. Build has to run before Sync finds anything to fill, and
 * OpenModal populates the model before it shows the window.
 */
#include "ui/options/frm_options.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "record/text/utli_misc_non_utf8.h"
#include "session/editing/marc_definitions.h"
#include "settings/settings_store.h"
#include "settings/skip_lists.h"
#include "sources/webtab/skipped_identifiers.h"
#include "sources/z3950/profiles.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/frm_z3950_edit.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/event_hooks.h"
#include "ui/widgets/help_address.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/qt_text.h"
#include "web/resources/web_resource_table.h"

using namespace FrmOptions;

namespace {

// A combo or spin box that the page scrolls under the pointer would otherwise step its
// value on the wheel: it takes the wheel only when it has the focus, and the page
// scrolls instead.
class WheelOnlyWithFocus : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning false lets the widget handle the event as usual; returning true swallows it. The
    // wheel is swallowed even when no scrollable ancestor is found, so an unfocused box keeps its
    // value in that case too.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Wheel || widget == nullptr || widget->hasFocus()) return false;
        // The nearest scrollable ancestor gets the event and the climb stops there, so nested
        // scroll areas do not both move for one turn of the wheel.
        for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
                // The viewport is the target because a scroll area receives its wheel events
                // through it. sendEvent delivers at once and leaves ownership of the event with
                // the caller, which a posted event would not.
                QCoreApplication::sendEvent(area->viewport(), event);
                break;
            }
        return true;
    }
};

}  // namespace

namespace {

// Makes the key of one member of a control array: "Command1" and 7 give "Command1(7)". The model
// is asked for the same spelling, so a change here would cut the widgets off from their state.
std::string Indexed(const std::string& array, int index) { return array + "(" + std::to_string(index) + ")"; }

// Captions keep their access keys; "&&" shows one ampersand.
QString Caption(const std::string& text) { return Q(text); }

// Picks the text bindings that BuildBinding draws as a QPlainTextEdit instead of a one-line box.
// Sync tells the two apart by widget type, so an addition here needs no change there.
bool MultiLine(const OptionBinding& b) {
    return (b.Array == "txtGeneric" && b.Index == 10) || b.Array == "txt678The";
}

// Each pair is an array name and its caption. BuildWebFrames adds the source's page number to the
// name, so page 3 gets "chkWebText(3)", "chkWebSecondary(3)" and so on.
const char* const kWebBoxCaptions[][2] = {{"chkWebText", "Text?"},
                                          {"chkWebSecondary", "Secondary?"},
                                          {"chk024", "024?"},
                                          {"chk024Special", "Create 024s for sources identified internally?"},
                                          {"chkWeb670", "670?"}};

}  // namespace

// Creates the widgets but puts no option values in them; that waits for OpenModal. The model is
// held by reference and has to outlive the dialog.
FrmOptionsDialog::FrmOptionsDialog(FrmOptionsModel& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("frmOptions");
    setWindowTitle("Options for authority records");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setModal(true);
    Build();
}

// Records the widget twice: as a Qt object name and in controls_, through which Sync and Control
// find it. A second widget with the same name would take over the map entry, and the first would
// no longer be refreshed.
void FrmOptionsDialog::Name(const std::string& name, QWidget* widget) {
    widget->setObjectName(Q(name));
    controls_[name] = widget;
}

// Gives null for an unknown name. Callers pass the result to qobject_cast, which accepts null, so
// a control that was not built is simply skipped.
QWidget* FrmOptionsDialog::Control(const std::string& name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

// Gives null for a top tab that has no strip of its own. The key is the top tab's position, not
// the number in the strip's object name, which is one lower.
QTabWidget* FrmOptionsDialog::SubTabs(int topTab) const {
    auto it = subTabs_.find(topTab);
    return it == subTabs_.end() ? nullptr : it->second;
}

// Makes the pages first, then the button row, and installs the wheel filter last, because
// findChildren sees only widgets that already sit under the dialog.
void FrmOptionsDialog::Build() {
    auto* outer = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1(0)");
    outer->addWidget(tabs_);
    const auto& top = TopTabs();
    for (size_t t = 0; t < top.size(); ++t) {
        // The namespace has to be spelled out: inside the class, plain SubTabs would find the
        // member function that returns a strip, not the list of captions.
        const auto& subs = FrmOptions::SubTabs(static_cast<int>(t));
        if (subs.empty()) {
            tabs_->addTab(BuildPage(top[t]), Q(top[t]));
            continue;
        }
        auto* strip = new QTabWidget;
        // Strips are numbered from 0 while the first top tab with a strip is expected at position
        // 1, hence t - 1: top tab 1 holds "SSTab2(0)", the prefix Sync uses when it asks for
        // changed sub-tab captions.
        strip->setObjectName(Q("SSTab2(" + std::to_string(t - 1) + ")"));
        subTabs_[static_cast<int>(t)] = strip;
        for (size_t s = 0; s < subs.size(); ++s) {
            const std::string path = top[t] + "/" + subs[s];
            QWidget* page = nullptr;
            // The two verification pages are not drawn from bindings. They share one run of frame
            // numbers, 0 to 11 and 12 to 23, so a frame's number is the same in the model
            // whichever page shows it.
            if (path == "Menu details/Verify, 1") page = BuildVerifyFrames(0, 11);
            else if (path == "Menu details/Verify, 2") page = BuildVerifyFrames(12, 23);
            else page = BuildPage(path);
            strip->addTab(page, Q(subs[s]));
        }
        tabs_->addTab(strip, Q(top[t]));
    }

    // The row under the tabs.
    auto* row = new QHBoxLayout;
    // The helper itself lives only as long as Build, so its captures by reference are fine; the
    // click handler outlives it and therefore copies the index.
    auto button = [&](int index, const char* caption, const char* tip) {
        auto* b = new QPushButton(Caption(caption));
        b->setToolTip(tip);
        Name(Indexed("Command1", index), b);
        connect(b, &QPushButton::clicked, this, [this, index] { PressCommand(index); });
        return b;
    };
    row->addWidget(button(2, "?", " Open online help in a web browser "));
    row->addWidget(button(8, "&Write settings to file", ""));
    row->addWidget(button(9, "&Restore settings from file", ""));
    auto* version = new QLabel;
    Name("lblVersion", version);
    row->addWidget(version, 1, Qt::AlignCenter);
    row->addWidget(button(1, "&Cancel", " Abandon changes to the options "));
    QPushButton* ok = button(0, "&OK", " Save changes to the options ");
    ok->setDefault(true);
    row->addWidget(ok);
    outer->addLayout(row);
    resize(TwipsToPixels(15600), TwipsToPixels(10200));
    // One filter object serves the combo and spin boxes. The dialog is its parent, so it exists as
    // long as they can send it events.
    auto* wheel = new WheelOnlyWithFocus(this);
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        // Qt gives combo boxes and spin boxes a wheel focus policy by default. With that, turning
        // the wheel over a box could give it the focus and defeat the filter's focus test;
        // StrongFocus keeps only tabbing and clicking.
        combo->setFocusPolicy(Qt::StrongFocus);
        combo->installEventFilter(wheel);
    }
    for (QAbstractSpinBox* spin : findChildren<QAbstractSpinBox*>()) {
        spin->setFocusPolicy(Qt::StrongFocus);
        spin->installEventFilter(wheel);
    }
}

// Gathers the bindings of one page into frames, shares the frames between two columns, then adds
// the hand-made parts of certain pages. The tab argument has to match the bindings' Tab text
// exactly, such as "General" or "Tab details/Web tab"; a mismatch gives an empty page.
QWidget* FrmOptionsDialog::BuildPage(const std::string& tab) {
    // Two columns of frames, filled in the bindings' order, each frame to the shorter.
    auto* content = new QWidget;
    auto* columns = new QHBoxLayout(content);
    QVBoxLayout* column[2] = {new QVBoxLayout, new QVBoxLayout};
    int weight[2] = {0, 0};
    for (QVBoxLayout* c : column) {
        c->setAlignment(Qt::AlignTop);
        columns->addLayout(c, 1);
    }
    std::map<std::string, QVBoxLayout*> frames;
    std::vector<std::string> order;
    for (const OptionBinding& b : OptionBindings()) {
        // Bindings marked DrawnBySection get no widget here, which leaves them to the code that
        // draws their section by hand.
        if (b.Tab != tab || b.DrawnBySection) continue;
        // The first binding that names a frame creates its layout and fixes its place in order;
        // later ones join it even if other frames come between. The separate vector is needed
        // because the map sorts by name and would lose the table's order.
        if (!frames.count(b.Frame)) {
            frames[b.Frame] = new QVBoxLayout;
            order.push_back(b.Frame);
        }
        frames[b.Frame]->addWidget(BuildBinding(b));
    }
    for (const std::string& frame : order) {
        QWidget* box = nullptr;
        // Bindings without a frame name share one plain widget, with neither border nor title.
        if (frame.empty()) {
            box = new QWidget;
            box->setLayout(frames[frame]);
        } else {
            auto* group = new QGroupBox(Q(frame));
            group->setLayout(frames[frame]);
            box = group;
        }
        // A tie goes left. A frame weighs its number of bindings plus one for its border and
        // title: frames of 5, 2 and 3 bindings go left (6), right (3) and right again (3 + 4 = 7),
        // so a fourth would go left.
        const int side = weight[0] <= weight[1] ? 0 : 1;
        weight[side] += frames[frame]->count() + 1;
        column[side]->addWidget(box);
    }
    // These extra parts are placed after the balancing and do not count in the weights, so
    // changing them leaves the other frames where they are.
    if (tab == "General") {
        auto* refresh = new QGroupBox("Refresh definitions");
        auto* v = new QVBoxLayout(refresh);
        auto* text = new QLabel("Click this button if the MARC definitions used by the field-editing panel are out of "
                                "date, and need to be refreshed");
        text->setWordWrap(true);
        Name("Label1(3)", text);
        v->addWidget(text);
        auto* b = new QPushButton("Refresh");
        b->setToolTip(" Erase all cached MARC definitions, and fetch fresh ones ");
        Name("Command1(6)", b);
        connect(b, &QPushButton::clicked, this, [this] { PressCommand(6); });
        v->addWidget(b);
        auto* progress = new QProgressBar;
        progress->setVisible(false);
        Name("ProgressBar1(0)", progress);
        v->addWidget(progress);
        column[1]->addWidget(refresh);
    }
    if (tab == "Tab details/Web tab") {
        // Inserted at position 0 so that the source frames stand above whatever the bindings put
        // in the left column.
        column[0]->insertWidget(0, BuildWebFrames());
        column[1]->addWidget(BuildProfiles());
    }
    if (tab == "Tab details/Choices tab") {
        auto* note = new QLabel("See also the drop-down lists labeled \"Adding from 'Choices' tab\" on the 0XX-3XX tab.");
        note->setWordWrap(true);
        Name("lblGeneric(77)", note);
        column[0]->addWidget(note);
    }
    if (tab == "Incoming") {
        auto* note = new QLabel("Options on this tab apply to records brought into the quillane: new records created "
                                "by the quillane, and existing records brought into the quillane for modification.");
        note->setWordWrap(true);
        Name("lblGeneric(50)", note);
        column[0]->insertWidget(0, note);
    }
    // Room the frames do not fill stays below them, not between a caption and its box.
    for (QVBoxLayout* c : column) c->addStretch(1);
    // The scroll area takes ownership of the content. Because it is resizable, the content follows
    // the width of the page, which lets word-wrapped labels reflow.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

// Makes the widget for one binding, registers it and connects it to the model. The returned widget
// may be a wrapper with a caption or buttons around it; the name belongs to the inner control,
// since that is what Sync fills.
QWidget* FrmOptionsDialog::BuildBinding(const OptionBinding& b) {
    const std::string name = b.Name();
    // A binding without a caption gets its control back unwrapped, so no empty label takes up a
    // line above it.
    auto labelled = [&](QWidget* control) -> QWidget* {
        if (b.Caption.empty()) return control;
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setAlignment(Qt::AlignTop);
        auto* label = new QLabel(Caption(b.Caption));
        label->setWordWrap(true);
        v->addWidget(label);
        v->addWidget(control);
        return w;
    };
    switch (b.Kind) {
        case ControlKind::Check: {
            auto* box = new QCheckBox(Caption(b.Caption));
            Name(name, box);
            // setChecked in Sync emits toggled as well, hence the guard. A real click goes through
            // SetCheck and then Sync, so that any other control the model changed in response is
            // shown at once.
            connect(box, &QCheckBox::toggled, this, [this, name](bool on) {
                if (syncing_) return;
                model_.SetCheck(name, on ? 1 : 0);
                Sync();
            });
            return box;
        }
        case ControlKind::Text: {
            if (MultiLine(b)) {
                auto* edit = new QPlainTextEdit;
                edit->setFixedHeight(TwipsToPixels(1200));
                Name(name, edit);
                // textChanged also fires when Sync replaces the text, so this handler needs the
                // guard that the one-line box below can do without.
                connect(edit, &QPlainTextEdit::textChanged, this, [this, name, edit] {
                    if (!syncing_) model_.Control(name).Text = S(edit->toPlainText());
                });
                return labelled(edit);
            }
            auto* edit = new QLineEdit;
            Name(name, edit);
            // textEdited is emitted for the user's typing but not for setText, so a refresh cannot
            // come back through here and syncing_ need not be tested.
            connect(edit, &QLineEdit::textEdited, this,
                    [this, name](const QString& text) { model_.Control(name).Text = S(text); });
            if (!b.BrowseForFolder) return labelled(edit);
            auto* row = new QWidget;
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(edit, 1);
            auto* browse = new QPushButton("B&rowse...");
            browse->setObjectName(Q(b.BrowseName()));
            browse->setToolTip(" Choose the folder ");
            h->addWidget(browse);
            const std::string caption = b.Caption;
            // setText does not emit textEdited, so the chosen folder has to be written to the
            // model by hand as well. An empty answer leaves both the box and the model as they
            // were.
            connect(browse, &QPushButton::clicked, this, [this, name, caption, edit] {
                const std::string chosen = AskFolderDialog(this, caption, S(edit->text()));
                if (chosen.empty()) return;
                edit->setText(Q(chosen));
                model_.Control(name).Text = chosen;
            });
            return labelled(row);
        }
        case ControlKind::DropDown: {
            auto* combo = new QComboBox;
            Name(name, combo);
            connect(combo, &QComboBox::currentIndexChanged, this, [this, name](int index) {
                if (!syncing_) model_.Control(name).Value = index;
            });
            return labelled(combo);
        }
        case ControlKind::Group: {
            auto* w = new QWidget;
            auto* v = new QVBoxLayout(w);
            v->setContentsMargins(0, 0, 0, 0);
            // The group has one entry in the model, under the binding's own name, whose Value is
            // the index of the chosen button. The buttons are named by array and position, so the
            // order of Items decides what each index means.
            for (size_t i = 0; i < b.Items.size(); ++i) {
                auto* button = new QRadioButton(Caption(b.Items[i]));
                Name(Indexed(b.Array, static_cast<int>(i)), button);
                const int index = static_cast<int>(i);
                // Choosing a button emits toggled twice, once for the button that goes off and
                // once for the one that comes on. Only the latter reports, so the model is set
                // once per choice.
                connect(button, &QRadioButton::toggled, this, [this, array = b.Array, index](bool on) {
                    if (syncing_ || !on) return;
                    model_.SetCheck(array, index);
                    Sync();
                });
                v->addWidget(button);
            }
            return w;
        }
        case ControlKind::UpDown: {
            auto* w = new QWidget;
            auto* h = new QHBoxLayout(w);
            h->setContentsMargins(0, 0, 0, 0);
            auto* label = new QLabel(Caption(b.Caption));
            label->setWordWrap(true);
            auto* text = new QLineEdit;
            text->setReadOnly(true);
            text->setFixedWidth(TwipsToPixels(600));
            Name(Indexed("txtupdGeneric", b.Index), text);
            auto* spin = new QSpinBox;
            // The range is set before the signal is connected: raising the minimum above 0 changes
            // the value, and that change would otherwise be written to the model while the window
            // is being built.
            spin->setRange(b.Low, b.High);
            spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
            Name(name, spin);
            // The companion box follows the value even during Sync, while the model is written
            // only for the user's changes. Value and Text are stored together so that the number
            // and its written form agree.
            connect(spin, &QSpinBox::valueChanged, this, [this, name, text](int v) {
                text->setText(QString::number(v));
                if (!syncing_) {
                    model_.Control(name).Value = v;
                    model_.Control(name).Text = std::to_string(v);
                }
            });
            h->addWidget(label, 1);
            h->addWidget(text);
            h->addWidget(spin);
            // The spin box shows the number itself; its buddy box stays for the binding only.
            text->setVisible(false);
            return w;
        }
        case ControlKind::List: {
            auto* list = new QListWidget;
            list->setMinimumHeight(TwipsToPixels(1500));
            const bool multiple = b.Array != "lstSubfield2";
            list->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
            Name(name, list);
            // Rebuilds the whole selection from the widget. With four items and rows 1 and 3
            // highlighted, Selected becomes false, true, false, true. The second loop bound
            // protects the vector if the widget holds more rows than the model.
            connect(list, &QListWidget::itemSelectionChanged, this, [this, name, list] {
                if (syncing_) return;
                ControlState& c = model_.Control(name);
                c.Selected.assign(c.Items.size(), false);
                for (int i = 0; i < list->count() && i < static_cast<int>(c.Items.size()); ++i)
                    c.Selected[static_cast<size_t>(i)] = list->item(i)->isSelected();
                c.Value = list->currentRow();
            });
            QWidget* shown = labelled(list);
            // Puts the list, with its caption, above a row of command buttons. The numbers are the
            // cases of PressCommand.
            auto buttons = [&](std::initializer_list<std::pair<int, const char*>> wanted) {
                auto* w = new QWidget;
                auto* v = new QVBoxLayout(w);
                v->setContentsMargins(0, 0, 0, 0);
                v->addWidget(shown);
                auto* h = new QHBoxLayout;
                for (const auto& [index, caption] : wanted) {
                    auto* button = new QPushButton(caption);
                    Name(Indexed("Command1", index), button);
                    // The index is copied into a capture of its own because a structured binding
                    // could not be captured by name before C++20, and the handler outlives the
                    // loop.
                    connect(button, &QPushButton::clicked, this, [this, index = index] { PressCommand(index); });
                    h->addWidget(button);
                }
                v->addLayout(h);
                return w;
            };
            if (b.Array == "lstSubfield2") return buttons({{3, "Add"}, {4, "Change"}, {5, "Delete"}});
            if (b.Array == "lst510ITexts") return buttons({{14, "Reload"}, {15, "Select all"}});
            return shown;
        }
        case ControlKind::Label: {
            auto* w = new QWidget;
            auto* h = new QHBoxLayout(w);
            h->setContentsMargins(0, 0, 0, 0);
            // The box shows fixed sample text; the colour itself is painted by Sync as the
            // background, under the name "txtFixedFieldColor".
            auto* colour = new QLineEdit("Error!");
            colour->setReadOnly(true);
            Name(name, colour);
            auto* change = new QPushButton("Change");
            change->setToolTip(" Change the color used when a fixed-field element contains an unknown value ");
            Name("cmdGeneric(0)", change);
            connect(change, &QPushButton::clicked, this, [this, name] {
                ControlState& c = model_.Control(name);
                const int v = c.Value;
                // The colour is packed with red in the lowest byte, then green, then blue: 255 is
                // pure red and 65280 is pure green. This is the reverse of the order in Qt's own
                // QRgb, so the bytes are taken apart by hand.
                const QColor initial(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
                const QColor chosen = QColorDialog::getColor(initial, this);
                // An invalid colour means the chooser was cancelled; the stored colour then stays.
                if (!chosen.isValid()) return;
                c.Value = chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
                Sync();
            });
            h->addWidget(colour, 1);
            h->addWidget(change);
            return labelled(w);
        }
    }
    // Reached when Kind matches none of the cases. An empty widget, not null, lets BuildPage add
    // the result to its layout without a test.
    return new QWidget;
}

// Stacks one frame per web source under a combo box that selects the source. Frame and control
// names carry the row's optionsPage, not its position in the table, so reordering the table does
// not move a setting to another source.
QWidget* FrmOptionsDialog::BuildWebFrames() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto* sources = new QComboBox;
    Name("cmbGeneric(1)", sources);
    auto* makeDefault = new QPushButton("Make default");
    Name("Command1(7)", makeDefault);
    connect(makeDefault, &QPushButton::clicked, this, [this] { PressCommand(7); });
    auto* h = new QHBoxLayout;
    h->addWidget(sources, 1);
    h->addWidget(makeDefault);
    v->addLayout(h);
    auto* label = new QLabel("Default selection");
    Name("lblGeneric(2)", label);
    v->addWidget(label);
    auto* stack = new QStackedWidget;
    // The stack takes the bare array name and its pages the indexed ones. Sync finds the stack by
    // the first and reads each page's object name to look up its state.
    Name("FrameWebTab", stack);
    for (const WebResourceRow& r : WebResourceTable()) {
        const int f = r.optionsPage;
        auto* frame = new QGroupBox(Q(r.name));
        Name(Indexed("FrameWebTab", f), frame);
        auto* fv = new QVBoxLayout(frame);
        fv->addWidget(new QLabel("Default use"));
        auto* use = new QComboBox;
        const std::string useName = Indexed("cmbWebImmediate", f);
        Name(useName, use);
        connect(use, &QComboBox::currentIndexChanged, this, [this, useName](int index) {
            if (!syncing_) model_.Control(useName).Value = index;
        });
        fv->addWidget(use);
        for (const auto& box : kWebBoxCaptions) {
            const std::string boxName = Indexed(box[0], f);
            auto* check = new QCheckBox(box[1]);
            Name(boxName, check);
            // Writes the value straight to the model and skips Sync, unlike the check boxes made
            // from bindings, so ticking one of these redraws nothing else.
            connect(check, &QCheckBox::toggled, this, [this, boxName](bool on) {
                if (!syncing_) model_.Control(boxName).Value = on ? 1 : 0;
            });
            fv->addWidget(check);
        }
        fv->addStretch(1);
        stack->addWidget(frame);
    }
    // The handler does not turn the stack itself. SelectWebSource updates the model, and Sync then
    // raises the page whose state is Visible.
    connect(sources, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (syncing_) return;
        model_.SelectWebSource(index);
        Sync();
    });
    v->addWidget(stack);
    return w;
}

// Shows the selected connection in read-only boxes. Changes go through commands 11 and 12, which
// open a separate edit dialog, so typing here never has to be carried to the model.
QWidget* FrmOptionsDialog::BuildProfiles() {
    auto* frame = new QGroupBox("Z39.50 connections");
    auto* grid = new QGridLayout(frame);
    auto* profiles = new QComboBox;
    Name("cmbGeneric(5)", profiles);
    connect(profiles, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (syncing_) return;
        model_.SelectProfile(index);
        Sync();
    });
    grid->addWidget(profiles, 0, 0, 1, 2);
    // The rows stand in reading order, not number order: the sign-on boxes are 28 and 29 but come
    // after 33. The number is part of the control's name and has to stay with its label when rows
    // are moved.
    const struct {
        int index;
        const char* label;
    } fields[] = {{30, "Display name:"}, {31, "IP address:"},         {32, "Port number:"}, {33, "Database name:"},
                  {28, "Searching signon:"}, {29, "Searching password:"}, {34, "Web site:"}};
    int row = 1;
    for (const auto& f : fields) {
        grid->addWidget(new QLabel(f.label), row, 0);
        auto* edit = new QLineEdit;
        edit->setReadOnly(true);
        // The echo mode changes only what is drawn; the box still holds the text that Sync gave
        // it.
        if (f.index == 29) edit->setEchoMode(QLineEdit::Password);
        Name(Indexed("txtGeneric", f.index), edit);
        grid->addWidget(edit, row++, 1);
    }
    auto* buttons = new QHBoxLayout;
    const struct {
        int index;
        const char* caption;
    } commands[] = {{10, "Make default"}, {11, "Add new"}, {12, "Change"}, {13, "Delete"}};
    for (const auto& c : commands) {
        auto* b = new QPushButton(c.caption);
        Name(Indexed("Command1", c.index), b);
        connect(b, &QPushButton::clicked, this, [this, index = c.index] { PressCommand(index); });
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, row++, 0, 1, 2);
    auto* review = new QPushButton("Review deleted identifiers");
    Name("Command1(16)", review);
    connect(review, &QPushButton::clicked, this, [this] { PressCommand(16); });
    grid->addWidget(review, row, 0, 1, 2);
    return frame;
}

// Draws the verification frames first to last, both included. The contents and visibility of each
// frame come from the model in Sync, so the frames start out empty.
QWidget* FrmOptionsDialog::BuildVerifyFrames(int first, int last) {
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    for (int k = first; k <= last; ++k) {
        auto* frame = new QGroupBox;
        Name(Indexed("frmVerify", k), frame);
        auto* h = new QHBoxLayout(frame);
        auto* lists = new QVBoxLayout;
        auto* sfds = new QLabel;
        Name(Indexed("lblSfds", k), sfds);
        lists->addWidget(sfds);
        auto* chosen = new QListWidget;
        chosen->setToolTip(" Vocabularies against which this field can be tested ");
        Name(Indexed("lstChosen", k), chosen);
        auto* available = new QListWidget;
        available->setToolTip(" Vocabularies available for testing this field, but not selected ");
        Name(Indexed("lstAvailable", k), available);
        chosen->setFixedHeight(TwipsToPixels(1100));
        available->setFixedHeight(TwipsToPixels(800));
        lists->addWidget(chosen);
        lists->addWidget(available);
        // Choosing a row in the upper list is followed by Sync, which refills both lists; the
        // guard keeps the row changes from that refill from being taken as new choices. The lower
        // list just records its row.
        connect(chosen, &QListWidget::currentRowChanged, this, [this, k](int row) {
            if (syncing_) return;
            model_.SelectChosen(k, row);
            Sync();
        });
        connect(available, &QListWidget::currentRowChanged, this, [this, k](int row) {
            if (!syncing_) model_.SelectAvailable(k, row);
        });
        auto* arrows = new QVBoxLayout;
        const char* captions[] = {"^", "v", "^", "v"};
        const char* tips[] = {" Move the highlighted item in the top box up one position ",
                              " Move the highlighted item in the top box down one position ",
                              " Move the highlighted item in the bottom box to the top box ",
                              " Move the highlighted item in the top box to the bottom box "};
        for (int i = 0; i < 4; ++i) {
            auto* b = new QPushButton(captions[i]);
            b->setToolTip(tips[i]);
            b->setFixedWidth(TwipsToPixels(450));
            // Four buttons per frame share one numbering: the last button of frame 3 is 4 * 3 + 3
            // = 15. VerifyButton receives just this number, so the order of the captions and tips
            // has to stay as it is.
            const int index = 4 * k + i;
            Name(Indexed("cmdVerify", index), b);
            connect(b, &QPushButton::clicked, this, [this, index] {
                model_.VerifyButton(index);
                Sync();
            });
            arrows->addWidget(b);
        }
        h->addLayout(lists, 1);
        h->addLayout(arrows);
        // Counting from the page's first frame makes both pages start in the upper left corner,
        // four frames to a row: frame 17 on the page that starts at 12 has n = 5 and lands in row
        // 1, column 1.
        const int n = k - first;
        grid->addWidget(frame, n / 4, n % 4);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

// Copies the model's state into the widgets, picking the way by widget type. syncing_ is a plain
// flag, not a counter, so Sync must not be called from within itself: the inner run would clear
// the flag while the outer one is still changing widgets.
void FrmOptionsDialog::Sync() {
    syncing_ = true;
    for (auto& [name, widget] : controls_) {
        const ControlState* c = model_.FindControl(name);
        // A widget without an entry in the model, such as a purely decorative label, keeps what
        // Build gave it, including its enabled state.
        if (c == nullptr) continue;
        widget->setEnabled(c->Enabled);
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            // Only the value 1 shows as ticked; any other number shows as clear.
            box->setChecked(c->Value == 1);
            // rfind with position 0 tests for a prefix. Captions from the model apply to the
            // chkGeneric boxes alone, and an empty one leaves the caption from the binding.
            if (!c->Caption.empty() && name.rfind("chkGeneric", 0) == 0) box->setText(Caption(c->Caption));
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            if (name == "txtFixedFieldColor") {
                const int v = c->Value;
                edit->setStyleSheet(QString("background-color: rgb(%1,%2,%3)").arg(v & 0xFF).arg((v >> 8) & 0xFF).arg((v >> 16) & 0xFF));
            } else if (edit->text() != Q(c->Text)) {
                // The text is replaced only if it differs, because setText moves the cursor to the
                // end and drops the undo history, which would disturb a box the user is working
                // in.
                edit->setText(Q(c->Text));
            }
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
            if (plain->toPlainText() != Q(c->Text)) plain->setPlainText(Q(c->Text));
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QStringList items;
            for (const std::string& i : c->Items) items << Q(i);
            QStringList current;
            for (int i = 0; i < combo->count(); ++i) current << combo->itemText(i);
            // The list is rebuilt only when its entries changed, so an ordinary refresh does not
            // empty and refill every combo box.
            if (items != current) {
                combo->clear();
                combo->addItems(items);
            }
            // A value beyond the end selects nothing: 5 with three entries becomes -1. A negative
            // value passes through and likewise leaves the box without a selection.
            combo->setCurrentIndex(c->Value < combo->count() ? c->Value : -1);
        } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
            spin->setValue(c->Value);
            // Cuts the first three letters and puts "txtupd" in front: "updGeneric(4)" leads to
            // "txtupdGeneric(4)". The number is read back from the spin box because setValue holds
            // it within the range, so the two cannot differ.
            if (auto* text = qobject_cast<QLineEdit*>(Control("txtupd" + name.substr(3)))) text->setText(QString::number(spin->value()));
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            // These lists take their rows from the verification frames further down, not from a
            // control's Items; filling them here as well would empty them first.
            if (name.rfind("lstChosen", 0) == 0 || name.rfind("lstAvailable", 0) == 0) continue;
            list->clear();
            for (const std::string& i : c->Items) list->addItem(Q(i));
            for (int i = 0; i < list->count(); ++i) {
                // Selected may be shorter than Items; rows beyond its end count as not selected.
                // In a single-selection list the row given by Value is highlighted too, whatever
                // Selected says.
                const bool on = static_cast<size_t>(i) < c->Selected.size() && c->Selected[static_cast<size_t>(i)];
                list->item(i)->setSelected(on || (list->selectionMode() == QAbstractItemView::SingleSelection && i == c->Value));
            }
            if (list->selectionMode() == QAbstractItemView::SingleSelection && c->Value >= 0) list->setCurrentRow(c->Value);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (!c->Caption.empty()) label->setText(Q(c->Caption));
        }
    }
    // Option groups: each button from its group's index.
    for (const OptionBinding& b : OptionBindings()) {
        if (b.Kind != ControlKind::Group) continue;
        const ControlState* c = model_.FindControl(b.Name());
        for (size_t i = 0; i < b.Items.size(); ++i) {
            if (auto* button = qobject_cast<QRadioButton*>(Control(Indexed(b.Array, static_cast<int>(i))))) {
                // Qt does not let the checked button of an exclusive group be unchecked directly.
                // Lifting exclusivity around the change lets each button be set on its own, and a
                // group without a state in the model ends with none chosen.
                button->setAutoExclusive(false);
                button->setChecked(c && c->Value == static_cast<int>(i));
                button->setAutoExclusive(true);
            }
        }
    }
    // The frame of the selected web source.
    if (auto* stack = qobject_cast<QStackedWidget*>(Control("FrameWebTab"))) {
        // If no page is marked visible the present one stays in front; if several were, the last
        // would win.
        for (int i = 0; i < stack->count(); ++i) {
            const ControlState* c = model_.FindControl(S(stack->widget(i)->objectName()));
            if (c && c->Visible) stack->setCurrentIndex(i);
        }
    }
    // The vocabulary frames.
    for (int k = 0; k < WebVerificationAssistant1::kVerifyFrameCount; ++k) {
        const auto& f = model_.Frame(k);
        if (auto* frame = qobject_cast<QGroupBox*>(Control(Indexed("frmVerify", k)))) {
            // Visibility is set here for each frame in turn, so a frame the model does not want
            // leaves its grid cell to the layout and comes back on a later refresh without being
            // rebuilt.
            frame->setVisible(f.Visible);
            frame->setTitle(Q(f.Caption));
        }
        if (auto* label = qobject_cast<QLabel*>(Control(Indexed("lblSfds", k)))) label->setText(Q(f.SfdsLabel));
        // Refills a list completely and then restores the current row from the model, as clearing
        // loses it. A row of -1 leaves nothing current, and a list that was not built is skipped.
        auto fill = [](QListWidget* list, const std::vector<std::string>& items, int selected) {
            if (list == nullptr) return;
            list->clear();
            for (const std::string& i : items) list->addItem(Q(i));
            list->setCurrentRow(selected);
        };
        fill(qobject_cast<QListWidget*>(Control(Indexed("lstChosen", k))), f.Chosen, f.ChosenSelected);
        fill(qobject_cast<QListWidget*>(Control(Indexed("lstAvailable", k))), f.Available, f.AvailableSelected);
    }
    if (auto* strip = SubTabs(1)) {
        // The captions of these two sub-tabs can change while the window is open. The model keeps
        // them under the strip's name and the position, such as "SSTab2(0)/4".
        for (int s : {4, 5}) {
            const ControlState* c = model_.FindControl("SSTab2(0)/" + std::to_string(s));
            if (c && !c->Caption.empty()) strip->setTabText(s, Q(c->Caption));
        }
    }
    syncing_ = false;
}

// Tells the model which tabs are in front. Strips belong to top tabs 1 and 2 but are stored from
// 0, so the strip of top tab 2 goes into CurrentSubTab[1].
void FrmOptionsDialog::ReadCurrentTabs() {
    model_.CurrentTab = tabs_->currentIndex();
    for (int t : {1, 2})
        if (QTabWidget* strip = SubTabs(t)) model_.CurrentSubTab[t - 1] = strip->currentIndex();
}

// Runs a button by its number in the Command1 array. Clicks are dropped while the model is busy.
// The tabs are read before the command so that it works from what the user sees, and cases that
// end with break pass through the Sync at the bottom.
void FrmOptionsDialog::PressCommand(int index) {
    if (model_.Busy()) return;
    ReadCurrentTabs();
    switch (index) {
        case 0:
            model_.Ok();
            // Hiding a dialog ends its exec loop, so OpenModal returns while the object stays
            // alive for the next opening.
            hide();
            break;
        case 1:
            model_.Cancel();
            hide();
            break;
        case 2: {
            // Only top tabs 1 and 2 have a stored sub-tab; for others 0 is passed, which also
            // keeps the array index from going below zero.
            const int sub = model_.CurrentTab == 1 || model_.CurrentTab == 2 ? model_.CurrentSubTab[model_.CurrentTab - 1] : 0;
            OpenOnlineDocumentation(HelpAnchor(model_.CurrentTab, sub));
            break;
        }
        // Here and in the next two cases the model does the work and answers with a message; an
        // empty one means there is nothing to tell the user. Cancelling the input box leaves the
        // list alone.
        case 3: {
            const InputBoxAnswer a = AskInputBox(this, "Please give your new subfield $2 code", "Add subfield $2 code", "");
            if (!a.Ok) break;
            const std::string message = model_.AddSubfield2(a.Text);
            if (!message.empty()) ShowMessageBox(this, message, "Add subfield $2 code");
            break;
        }
        case 4: {
            ControlState& list = model_.Control("lstSubfield2");
            // With no row selected there is no old code to offer for editing, and -1 must not be
            // used as an index. The model is still called, with an empty code, to supply the
            // message shown.
            if (list.Value < 0) {
                ShowMessageBox(this, model_.ChangeSubfield2(""), "Change $2 code");
                break;
            }
            const InputBoxAnswer a = AskInputBox(this, "Please give the changed subfield $2 code", "Change subfield $2 code",
                                                 list.Items[static_cast<size_t>(list.Value)]);
            if (!a.Ok) break;
            const std::string message = model_.ChangeSubfield2(a.Text);
            if (!message.empty()) ShowMessageBox(this, message, "Change subfield $2 code");
            break;
        }
        case 5: {
            const std::string message = model_.DeleteSubfield2();
            if (!message.empty()) ShowMessageBox(this, message, "Delete $2 code");
            break;
        }
        case 6: {
            // The refresh yields between tags; the dialog's other buttons stay live.
            auto* bar = qobject_cast<QProgressBar*>(Control("ProgressBar1(0)"));
            UtliMiscNonUtf8::SetBusyCursor(true);
            // The callback sets the range on each step because the total is first known there. The
            // bar stays hidden until the first report, so a refresh that reports nothing never
            // shows it.
            RefreshMarcDefinitions(kSettingsApplication, [bar](int done, int count) {
                if (bar == nullptr) return;
                bar->setRange(0, count);
                bar->setValue(done);
                bar->setVisible(true);
            });
            if (bar) bar->setVisible(false);
            UtliMiscNonUtf8::SetBusyCursor(false);
            // Leaves by return and so skips the Sync that the other commands end with; the bar and
            // the cursor have already been put back by hand.
            return;
        }
        case 7: model_.MakeDefaultWebSource(); break;
        case 8: {
            const std::string file = AskSaveFileDialog(this, "Save settings", "", "");
            if (file.empty()) break;
            const std::string failure = model_.WriteSettings(file);
            if (!failure.empty()) ShowMessageBox(this, failure, "Save settings");
            break;
        }
        case 9: {
            // Restoring changes the model alone; the Sync at the end of the function brings the
            // new values to the screen.
            const std::string file = AskOpenFileDialog(this, "Restore settings", "", "");
            if (!file.empty()) model_.RestoreSettings(file);
            break;
        }
        case 10: model_.MakeDefaultProfile(); break;
        case 11:
        case 12: {
            Z3950EditModel editor;
            // Adding and changing share one dialog. Adding starts from the editor's initial boxes,
            // while changing fills them from the selected profile.
            if (index == 11) {
                editor.Caption = "Create a new Z39.50 connection";
            } else {
                const int s = model_.Control("cmbGeneric(5)").Value;
                const auto& entries = model_.WorkingProfiles().Entries;
                // The combo box may have no selection, or the list may be empty. The test has to
                // come before the index is used; nothing is opened in that case.
                if (s < 0 || s >= static_cast<int>(entries.size())) break;
                const Z3950Profile& p = entries[static_cast<size_t>(s)];
                editor.Caption = "Change a Z39.50 connection";
                // The order of the boxes is fixed by position: name, host, port as text, database,
                // user, password, web site. A new field has to take the place the edit dialog
                // expects.
                editor.Boxes = {p.Name, p.Host, std::to_string(p.Port), p.Database, p.User, p.Password, p.WebSite};
            }
            const std::string result = RunZ3950EditDialog(this, editor);
            if (index == 11) model_.AddProfile(result);
            else model_.ChangeProfile(result);
            break;
        }
        case 13: model_.DeleteProfile(); break;
        case 14: model_.Reload510ITexts(); break;
        case 15: model_.SelectAll510ITexts(); break;
        case 16:
            // A true result switches the button off in the model, not on the widget; the Sync that
            // follows greys it out. Disabling the widget alone would be undone by that same Sync.
            if (HandleWebResource1::EditSkippedIdentifiers()) model_.Control("Command1(16)").Enabled = false;
            break;
        default: break;
    }
    // Runs after OK and Cancel as well, when the window is already hidden, so the widgets match
    // the model's state at that point too.
    Sync();
}

// Loads the model, shows its state and blocks until the window is hidden. Populate has to come
// before Sync, which would otherwise show the values of the last opening.
void FrmOptionsDialog::OpenModal() {
    model_.FrmOptions_Populate();
    model_.Visible = true;
    Sync();
    tabs_->setCurrentIndex(0);
    // Arranged before exec because exec does not return until the dialog has closed.
    RunDialogScriptWhenShown(*this);
    exec();
}

// Replaces QDialog's own handling, so the model is told to cancel directly. Accepting the event
// then hides the window.
void FrmOptionsDialog::closeEvent(QCloseEvent* event) {
    // The close box stores nothing and keeps the window for the next opening.
    model_.Cancel();
    event->accept();
}

// The Escape key arrives here and not in PressCommand, so the model has to be cancelled here too;
// otherwise the edits of this opening would remain pending in it.
void FrmOptionsDialog::reject() {
    model_.Cancel();
    QDialog::reject();
}

// Returns the one dialog for this owner, creating it at the first call. The reference is good only
// as long as the owner lives, so callers should ask again instead of keeping it.
FrmOptionsDialog& FrmOptionsWindow(QWidget* owner) {
    // Made once over the main window and kept, hidden, as long as the main window lives
    // (it goes with its owner, so that no window outlives the application object).
    static QPointer<FrmOptionsDialog> dialog;
    // QPointer turns null by itself when the owner deletes the dialog, so the next call makes a
    // new one and does not touch a dead object. A different owner also gets a new dialog, over the
    // same model instance.
    if (dialog.isNull() || dialog->parentWidget() != owner) dialog = new FrmOptionsDialog(FrmOptionsInstance(), owner);
    return *dialog;
}
