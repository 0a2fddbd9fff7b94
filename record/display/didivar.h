#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "record/order/refused_rows.h"

// One definition line of the fixed-field definition file "DidIvar.cfg": which leader or
// 008 position a fixed-field element covers and which one-character codes it allows.
// Line layout, tab-separated: label; tag "/" position "/" length (the position counted
// from 0, as "008/39/1"); "Y" for a position with a list of values; the number of the
// fixed-field editor's value box (or read-only label) for it; the allowed codes, "#"
// standing for a blank and "|" for the fill character.
struct DidIvarEntry {
    std::string label;
    std::string tag;           // first three characters of column 2 ("000" the leader)
    int position = 0;          // as written: the position counted from 0
    int key = 1;               // position + 1, for the leader as for 008 (008/39 gives 40)
    int length = 0;            // the part after the second "/", 0 when there is none
    bool editable = false;     // column 3 is exactly "Y"
    int valueList = 0;         // column 4
    std::string allowedCodes;  // column 5 as written
};

// Why a line of the file cannot be taken for a definition: it is not UTF-8 text, has fewer
// than the five columns, its tag is not 000 (the leader), 005 or 008, its second column is
// not the tag, a position of one or two digits and a length apart by "/", the position and
// length run past the element (24 positions of the leader, 16 of the 005, 40 of the 008),
// its value box is not a number or its codes are not printable ASCII. Empty for a line
// that can be taken and for the lines the reader passes over (empty or blank, a section
// head, a comment, "}").
std::string DidIvarRowProblem(std::string_view row);

// The definition lines of a whole file's text. Empty and blank lines and lines whose first
// character is "[", "#" or "}" are skipped, and so is every line DidIvarRowProblem refuses
// (put in `refused` with its line and why, when given); columns after the fifth are not
// read. With `onlyNacoValues` the first "d" is taken out of the codes of 008/39
// (cataloguing source), which NACO records may not use.
std::vector<DidIvarEntry> ParseDidIvarText(const std::string& content, bool onlyNacoValues,
                                           std::vector<RefusedRow>* refused = nullptr);

// Reads and parses the file; false (and no entries) when it cannot be read. `refused`
// gets the file, the rows the parse refused, or why a file that is there could not be
// read: a caller with a notice channel of its own tells it; the display reports it
// (ReportRefusedRows).
bool ReadDidIvarFile(const std::filesystem::path& file, bool onlyNacoValues, std::vector<DidIvarEntry>& entries,
                     RefusedRowsReport& refused);
// As above, the refused rows reported (ReportRefusedRows).
bool ReadDidIvarFile(const std::filesystem::path& file, bool onlyNacoValues, std::vector<DidIvarEntry>& entries);

// What the program does without a definition file that cannot be read.
inline constexpr const char* kDidIvarUnreadable =
    "The fixed fields are shown without checking their codes and cannot be edited.";

// The allowed codes as they are compared with record values: "#" becomes a blank and
// "|" becomes "?", the form fill characters take in the display.
std::string DidIvarDisplayCodes(const std::string& allowedCodes);

// Removes the first "d" of the text, if any.
void RemoveFirstCatalogingSourceD(std::string& codes);
