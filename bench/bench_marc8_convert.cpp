// MARC-8 to UTF-8 conversion of a whole file of records, records per second. The
// file is the 100 French records with many diacritics plus records in Hebrew, CJK,
// Cyrillic and the break-test records, repeated to about 10,000 records (the same
// file that yaz-marcdump -f MARC-8 -t UTF-8 -o marc was timed on).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "record/charset/marc8_text.h"
#include "record/model/utf8_marc_record.h"
#include "tests/iso2709_builder.h"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> SplitRecords(const std::string& file) {
    std::vector<std::string> out;
    std::size_t p = 0;
    while (p < file.size()) {
        std::size_t end = file.find('\x1D', p);
        if (end == std::string::npos) break;
        out.push_back(file.substr(p, end + 1 - p));
        p = end + 1;
    }
    return out;
}

const std::vector<std::string>& LargeFile() {
    static const std::vector<std::string> records = [] {
        const std::string dir = std::string(DARO_FIXTURES_DIR) + "/marc8/records/";
        std::vector<std::string> one;
        for (const char* name : {"evergreen-lul_fre_100.mrc", "evergreen-hebrew.marc",
                                 "marc-perl-cjk1.marc", "marc-perl-cyrillic.marc",
                                 "marc4j-brkrtest.mrc", "marc4j-selectedRecs.mrc"}) {
            for (std::string& r : SplitRecords(Slurp(dir + name))) one.push_back(std::move(r));
        }
        std::vector<std::string> all;
        while (all.size() < 10000) all.insert(all.end(), one.begin(), one.end());
        return all;
    }();
    return records;
}

std::size_t Number(const std::string& s, std::size_t pos, std::size_t len) {
    std::size_t n = 0;
    for (std::size_t i = pos; i < pos + len; ++i) n = n * 10 + static_cast<std::size_t>(s[i] - '0');
    return n;
}

// The conversion of the texts alone: reads one ISO 2709 record, converts every field
// but 005-008 and writes the record again.
std::string ConvertRecord(const std::string& r) {
    std::size_t base = Number(r, 12, 5);
    test_records::Fields fields;  // each text with the field terminator it was read with
    for (std::size_t d = 24; d + 12 <= r.size() && r[d] != 0x1E; d += 12) {
        std::size_t length = Number(r, d + 3, 4), offset = Number(r, d + 7, 5);
        std::string_view field(r.data() + base + offset, length);
        std::string out;
        if (r.compare(d, 3, "005") >= 0 && r.compare(d, 3, "008") <= 0) {
            out = std::string(field);
        } else {
            bool error = false;
            TranslateMarc8TextToUtf8(field, 'M', out, error);
        }
        fields.emplace_back(r.substr(d, 3), std::move(out));
    }
    std::string leader = r.substr(0, 24);
    leader[9] = 'a';
    return test_records::BuildRecordWith({.textsEndInTerminator = true}, leader, fields);
}

void BM_Marc8FileToUtf8(benchmark::State& state) {
    const std::vector<std::string>& records = LargeFile();
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& r : records) {
            std::string out = ConvertRecord(r);
            bytes += out.size();
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records.size()));
    state.counters["records_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations() * records.size()), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_Marc8FileToUtf8)->Unit(benchmark::kMillisecond);

// The road a file takes in the program: each record read into the record object,
// which converts it to UTF-8 as it reads it, and written out as ISO 2709.
void BM_Marc8FileToUtf8ThroughRecord(benchmark::State& state) {
    const std::vector<std::string>& records = LargeFile();
    Utf8MarcRecordClass record;
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& r : records) {
            record.SetMarcRecordIn(r);
            std::string out = record.MarcRecordOut();
            bytes += out.size();
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records.size()));
    state.counters["records_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations() * records.size()), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_Marc8FileToUtf8ThroughRecord)->Unit(benchmark::kMillisecond);

}  // namespace
