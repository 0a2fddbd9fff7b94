#include "ui/main_window/frm_preview_plus.h"

#include "ui/widgets/qt_text.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QStatusBar>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "engine/authority_operations.h"
#include "engine/engine_options.h"
#include "engine/folder_switch.h"
#include "engine/input_heading.h"
#include "engine/operation_frame.h"
#include "platform/error.h"
#include "platform/window_hooks.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "romanization/romanization_assistant.h"
#include "session/assist/check_boxes.h"
#include "session/assist_dates.h"
#include "ui/main_window/assist_date_panel.h"
#include "session/editing/editing_commands.h"
#include "session/program_web_verifier.h"
#include "session/editing/my_fields.h"
#include "session/editing/change_field_panel.h"
#include "session/session_state.h"
#include "session/texts/texts_tab.h"
#include "settings/working_records.h"
#include "settings/main_window_lists.h"
#include "settings/pellworth_state.h"
#include "settings/reset_properties.h"
#include "settings/saved_settings.h"
#include "settings/window_placement.h"
#include "sources/files/output_file.h"
#include "sources/z3950/profiles.h"
#include "web/resources/web_resource_table.h"
#include "ui/change_field/change_field_dialog.h"
#include "ui/dialogs/frm_edit008.h"
#include "ui/dialogs/frm_incoming_record.h"
#include "ui/dialogs/frm_record_select.h"
#include "ui/dialogs/frm_rotate2.h"
#include "ui/dialogs/frm_small_choices.h"
#include "ui/dialogs/frm_subfield_popups.h"
#include "ui/options/frm_options.h"
#include "validation/verification/subfield2_changes.h"
#include "validation/verification/verifiable_tags.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/modeless_wait.h"
#include "ui/main_window/add_death_date.h"
#include "ui/main_window/assist_371_frame.h"
#include "ui/main_window/choices_commands.h"
#include "ui/main_window/citation_commands.h"
#include "ui/main_window/main_menus.h"
#include "ui/main_window/main_window_commands.h"
#include "ui/main_window/texts_tab_dialogs.h"
#include "ui/dialogs/frm_wikimedia_ids.h"
#include "ui/main_window/web_tab_view.h"
#include "ui/main_window/z3950_search_view.h"
#include "ui/startup/program_services.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/help_address.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/rich_text_box.h"
#include "ui/widgets/window_state.h"
#include "validation/verification/subfield2_changes.h"

namespace {

// The first screen's one line: the two ways a record comes into the window.
constexpr const char* kFirstStepLine =
    "To begin: File, Open a file of bibliographic records (or an authority record to modify), "
    "or search a catalogue on the Web tab (source Z39.50).";

// The shared check boxes as their Click reads and sets them.
class WindowCheckBoxes : public AssistCheckBoxes::CheckBoxView {
public:
    explicit WindowCheckBoxes(FrmPreviewPlus& window) : w_(window) {}
    bool Checked(int box) const override {
        auto* b = qobject_cast<QAbstractButton*>(w_.Control(Box(box)));
        return b != nullptr && b->isChecked();
    }
    void SetChecked(int box, bool checked) override {
        if (auto* b = qobject_cast<QAbstractButton*>(w_.Control(Box(box)))) b->setChecked(checked);
    }
    long AuthoritySelectionLength() const override { return w_.AuthorityPane()->SelLength(); }
    void FocusAuthorityPane() override { w_.AuthorityPane()->setFocus(); }
    void FocusSourcePane() override { w_.SourcePane()->setFocus(); }
    int AssistOption() const override {
        for (int i = 0; i < 2; ++i)
            if (auto* o = qobject_cast<QRadioButton*>(w_.Control(Option(i))); o && o->isChecked()) return i;
        return -1;
    }
    // A tab bar given a caption lays the tab widget out afresh and repaints all of it,
    // even for the caption it shows.
    void SetAssistCaption(const std::string& caption) override {
        if (w_.Tabs()->tabText(2) != Q(caption)) w_.Tabs()->setTabText(2, Q(caption));
    }
    // Choosing the work area's button shows its frame.
    void SetAssistPanelMode(int mode) override {
        if (auto* o = qobject_cast<QRadioButton*>(w_.Control(Option(mode)))) o->setChecked(true);
    }
    void EnableAssistOptions(bool enabled) override {
        for (int i = 0; i < 2; ++i)
            if (QWidget* o = w_.Control(Option(i))) o->setEnabled(enabled);
    }

private:
    static std::string Box(int box) { return "chkGeneric(" + std::to_string(box) + ")"; }
    static std::string Option(int i) { return "optAssist(" + std::to_string(i) + ")"; }
    FrmPreviewPlus& w_;
};

}  // namespace

namespace {

constexpr const char* kProgramVersion = "1.0.0";

}  // namespace

FrmPreviewPlus::FrmPreviewPlus(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmPreviewPlus");
    setWindowTitle("Preview new authority record");
    resize(TwipsToPixels(13905), TwipsToPixels(10110));
    setMinimumHeight(TwipsToPixels(kMainWindowMinHeight));
    fileCommands_ = std::make_unique<QuillaneFileCommands>(*this);
    z3950_ = new Z3950SearchView(
        this, [this](const std::string& name, QWidget* w) { Name(name, w); },
        [this](const std::string& name) { RunCommand(name); });
    webTab_ = new WebTabView(this, [this](const std::string& name, QWidget* w) { Name(name, w); });
    BuildPanes();
    BuildMenus();
    RegisterCommands();
    commands_.SetUnavailableHandler([this](const std::string& text, const std::string& title) { ShowMessage(text, title); });
    commands_.SetCaptionLookup([this](const std::string& name) { return ItemCaption(name); });
}

// The services that act on this window go with it.
FrmPreviewPlus::~FrmPreviewPlus() { services_.reset(); }

void FrmPreviewPlus::Name(const std::string& name, QWidget* widget) {
    widget->setObjectName(Q(name));
    controls_[name] = widget;
}

// --- building -----------------------------------------------------------------------

void FrmPreviewPlus::BuildMenus() {
    for (const MenuItemSpec& item : MainMenuItems()) {
        QMenu* parentMenu = item.Parent.empty() ? nullptr : menus_[item.Parent];
        QAction* action = nullptr;
        if (item.Submenu) {
            QMenu* menu = parentMenu ? parentMenu->addMenu(Q(item.Caption)) : menuBar()->addMenu(Q(item.Caption));
            menu->setObjectName(Q(item.Name));
            menus_[item.Name] = menu;
            action = menu->menuAction();
        } else {
            action = new QAction(Q(item.Caption), this);
            if (parentMenu) parentMenu->addAction(action);
            else menuBar()->addAction(action);
            const std::string name = item.Name;
            connect(action, &QAction::triggered, this, [this, name] { RunCommand(name); });
        }
        action->setObjectName(Q(item.Name));
        if (!item.Shortcut.empty()) action->setShortcut(QKeySequence(Q(item.Shortcut)));
        action->setEnabled(item.Enabled);
        action->setVisible(item.Visible);
        actions_[item.Name] = action;
    }
}

void FrmPreviewPlus::BuildPanes() {
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(TwipsToPixels(75), TwipsToPixels(60), TwipsToPixels(75), TwipsToPixels(60));
    row->setSpacing(TwipsToPixels(90));
    auto* left = new QVBoxLayout;
    left->setSpacing(TwipsToPixels(150));
    rtfAuthority_ = new RichTextBox(central);
    Name("rtfAuthority", rtfAuthority_);
    rtfAuthority_->setReadOnly(true);
    // Every finish empties the pane and fills it again: only what changed is redone.
    rtfAuthority_->SetKeepsParagraphsWhenEmptied(true);
    rtfAuthority_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lstErrors_ = new ListBox(central);
    Name("lstErrors", lstErrors_);
    lstErrors_->setToolTip(" This is a list of validation problems the system has found in the authority record ");
    lstErrors_->setFixedHeight(TwipsToPixels(1035));
    lstErrors_->setVisible(false);
    left->addWidget(rtfAuthority_, 1);
    left->addWidget(lstErrors_);
    row->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    tabPreview_ = new TabControl(central);
    Name("tabPreview", tabPreview_);
    tabPreview_->setFixedWidth(TwipsToPixels(7005));
    tabPreview_->addTab(BuildTextsTab(), "Texts");
    tabPreview_->addTab(BuildChoicesTab(), "Choices");
    tabPreview_->addTab(BuildAssistTab(), "Assist");
    tabPreview_->addTab(BuildWebTab(), "Web");
    tabPreview_->addTab(BuildMyFieldsTab(), "My fields");
    tabPreview_->setCurrentIndex(2);
    right->addWidget(tabPreview_, 1);
    auto* help = new QPushButton("?", central);
    Name("cmdHelp", help);
    help->setToolTip(" Launch help for this tab in a web browser ");
    help->setFixedSize(TwipsToPixels(375) + 6, TwipsToPixels(375) + 6);
    right->addWidget(help, 0, Qt::AlignLeft);
    row->addLayout(right);
    setCentralWidget(central);

    connect(help, &QPushButton::clicked, this, [this] { RunCommand("cmdHelp"); });
    connect(tabPreview_, &TabControl::TabClicked, this, &FrmPreviewPlus::AfterTabSwitch);
    connect(rtfAuthority_, &RichTextBox::Clicked, this, [this] {
        if (clickRunning_) return;
        clickRunning_ = true;
        Session().m_bChangeWithChangeOffered = false;
        UpdateEditMenu();
        clickRunning_ = false;
    });
    connect(rtfAuthority_, &RichTextBox::DoubleClicked, this, [this] {
        if (dblClickRunning_) return;
        dblClickRunning_ = true;
        selectionGuard_ = true;
        const PaneCaret caret = AuthorityCaret();
        Utf8MarcRecordClass& record = MyMarcRecord2();
        record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
        const long pointer = Session().SessionSlots[0].RecordText().empty() ? -1 : Preview_FieldPointerAtCaret(caret, record);
        if (pointer < 1) {
            if (caret.SelStart <= 9 || caret.Text.substr(0, static_cast<size_t>(caret.SelStart)).find("Rec stat:") != std::string::npos)
                RunCommand("mnuEditFixedFields");
        } else if (std::string(" 001 002 003 004 005 006 007 008 009 040 ").find(" " + record.FldTag() + " ") ==
                   std::string::npos) {
            RunCommand("mnuEditChange");
        }
        selectionGuard_ = false;
        dblClickRunning_ = false;
    });
    connect(rtfAuthority_, &RichTextBox::SelChange, this, &FrmPreviewPlus::AuthoritySelectionChanged);
    connect(rtfBibliographic_, &RichTextBox::SelChange, this, [this] {
        if (selectionGuard_) return;
        // At most one pane holds a selection.
        if (rtfBibliographic_->SelLength() > 0 && rtfAuthority_->SelLength() > 0) {
            selectionGuard_ = true;
            rtfAuthority_->SetSelection(rtfAuthority_->SelStart(), 0);
            selectionGuard_ = false;
        }
        Preview_RefreshTextsTabTargets();
    });
    connect(rtfBibliographic_, &RichTextBox::Clicked, this, [this] { SourcePaneClicked(); });
    connect(lstErrors_, &ListBox::RowClicked, this, [this](int row) {
        TryRunCommand([row] { Preview_MessageListClick(row); });
    });
    connect(lstErrors_, &ListBox::RowDoubleClicked, this, [this](int) {
        TryRunCommand([] { Preview_MessageListDoubleClick(); });
    });
}

void FrmPreviewPlus::AuthoritySelectionChanged() {
    if (selectionGuard_) return;
    SessionSlot& slot = Session().SessionSlots[0];
    if (rtfAuthority_->SelLength() == 0) {
        slot.CaretFieldPointer = 0;
        slot.CaretTag.clear();
        if (rtfBibliographic_->SelLength() == 0) Preview_RefreshTextsTabTargets();
        return;
    }
    if (tabPreview_->currentIndex() != 0) tabPreview_->setCurrentIndex(0);
    if (!slot.RecordText().empty()) {
        Utf8MarcRecordClass& record = MyMarcRecord2();
        record.SetMarcRecordIn(slot.RecordText());
        const long pointer = Preview_FieldPointerAtCaret(AuthorityCaret(), record);
        if (pointer > 0) {
            slot.CaretFieldPointer = static_cast<int32_t>(pointer);
            slot.CaretTag = record.FldTag();
        }
    }
    selectionGuard_ = true;
    if (Session().m_iTextSourceIndex != 0) SwitchTextSource(0);
    rtfBibliographic_->SetSelection(rtfBibliographic_->SelStart(), 0);
    selectionGuard_ = false;
    Preview_RefreshTextsTabTargets();
}

TextsTabPanes FrmPreviewPlus::TextsPanes() const {
    TextsTabPanes panes;
    auto read = [](const RichTextBox* box, TextsTabPane& pane) {
        pane.Text = box->Text();
        pane.SelStart = box->SelStart();
        pane.SelLength = box->SelLength();
        pane.SelText = box->SelText();
    };
    read(rtfAuthority_, panes.Authority);
    read(rtfBibliographic_, panes.Source);
    if (auto* box = qobject_cast<QCheckBox*>(Control("chkGeneric(0)"))) panes.UppercaseFirstLetter = box->isChecked();
    return panes;
}

void FrmPreviewPlus::SourcePaneClicked() {
    PaneCaret caret;
    caret.Text = rtfBibliographic_->Text();
    caret.SelStart = rtfBibliographic_->SelStart();
    caret.SelText = rtfBibliographic_->SelText();
    Preview_SourcePaneClick(caret, Session().m_iTextSourceIndex);
}

QWidget* FrmPreviewPlus::BuildTextsTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* sources = new QGroupBox("Text source", page);
    Name("frmTextSource", sources);
    auto* sh = new QHBoxLayout(sources);
    const char* sourceCaptions[3] = {"Authority record", "Bibliographic record", "Additional record"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(sourceCaptions[i], sources);
        Name("optTextSource(" + std::to_string(i) + ")", o);
        sh->addWidget(o);
        if (i == 0) o->setChecked(true);
        connect(o, &QRadioButton::clicked, this, [this, i] { RunCommand("optTextSource(" + std::to_string(i) + ")"); });
    }
    sh->addWidget(z3950_->BuildStepper(sources));
    v->addWidget(sources);
    rtfBibliographic_ = new RichTextBox(page);
    Name("rtfBibliographic", rtfBibliographic_);
    rtfBibliographic_->setReadOnly(true);
    rtfBibliographic_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    rtfBibliographic_->setToolTip(" Select text to re-use in the authority record ");
    v->addWidget(rtfBibliographic_, 1);
    // The target options in the twelve rows under the source pane, each row as wide as
    // its captions need; numbers from kLabel on are the labels lblTexts 0 to 2.
    constexpr int kLabel = 100;
    const std::vector<std::vector<std::pair<int, const char*>>> rows = {
        {{0, "034 Coordinates"}, {kLabel + 2, "376 Family information"}},
        {{26, "336  Content type"}, {12, "$a Type "}, {14, "$c Title"}},
        {{kLabel + 0, "368 Other attributes"}, {13, "$b Prominent member"}},
        {{1, "$a/$b Type "}, {3, "$d Title"}, {31, "377 Lang."}, {15, "378 Fuller name"}},
        {{2, "$c Other"}, {16, "380 Form of work"}},
        {{kLabel + 1, "370 Associated place"}, {17, "381 Other characteristics"}},
        {{4, "$a Birth"}, {6, "$c Ctry."}, {27, "$f Other"}, {18, "383 Numeric designation"}},
        {{5, "$b Death"}, {7, "$e Res."}, {29, "$g Wk."}, {19, "385 Audience characteristics"}},
        {{8, "371 Address"}, {20, "386 Creator etc. characteristics"}},
        {{9, "372 Field of activity"}, {21, "4XX"}, {28, "5XX"}},
        {{10, "373 Assoc. group"}, {22, "670 $b"}, {24, "usage"}, {25, "acc.pt."}},
        {{11, "374 Occupation"}, {30, "672"}, {23, "678"}},
    };
    auto* targets = new QVBoxLayout;
    targets->setSpacing(0);
    // A group of their own: left to the page, the targets would count the text-source
    // options (children of the page too) as their peers, and a click on one target
    // would clear a source option instead of the target picked before.
    auto* targetGroup = new QButtonGroup(page);
    targetGroup->setExclusive(true);
    for (const auto& row : rows) {
        auto* line = new QHBoxLayout;
        for (const auto& [index, caption] : row) {
            if (index >= kLabel) {
                auto* l = new QLabel(caption, page);
                Name("lblTexts(" + std::to_string(index - kLabel) + ")", l);
                line->addWidget(l);
                // Without room after it the caption runs into the option that follows.
                line->addSpacing(TwipsToPixels(120));
                continue;
            }
            auto* o = new QRadioButton(caption, page);
            Name("optTexts(" + std::to_string(index) + ")", o);
            targetGroup->addButton(o);
            line->addWidget(o);
            const int target = index;
            connect(o, &QRadioButton::clicked, this, [this, target] {
                TextsTab().Target = target;
                Preview_RefreshTextsTabTargets();
                if (rtfAuthority_->SelLength() > 0) rtfAuthority_->setFocus();
                else rtfBibliographic_->setFocus();
            });
        }
        line->addStretch(1);
        targets->addLayout(line);
    }
    v->addLayout(targets);
    auto* buttons = new QHBoxLayout;
    auto* uppercase = new QCheckBox("Uppercase first letter", page);
    Name("chkGeneric(0)", uppercase);
    connect(uppercase, &QCheckBox::clicked, this, [this] { GenericCheckBoxClick(0); });
    // On a row of its own: beside the four buttons its caption is cut at the tab's width.
    v->addWidget(uppercase);
    const char* bib[4] = {"Add 034", "Move", "New 034", "Move as ..."};
    const char* tips[4] = {" Create field using selected text ", " Move whole field to authority record, with same tag ",
                           " Create empty new field (no text) ",
                           " Move whole field to authority record, with different tag "};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(bib[i], page);
        Name("cmdBibRecord(" + std::to_string(i) + ")", b);
        b->setToolTip(tips[i]);
        b->setEnabled(i == 2);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { RunCommand("cmdBibRecord(" + std::to_string(i) + ")"); });
    }
    v->addLayout(buttons);
    return page;
}

QWidget* FrmPreviewPlus::BuildChoicesTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    struct ChoicesRow {
        int list;
        const char* label;
        const char* button;
        const char* tip;
        bool editable;
    };
    const ChoicesRow rows[] = {
        {0, "336 Content type", "Add 336", "List of allowed 336 $a terms", false},
        {1, "375 Gender", "Add 375", "", false},
        {2, "377 Language", "Add 377", "", false},
        {3, "382 Medium of performance", "Add 382 $a", "List of medium of performance terms for the 382 field", true},
        {4, "384 Key", "Add 384", "List of musical keys for 384 $a", false},
        {5, "043 Geographic area, 370 $c country", "Add 043 $a", "List of allowed 043 $a codes and 370 $c names", true},
        {6, "Add subfield $i", "Add 5XX $i", "", true},
        {7, "Subfield $2", "Add $2 to", "List of terms for subfield $2 (defined on Options panel)", false},
        {9, "053 class number and its explanatory term", "Add 053", "", true},
    };
    int r = 0;
    for (const ChoicesRow& row : rows) {
        const std::string i = std::to_string(row.list);
        auto* label = new QLabel(row.label, page);
        Name("lblChoices(" + i + ")", label);
        auto* combo = new QComboBox(page);
        Name("cmbChoices(" + i + ")", combo);
        combo->setEditable(row.editable);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(20);
        if (*row.tip != 0) combo->setToolTip(row.tip);
        combo->installEventFilter(this);
        auto* button = new QPushButton(row.button, page);
        Name("cmdChoices(" + i + ")", button);
        const int list = row.list;
        connect(button, &QPushButton::clicked, this, [this, i] { RunCommand("cmdChoices(" + i + ")"); });
        auto* line = new QHBoxLayout;
        if (list == 9) {
            auto* classNumber = new QLineEdit(page);
            Name("txtGeneric(17)", classNumber);
            classNumber->setPlaceholderText("Class number");
            classNumber->setMaximumWidth(TwipsToPixels(1800));
            line->addWidget(classNumber);
            button->setEnabled(false);
            connect(classNumber, &QLineEdit::textChanged, this,
                    [button](const QString& text) { button->setEnabled(!text.isEmpty()); });
        }
        line->addWidget(combo, 1);
        if (list == 2) {
            auto* iso = new QComboBox(page);
            Name("cmbChoices(8)", iso);
            iso->setVisible(false);
            iso->installEventFilter(this);
            line->addWidget(iso, 1);
        }
        if (list == 3) {
            auto* performers = new QComboBox(page);
            Name("cmbPerformers", performers);
            performers->setToolTip("Indicate the number of performers");
            performers->addItem("NONE");
            for (int n = 1; n <= 12; ++n) performers->addItem(QString::number(n));
            line->addWidget(performers);
        }
        if (list == 4) {
            auto* transposed = new QCheckBox("Transposed", page);
            Name("chkGeneric(5)", transposed);
            transposed->setToolTip("Check box if this is the key of a transposition, not the original key");
            line->addWidget(transposed);
        }
        line->addWidget(button);
        if (list == 3 || list == 5) {
            // 382 $b beside 382 $a; 370 $c and "Add to 370 $a" beside 043 $a.
            for (int extra : list == 3 ? std::vector<int>{1} : std::vector<int>{0, 2}) {
                const char* captions[3] = {"Add 370 $c", "Add 382 $b", "Add to 370 $a"};
                auto* b = new QPushButton(captions[extra], page);
                Name("cmdChoicesExtra(" + std::to_string(extra) + ")", b);
                b->setEnabled(extra != 2);
                line->addWidget(b);
                connect(b, &QPushButton::clicked, this,
                        [this, extra] { RunCommand("cmdChoicesExtra(" + std::to_string(extra) + ")"); });
            }
        }
        if (list == 2) {
            // "MARC" shows the MARC language list, "ISO 639-3" the ISO list in its place.
            auto* heading = new QHBoxLayout;
            heading->addWidget(label);
            heading->addStretch(1);
            for (int o = 0; o < 2; ++o) {
                auto* option = new QRadioButton(o == 0 ? "MARC" : "ISO 639-3", page);
                Name("opt377(" + std::to_string(o) + ")", option);
                option->setChecked(o == 0);
                heading->addWidget(option);
                connect(option, &QRadioButton::clicked, this, [this, o] {
                    if (QWidget* marc = Control("cmbChoices(2)")) marc->setVisible(o == 0);
                    if (QWidget* iso = Control("cmbChoices(8)")) iso->setVisible(o == 1);
                });
            }
            grid->addLayout(heading, r++, 0);
        } else {
            grid->addWidget(label, r++, 0);
        }
        grid->addLayout(line, r++, 0);
        if (list == 1) {
            // The gender list has no action on this tab.
            for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(combo), static_cast<QWidget*>(button)}) {
                w->setVisible(false);
                w->setEnabled(false);
            }
        }
        if (list == 6) button->setEnabled(false);
        if (list == 7) button->setEnabled(false);
    }
    grid->setRowStretch(r, 1);
    return page;
}

void FrmPreviewPlus::SetChoicesDefaultButton(int list, bool makeDefault) {
    const int wanted = list == 8 ? 2 : list;
    for (int i = 0; i < 10; ++i) {
        auto* b = qobject_cast<QPushButton*>(Control("cmdChoices(" + std::to_string(i) + ")"));
        if (b == nullptr || (makeDefault && i == wanted)) continue;
        b->setDefault(false);
        b->setAutoDefault(false);
    }
    if (!makeDefault) return;
    auto* b = qobject_cast<QPushButton*>(Control("cmdChoices(" + std::to_string(wanted) + ")"));
    if (b != nullptr && b->isEnabled() && !b->isDefault()) {
        b->setAutoDefault(true);
        b->setDefault(true);
    }
}

bool FrmPreviewPlus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        const std::string name = S(watched->objectName());
        if (name.rfind("cmbChoices(", 0) == 0) SetChoicesDefaultButton(std::atoi(name.c_str() + 11), true);
    }
    if (event->type() == QEvent::KeyPress) {
        // Enter in a list of the tab presses that list's default button.
        auto* key = static_cast<QKeyEvent*>(event);
        const std::string name = S(watched->objectName());
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && name.rfind("cmbChoices(", 0) == 0) {
            const int list = std::atoi(name.c_str() + 11);
            auto* b = qobject_cast<QPushButton*>(Control("cmdChoices(" + std::to_string(list == 8 ? 2 : list) + ")"));
            if (b != nullptr && b->isDefault() && b->isEnabled()) {
                b->click();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

AssistDatePanelHooks FrmPreviewPlus::AssistHooks() {
    AssistDatePanelHooks hooks;
    hooks.name = [this](const std::string& name, QWidget* widget) { Name(name, widget); };
    hooks.control = [this](const std::string& name) { return Control(name); };
    hooks.run = [this](const std::string& name) { RunCommand(name); };
    return hooks;
}

QWidget* FrmPreviewPlus::BuildAssistTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* modes = new QHBoxLayout;
    const char* modeCaptions[2] = {"046 (Date)", "371 (Address)"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(modeCaptions[i], page);
        Name("optAssist(" + std::to_string(i) + ")", o);
        if (i == 0) o->setChecked(true);
        modes->addWidget(o);
    }
    auto* locked = new QCheckBox("Locked", page);
    Name("chkGeneric(13)", locked);
    connect(locked, &QCheckBox::clicked, this, [this] { GenericCheckBoxClick(13); });
    modes->addWidget(locked);
    v->addLayout(modes);
    // The date panel is taller than the tab on a small screen: it scrolls rather than
    // squeezing its rows.
    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* frame = new QWidget;
    Name("frmAssistDate", frame);
    auto* g = new QGridLayout(frame);
    // Narrow margins: at the tab's fixed width the panel then scrolls only up and down.
    g->setContentsMargins(2, 2, 2, 2);
    g->setHorizontalSpacing(4);
    AddAssistDateControls(frame, g, AssistHooks());
    scroll->setWidget(frame);
    v->addWidget(scroll, 1);
    QWidget* address = BuildAddressFrame(page, [this](const std::string& n, QWidget* w) { Name(n, w); });
    v->addWidget(address, 1);
    if (auto* o = qobject_cast<QRadioButton*>(Control("optAssist(1)")))
        connect(o, &QRadioButton::toggled, this, [scroll, address](bool on) {
            scroll->setVisible(!on);
            address->setVisible(on);
        });
    return page;
}

QWidget* FrmPreviewPlus::BuildWebTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* source = new QComboBox(page);
    Name("cmbWebSource", source);
    v->addWidget(source);
    auto* info = new QLabel(page);
    Name("lblWebResource", info);
    info->setWordWrap(true);
    v->addWidget(info);
    auto* text = new QLineEdit(page);
    Name("txtGeoNames", text);
    v->addWidget(text);
    auto* go = new QPushButton("&Go", page);
    Name("cmdGeographicGo", go);
    v->addWidget(go, 0, Qt::AlignRight);
    connect(go, &QPushButton::clicked, this, [this] { RunCommand("cmdGeographicGo"); });
    // Go is the box's default button, but a main window has none of a dialog's: Return
    // in the box presses it here.
    connect(text, &QLineEdit::returnPressed, this, [this, go] {
        if (go->isEnabled() && go->isVisible()) RunCommand("cmdGeographicGo");
    });
    webTab_->Build(page, v, source, text);
    QWidget* search = z3950_->BuildPanel(page);
    search->setVisible(false);
    connect(source, &QComboBox::currentIndexChanged, this, [this](int row) { ShowWebSource(row); });
    v->addWidget(search, 1);
    return page;
}

QWidget* FrmPreviewPlus::BuildMyFieldsTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    lstMyTexts_ = new ListBox(page);
    Name("lstMyTexts", lstMyTexts_);
    lstMyTexts_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstMyTexts_->setToolTip("List of fields you've defined for re-use");
    v->addWidget(lstMyTexts_, 1);
    // The buttons keep the list commands' numbers; rows as the tab places them.
    struct MyFieldsButton {
        int index, row, column;
        const char* caption;
        const char* tip;
    };
    const MyFieldsButton buttons[] = {
        {2, 0, 0, "Add fields to authority record", "Add the highlighted fields to the authority record"},
        {4, 0, 1, "^", "Move the highlighted line one position up on the list"},
        {5, 0, 2, "v", "Move the highlighted line one position down on the list"},
        {6, 0, 3, "Create new field", "Create a new field for this list"},
        {7, 1, 3, "Change highlighted field", "Edit the highlighted field"},
        {1, 2, 3, "Delete field(s) from list", "Delete the highlighted fields from the list"},
        {8, 3, 3, "Pick up field", "Copy a field from the authority record into this list"},
        {9, 4, 0, "Export to file", ""},
        {10, 5, 0, "Import from file", ""},
    };
    auto* grid = new QGridLayout;
    for (const MyFieldsButton& item : buttons) {
        auto* b = new QPushButton(item.caption, page);
        Name("cmdMyTexts(" + std::to_string(item.index) + ")", b);
        if (*item.tip != 0) b->setToolTip(item.tip);
        if (item.index == 4 || item.index == 5) b->setFixedWidth(b->fontMetrics().height() * 2);
        if (item.index == 8) b->setEnabled(false);
        grid->addWidget(b, item.row, item.column, item.index == 4 || item.index == 5 ? Qt::AlignLeft : Qt::Alignment());
        const int i = item.index;
        connect(b, &QPushButton::clicked, this, [this, i] { RunCommand("cmdMyTexts(" + std::to_string(i) + ")"); });
    }
    grid->setColumnStretch(3, 1);
    v->addLayout(grid);
    connect(lstMyTexts_, &QListWidget::itemSelectionChanged, this, [this] {
        if (myFieldsShowing_) return;
        TakeMyFieldsSelection();
        Preview_UpdateMyTextsButtons();
        ShowMyFieldsButtons();
    });
    connect(lstMyTexts_, &ListBox::RowDoubleClicked, this, [this](int) {
        if (lstMyTexts_->ListCount() > 0 && lstMyTexts_->ListIndex() >= 0) RunCommand("cmdMyTexts(7)");
    });
    return page;
}

void FrmPreviewPlus::TakeMyFieldsSelection() {
    MyFieldsTab& tab = MyFieldsList();
    tab.Highlighted.assign(tab.Lines.size(), false);
    for (int row : lstMyTexts_->SelectedRows())
        if (row >= 0 && row < static_cast<int>(tab.Highlighted.size())) tab.Highlighted[static_cast<size_t>(row)] = true;
    tab.Current = lstMyTexts_->ListIndex();
}

void FrmPreviewPlus::ShowMyFieldsButtons() {
    const MyFieldsTab& tab = MyFieldsList();
    SetCaptionOf("cmdMyTexts(2)", tab.AddCaption);
    SetEnabled("cmdMyTexts(2)", tab.AddEnabled);
    SetCaptionOf("cmdMyTexts(1)", tab.DeleteCaption);
    SetEnabled("cmdMyTexts(1)", tab.DeleteEnabled);
}

void FrmPreviewPlus::ShowMyFieldsList() {
    const MyFieldsTab& tab = MyFieldsList();
    myFieldsShowing_ = true;
    lstMyTexts_->SetItems(tab.Lines);
    if (tab.Current >= 0 && tab.Current < lstMyTexts_->ListCount()) lstMyTexts_->SetListIndex(tab.Current);
    lstMyTexts_->clearSelection();
    for (size_t i = 0; i < tab.Highlighted.size() && static_cast<int>(i) < lstMyTexts_->ListCount(); ++i)
        if (tab.Highlighted[i]) lstMyTexts_->SetSelected(static_cast<int>(i), true);
    myFieldsShowing_ = false;
    ShowMyFieldsButtons();
}

std::string FrmPreviewPlus::StatusLine() const {
    const QStatusBar* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    return bar == nullptr ? std::string() : bar->currentMessage().toStdString();
}

void FrmPreviewPlus::RegisterCommands() {
    auto& c = commands_;
    c.Register("mnuFileOpen", [this] { fileCommands_->FileOpenMarcRecords(0, ""); });
    c.Register("mnuFileResume", [this] { fileCommands_->AskOpenOrAdd(); });
    c.Register("mnuFileSave", [this] {
        SaveMainWindowState();
        if (!fileCommands_->FileSaveRecord()) return;
        Preview_NoteRecordSaved();
        statusBar()->showMessage(QString::fromStdString(fileCommands_->Output().SavedStatusLine()));
    });
    c.Register("mnuFileCancel", [this] {
        SaveMainWindowState();
        fileCommands_->ConfirmQuit();
    });
    c.Register("mnuEditFixWithStar", [] { Preview_FixMessagesWithStar(); });
    c.Register("mnuEditUndo", [] { Preview_UndoCommand(); });
    c.Register("mnuEditMoveUp", [this] { Preview_MoveFieldAtCaret(AuthorityCaret(), true); });
    c.Register("mnuEditMoveDown", [this] { Preview_MoveFieldAtCaret(AuthorityCaret(), false); });
    c.Register("mnuEditDelete", [this] { Preview_DeleteFieldAtCaret(AuthorityCaret()); });
    c.Register("mnuEditDuplicateT", [this] { Preview_DuplicateTitleAs430(AuthorityCaret()); });
    c.Register("mnuVerify", [] { Preview_VerifyCommand(); });
    c.Register("mnuEditFixedFields", [this] {
        Utf8MarcRecordClass& record = MyMarcRecord1();
        record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
        std::string error;
        const std::string result = RunFixedFieldEditor(this, record, error);
        if (!error.empty()) {
            ShowMessage(error, "Edit fixed fields");
            if (error == FixedFieldEditorModel::kNoDefinitionsMessage) SetEnabled("mnuEditFixedFields", false);
            return;
        }
        if (result == "OK") Preview_GenericFinishForChanges(record, 2, "008", true);
    });
    c.Register("mnuHelpAbout", [this] {
        ShowMessage(AboutText(kProgramVersion, PellworthClassCode::CompanionLibraryBuildTime()), "About this system");
    });
    c.Register("mnuHelpLatestChanges", [this] { OpenOnlineHelp("#revision"); });
    c.Register("mnuHelpOnline", [this] { OpenOnlineHelp(""); });
    c.Register("cmdHelp", [this] { OpenOnlineHelp(""); });
    for (int i = 0; i < 3; ++i) {
        c.Register("optTextSource(" + std::to_string(i) + ")", [i] { Preview_SwitchTextSource(i); });
    }
    // The editing commands (session/editing) on the field at the caret.
    c.Register("mnuEditChange", [this] {
        int given = 0;
        Preview_ChangeField(given, CaretFieldPointer());
    });
    c.Register("mnuEditChangeWithChange", [] { Preview_ChangeWithChangeCommand(); });
    c.Register("mnuEditAddNew", [] { Preview_AddNewField(); });
    c.Register("mnuEditCombine", [this] { Preview_CombineFields(CaretFieldPointer()); });
    c.Register("mnuEditCreate410", [] {
        Utf8MarcRecordClass other, receiving;
        other.SetMarcRecordIn(Session().SessionSlots[2].RecordText());
        receiving.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
        Preview_Create410Field(other, receiving);
    });
    // A record that New or Derive puts in the window is saved as a new record of the output
    // file, not over the one saved before it.
    c.Register("mnuEditDerive", [this] {
        if (Preview_DeriveNewRecord(CaretFieldPointer())) fileCommands_->StartNewOutputSeries();
    });
    c.Register("mnuEditExtract675As670", [this] {
        const PaneCaret caret = AuthorityCaret();
        Preview_Extract675As670(CaretFieldPointer(), caret.Text, caret.SelStart);
    });
    c.Register("mnuNewRecord", [this] {
        if (Preview_NewRecord()) fileCommands_->StartNewOutputSeries();
    });
    c.Register("mnuEditBatchClear", [] { Preview_BatchClear(); });
    c.Register("mnuEditBatchDisplay", [] { Preview_BatchDisplay(); });
    c.Register("mnuEditBatchPerform", [] { Preview_BatchPerform(); });
    c.Register("mnuEditBatchPickUp", [] { Preview_BatchPickUp(); });
    c.Register("mnuEditCreate670", [] { Preview_Create670FromPendingCitation(); });
    c.Register("mnuEditCreate670DEVI", [] { Preview_Create670Devi(); });
    c.Register("mnuEditAddDeathDate", [] { Preview_AddDeathDate(); });
    c.Register("mnuEditCreate678", [] { Preview_Create678(); });
    c.Register("mnuOptions", [this] { OpenOptionsDialog(); });
    for (int i = 0; i < kRomanizeItemsAtLoad; ++i) RegisterRomanizeItem(RomanizeItemName(i));
    RegisterChoicesCommands();
    for (int i = 0; i < 4; ++i)
        c.Register("cmdBibRecord(" + std::to_string(i) + ")", [this, i] { TextsTabClick(i, TextsPanes()); });
    c.Register("cmd046(0)", [this] {
        const AssistDatePanelHooks hooks = AssistHooks();
        if (Assist_AddDate(ReadAssistDateInput(hooks), CaretFieldPointer())) ResetAssistDatePanel(hooks);
    });
    c.Register("cmd046(1)", [this] { ResetAssistDatePanel(AssistHooks()); });
    c.Register("cmd046(2)", [this] { ApplyYearMarksToAllParts(AssistHooks()); });
    c.Register("cmd046(3)", [this] {
        if (auto* year = qobject_cast<QLineEdit*>(Control("txt046Year"))) year->setText(Q(Assist_DateOfPublication()));
        if (auto* begin = qobject_cast<QRadioButton*>(Control("opt046(2)"))) begin->setChecked(true);
    });
    c.Register("cmd046(4)", [this] {
        auto text = [this](const char* name) {
            auto* edit = qobject_cast<QLineEdit*>(Control(name));
            return edit ? S(edit->text()) : std::string();
        };
        auto* include = qobject_cast<QCheckBox*>(Control("chkGeneric(8)"));
        const std::string calculated =
            Assist_Calculate(text("txt046(0)"), text("txt046(1)"), include && include->isChecked());
        auto* out = qobject_cast<QLineEdit*>(Control("txt046(2)"));
        if (out && !calculated.empty()) out->setText(Q(calculated));
    });
    c.Register("cmd046(5)", [this] {
        auto* out = qobject_cast<QLineEdit*>(Control("txt046(2)"));
        if (!out || out->text().isEmpty()) return;
        Assist_UseThisDate(S(out->text()));
        ResetAssistDatePanel(AssistHooks());
    });
    c.Register("cmd046(6)", [] { Assist_ScanThe670s(); });
    for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 10}) {
        c.Register("cmdMyTexts(" + std::to_string(i) + ")", [this, i] {
            TakeMyFieldsSelection();
            Preview_MyFieldsCommand(i, CaretFieldPointer());
            ShowMyFieldsList();
        });
    }
    c.Register("cmdGeographicGo", [this] { webTab_->Go(); });
    c.Register("cmdGeneric(0)", [this] { z3950_->Go(); });
    c.Register("cmdGeneric(1)", [this] { z3950_->ShowSelectedRow(); });
    c.Register("cmdGeneric(2)", [this] { z3950_->LaunchWebSite(); });
}

std::string FrmPreviewPlus::ChosenText(const std::string& list) const {
    auto* combo = qobject_cast<QComboBox*>(Control(list));
    return combo == nullptr ? std::string() : TrimBlanks(S(combo->currentText()));
}

FrmPreviewPlus::ListEntry FrmPreviewPlus::TakeEntry(const std::string& list,
                                                   const std::function<std::string(const std::string&)>& typedForm) {
    ListEntry entry;
    auto* combo = qobject_cast<QComboBox*>(Control(list));
    if (combo == nullptr) return entry;
    const int index = combo->currentIndex();
    if (index >= 0 && (!combo->isEditable() || combo->currentText() == combo->itemText(index))) {
        entry.Text = TrimBlanks(S(combo->itemText(index)));
        return entry;
    }
    std::string typed = TrimBlanks(S(combo->currentText()));
    if (!typed.empty() && typedForm) typed = typedForm(typed);
    const int found = typed.empty() ? -1 : combo->findText(Q(typed), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        combo->setCurrentIndex(found);
        entry.Text = TrimBlanks(S(combo->itemText(found)));
        return entry;
    }
    entry.Text = typed;
    entry.Typed = true;
    return entry;
}

void FrmPreviewPlus::RegisterChoicesCommands() {
    auto& c = commands_;
    auto status = [](int index) { return PellworthState().AddFieldStatus[static_cast<size_t>(index)]; };
    auto add = [this](ChoicesFieldRequest r) {
        if (r.Text.empty()) return;
        Preview_AddChoicesField(r, AuthorityCaret());
    };
    auto chosen = [this](const std::string& list) {
        ListEntry e = TakeEntry(list);
        return e.Text;
    };
    auto performers = [this] {
        auto* p = qobject_cast<QComboBox*>(Control("cmbPerformers"));
        return p != nullptr && p->currentIndex() > 0 ? S(p->currentText()) : std::string();
    };
    c.Register("cmdChoices(0)", [add, status, chosen] {
        const std::string entry = chosen("cmbChoices(0)");
        Preview_SaveChoicesSelection(0, entry);
        add({"336", "  ", "a", entry, "", "rdacontent", "", status(kStatus336), ""});
    });
    c.Register("cmdChoices(2)", [this, add, status, chosen] {
        const QWidget* iso = Control("cmbChoices(8)");
        const bool isoShown = iso != nullptr && !iso->isHidden();
        const std::string entry = chosen(isoShown ? "cmbChoices(8)" : "cmbChoices(2)");
        Preview_SaveChoicesSelection(2, entry);
        if (isoShown)
            add({"377", " 7", "a", CodeAfterDashes(entry), "", "iso639-3", "", status(kStatus377), ""});
        else
            add({"377", "  ", "a", CodeAfterDashes(entry), "", "", "", status(kStatus377), ""});
    });
    // "Add 382 $a" compares a typed medium in its comparison form, lower-cased; "$b" as typed.
    c.Register("cmdChoices(3)", [this, add, status, performers] {
        const ListEntry e = TakeEntry("cmbChoices(3)", [](const std::string& typed) {
            return LowerAscii(TrimBlanks(MyScratchRecord().NormString(typed, true, "V")));
        });
        Preview_SaveChoicesSelection(3, e.Text);
        add(MediumRequest382('a', e.Text, e.Typed, performers(), status(kStatus382)));
    });
    c.Register("cmdChoicesExtra(1)", [this, add, status, performers] {
        const ListEntry e = TakeEntry("cmbChoices(3)");
        Preview_SaveChoicesSelection(3, e.Text);
        add(MediumRequest382('b', e.Text, e.Typed, performers(), status(kStatus382)));
    });
    c.Register("cmdChoices(4)", [this, add, status, chosen] {
        const std::string entry = chosen("cmbChoices(4)");
        Preview_SaveChoicesSelection(4, entry);
        auto* transposed = qobject_cast<QCheckBox*>(Control("chkGeneric(5)"));
        const bool isTransposed = transposed != nullptr && transposed->isChecked();
        if (isTransposed) transposed->setChecked(false);
        add({"384", isTransposed ? "1 " : "0 ", "a", KeyWithSigns(entry), "", "", "", status(kStatus384), ""});
    });
    c.Register("cmdChoices(5)", [add, status, chosen] {
        const std::string entry = chosen("cmbChoices(5)");
        Preview_SaveChoicesSelection(5, entry);
        add({"043", "  ", "a", CodeAfterDashes(entry), "", "", "", status(kStatus043), ""});
    });
    c.Register("cmdChoicesExtra(0)", [this, add, status] {
        const ListEntry e = TakeEntry("cmbChoices(5)");
        Preview_SaveChoicesSelection(5, e.Text);
        add(CountryRequest370(e.Text, e.Typed, status(kStatus370)));
    });
    c.Register("cmdChoicesExtra(2)", [this] {
        Preview_AddCountryToSubfieldAtCaret(TakeEntry("cmbChoices(5)").Text, AuthorityCaret());
    });
    c.Register("cmdChoices(6)", [this] { Preview_AddSubfieldIToField(ChosenText("cmbChoices(6)"), AuthorityCaret()); });
    c.Register("cmdChoices(7)", [this] { Preview_AddSubfield2ToField(ChosenText("cmbChoices(7)"), AuthorityCaret()); });
    c.Register("cmdChoices(9)", [this, add] {
        auto* box = qobject_cast<QLineEdit*>(Control("txtGeneric(17)"));
        const std::string classNumber = box == nullptr ? "" : TrimBlanks(S(box->text()));
        auto* combo = qobject_cast<QComboBox*>(Control("cmbChoices(9)"));
        std::string caption;
        if (combo != nullptr) {
            const int index = combo->currentIndex();
            const bool chosenLine = index >= 0 && combo->currentText() == combo->itemText(index);
            if (!chosenLine) caption = TrimBlanks(S(combo->currentText()));
            else if (index > 0) caption = TrimBlanks(S(combo->itemText(index)));
            Preview_SaveChoicesSelection(9, S(combo->currentText()));
        }
        add(ClassNumberRequest053(classNumber, caption, PellworthState().Nuc));
    });
    c.RegisterUnavailable("cmdChoices(1)", "the gender field");
}

// --- commands -----------------------------------------------------------------------

CommandOutcome FrmPreviewPlus::RunCommand(const std::string& name) {
    try {
        return commands_.Dispatch(name);
    } catch (const ProgramError& e) {
        // Never across an event handler: the cataloguer sees it, the record stays.
        ShowMessage(e.Text(), kProgramTitle);
    } catch (const std::exception& e) {
        ShowMessage(e.what(), kProgramTitle);
    }
    return CommandOutcome::Ran;
}

int FrmPreviewPlus::CaretFieldPointer() const {
    const std::string& text = Session().SessionSlots[0].RecordText();
    if (text.empty()) return 0;
    Utf8MarcRecordClass& record = MyMarcRecord2();
    record.SetMarcRecordIn(text);
    return static_cast<int>(Preview_FieldPointerAtCaret(AuthorityCaret(), record));
}

PaneCaret FrmPreviewPlus::AuthorityCaret() const {
    PaneCaret caret;
    caret.Text = rtfAuthority_->Text();
    caret.SelStart = rtfAuthority_->SelStart();
    caret.SelText = rtfAuthority_->SelText();
    if (!caret.SelText.empty()) caret.SelRtf = rtfAuthority_->SelRtf();
    return caret;
}

void FrmPreviewPlus::OpenOnlineHelp(const std::string& anchor) {
    std::string a = anchor;
    if (a.empty()) {
        int assist = -1;
        if (auto* o = qobject_cast<QRadioButton*>(Control("optAssist(0)")); o && o->isChecked()) assist = 0;
        if (auto* o = qobject_cast<QRadioButton*>(Control("optAssist(1)")); o && o->isChecked()) assist = 1;
        a = HelpAnchorForTab(tabPreview_->currentIndex(), assist, false, "");
    }
    OpenOnlineDocumentation(a);
}

void FrmPreviewPlus::AfterTabSwitch(int previous) {
    if (previous == 2) {
        if (auto* b = qobject_cast<QPushButton*>(Control("cmd046(0)"))) b->setDefault(false);
    }
    if (previous == 3) {
        if (auto* b = qobject_cast<QPushButton*>(Control("cmdGeographicGo"))) b->setDefault(false);
    }
    if (previous == 1) SetChoicesDefaultButton(0, false);
    const int now = tabPreview_->currentIndex();
    if (now == 2) {
        if (auto* o = qobject_cast<QRadioButton*>(Control("optAssist(0)")); o && o->isChecked())
            if (QWidget* y = Control("txt046Year")) y->setFocus();
    } else if (now == 3) {
        if (QWidget* t = Control("txtGeoNames")) t->setFocus();
    }
}

// --- names ----------------------------------------------------------------------------

QAction* FrmPreviewPlus::Action(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QWidget* FrmPreviewPlus::Control(const std::string& name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

bool FrmPreviewPlus::ItemEnabled(const std::string& name) const {
    if (QAction* a = Action(name)) return a->isEnabled();
    if (QWidget* w = Control(name)) return w->isEnabled();
    return false;
}

bool FrmPreviewPlus::ItemVisible(const std::string& name) const {
    if (QAction* a = Action(name)) return a->isVisible();
    if (QWidget* w = Control(name)) return !w->isHidden();
    return false;
}

std::string FrmPreviewPlus::ItemCaption(const std::string& name) const {
    if (QAction* a = Action(name)) return S(a->text());
    QWidget* w = Control(name);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return S(b->text());
    if (auto* l = qobject_cast<QLabel*>(w)) return S(l->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) return S(g->title());
    return {};
}

void FrmPreviewPlus::SetEnabled(const std::string& name, bool enabled) {
    if (QAction* a = Action(name)) {
        a->setEnabled(enabled);
        return;
    }
    if (QWidget* w = Control(name)) w->setEnabled(enabled);
}

void FrmPreviewPlus::SetCaptionOf(const std::string& name, const std::string& caption) {
    if (QAction* a = Action(name)) {
        a->setText(Q(caption));
        return;
    }
    QWidget* w = Control(name);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(Q(caption));
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(Q(caption));
    else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(Q(caption));
}

void FrmPreviewPlus::GenericCheckBoxClick(int box) {
    WindowCheckBoxes view(*this);
    AssistCheckBoxes::CheckBoxClick(box, view);
}

// --- OptionUiSink ---------------------------------------------------------------------

void FrmPreviewPlus::SetAssistTabLocked(bool value) {
    auto* box = qobject_cast<QCheckBox*>(Control("chkGeneric(13)"));
    if (box == nullptr) return;
    // The box's Click runs with the value even when the box showed it already. With a
    // mode chosen (always, once the tab is built) the Click with the value sets every
    // caption and state a Click with the opposite value would, so that one is left out:
    // its passing caption would lay the tab bar out twice and repaint the whole window.
    if (box->isChecked() == value && WindowCheckBoxes(*this).AssistOption() >= 0) {
        GenericCheckBoxClick(13);
        return;
    }
    // The opposite value first, then the value.
    for (const bool v : {!value, value}) {
        if (box->isChecked() == v) continue;
        box->setChecked(v);
        GenericCheckBoxClick(13);
    }
}

// The options dialog reads its button from this choice when it opens.
void FrmPreviewPlus::SelectAssistRadioButton(int index) {
    if (index == 0 || index == 1) FrmOptions::FrmOptionsInstance().SetCheck("optAssist", index);
}

void FrmPreviewPlus::SetValueOf(const std::string& name, bool value) {
    QWidget* w = Control(name);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setChecked(value);
}

// --- SessionView ----------------------------------------------------------------------

void FrmPreviewPlus::SetAuthorityRtf(const std::string& rtf) {
    selectionGuard_ = true;
    rtfAuthority_->SetTextRtf(rtf);
    selectionGuard_ = false;
}
std::string FrmPreviewPlus::AuthorityRtf() const { return rtfAuthority_->TextRtf(); }
std::string FrmPreviewPlus::AuthorityPlainText() const { return rtfAuthority_->Text(); }
void FrmPreviewPlus::SetAuthoritySelection(long start, long length) {
    selectionGuard_ = true;
    rtfAuthority_->SetSelection(start, length);
    selectionGuard_ = false;
}
void FrmPreviewPlus::SetAuthorityPaneHeight(int) {
    // The layout gives the pane the height above the message list.
}
void FrmPreviewPlus::SetSourcePaneRtf(const std::string& rtf) { rtfBibliographic_->SetTextRtf(rtf); }
void FrmPreviewPlus::SwitchTextSource(int source) {
    if (auto* o = qobject_cast<QRadioButton*>(Control("optTextSource(" + std::to_string(source) + ")"))) o->setChecked(true);
    Session().m_iTextSourceIndex = source;
    if (source >= 0 && source < 3) rtfBibliographic_->SetTextRtf(Session().SessionSlots[static_cast<size_t>(source)].ShortDisplay);
}
void FrmPreviewPlus::SetMessageLines(const std::vector<std::string>& lines) { lstErrors_->SetItems(lines); }
void FrmPreviewPlus::SetMessageListLayout(const MessageListLayout& layout) {
    lstErrors_->setVisible(layout.Visible);
    if (layout.Height > 0) lstErrors_->setFixedHeight(TwipsToPixels(layout.Height));
    if (!layout.ToolTip.empty()) lstErrors_->setToolTip(Q(layout.ToolTip));
}
void FrmPreviewPlus::SelectMessageLine(int index) { lstErrors_->SetListIndex(index); }
int FrmPreviewPlus::WindowHeight() const { return static_cast<int>(PixelsToTwips(frameGeometry().height())); }
int FrmPreviewPlus::TabTop() const { return static_cast<int>(PixelsToTwips(tabPreview_->y())); }
int FrmPreviewPlus::TabHeight() const { return static_cast<int>(PixelsToTwips(tabPreview_->height())); }
void FrmPreviewPlus::SetCaption(const std::string& caption) {
    // Another record is shown: the line saying where the last one was saved is not its.
    const bool otherRecord = Q(caption) != windowTitle();
    setWindowTitle(Q(caption));
    // A record is being opened: the first screen's line has done its work.
    if (StatusLine() == kFirstStepLine || (otherRecord && StatusLine().starts_with(kSavedStatusLineStart)))
        statusBar()->clearMessage();
}
std::string FrmPreviewPlus::Caption() const { return S(windowTitle()); }
void FrmPreviewPlus::EnableWindow(bool enabled) {
    menuBar()->setEnabled(enabled);
    centralWidget()->setEnabled(enabled);
}
void FrmPreviewPlus::SetBusyCursor(bool busy) { SetMousePointer(busy ? MousePointer::Hourglass : MousePointer::Arrow); }
void FrmPreviewPlus::ShowTab(int index) { tabPreview_->setCurrentIndex(index); }
void FrmPreviewPlus::ShowMessage(const std::string& text, const std::string& title) { ShowMessageBox(this, text, title); }

void FrmPreviewPlus::ApplyFontSizes(int captionSize, int textSize) {
    for (auto& [name, w] : controls_) {
        QFont f = w->font();
        const bool text = qobject_cast<RichTextBox*>(w) || qobject_cast<ListBox*>(w) || qobject_cast<QComboBox*>(w) ||
                          qobject_cast<QLineEdit*>(w) || qobject_cast<Grid*>(w);
        const int size = text ? textSize : captionSize;
        // The record panes take their size from the display itself.
        if (name == "rtfAuthority" || name == "rtfBibliographic") continue;
        if (size >= 2) {
            f.setPointSize(size);
            w->setFont(f);
        }
    }
}

void FrmPreviewPlus::UpdateEditMenu() {
    auto* relationships = qobject_cast<QComboBox*>(Control("cmbChoices(6)"));
    ::Preview_UpdateEditMenu(AuthorityCaret(), relationships != nullptr && relationships->count() > 0);
}

void FrmPreviewPlus::ResetSearchResults() { z3950_->ResetResults(); }
void FrmPreviewPlus::AddSearchResultRow(int row, const std::string& heading, const std::string& title) {
    z3950_->AddSessionRow(row, heading, title);
}
void FrmPreviewPlus::ShowSearchResultStepper(int count) { z3950_->ShowSessionStepper(count); }
void FrmPreviewPlus::SelectWebResource(int identifier) {
    const std::vector<WebResourceRow>& rows = WebResourceTable();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].type != identifier) continue;
        if (auto* list = qobject_cast<QComboBox*>(Control("cmbWebSource"))) {
            if (list->count() > static_cast<int>(i)) list->setCurrentIndex(static_cast<int>(i));
        }
        z3950_->ShowResultsPage();
        break;
    }
    tabPreview_->setCurrentIndex(3);
}

void FrmPreviewPlus::ShowWebSource(int row) {
    const std::vector<WebResourceRow>& rows = WebResourceTable();
    const bool form = row >= 0 && static_cast<size_t>(row) < rows.size() && rows[static_cast<size_t>(row)].code == "Z3950";
    for (const char* name : {"lblWebResource", "txtGeoNames", "cmdGeographicGo"})
        if (QWidget* w = Control(name)) w->setVisible(!form);
    if (QWidget* w = Control("SubTab(0)")) w->setVisible(form);
    if (QWidget* w = Control("lblWebResource"); w != nullptr && form) {
        if (auto* label = qobject_cast<QLabel*>(w)) label->clear();
    }
    if (form) webTab_->HideSourceControls();
    else webTab_->ShowSource(row);
}

ChoiceDialogResult FrmPreviewPlus::ShowChoiceDialog(const ChoiceDialogRequest& request) {
    return RunChoiceDialog(this, request);
}

// --- OptionUiSink ---------------------------------------------------------------------

void FrmPreviewPlus::ApplyCaptionFontSize(int size) {
    const int text = PellworthState().OtherTextFontSize;
    ApplyFontSizes(size, text);
}
void FrmPreviewPlus::EnableBatchMenu(bool enabled) {
    for (const char* n : {"mnuEditBatchClear", "mnuEditBatchDisplay", "mnuEditBatchPerform"}) SetEnabled(n, enabled);
}
void FrmPreviewPlus::FillSubfield2List(const std::vector<std::string>& terms, int selected) {
    ChoiceList list;
    list.Entries = terms;
    list.Selected = selected;
    FillCombo("cmbChoices(7)", list);
}
void FrmPreviewPlus::RegisterRomanizeItem(const std::string& name) {
    commands_.Register(name, [this, name] {
        if (QAction* a = Action(name)) Preview_RomanizeField(CaretFieldPointer(), a->text().toStdString());
    });
}

void FrmPreviewPlus::RebuildRomanizeMenu(const std::string& languages) {
    std::vector<RomanizeLanguageInfo> loaded;
    for (const auto& l : RomanizationAssistant::RomanizationLanguages())
        loaded.push_back({l.name, l.displayName, l.romanizedToVernacular, l.vernacularToRomanized});
    const std::vector<RomanizeItem> items = RomanizeMenuItems(loaded, languages);
    QMenu* menu = menus_["mnuRomanize"];
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string name = RomanizeItemName(static_cast<int>(i));
        QAction* a = Action(name);
        if (a == nullptr) {
            // Items beyond those made at load are made here: no language is left out.
            a = new QAction(this);
            a->setObjectName(Q(name));
            menu->addAction(a);
            actions_[name] = a;
            connect(a, &QAction::triggered, this, [this, name] { RunCommand(name); });
            RegisterRomanizeItem(name);
        }
        a->setText(Q(items[i].Caption));
        a->setVisible(items[i].Visible);
    }
    for (size_t i = items.size();; ++i) {
        QAction* a = Action(RomanizeItemName(static_cast<int>(i)));
        if (a == nullptr) break;
        a->setVisible(false);
    }
    if (QAction* r = Action("mnuRomanize")) r->setVisible(!items.empty());
}

void FrmPreviewPlus::ShowIso639LanguageList(bool iso639) {
    if (QWidget* w = Control("cmbChoices(8)")) w->setVisible(iso639);
    if (QWidget* w = Control("cmbChoices(2)")) w->setVisible(!iso639);
}
void FrmPreviewPlus::ClearRecordPanes() {
    rtfAuthority_->SetText("");
    rtfBibliographic_->SetText("");
}

void FrmPreviewPlus::FillCombo(const std::string& name, const ChoiceList& list) {
    auto* combo = qobject_cast<QComboBox*>(Control(name));
    if (combo == nullptr) return;
    combo->clear();
    // All at once: the list takes the rows in one insertion, not one insertion a row.
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(list.Entries.size()));
    for (const std::string& e : list.Entries) entries.append(Q(e));
    combo->addItems(entries);
    combo->setCurrentIndex(list.Selected);
    combo->setEnabled(list.Enabled);
}

void FrmPreviewPlus::ShowRelationshipChoices(const ChoiceList& relationships) {
    FillCombo("cmbChoices(6)", relationships);
    // The field-change panel's $i list follows the 5XX relationship designators: "NONE"
    // and each of them, "NONE" chosen.
    SetChangeFieldRelationshipDesignators(relationships.Entries);
    const ChoiceList designators = CopyChoicesToChangeField(relationships);
    PanelList& list = ChangeFieldPanel().cmbSubfieldI;
    list.Clear();
    list.Entries = designators.Entries;
    list.Choose(designators.Selected);
}

void FrmPreviewPlus::ShowMainWindowLists(const MainWindowLists& lists) {
    FillCombo("cmbChoices(0)", lists.ContentTypes);
    FillCombo("cmbChoices(1)", lists.Genders);
    FillCombo("cmbChoices(2)", lists.MarcLanguages);
    FillCombo("cmbChoices(3)", lists.MusicMediums);
    FillCombo("cmbChoices(4)", lists.Keys);
    FillCombo("cmbChoices(5)", lists.GeographicAreas);
    ShowRelationshipChoices(lists.Relationships);
    FillCombo("cmbChoices(8)", lists.Iso639Languages);
    FillCombo("cmbChoices(9)", lists.Languages053);
    if (auto* months = qobject_cast<ListBox*>(Control("lstMonthSeason"))) {
        months->SetItems(lists.MonthsAndSeasons.Entries);
        months->SetListIndex(lists.MonthsAndSeasons.Selected);
    }
    if (auto* days = qobject_cast<ListBox*>(Control("lstDay"))) {
        days->SetItems(lists.Days.Entries);
        days->SetListIndex(lists.Days.Selected);
    }
    for (int row : lists.MyTextsHighlighted) lstMyTexts_->SetSelected(row, true);
    // The web sources, once: the table is built with the options.
    auto* sources = qobject_cast<QComboBox*>(Control("cmbWebSource"));
    if (sources != nullptr && sources->count() == 0) {
        for (const WebResourceRow& row : WebResourceTable()) sources->addItem(Q(row.name));
        // The first entry is shown as it is added; then the cataloguer's default source.
        sources->setCurrentIndex(DefaultWebSourceRow(PellworthState().DefaultWebResource));
    }
    RefreshMyFieldsLines();
    MyFieldsTab& tab = MyFieldsList();
    tab.Highlighted.assign(tab.Lines.size(), false);
    for (int row : lists.MyTextsHighlighted)
        if (row >= 0 && row < static_cast<int>(tab.Lines.size())) tab.Highlighted[static_cast<size_t>(row)] = true;
    Preview_UpdateMyTextsButtons();
    ShowMyFieldsList();
}

// --- FileCommandsHost -----------------------------------------------------------------

FileOptions FrmPreviewPlus::CurrentFileOptions() {
    const PellworthClassCodeState& s = PellworthState();
    return {s.ExeModeInputFolder, s.ExeModeoutputFolder, s.OutputFileHandling};
}

std::string FrmPreviewPlus::AskOpenFileName(const std::string& title, const std::string& folder,
                                            const std::string& fileName) {
    return AskOpenFileDialog(this, title, folder, fileName);
}
std::string FrmPreviewPlus::AskSaveFileName(const std::string& title, const std::string& folder,
                                            const std::string& fileName) {
    return AskSaveFileDialog(this, title, folder, fileName);
}
std::string FrmPreviewPlus::AskOutputFolder(const std::string& why) {
    if (!AskYesNoBox(this,
                     why + "\n\nChoose the folder now? The program keeps it for the saves that follow; the "
                           "\"Files\" tab of the options changes it.",
                     "File/Save"))
        return {};
    return AskFolderDialog(this, "Choose the folder for saved records", "");
}
bool FrmPreviewPlus::AskYesNo(const std::string& text, const std::string& title) { return AskYesNoBox(this, text, title); }
void FrmPreviewPlus::EnableResume(bool enabled) { SetEnabled("mnuFileResume", enabled); }
void FrmPreviewPlus::EnableBatch() { SetEnabled("mnuEditBatch", true); }

FrmRecordSelect* FrmPreviewPlus::RecordListDialog() {
    if (recordSelect_ == nullptr) recordSelect_ = new FrmRecordSelect(this);
    return recordSelect_;
}

FrmIncomingRecord* FrmPreviewPlus::IncomingRecordDialog() {
    if (incomingRecord_ == nullptr) incomingRecord_ = new FrmIncomingRecord(this);
    return incomingRecord_;
}

std::string FrmPreviewPlus::ShowRecordList(const std::vector<RecordListRowData>& rows, const std::string& caption,
                                           bool addEnabled) {
    FrmRecordSelect* dialog = RecordListDialog();
    dialog->Fill(rows, caption, addEnabled);
    menuBar()->setEnabled(false);
    RunDialogScriptWhenShown(*dialog);
    ShowAndWaitUntilHidden(dialog);
    menuBar()->setEnabled(true);
    return dialog->Result().empty() ? "CANCEL" : dialog->Result();
}

std::string FrmPreviewPlus::ShowIncomingRecord(int mode, const std::string& caption, const std::string& instruction) {
    FrmIncomingRecord* dialog = IncomingRecordDialog();
    Utf8MarcRecordClass& record = fileCommands_->WorkingRecord();
    const auto& options = PellworthState();
    const std::string rtf = Preview_AuthorityPaneRtf(record, options.DisplayFontSize, options.RecordFixedFieldFontSize);
    dialog->Prepare(mode, caption, instruction, rtf, [this, mode](RichTextBox& pane, bool wholeField) {
        Utf8MarcRecordClass& working = fileCommands_->WorkingRecord();
        PaneCaret caret;
        caret.Text = pane.Text();
        caret.SelStart = pane.SelStart();
        caret.SelText = pane.SelText();
        const long pointer = Preview_FieldPointerAtCaret(caret, working);
        if (pointer <= 0) return -1;
        working.SetFldPointer(static_cast<int>(pointer));
        try {
            if (mode == 1) return fileCommands_->NewAuthorityFromBibField(wholeField, wholeField ? std::string() : caret.SelText);
            if (mode == 2) return fileCommands_->OpenUndifferentiatedName();
        } catch (const ProgramError& e) {
            ShowMessage(e.Text(), kProgramTitle);
        }
        return -1;
    });
    menuBar()->setEnabled(false);
    RunDialogScriptWhenShown(*dialog);
    ShowAndWaitUntilHidden(dialog);
    menuBar()->setEnabled(true);
    return dialog->Result();
}

std::string FrmPreviewPlus::SessionRecord(int slot) {
    if (slot < 0 || slot >= kSessionSlotCount) return {};
    return Session().SessionSlots[static_cast<size_t>(slot)].RecordText();
}
SlotRecord& FrmPreviewPlus::SessionAuthorityRecord() { return Session().SessionSlots[0].Record; }
SlotRecord& FrmPreviewPlus::SessionBibliographicRecord() { return Session().SessionSlots[1].Record; }
bool FrmPreviewPlus::RecordIsSaved() { return Preview_RecordIsSaved(); }
bool FrmPreviewPlus::RecordIsAsItsFile() { return Preview_RecordIsAsItsFile(); }

int FrmPreviewPlus::CreateAuthority(const OperationInputs& inputs, int& returnStatusOfTerminalFullStop) {
    OpeningRoad road(OpenedRecordCounts::New);
    return RunCreateOperation(inputs, returnStatusOfTerminalFullStop);
}
void FrmPreviewPlus::ModifyAuthority(const std::string& marcIn1) { Preview_ModifyOpenedAuthority(marcIn1); }
void FrmPreviewPlus::ModifyAuthority(ParsedMarcRecord& record) { Preview_ModifyOpenedAuthority(record); }
void FrmPreviewPlus::UndifferentiateAuthority(const OperationInputs& inputs) {
    const SlotRecord input = InputRecordText(inputs.MarcIn1);
    InputField_Let(inputs.InputField);
    // The identity's own record never was in a file.
    OpeningRoad road(OpenedRecordCounts::New);
    UndifferentiateAndShow(input);
}
void FrmPreviewPlus::ResumeAuthority(const std::string& record, const std::string& resumeAuthorityRecord,
                                     const std::string& resumeBibliographicRecord) {
    SlotRecord added, authority, bibliographic;
    added.SetText(record);
    authority.SetText(resumeAuthorityRecord);
    bibliographic.SetText(resumeBibliographicRecord);
    ResumeAuthority(added, authority, bibliographic);
}
void FrmPreviewPlus::ResumeAuthority(const SlotRecord& record, const SlotRecord& resumeAuthorityRecord,
                                     const SlotRecord& resumeBibliographicRecord) {
    SetResumeRecords(resumeAuthorityRecord.Copy(), resumeBibliographicRecord.Copy());
    {
        // Adding a record never makes the open record count as saved.
        OpeningRoad road(OpenedRecordCounts::AsBefore);
        ResumeAndShow(record);
    }
    // "Create 67&0" offers the citation of an added bibliographic record, and only that.
    SessionEnable("mnuEditCreate670", Create670Enabled());
}
bool FrmPreviewPlus::MainWindowVisible() { return isVisible(); }

void FrmPreviewPlus::SaveMainWindowState() {
    // The "My fields" selection goes with the main window's place.
    const QRect g = geometry();
    const WindowShowState state = isMaximized()   ? WindowShowState::Maximized
                                  : isMinimized() ? WindowShowState::Minimized
                                                  : WindowShowState::Normal;
    Preview_SaveMainWindowState(lstMyTexts_->SelectedRows(), state, PixelsToTwips(g.y()), PixelsToTwips(g.x()),
                                PixelsToTwips(g.height()), PixelsToTwips(g.width()));
}

void FrmPreviewPlus::EndProgram() {
    ended_ = true;
    if (ender_) ender_();
    else QCoreApplication::exit(0);
}
std::string FrmPreviewPlus::ProgramTitle() { return kProgramTitle; }

// --- StartupHost ----------------------------------------------------------------------

void FrmPreviewPlus::LoadMainWindow() {
    // The program's wiring, before the option set loads: its setters and resets reach
    // the objects of the higher libraries through it.
    if (!services_) services_ = std::make_unique<ProgramServices>(*this);
    // The design place: centred on the screen.
    if (QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void FrmPreviewPlus::PlaceMainWindow(const WindowPlacement& placement) {
    if (placement.State == WindowPlacementState::Maximized) {
        setWindowState(Qt::WindowMaximized);
        return;
    }
    setWindowState(Qt::WindowNoState);
    if (placement.State == WindowPlacementState::Placed) {
        // A place saved on a larger screen, or at another scaling, is kept on this one.
        SetGeometryOnScreen(this, QRect(TwipsToPixels(placement.Left), TwipsToPixels(placement.Top),
                                        TwipsToPixels(placement.Width), TwipsToPixels(placement.Height)));
        return;
    }
    if (QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

bool FrmPreviewPlus::AskText(const std::string& prompt, const std::string& title, std::string& answer) {
    const InputBoxAnswer a = AskInputBox(nullptr, prompt, title, "");
    answer = a.Text;
    return a.Ok;
}

void FrmPreviewPlus::ApplyStartupFontSizes() {
    ApplyFontSizes(PellworthState().CaptionFontSize, PellworthState().OtherTextFontSize);
}

void FrmPreviewPlus::SetStartupMenus() {
    SetEnabled("mnuEditBatch", false);
    // Enabled when a record arrives (it cites the record in the window).
    SetEnabled("mnuEditCreate670DEVI", false);
    for (const char* n : {"mnuFile", "mnuFileOpen"})
        if (QAction* a = Action(n)) a->setVisible(true);
    for (const char* n : {"mnuSuspend", "mnuCancel", "mnuOK"})
        if (QAction* a = Action(n)) a->setVisible(false);
    RebuildRomanizeMenu(PellworthState().RomanizationLanguagesToDisplay);
}

void FrmPreviewPlus::ShowMainWindow() {
    // Shown only while no record has been opened (the caption names the record then).
    statusBar()->showMessage(Q(kFirstStepLine));
    show();
}

// --- window events --------------------------------------------------------------------

void FrmPreviewPlus::closeEvent(QCloseEvent* event) {
    if (!isVisible()) {
        event->accept();
        return;
    }
    // As File, Exit: an unsaved record is never lost without the question.
    if (!RecordIsAsItsFile() &&
        !AskYesNo("This record has been modified since it was last saved.\n\nQuit without saving?", kProgramTitle)) {
        event->ignore();
        return;
    }
    SaveMainWindowState();
    event->accept();
    EndProgram();
}

void FrmPreviewPlus::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (paintRunning_) return;
    paintRunning_ = true;
    for (SessionSlot& slot : Session().SessionSlots) slot.CaretTag.clear();
    if (Session().CorruptDataWarning) {
        Session().CorruptDataWarning = false;
        ShowMessage("Look for the notation [*MARC in this record.\n\nThis notation suggests that the record delivered by "
                    "the cataloguing client contains corrupt data.\n\nYou may wish not to proceed with this record.",
                    "Authority record");
    }
    paintRunning_ = false;
}

void FrmPreviewPlus::OpenOptionsDialog() {
    SetEnabled("mnuOptions", false);
    FrmOptionsDialog& dialog = FrmOptionsWindow(this);
    FrmOptions::OptionsDialogHost& host = dialog.Model().Host;
    host.RedisplayRecords = [](int oldDisplay, int newDisplay, int oldFixed, int newFixed) {
        RedisplayMarcRecordsMaybe(oldDisplay, newDisplay, oldFixed, newFixed);
    };
    host.ApplyFontSizes = [this](int, int caption, int, int text) { ApplyFontSizes(caption, text); };
    host.ShowFieldChangeDefinitions = [](bool shown) { ChangeFieldPanel().lstSubfields.Visible = shown; };
    host.RefillProfileList = [] {
        const Z3950ProfileList& list = Z3950Assistant1::ConnectionProfiles();
        Z3950Assistant1::FillProfileCombo(list, list.DefaultSelection);
    };
    host.MainLabelFontSize = [this] {
        QWidget* texts = Control("optTexts(0)");
        return texts ? texts->font().pointSize() : 8;
    };
    // The texts picked in the dialog, or the appendixes reloaded there, are offered at once.
    host.RefillRelationshipList = [this] {
        ShowRelationshipChoices(Fill510IChoices(kSettingsApplication, "ChoicesTab"));
    };
    host.RedrawRecordPane = [this] {
        const std::string& held = Session().SessionSlots[0].RecordText();
        if (held.empty()) return;
        Utf8MarcRecordClass& record = ScratchRecord2();
        record.SetMarcRecordIn(held);
        SetAuthorityRtf(Preview_AuthorityPaneRtf(record, PellworthState().DisplayFontSize,
                                                 PellworthState().RecordFixedFieldFontSize));
    };
    dialog.OpenModal();
    SetEnabled("mnuOptions", true);
}
