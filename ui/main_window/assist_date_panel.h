#pragma once

// The Assist tab's 046 date controls: built into the tab's frame, read into the
// session's AssistDateInput, and reset after every add.

#include <functional>
#include <string>
#include <vector>

#include "session/assist_dates.h"

class QGridLayout;
class QWidget;

struct AssistDatePanelHooks {
    std::function<void(const std::string&, QWidget*)> name;    // registers a control by its name
    std::function<QWidget*(const std::string&)> control;      // finds a control by its name
    std::function<void(const std::string&)> run;              // runs a command by its control name
};

// Adds the date panel to the frame's grid below its existing rows: the kinds of date,
// the year, month and day frames, the birth-date calculation (shown only for its kind)
// and the command buttons.
void AddAssistDateControls(QWidget* frame, QGridLayout* grid, const AssistDatePanelHooks& hooks);
AssistDateInput ReadAssistDateInput(const AssistDatePanelHooks& hooks);
void ResetAssistDatePanel(const AssistDatePanelHooks& hooks);
// "Apply Uncertain and Approximate to all parts of this date": the year's marks to month and day.
void ApplyYearMarksToAllParts(const AssistDatePanelHooks& hooks);
// The month list's entries: "NONE", the months, the sub-year groupings.
const std::vector<std::string>& AssistMonthSeasonEntries();
