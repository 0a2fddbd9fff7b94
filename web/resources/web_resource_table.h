#pragma once

// The web sources of the "Web" tab: one row per source, in the order of the tab's list
// and of the options dialog. Each row keeps the key of its value in settings section
// "Web" (`settingsKey`), so that a source put among them moves no stored choice.

#include <string>
#include <vector>

class Utf8MarcRecordClass;

// One choice of a source: whether the source offers it, and whether it is on.
struct WebResourceOption {
  bool offered = false;
  bool on = false;
};

struct WebResourceRow {
  std::string name;  // the label shown in the lists
  std::string code;  // finds the source's $2 code in the verifier's configuration
  int type = 0;      // selects the digester run by "&Go"
  int defaultUse = -1;  // -1: no "Default use" choice; 19: none
  WebResourceOption text;         // "Text?": the fetched record on the Texts tab
  WebResourceOption build670;     // "670?"
  WebResourceOption secondary;    // "Secondary?": suggest secondary uses
  WebResourceOption add024;       // "024?": an 024 for the source itself
  WebResourceOption internal024;  // "Create 024s for sources identified internally"
  int optionsPage = 0;
  int optionCount = 0;  // offered items among the default use and the five options
  bool notAWebPage = false;
  std::string launchCaption, launchPage, helpAnchor, pasteInstructions;
  std::string settingsKey;  // the key of its value in section "Web"
};

// The rows, in list order (alphabetical by label).
enum WebResourceRowIndex : int {
  kWebAat,
  kWebCanadianGeographic,
  kWebCerl,
  kWebFindAGrave,
  kWebGeoNames,
  kWebGnis,
  kWebGns,
  kWebLinkedLc,
  kWebMesh,
  kWebOpenVivo,
  kWebOther,
  kWebTgn,
  kWebUlan,
  kWebViaf,
  kWebWikidata,
  kWebWikipedia,
  kWebZ3950,
  kWebResourceRowCount
};
inline constexpr int kWebResourceRows = kWebResourceRowCount;
inline constexpr const char* kWebResourceSection = "Web";

std::vector<WebResourceRow>& WebResourceTable();
// The row shown on each options page (index = page number).
const std::vector<int>& WebResourcePageRows();
// The row the "Web" tab shows first: the first row whose kind (`type`) is the option
// DefaultWebResource; for a negative option the first row of kind 3 (Wikidata); row 0
// when no row has the kind.
int DefaultWebSourceRow(int defaultWebResource);

namespace PellworthClassCode {

// `refresh` false (start-up): builds the rows, works out the option counts and reads
// the cataloguer's choices from section "Web". `refresh` true (start of an authority
// operation): "024?" becomes offered exactly for the sources the verifier's
// configuration gives a $2 code; nothing else changes.
void BuildWebResourceTable(bool refresh);
// Writes section "Web", one value per row.
void SaveWebResources(const std::string& application);

}  // namespace PellworthClassCode

// Puts the build and the save behind the option set's hooks.
void InstallWebResourceTable();
