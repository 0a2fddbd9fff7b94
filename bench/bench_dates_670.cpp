// The 670 date parser over authority records: records per second of ParseAuthority670
// (persons), on the fixture records and on records with typical dated citations, and
// the time of one long 670 by its length.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_configuration.h"
#include "fields/dates670/field670_parser.h"
#include "record/model/utf8_marc_record.h"
#include "tests/iso2709_builder.h"

namespace {

// Invented people with the citations cataloguers write.
std::vector<std::string> DatedRecords() {
    const char* const b670[] = {
        "t.p. (Ilse Vargo) p. 3 (b. 5 May 1920; d. 3 June 1990)",
        "p. 2 (born in Lyon, March 3, 1921)",
        "CIP data sheet (b. 3/4/50)",
        "(Vargo, Ilse, 1900-1980)",
        "p. 4 (b. Paris, 12 May 1950; d. 2001)",
        "t.p. verso (45 years old on May 12, 1990)",
        "p. 7 (geb. am 5. Mai 1920 in Wien)",
        "col. 2 (d. Sunday, May 5)",
    };
    std::vector<std::string> records;
    for (const char* b : b670)
        records.push_back(test_records::BuildRecord(
            "00000nz  a2200000n  4500", {{"001", "n1"},
                                         {"008", "050320n| azannaabn          |a aaa      "},
                                         {"100", "1 $aVargo, Ilse,$d1920-"},
                                         {"400", "1 $aVargo-Roe, Ilse,$d1920-"},
                                         {"670", std::string("  $aHer Memoirs, 1999:$b") + b},
                                         {"670", "  $aNew York times, May 7, 1990$b(obituary: d. May 5, 1990)"}}));
    return records;
}

void ParseAll(benchmark::State& state, const std::vector<std::string>& texts) {
    std::vector<Utf8MarcRecordClass> records(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        records[i].SetCharacterSetOut("U");
        records[i].SetMarcRecordIn(texts[i]);
    }
    Field670Parser& parser = SharedField670Parser();
    long found = 0;
    for (auto _ : state) {
        for (Utf8MarcRecordClass& record : records) {
            int mode = 1;
            found += parser.ParseAuthority670(record, mode, true, "") ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * records.size()), benchmark::Counter::kIsRate);
}

void BM_ParseAuthority670_DatedCitations(benchmark::State& state) { ParseAll(state, DatedRecords()); }
BENCHMARK(BM_ParseAuthority670_DatedCitations)->Unit(benchmark::kMillisecond);

void BM_ParseAuthority670_FixtureRecords(benchmark::State& state) { ParseAll(state, FixtureRecordsOf("auth-1066.mrc")); }
BENCHMARK(BM_ParseAuthority670_FixtureRecords)->Unit(benchmark::kMillisecond);

// A personal-name record whose one 670 $b is `head`, then `unit` repeated, to `octets` octets.
std::string RecordWithLong670(const std::string& head, const std::string& unit, size_t octets) {
    std::string b = head;
    while (b.size() < octets) b += unit;
    b.resize(octets);
    return test_records::BuildRecord("00000nz  a2200000n  4500", {{"001", "n1"},
                                                                  {"008", "050320n| azannaabn          |a aaa      "},
                                                                  {"100", "1 $aRoe, Ann,$d1900-"},
                                                                  {"670", "  $aHer life, 2001:$b" + b}});
}

// The 670 $b of the fuzz-found record that held the window for seconds: runs of ")"
// after a closed group, a CIP label, hyphens after years.
std::string FuzzFound670b() {
    std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/finish/open-slow-670-record.mrc", std::ios::binary);
    const std::string iso((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 670 is the record's last field and its $b the last subfield.
    const size_t start = iso.rfind("\x1F" "b");
    const size_t end = iso.rfind('\x1E');
    if (start == std::string::npos || end == std::string::npos || end < start) return "(b. 1900)";
    std::string b = iso.substr(start + 2, end - start - 2);
    // The builder writes "$" as the delimiter.
    for (char& c : b)
        if (c == '$') c = ' ';
    return b;
}

// The time of one parse divided by the octets of its $b: flat when the time grows
// linearly.
benchmark::Counter TimePerOctet(size_t octets) {
    return benchmark::Counter(static_cast<double>(octets),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The time of one parse of a record whose 670 $b is `head`, then `unit` repeated, to
// `octets` octets.
void ParseOneLong670(benchmark::State& state, const std::string& head, const std::string& unit, size_t octets) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(RecordWithLong670(head, unit, octets));
    Field670Parser& parser = SharedField670Parser();
    long found = 0;
    for (auto _ : state) {
        int mode = 1;
        found += parser.ParseAuthority670(record, mode, true, "") ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * octets));
    state.counters["per_octet"] = TimePerOctet(octets);
}

// The same with a $b of range(0) octets; the fitted complexity over the three sizes
// shows how the time grows.
void ParseLong670(benchmark::State& state, const std::string& head, const std::string& unit) {
    ParseOneLong670(state, head, unit, static_cast<size_t>(state.range(0)));
    state.SetComplexityN(state.range(0));
}

void BM_ParseAuthority670_LongDated(benchmark::State& state) {
    ParseLong670(state, "", "p. 3 (b. 5 May 1920; d. 3 June 1990) ");
}
BENCHMARK(BM_ParseAuthority670_LongDated)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ParseAuthority670_LongCip(benchmark::State& state) {
    ParseLong670(state, "", "CIP data sheet (b. 3/4/50; 1900-1980) ");
}
BENCHMARK(BM_ParseAuthority670_LongCip)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

// The fuzz-found $b with its run of ")" made longer.
void BM_ParseAuthority670_LongFuzzFound(benchmark::State& state) { ParseLong670(state, FuzzFound670b(), ")"); }
BENCHMARK(BM_ParseAuthority670_LongFuzzFound)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

// The three fuzz inputs that once timed the fuzz target out (tests/fuzz/corpus/
// authority_670/authority_670-slow-*), as the fuzz target reads them: their first octet
// even, the rest a 670 $b (structure characters and the builder's "$" made blanks).
std::string SlowFuzzInput670b(int index) {
    static const char* const kNames[] = {"authority_670-slow-slow-unit-042c213909",
                                         "authority_670-slow-timeout-4294c12beffd",
                                         "authority_670-slow-timeout-eae33a198b49"};
    std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/../fuzz/corpus/authority_670/" + kNames[index],
                     std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!b.empty()) b.erase(0, 1);
    for (char& c : b)
        if (c == '\x1D' || c == '\x1E' || c == '\x1F' || c == '\0' || c == '$') c = ' ';
    return b.empty() ? "(b. 1900)" : b;
}

// range(0) names the input; range(1) is the length of the $b: 0 the input as found,
// else the input repeated to that many octets.
void BM_ParseAuthority670_SlowFuzzInput(benchmark::State& state) {
    const std::string b = SlowFuzzInput670b(static_cast<int>(state.range(0)));
    ParseOneLong670(state, b, b, state.range(1) ? static_cast<size_t>(state.range(1)) : b.size());
}
BENCHMARK(BM_ParseAuthority670_SlowFuzzInput)
    ->ArgsProduct({{0, 1, 2}, {0, 1000, 10000, 50000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
