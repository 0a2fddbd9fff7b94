#pragma once

// The Assist tab's 046 commands: a date composed from the tab's controls and added to
// the record (a date of its own, a member of a set, the end of an interval), the birth
// date calculated from an age, and 046 dates from the 670s. The widgets hand their
// state in; messages go through the view.

#include <string>

class Utf8MarcRecordClass;

// The date panel as the cataloguer left it.
struct AssistDateInput {
    std::string YearText;        // the year box
    bool BC = false;             // "B.C." rather than "A.D."
    int MonthSeason = 0;         // lstMonthSeason position (0 NONE, 1-12 months, 13-33 groupings)
    int Day = 0;                 // lstDay position (0 NONE)
    std::string DayEntryText;    // the text of the chosen day entry
    bool YearUncertain = false, YearApproximate = false;
    bool MonthUncertain = false, MonthApproximate = false;
    bool DayUncertain = false, DayApproximate = false;
    int Kind = 0;                // opt046 index 0-9 ($f $g $k $l $o $p $q $r $s $t)
    bool SetMode = false;        // "One of a set"
    bool IntervalMode = false;   // "Interval"
    bool DeathDateFlag = false;  // "Add death date to 100 $d", enabled and checked
    bool Create4xx = false;
    bool Suppress = false;
};

// The composed date: its text, the plain-language year for 100 $d, whether the death
// date may go into 100 $d, or the message that refuses the input.
struct AssistDate {
    std::string Text;
    std::string DisplayYear;
    bool DeathDateFlag = false;
    std::string Error;
};

AssistDate ComposeAssistDate(const AssistDateInput& input);

enum class AssistDateMode { Plain, Set, Interval };

// Places date `t` (and `s` in the partner subfield) into the record's 046;
// `caretPointer` is the field at the caret (0 for none). "" when placed, otherwise the
// message that explains why nothing was changed.
std::string AddAssistDate(Utf8MarcRecordClass& record, const std::string& t, const std::string& s, char code,
                          char partner, AssistDateMode mode, bool deathDateFlag, const std::string& displayYear,
                          long caretPointer, bool create4xx, bool suppress);

// The subfield and partner codes of an opt046 index.
void AssistDateCodes(int kind, char& code, char& partner);

// "Scan the 670s" on a record of heading type `headingType`: true when a 046 resulted
// (the former 046 fields are put back, less those whose dates the new one holds);
// otherwise `message` says why and the record is as it was.
bool ScanThe670s(Utf8MarcRecordClass& record, int headingType, std::string& message);

// The day list kept to the month: `entries` counts the days (28-31), `selected` the
// chosen day (0 NONE). February follows the year box.
void Preview_FillDayList(int& entries, int& selected, const std::string& yearText, int rememberedDay);
void FitDayListToMonth(int month, int& entries, int& selected, const std::string& yearText);

// The commands, on the session's record: each shows its message and finishes the change.
// True when the date was added (the tab is then reset).
bool Assist_AddDate(const AssistDateInput& input, long caretPointer);
// "Calculate": the calculated text ("" when refused; the calculation shows why).
std::string Assist_Calculate(const std::string& reportDate, const std::string& age, bool includeDeathDate);
void Assist_UseThisDate(const std::string& calculatedText);
void Assist_ScanThe670s();
// "Get date of publication (008/07-10)": the year of the bibliographic record in slot 1.
std::string Assist_DateOfPublication();

// The panel's controls that follow the kind of date and the two calculation options.
class AssistDatePanelView {
public:
    virtual ~AssistDatePanelView() = default;
    virtual bool CalculationFrameShown() const = 0;
    // true: the calculation frame in place of the year, month and day frames, the five
    // boxes of "Kind of date" and "Add date"; false: the other way round.
    virtual void ShowCalculationFrame(bool shown) = 0;
    // Selects optCalculate046(index): 0 age at death, 1 age at another event.
    virtual void SelectCalculationOption(int index) = 0;
    virtual void SetIncludeDeathDate(bool checked) = 0;
    virtual void ShowIncludeDeathDate(bool shown) = 0;
    virtual void SetCalculationLabels(const std::string& dateLabel, const std::string& ageLabel) = 0;
    // "Add death date to 100 $d", "Create 4XX" and "Suppress"; "Suppress" is ticked to
    // `suppress` only when they are enabled.
    virtual void EnableDeathDateBoxes(bool enabled, bool suppress) = 0;
};

// Click of opt046(kind), 0-10: the calculation frame with the stored choices for
// "$f Birth, calculated", the date frames and the death-date boxes for the others.
void Assist_KindOfDateClick(int kind, AssistDatePanelView& view);
// Click of optCalculate046(index): the labels, "Include 046 $g", and the stored choice.
void Assist_CalculationOptionClick(int index, AssistDatePanelView& view);
