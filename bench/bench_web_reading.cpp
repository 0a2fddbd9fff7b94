// Reading web answers: the XML reader over the largest real XML answer and the JSON
// scans over the largest real JSON answer, each on growing leading parts of the answer
// (eighths), so that the fitted complexity shows how the time grows with the length.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "record/text/text_helpers.h"
#include "web/json/json_assistant.h"
#include "web/xml/xml_parser.h"

namespace {

std::string Answer(const std::string& name) {
  std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/web/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_XmlReaderViafCluster(benchmark::State& state) {
  static const std::string answer = Answer("17281333.viaf.xml");
  const std::string text = answer.substr(0, answer.size() * static_cast<size_t>(state.range(0)) / 8);
  XmlParserClass parser;
  for (auto _ : state) {
    parser.ParseXmlText(text);
    benchmark::DoNotOptimize(parser.ChildNodeCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetComplexityN(static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_XmlReaderViafCluster)->DenseRange(1, 8)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// Every binding of a Getty answer: its object found by bracket matching, its members
// by top-level commas, its first value read and decoded; then the whole text decoded
// and its quotes straightened.
void BM_JsonScansGettyUlan(benchmark::State& state) {
  static const std::string answer = Answer("500026846.truncated.json");
  const std::string text = answer.substr(0, answer.size() * static_cast<size_t>(state.range(0)) / 8);
  const long bindings = InStr(text, "[", InStr(text, "\"bindings\""));
  long values = 0;
  for (auto _ : state) {
    values = 0;
    for (long open = InStr(text, "{", bindings); open > 0;) {
      const long close = JsonAssistant::FindMatchingClose('{', '}', open, text);
      if (close == 0) break;
      for (long member = open + 1; member > 0 && member < close;) {
        const long comma = JsonAssistant::FindTopLevelComma(member, text);
        member = comma > 0 && comma < close ? comma + 1 : 0;
      }
      values += !JsonAssistant::JsonStringValue(Mid(text, open, close - open + 1), "value").empty();
      open = InStr(text, "{", close + 1);
    }
    benchmark::DoNotOptimize(JsonAssistant::StraightenQuotes(JsonAssistant::DecodeJsonEscapes(text)));
  }
  state.counters["bindings"] = static_cast<double>(values);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetComplexityN(static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonScansGettyUlan)->DenseRange(1, 8)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace
