#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"
#include "tests/iso2709_builder.h"

namespace {

// An authority record of `count` variable fields with Latin, combining and non-Latin text.
std::string LargeAuthorityRecord(int count) {
    std::vector<std::pair<std::string, std::string>> fields = {
        {"001", "n  00000001"}, {"008", "021207n| acannaabn          |n aac     d"}};
    for (int i = 0; i < count; ++i) {
        char tag[4];
        std::snprintf(tag, sizeof tag, "%03d", 400 + i % 300);
        fields.emplace_back(tag, std::string("1 \x1F") + "aBrown, Anna{" + std::to_string(i) +
                                     "}, M\x75\xCC\x88ller \xD0\x9C\xD0\xBE\xD1\x81 \xE4\xB8\xAD\x1F" +
                                     "d1900-1980\x1F" + "0http://example.org/\\x");
    }
    return test_records::BuildRecordOfTexts("00000nz  a2200000n  4500", fields);
}

void BM_TextFormattedRtf(benchmark::State& state) {
    Utf8MarcRecordClass record;
    record.SetFldOrderFolder(DARO_CONFIG_DIR);
    record.SetMarcRecordIn(LargeAuthorityRecord(static_cast<int>(state.range(0))));
    record.SetRtfColorTableExtension("\\red255\\green0\\blue0;");
    std::size_t length = 0;
    for (auto _ : state) {
        bool wrapper = true;
        const std::string text = TextFormatted(record, 10, 2, "", wrapper, 10, 10);
        length = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["octets"] = static_cast<double>(length);
}
BENCHMARK(BM_TextFormattedRtf)->Arg(100)->Arg(1000);

void BM_TextFormattedPlain(benchmark::State& state) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(LargeAuthorityRecord(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        bool wrapper = true;
        benchmark::DoNotOptimize(TextFormatted(record, 0, 2, "", wrapper, 10, 10));
    }
}
BENCHMARK(BM_TextFormattedPlain)->Arg(1000);

}  // namespace
