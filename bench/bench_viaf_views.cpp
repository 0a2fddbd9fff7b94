// The VIAF record-view readers and the gathering of what they read, on views of growing
// length (the rows of the fixture views repeated), so that the fitted complexity shows
// how the time grows with the number of rows.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "record/model/utf8_marc_record.h"
#include "sources/viaf/viaf_class.h"

namespace {

std::string View(const std::string& name) {
  std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/web/viaf/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The view with its rows repeated `times` times inside one table.
std::string Repeated(const std::string& view, long times) {
  const size_t first = view.find("<tr>"), last = view.rfind("</tr>");
  const std::string rows = view.substr(first, last + 5 - first);
  std::string out = view.substr(0, first);
  for (long i = 0; i < times; ++i) out += rows + "\n";
  return out + view.substr(last + 5);
}

void Read(benchmark::State& state, bool unimarc) {
  static const std::string marc21 = View("processed_DNB_100418694.html");
  static const std::string uni = View("processed_BNF_12265696.html");
  const std::string view = Repeated(unimarc ? uni : marc21, state.range(0));
  Utf8MarcRecordClass record;
  record.SetCharacterSetIn("U");
  record.SetCharacterSetOut("U");
  for (auto _ : state) {
    ViafClassAssistant1::ResetViafElements();
    record.NewRecord("z", "m");
    if (unimarc)
      ViafClassAssistant1::ReadUnimarcSourceView(view, record);
    else
      ViafClassAssistant1::ReadMarc21SourceView(view, record);
    std::string summary;
    ViafClassAssistant1::GatherRecordElements(record, 1, summary, false, true);
    benchmark::DoNotOptimize(summary);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * view.size()));
  state.SetComplexityN(state.range(0));
}

void BM_ViafMarc21ViewReadAndGathered(benchmark::State& state) { Read(state, false); }
void BM_ViafUnimarcViewReadAndGathered(benchmark::State& state) { Read(state, true); }

}  // namespace

BENCHMARK(BM_ViafMarc21ViewReadAndGathered)->RangeMultiplier(2)->Range(1, 16)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViafUnimarcViewReadAndGathered)->RangeMultiplier(2)->Range(1, 16)->Complexity()->Unit(benchmark::kMicrosecond);
