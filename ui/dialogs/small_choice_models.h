#pragma once

// The rules of two small choice dialogs without their widgets: the heading type of a
// heading that could not be typed ("Create a new authority record") and the start of a
// new 5XX field from the Texts tab ("Begin work on your new 5XX field"). No Qt here.

#include <string>
#include <vector>

#include "engine/input_heading.h"

// --- heading type ---------------------------------------------------------------------

const std::vector<std::string>& RawHeadingTypeCaptions();

struct RawHeadingChoice {
    std::vector<std::string> Forms;   // lstRawAuth
    int ChosenForm = -1;              // its current row
    RawHeadingType Type = RawHeadingType::None;
    std::string Tag;                  // "CREATE" or "CANCEL" once answered

    bool CreateEnabled() const { return Type != RawHeadingType::None; }
    void ChooseType(RawHeadingType type) { Type = type; }
    // "C&reate": refused (false) while no type is chosen.
    bool PressCreate();
    void PressCancel() { Tag = "CANCEL"; }
};

// --- new 5XX --------------------------------------------------------------------------

struct New5xxBegins {
    std::vector<std::string> Tags{"500", "510", "511", "530", "551"};
    int TagIndex = 0;
    // "NONE" and the main window's 5XX $i list; the box's text may be typed.
    std::vector<std::string> Relationships{"NONE"};
    std::string RelationshipText = "NONE";
    std::string OriginalRtf;   // lblOriginalText: the candidates as the caller gave them
    std::string ShownRtf;      // rtbRotate
    bool OkEnabled = false;
    int ChosenLine = 0;        // DialogChosenLines: the candidate from 1, 0 for none
    std::string ResultText = "CANCEL";
    std::string ResultValue;

    // The candidates' RTF: a first line, then one name form per paragraph.
    void Prepare(const std::vector<std::string>& designators, const std::string& candidatesRtf);
    // A click whose caret stands on display line `line` (from 1): a line from 2 on
    // chooses its candidate, shown in bold; every click starts from the caller's RTF.
    void ClickOnLine(int line);
    void PressOk();
    void PressCancel();
    // The $i text as OK hands it back: "" for "NONE" or an empty box, otherwise the text
    // with one colon at its end.
    std::string SubfieldIText() const;
    // The candidate's plain text (1 the first candidate), "" when there is none.
    std::string Candidate(int number) const;
};

// The display line of a caret: one more than the line breaks before it.
int LineOfCaret(const std::string& text, long caret);

// The new field's text from the dialog's $i text and the chosen name form: $a alone, or
// $w r, $i and $a.
std::string New5xxFieldText(const std::string& subfieldI, const std::string& nameForm);
