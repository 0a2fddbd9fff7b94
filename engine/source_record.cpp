#include "engine/source_record.h"

#include "engine/engine_text.h"

namespace {
std::string& Stored008() {
    static std::string data;
    return data;
}
}  // namespace

std::string Source008Value(int position, int length) {
    const std::string& data = Stored008();
    if (position < 0 || length <= 0 || position + length > 40 ||
        static_cast<int>(data.size()) < position + length)
        return {};
    return data.substr(static_cast<size_t>(position), static_cast<size_t>(length));
}

std::string SourceItemLanguage() { return Source008Value(35, 3); }

void SetSource008ForTesting(const std::string& data008) { Stored008() = data008; }

namespace {
std::string& StoredTraced() {
    static std::string text;
    return text;
}
}  // namespace

std::string TracedSeriesStatements() { return StoredTraced(); }

void SetTracedSeriesForTesting(const std::string& statements) { StoredTraced() = statements; }

#include "engine/heading_state.h"

const std::string& TracedSeriesText() {
    std::string& cache = HeadingState().TracedSeriesCache;
    if (cache.empty()) cache = TracedSeriesStatements();
    return cache;
}
