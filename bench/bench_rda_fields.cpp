// The RDA field pipeline over the authority records of a real file, every adder on, in
// change mode: pipeline runs per second (one run is one record).

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fields/rda/rda_assistant.h"
#include "record/model/iso2709_splitter.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"

namespace {

// The records of the file with 046 and 378 taken out, so that the adders have work.
std::vector<std::string> StrippedRecords(const std::string& name) {
    std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/records/" + name, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> records;
    Iso2709Splitter splitter(data);
    Utf8MarcRecordClass record;
    for (Iso2709Span span; splitter.Next(span);) {
        record.SetMarcRecordIn(data.substr(span.Start, span.Length));
        std::vector<int> found;
        for (const FieldView f : record.FindFields("046 378")) found.push_back(f.Index());
        for (int index : found) {
            record.SetFldPointer(index);
            record.FldDelete();
        }
        records.push_back(record.MarcRecordOut());
    }
    return records;
}

void RunPipeline(benchmark::State& state, bool evenIfNotRda) {
    const std::vector<std::string> records = StrippedRecords("auth-lc-rda.mrc");
    RdaAssistantValues& v = RdaAssistantPushes();
    const RdaAssistantValues saved = v;
    v.AuthorityAdd046 = v.AuthorityAdd336 = v.AuthorityAdd368 = v.AuthorityAdd370 = v.AuthorityAdd370Country = true;
    v.AuthorityAdd372Main = v.AuthorityAdd373 = v.AuthorityAdd376 = v.AuthorityAdd377 = v.AuthorityAdd378 = true;
    v.AuthorityAdd380 = v.AuthorityAdd381 = v.AuthorityAdd383 = v.AuthorityAdd384 = v.AuthorityAdd510 = true;
    v.AddEvenIfNotRda = evenIfNotRda;
    const std::string folder = RdaAssistant::FldOrderFolder();
    RdaAssistant::SetFldOrderFolder(std::string(DARO_CONFIG_DIR) + "/");
    Utf8MarcRecordClass caller;
    for (auto _ : state) {
        for (const std::string& text : records) {
            std::string record = text;
            MessageCentral().ResetAll();
            benchmark::DoNotOptimize(RdaAssistant::AuthorityAddFields(record, "", false, caller, false));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records.size()));
    v = saved;
    RdaAssistant::SetFldOrderFolder(folder);
}

// Only the RDA records go through the adders; the others stop at the RDA test.
void BM_RdaPipeline(benchmark::State& state) { RunPipeline(state, false); }
BENCHMARK(BM_RdaPipeline)->Unit(benchmark::kMicrosecond);

// Every record through every step.
void BM_RdaPipelineEveryRecord(benchmark::State& state) { RunPipeline(state, true); }
BENCHMARK(BM_RdaPipelineEveryRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
