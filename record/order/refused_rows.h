#pragma once

// The rows of a configuration file that the record's own readers refuse (the order files
// "authsup.cfg", "bibsup.cfg", "holdsup.cfg", read by every record object of a folder, and
// the fixed-field definitions "DidIvar.cfg", read by the display): found while the file is
// read, and handed on here. The record library has no message channel of its own: the
// settings' configuration notices take the reports from the sink they install at start-up
// and name the rows there, with the other configuration files' rows. Reports made before
// a sink is installed wait for it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct RefusedRow {
    long line = 0;  // from 1, as an editor shows it
    std::string why;
};

// What one reading of a file found.
struct RefusedRowsReport {
    std::string file;  // the file's path, its name as the folder lists it
    std::vector<RefusedRow> rows;
    // Read as an INI file: the section headers' names in file order, and the line of the
    // last row when that row has no line end (0 when it has one, or the file is empty).
    bool iniLayout = false;
    std::vector<std::string> sections;
    long unendedLastLine = 0;
    // What the program does without the rows after a file cut short.
    std::string cut;
    // A file that is there but could not be read: the system's reason, and what the
    // program does without the file.
    std::string unreadable;
    std::string without;

    bool Empty() const { return rows.empty() && unendedLastLine == 0 && unreadable.empty(); }
};

using RefusedRowsSink = std::function<void(const RefusedRowsReport&)>;

// Where the reports go; empty: they wait, and go to the next sink installed.
void SetRefusedRowsSink(RefusedRowsSink sink);

// A reader's report, passed on (an empty one is dropped).
void ReportRefusedRows(RefusedRowsReport report);

// The reports waiting for a sink, and the order files' states already reported, forgotten
// (a new run, in tests): a file read again is reported again.
void ForgetRefusedRows();

// Each row of a configuration file's content with its line number (from 1), its line end
// (LF or CR LF) taken off; a last row without a line end is a row.
void ForEachConfigurationRow(std::string_view content, const std::function<void(long line, std::string_view row)>& row);

// Why a KEY=VALUE row of an INI configuration file cannot be taken; empty when it can.
using IniRowCheck = std::function<std::string(std::string_view section, std::string_view key, std::string_view value)>;

// The rows of a configuration file in the INI layout (`content`, read from `file`): a row
// that is neither a comment (";" or "#"), a section header nor KEY=VALUE (which the INI
// service passes over), and one `rowCheck` refuses; its section headers; whether its last
// row has a line end.
RefusedRowsReport IniRefusedRows(const std::string& file, std::string_view content, const IniRowCheck& rowCheck);

// True the first time a reader meets the state `state` of a file (its path, inode, size
// and time, as the reader writes them), for a reader that reports a file once for each
// state; forgotten with the waiting reports.
bool FirstReportOfFileState(const std::string& state);
