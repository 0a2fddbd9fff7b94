// Reading web answers: the XML reader over the largest real XML answer and the JSON
// reader over the largest real JSON answer, each on growing leading parts of the answer
// (eighths), so that the fitted complexity shows how the time grows with the length.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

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

// The JSON reader over a Getty answer's leading part: a part ends inside the document,
// so the parser reads all of it before it names the answer cut short; then the whole
// text's quotes straightened.
void BM_JsonScansGettyUlan(benchmark::State& state) {
  static const std::string answer = Answer("500026846.truncated.json");
  const std::string text = answer.substr(0, answer.size() * static_cast<size_t>(state.range(0)) / 8);
  JsonAssistant::JsonValue document;
  for (auto _ : state) {
    benchmark::DoNotOptimize(JsonAssistant::ParseJsonAnswer(text, document));
    benchmark::DoNotOptimize(JsonAssistant::StraightenQuotes(text));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetComplexityN(static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonScansGettyUlan)->DenseRange(1, 8)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace
