// The 670 date parser over authority records: records per second of ParseAuthority670
// (persons), on the fixture records and on records with typical dated citations.

#include <benchmark/benchmark.h>

#include <fstream>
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

}  // namespace
