#pragma once

// The authority format's definitions of one tag for the field-change panel: its name,
// the values of both indicators and its subfields, read from the national library's
// concise format page of the tag or, when the site has no such page or refuses access,
// from the tag tables of the configuration folder; and the cache of them in the settings
// store (section "MarcA", one value per tag: "yyyy-mm-dd" and the four texts).

#include <ctime>
#include <functional>
#include <string>

class frmChangeField;

struct MarcDefinitions {
    std::string Title;            // "<TI" + name + ">"
    std::string FirstIndicator;   // "<I1" + entry + ">" per value
    std::string SecondIndicator;  // "<I2" + entry + ">" per value
    std::string Subfields;        // "<SU" + entry + ">" per subfield
    // The site could not be asked (it failed, now or earlier in this run of the program):
    // the texts are the tag tables', shown but never cached as the site's.
    bool SiteUnavailable = false;
    // Why the site's page could not be read ("the MARC format page of the 100 field is no
    // HTML page"); the texts are then the tag tables' too.
    std::string Problem;
};

// Settings of the format pages: section "WebServices", key "MarcFormatPages" (the
// site's address, without a closing "/").
inline constexpr const char* kMarcFormatPagesKey = "MarcFormatPages";
inline constexpr const char* kDefaultMarcFormatPages = "https://www.loc.gov";
inline constexpr const char* kMarcDefinitionsSection = "MarcA";

// An entry as the four texts (and the cache) hold it: "<", ">" and "&" of the text
// written "&lt;", "&gt;" and "&amp;", so that the text never ends its item early.
std::string DefinitionItemText(const std::string& text);
// The entry an item holds.
std::string DefinitionItemShown(const std::string& item);

// The page address of a tag.
std::string MarcDefinitionPageUrl(const std::string& tag);

// Fetches the tag's definitions. With `panel` and `fill` the entries also go into the
// panel's lists (the caller has emptied them). Nothing retrieved is said in the panel's
// status line, only when `report` is set and `quiet` is not. When the site fails, the
// definitions come from the tag tables (SiteUnavailable), the panel's status line says
// why, the message list says it once, and the site is not asked again in this run of the
// program: the cataloguer typing tags never waits for it, nor gets a box.
void Preview_FetchMarcDefinitions(const std::string& tag, bool fill, bool report, bool quiet,
                                  MarcDefinitions& definitions, frmChangeField* panel = nullptr);

// The definitions read from a page's text (the web step without the fetch).
MarcDefinitions ReadMarcDefinitionPage(const std::string& page, const std::string& tag, frmChangeField* panel,
                                       bool fill);
// The definitions read from the tag tables of a configuration folder ("master.cfg" and
// "amarc" + digit + "xx.cfg").
MarcDefinitions ReadMarcDefinitionTables(const std::string& folder, const std::string& tag, frmChangeField* panel,
                                         bool fill, bool report, bool quiet);

// The cache value of a tag: the date and the four texts.
std::string MarcDefinitionsCacheValue(const std::tm& date, const MarcDefinitions& definitions);
// True when a cache value must be fetched again on `today`: empty, not dated, 180 days
// old or older, or holding nothing but "<TI>" after its date.
bool MarcDefinitionsStale(const std::string& value, const std::tm& today);
// "yyyy-mm-dd".
std::string IsoDate(const std::tm& date);

// The panel's status line when neither the site nor the tables know the tag.
std::string NothingRetrievedText(const std::string& tag);

// Forgets a failure of the format pages' site, so that the next tag asks it again.
void ResetMarcDefinitionSite();

// The options dialog's refresh: fetches again every tag 001-888 with a stored value and
// the fixed list of tags authority work needs, and writes each with today's date. The
// site is tried again at the start; once it fails, no further tag is asked of it.
// `progress` hears (done, count) before the first and after each tag. A tag whose fetch
// failed (no answer from the site) keeps its stored definitions and date. Returns the
// number of tags written.
int RefreshMarcDefinitions(const std::string& application,
                           const std::function<void(int done, int count)>& progress = {});
