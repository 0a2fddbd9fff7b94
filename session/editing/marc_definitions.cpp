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

namespace {

const char* const kFixedTags =
    "024 034 046 100 110 111 130 151 368 370 372 373 374 376 377 378 400 410 411 430 451 500 510 511 530 551 "
    "667 670 678 781";

std::string Marker(const char* className) { return std::string("<div class=\"") + className + "\""; }

std::string StripAngleTags(const std::string& text) {
    std::string out;
    bool inside = false;
    for (char c : text) {
        if (c == '<') inside = true;
        else if (c == '>' && inside) inside = false;
        else if (!inside) out += c;
    }
    return out;
}


// The text before the last occurrence of `what` (all of it when none).
std::string CutBeforeLast(const std::string& text, const std::string& what) {
    const size_t at = text.rfind(what);
    return at == std::string::npos ? text : text.substr(0, at);
}

std::string AfterFirst(const std::string& text, const std::string& what) {
    const size_t at = text.find(what);
    return at == std::string::npos ? std::string() : text.substr(at + what.size());
}

// Said in the panel's status line, never in a box: the cataloguer is typing.
void NothingRetrievedMessage(const std::string& tag, frmChangeField* panel) {
    if (panel) panel->lblDefinitionStatus = NothingRetrievedText(tag);
}

// The format pages' site in this run of the program: once it failed it is not asked again.
struct DefinitionSiteState {
    bool failed = false;
    std::string failure;  // the failure's text
    bool fetching = false;
};

DefinitionSiteState& DefinitionSite() {
    static DefinitionSiteState state;
    return state;
}

struct Collector {
    frmChangeField* panel;
    bool fill;
    MarcDefinitions& out;
    std::string recorded[2];

    void AddIndicator(int which, char value, const std::string& entry, bool checkRecorded = true) {
        if (checkRecorded && recorded[which].find(value) != std::string::npos) return;
        recorded[which] += value;
        if (fill && panel) panel->cmbInd[which].Entries.push_back(entry);
        (which == 0 ? out.FirstIndicator : out.SecondIndicator) += std::string(which == 0 ? "<I1" : "<I2") + entry + ">";
    }
    void AddSubfield(const std::string& listed, const std::string& kept) {
        if (fill && panel) panel->lstSubfields.Entries.push_back(listed);
        out.Subfields += "<SU" + kept + ">";
    }
};

std::vector<std::string> SplitLines(const std::string& page) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(page);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::string IsoDate(const std::tm& date) {
    // Room for three ints of any value, so that a date past 9999 is never cut.
    char buffer[3 * 12 + 1];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
    return buffer;
}

std::string MarcDefinitionPageUrl(const std::string& tag) {
    const std::string site = PellworthClassCode::GetSettingValueOrDefault(kSettingsApplication, kWebServicesSection,
                                                                          kMarcFormatPagesKey, kDefaultMarcFormatPages);
    return TrimBlanks(site) + "/marc/authority/concise/ad" + tag + ".html";
}

MarcDefinitions ReadMarcDefinitionPage(const std::string& page, const std::string& tag, frmChangeField* panel,
                                       bool fill) {
    MarcDefinitions out;
    Collector c{panel, fill, out, {}};
    const std::string valueMarker = Marker("indicatorvalue");
    const std::string valueOpen = valueMarker + ">";
    const std::string indicatorsMarker = Marker("indicators");
    const std::string subfieldValueMarker = Marker("subfieldvalue");
    const std::string subfieldValueOpen = subfieldValueMarker + ">";
    const std::string subfieldsMarker = Marker("subfields");
    const bool divisions = page.find(valueOpen) != std::string::npos;
    const std::vector<std::string> lines = SplitLines(page);
    std::string title;
    int current = -1;          // -1 none, 0 first, 1 second
    int section = 0;           // list layout: 0 none, 1 indicators, 2 subfields

    auto extend = [&](size_t& i) {
        std::string text = lines[i];
        while (text.find("</div") == std::string::npos && i + 1 < lines.size()) {
            ++i;
            text += " " + TrimBlanks(lines[i]);
        }
        return text;
    };

    for (size_t i = 0; i < lines.size(); ++i) {
        YieldToEvents();
        const std::string& line = lines[i];
        if (line.find("<title>") != std::string::npos) {
            const size_t at = line.find(tag);
            if (at != std::string::npos) {
                std::string text = line.substr(at);
                if (text.find('(') == std::string::npos && i + 1 < lines.size()) text += " " + lines[++i];
                const size_t paren = text.find('(');
                if (paren != std::string::npos) text = text.substr(0, paren);
                title = TrimBlanks(RemoveRepeatedCharacters(text));
            }
            out.Title = "<TI" + TrimBlanks(title) + ">";
            continue;
        }
        if (divisions) {
            if (line.find(valueMarker) != std::string::npos) {
                const std::string text = extend(i);
                if (text.find("First - ") != std::string::npos) {
                    current = 0;
                    if (text.find("Undefined") != std::string::npos) c.AddIndicator(0, '#', "# - Undefined");
                } else if (text.find("Second - ") != std::string::npos) {
                    current = 1;
                    if (text.find("Undefined") != std::string::npos) c.AddIndicator(1, '#', "# - Undefined");
                } else {
                    std::string entry = AfterFirst(text, valueOpen);
                    if (entry.size() >= 4 && entry.compare(1, 3, " - ") == 0) {
                        entry = TrimBlanks(CutBeforeLast(entry, "<"));
                        c.AddIndicator(current == 0 ? 0 : 1, entry[0], entry);
                    }
                }
            } else if (line.find(subfieldValueMarker) != std::string::npos) {
                const std::string text = extend(i);
                std::string entry = AfterFirst(text, subfieldValueOpen);
                const size_t lt = entry.find('<');
                if (lt != std::string::npos) entry = entry.substr(0, lt);
                c.AddSubfield(TrimBlanks(entry), TrimBlanks(StripAngleTags(entry)));
            }
            continue;
        }
        if (line.find(indicatorsMarker) != std::string::npos) {
            section = 1;
            continue;
        }
        if (line.find(subfieldsMarker) != std::string::npos) {
            section = 2;
            continue;
        }
        if (section == 2 && line.find("<dt>$") != std::string::npos) {
            const std::string entry = TrimBlanks(StripAngleTags(CutBeforeLast(AfterFirst(line, "<dt>$"), "<")));
            c.AddSubfield(entry, entry);
        } else if (section == 1) {
            if (line.find("First -") != std::string::npos) {
                current = 0;
            } else if (line.find("Second -") != std::string::npos) {
                current = 1;
            } else if (line.find("<dd>") != std::string::npos) {
                const std::string after = AfterFirst(line, "<dd>");
                if (after.empty()) continue;
                const std::string entry = CutBeforeLast(after, "</dd");
                const int which = current == 0 ? 0 : 1;
                if (entry.compare(0, 3, "0-9") == 0) {
                    for (char n = '0'; n <= '9'; ++n)
                        c.AddIndicator(which, n,
                                       std::string(1, n) + (n == '1' ? " nonfiling character" : " nonfiling characters"),
                                       false);
                } else {
                    c.AddIndicator(which, after[0], entry);
                }
            }
        }
    }
    return out;
}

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
        if (value.compare(0, 3, tag) == 0 && (value.size() == 3 || value[3] == ' ')) {
            std::string rest = TrimBlanks(value.substr(3));
            const size_t blank = rest.find(' ');
            name = blank == std::string::npos ? rest : TrimBlanks(rest.substr(blank + 1));
            break;
        }
    }
    out.Title = "<TI" + tag + ": " + TrimBlanks(name) + ">";

    // Entries of a section, keys "0" (or "1") on, until the first absent or empty key.
    auto entries = [&](const std::string& section) {
        std::vector<std::string> values;
        for (int key = 0;; ++key) {
            YieldToEvents();
            const std::string value = Ini::ReadIniValueOrEmpty(table, section, std::to_string(key), 500);
            if (value.empty()) {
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
            const char code = value[0];
            const std::string suffix = value.size() > 2 && value[2] == '1' ? " (R)" : "";
            // Position 3 holds the "M" of a required subfield, not a word of the name.
            const size_t from = value.size() > 3 && value[3] == 'M' ? 4 : 3;
            const std::string description = TrimBlanks(value.size() > from ? value.substr(from) : "");
            if (description.empty()) continue;
            found = true;
            c.AddSubfield(std::string(1, code) + " - " + description + suffix,
                          std::string(1, code) + " - " + TrimBlanks(StripAngleTags(description + suffix)));
        }
    }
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
    if (!outcome.Found() && !outcome.NotFound()) {
        definitions = ReadMarcDefinitionTables(PellworthState().FldOrderFolder, tag, panel, fill, false, true);
        definitions.SiteUnavailable = true;
        if (panel) panel->lblDefinitionStatus = site.failed ? site.failure + "; these are the tag tables' definitions."
                                                            : "";
        return;
    }
    const std::string& page = outcome.Body;
    if (outcome.NotFound() || page.find("Not Found (404)") != std::string::npos ||
        page.find(">Access denied<") != std::string::npos) {
        definitions = ReadMarcDefinitionTables(PellworthState().FldOrderFolder, tag, panel, fill, report, quiet);
        return;
    }
    definitions = ReadMarcDefinitionPage(page, tag, panel, fill);
}

std::string MarcDefinitionsCacheValue(const std::tm& date, const MarcDefinitions& d) {
    return IsoDate(date) + d.Title + d.FirstIndicator + d.SecondIndicator + d.Subfields;
}

bool MarcDefinitionsStale(const std::string& value, const std::tm& today) {
    if (value.size() < 10) return true;
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (std::sscanf(value.substr(0, 10).c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return true;
    if (value.substr(10) == "<TI>") return true;
    std::tm written{};
    written.tm_year = y - 1900;
    written.tm_mon = m - 1;
    written.tm_mday = d;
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
        if (progress) progress(done, count);
        // No answer at all: the stored definitions and their date stay.
        if (definitions.SiteUnavailable) continue;
        if (definitions.Title.empty() && definitions.FirstIndicator.empty() && definitions.SecondIndicator.empty() &&
            definitions.Subfields.empty())
            continue;
        PellworthClassCode::SaveSettingValue(application, kMarcDefinitionsSection, tag,
                                             MarcDefinitionsCacheValue(today, definitions));
        ++written;
    }
    return written;
}
