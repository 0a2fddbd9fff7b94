/*
 * Builds the Web tab's controls and keeps them in step with the table of web sources; a row number
 * in the list is used as the row number in WebResourceTable(). A change in the box may switch the
 * list to the source the text belongs to, and may even start Go() without a click. Go() copies the
 * state of the controls into one input and runs the tab's model, handing it this view as the
 * window to call back. Build() has to run before the calls that touch the controls, since it sets
 * the pointers they use.
 */
#include "ui/main_window/web_tab_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "session/session_state.h"
#include "sources/webtab/lc_linked_data.h"
#include "sources/webtab/web_resource_kind.h"
#include "record/text/text_helpers.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/qt_text.h"
#include "web/resources/web_resource_table.h"

namespace {

// The captions of the immediate-use options, by their index.
const char* const kImmediateCaptions[21] = {
    "336 Content type", "$a/$b Type", "$c Other",     "$d Title",  "$a Birth",
    "$b Death",         "$c Ctry.",   "$e Res.",      "$f Other",  "$g Wk.",
    "372 Field of activity", "373 Assoc. group", "374 Occupation", "380 Form of work", "381 Other charact.",
    "385 Audience charact.", "386 Creator etc. charact.", "4XX", "5XX", "NONE",
    "375 Gender",
};

// Gives nullptr for a row outside the table, which covers -1, the index Qt reports when nothing is
// selected.
const WebResourceRow* RowAt(int row) {
    const std::vector<WebResourceRow>& rows = WebResourceTable();
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return nullptr;
    return &rows[static_cast<size_t>(row)];
}

// The sources whose text may be a file picked with "Browse".
enum class BrowseKind { None, FindAGrave, Gns };
// Goes by a part of the row's name in lower case, so renaming such a row in the table can take its
// Browse button away.
BrowseKind BrowseKindOf(const WebResourceRow& row) {
    const std::string lower = LowerAscii(row.name);
    if (lower.find("find a grave") != std::string::npos) return BrowseKind::FindAGrave;
    if (lower.find("gns (") != std::string::npos) return BrowseKind::Gns;
    return BrowseKind::None;
}

}  // namespace

WebTabView::WebTabView(QWidget* owner, Namer name) : QObject(owner), owner_(owner), name_(std::move(name)) {}

void WebTabView::Build(QWidget* page, QVBoxLayout* layout, QComboBox* sources, QLineEdit* box) {
    sources_ = sources;
    box_ = box;
    box_->setPlaceholderText(" The URL or other information for the system to use ");
    auto* launchRow = new QHBoxLayout;
    url_ = new QLabel(page);
    name_("lblURL", url_);
    launch_ = new QPushButton(page);
    name_("cmdLaunchWebResource", launch_);
    // The button keeps its caption whole; a long address gives way.
    launch_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    url_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    launchRow->addWidget(launch_);
    launchRow->addWidget(url_, 1);
    layout->insertLayout(1, launchRow);
    browse_ = new QPushButton("Browse", page);
    name_("cmdGeneric(3)", browse_);
    browse_->setVisible(false);
    layout->addWidget(browse_, 0, Qt::AlignLeft);
    texts_ = new QCheckBox("Put on 'Texts' tab", page);
    name_("chkGeneric(1)", texts_);
    build670_ = new QCheckBox("Build 670", page);
    name_("chkGeneric(6)", build670_);
    secondary_ = new QCheckBox("Suggest secondary uses", page);
    name_("chkGeneric(7)", secondary_);
    auto* checks = new QHBoxLayout;
    for (QCheckBox* c : {texts_, build670_, secondary_}) checks->addWidget(c);
    checks->addStretch(1);
    layout->addLayout(checks);
    immediate_ = new QGroupBox("Immediate use of incoming 1XX field", page);
    name_("Frame1(0)", immediate_);
    auto* grid = new QGridLayout(immediate_);
    for (int i = 0; i < 21; ++i) {
        // Radio buttons with the same parent exclude each other, so checking one here or in
        // ShowSource() clears the one checked before.
        options_[i] = new QRadioButton(kImmediateCaptions[i], immediate_);
        name_("optImmediate1xx(" + std::to_string(i) + ")", options_[i]);
        // Fills the grid column by column, seven to a column: option 9 lands in row 2 of column 1,
        // option 20 in row 6 of column 2.
        grid->addWidget(options_[i], i % 7, i / 7);
    }
    // Three columns of captions must fit the tab's default width.
    grid->setHorizontalSpacing(4);
    grid->setContentsMargins(6, grid->contentsMargins().top(), 4, grid->contentsMargins().bottom());
    options_[HandleWebResource1::kImmediateNone]->setChecked(true);
    options_[HandleWebResource1::kImmediate375]->setEnabled(false);
    immediate_->setVisible(false);
    layout->addWidget(immediate_);
    progress_ = new QLabel(page);
    name_("lblWegDigestionProgress", progress_);
    layout->addWidget(progress_);
    layout->addStretch(1);
    connect(box_, &QLineEdit::textChanged, this, [this] { BoxChanged(); });
    connect(browse_, &QPushButton::clicked, this, [this] { Browse(); });
    connect(launch_, &QPushButton::clicked, this, [this] { Launch(); });
}

void WebTabView::ShowSource(int row) {
    const WebResourceRow* source = RowAt(row);
    // An unknown row leaves everything as the previous source set it.
    if (source == nullptr) return;
    if (auto* label = owner_->findChild<QLabel*>("lblWebResource")) label->setText(Q(source->pasteInstructions));
    url_->setText(Q(source->launchPage));
    launch_->setText(Q(source->launchCaption));
    launch_->setVisible(!source->launchCaption.empty() && !source->notAWebPage);
    struct Check {
        QCheckBox* box;
        const WebResourceOption& option;
    };
    for (const Check& c : {Check{texts_, source->text}, Check{build670_, source->build670},
                           Check{secondary_, source->secondary}}) {
        c.box->setVisible(c.option.offered && !source->notAWebPage);
        // A use the source does not offer is unchecked as well as hidden, because Go() reads the
        // check mark whether or not the box can be seen.
        c.box->setChecked(c.option.offered && c.option.on);
    }
    immediate_->setVisible(source->defaultUse >= 0 && !source->notAWebPage);
    // The upper bound is the last index of options_. With a negative default the frame is hidden
    // and the old option stays checked, which is why Go() also reports whether the frame is shown.
    if (source->defaultUse >= 0 && source->defaultUse <= 20) options_[source->defaultUse]->setChecked(true);
    browse_->setVisible(BrowseKindOf(*source) != BrowseKind::None);
}

// The source list, the box and the progress label stay as they are; ShowSource() decides again
// which of the hidden controls appear.
void WebTabView::HideSourceControls() {
    for (QWidget* w : std::initializer_list<QWidget*>{url_, launch_, texts_, build670_, secondary_, immediate_, browse_})
        w->setVisible(false);
}

int WebTabView::SelectedRow() const { return sources_ ? sources_->currentIndex() : -1; }

int WebTabView::SelectedType() const {
    const WebResourceRow* row = RowAt(SelectedRow());
    return row ? row->type : -1;
}

void WebTabView::BoxChanged() {
    if (settingBox_) return;
    const std::string text = TrimBlanks(S(box_->text()));
    auto* go = owner_->findChild<QPushButton*>("cmdGeographicGo");
    // The Go button belongs to the window and is found by its object name. Making it the default
    // lets Enter start it, but only while the box holds more than blanks.
    if (go != nullptr) {
        go->setEnabled(!text.empty());
        go->setDefault(!text.empty());
    }
    if (text.empty()) return;
    const int type = HandleWebResource1::WebSourceTypeOfText(text, SelectedType());
    if (type != SelectedType()) {
        const std::vector<WebResourceRow>& rows = WebResourceTable();
        // The first row of the recognised type wins, and if no row has that type the selection
        // stays where it is.
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].type != type) continue;
            sources_->setCurrentIndex(static_cast<int>(i));
            break;
        }
    }
    // A recognised text for a source with one use only needs no further choice.
    const WebResourceRow* row = RowAt(SelectedRow());
    // The row was fetched again because the loop above may have moved the selection. A source with
    // several uses stops here and waits for the user.
    if (row == nullptr || row->optionCount != 1 || HandleWebResource1::ClassifyWebResource(text) == 0) return;
    // Checked before Go() runs, since Go() takes its choices from the boxes and not from the
    // table.
    if (row->build670.offered) build670_->setChecked(true);
    if (row->secondary.offered) secondary_->setChecked(true);
    // From here a paste alone runs the whole command, with no click on the button.
    if (row->add024.on || row->build670.offered || row->secondary.offered || row->internal024.on) Go();
}

HandleWebResource1::WebTabGoEnd WebTabView::Go() {
    HandleWebResource1::WebTabGoInput input;
    input.boxText = S(box_->text());
    input.selectedRow = SelectedRow();
    // Hidden only by the source chosen: the tab itself need not be in front.
    input.immediateFrameShown = !immediate_->isHidden();
    // Stays -1 when no option is checked; otherwise the loop finds the one checked button.
    input.immediateOption = -1;
    for (int i = 0; i < 21; ++i)
        if (options_[i]->isChecked()) input.immediateOption = i;
    input.putOnTextsTab = texts_->isChecked();
    input.putOnTextsTabEnabled = texts_->isEnabled();
    input.build670 = build670_->isChecked();
    input.suggestSecondaryUses = secondary_->isChecked();
    input.headingType = Session().SessionHeadingType;
    progress_->setVisible(true);
    return HandleWebResource1::RunWebTabGo(input, *this);
}

void WebTabView::Browse() {
    const WebResourceRow* row = RowAt(SelectedRow());
    if (row == nullptr) return;
    const BrowseKind kind = BrowseKindOf(*row);
    if (kind == BrowseKind::FindAGrave) {
        const std::string path = AskOpenFileDialog(owner_, "Find a Find A Grave file", "", "");
        // Setting the box here, unlike in SetBoxText(), goes through BoxChanged(), so a picked
        // file can change the source and start Go(). The path must first pass the test for a saved
        // page.
        if (HandleWebResource1::IsSavedFindAGravePage(path)) box_->setText(Q(path));
    } else if (kind == BrowseKind::Gns) {
        const std::string path = AskOpenFileDialog(owner_, "Find a GNS export file (CSV format)", "", "");
        if (!path.empty()) box_->setText(Q(path));
    }
}

// The text in the box has a say as well as the selected row: the page opened is that of the first
// row with the resulting type. If that row has no launch page nothing opens, and later rows are
// not tried.
void WebTabView::Launch() {
    const int type = HandleWebResource1::WebSourceTypeOfText(TrimBlanks(S(box_->text())), SelectedType());
    for (const WebResourceRow& row : WebResourceTable()) {
        if (row.type != type) continue;
        if (!row.launchPage.empty()) OpenWebAddress(row.launchPage);
        return;
    }
}

std::string WebTabView::ClipboardText() {
    const QClipboard* clipboard = QApplication::clipboard();
    return clipboard ? S(clipboard->text()) : std::string();
}

void WebTabView::SetBoxText(const std::string& text) {
    // Qt delivers textChanged during setText(), so the flag needs to be up only for that call.
    // Without it, text set by the model during Go() would run BoxChanged(), which could change the
    // source or start a second Go() inside the first.
    settingBox_ = true;
    box_->setText(Q(text));
    settingBox_ = false;
}

void WebTabView::SetProgressText(const std::string& text) { progress_->setText(Q(text)); }
