#include "ui/main_window/assist_date_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "record/text/text_helpers.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/qt_text.h"

namespace {

const char* const kKinds[11] = {"$f Birth", "$g Death",       "$k Begin",      "$l End",   "$o Start",
                                "$p End",   "$q Established", "$r Terminated", "$s Start", "$t End",
                                "$f Birth, calculated"};

bool Checked(const AssistDatePanelHooks& hooks, const std::string& name) {
    auto* box = qobject_cast<QAbstractButton*>(hooks.control(name));
    return box != nullptr && box->isChecked() && box->isEnabled();
}

void SetChecked(const AssistDatePanelHooks& hooks, const std::string& name, bool value) {
    if (auto* box = qobject_cast<QAbstractButton*>(hooks.control(name))) box->setChecked(value);
}

std::vector<std::string> DayEntries(int days) {
    std::vector<std::string> rows = {"NONE"};
    for (int d = 1; d <= days; ++d) rows.push_back(LeftPadNumber(d, 2, "0"));
    return rows;
}

std::string Text(const AssistDatePanelHooks& hooks, const std::string& name) {
    auto* edit = qobject_cast<QLineEdit*>(hooks.control(name));
    return edit ? S(edit->text()) : std::string();
}

}  // namespace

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
    if (auto* months = qobject_cast<ListBox*>(hooks.control("lstMonthSeason"))) {
        months->SetItems(AssistMonthSeasonEntries());
        months->SetListIndex(0);
        QObject::connect(months, &ListBox::RowClicked, frame, [hooks](int row) {
            auto* days = qobject_cast<ListBox*>(hooks.control("lstDay"));
            if (!days) return;
            int entries = days->ListCount() - 1, selected = days->ListIndex() < 0 ? 0 : days->ListIndex();
            FitDayListToMonth(row, entries, selected, TrimBlanks(Text(hooks, "txt046Year")));
            if (entries != days->ListCount() - 1) days->SetItems(DayEntries(entries));
            days->SetListIndex(selected);
        });
    }
    if (auto* days = qobject_cast<ListBox*>(hooks.control("lstDay"))) {
        days->SetItems(DayEntries(31));
        days->SetListIndex(0);
    }
    int row = grid->rowCount();
    auto* kinds = new QGroupBox("Kind of date", frame);
    hooks.name("frmKindOfDate", kinds);
    auto* kg = new QGridLayout(kinds);
    for (int i = 0; i < 11; ++i) {
        auto* o = new QRadioButton(kKinds[i], kinds);
        hooks.name("opt046(" + std::to_string(i) + ")", o);
        // Corporate dates are not offered.
        if (i == 6 || i == 7) o->setEnabled(false);
        if (i == 0) o->setChecked(true);
        kg->addWidget(o, i / 2, i % 2);
        QObject::connect(o, &QRadioButton::toggled, frame, [hooks](bool on) { if (on) hooks.run("opt046"); });
    }
    grid->addWidget(kinds, row++, 0, 1, 2);

    auto* era = new QGroupBox("Year/century", frame);
    hooks.name("frmYearCentury", era);
    auto* eg = new QGridLayout(era);
    const char* eras[2] = {"B.C.", "A.D."};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(eras[i], era);
        hooks.name("opt046Era(" + std::to_string(i) + ")", o);
        if (i == 1) o->setChecked(true);
        eg->addWidget(o, 0, i);
    }
    const char* parts[3] = {"year", "month", "day"};
    for (int i = 0; i < 3; ++i) {
        eg->addWidget(new QLabel(parts[i], era), i + 1, 0);
        auto* u = new QCheckBox("Uncertain", era);
        hooks.name("chk046Uncertain(" + std::to_string(i) + ")", u);
        auto* a = new QCheckBox("Approximate", era);
        hooks.name("chk046Approximate(" + std::to_string(i) + ")", a);
        eg->addWidget(u, i + 1, 1);
        eg->addWidget(a, i + 1, 2);
    }
    grid->addWidget(era, row++, 0, 1, 2);

    const std::pair<int, const char*> boxes[] = {{2, "One of a set, such as [1952,1953]"},
                                                 {4, "Interval, such as 1984?/2004~"},
                                                 {3, "Add death date to 100 $d"},
                                                 {9, "Create 4XX"},
                                                 {10, "Suppress"}};
    int column = 0;
    for (const auto& [index, caption] : boxes) {
        auto* c = new QCheckBox(caption, frame);
        hooks.name("chkGeneric(" + std::to_string(index) + ")", c);
        grid->addWidget(c, row + column / 2, column % 2);
        ++column;
    }
    row += 3;
    // Checking one of "One of a set" and "Interval" clears the other.
    auto* set = qobject_cast<QCheckBox*>(hooks.control("chkGeneric(2)"));
    auto* interval = qobject_cast<QCheckBox*>(hooks.control("chkGeneric(4)"));
    QObject::connect(set, &QCheckBox::toggled, frame, [interval](bool on) { if (on) interval->setChecked(false); });
    QObject::connect(interval, &QCheckBox::toggled, frame, [set](bool on) { if (on) set->setChecked(false); });

    const std::pair<int, const char*> buttons[] = {{1, "Reset"},
                                                   {2, "Apply Uncertain and Approximate to all parts of this date"},
                                                   {3, "Get date of publication (008/07-10)"}};
    column = 0;
    for (const auto& [index, caption] : buttons) {
        auto* b = new QPushButton(caption, frame);
        const std::string name = "cmd046(" + std::to_string(index) + ")";
        hooks.name(name, b);
        grid->addWidget(b, row + column / 2, column % 2);
        ++column;
        QObject::connect(b, &QPushButton::clicked, frame, [hooks, name] { hooks.run(name); });
    }
    row += 2;
    // "Apply ..." is offered while one of the year's mark boxes is checked.
    auto* apply = hooks.control("cmd046(2)");
    apply->setEnabled(false);
    auto yearMarked = [hooks, apply](bool) {
        auto* u = qobject_cast<QCheckBox*>(hooks.control("chk046Uncertain(0)"));
        auto* a = qobject_cast<QCheckBox*>(hooks.control("chk046Approximate(0)"));
        apply->setEnabled((u && u->isChecked()) || (a && a->isChecked()));
    };
    for (const char* name : {"chk046Uncertain(0)", "chk046Approximate(0)"})
        QObject::connect(qobject_cast<QCheckBox*>(hooks.control(name)), &QCheckBox::toggled, frame, yearMarked);

    auto* calc = new QGroupBox("Calculate birth date for 046 $f", frame);
    hooks.name("frm046(4)", calc);
    auto* cg = new QGridLayout(calc);
    const char* labels[2] = {"Date of death (yyyy, yyyy-mm or yyyy-mm-dd):", "Age at time of death (yy, yy-mm or yy-mm-dd):"};
    for (int i = 0; i < 3; ++i) {
        auto* edit = new QLineEdit(calc);
        hooks.name("txt046(" + std::to_string(i) + ")", edit);
        if (i < 2) cg->addWidget(new QLabel(labels[i], calc), i, 0);
        else edit->setReadOnly(true);
        cg->addWidget(edit, i, 1);
    }
    auto* includeG = new QCheckBox("Include 046 $g", calc);
    hooks.name("chkGeneric(8)", includeG);
    cg->addWidget(includeG, 3, 0);
    const std::pair<int, const char*> commands[] = {{4, "Calculate"}, {5, "Use this date"}};
    int c = 0;
    for (const auto& [index, caption] : commands) {
        auto* b = new QPushButton(caption, calc);
        const std::string name = "cmd046(" + std::to_string(index) + ")";
        hooks.name(name, b);
        cg->addWidget(b, 4, c++);
        QObject::connect(b, &QPushButton::clicked, frame, [hooks, name] { hooks.run(name); });
    }
    grid->addWidget(calc, row, 0, 1, 2);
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
    for (int i = 0; i < 10; ++i)
        if (Checked(hooks, "opt046(" + std::to_string(i) + ")")) in.Kind = i;
    in.SetMode = Checked(hooks, "chkGeneric(2)");
    in.IntervalMode = !in.SetMode && Checked(hooks, "chkGeneric(4)");
    in.DeathDateFlag = Checked(hooks, "chkGeneric(3)");
    in.Create4xx = Checked(hooks, "chkGeneric(9)");
    in.Suppress = Checked(hooks, "chkGeneric(10)");
    return in;
}

void ResetAssistDatePanel(const AssistDatePanelHooks& hooks) {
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
    for (int i = 0; i < 3; ++i)
        if (auto* edit = qobject_cast<QLineEdit*>(hooks.control("txt046(" + std::to_string(i) + ")"))) edit->clear();
}

void ApplyYearMarksToAllParts(const AssistDatePanelHooks& hooks) {
    auto state = [&](const std::string& name) {
        auto* box = qobject_cast<QAbstractButton*>(hooks.control(name));
        return box != nullptr && box->isChecked();
    };
    const bool uncertain = state("chk046Uncertain(0)"), approximate = state("chk046Approximate(0)");
    for (int i = 1; i <= 2; ++i) {
        SetChecked(hooks, "chk046Uncertain(" + std::to_string(i) + ")", uncertain);
        SetChecked(hooks, "chk046Approximate(" + std::to_string(i) + ")", approximate);
    }
}

void EnableDeathDateBoxes(const AssistDatePanelHooks& hooks, bool personalHeading, bool suppressFormerHeading) {
    auto* death = qobject_cast<QAbstractButton*>(hooks.control("opt046(1)"));
    const bool on = personalHeading && death && death->isChecked();
    for (const char* name : {"chkGeneric(3)", "chkGeneric(9)", "chkGeneric(10)"})
        if (QWidget* box = hooks.control(name)) box->setEnabled(on);
    if (on) SetChecked(hooks, "chkGeneric(10)", suppressFormerHeading);
}
