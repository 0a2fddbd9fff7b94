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

const std::string& TracedSeriesText() {
    std::string& cache = HeadingState().TracedSeriesCache;
    if (cache.empty()) cache = TracedSeriesStatements();
    return cache;
}
