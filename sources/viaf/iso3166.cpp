/*
 * Turns an ISO 3166 country code into the name given by a tab-separated configuration file. One
 * table, shared by the look-up and the forgetting, is filled at the first look-up and serves later
 * ones from memory. Forgetting drops the rows and the flag together, so the next look-up reads the
 * file again.
 */
#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/events.h"
#include "platform/files.h"
#include "record/text/text_helpers.h"
#include "settings/configuration_notices.h"
#include "settings/pellworth_state.h"
#include "sources/viaf/viaf_class.h"

namespace {

struct CountryTable {
  bool filled = false;
  std::unordered_map<std::string, std::string> names;
};

CountryTable& Table() {
  static CountryTable table;
  return table;
}

// The table is kept once the file was read; a file that could not be read is tried
// again at the next look-up (it may have been out of reach for a moment).
void FillTable() {
  CountryTable& table = Table();
  std::string folder = ViafState().ConfigFolder;
  if (folder.empty()) folder = PellworthState().FldOrderFolder;
  std::string content;
  if (!ReadConfigurationText(folder, "ISO3166.cfg", content, "Country codes of ISO 3166 are given no names.")) return;
  table.filled = true;
  table.names.clear();
  ConfigurationRowProblems problems(FindFileNoCase(folder, "ISO3166.cfg"));
  ForEachConfigurationRow(content, [&](long number, std::string_view row) {
    YieldToEvents();
    if (TrimBlanks(std::string(row)).empty()) return;
    const size_t tab = row.find('\t');
    if (tab == std::string_view::npos) {
      problems.Add(number, "the row is not a code, a tab and a name");
      return;
    }
    const std::string_view code = row.substr(0, tab);
    std::string name(row.substr(tab + 1));
    // A second tab ends the name and what follows is dropped: "FR", tab, "France", tab, "x" gives
    // "France".
    const size_t second = name.find('\t');
    if (second != std::string::npos) name.resize(second);
    if (const std::string why = ConfigurationTextProblem(name); !why.empty()) {
      problems.Add(number, why);
      return;
    }
    // For a repeated code emplace keeps the first row, without a notice. The code is stored as
    // written, so a look-up must match it in case and blanks.
    table.names.emplace(std::string(code), name);
  });
  problems.Tell();
}

}  // namespace

namespace ViafClassAssistant1 {

std::string Iso3166CountryName(const std::string& code) {
  if (!Table().filled) FillTable();
  const auto it = Table().names.find(code);
  return it == Table().names.end() ? std::string() : it->second;
}

void ForgetIso3166Table() {
  Table().filled = false;
  Table().names.clear();
}

}  // namespace ViafClassAssistant1
