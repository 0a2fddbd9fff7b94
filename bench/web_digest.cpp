// web_digest [--settings FILE] --source VIAF --text ID AUTHFILE
// Digests a web source into the first record of AUTHFILE as the Web tab does, taking the
// lines the selection dialog chooses by default: the record goes to standard output as
// ISO 2709, and standard error gets one line per added field ("+ tag ind text", "$" for
// the delimiter), then the result code and its message.
// FILE is an INI file: section "WebServices", key Viaf (the service's base address);
// section "General", keys Viaf670Retention, ViafBoldOption, ViafBoldTags, ViafIsni510To373,
// SeparateVariantsWithSemicolons, ViafIgnoreRelatedTitles, FldOrderFolder (the
// configuration folder; the shipped one by default) and ViafIgnoreLcInformation.
// Exit status: 0 when the digestion ran (whatever it added), 1 for a failing result, 2 for
// a usage or file error.

#include <cstdio>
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
#include "sources/viaf/viaf_class.h"
#include "validation/verification/web_verification.h"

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
  std::cerr << "usage: web_digest [--settings FILE] --source VIAF --text ID AUTHFILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string settings, source, text, file;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--settings") && i + 1 < argc)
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
  if (file.empty() || UpperAscii(source) != "VIAF") return Usage();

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
  std::string message;
  const long result =
      SharedViafClass().ViafAddInfo(text, working, scratch, options.Viaf670Retention, message, true, true);
  SetSessionView(nullptr);

  std::multiset<std::string> old(before.begin(), before.end());
  for (const std::string& line : FieldLines(working)) {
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
  const std::string out = working.MarcRecordOut();
  std::fwrite(out.data(), 1, out.size(), stdout);
  const std::string explained = ViafResultMessage(result, message);
  std::cerr << "result " << result << (explained.empty() ? "" : ": " + explained) << "\n";
  return result >= 0 || result == -3 ? 0 : 1;
}
