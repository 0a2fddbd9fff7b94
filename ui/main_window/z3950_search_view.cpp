/*
 * Builds the Z39.50 search panel, reads its fields into one form for the search, and shows the
 * outcome in a results grid with a record stepper. The view is also the host that the panel object
 * calls for messages, status, rows and the stepper. Show, Launch and a Go click outside a search
 * are sent through command_ by control name. Records the panel retrieved take precedence, and the
 * session's own list serves when the panel has none. BuildPanel() and BuildStepper() must both
 * have run before a search or a result list touches the controls.
 */
#include "ui/main_window/z3950_search_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/qt_text.h"

namespace {

// The profile list box the profile module fills.
class ComboProfileListBox : public ProfileListBox {
public:
    // Holds the combo box without owning it; the combo belongs to its Qt parent and has to outlive
    // this adapter.
    explicit ComboProfileListBox(QComboBox* combo) : combo_(combo) {}
    void Clear() override { combo_->clear(); }
    void AddItem(const std::string& text) override { combo_->addItem(Q(text)); }
    void SetSelectedIndex(int index) override { combo_->setCurrentIndex(index); }

private:
    QComboBox* combo_;
};

// The first entry becomes the current one, because a QComboBox selects index 0 when an item enters
// an empty list. ReadForm() passes the chosen caption on as text, so rewording an entry changes
// what the search receives.
QComboBox* NewList(QWidget* parent, std::initializer_list<const char*> entries) {
    auto* combo = new QComboBox(parent);
    for (const char* e : entries) combo->addItem(e);
    return combo;
}

// The record object the search normalizes and loads with: one of its own, so that a
// search never disturbs the records the session and the operations hold.
Utf8MarcRecordClass& SearchRecord() {
    // Built at the first search and kept until the program ends, so all searches work on the same
    // object.
    static Utf8MarcRecordClass record;
    return record;
}

// The stepper's tooltip at record n of `maximum`.
QString StepperTip(int n, int maximum) { return Q(" " + std::to_string(n) + " of " + std::to_string(maximum)); }

}  // namespace

Z3950SearchView::Z3950SearchView(QWidget* owner, Namer name, Runner command)
    : QObject(owner), owner_(owner), name_(std::move(name)), command_(std::move(command)) {
    // The panel gets this view as its host before any control exists; the controls come later,
    // with BuildPanel() and BuildStepper().
    panel_ = std::make_unique<Z3950SearchPanel>(*this, zoom_, Z3950Assistant1::ConnectionProfiles());
}

Z3950SearchView::~Z3950SearchView() = default;

QLineEdit* Z3950SearchView::NewBox(QWidget* parent, const std::string& name, const char* tip) {
    auto* box = new QLineEdit(parent);
    name_(name, box);
    if (tip != nullptr) box->setToolTip(tip);
    return box;
}

// The widgets belong to their Qt parents, and the members only point to them. The signals are
// connected after the fixed lists are filled, so filling those lists calls no handler.
QWidget* Z3950SearchView::BuildPanel(QWidget* parent) {
    panelTabs_ = new TabControl(parent);
    name_("SubTab(0)", panelTabs_);

    // "Search": the profile, the three kinds of search, "&Go".
    auto* search = new QWidget;
    auto* sv = new QVBoxLayout(search);
    auto* profileRow = new QHBoxLayout;
    profiles_ = new QComboBox(search);
    name_("cmbGeneric(0)", profiles_);
    profileRow->addWidget(profiles_, 1);
    launch_ = new QPushButton("&Launch web site", search);
    name_("cmdGeneric(2)", launch_);
    launch_->setEnabled(false);
    profileRow->addWidget(launch_);
    sv->addLayout(profileRow);
    searchTabs_ = new TabControl(search);
    name_("SubTab(1)", searchTabs_);

    auto* heading = new QWidget;
    auto* hg = new QGridLayout(heading);
    hg->addWidget(new QLabel("Term", heading), 0, 0);
    headingTerm_ = NewBox(heading, "txtGeneric(0)", " Heading to be searched (punctuation is irrelevant) ");
    hg->addWidget(headingTerm_, 0, 1, 1, 2);
    headingType_ = NewList(heading, {"Name", "Series", "Subject", "Title (X30)", "Title (245, 740)"});
    name_("cmbGeneric(1)", headingType_);
    hg->addWidget(headingType_, 1, 1);
    subjectSystem_ = NewList(heading, {"LCSH", "MeSH"});
    name_("cmbGeneric(2)", subjectSystem_);
    // Hidden at first because the list beside it starts at "Name"; HeadingTypeChosen() shows it
    // for "Subject".
    subjectSystem_->setVisible(false);
    hg->addWidget(subjectSystem_, 1, 2);
    truncated_ = new QCheckBox("Truncated", heading);
    name_("chkGeneric(11)", truncated_);
    truncated_->setChecked(true);
    truncated_->setToolTip(" If checked, the heading may just be the first part; if not checked, it must be the entire thing ");
    hg->addWidget(truncated_, 2, 1);
    hg->addWidget(new QLabel("Series qualifier", heading), 3, 0);
    seriesQualifier_ = NewBox(heading, "txtGeneric(2)", nullptr);
    hg->addWidget(seriesQualifier_, 3, 1, 1, 2);
    hg->addWidget(new QLabel("Title qualifier", heading), 4, 0);
    titleQualifier_ = NewBox(heading, "txtGeneric(1)",
                             " 245 field, minus initial article. Either this or the date qualifier, but not both. ");
    hg->addWidget(titleQualifier_, 4, 1, 1, 2);
    hg->addWidget(new QLabel("Date qualifier", heading), 5, 0);
    dateQualifier_ = NewBox(heading, "txtGeneric(3)",
                            " Date qualifier (this is 008/07-10). Either this or title qualifier, but not both. ");
    hg->addWidget(dateQualifier_, 5, 1, 1, 2);

    auto* keyword = new QWidget;
    auto* kg = new QGridLayout(keyword);
    kg->addWidget(new QLabel("Term", keyword), 0, 0);
    keywordTerm_ = NewBox(keyword, "txtGeneric(4)", " Your keyword search term ");
    kg->addWidget(keywordTerm_, 0, 1);
    phrase_ = new QCheckBox("Phrase", keyword);
    name_("chkGeneric(12)", phrase_);
    phrase_->setToolTip(" If checked, the keywords are treated as a phrase; otherwise, they're separate words. ");
    kg->addWidget(phrase_, 1, 1);
    // The empty row 2 takes up the spare height, which pushes the status label in row 6 to the
    // bottom of the page.
    kg->setRowStretch(2, 1);

    auto* number = new QWidget;
    auto* ng = new QGridLayout(number);
    ng->addWidget(new QLabel("Term", number), 0, 0);
    numberTerm_ = NewBox(number, "txtGeneric(5)", " Standard number search term ");
    ng->addWidget(numberTerm_, 0, 1);
    numberType_ = NewList(number, {"System (DEVI)", "015", "020 ISBN", "022 ISSN", "027", "028", "030"});
    name_("cmbGeneric(3)", numberType_);
    numberType_->setToolTip(" Select the type of standard number ");
    ng->addWidget(numberType_, 1, 1);
    ng->setRowStretch(2, 1);

    // One status label on each kind of search, all showing the same text.
    QWidget* pages[3] = {heading, keyword, number};
    QGridLayout* grids[3] = {hg, kg, ng};
    for (int i = 0; i < 3; ++i) {
        status_[i] = new QLabel(pages[i]);
        // The numbers run on from 9: heading gets lblGeneric(9), keyword lblGeneric(10) and number
        // lblGeneric(11).
        name_("lblGeneric(" + std::to_string(9 + i) + ")", status_[i]);
        grids[i]->addWidget(status_[i], 6, 0, 1, 3);
    }
    // The order of these calls fixes the meaning of SelectedTab in ReadForm(): 0 heading, 1
    // keyword, 2 number.
    searchTabs_->addTab(heading, "Heading");
    searchTabs_->addTab(keyword, "Keyword");
    searchTabs_->addTab(number, "Number");
    sv->addWidget(searchTabs_, 1);
    go_ = new QPushButton("&Go", search);
    name_("cmdGeneric(0)", go_);
    sv->addWidget(go_, 0, Qt::AlignRight);
    panelTabs_->addTab(search, "Search");

    // "Results": the retrieved records, their count and "Show".
    auto* results = new QWidget;
    auto* rv = new QVBoxLayout(results);
    grid_ = new Grid(results);
    name_("MSFlexGrid1(0)", grid_);
    grid_->SetCols(3);
    // Row 0 holds the captions, so the first record stands in row 1.
    grid_->SetTextMatrix(0, 0, "");
    grid_->SetTextMatrix(0, 1, "Heading");
    grid_->SetTextMatrix(0, 2, "Title");
    // The first column is practically without width; heading and title share the rest.
    grid_->setColumnWidth(0, 2);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    rv->addWidget(grid_, 1);
    auto* resultRow = new QHBoxLayout;
    count_ = new QLabel(results);
    name_("lblGeneric(12)", count_);
    resultRow->addWidget(count_, 1);
    auto* show = new QPushButton("Show", results);
    name_("cmdGeneric(1)", show);
    resultRow->addWidget(show);
    rv->addLayout(resultRow);
    panelTabs_->addTab(results, "Results");

    connect(go_, &QPushButton::clicked, this, [this] { GoClicked(); });
    connect(show, &QPushButton::clicked, this, [this] { command_("cmdGeneric(1)"); });
    connect(launch_, &QPushButton::clicked, this, [this] { command_("cmdGeneric(2)"); });
    // Connected before profileBox_ exists, so loading the profiles through it already runs
    // ProfileChosen() when the current index changes.
    connect(profiles_, &QComboBox::currentIndexChanged, this, [this](int) { ProfileChosen(); });
    connect(headingType_, &QComboBox::currentIndexChanged, this, [this](int) { HeadingTypeChosen(); });

    // The program's services make it the list box the profiles are loaded into.
    profileBox_ = std::make_unique<ComboProfileListBox>(profiles_);
    return panelTabs_;
}

UpDown* Z3950SearchView::BuildStepper(QWidget* parent) {
    stepper_ = new UpDown(parent);
    name_("UpDown1(0)", stepper_);
    stepper_->setVisible(false);
    // An empty range set before the signal is connected, so no record is asked for here.
    // SetRecordStepper() sets the real range and makes the control visible.
    stepper_->SetRange(0, 0);
    connect(stepper_, &QSpinBox::valueChanged, this, [this](int value) { StepperChanged(value); });
    return stepper_;
}

// Reads all three pages, whichever is in front, and passes the texts on untrimmed. SubjectSystem
// is filled even while its list is hidden, so it does not by itself tell that a subject search was
// chosen.
Z3950SearchForm Z3950SearchView::ReadForm() const {
    Z3950SearchForm form;
    form.SelectedTab = searchTabs_->currentIndex();
    form.HeadingTerm = S(headingTerm_->text());
    form.HeadingType = S(headingType_->currentText());
    form.SubjectSystem = S(subjectSystem_->currentText());
    form.Truncated = truncated_->isChecked();
    form.SeriesQualifier = S(seriesQualifier_->text());
    form.TitleQualifier = S(titleQualifier_->text());
    form.DateQualifier = S(dateQualifier_->text());
    form.KeywordTerm = S(keywordTerm_->text());
    form.Phrase = phrase_->isChecked();
    form.NumberTerm = S(numberTerm_->text());
    form.NumberType = S(numberType_->currentText());
    form.ProfileIndex = profiles_->currentIndex();
    return form;
}

void Z3950SearchView::GoClicked() {
    // While a search runs the button reads "&Cancel": the click answers the search.
    if (searching_ || !go_->text().contains("Go")) {
        panel_->Cancel();
        return;
    }
    // Only names the command to the runner; Go() is not called from here.
    command_("cmdGeneric(0)");
}

void Z3950SearchView::Go() {
    // A second call during a search has to leave before ClearCancel(), or it would wipe out a
    // cancel meant for the search that is running.
    if (searching_) return;
    // From here on the button cancels this search, whenever it is clicked.
    panel_->ClearCancel();
    BusyScope busy;
    // The destructor clears searching_ on every way out, an exception included; a flag left set
    // would turn all later searches away.
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(searching_);
    // The busy sign for the whole search, its waits for the server included.
    View().SetBusyCursor(true);
    // Declared last and so destroyed first: the cursor is restored while searching_ is still set,
    // then the flag is cleared, and the busy scope ends after both.
    struct BusySign {
        ~BusySign() { View().SetBusyCursor(false); }
    } sign;
    // A search replaces every list of records, also the one the session made.
    Session().SearchResultCount = 0;
    // RecordCount() and ShowRecord() fall back on the session's list when the panel has nothing,
    // so after a search without hits the old records would otherwise come back.
    Session().SearchResultRecords.clear();
    // The limits and the choice of English cataloging are read anew for each search, so a changed
    // setting counts from the next one.
    panel_->SetLimits(ReadZ3950SearchLimits(kSettingsApplication));
    panel_->SetEnglishCatalogingOnly(PellworthState().Z3950EnglishCatalogingOnly);
    panel_->RunZ3950Search(ReadForm(), SearchRecord());
}

// The two counts are never added: 12 retrieved and 5 in the session give 12, while 0 retrieved and
// 5 in the session give 5.
int Z3950SearchView::RecordCount() const {
    return panel_->RetrievedCount() > 0 ? panel_->RetrievedCount() : Session().SearchResultCount;
}

void Z3950SearchView::ShowRecord(int n) {
    if (panel_->RetrievedCount() > 0) {
        panel_->ShowRetrievedRecord(n);
        return;
    }
    auto& listed = Session().SearchResultRecords;
    // The session's list is used from index 1, so showing record 3 takes a list of at least 4
    // elements. A number outside the count or the list shows nothing.
    if (n >= 1 && n <= Session().SearchResultCount && static_cast<size_t>(n) < listed.size())
        ShowAdditionalRecord(listed[static_cast<size_t>(n)]);
}

void Z3950SearchView::ShowSelectedRow() {
    const int row = grid_->Row();
    if (panel_->RetrievedCount() == 0 && row >= 1 && row <= Session().SearchResultCount) {
        // Moving the stepper this way does not fire StepperChanged(), so the record is shown once,
        // by the call that follows.
        SetRecordStepper(1, Session().SearchResultCount, row);
        ShowRecord(row);
        return;
    }
    // Also reached when the panel has no records and the row lies outside the session's list.
    panel_->ShowSelectedRow(row);
}

void Z3950SearchView::LaunchWebSite() {
    const auto& entries = Z3950Assistant1::ConnectionProfiles().Entries;
    const int index = profiles_->currentIndex();
    // With no profile chosen the index is -1 and nothing is opened.
    if (index < 0 || static_cast<size_t>(index) >= entries.size()) return;
    OpenWebAddress(entries[static_cast<size_t>(index)].WebSite);
}

// The position in the list is used directly as the position in Entries, so the two must keep the
// same order. The button is enabled only for a profile with a web site.
void Z3950SearchView::ProfileChosen() {
    const auto& entries = Z3950Assistant1::ConnectionProfiles().Entries;
    const int index = profiles_->currentIndex();
    launch_->setEnabled(index >= 0 && static_cast<size_t>(index) < entries.size() &&
                        !entries[static_cast<size_t>(index)].WebSite.empty());
}

// Compares with the caption given to the list in BuildPanel(); the two texts have to stay the
// same.
void Z3950SearchView::HeadingTypeChosen() { subjectSystem_->setVisible(headingType_->currentText() == "Subject"); }

void Z3950SearchView::StepperChanged(int value) {
    if (settingStepper_) return;
    // Disabled until the record is shown, so that the user cannot step on while this one is still
    // being handled.
    stepper_->setEnabled(false);
    ShowRecord(value);
    stepper_->setToolTip(StepperTip(value, stepper_->maximum()));
    stepper_->setEnabled(true);
}

void Z3950SearchView::ResetResults() {
    // A running search is told to cancel before the results are cleared.
    if (searching_) panel_->Cancel();
    panel_->ResetSearchResults();
}

void Z3950SearchView::AddSessionRow(int row, const std::string& heading, const std::string& title) {
    AddResultRow(row, heading, title);
}

void Z3950SearchView::ShowResultsPage() { panelTabs_->setCurrentIndex(1); }

// Five records give the range 1 to 5 at record 1; none gives 0 to 0, which hides the stepper.
void Z3950SearchView::ShowSessionStepper(int count) { SetRecordStepper(count > 0 ? 1 : 0, count, count > 0 ? 1 : 0); }

// --- Z3950PanelHost -----------------------------------------------------------------

void Z3950SearchView::ShowMessage(const std::string& text, const std::string& title) {
    ShowMessageBox(owner_, text, title);
}

bool Z3950SearchView::AskYesNo(const std::string& text, const std::string& title) {
    return AskYesNoBox(owner_, text, title);
}

void Z3950SearchView::SetSearchStatus(const std::string& text) {
    // All the labels get the text, so the status can be read whichever kind of search is in front.
    for (QLabel* label : status_)
        if (label != nullptr) label->setText(Q(text));
}

void Z3950SearchView::SetGoButton(const std::string& caption, bool enabled) {
    // The caption also steers GoClicked(), which takes a click on a button without "Go" in its
    // text as a cancel.
    go_->setText(Q(caption));
    go_->setEnabled(enabled);
}

// The one row left is row 0 with the captions.
void Z3950SearchView::ClearResultRows() { grid_->SetRows(1); }

void Z3950SearchView::AddResultRow(int row, const std::string& heading, const std::string& title) {
    grid_->SetTextMatrix(row, 0, "");
    grid_->SetTextMatrix(row, 1, heading);
    grid_->SetTextMatrix(row, 2, title);
}

void Z3950SearchView::SetCountLabel(const std::string& text) { count_->setText(Q(text)); }

void Z3950SearchView::SetRecordStepper(int minimum, int maximum, int value) {
    // The panel sets the control itself: its change must not show the record again.
    settingStepper_ = true;
    // The flag must be up before this call and not just before SetValue(): a spin box pulls its
    // value into a new range, so going from record 8 to a maximum of 5 changes the value by
    // itself.
    stepper_->SetRange(minimum, maximum);
    stepper_->SetValue(value);
    stepper_->setVisible(maximum > 0);
    if (maximum > 0) stepper_->setToolTip(StepperTip(value, maximum));
    settingStepper_ = false;
}

void Z3950SearchView::SwitchToResults() {
    panelTabs_->setCurrentIndex(1);
    // Selects the first record, so that "Show" has a row to work on at once.
    grid_->SetRow(1);
}

// Records from either list end here: ShowRecord() calls it for the session's list, and the panel
// can call it as its host.
void Z3950SearchView::ShowAdditionalRecord(ParsedMarcRecord& record) { ShowRetrievedRecordInSession(record); }
