#pragma once

// The multiple-choice dialog without its window: the display lines (line 0 is no row,
// line k is row k), the chosen rows, the OK button's caption and state, clear all, and
// the batch-correction mode's rows with delete and add. No Qt here.

#include <functional>
#include <string>
#include <vector>

#include "session/session_view.h"

using DialogRow = ChoiceDialogRow;

// The display line of a row, as the dialog and its callers show it.
std::string DialogRowDisplayLine(const DialogRow& row);

class ChoiceDialogModel {
public:
    // Display lines; line 0 is the heading line above the rows.
    void SetLines(std::vector<std::string> lines);
    // The lines of `rows` under an empty line 0 (by the line builder when one is set).
    void SetRows(const std::vector<DialogRow>& rows);
    // How rows become display lines (line 0 and any empty last line included).
    using LineBuilder = std::function<std::vector<std::string>(const std::vector<DialogRow>&)>;
    void SetLineBuilder(LineBuilder builder) { lineBuilder_ = std::move(builder); }
    const std::vector<std::string>& Lines() const { return lines_; }
    int RowCount() const { return static_cast<int>(lines_.size()) - 1 - (trailingEmpty_ ? 1 : 0); }

    void SetBatchMode(bool batch) { batch_ = batch; }
    bool BatchMode() const { return batch_; }

    // Chooses the rows named in a blank-separated list (rows that do not exist ignored).
    void SetChosen(const std::string& selection);
    bool IsChosen(int row) const;
    // A click on display line `line`: the row there is chosen or un-chosen. Line 0 changes
    // nothing at all (false returned); a separator or a line that is no row chooses
    // nothing, and the buttons are set again as after any click.
    bool Click(int line);
    void ClearAll();
    // Ascending row numbers joined by one blank; "" for none.
    std::string Selection() const;
    int ChosenCount() const;

    // The OK button outside batch mode.
    std::string OkCaption() const;
    bool OkEnabled() const;
    bool ClearAllEnabled() const { return !batch_ || ChosenCount() > 0; }

    // Batch mode: the rows behind the lines.
    std::vector<DialogRow>& Rows() { return rows_; }
    // Removes the chosen rows and renumbers the rest; the choice is emptied so that a
    // second Delete never takes rows the cataloguer did not choose.
    void DeleteChosen();
    void AddRow(const DialogRow& row);
    // Replaces row `number` (from 1); the choices stay.
    void ChangeRow(int number, const DialogRow& row);
    // Whether a chosen row's tag is one of the blank-separated `tags` (Verify's state).
    bool ChosenRowHasTag(const std::string& tags) const;
    bool AnyRowHasTag(const std::string& tags) const;

    // The display a caller rebuilt after Change on rows it keeps: its lines and choices.
    // Until the next click or Clear all, OK counts "lines" even for one.
    void ShowCallerDisplay(const ChoiceDialogDisplay& shown, std::vector<std::string> lines);
    // Verify after such a display: shown while some row has a verifiable tag, enabled
    // while a chosen row has one.
    bool CallerVerifyShown() const { return callerVerifyShown_; }
    bool CallerVerifyEnabled() const { return callerVerifyEnabled_; }

private:
    bool IsSeparator(int line) const;
    // `list`: blank-separated tags with a blank at each end.
    bool RowHasTag(int row, const std::string& list) const;
    std::vector<std::string> lines_;
    std::vector<bool> chosen_;  // by line
    std::vector<DialogRow> rows_;
    bool batch_ = false;
    bool trailingEmpty_ = false;
    bool okEnabledAfterEdit_ = false;
    bool changedByCaller_ = false;
    bool callerVerifyShown_ = false;
    bool callerVerifyEnabled_ = false;
    LineBuilder lineBuilder_;
};
