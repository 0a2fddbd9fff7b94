#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/events.h"
#include "platform/files.h"
#include "record/text/text_helpers.h"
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
  const std::filesystem::path file = FindFileNoCase(folder, "ISO3166.cfg");
  std::string content;
  if (file.empty() || !ReadWholeFile(file, content)) return;
  table.filled = true;
  table.names.clear();
  size_t from = 0;
  while (from < content.size()) {
    size_t end = content.find('\n', from);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(from, end - from);
    from = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    YieldToEvents();
    const size_t tab = line.find('\t');
    const std::string code = line.substr(0, tab);
    std::string name;
    if (tab != std::string::npos) {
      name = line.substr(tab + 1);
      const size_t second = name.find('\t');
      if (second != std::string::npos) name.resize(second);
    }
    table.names.emplace(code, name);
  }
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
