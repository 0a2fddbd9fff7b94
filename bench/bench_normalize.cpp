// NACO form of every heading subfield of a file of authority records.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "record/model/utf8_marc_record.h"

namespace {

struct HeadingSubfield {
    std::string tag;
    std::string code;
    std::string text;
};

// The subfields of the 1XX, 4XX and 5XX fields, read straight from the directories.
std::vector<HeadingSubfield> LoadHeadingSubfields() {
    std::string file;
    ReadWholeFile(std::string(DARO_FIXTURES_DIR) + "/normalize/auth-1066.mrc", file);
    std::vector<HeadingSubfield> out;
    std::size_t start = 0;
    while (start + 24 < file.size()) {
        std::size_t end = file.find('\x1D', start);
        if (end == std::string::npos) end = file.size();
        const std::string record = file.substr(start, end - start);
        start = end + 1;
        if (record.size() < 24) continue;
        const std::size_t base = static_cast<std::size_t>(std::atol(record.substr(12, 5).c_str()));
        for (std::size_t d = 24; d + 12 <= record.size() && record[d] != '\x1E'; d += 12) {
            const std::string tag = record.substr(d, 3);
            if (tag[0] != '1' && tag[0] != '4' && tag[0] != '5') continue;
            const std::size_t length = static_cast<std::size_t>(std::atol(record.substr(d + 3, 4).c_str()));
            const std::size_t offset = static_cast<std::size_t>(std::atol(record.substr(d + 7, 5).c_str()));
            if (base + offset + length > record.size()) continue;
            const std::string field = record.substr(base + offset, length);
            std::size_t at = field.find('\x1F');
            while (at != std::string::npos && at + 1 < field.size()) {
                std::size_t next = field.find_first_of("\x1F\x1E", at + 1);
                const std::size_t stop = next == std::string::npos ? field.size() : next;
                out.push_back({tag, field.substr(at + 1, 1), field.substr(at + 2, stop - at - 2)});
                at = next != std::string::npos && field[next] == '\x1F' ? next : std::string::npos;
            }
        }
    }
    return out;
}

void BM_NormStringNacoHeadings(benchmark::State& state) {
    static const std::vector<HeadingSubfield> subfields = LoadHeadingSubfields();
    Utf8MarcRecordClass record;
    std::size_t octets = 0;
    for (const HeadingSubfield& s : subfields) octets += s.text.size();
    for (auto _ : state) {
        for (const HeadingSubfield& s : subfields)
            benchmark::DoNotOptimize(record.NormStringNaco(s.text, true, "P", "A", s.tag, s.code));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * subfields.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * octets));
}
BENCHMARK(BM_NormStringNacoHeadings);

void BM_NormStringHeadings(benchmark::State& state) {
    static const std::vector<HeadingSubfield> subfields = LoadHeadingSubfields();
    Utf8MarcRecordClass record;
    for (auto _ : state) {
        for (const HeadingSubfield& s : subfields) benchmark::DoNotOptimize(record.NormString(s.text, true, "V"));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * subfields.size()));
}
BENCHMARK(BM_NormStringHeadings);

}  // namespace
