// web_digest [--settings FILE] --source CODE --text TEXT [--immediate N] [--build670]
//            [--secondary] AUTHFILE
// Digests a web source into the first record of AUTHFILE as the Web tab does, taking the
// lines the selection dialog chooses by default: the record goes to standard output as
// ISO 2709, and standard error gets one line per added field ("+ tag ind text", "$" for
// the delimiter), then the result code and its message. CODE is the short code of a
// source of the Web tab (VIAF, LINKEDLC, TGN, ULAN, AAT, MESH, CanGeog, OpenVivo, ...):
// VIAF runs the VIAF digestion itself; every other code runs the Web tab's Go headless,
// with the immediate-use option N (19, none, by default) and the two check boxes, and
// answers every question No. Its settings live in a folder of their own for the run:
// keys of section "WebServices" in FILE (LcLinkedData, LcPermalink, Getty, GettyAnswers,
// CanadianNames, CanadianNamesAnswers, Mesh, OpenVivo, Devi, Viaf) point the services
// elsewhere.
// FILE is an INI file: section "WebServices", key Viaf (the service's base address);
// section "General", keys Viaf670Retention, ViafBoldOption, ViafBoldTags, ViafIsni510To373,
// SeparateVariantsWithSemicolons, ViafIgnoreRelatedTitles, FldOrderFolder (the
// configuration folder; the shipped one by default) and ViafIgnoreLcInformation.
// Exit status: 0 when the digestion ran (whatever it added), 1 for a failing result, 2 for
// a usage or file error.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "session/session_view.h"
#include "settings/conversions.h"
#include "settings/pellworth_state.h"
#include "sources/files/marc_file.h"
#include "session/preview.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "settings/settings_store.h"
#include "sources/viaf/viaf_class.h"
#include "sources/web/web_digestion.h"
#include "sources/webtab/lc_linked_data.h"
#include "sources/webtab/web_tab_go.h"
#include "validation/verification/web_verification.h"
#include "web/fetch/web_fetch.h"
#include "web/resources/web_resource_table.h"

#include <filesystem>
#include <unistd.h>

namespace {

// The dialog's default choice, taken at once.
struct DefaultChoice : SessionView {
  ChoiceDialogResult ShowChoiceDialog(const ChoiceDialogRequest& request) override {
    return {"OK", request.PreChosen};
  }
  void ShowMessage(const std::string& text, const std::string& title) override {
    std::cerr << title << ": " << text << "\n";
  }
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

int Usage() {
  std::cerr << "usage: web_digest [--settings FILE] --source CODE --text TEXT [--immediate N] [--build670] "
               "[--secondary] AUTHFILE\n";
  return 2;
}

void PrintAddedLines(const std::vector<std::string>& before, Utf8MarcRecordClass& after) {
  std::multiset<std::string> old(before.begin(), before.end());
  for (const std::string& line : FieldLines(after)) {
    const auto it = old.find(line);
    if (it != old.end()) {
      old.erase(it);
      continue;
    }
    std::string shown = line;
    for (char& c : shown)
      if (c == '\x1F') c = '$';
    std::cerr << "+ " << shown << "\n";
  }
}

// Go on the Web tab with the record in the session; 0 when it ran, 1 when it was refused.
int RunGo(const std::string& source, const std::string& text, int immediate, bool build670, bool secondary,
          Utf8MarcRecordClass& working) {
  PellworthClassCode::BuildWebResourceTable(false);
  HandleWebResource1::WebTabGoInput input;
  const std::vector<WebResourceRow>& rows = WebResourceTable();
  for (size_t i = 0; i < rows.size(); ++i)
    if (UpperAscii(rows[i].code) == UpperAscii(source)) input.selectedRow = static_cast<int>(i);
  if (input.selectedRow < 0) {
    std::cerr << "web_digest: no Web-tab source " << source << "\n";
    return 2;
  }
  const WebResourceRow& row = rows[static_cast<size_t>(input.selectedRow)];
  input.boxText = text;
  input.immediateFrameShown = row.defaultUse >= 0;
  input.immediateOption = immediate;
  input.build670 = build670;
  input.suggestSecondaryUses = secondary;
  Session().SessionSlots[0].RecordText = working.MarcRecordOut();
  input.headingType = SessionFields().Preview_HeadingType(working);
  Session().SessionHeadingType = input.headingType;
  SetWebDigestionFinish([](Utf8MarcRecordClass& record, int, const std::string&) {
    Session().SessionSlots[0].RecordText = record.MarcRecordOut();
  });
  HandleWebResource1::WebTabWindow window;
  const HandleWebResource1::WebTabGoEnd end = HandleWebResource1::RunWebTabGo(input, window);
  SetWebDigestionFinish(nullptr);
  working.SetMarcRecordIn(Session().SessionSlots[0].RecordText);
  using End = HandleWebResource1::WebTabGoEnd;
  return end == End::Busy || end == End::EmptyBox || end == End::NothingAsked || end == End::NotAPerson ? 1 : 0;
}

// A settings folder for this run only, removed at the end.
struct RunSettings {
  RunSettings() {
    std::string pattern = (std::filesystem::temp_directory_path() / "web_digest-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
      folder = pattern;
      ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
  }
  ~RunSettings() {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
  std::string folder;
};

}  // namespace

int main(int argc, char** argv) {
  std::string settings, source, text, file;
  int immediate = HandleWebResource1::kImmediateNone;
  bool build670 = false, secondary = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--immediate") && i + 1 < argc)
      immediate = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--build670"))
      build670 = true;
    else if (!std::strcmp(argv[i], "--secondary"))
      secondary = true;
    else if (!std::strcmp(argv[i], "--settings") && i + 1 < argc)
      settings = argv[++i];
    else if (!std::strcmp(argv[i], "--source") && i + 1 < argc)
      source = argv[++i];
    else if (!std::strcmp(argv[i], "--text") && i + 1 < argc)
      text = argv[++i];
    else if (argv[i][0] == '-')
      return Usage();
    else
      file = argv[i];
  }
  if (file.empty() || source.empty()) return Usage();
  const bool viaf = UpperAscii(source) == "VIAF";
  RunSettings run;

  std::string folder = DARO_CONFIG_DIR;
  PellworthClassCodeState& options = PellworthState();
  options.Viaf670Retention = 2;
  options.ViafBoldOption = 2;
  options.ViafIsni510To373 = true;
  if (!settings.empty()) {
    auto value = [&](const char* section, const char* key) { return Ini::ReadIniValueOrEmpty(settings, section, key, 5000); };
    if (std::string base = value("WebServices", "Viaf"); !base.empty()) SetViafBase(base);
    if (std::string n = value("General", "Viaf670Retention"); !n.empty())
      options.Viaf670Retention = static_cast<int>(SettingsText::LeadingInteger32(n));
    if (std::string n = value("General", "ViafBoldOption"); !n.empty())
      options.ViafBoldOption = static_cast<int>(SettingsText::LeadingInteger32(n));
    options.ViafBoldTags = value("General", "ViafBoldTags");
    if (std::string f = value("General", "ViafIsni510To373"); !f.empty()) options.ViafIsni510To373 = SettingsText::IsTruthWord(f);
    ViafPushes().SeparateVariantsWithSemicolons = SettingsText::IsTruthWord(value("General", "SeparateVariantsWithSemicolons"));
    ViafPushes().ViafIgnoreRelatedTitles = SettingsText::IsTruthWord(value("General", "ViafIgnoreRelatedTitles"));
    SharedViafClass().SetViafIgnoreLcInformation(SettingsText::IsTruthWord(value("General", "ViafIgnoreLcInformation")));
    if (std::string f = value("General", "FldOrderFolder"); !f.empty()) folder = f;
    for (const char* service : {"LcLinkedData", "LcPermalink", "Getty", "GettyAnswers", "CanadianNames",
                                "CanadianNamesAnswers", "Mesh", "OpenVivo", "Devi", "Viaf"})
      if (std::string base = value("WebServices", service); !base.empty())
        PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, service, base);
  }
  if (options.Viaf670Retention < 0 || options.Viaf670Retention > 3) options.Viaf670Retention = 0;
  options.FldOrderFolder = folder;
  WebVerifier().SetConfigurationFilePath(folder + "/");
  WebVerifier().InstallField024ConfigurationReader();

  Utf8MarcFileClass reader;
  reader.OpenFile(file);
  std::string iso;
  const bool read = reader.ReadNextRecord(iso);
  reader.CloseFile();
  if (!read) {
    std::cerr << "web_digest: no record in " << file << "\n";
    return 2;
  }
  Utf8MarcRecordClass working, scratch;
  working.SetCharacterSetOut("U");
  working.SetMarcRecordIn(iso);
  working.SetFldOrderFolder(folder);
  const std::vector<std::string> before = FieldLines(working);

  DefaultChoice view;
  SetSessionView(&view);
  if (!viaf) {
    const int status = RunGo(source, text, immediate, build670, secondary, working);
    SetSessionView(nullptr);
    if (status == 2) return 2;
    PrintAddedLines(before, working);
    const std::string out = working.MarcRecordOut();
    std::fwrite(out.data(), 1, out.size(), stdout);
    return status;
  }
  std::string message;
  const long result =
      SharedViafClass().ViafAddInfo(text, working, scratch, options.Viaf670Retention, message, true, true);
  SetSessionView(nullptr);

  PrintAddedLines(before, working);
  const std::string out = working.MarcRecordOut();
  std::fwrite(out.data(), 1, out.size(), stdout);
  const std::string explained = ViafResultMessage(result, message);
  std::cerr << "result " << result << (explained.empty() ? "" : ": " + explained) << "\n";
  return result >= 0 || result == -3 ? 0 : 1;
}
