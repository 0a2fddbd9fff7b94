/*
 * Closes an open 100 $d with the death date found in an 046 $g and keeps the former heading as a
 * 400. Preview_AddDeathDate loads slot 0 into the working record and AddDeathDateToRecord walks
 * the $g texts until one can be written. DeathDateFrom046g sorts each text into a single date, a
 * set of dates or nothing, and the first two are written by different routes. The 400 is added
 * only after the 100 has changed.
 */
#include "ui/main_window/add_death_date.h"

#include <cctype>
#include <string>
#include <vector>

#include "engine/session_hooks.h"
#include "fields/dates/death_year_pair.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/preview.h"
#include "session/session_state.h"

std::string DeathDateFrom046g(const std::string& g, bool& set) {
    set = false;
    bool beforeCommonEra = false;
    bool approximate = false;
    size_t at = 0;
    // The signs may come in either order: "-" means before the common era, "~" approximate.
    while (at < g.size() && (g[at] == '-' || g[at] == '~')) {
        if (g[at] == '-') beforeCommonEra = true;
        else approximate = true;
        ++at;
    }
    const std::string rest = g.substr(at);
    // A set returns no text; the caller sees the flag and works from the $g itself.
    if (rest.size() >= 2 && rest.front() == '[' && rest.back() == ']') {
        set = true;
        return {};
    }
    if (rest.size() < 4) return {};
    for (size_t i = 0; i < 4; ++i)
        if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return {};
    const int year = std::stoi(rest.substr(0, 4));
    // Year 0000 is 1 B.C., so the count shifts by one: "-0099" gives "100 B.C.".
    std::string text = beforeCommonEra ? std::to_string(year + 1) + " B.C." : std::to_string(year);
    if (approximate) text = "approximately " + text;
    // A "?" right after the year counts at once. One further on counts only without a "(", so
    // "1975-05?" is uncertain and "1975(1976?)" is not.
    const bool uncertain = (rest.size() > 4 && rest[4] == '?') ||
                           (rest.find('?') != std::string::npos && rest.find('(') == std::string::npos);
    if (uncertain) text += "?";
    return text;
}

namespace {

// The 100's text when its last subfield is a $d ending in "-" (`open`), or any $d.
bool HeadingWithLastD(Utf8MarcRecordClass& record, bool mustBeOpen, std::string& text, std::string& indicators) {
    if (!record.FldFindFirst("100", "")) return false;
    if (!record.SfdMoveLast(true) || record.SfdCode() != "d") return false;
    if (mustBeOpen && (record.SfdText().empty() || record.SfdText().back() != '-')) return false;
    text = record.FldText();
    indicators = record.FldInd();
    return true;
}

// The first $g of each 046, in filing order.
std::vector<std::string> First046gTexts(const Utf8MarcRecordClass& record) {
    std::vector<std::string> texts;
    for (const FieldView field : record.FindFields("046"))
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code == "g") {
                // Copied into strings, because the record is changed while the caller still walks
                // the list.
                texts.emplace_back(sub.Text);
                break;
            }
    return texts;
}

}  // namespace

bool AddDeathDateToRecord(Utf8MarcRecordClass& record) {
    std::string kept, indicators;
    bool done = false;
    // Gathered first: the record changes only once a date is written, and then the
    // walk ends.
    for (const std::string& g : First046gTexts(record)) {
        YieldToEvents();
        bool set = false;
        const std::string date = DeathDateFrom046g(g, set);
        if (set) {
            std::string text, ind;
            // For a set, a $d at the end of the heading is enough; it need not be open.
            if (!HeadingWithLastD(record, false, text, ind)) continue;
            size_t from = 0;
            while (from < g.size() && (g[from] == '-' || g[from] == '~')) ++from;
            if (PellworthClassCode::WriteDeathYearPairTo100d(record, g.substr(from)).empty()) continue;
            // The text was read before the write, so it is still the former heading that the 400
            // needs.
            kept = text;
            indicators = ind;
            done = true;
            break;
        }
        if (date.empty()) continue;
        // A usable single date ends the search if the 100 has no open $d, while a set that does
        // not fit lets the next 046 try.
        if (!HeadingWithLastD(record, true, kept, indicators)) return false;
        // HeadingWithLastD left the 100 as the current field, and its text ends in the open
        // hyphen: "1900-" plus "1975" gives "1900-1975".
        record.SetFldText(kept + date);
        done = true;
        break;
    }
    if (!done) return false;
    // The $w nnea goes in front of the old heading, which still ends in its open date.
    record.FldAdd("400", indicators, std::string(1, kDelimiter) + "wnnea" + kept);
    SessionHooks::AddMissing400Fields(record);
    return true;
}

void Preview_AddDeathDate() {
    auto& slot = Session().SessionSlots[0];
    if (slot.RecordText().empty()) return;
    Utf8MarcRecordClass& record = MyMarcRecord1();
    record.SetMarcRecordIn(slot.RecordText());
    // With nothing added the finishing step is skipped, so no change is reported.
    if (!AddDeathDateToRecord(record)) return;
    Preview_GenericFinishForChanges(record, 2, "100", true);
}
