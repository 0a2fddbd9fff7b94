/*
 * Splits configuration text into rows, collects those that cannot be taken into a report, and
 * hands reports to one sink. IniRefusedRows builds its report through ForEachConfigurationRow,
 * while ReportRefusedRows delivers a report at once or queues it until SetRefusedRowsSink installs
 * a sink. The sink, the queue and the file states already seen sit in one static object that these
 * functions share.
 */
#include "record/order/refused_rows.h"

#include <set>
#include <utility>

#include "platform/service_slots.h"

namespace {

struct RefusedRowsState {
    RefusedRowsSink sink;
    std::vector<RefusedRowsReport> waiting;  // made before a sink was installed
    std::set<std::string> reportedStates;
};

RefusedRowsState& RefusedRowsModule() {
    static RefusedRowsState state;
    return state;
}

}  // namespace

void SetRefusedRowsSink(RefusedRowsSink sink) {
    NoteServiceSlot("SetRefusedRowsSink", static_cast<bool>(sink));
    RefusedRowsState& s = RefusedRowsModule();
    s.sink = std::move(sink);
    if (!s.sink) return;
    std::vector<RefusedRowsReport> waiting;
    // The queue is emptied before the first delivery, so a sink that calls back into these
    // functions cannot alter the list being walked.
    waiting.swap(s.waiting);
    for (const RefusedRowsReport& report : waiting) s.sink(report);
}

void ReportRefusedRows(RefusedRowsReport report) {
    if (report.Empty()) return;
    RefusedRowsState& s = RefusedRowsModule();
    if (s.sink)
        s.sink(report);
    else
        s.waiting.push_back(std::move(report));
}

// The installed sink stays in place; only the queue and the seen states go.
void ForgetRefusedRows() {
    RefusedRowsState& s = RefusedRowsModule();
    s.waiting.clear();
    s.reportedStates.clear();
}

bool FirstReportOfFileState(const std::string& state) { return RefusedRowsModule().reportedStates.insert(state).second; }

void ForEachConfigurationRow(std::string_view content, const std::function<void(long line, std::string_view row)>& row) {
    long line = 0;
    // A final line feed opens no further row: "a\n\nb" gives rows 1 to 3, the second empty, and
    // "a\n" gives one.
    for (size_t at = 0; at < content.size();) {
        size_t end = content.find('\n', at);
        if (end == std::string_view::npos) end = content.size();
        std::string_view text = content.substr(at, end - at);
        at = end + 1;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        row(++line, text);
    }
}

RefusedRowsReport IniRefusedRows(const std::string& file, std::string_view content, const IniRowCheck& rowCheck) {
    RefusedRowsReport report;
    report.file = file;
    report.iniLayout = true;
    const auto refuse = [&report](long line, std::string why) { report.rows.push_back({line, std::move(why)}); };
    std::string_view section;
    long line = 0;
    ForEachConfigurationRow(content, [&](long number, std::string_view row) {
        line = number;
        const size_t first = row.find_first_not_of(" \t");
        if (first == std::string_view::npos || row[first] == ';' || row[first] == '#') return;
        if (row[first] == '[') {
            const size_t close = row.find(']', first);
            if (close == std::string_view::npos) {
                // The section in force stays the previous one, so the rows below are still checked
                // against it.
                refuse(line, "the section header has no \"]\"");
                return;
            }
            section = row.substr(first + 1, close - first - 1);
            report.sections.emplace_back(section);
            return;
        }
        const size_t equals = row.find('=');
        if (equals == std::string_view::npos || equals == first) {
            refuse(line, "the row is not KEY=VALUE");
            return;
        }
        if (!rowCheck) return;
        // Only blanks before the key are dropped: " KEY = 5" passes the key "KEY " and the value "
        // 5".
        std::string why = rowCheck(section, row.substr(first, equals - first), row.substr(equals + 1));
        if (!why.empty()) refuse(line, std::move(why));
    });
    if (!content.empty() && content.back() != '\n') report.unendedLastLine = line;
    return report;
}
