/*
 * Builds the table of web sources that the cataloguer can choose from, and keeps the choices made
 * in it. BuiltRows gives the fixed rows; BuildWebResourceTable stores them in the module, indexes
 * them by options page and lays the saved settings over them, and SaveWebResources writes the
 * choices back. A refresh leaves the rows in place and only asks the verifier's configuration
 * again which sources offer a 024. InstallWebResourceTable connects building, saving and the check
 * of a source's kind to the option hooks. Until the first build the table is empty.
 */
#include "web/resources/web_resource_table.h"

#include <algorithm>

#include "record/text/text_helpers.h"
#include "settings/reset_hooks.h"
#include "settings/saved_settings.h"
#include "settings/settings_store.h"
#include "web/fetch/web_fetch.h"

namespace {

struct WebResourceModule {
  std::vector<WebResourceRow> rows;
  // The inverse of optionsPage: the index is a page, the value the row shown on it. It is filled
  // together with `rows` and has the same length.
  std::vector<int> pageRows;
};

// The one table that the functions below share. A rebuild replaces the vector in `rows`, so a
// reference to a single row must not be kept across it.
WebResourceModule& Module() {
  static WebResourceModule module;
  return module;
}

// The host of a service's address ("id.loc.gov"), without scheme or final "/".
std::string HostOf(const std::string& service) {
  std::string base = WebServiceBase(service);
  const size_t scheme = base.find("://");
  if (scheme != std::string::npos) base.erase(0, scheme + 3);
  const size_t path = base.find('/');
  if (path != std::string::npos) base.erase(path);
  return base;
}

// The host as the cataloguer reads it in a label ("geonames.org").
std::string ShownHost(const std::string& service) {
  std::string host = HostOf(service);
  return host.rfind("www.", 0) == 0 ? host.substr(4) : host;
}

// The pairs are {offered, on}. kOff is a choice the cataloguer gets but that starts unticked; kNo
// is one that the source does not have at all.
constexpr WebResourceOption kNo{false, false};
constexpr WebResourceOption kOn{true, true};
constexpr WebResourceOption kOff{true, false};

// Turns the columns of the table in BuiltRows into a row. The five options share one type, so a
// swapped pair still compiles: the order is text, 670, secondary, 024, internal 024. A
// `defaultUse` of -1 means that the source has no such option. `type` is the kind that
// DefaultWebSourceRow looks for, `code` is the name under which a refresh asks for the 024
// configuration, and `page` is an index into pageRows.
WebResourceRow Row(std::string settingsKey, std::string name, std::string code, int type, int defaultUse, WebResourceOption text,
                   WebResourceOption build670, WebResourceOption secondary, WebResourceOption add024,
                   WebResourceOption internal024, int page) {
  WebResourceRow row;
  row.settingsKey = std::move(settingsKey);
  row.name = std::move(name);
  row.code = std::move(code);
  row.type = type;
  row.defaultUse = defaultUse;
  row.text = text;
  row.build670 = build670;
  row.secondary = secondary;
  row.add024 = add024;
  row.internal024 = internal024;
  row.optionsPage = page;
  return row;
}

void Launch(WebResourceRow& row, const std::string& scheme, const std::string& service, const std::string& path,
            const std::string& caption, const std::string& anchor) {
  // A source without a service gets an empty address but still its help anchor. Otherwise the
  // address is put together from scheme, host and path, so "https", Wikipedia's host and
  // "/wiki/Main_Page" give the main page; an empty path ends the address at the host.
  row.launchPage = service.empty() ? "" : scheme + "://" + HostOf(service) + path;
  row.launchCaption = caption;
  row.helpAnchor = anchor;
}

// Reads no saved settings and leaves the module alone, which lets InstallWebResourceTable call it
// before the table exists. Hosts come from the configured service addresses, so labels, launch
// pages and instructions agree with each other.
std::vector<WebResourceRow> BuiltRows() {
  // A std::string rather than a literal, because "+" cannot join two string literals; the
  // instructions below depend on it.
  const std::string lf = "\n";
  const std::string linkedHost = HostOf("LcLinkedData");
  // Rows are placed by their kWeb index, not in the order of the lines. An index without a line of
  // its own would stay a default row, with no name, settings key or page of its own.
  std::vector<WebResourceRow> rows(kWebResourceRows);
  // A row's settings key (first) is the number it had when the keys were first stored; a
  // new source takes a key of its own, 17 on, wherever it stands in the list.
  rows[kWebAat] = Row("0", "AAT (Getty Art and Architecture thesaurus)", "AAT", 7, 19, kNo, kNo, kNo, kNo, kNo, 0);
  // Type, settings key and options page are three separate numberings: this source has type 10,
  // key "1" and page 1. Types and pages must each be unique, as both are used to find a row.
  rows[kWebCanadianGeographic] = Row("1", "Canadian geographic", "CanGeog", 10, 19, kOn, kOn, kOn, kNo, kNo, 1);
  rows[kWebCerl] = Row("2", "CERL thesaurus", "CERL", 6, -1, kOn, kOn, kOn, kNo, kNo, 2);
  rows[kWebFindAGrave] = Row("3", "Find a grave", "FindAGrave", 16, -1, kNo, kOff, kNo, kOff, kNo, 15);
  rows[kWebGeoNames] = Row("4", ShownHost("GeoNames") + " (anywhere in the world)", "GeoNames", 0, -1, kNo, kOn, kOn, kNo, kNo, 3);
  rows[kWebGnis] = Row("5", "GNIS (U.S. and Antarctica)", "GNIS", 1, -1, kNo, kOn, kOn, kNo, kNo, 4);
  rows[kWebGns] = Row("6", "GNS (Geographic Names Server; GeoNet)", "GNS", 17, -1, kNo, kOn, kNo, kNo, kNo, 16);
  rows[kWebLinkedLc] = Row("7", linkedHost, "LINKEDLC", 4, 19, kOn, kOn, kOn, kNo, kNo, 5);
  rows[kWebMesh] = Row("8", "MeSH (Medical subject headings)", "MESH", 11, 19, kNo, kNo, kNo, kNo, kNo, 6);
  // "024?" is on for when the verifier's configuration makes it offered.
  rows[kWebOpenVivo] = Row("9", "OpenVivo", "OpenVivo", 13, -1, kNo, kNo, kNo, {false, true}, kNo, 13);
  rows[kWebOther] = Row("10", "Other", "Other", 12, -1, kNo, kOn, kOn, kNo, kNo, 7);
  rows[kWebTgn] = Row("11", "TGN (Getty Thesaurus of geographic names)", "TGN", 8, 19, kOn, kOn, kOn, kNo, kNo, 8);
  rows[kWebUlan] = Row("12", "ULAN (Getty Universal list of artists' names)", "ULAN", 9, 19, kOn, kOn, kOn, kNo, kNo, 9);
  rows[kWebViaf] = Row("13", "VIAF (Virtual international authority file)", "VIAF", 5, -1, kNo, kOn, kOn, kNo, kOff, 10);
  rows[kWebWikidata] = Row("14", "Wikidata", "Wikidata", 3, -1, kNo, kOn, kOn, kOn, kOn, 11);
  rows[kWebWikipedia] = Row("15", "Wikipedia (English-language)", "Wikipedia", 2, -1, kNo, kOn, kOn, kNo, kNo, 12);
  rows[kWebZ3950] = Row("16", "Z39.50", "Z3950", 14, -1, kOn, kNo, kNo, kNo, kNo, 14);
  rows[kWebZ3950].notAWebPage = true;

  Launch(rows[kWebAat], "http", "Getty", "/research/tools/vocabularies/aat/index.html",
         "Click here to launch AAT in a web browser", "#webtabaat");
  Launch(rows[kWebCanadianGeographic], "http", "CanadianNames", "/geogratis/en/search",
         "Click here to launch the Canadian geographic web site in a web browser", "#webtabcanadiangeographic");
  Launch(rows[kWebCerl], "https", "Cerl", "/cgi-bin/search.pl", "Click here to launch CERL in a web browser", "#webtabcerl");
  Launch(rows[kWebFindAGrave], "https", "FindAGrave", "", "Click here to launch Find a Grave in a web browser",
         "#webtabfindagrave");
  Launch(rows[kWebGeoNames], "http", "GeoNames", "/", "Click here to launch GeoNames in a web browser", "#webtabgeonames");
  Launch(rows[kWebGnis], "https", "Gnis", "/apps/gaz-domestic/public/search/names",
         "Click here to launch GNIS in a web browser", "#webtabgnis");
  Launch(rows[kWebGns], "https", "Gns", "/geonames/GeographicNamesSearch/", "Click here to launch GNS in a web browser",
         "#webtabgns");
  Launch(rows[kWebLinkedLc], "http", "LcLinkedData", "", "Click here to launch " + linkedHost + " in a web browser",
         "#webtablinkedlc");
  Launch(rows[kWebMesh], "", "", "", "", "#webtabmesh");
  Launch(rows[kWebOpenVivo], "http", "OpenVivo", "", "Click here to launch OpenVivo in a browser", "#webtabopenvivo");
  Launch(rows[kWebOther], "", "", "", "", "#webtabother");
  Launch(rows[kWebTgn], "http", "Getty", "/research/tools/vocabularies/tgn/index.html",
         "Click here to launch TGN in a web browser", "#webtabtgn");
  Launch(rows[kWebUlan], "http", "Getty", "/research/tools/vocabularies/ulan/index.html",
         "Click here to launch ULAN in a web browser", "#webtabulan");
  Launch(rows[kWebViaf], "http", "Viaf", "", "Click here to launch VIAF in a web browser", "#webtabviaf");
  Launch(rows[kWebWikidata], "https", "Wikidata", "/wiki/Wikidata:Main_Page", "Click here to launch Wikidata in a web browser",
         "#webtabwikipediawikimedia");
  Launch(rows[kWebWikipedia], "https", "Wikipedia", "/wiki/Main_Page",
         "Click here to launch the English Wikipedia in a web browser", "#webtabwikipedia2");
  Launch(rows[kWebZ3950], "", "", "", "", "#webtabdevi");

  // MeSH, "Other" and Z39.50 get no instructions here; they are also the rows launched without an
  // address.
  rows[kWebAat].pasteInstructions =
      "Copy and paste either just the AAT identifier (number), or the URL for the AAT display page, into the box below.";
  rows[kWebCanadianGeographic].pasteInstructions =
      "Copy and paste either just the identifier (a string of letters), or the URL for the display page for a place, "
      "into the box below.";
  rows[kWebCerl].pasteInstructions =
      "Copy and paste either just the CERL identifier (number), or the URL for the CERL search results page for an "
      "individual place, into the box below.";
  rows[kWebFindAGrave].pasteInstructions = "EITHER" + lf + "   1) Paste the URL from a " + ShownHost("FindAGrave") +
                              " display page into the box below" + lf + "OR" + lf +
                              "   2) Copy the entire source code for the page to the clipboard" + lf + lf +
                              "After doing one of these, click the 'Go' button.";
  rows[kWebGeoNames].pasteInstructions = "Copy and paste the identifier (a long number) from a " + ShownHost("GeoNames") +
                              " display page into the box below.";
  rows[kWebGnis].pasteInstructions = "Go to the 'Summary' display for the feature of interest." + lf + lf +
                              "Select the entire text of the 'Summary' display." + lf + lf +
                              "Copy the selected text into the clipboard (Ctrl+C)." + lf + lf + lf + lf +
                              "After copying the text into the clipboard, click the 'Go' button.";
  rows[kWebGns].pasteInstructions =
      "Select ONE line from the GNS search results, and export that single line as CSV text (use 'Detailed - "
      "Default,' not 'Simplified - Default')" + lf + lf + "Open the downloaded ZIP file, and extract from it the CSV file" +
      lf + lf + "Use the 'Browse' button to find the CSV file" + lf + lf + "Click the 'Go' button";
  rows[kWebLinkedLc].pasteInstructions =
      "Copy and paste the complete " + linkedHost + " URL for the display of a single heading into the box below.";
  rows[kWebOpenVivo].pasteInstructions =
      "Copy and paste the complete URL for the OpenVivo display of a single person into the box below. The URL must "
      "contain the ORCID identifier.";
  rows[kWebTgn].pasteInstructions =
      "Copy and paste either just the TGN identifier (number), or the URL for the TGN display page, into the box below.";
  rows[kWebUlan].pasteInstructions =
      "Copy and paste either just the ULAN identifier (number), or the URL for the ULAN display page, into the box "
      "below.";
  rows[kWebViaf].pasteInstructions =
      "Copy and paste either just the VIAF identifier (number), or the URL for the VIAF display page, into the box "
      "below.";
  rows[kWebWikidata].pasteInstructions = "Copy and paste the complete URL for the Wikidata page of interest into the box below.";
  rows[kWebWikipedia].pasteInstructions =
      "Copy and paste the complete URL for a Wikipedia page that contains an 'info box' display into the box below." +
      lf + lf +
      "This system will attempt to convert any 'info box' on this page into authority data. This may or may not "
      "work, depending on the format of the Wikipedia HTML page.";
  return rows;
}

// Each bool adds 0 or 1. AAT has only its default use and gives 1; the Canadian source has default
// use, text, 670 and secondary and gives 4.
int OptionCount(const WebResourceRow& row) {
  return (row.defaultUse != -1) + row.text.offered + row.build670.offered + row.secondary.offered +
         row.add024.offered + row.internal024.offered;
}

// Puts a row into the form in which it is saved; ReadSavedChoices goes the other way. A new option
// has to be added to both, and to OptionCount.
WebResourceFlags FlagsOf(const WebResourceRow& row) {
  WebResourceFlags f;
  f.DefaultUseCode = row.defaultUse;
  f.Offers670 = row.build670.offered;
  f.Use670 = row.build670.on;
  f.OffersSecondary = row.secondary.offered;
  f.UseSecondary = row.secondary.on;
  f.OffersText = row.text.offered;
  f.UseText = row.text.on;
  f.Offers024 = row.add024.offered;
  f.Use024 = row.add024.on;
  f.OffersInternal024 = row.internal024.offered;
  f.UseInternal024 = row.internal024.on;
  return f;
}

// Lays one saved setting over a built row. The saved "offers" flags are ignored: what a source
// offers is decided by BuiltRows and the refresh, so an old setting cannot bring back an option
// that the source has lost.
void ReadSavedChoices(WebResourceRow& row, const std::string& value) {
  WebResourceFlags saved;
  ReadWebResourceSetting(value, saved);
  // Only what the source offers is read back.
  if (row.defaultUse != -1) row.defaultUse = saved.DefaultUseCode;
  if (row.build670.offered) row.build670.on = saved.Use670;
  if (row.secondary.offered) row.secondary.on = saved.UseSecondary;
  if (row.text.offered) row.text.on = saved.UseText;
  if (row.add024.offered) row.add024.on = saved.Use024;
  if (row.internal024.offered) row.internal024.on = saved.UseInternal024;
}

}  // namespace

std::vector<WebResourceRow>& WebResourceTable() { return Module().rows; }

// A page without a row holds -1, so a caller has to test for it before using the value as an
// index.
const std::vector<int>& WebResourcePageRows() { return Module().pageRows; }

int DefaultWebSourceRow(int defaultWebResource) {
  // A negative number stands for no choice and is taken as type 3, the Wikidata row.
  const int kind = defaultWebResource < 0 ? 3 : defaultWebResource;
  const std::vector<WebResourceRow>& rows = Module().rows;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].type == kind) return static_cast<int>(i);
  // A type that no row has falls back to the first row. An empty table gives 0 as well, so the
  // result is an index only once the table has been built.
  return 0;
}

namespace PellworthClassCode {

// With `refresh` false the table is made anew, and choices that were changed but not saved are
// lost. With `refresh` true only the 024 offers change.
void BuildWebResourceTable(bool refresh) {
  WebResourceModule& m = Module();
  if (refresh) {
    // Without a verifier there is no configuration to go by: the choices stay as built.
    if (!HasField024ConfigurationReader()) return;
    for (WebResourceRow& row : m.rows) {
      // The 024 is offered when the configuration has a subfield 2 code for the source, that is,
      // when the answer is not empty. Only `offered` is set: `on` keeps its value, so a tick
      // survives while the option is withdrawn and is there when it returns.
      row.add024.offered = !WebVerificationAssistant1::SupplyField024Configuration(
                                nullptr, "ExternalNameToSubfield2Code", row.code, "")
                                .empty();
    }
    return;
  }
  m.rows = BuiltRows();
  // The table has as many pages as rows, so each optionsPage must lie below the number of rows;
  // those in BuiltRows run from 0 to 16 without a repeat. If two rows had the same page, the later
  // one would take it and another page would stay at -1.
  m.pageRows.assign(m.rows.size(), -1);
  for (size_t i = 0; i < m.rows.size(); ++i) m.pageRows[static_cast<size_t>(m.rows[i].optionsPage)] = static_cast<int>(i);
  for (size_t i = 0; i < m.rows.size(); ++i) {
    WebResourceRow& row = m.rows[i];
    // Counted before the saved choices are read, because a saved default use of -1 would make
    // OptionCount leave that option out.
    row.optionCount = OptionCount(row);
    const std::string value = GetSettingValue(kSettingsApplication, kWebResourceSection, row.settingsKey);
    // A source that has nothing saved keeps the choices of BuiltRows.
    if (!value.empty()) ReadSavedChoices(row, value);
  }
}

// Writes one setting for each row, under its settingsKey rather than its position, so that rows
// can move in the list without mixing up stored choices. The build reads from
// kSettingsApplication, so what is saved under another `application` is not picked up there.
void SaveWebResources(const std::string& application) {
  const std::vector<WebResourceRow>& rows = Module().rows;
  for (size_t i = 0; i < rows.size(); ++i)
    SaveSettingValue(application, kWebResourceSection, rows[i].settingsKey, WebResourceSettingText(FlagsOf(rows[i])));
}

}  // namespace PellworthClassCode

void InstallWebResourceTable() {
  // The hook stands for a full build; a refresh has to be asked for by a direct call.
  OptionHooks().BuildWebResourceTable = [] { PellworthClassCode::BuildWebResourceTable(false); };
  OptionHooks().SaveWebResources = PellworthClassCode::SaveWebResources;
  OptionHooks().WebResourceKindExists = [](long kind) {
    // The built rows' kinds, whether or not the table has been built yet (the option is
    // read at start-up before it is).
    static const std::vector<int> kinds = [] {
      std::vector<int> k;
      for (const WebResourceRow& row : BuiltRows()) k.push_back(row.type);
      return k;
    }();
    // The int types are compared with the long as it is, without narrowing, so a number too large
    // for an int matches nothing. A negative kind does not exist here, although
    // DefaultWebSourceRow accepts one.
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
  };
}
