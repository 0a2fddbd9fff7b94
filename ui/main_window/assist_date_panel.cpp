/*
 * Builds the 046 date controls out of Qt widgets and reads, resets and marks them. Controls are
 * registered through hooks.name under a text name such as "opt046(3)" and found again through
 * hooks.control, so these strings tie the building code to the readers and the handlers, and a
 * control must be findable as soon as it is registered. The session's date functions reach the
 * widgets through the small view classes here, and buttons send their own name out through
 * hooks.run. The handlers hold copies of the hooks, so whatever the hooks refer to must live as
 * long as the frame.
 */
#include "ui/main_window/assist_date_panel.h"

#include <array>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "record/text/text_helpers.h"
#include "session/assist/check_boxes.h"
#include "settings/pellworth_state.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/qt_text.h"

namespace {

// The position is the kind's number: the n of opt046(n), the index given to Assist_KindOfDateClick
// and the value read into Kind. For entries 0 to 9 it also sets the grid column, so moving an
// entry changes both its number and the heading it stands under.
const char* const kKinds[11] = {"$f Birth", "$g Death",       "$k Begin",      "$l End",   "$o Start",
                                "$p End",   "$q Established", "$r Terminated", "$s Start", "$t End",
                                "$f Birth, calculated"};

// A disabled box counts as unchecked even while its tick is set, so an option that is not on offer
// does not reach the input. A missing control gives false as well, since qobject_cast passes null
// through.
bool Checked(const AssistDatePanelHooks& hooks, const std::string& name) {
    auto* box = qobject_cast<QAbstractButton*>(hooks.control(name));
    return box != nullptr && box->isChecked() && box->isEnabled();
}

void SetChecked(const AssistDatePanelHooks& hooks, const std::string& name, bool value) {
    if (auto* box = qobject_cast<QAbstractButton*>(hooks.control(name))) box->setChecked(value);
}

// "NONE" takes row 0, so the row number is the day itself: row 7 holds "07". ReadAssistDateInput
// and the month list's handler count on this.
std::vector<std::string> DayEntries(int days) {
    std::vector<std::string> rows = {"NONE"};
    for (int d = 1; d <= days; ++d) rows.push_back(LeftPadNumber(d, 2, "0"));
    return rows;
}

std::string Text(const AssistDatePanelHooks& hooks, const std::string& name) {
    auto* edit = qobject_cast<QLineEdit*>(hooks.control(name));
    return edit ? S(edit->text()) : std::string();
}

// The panel's controls, found by their names, as the session's date logic sees them.
class PanelView : public AssistDatePanelView {
public:
    explicit PanelView(const AssistDatePanelHooks& hooks) : hooks_(hooks) {}
    // Asks isHidden rather than isVisible, which is also false while the tab around the frame is
    // not showing, although the calculation is still chosen.
    bool CalculationFrameShown() const override {
        QWidget* calc = hooks_.control("frm046(4)");
        return calc != nullptr && !calc->isHidden();
    }
    // The calculation takes the place of the year, month and day frames, the set, interval and
    // death-date boxes and "Add date". The frame of the kinds, frm046(0), is not in the list, so
    // the user can still pick another kind and come back.
    void ShowCalculationFrame(bool shown) override {
        if (QWidget* calc = hooks_.control("frm046(4)")) calc->setVisible(shown);
        for (const char* name : {"frm046(1)", "frm046(2)", "frm046(3)", "chkGeneric(2)", "chkGeneric(3)",
                                 "chkGeneric(4)", "chkGeneric(9)", "chkGeneric(10)", "cmd046(0)"})
            if (QWidget* w = hooks_.control(name)) w->setVisible(!shown);
    }
    void SelectCalculationOption(int index) override {
        SetChecked(hooks_, "optCalculate046(" + std::to_string(index) + ")", true);
    }
    // The click handler of chkGeneric(8) does not run here, because setChecked emits toggled but
    // not clicked.
    void SetIncludeDeathDate(bool checked) override { SetChecked(hooks_, "chkGeneric(8)", checked); }
    void ShowIncludeDeathDate(bool shown) override {
        if (QWidget* box = hooks_.control("chkGeneric(8)")) box->setVisible(shown);
    }
    void SetCalculationLabels(const std::string& dateLabel, const std::string& ageLabel) override {
        if (auto* l = qobject_cast<QLabel*>(hooks_.control("lbl046(15)"))) l->setText(Q(dateLabel));
        if (auto* l = qobject_cast<QLabel*>(hooks_.control("lbl046(16)"))) l->setText(Q(ageLabel));
    }
    // Disabling leaves the ticks as they are; the free function Checked then reads them as false.
    // Only enabling writes a tick, and only that of "Suppress"; the other two boxes keep what they
    // had.
    void EnableDeathDateBoxes(bool enabled, bool suppress) override {
        for (const char* name : {"chkGeneric(3)", "chkGeneric(9)", "chkGeneric(10)"})
            if (QWidget* box = hooks_.control(name)) box->setEnabled(enabled);
        if (enabled) SetChecked(hooks_, "chkGeneric(10)", suppress);
    }

private:
    AssistDatePanelHooks hooks_;
};

// "Include 046 $g" for the shared check-box Click, which stores its state; the panel's
// other boxes keep their own handlers.
class IncludeDeathDateBox : public AssistCheckBoxes::CheckBoxView {
public:
    explicit IncludeDeathDateBox(const AssistDatePanelHooks& hooks) : hooks_(hooks) {}
    bool Checked(int box) const override {
        auto* b = qobject_cast<QAbstractButton*>(hooks_.control(BoxName(box)));
        return b != nullptr && b->isChecked();
    }
    // The leading :: reaches the free helper, which this member's name would otherwise hide.
    void SetChecked(int box, bool checked) override { ::SetChecked(hooks_, BoxName(box), checked); }
    // The shared interface also covers panes and assist options that play no part in this one box,
    // so they answer zero or do nothing.
    long AuthoritySelectionLength() const override { return 0; }
    void FocusAuthorityPane() override {}
    void FocusSourcePane() override {}
    int AssistOption() const override { return 0; }
    void SetAssistCaption(const std::string&) override {}
    void SetAssistPanelMode(int) override {}
    void EnableAssistOptions(bool) override {}

private:
    static std::string BoxName(int box) { return "chkGeneric(" + std::to_string(box) + ")"; }
    AssistDatePanelHooks hooks_;
};

// A frame of one part of the date: its list, when it has one, and its Uncertain and
// Approximate boxes.
QGroupBox* PartFrame(QWidget* parent, const AssistDatePanelHooks& hooks, int part, const char* caption,
                     const char* listName) {
    auto* frame = new QGroupBox(caption, parent);
    hooks.name("frm046(" + std::to_string(part) + ")", frame);
    auto* g = new QGridLayout(frame);
    if (listName != nullptr) {
        auto* list = new ListBox(frame);
        hooks.name(listName, list);
        g->addWidget(list, 0, 0, 1, 2);
    }
    auto* u = new QCheckBox("Uncertain", frame);
    // Parts count from 1 and mark boxes from 0: the month frame is frm046(2) and owns
    // chk046Uncertain(1) and chk046Approximate(1).
    hooks.name("chk046Uncertain(" + std::to_string(part - 1) + ")", u);
    auto* a = new QCheckBox("Approximate", frame);
    hooks.name("chk046Approximate(" + std::to_string(part - 1) + ")", a);
    // Row 6 lies below everything else that shares this grid; in the year frame the edit box, the
    // era buttons and the six help lines take rows 0 to 5.
    g->addWidget(u, 6, 0);
    g->addWidget(a, 6, 1);
    return frame;
}

// The click hands the button's own name, such as "cmd046(4)", to hooks.run, so the index decides
// which command runs. The hooks are captured by value because the click comes long after this call
// has returned.
QPushButton* CommandButton(QWidget* parent, const AssistDatePanelHooks& hooks, int index, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    const std::string name = "cmd046(" + std::to_string(index) + ")";
    hooks.name(name, b);
    QObject::connect(b, &QPushButton::clicked, parent, [hooks, name] { hooks.run(name); });
    return b;
}

// Two option buttons named base(0) and base(1) side by side on a row of the grid, one
// of them checked.
std::array<QRadioButton*, 2> OptionPair(QWidget* parent, const AssistDatePanelHooks& hooks, const std::string& base,
                                        const std::array<const char*, 2>& captions, int checked, QGridLayout* grid,
                                        int row) {
    std::array<QRadioButton*, 2> buttons{};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(captions[static_cast<size_t>(i)], parent);
        hooks.name(base + "(" + std::to_string(i) + ")", o);
        // Qt keeps radio buttons with the same parent exclusive, so each pair needs a group box to
        // itself. A handler that the caller connects afterwards does not see this first check.
        if (i == checked) o->setChecked(true);
        grid->addWidget(o, row, i);
        buttons[static_cast<size_t>(i)] = o;
    }
    return buttons;
}

QGroupBox* KindOfDateFrame(QWidget* parent, const AssistDatePanelHooks& hooks) {
    // The ten kinds in five columns by what they date, the calculated birth date below
    // the person's, then the boxes of the set, the interval and the death date.
    auto* kinds = new QGroupBox("Kind of date", parent);
    hooks.name("frm046(0)", kinds);
    auto* kg = new QGridLayout(kinds);
    // Five columns of kinds must fit the tab's fixed width.
    kg->setHorizontalSpacing(2);
    kg->setContentsMargins(4, kg->contentsMargins().top(), 2, kg->contentsMargins().bottom());
    const char* groups[5] = {"Person", "Work/Expr.", "Aggregate", "Corporate", "Activity"};
    for (int c = 0; c < 5; ++c) {
        auto* label = new QLabel(groups[c], kinds);
        hooks.name("lblKindGroup(" + std::to_string(c) + ")", label);
        // Corporate dates are not offered.
        if (c == 3) label->setEnabled(false);
        kg->addWidget(label, 0, c);
    }
    // Kinds 0 to 9 fill rows 1 and 2, two to a column: number 5, "$p End", goes to row 2 of column
    // 2, under "Aggregate". Number 10 takes row 3 across two columns.
    for (int i = 0; i < 11; ++i) {
        auto* o = new QRadioButton(kKinds[i], kinds);
        hooks.name("opt046(" + std::to_string(i) + ")", o);
        // The two corporate kinds hold their places so that the numbers after them stay put;
        // ResetAssistDatePanel passes over disabled kinds.
        if (i == 6 || i == 7) o->setEnabled(false);
        // Checked before the connection below is made, so the session's kind logic does not run
        // while the other frames are still to be built.
        if (i == 0) o->setChecked(true);
        if (i < 10)
            kg->addWidget(o, 1 + i % 2, i / 2);
        else
            kg->addWidget(o, 3, 0, 1, 2);
        QObject::connect(o, &QRadioButton::toggled, parent, [hooks, i](bool on) {
            // A change of kind toggles two buttons, the old one off and the new one on; only the
            // new one may act.
            if (!on) return;
            PanelView view(hooks);
            Assist_KindOfDateClick(i, view);
        });
    }
    // The first number is the n of chkGeneric(n). The order must match the rows of places, which
    // the loop walks in step.
    const std::pair<int, const char*> boxes[] = {{2, "One of a set, such as [1952,1953]"},
                                                 {4, "Interval, such as 1984?/2004~"},
                                                 {3, "Add death date to 100 $d"},
                                                 {9, "Create 4XX"},
                                                 {10, "Suppress"}};
    // Set and interval each on a row of their own; the death date with "Create 4XX" and,
    // below that, "Suppress".
    const int places[5][3] = {{4, 0, 5}, {5, 0, 5}, {6, 0, 3}, {6, 3, 2}, {7, 3, 2}};
    // A place is row, column and column span: {6, 3, 2} puts "Create 4XX" in row 6 across columns
    // 3 and 4.
    int place = 0;
    for (const auto& [index, caption] : boxes) {
        auto* c = new QCheckBox(caption, kinds);
        hooks.name("chkGeneric(" + std::to_string(index) + ")", c);
        // Only "$g Death" of a personal name offers the death-date boxes.
        if (index == 3 || index == 9 || index == 10) c->setEnabled(false);
        const int* at = places[place++];
        kg->addWidget(c, at[0], at[1], 1, at[2]);
    }
    // Checking one of "One of a set" and "Interval" clears the other.
    auto* set = qobject_cast<QCheckBox*>(hooks.control("chkGeneric(2)"));
    auto* interval = qobject_cast<QCheckBox*>(hooks.control("chkGeneric(4)"));
    // Clearing the other box fires its handler with on false, which does nothing, so the two do
    // not call each other in a loop. Both may be clear at once, which a pair of radio buttons
    // would not allow.
    QObject::connect(set, &QCheckBox::toggled, parent, [interval](bool on) { if (on) interval->setChecked(false); });
    QObject::connect(interval, &QCheckBox::toggled, parent, [set](bool on) { if (on) set->setChecked(false); });
    return kinds;
}

QGroupBox* YearFrame(QWidget* parent, const AssistDatePanelHooks& hooks) {
    QGroupBox* year = PartFrame(parent, hooks, 1, "Year/century", nullptr);
    auto* yg = qobject_cast<QGridLayout*>(year->layout());
    auto* yearBox = new QLineEdit(year);
    hooks.name("txt046Year", yearBox);
    yg->addWidget(yearBox, 0, 0, 1, 2);
    OptionPair(year, hooks, "opt046Era", {"B.C.", "A.D."}, 1, yg, 1);
    const char* help[6] = {"For a year, give four characters (numerals 0-9, 'u' or 'x'):", "1952 = 1952 A.D.",
                           "0037 = 37 B.C.", "For a century, give two digits (thousands and hundreds digits):",
                           "18 = 19th century", "00 = 1st century A.D."};
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(help[i], year);
        hooks.name("lblYearHelp(" + std::to_string(i) + ")", label);
        label->setWordWrap(true);
        yg->addWidget(label, i, 2);
    }
    return year;
}

QGroupBox* CalculationFrame(QWidget* parent, const AssistDatePanelHooks& hooks) {
    auto* calc = new QGroupBox("Calculate birth date for 046 $f", parent);
    hooks.name("frm046(4)", calc);
    auto* cg = new QGridLayout(calc);
    auto* intro = new QLabel(
        "Use this feature to calculate an approximate date of birth when you know the person's age as of a "
        "certain date. (The date may be date of death, or retirement, or anything else, as long as it's "
        "associated with an age.)",
        calc);
    intro->setWordWrap(true);
    hooks.name("lbl046(13)", intro);
    cg->addWidget(intro, 0, 0, 1, 2);
    const auto options = OptionPair(calc, hooks, "optCalculate046",
                                    {"I have the age at time of death", "I have age at time of some other event"}, 0,
                                    cg, 1);
    for (int i = 0; i < 2; ++i) {
        QObject::connect(options[static_cast<size_t>(i)], &QRadioButton::toggled, parent, [hooks, i](bool on) {
            if (!on) return;
            PanelView view(hooks);
            Assist_CalculationOptionClick(i, view);
        });
    }
    auto* supply = new QLabel("Supply two pieces of information in the required format, and click 'Calculate'.", calc);
    hooks.name("lbl046(17)", supply);
    cg->addWidget(supply, 2, 0, 1, 2);
    // These texts belong to the first option. It was checked before its handler was connected, so
    // nothing else has set the labels yet.
    const char* labels[2] = {"Date of death (yyyy, yyyy-mm or yyyy-mm-dd):",
                             "Age at time of death (yy, yy-mm or yy-mm-dd):"};
    QLineEdit* boxes[3];
    for (int i = 0; i < 3; ++i) {
        boxes[i] = new QLineEdit(calc);
        hooks.name("txt046(" + std::to_string(i) + ")", boxes[i]);
    }
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(labels[i], calc);
        hooks.name("lbl046(" + std::to_string(15 + i) + ")", label);
        cg->addWidget(label, 3 + i, 0);
        cg->addWidget(boxes[i], 3 + i, 1);
    }
    auto* includeG = new QCheckBox("Include 046 $g", calc);
    hooks.name("chkGeneric(8)", includeG);
    includeG->setChecked(PellworthState().Calculate046AddDeathDate);
    cg->addWidget(includeG, 5, 0);
    // Uses clicked and not toggled, so that the shared click logic runs for the user's own click
    // and not for a check set by code.
    QObject::connect(includeG, &QCheckBox::clicked, parent, [hooks] {
        IncludeDeathDateBox view(hooks);
        AssistCheckBoxes::CheckBoxClick(8, view);
    });
    auto* result = new QGroupBox("Calculated 046 $f", calc);
    hooks.name("frm046(5)", result);
    auto* rg = new QGridLayout(result);
    // The result comes from code, and setting it still emits textChanged, which drives "Use this
    // date". Adding the box to this layout also moves it from calc into the inner group box.
    boxes[2]->setReadOnly(true);
    rg->addWidget(boxes[2], 0, 0);
    cg->addWidget(result, 6, 0, 1, 2);
    QPushButton* calculate = CommandButton(calc, hooks, 4, "Calculate");
    QPushButton* use = CommandButton(calc, hooks, 5, "Use this date");
    cg->addWidget(calculate, 7, 0);
    cg->addWidget(use, 7, 1);
    // "Calculate" while the date and the age are given; "Use this date" while there is a result.
    auto inputsChanged = [boxes, calculate] {
        // Only presence is tested, not the format. The lambda holds its own copy of the array of
        // pointers, since the local array ends with this function.
        calculate->setEnabled(!boxes[0]->text().isEmpty() && !boxes[1]->text().isEmpty());
    };
    QObject::connect(boxes[0], &QLineEdit::textChanged, parent, inputsChanged);
    QObject::connect(boxes[1], &QLineEdit::textChanged, parent, inputsChanged);
    QObject::connect(boxes[2], &QLineEdit::textChanged, parent,
                     [use](const QString& text) { use->setEnabled(!text.isEmpty()); });
    // textChanged fires only on a change, so the state that goes with empty boxes has to be set
    // once by hand.
    calculate->setEnabled(false);
    use->setEnabled(false);
    // Shown only while "$f Birth, calculated" is the kind of date.
    calc->setVisible(false);
    return calc;
}

}  // namespace

// ReadAssistDateInput passes the row number on as MonthSeason: 0 is "NONE", 1 to 12 are the
// months, 13 is "Spring" and 33 "Semestral 2". Inserting or moving an entry changes the meaning of
// the numbers from there on.
const std::vector<std::string>& AssistMonthSeasonEntries() {
    static const std::vector<std::string> entries = {
        "NONE", "January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
        "November", "December", "Spring", "Summer", "Fall", "Winter", "Spring (Northern)", "Summer (Northern)",
        "Fall (Northern)", "Winter (Northern)", "Spring (Southern)", "Summer (Southern)", "Fall (Southern)",
        "Winter (Southern)", "Quarter 1", "Quarter 2", "Quarter 3", "Quarter 4", "Quadrimester 1", "Quadrimester 2",
        "Quadrimester 3", "Semestral 1", "Semestral 2"};
    return entries;
}

void AddAssistDateControls(QWidget* frame, QGridLayout* grid, const AssistDatePanelHooks& hooks) {
    int row = grid->rowCount();
    grid->addWidget(KindOfDateFrame(frame, hooks), row++, 0, 1, 2);
    grid->addWidget(YearFrame(frame, hooks), row++, 0, 1, 2);
    grid->addWidget(PartFrame(frame, hooks, 2, "Month/season", "lstMonthSeason"), row, 0);
    grid->addWidget(PartFrame(frame, hooks, 3, "Day of the month", "lstDay"), row++, 1);
    grid->addWidget(CalculationFrame(frame, hooks), row++, 0, 1, 2);

    if (auto* months = qobject_cast<ListBox*>(hooks.control("lstMonthSeason"))) {
        months->SetItems(AssistMonthSeasonEntries());
        months->SetListIndex(0);
        QObject::connect(months, &ListBox::RowClicked, frame, [hooks](int clicked) {
            auto* days = qobject_cast<ListBox*>(hooks.control("lstDay"));
            if (!days) return;
            // Row 0 is "NONE", so a list of 31 days has 32 rows and entries starts at 31. A list
            // without a selection counts as "NONE".
            int entries = days->ListCount() - 1, selected = days->ListIndex() < 0 ? 0 : days->ListIndex();
            FitDayListToMonth(clicked, entries, selected, TrimBlanks(Text(hooks, "txt046Year")));
            // The list is refilled only when its length has changed, but the selection is set in
            // either case, as the fitting may have moved it.
            if (entries != days->ListCount() - 1) days->SetItems(DayEntries(entries));
            days->SetListIndex(selected);
        });
    }
    if (auto* days = qobject_cast<ListBox*>(hooks.control("lstDay"))) {
        days->SetItems(DayEntries(31));
        days->SetListIndex(0);
    }

    // The short commands on one row, the two long ones on a row each.
    auto* commands = new QGridLayout;
    QPushButton* add = CommandButton(frame, hooks, 0, "Add date");
    add->setEnabled(false);
    commands->addWidget(add, 0, 0);
    commands->addWidget(CommandButton(frame, hooks, 1, "Reset"), 0, 1);
    commands->addWidget(CommandButton(frame, hooks, 6, "Scan the 670s"), 0, 2);
    QPushButton* apply = CommandButton(frame, hooks, 2, "Apply Uncertain and Approximate to all parts of this date");
    commands->addWidget(apply, 1, 0, 1, 3);
    commands->addWidget(CommandButton(frame, hooks, 3, "Get date of publication (008/07-10)"), 2, 0, 1, 3);
    grid->addLayout(commands, row++, 0, 1, 2);
    // "Add date" is offered while the year box holds text.
    QObject::connect(qobject_cast<QLineEdit*>(hooks.control("txt046Year")), &QLineEdit::textChanged, frame,
                     [add](const QString& text) { add->setEnabled(!text.trimmed().isEmpty()); });
    // "Apply ..." is offered while one of the year's mark boxes is checked.
    apply->setEnabled(false);
    // The toggled value speaks for one box only, so both are read again. ResetAssistDatePanel
    // clears the two boxes and thereby turns the button off through this handler.
    auto yearMarked = [hooks, apply](bool) {
        auto* u = qobject_cast<QCheckBox*>(hooks.control("chk046Uncertain(0)"));
        auto* a = qobject_cast<QCheckBox*>(hooks.control("chk046Approximate(0)"));
        apply->setEnabled((u && u->isChecked()) || (a && a->isChecked()));
    };
    for (const char* name : {"chk046Uncertain(0)", "chk046Approximate(0)"})
        QObject::connect(qobject_cast<QCheckBox*>(hooks.control(name)), &QCheckBox::toggled, frame, yearMarked);
}

AssistDateInput ReadAssistDateInput(const AssistDatePanelHooks& hooks) {
    AssistDateInput in;
    in.YearText = Text(hooks, "txt046Year");
    in.BC = Checked(hooks, "opt046Era(0)");
    if (auto* months = qobject_cast<ListBox*>(hooks.control("lstMonthSeason"))) in.MonthSeason = std::max(0, months->ListIndex());
    if (auto* days = qobject_cast<ListBox*>(hooks.control("lstDay"))) {
        in.Day = std::max(0, days->ListIndex());
        in.DayEntryText = in.Day > 0 ? days->List(in.Day) : "";
    }
    in.YearUncertain = Checked(hooks, "chk046Uncertain(0)");
    in.YearApproximate = Checked(hooks, "chk046Approximate(0)");
    in.MonthUncertain = Checked(hooks, "chk046Uncertain(1)");
    in.MonthApproximate = Checked(hooks, "chk046Approximate(1)");
    in.DayUncertain = Checked(hooks, "chk046Uncertain(2)");
    in.DayApproximate = Checked(hooks, "chk046Approximate(2)");
    // The buttons are exclusive, so at most one matches. While the calculated kind, opt046(10), is
    // checked, none does and Kind keeps its default.
    for (int i = 0; i < 10; ++i)
        if (Checked(hooks, "opt046(" + std::to_string(i) + ")")) in.Kind = i;
    in.SetMode = Checked(hooks, "chkGeneric(2)");
    // The set wins should both boxes be checked.
    in.IntervalMode = !in.SetMode && Checked(hooks, "chkGeneric(4)");
    in.DeathDateFlag = Checked(hooks, "chkGeneric(3)");
    in.Create4xx = Checked(hooks, "chkGeneric(9)");
    in.Suppress = Checked(hooks, "chkGeneric(10)");
    return in;
}

void ResetAssistDatePanel(const AssistDatePanelHooks& hooks) {
    // A user who is in the calculation stays there. Otherwise the choice goes back to the first
    // enabled kind, "$f Birth" as built, and if that is a change, the button's toggled handler
    // runs the session's kind logic.
    if (!Checked(hooks, "opt046(10)")) {
        for (int i = 0; i < 10; ++i) {
            auto* o = qobject_cast<QRadioButton*>(hooks.control("opt046(" + std::to_string(i) + ")"));
            if (o && o->isEnabled()) {
                o->setChecked(true);
                break;
            }
        }
    }
    SetChecked(hooks, "opt046Era(1)", true);
    if (auto* year = qobject_cast<QLineEdit*>(hooks.control("txt046Year"))) year->clear();
    for (const char* list : {"lstMonthSeason", "lstDay"})
        if (auto* l = qobject_cast<ListBox*>(hooks.control(list))) l->SetListIndex(0);
    for (int i = 0; i < 3; ++i) {
        SetChecked(hooks, "chk046Uncertain(" + std::to_string(i) + ")", false);
        SetChecked(hooks, "chk046Approximate(" + std::to_string(i) + ")", false);
    }
    SetChecked(hooks, "chkGeneric(2)", false);
    SetChecked(hooks, "chkGeneric(4)", false);
    // Date, age and result are cleared together, and their textChanged handlers then disable
    // "Calculate" and "Use this date".
    for (int i = 0; i < 3; ++i)
        if (auto* edit = qobject_cast<QLineEdit*>(hooks.control("txt046(" + std::to_string(i) + ")"))) edit->clear();
    // The focus goes to the first box of the view in use: the date of the calculation, or else the
    // year.
    if (QWidget* focus = hooks.control(Checked(hooks, "opt046(10)") ? "txt046(0)" : "txt046Year")) focus->setFocus();
}

void ApplyYearMarksToAllParts(const AssistDatePanelHooks& hooks) {
    auto state = [&](const std::string& name) {
        auto* box = qobject_cast<QAbstractButton*>(hooks.control(name));
        return box != nullptr && box->isChecked();
    };
    // Both marks are copied as they stand, so a mark that the year lacks is also taken off the
    // month and the day.
    const bool uncertain = state("chk046Uncertain(0)"), approximate = state("chk046Approximate(0)");
    for (int i = 1; i <= 2; ++i) {
        SetChecked(hooks, "chk046Uncertain(" + std::to_string(i) + ")", uncertain);
        SetChecked(hooks, "chk046Approximate(" + std::to_string(i) + ")", approximate);
    }
}
