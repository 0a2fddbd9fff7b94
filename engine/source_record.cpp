#include "engine/source_record.h"

#include "engine/engine_text.h"
#include "engine/heading_state.h"
#include "engine/working_record.h"

std::string Source008Value(int position, int length) {
    return WorkingRecord().Get008Value(position, length);
}

std::string SourceItemLanguage() { return Source008Value(35, 3); }

std::string TracedSeriesStatements() {
    const Utf8MarcRecordClass& record = WorkingRecord();
    std::string out;
    bool first = true;
    for (const FieldView field : record.FindFields("490")) {
        const std::string text = field.Text();
        if (TrimBlanks(RemoveDelimiters(text)).empty()) break;  // an empty 490 ends the reading
        if (field.Ind1() != "1") continue;
        out += (first ? "" : "||") + Mid(text, 3);
        first = false;
    }
    return out;
}

std::string SeriesStatementLines() {
    std::string lines;
    for (const FieldView field : WorkingRecord().FindFields("490")) {
        if (field.Ind1() != "1") continue;
        std::string line;
        for (const SubfieldView sub : field.Subfields()) {
            if (sub.Code.empty() || sub.Code == "w" || (sub.Code[0] >= '0' && sub.Code[0] <= '9')) continue;
            line += Sf(sub.Code[0]) + std::string(sub.Text);
        }
        if (!line.empty()) lines += (lines.empty() ? "" : "\n") + line;
    }
    return lines;
}

const std::string& TracedSeriesText() {
    std::string& cache = HeadingState().TracedSeriesCache;
    if (cache.empty()) cache = TracedSeriesStatements();
    return cache;
}
