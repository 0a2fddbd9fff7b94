#include "ui/dialogs/choice_dialog_model.h"

#include <sstream>

#include "record/text/text_helpers.h"

std::string DialogRowDisplayLine(const DialogRow& row) {
    std::string text;
    for (char c : row.Text) {
        if (c == kDelimiter) text += " \xE2\x80\xA1";
        else text += c;
    }
    std::string ind = row.Indicators;
    for (char& c : ind)
        if (c == ' ') c = '_';
    return row.Tag + " " + ind + " " + TrimBlanks(text);
}

void ChoiceDialogModel::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    if (lines_.empty()) lines_.emplace_back();
    trailingEmpty_ = lines_.size() > 1 && lines_.back().empty();
    chosen_.assign(lines_.size(), false);
}

void ChoiceDialogModel::SetRows(const std::vector<DialogRow>& rows) {
    rows_ = rows;
    if (lineBuilder_) {
        SetLines(lineBuilder_(rows));
        return;
    }
    std::vector<std::string> lines{""};
    for (const DialogRow& r : rows) lines.push_back(DialogRowDisplayLine(r));
    SetLines(std::move(lines));
}

bool ChoiceDialogModel::IsSeparator(int line) const {
    const std::string& text = lines_[static_cast<size_t>(line)];
    // Nothing chosen: six dashes among the first 20 characters; something chosen:
    // eleven dashes anywhere. Both mark a separator row.
    if (ChosenCount() == 0) return text.substr(0, 20).find("------") != std::string::npos;
    return text.find("-----------") != std::string::npos;
}

void ChoiceDialogModel::SetChosen(const std::string& selection) {
    chosen_.assign(lines_.size(), false);
    std::istringstream in(selection);
    std::string word;
    while (in >> word) {
        int n = 0;
        for (char c : word) {
            if (c < '0' || c > '9') {
                n = -1;
                break;
            }
            n = n * 10 + (c - '0');
            if (n > 1000000) break;
        }
        if (n >= 1 && n <= RowCount()) chosen_[static_cast<size_t>(n)] = true;
    }
}

bool ChoiceDialogModel::IsChosen(int row) const {
    return row >= 1 && row < static_cast<int>(chosen_.size()) && chosen_[static_cast<size_t>(row)];
}

bool ChoiceDialogModel::Click(int line) {
    if (line <= 0) return false;
    changedByCaller_ = false;
    if (line > RowCount()) return true;
    if (IsSeparator(line) && !chosen_[static_cast<size_t>(line)]) return true;
    chosen_[static_cast<size_t>(line)] = !chosen_[static_cast<size_t>(line)];
    return true;
}

void ChoiceDialogModel::ClearAll() {
    chosen_.assign(lines_.size(), false);
    changedByCaller_ = false;
}

std::string ChoiceDialogModel::Selection() const {
    std::string out;
    for (int i = 1; i <= RowCount(); ++i) {
        if (!chosen_[static_cast<size_t>(i)]) continue;
        if (!out.empty()) out += ' ';
        out += std::to_string(i);
    }
    return out;
}

int ChoiceDialogModel::ChosenCount() const {
    int n = 0;
    for (int i = 1; i <= RowCount(); ++i)
        if (chosen_[static_cast<size_t>(i)]) ++n;
    return n;
}

std::string ChoiceDialogModel::OkCaption() const {
    const int n = ChosenCount();
    if (n == 0) return "&OK";
    if (n == 1 && !changedByCaller_) return "&OK (Add 1 line)";
    return "&OK (Add " + std::to_string(n) + " lines)";
}

bool ChoiceDialogModel::OkEnabled() const {
    if (batch_) return okEnabledAfterEdit_ || (RowCount() > 0 && ChosenCount() >= 0 && !rows_.empty());
    return ChosenCount() > 0;
}

void ChoiceDialogModel::DeleteChosen() {
    std::vector<DialogRow> kept;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (!IsChosen(static_cast<int>(i) + 1)) kept.push_back(rows_[i]);
    SetRows(kept);
    okEnabledAfterEdit_ = !kept.empty();
}

void ChoiceDialogModel::AddRow(const DialogRow& row) {
    std::vector<DialogRow> rows = rows_;
    rows.push_back(row);
    const std::string selection = Selection();
    SetRows(rows);
    SetChosen(selection);
    okEnabledAfterEdit_ = true;
}

void ChoiceDialogModel::ChangeRow(int number, const DialogRow& row) {
    if (number < 1 || number > static_cast<int>(rows_.size())) return;
    std::vector<DialogRow> rows = rows_;
    rows[static_cast<size_t>(number - 1)] = row;
    const std::string selection = Selection();
    SetRows(rows);
    SetChosen(selection);
}

bool ChoiceDialogModel::RowHasTag(int i, const std::string& list) const {
    // The row's tag: its own when the rows are known, else the line's first three characters.
    const std::string tag = i <= static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(i - 1)].Tag
                                                                : lines_[static_cast<size_t>(i)].substr(0, 3);
    return tag.size() == 3 && list.find(" " + tag + " ") != std::string::npos;
}

bool ChoiceDialogModel::ChosenRowHasTag(const std::string& tags) const {
    const std::string list = " " + tags + " ";
    for (int i = 1; i <= RowCount(); ++i)
        if (IsChosen(i) && RowHasTag(i, list)) return true;
    return false;
}

bool ChoiceDialogModel::AnyRowHasTag(const std::string& tags) const {
    const std::string list = " " + tags + " ";
    for (int i = 1; i <= RowCount(); ++i)
        if (RowHasTag(i, list)) return true;
    return false;
}

void ChoiceDialogModel::ShowCallerDisplay(const ChoiceDialogDisplay& shown, std::vector<std::string> lines) {
    SetLines(std::move(lines));
    SetChosen(shown.Selection);
    changedByCaller_ = true;
    callerVerifyShown_ = shown.AnyVerifiable;
    callerVerifyEnabled_ = shown.AnyChosenVerifiable;
}
