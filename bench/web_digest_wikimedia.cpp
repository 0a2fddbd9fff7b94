// web_digest_wikimedia [--config DIR] [--service NAME=BASE]... SOURCE INPUT [RECORD]
// Digests one web resource into an authority record the way the Web tab does, accepting
// every candidate field, and prints the resulting record's fields, one line each, to
// standard output and the time taken to standard error. SOURCE is wikidata (a URL or Q
// number), wikipedia (an article address), geonames (a feature number or address); gnis
// (a summary-report text file) and gns (an export CSV file). RECORD is an ISO 2709
// file whose first record stands for the record under edit (else an empty personal name).
// --service points a web service ("Wikidata", "Wikipedia", "GeoNames", "LcLinkedData") at
// another base, as the settings section "WebServices" does.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "session/session_state.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "sources/gazetteers/gns_file.h"
#include "sources/web/web_digestion.h"
#include "sources/wikimedia/wikidata_digestion.h"
#include "sources/wikimedia/wikipedia_digestion.h"
#include "web/fetch/web_fetch.h"

namespace {

// Every candidate of the review goes into the record.
struct AcceptAll : WebDigestionViaf {
  void GatherRecordElements(Utf8MarcRecordClass& record, int row, bool, bool) override {
    if (row <= 0) return;
    candidates.clear();
    for (const FieldView field : record.Fields()) {
      if (field.IsControl() || field.Tag() == "040") continue;
      std::string text;
      for (const SubfieldView sub : field.Subfields()) text += kDelim + std::string(sub.Code) + std::string(sub.Text);
      candidates.push_back({std::string(field.Tag()), std::string(field.Indicators()), text});
    }
  }
  int DigestSourceElements(const std::string&, int, Utf8MarcRecordClass& working, std::string&) override {
    for (const auto& c : candidates) working.FldAdd(c[0], c[1], c[2]);
    return 1;
  }
  std::vector<std::vector<std::string>> candidates;
};

int Usage() {
  std::cerr << "usage: web_digest_wikimedia [--config DIR] [--service NAME=BASE]... "
               "wikidata|wikipedia|geonames|gnis|gns INPUT [RECORD]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string config = DARO_CONFIG_DIR;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--config" && i + 1 < args.size()) {
      config = args[++i];
    } else if (args[i] == "--service" && i + 1 < args.size()) {
      const std::string pair = args[++i];
      const size_t eq = pair.find('=');
      if (eq == std::string::npos) return Usage();
      PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, pair.substr(0, eq),
                                           pair.substr(eq + 1));
    } else {
      rest.push_back(args[i]);
    }
  }
  if (rest.size() < 2) return Usage();
  const std::string source = rest[0], input = rest[1];
  RecreateEngineState();
  ResetSessionState();
  PellworthState().FldOrderFolder = config;
  PellworthState().WikimediaUseHelperPanel = true;
  Utf8MarcRecordClass record;
  if (rest.size() > 2) {
    std::ifstream file(rest[2], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t end = text.find('\x1D');
    record.SetMarcRecordIn(end == std::string::npos ? text : text.substr(0, end + 1));
  } else {
    record.NewRecord("z", "n");
    record.FldAdd("100", "1 ", Sf('a') + "Xx, Yy");
  }
  Session().SessionSlots[0].RecordText = record.MarcRecordOut();
  for (const FieldView field : record.FindFields("1XX")) {
    const std::string tag(field.Tag());
    Session().SessionHeadingType = tag == "100" ? 4 : tag == "151" ? 7 : (tag == "110" || tag == "111") ? 5 : 6;
    break;
  }
  AcceptAll accept;
  SetWebDigestionViaf(&accept);
  std::string result;
  SetWebDigestionFinish([&](Utf8MarcRecordClass& working, int, const std::string&) { result = working.MarcRecordOut(); });
  const auto start = std::chrono::steady_clock::now();
  if (source == "wikidata") {
    Utf8MarcRecordClass working;
    WebTabChoices choices;
    choices.suggestSecondaryUses = true;
    HandleWebResource1::DigestWikidataUrl(working, input, PellworthState().WikimediaEmptyDateOption, choices);
  } else if (source == "wikipedia") {
    HandleWebResource1::DigestWebResourceByKind(2, input);
  } else if (source == "geonames") {
    HandleWebResource1::DigestWebResourceByKind(0, input);
  } else if (source == "gnis") {
    std::ifstream file(input, std::ios::binary);
    const std::string report((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    HandleWebResource1::DigestWebResourceByKind(15, report);
  } else if (source == "gns") {
    Utf8MarcRecordClass working, gathered;
    HandleWebResource1::ImportGnsFile(working, gathered, input);
  } else {
    return Usage();
  }
  const long ms = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  SetWebDigestionViaf(nullptr);
  SetWebDigestionFinish(nullptr);
  if (result.empty()) {
    std::cerr << "nothing digested (" << ms << " ms)\n";
    return 1;
  }
  Utf8MarcRecordClass out;
  out.SetMarcRecordIn(result);
  for (const FieldView field : out.Fields()) {
    std::string line = std::string(field.Tag()) + " " + std::string(field.Indicators()) + " ";
    if (field.IsControl()) line += std::string(field.ControlData());
    for (const SubfieldView sub : field.Subfields()) line += "$" + std::string(sub.Code) + std::string(sub.Text);
    std::cout << line << "\n";
  }
  std::cerr << source << ": " << ms << " ms\n";
  return 0;
}
