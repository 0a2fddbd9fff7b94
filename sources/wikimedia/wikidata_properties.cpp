/*
 * Looks up single Wikidata properties in the configuration folder's table and keeps each answer,
 * found or not, until the cache is reset. A first look-up has the file checked, reads the row,
 * splits it at its tabs and stores it; later ones copy the stored row. Whether the source is a
 * default one depends on the session's heading type, so that is worked out on every call and not
 * kept. The check of the extra label files is separate and fills no row.
 */
#include "sources/wikimedia/wikidata_properties.h"

#include <filesystem>
#include <unordered_map>
#include <vector>

#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "settings/configuration_notices.h"
#include "record/text/utli_misc_non_utf8.h"
#include "session/session_state.h"
#include "settings/config_lists.h"

namespace {

// The map gives a row's index in the vector and the two are only valid together. Index 0 is a
// blank row that is never handed out: the first property goes to 1, and `used` is the last index
// filled.
struct PropertyCache {
  std::unordered_map<std::string, size_t> position;
  std::vector<WikidataPropertyRow> rows = std::vector<WikidataPropertyRow>(1);
  size_t used = 0;
};

PropertyCache& Cache() {
  static PropertyCache cache;
  return cache;
}

// Each list begins and ends with a blank, as the search for a code between two blanks needs; a new
// code must keep to that. The list for type 4 is the default one with cerl added.
const char* DefaultSources(int headingType) {
  switch (headingType) {
    case 4: return " wikidata isni orcid viaf gettyulan worldcat cerl ";
    case 5: return " wikidata viaf isni ";
    case 7: return " wikidata worldcat geonames gettytgn ";
    case 2:
    case 3:
    case 6: return " wikidata viaf worldcat musicbrainz bbcth dbpedia fast ";
    default: return " wikidata isni orcid viaf gettyulan worldcat ";
  }
}

// Positions count from 1, so the first flag is at 1 and the last at 4.
bool FlagAt(const std::string& flags, long position) { return IsTrue(Mid(flags, position, 1)); }

// The key of both property files: a code as the entity document writes it (P214).
std::string PropertyCodeProblem(std::string_view key) {
  // The length is tested first, so that key[0] exists. P214 passes; "P", "p214" and "P21a" do not.
  if (key.size() < 2 || key[0] != 'P' || key.find_first_not_of("0123456789", 1) != std::string_view::npos)
    return "the key is not a property code (P and digits)";
  return "";
}

}  // namespace

void CheckWikidataExtraLabelFiles() {
  // The user's file, which the program writes, and the configuration folder's beside it.
  const std::filesystem::path user = Ini::IniFilePath(kWikimediaExtraLabelFile);
  for (const std::filesystem::path& folder : {user.parent_path(), std::filesystem::path(ConfigurationFolder())}) {
    // An empty folder would leave only the bare file name to look for, so it is passed over.
    if (folder.empty()) continue;
    CheckIniConfigurationText(
        folder, kWikimediaExtraLabelFile, {"PCodes"},
        "Labels of Wikidata properties it lacks are fetched from Wikidata again.",
        [](std::string_view, std::string_view key, std::string_view value) -> std::string {
          if (std::string why = PropertyCodeProblem(key); !why.empty()) return why;
          // The label is read as one line of text: a tab or a control character would go
          // into the gathered elements' names.
          if (TrimBlanks(std::string(value)).empty()) return "the row gives no label";
          return ConfigurationTextProblem(value);
        });
  }
}

// Map, rows and count are replaced together, since old positions would point into the new, nearly
// empty vector. Rows already given to callers are copies and stay as they are.
void ResetWikidataPropertyCache() { Cache() = PropertyCache{}; }

namespace HandleWebResource1 {

bool IsDefaultIdentifierSourceFor(const std::string& sourceCode, int headingType) {
  if (sourceCode.empty()) return false;
  // The blanks make it a whole-word match that minds case: "viaf" is found, "via" and "VIAF" are
  // not.
  return std::string(DefaultSources(headingType)).find(" " + sourceCode + " ") != std::string::npos;
}

bool IsDefaultIdentifierSource(const std::string& sourceCode) {
  return IsDefaultIdentifierSourceFor(sourceCode, Session().SessionHeadingType);
}

void LookUpWikidataProperty(const std::string& propertyCode, WikidataPropertyRow& row) {
  PropertyCache& cache = Cache();
  if (auto found = cache.position.find(propertyCode); found != cache.position.end()) {
    row = cache.rows[found->second];
  } else {
    // The caller's row may still hold another property. If the file has no row for this code,
    // these blank values with NotDefined true are what is returned and cached.
    row = WikidataPropertyRow{};
    CheckIniConfigurationText(
        ConfigurationFolder(), kWikimediaPropertyFile, {"PCodes"}, "Wikidata properties it lists are not used.",
        [](std::string_view, std::string_view key, std::string_view value) -> std::string {
          if (std::string why = PropertyCodeProblem(key); !why.empty()) return why;
          // label, source code, targets and four flags of T or F
          size_t tabs = 0;
          for (const char c : value) tabs += c == '\t';
          const size_t last = value.rfind('\t');
          // The flags are what follows the last tab. Without a tab they are empty and fail the
          // length test below.
          const std::string_view flags = last == std::string_view::npos ? std::string_view() : value.substr(last + 1);
          if (tabs != 3 || flags.size() != 4 || flags.find_first_not_of("TF") != std::string_view::npos)
            return "the row is not a label, a source code, the targets and four flags of T or F apart by tabs";
          return "";
        });
    const std::string file = (std::filesystem::path(ConfigurationFolder()) / kWikimediaPropertyFile).string();
    std::string value = Ini::ReadIniValueOrEmpty(file, "PCodes", propertyCode, 1000);
    // A row in "PCodes" wins over one in "NotDefinedYet", and a row from either section counts as
    // defined.
    if (value.empty()) value = Ini::ReadIniValueOrEmpty(file, "NotDefinedYet", propertyCode, 1000);
    if (!value.empty()) {
      std::string flags;
      // Each call takes the piece before the next tab off `value`, so the order of the calls is
      // the order of the columns. With flags "TFTT" the property is used, Flag2 is off, and the
      // last two are on.
      UtliMiscNonUtf8::SplitAtFirst(value, row.Label, "\t");
      UtliMiscNonUtf8::SplitAtFirst(value, row.SourceCode, "\t");
      UtliMiscNonUtf8::SplitAtFirst(value, row.Targets, "\t");
      UtliMiscNonUtf8::SplitAtFirst(value, flags, "\t");
      row.UseProperty = FlagAt(flags, 1);
      row.Flag2 = FlagAt(flags, 2);
      row.UriPossible = FlagAt(flags, 3);
      row.SourceCodeKnown = FlagAt(flags, 4);
      row.NotDefined = false;
    }
    row.PropertyCode = propertyCode;
    // Keeps room for the index about to be filled: the vector grows from 1 to 26 at the first
    // property and to 51 when the 26th is stored.
    if (cache.used + 1 >= cache.rows.size()) cache.rows.resize(cache.rows.size() + 25);
    cache.rows[++cache.used] = row;
    cache.position[propertyCode] = cache.used;
  }
  row.PropertyCode = propertyCode;
  // Set after the row is stored, so the cached copy does not carry an answer that belongs to one
  // heading type.
  row.DefaultSource = row.SourceCodeKnown && IsDefaultIdentifierSource(row.SourceCode);
}

}  // namespace HandleWebResource1
