// Creates per second: the create operation on every qualifying access point of the
// 100 French bibliographic records of tests/fixtures/records/lul_fre_100.mrc (MARC-8,
// converted as they are read), every question answered by its default.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/authority_operations.h"
#include "engine/engine_options.h"
#include "engine/engine_questions.h"
#include "engine/operation_frame.h"
#include "record/model/utf8_marc_record.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/reset_properties.h"

namespace {

struct Point {
    std::string record, tag, indicators, text;
};

std::vector<Point> AccessPoints() {
    static const std::string kTags = " 100 110 111 130 240 600 610 611 630 651 700 710 711 730 800 810 811 830 ";
    std::vector<Point> points;
    std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/records/lul_fre_100.mrc", std::ios::binary);
    Utf8MarcRecordClass reader;
    std::string text;
    while (std::getline(in, text, '\x1D')) {
        if (in.eof()) break;
        reader.SetMarcRecordIn(text + '\x1D');
        const std::string record = reader.MarcRecordOut();
        for (bool more = reader.FldMoveFirst(true); more; more = reader.FldMoveNext(true))
            if (kTags.find(" " + reader.FldTag() + " ") != std::string::npos)
                points.push_back({record, reader.FldTag(), reader.FldInd(), reader.FldText()});
    }
    return points;
}

void BM_CreateAuthorityRecord(benchmark::State& state) {
    RecreateEngineState();
    PellworthClassCode::ResetOptionDefaults(true);
    PellworthClassCode::Nuc_Let("???");
    PellworthClassCode::Nuc_Let("DLC");
    SetEngineQuestions(nullptr);
    const std::vector<Point> points = AccessPoints();
    size_t next = 0;
    for (auto _ : state) {
        const Point& p = points[next++ % points.size()];
        SlotRecord input = InputRecordText(p.record);
        InputTag_Let(p.tag);
        InputInd_Let(p.indicators);
        InputField_Let(p.text);
        EngineOption::SetNo670b(true);
        benchmark::DoNotOptimize(DaroridudAvirad_Sub(std::move(input)));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["creates/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CreateAuthorityRecord);

}  // namespace
