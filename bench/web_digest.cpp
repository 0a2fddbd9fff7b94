// web_digest [--settings FILE] [--config DIR] [--service NAME=BASE]... --source SOURCE --text TEXT
//            [--immediate N] [--build670] [--secondary] [AUTHFILE]
// Digests one web resource into the first record of AUTHFILE (else an empty personal
// name) as the Web tab does. The record goes to standard output as ISO 2709; standard
// error gets one line per added field ("+ tag ind text", "$" for the delimiter), then
// the result and the time taken.
// SOURCE and TEXT:
//   VIAF       a cluster number or address
//   Wikidata   an item address or Q number
//   GeoNames   a feature number or address
//   CERL       a CERL identifier, number or record-page address
//              these four run the Web tab's Go with its check boxes as the tab ticks
//              them, taking the default lines of each dialog, as OK on it does
//   Wikipedia  an article address
//   GNIS       a file holding the text of a summary report
//   GNS        a GNS export file (CSV)
//   any other short code of a Web-tab source (LINKEDLC, TGN, ULAN, AAT, MESH, CanGeog,
//   OpenVivo, ...): the Web tab's Go runs headless, with the immediate-use option N (none by
//   default) and the two check boxes, answering every question No.
// Wikipedia, GNIS and GNS accept every candidate of the review. The settings
// of a run live in a folder of its own, removed at the end: the user's stored settings
// are never touched.
// FILE is an INI file (give its full path) stored in the run's settings and loaded as the
// window's start-up loads its store: section "WebServices", any service's base address
// (Viaf, LcLinkedData, ...); section "General", any option the window reads, by its stored
// key (Viaf670Retention, ViafBoldOption, SeparateVariantsWithSemicolons, ...), the window's
// defaults for the others; also FldOrderFolder (the configuration folder; the shipped one
// by default) and ViafIgnoreLcInformation (what the window asks of a cluster holding an
// LC/NACO record). When nothing is taken, standard error says why.
// --config DIR is the configuration folder; --service points a web service ("Wikidata",
// "Wikipedia", "GeoNames", "CerlSru", "LcLinkedData" ...) at another base, as the
// settings section "WebServices" does.
// Exit status: 0 when the digestion ran (whatever it added), 1 for a failing result or
// nothing digested, 2 for a usage or file error.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "driver_config.h"
#include "driver_input.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "session/preview.h"
#include "session/program_web_verifier.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "session/web_failures.h"
#include "scratch_folder.h"
#include "settings/conversions.h"
#include "settings/pellworth_state.h"
#include "settings/reset_properties.h"
#include "settings/settings_store.h"
#include "sources/gazetteers/gns_file.h"
#include "sources/viaf/viaf_class.h"
#include "sources/web/web_digestion.h"
#include "sources/webtab/cerl_record.h"
#include "sources/webtab/lc_linked_data.h"
#include "sources/webtab/web_tab_go.h"
#include "sources/wikimedia/wikidata_digestion.h"
#include "sources/wikimedia/wikipedia_digestion.h"
#include "validation/verification/web_verification.h"
#include "web/fetch/web_fetch.h"
#include "web/resources/web_resource_table.h"

#include <unistd.h>
#include "tests/silent_session_hosts.h"
#include "driver_options.h"

namespace {

// The dialog's default choice, taken at once.
struct DefaultChoice : SilentSessionView {
  ChoiceDialogResult ShowChoiceDialog(const ChoiceDialogRequest& request) override {
    return {"OK", request.PreChosen, request.Rows};
  }
  void ShowMessage(const std::string& text, const std::string& title) override {
    std::cerr << title << ": " << text << "\n";
  }
};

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

std::vector<std::string> FieldLines(Utf8MarcRecordClass& record) {
  std::vector<std::string> lines;
  for (const FieldView field : record.Fields()) {
    std::string line = std::string(field.Tag()) + " ";
    if (field.IsControl()) {
      line += std::string(field.ControlData());
    } else {
      line += std::string(field.Indicators()) + " ";
      for (const SubfieldView sub : field.Subfields()) line += "$" + std::string(sub.Code) + std::string(sub.Text);
    }
    lines.push_back(line);
  }
  return lines;
}

// The lines of the fields added; their number.
int ShowAddedLines(const std::vector<std::string>& before, Utf8MarcRecordClass& after) {
  std::multiset<std::string> old(before.begin(), before.end());
  int added = 0;
  for (const std::string& line : FieldLines(after)) {
    const auto it = old.find(line);
    if (it != old.end()) {
      old.erase(it);
      continue;
    }
    std::cerr << "+ " << line << "\n";
    ++added;
  }
  return added;
}

// Why a run added no field to the record.
void TellNothingTaken(const std::string& why) { std::cerr << "web_digest: nothing taken: " << why << "\n"; }

const char* const kWebDigestUsage =
    "usage: web_digest [--settings FILE] [--config DIR] [--service NAME=BASE]... "
    "--source VIAF|Wikidata|Wikipedia|GeoNames|GNIS|GNS|CERL|CODE --text TEXT "
    "[--immediate N] [--build670] [--secondary] [AUTHFILE]\n";

int Usage() {
  std::cerr << kWebDigestUsage;
  return 2;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The settings of the INI file, stored in the run's store and loaded as the window's
// start-up loads them (every option the window reads, its defaults where the file says
// nothing); the configuration folder may come from the file.
void ReadSettings(const std::string& settings, std::string& folder) {
  if (!settings.empty()) RunSettings::StoreFile(settings);
  PellworthClassCode::ResetProperties("");
  if (settings.empty()) return;
  auto value = [&](const char* section, const char* key) { return Ini::ReadIniValueOrEmpty(settings, section, key, 5000); };
  if (std::string base = value("WebServices", "Viaf"); !base.empty()) SetViafBase(base);
  // The one VIAF switch that is no option: the window asks it once a record.
  SharedViafClass().SetViafIgnoreLcInformation(SettingsText::IsTruthWord(value("General", "ViafIgnoreLcInformation")));
  if (std::string f = value("General", "FldOrderFolder"); !f.empty()) folder = f;
}

// The web failures the digestion said in the message list, one line each ("VIAF gave no
// usable answer (...); nothing was taken from it."), after the list's own header.
void ShowWebFailures() {
  const std::vector<std::string>& lines = Session().MessageLines;
  const auto header = std::find(lines.begin(), lines.end(), kWebServicesHeader);
  if (header == lines.end()) return;
  for (auto line = header + 1; line != lines.end(); ++line) std::cerr << *line << "\n";
}

// Wikipedia, GNIS and GNS digest into the session's record; what the review hands back is the result.
int DigestWebTabSource(const std::string& source, const std::string& text, Utf8MarcRecordClass& record) {
  const std::string folder = PellworthState().FldOrderFolder;
  RecreateEngineState();
  ResetSessionState();
  // The fresh engine state holds the defaults: the run's stored options again.
  PellworthClassCode::ResetProperties("");
  PellworthState().FldOrderFolder = folder;
  PellworthState().WikimediaUseHelperPanel = true;
  Session().SessionSlots[0].SetRecordText(record.MarcRecordOut());
  for (const FieldView field : record.FindFields("1XX")) {
    const std::string tag(field.Tag());
    Session().SessionHeadingType = tag == "100" ? 4 : tag == "151" ? 7 : (tag == "110" || tag == "111") ? 5 : 6;
    break;
  }
  DefaultChoice view;
  SetSessionView(&view);
  AcceptAll accept;
  SetWebDigestionViaf(&accept);
  std::string result;
  SetWebDigestionFinish([&](Utf8MarcRecordClass& working, int, const std::string&) { result = working.MarcRecordOut(); });
  WebTabChoices choices;
  choices.suggestSecondaryUses = true;
  const auto start = std::chrono::steady_clock::now();
  Utf8MarcRecordClass working, gathered;
  if (source == "WIKIPEDIA") {
    HandleWebResource1::DigestWebResourceByKind(2, text);
  } else if (source == "GNIS") {
    HandleWebResource1::DigestWebResourceByKind(15, ReadWhole(text));
  } else if (source == "GNS") {
    HandleWebResource1::ImportGnsFile(working, gathered, text);
  }
  const long ms = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  SetWebDigestionViaf(nullptr);
  SetWebDigestionFinish(nullptr);
  SetSessionView(nullptr);
  if (result.empty()) {
    ShowWebFailures();
    std::cerr << "nothing digested (" << ms << " ms)\n";
    TellNothingTaken("the " + source + " page gave no record to review (not found, not reached, or nothing "
                     "the digestion reads; a message above says which when the window would show one)");
    return 1;
  }
  const std::vector<std::string> before = FieldLines(record);
  Utf8MarcRecordClass out;
  out.SetMarcRecordIn(result);
  ShowAddedLines(before, out);
  std::fwrite(result.data(), 1, result.size(), stdout);
  std::cerr << source << ": " << ms << " ms\n";
  return 0;
}

// Go on the Web tab with the record in the session; 0 when it ran, 1 when it was refused,
// 2 when the code names no source.
// With asShown, the check boxes are also ticked where the tab ticks them for the source.
int RunGo(const std::string& source, const std::string& text, int immediate, bool build670, bool secondary,
          bool asShown, Utf8MarcRecordClass& working) {
  PellworthClassCode::BuildWebResourceTable(false);
  HandleWebResource1::WebTabGoInput input;
  const std::vector<WebResourceRow>& rows = WebResourceTable();
  for (size_t i = 0; i < rows.size(); ++i)
    if (UpperAscii(rows[i].code) == source) input.selectedRow = static_cast<int>(i);
  if (input.selectedRow < 0) {
    std::cerr << "web_digest: no Web-tab source " << source << "\n";
    return 2;
  }
  const WebResourceRow& row = rows[static_cast<size_t>(input.selectedRow)];
  input.boxText = text;
  input.immediateFrameShown = row.defaultUse >= 0;
  input.immediateOption = immediate;
  input.build670 = build670 || (asShown && row.build670.offered && row.build670.on);
  input.suggestSecondaryUses = secondary || (asShown && row.secondary.offered && row.secondary.on);
  Session().SessionSlots[0].SetRecordText(working.MarcRecordOut());
  input.headingType = SessionFields().Preview_HeadingType(working);
  Session().SessionHeadingType = input.headingType;
  // The window's own finish (validation with its changes, the record back in the session).
  SetWebDigestionFinish(nullptr);
  DefaultChoice view;
  SetSessionView(&view);
  const std::vector<std::string> before = FieldLines(working);
  HandleWebResource1::WebTabWindow window;
  const HandleWebResource1::WebTabGoEnd end = HandleWebResource1::RunWebTabGo(input, window);
  SetWebDigestionFinish(nullptr);
  SetSessionView(nullptr);
  working.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
  const int added = ShowAddedLines(before, working);
  ShowWebFailures();
  const std::string out = working.MarcRecordOut();
  std::fwrite(out.data(), 1, out.size(), stdout);
  using End = HandleWebResource1::WebTabGoEnd;
  if (added == 0) {
    switch (end) {
      case End::Busy: TellNothingTaken("another command was running"); break;
      case End::EmptyBox: TellNothingTaken("no text was given for the source (--text)"); break;
      case End::NothingAsked: TellNothingTaken(HandleWebResource1::NothingAskedMessage(input)); break;
      case End::NotAPerson: TellNothingTaken("the source is for personal names and the heading is not one"); break;
      default: TellNothingTaken("the source gave nothing the record lacks (a message above says why, when the window would show one)");
    }
  }
  return end == End::Busy || end == End::EmptyBox || end == End::NothingAsked || end == End::NotAPerson ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  RunSettings run("web_digest");
  std::string settings, source, text, file, config;
  int immediate = HandleWebResource1::kImmediateNone;
  bool build670 = false, secondary = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--immediate" && i + 1 < argc) {
      immediate = std::atoi(argv[++i]);
    } else if (arg == "--build670") {
      build670 = true;
    } else if (arg == "--secondary") {
      secondary = true;
    } else if (arg == "--settings" && i + 1 < argc) {
      settings = argv[++i];
    } else if (arg == "--source" && i + 1 < argc) {
      source = UpperAscii(argv[++i]);
    } else if (arg == "--text" && i + 1 < argc) {
      text = argv[++i];
    } else if (arg == "--config" && i + 1 < argc) {
      config = argv[++i];
    } else if (arg == "--service" && i + 1 < argc) {
      const std::string pair = argv[++i];
      const size_t eq = pair.find('=');
      if (eq == std::string::npos) return Usage();
      PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, pair.substr(0, eq),
                                           pair.substr(eq + 1));
    } else if (RefusedOption("web_digest", arg, kWebDigestUsage)) {
      return 2;
    } else {
      file = arg;
    }
  }
  static const std::set<std::string> kSources = {"WIKIPEDIA", "GNIS", "GNS"};
  if (source.empty() || text.empty()) return Usage();

  std::string folder = DARO_CONFIG_DIR;
  ReadSettings(settings, folder);
  if (!config.empty()) folder = config;
  if (!ConfigurationFolderUsable("web_digest", folder)) return 1;
  PellworthState().FldOrderFolder = folder;
  WebVerifier().SetConfigurationFilePath(folder + "/");
  WebVerifier().InstallField024ConfigurationReader();
  // As the window's start-up: the program's verifier, and the validator configured from
  // it and the options (the finish's changes: the $0 of a coded 377 among them).
  InstallProgramWebVerifier();
  Preview_InitializeMyCertan();

  Utf8MarcRecordClass record;
  record.SetCharacterSetOut("U");
  if (!file.empty()) {
    // The first record of the file (ISO 2709, segmented or MARCXML).
    DriverInput input("web_digest");
    if (!input.Open(file)) return 1;
    std::string iso;
    if (!input.Next(iso)) {
      std::cerr << "web_digest: no record in " << file << "\n";
      return 1;
    }
    record.SetMarcRecordIn(iso);
    input.TellRecordAsRead(record, iso);
  } else {
    record.NewRecord("z", "n");
    record.FldAdd("100", "1 ", Sf('a') + "Xx, Yy");
  }
  record.SetFldOrderFolder(folder);
  // These four take the Web tab's own Go, as the window does: its review, its 670 and
  // its follow-ups, the dialogs' default choices.
  static const std::set<std::string> kGoSources = {"VIAF", "WIKIDATA", "GEONAMES", "CERL"};
  if (kGoSources.count(source)) return RunGo(source, text, immediate, build670, secondary, true, record);
  if (!kSources.count(source)) return RunGo(source, text, immediate, build670, secondary, false, record);
  return DigestWebTabSource(source, text, record);
}
