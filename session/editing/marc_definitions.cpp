/*
 * Obtains the indicator and subfield definitions of a MARC tag, from the format page on the web or
 * else from local tag tables, as marked items that can be stored in one dated string.
 * Preview_FetchMarcDefinitions chooses the source; both readers feed a Collector, which fills the
 * result and, on request, the panel's lists. A shared site state stops further requests after a
 * failure until ResetMarcDefinitionSite clears it. RefreshMarcDefinitions runs the same fetch over
 * many tags and saves the results, and MarcDefinitionsStale judges a saved string by its leading
 * date.
 */
#include "session/editing/marc_definitions.h"

#include <cstdio>
#include <set>
#include <sstream>
#include <vector>

#include "platform/events.h"
#include "platform/files.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "session/editing/brace_notation.h"
#include "session/editing/change_field_panel.h"
#include "session/session_view.h"
#include "session/web_failures.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "web/fetch/web_fetch.h"
#include "web/xml/markup_page.h"

namespace {

const char* const kFixedTags =
    "024 034 046 100 110 111 130 151 368 370 372 373 374 376 377 378 400 410 411 430 451 500 510 511 530 551 "
    "667 670 678 781";

// Whether the element is a "div" of that class, as the format pages mark their parts.
bool IsDivisionOf(const MarkupNode& node, const char* className) {
    return !node.IsText && node.Name == "div" && node.HasAttribute("class", className);
}

// Said in the panel's status line, never in a box: the cataloguer is typing.
void NothingRetrievedMessage(const std::string& tag, frmChangeField* panel) {
    if (panel) panel->lblDefinitionStatus = NothingRetrievedText(tag);
}

// The format pages' site in this run of the program: once it failed it is not asked again.
struct DefinitionSiteState {
    bool failed = false;
    std::string failure;  // the failure's text
    // True while a page is awaited. Events can run during that wait and bring a call for another
    // tag, which then takes its definitions from the tables.
    bool fetching = false;
};

DefinitionSiteState& DefinitionSite() {
    static DefinitionSiteState state;
    return state;
}

// Puts an item in two places: the panel's list, as plain text and only when filling is asked for,
// and the result's string, escaped and marked.
struct Collector {
    frmChangeField* panel;
    bool fill;
    MarcDefinitions& out;
    std::string recorded[2];

    void AddIndicator(int which, char value, const std::string& entry, bool checkRecorded = true) {
        // The heading "First - Undefined" already adds the value #, so without this check a later
        // "# - Undefined" entry would be listed twice.
        if (checkRecorded && recorded[which].find(value) != std::string::npos) return;
        recorded[which] += value;
        if (fill && panel) panel->cmbInd[which].Entries.push_back(entry);
        (which == 0 ? out.FirstIndicator : out.SecondIndicator) +=
            std::string(which == 0 ? "<I1" : "<I2") + DefinitionItemText(entry) + ">";
    }
    void AddSubfield(const std::string& listed, const std::string& kept) {
        if (fill && panel) panel->lstSubfields.Entries.push_back(listed);
        out.Subfields += "<SU" + DefinitionItemText(kept) + ">";
    }
};

}  // namespace

// Stored items stand between angle brackets, so a bracket inside a text would end its item early.
// The ampersand is escaped too, so that a text which itself contains an entity can be restored.
std::string DefinitionItemText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::string DefinitionItemShown(const std::string& item) {
    // The ampersand must come last. A text that literally held a bracket's entity was stored with
    // its ampersand escaped, and restoring ampersands first would turn that entity into a bare
    // bracket.
    return ReplaceAll(ReplaceAll(ReplaceAll(item, "&lt;", "<"), "&gt;", ">"), "&amp;", "&");
}

std::string IsoDate(const std::tm& date) {
    // Room for three ints of any value, so that a date past 9999 is never cut.
    char buffer[3 * 12 + 1];
    // tm_year counts from 1900 and tm_mon from 0, so 125, 2 and 7 give 2025-03-07. The zero
    // padding makes the ten characters that MarcDefinitionsStale cuts off the front.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
    return buffer;
}

std::string MarcDefinitionPageUrl(const std::string& tag) {
    const std::string site = PellworthClassCode::GetSettingValueOrDefault(kSettingsApplication, kWebServicesSection,
                                                                          kMarcFormatPagesKey, kDefaultMarcFormatPages);
    return TrimBlanks(site) + "/marc/authority/concise/ad" + tag + ".html";
}

// Reads one of two page layouts. An unreadable page returns with only Problem set, before the
// panel is touched, so the caller can still fill the same panel from the tables.
MarcDefinitions ReadMarcDefinitionPage(const std::string& page, const std::string& tag, frmChangeField* panel,
                                       bool fill) {
    MarcDefinitions out;
    const MarkupPage read = ReadHtmlPage(page, "the MARC format page of the " + tag + " field");
    if (!read.Read) {
        out.Problem = read.Problem;
        return out;
    }
    Collector c{panel, fill, out, {}};
    if (const MarkupNode* title = read.Root.FindFirst("title"); title != nullptr) {
        // "100 - Personal Name (NR) - MARC 21 Format for Authority Data": the part from the
        // tag up to the repeatability.
        std::string text = title->ShownText();
        const size_t at = text.find(tag);
        // A title without the tag leaves an empty title item. If nothing else is found either,
        // MarcDefinitionsStale treats the stored value as out of date at once.
        text = at == std::string::npos ? "" : text.substr(at);
        out.Title = "<TI" + DefinitionItemText(TrimBlanks(text.substr(0, text.find('(')))) + ">";
    }
    const std::vector<const MarkupNode*> nodes = read.Root.InOrder();
    bool divisions = false;
    // One indicatorvalue division anywhere settles the layout for the whole page: values in
    // divisions, or values in dt and dd lists.
    for (const MarkupNode* node : nodes) divisions = divisions || IsDivisionOf(*node, "indicatorvalue");
    int current = -1;  // -1 none, 0 first, 1 second
    int section = 0;   // list layout: 0 none, 1 indicators, 2 subfields

    for (const MarkupNode* node : nodes) {
        YieldToEvents();
        if (node->IsText) continue;
        if (divisions) {
            // A division's own words: one left open takes the next in, never its words.
            if (IsDivisionOf(*node, "indicatorvalue")) {
                const std::string text = node->ShownTextWithout("div");
                // A heading sets the indicator for the values after it, so the nodes must be taken
                // in page order. A value is one character and the separator, as in "1 - Surname".
                if (text.find("First - ") != std::string::npos) {
                    current = 0;
                    if (text.find("Undefined") != std::string::npos) c.AddIndicator(0, '#', "# - Undefined");
                } else if (text.find("Second - ") != std::string::npos) {
                    current = 1;
                    if (text.find("Undefined") != std::string::npos) c.AddIndicator(1, '#', "# - Undefined");
                } else if (text.size() >= 4 && text.compare(1, 3, " - ") == 0) {
                    c.AddIndicator(current == 0 ? 0 : 1, text[0], text);
                }
            } else if (IsDivisionOf(*node, "subfieldvalue")) {
                const std::string text = node->ShownTextWithout("div");
                c.AddSubfield(text, text);
            }
            continue;
        }
        // In the list layout these divisions act as switches: dt and dd nodes belong to the last
        // one met, and those before the first are ignored.
        if (IsDivisionOf(*node, "indicators")) {
            section = 1;
            continue;
        }
        if (IsDivisionOf(*node, "subfields")) {
            section = 2;
            continue;
        }
        if (section == 2 && node->Name == "dt") {
            const std::string text = node->ShownText();
            if (text.empty() || text[0] != '$') continue;
            const std::string entry = TrimBlanks(text.substr(1));
            c.AddSubfield(entry, entry);
        } else if (section == 1 && node->Name == "dt") {
            const std::string text = node->ShownText();
            if (text.find("First -") != std::string::npos)
                current = 0;
            else if (text.find("Second -") != std::string::npos)
                current = 1;
        } else if (section == 1 && node->Name == "dd") {
            const std::string entry = node->ShownText();
            if (entry.empty()) continue;
            const int which = current == 0 ? 0 : 1;
            if (entry.compare(0, 3, "0-9") == 0) {
                for (char n = '0'; n <= '9'; ++n)
                    c.AddIndicator(which, n,
                                   std::string(1, n) + (n == '1' ? " nonfiling character" : " nonfiling characters"),
                                   false);
            } else {
                c.AddIndicator(which, entry[0], entry);
            }
        }
    }
    return out;
}

// The master table gives the tag's name, and the table for its first digit, amarc1xx.cfg for 100,
// its indicators and subfields. The nothing-retrieved message needs report set, quiet unset and a
// panel.
MarcDefinitions ReadMarcDefinitionTables(const std::string& folder, const std::string& tag, frmChangeField* panel,
                                         bool fill, bool report, bool quiet) {
    MarcDefinitions out;
    Collector c{panel, fill, out, {}};
    const std::string master = ResolveFileNoCase(folder, "master.cfg").string();
    const std::string table = ResolveFileNoCase(folder, "amarc" + tag.substr(0, 1) + "xx.cfg").string();

    // The field list of the master table: "n=tag flag name".
    std::string name = "NONE";
    std::istringstream fields(Ini::ReadIniSection(master, "Authority Fields", "\n"));
    for (std::string line; std::getline(fields, line);) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string value = line.substr(eq + 1);
        // The tag must be the whole first word of the value. From "100 X Personal name" the flag X
        // is dropped and "Personal name" is left; a single remaining word is taken as the name.
        if (value.compare(0, 3, tag) == 0 && (value.size() == 3 || value[3] == ' ')) {
            std::string rest = TrimBlanks(value.substr(3));
            const size_t blank = rest.find(' ');
            name = blank == std::string::npos ? rest : TrimBlanks(rest.substr(blank + 1));
            break;
        }
    }
    out.Title = "<TI" + DefinitionItemText(tag + ": " + TrimBlanks(name)) + ">";

    // Entries of a section, keys "0" (or "1") on, until the first absent or empty key.
    auto entries = [&](const std::string& section) {
        std::vector<std::string> values;
        for (int key = 0;; ++key) {
            YieldToEvents();
            const std::string value = Ini::ReadIniValueOrEmpty(table, section, std::to_string(key), 500);
            if (value.empty()) {
                // A list numbered from 1 has no key 0, so that one gap is passed over; a later gap
                // ends the list.
                if (key == 0) continue;
                break;
            }
            values.push_back(value);
        }
        return values;
    };

    bool found = false;
    if (name != "NONE" && name.find("(NU-") == std::string::npos) {
        for (int which = 0; which < 2; ++which)
            for (const std::string& value : entries(tag + (which == 0 ? "Ind1" : "Ind2"))) {
                std::string description = TrimBlanks(value.substr(1));
                if (description.empty()) continue;
                const char v = value[0] == '_' ? '#' : value[0];
                c.AddIndicator(which, v, std::string(1, v) + " - " + description, false);
            }
        for (const std::string& value : entries(tag)) {
            // An entry is laid out by position: the code at 0, the repeat flag at 2, the name from
            // 3. So "a 1 Name" is listed as "a - Name (R)", and "a 0MName" as "a - Name".
            const char code = value[0];
            const std::string suffix = value.size() > 2 && value[2] == '1' ? " (R)" : "";
            // Position 3 holds the "M" of a required subfield, not a word of the name.
            const size_t from = value.size() > 3 && value[3] == 'M' ? 4 : 3;
            const std::string description = TrimBlanks(value.size() > from ? value.substr(from) : "");
            if (description.empty()) continue;
            found = true;
            c.AddSubfield(std::string(1, code) + " - " + description + suffix,
                          std::string(1, code) + " - " + TextOfMarkup(description + suffix));
        }
    }
    // Only a described subfield sets found, so a tag with indicators but no subfields lands here
    // too. Its collected indicators are cleared first, or they would stand beside the full list of
    // values.
    if (!found) {
        // Nothing to be had: every value is offered.
        out.FirstIndicator.clear();
        out.SecondIndicator.clear();
        for (int which = 0; which < 2; ++which) {
            if (fill && panel) panel->cmbInd[which].Entries.clear();
            for (char v : std::string("#0123456789")) {
                if (fill && panel) panel->cmbInd[which].Entries.emplace_back(1, v);
                (which == 0 ? out.FirstIndicator : out.SecondIndicator) +=
                    std::string(which == 0 ? "<I1" : "<I2") + v + ">";
            }
            if (fill && panel) panel->cmbInd[which].Choose(0);
        }
        if (fill && panel) panel->Enabled = true;
        if (report && !quiet) NothingRetrievedMessage(tag, panel);
    }
    if (panel) panel->Preview_LayoutChangeFieldPanel(PellworthState().FieldChangeFormShowMarcDefinition);
    return out;
}

std::string NothingRetrievedText(const std::string& tag) {
    return "The quillane asked the LC site for MARC data (indicators, subfields) for the " + tag +
           " field; but the request retrieves nothing.";
}

void ResetMarcDefinitionSite() { DefinitionSite() = DefinitionSiteState{}; }

// Reports a site failure once, until the site state is reset. SiteUnavailable marks a result that
// did not come from the site's answer, so RefreshMarcDefinitions leaves the stored one alone.
void Preview_FetchMarcDefinitions(const std::string& tag, bool fill, bool report, bool quiet,
                                  MarcDefinitions& definitions, frmChangeField* panel) {
    definitions = MarcDefinitions{};
    DefinitionSiteState& site = DefinitionSite();
    WebOutcome outcome;
    // A tag typed while another tag's page is awaited is not asked of the site as well.
    if (!site.failed && !site.fetching) {
        site.fetching = true;
        WebRequest request(kMarcFormatPagesKey, MarcDefinitionPageUrl(tag));
        outcome = FetchOutcome(request);
        site.fetching = false;
        if (outcome.Failed() && !site.failed) {
            site.failed = true;
            site.failure = outcome.FailureText();
            SessionReportWebFailure(site.failure + "; the field-change panel shows the tag tables' definitions.");
        }
    }
    // A skipped fetch leaves the outcome as constructed and takes this branch like a failed one.
    // The status line is emptied when another page is merely being awaited.
    if (!outcome.Found() && !outcome.NotFound()) {
        definitions = ReadMarcDefinitionTables(PellworthState().FldOrderFolder, tag, panel, fill, false, true);
        definitions.SiteUnavailable = true;
        if (panel) panel->lblDefinitionStatus = site.failed ? site.failure + "; these are the tag tables' definitions."
                                                            : "";
        return;
    }
    const std::string& page = outcome.Body;
    // An error page can arrive as a found body, so its words are checked too. These table
    // definitions are not marked SiteUnavailable, and a refresh therefore stores them.
    if (outcome.NotFound() || page.find("Not Found (404)") != std::string::npos ||
        page.find(">Access denied<") != std::string::npos) {
        definitions = ReadMarcDefinitionTables(PellworthState().FldOrderFolder, tag, panel, fill, report, quiet);
        return;
    }
    definitions = ReadMarcDefinitionPage(page, tag, panel, fill);
    if (!definitions.Problem.empty()) {
        // A page that cannot be read gives nothing of it: the tables' definitions are shown,
        // and the ones stored for the tag stay.
        const std::string problem = definitions.Problem;
        definitions = ReadMarcDefinitionTables(PellworthState().FldOrderFolder, tag, panel, fill, false, true);
        definitions.SiteUnavailable = true;
        definitions.Problem = problem;
        if (panel) panel->lblDefinitionStatus = problem + "; these are the tag tables' definitions.";
    }
}

std::string MarcDefinitionsCacheValue(const std::tm& date, const MarcDefinitions& d) {
    return IsoDate(date) + d.Title + d.FirstIndicator + d.SecondIndicator + d.Subfields;
}

// True for a value with no readable date, with nothing but an empty title, or written 180 or more
// days ago. A future date gives a negative age and counts as fresh.
bool MarcDefinitionsStale(const std::string& value, const std::tm& today) {
    if (value.size() < 10) return true;
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The extra %c catches a date that is too short: "2025-3-07" and one more character fill all
    // four fields, and a count of 4 is refused.
    if (std::sscanf(value.substr(0, 10).c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return true;
    if (value.substr(10) == "<TI>") return true;
    std::tm written{};
    written.tm_year = y - 1900;
    written.tm_mon = m - 1;
    written.tm_mday = d;
    // Both dates are set to noon, so a one-hour clock change barely shifts the difference: 180
    // days come out as 179.96 at the least, above the limit of 179.5, and 179 days as 179.04 at
    // the most.
    written.tm_hour = 12;
    std::tm now = today;
    now.tm_hour = 12;
    now.tm_min = now.tm_sec = 0;
    now.tm_isdst = written.tm_isdst = -1;
    const std::time_t a = std::mktime(&written), b = std::mktime(&now);
    if (a == -1 || b == -1) return true;
    const double days = (static_cast<double>(b) - static_cast<double>(a)) / 86400.0;
    return days >= 179.5;
}

// Fetches the definitions anew for each tag that has a stored value or is in kFixedTags, and
// returns how many were saved.
int RefreshMarcDefinitions(const std::string& application, const std::function<void(int, int)>& progress) {
    std::string list = " ";
    int count = 0;
    for (int n = 1; n <= 888; ++n) {
        YieldToEvents();
        char tag[16];
        std::snprintf(tag, sizeof tag, "%03d", n);
        if (!PellworthClassCode::GetSettingValue(application, kMarcDefinitionsSection, tag).empty()) {
            list += std::string(tag) + " ";
            ++count;
        }
    }
    // The list opens with a blank and each tag is followed by one, so searching for a tag between
    // blanks finds the first tag too, and no tag is added twice.
    std::istringstream fixed(kFixedTags);
    for (std::string tag; fixed >> tag;)
        if (list.find(" " + tag + " ") == std::string::npos) {
            list += tag + " ";
            ++count;
        }
    const std::tm today = TodaysDate();
    // Asked for, the refresh tries the site again; after its first failure the rest of the
    // tags keep what they have.
    ResetMarcDefinitionSite();
    if (progress) progress(0, count);
    int done = 0, written = 0;
    std::istringstream tags(list);
    for (std::string tag; tags >> tag;) {
        YieldToEvents();
        MarcDefinitions definitions;
        Preview_FetchMarcDefinitions(tag, false, false, true, definitions);
        ++done;
        // Progress is told before the skips below, so done reaches count even when nothing is
        // saved.
        if (progress) progress(done, count);
        // No answer at all: the stored definitions and their date stay.
        if (definitions.SiteUnavailable) continue;
        // A readable page with neither a title element nor entries gives nothing, and the stored
        // value is kept rather than replaced by a bare date.
        if (definitions.Title.empty() && definitions.FirstIndicator.empty() && definitions.SecondIndicator.empty() &&
            definitions.Subfields.empty())
            continue;
        PellworthClassCode::SaveSettingValue(application, kMarcDefinitionsSection, tag,
                                             MarcDefinitionsCacheValue(today, definitions));
        ++written;
    }
    return written;
}
