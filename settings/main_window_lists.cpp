/*
 * Builds the contents of the main window's pick lists from built-in tables, the loaded
 * configuration lists and the settings. Most lists go through the same steps: fill, sort without
 * regard to letter case, select the first entry, then let a saved selection replace that default.
 * The 5XX $i list comes from a star-separated setting when there is one and from the full
 * relationship list otherwise. Loading happens on the way, so the fill has to call each loader
 * before it reads what that loader provides.
 */
#include "settings/main_window_lists.h"

#include <algorithm>

#include "platform/events.h"
#include "settings/config_lists.h"
#include "settings/conversions.h"
#include "settings/my_texts.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "settings/window_placement.h"

const char* const kBuiltInKeys[33] = {
    "A major", "A minor", "A# major", "Ab major", "Ab minor", "B major", "B minor", "Bb major",
    "Bb minor", "C major", "C minor", "C# major", "C# minor", "Cb major", "D major", "D minor",
    "D# minor", "Db major", "Db minor", "E major", "E minor", "Eb major", "Eb minor", "F major",
    "F minor", "F# major", "F# minor", "Fb major", "G major", "G minor", "G# major", "G# minor",
    "Gb major"};
const char* const kBuiltInMonthsAndSeasons[33] = {
    "January", "February", "March", "April", "May", "June", "July", "August", "September",
    "October", "November", "December", "Spring", "Summer", "Fall", "Winter",
    "Spring (Northern)", "Summer (Northern)", "Fall (Northern)", "Winter (Northern)",
    "Spring (Southern)", "Summer (Southern)", "Fall (Southern)", "Winter (Southern)",
    "Quarter 1", "Quarter 2", "Quarter 3", "Quarter 4", "Quadrimester 1", "Quadrimester 2",
    "Quadrimester 3", "Semestral 1", "Semestral 2"};
const char* const kBuiltInGenders[5] = {"Females", "Males", "Intersex people",
                                        "Transgender people", "Transsexuals"};

int WebSourceSelection(const std::vector<int>& resourceNumbers, int defaultWebResource) {
    if (resourceNumbers.empty()) return -1;
    // A negative default stands for resource 3: numbers 5, 3, 7 with -1 give position 1, and with
    // 9, which is not among them, position 0.
    int wanted = defaultWebResource < 0 ? 3 : defaultWebResource;
    for (size_t i = 0; i < resourceNumbers.size(); ++i) {
        if (resourceNumbers[i] == wanted) return static_cast<int>(i);
    }
    return 0;
}

void AddSorted(ChoiceList& list, const std::string& entry) {
    std::string key = SettingsText::Upper(entry);
    // The list must already be in this order. The upper bound lies behind equal keys, so "b" added
    // to "A", "B", "C" goes in at position 2, after "B".
    auto at = std::upper_bound(list.Entries.begin(), list.Entries.end(), key,
                               [](const std::string& k, const std::string& e) {
                                   return k < SettingsText::Upper(e);
                               });
    list.Entries.insert(at, entry);
}

// Sorts the whole list, not just the tail; `from` only tells whether anything was appended. The
// upper-case keys are made once per entry, and positions are sorted instead of the texts.
void SortAppended(ChoiceList& list, size_t from) {
    std::vector<std::string>& entries = list.Entries;
    if (from >= entries.size()) return;
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const std::string& e : entries) keys.push_back(SettingsText::Upper(e));
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Stability keeps entries that differ only in letter case in their earlier order, which is
    // what puts an appended one behind its equals.
    std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<std::string> sorted;
    sorted.reserve(entries.size());
    for (size_t i : order) sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

void RestoreSavedSelection(ChoiceList& list, int number, const std::string& application,
                           const std::string& section) {
    // Each early return, like a search without a match, leaves the selection the caller has set,
    // so callers choose their default before calling.
    if (number < 0 || number >= kRetentionSwitches) return;
    if (!PellworthState().ChoicesTabRetention[number]) return;
    std::string saved = PellworthClassCode::GetSettingValue(application, section,
                                                            "SelectedItem" + std::to_string(number));
    if (saved.empty()) return;
    for (size_t i = 0; i < list.Entries.size(); ++i) {
        // The text is saved, not the position, so the choice survives entries being added or
        // removed. The match is exact, letter case included.
        if (list.Entries[i] == saved) {
            list.Selected = static_cast<int>(i);
            return;
        }
    }
}

std::string CollectSelected510ITexts() {
    const auto& texts = ConfigLists().Relationship510ITexts;
    // Also true for an empty list, so that gives "" as well.
    bool all = std::all_of(texts.begin(), texts.end(), [](const RelationshipText& t) { return t.Selected; });
    if (all) return "";
    // With A and C selected out of A, B and C the result is "*A*C*"; with none selected it is "*"
    // alone, which stays distinct from the "" that means all.
    std::string out = "*";
    for (const RelationshipText& t : texts) {
        if (t.Selected) out += t.Text + "*";
    }
    return out;
}

ChoiceList Fill510IChoices(const std::string& application, const std::string& section) {
    ChoiceList list;
    std::string chosen = PellworthState().Field510ITexts;
    if (!chosen.empty()) {
        // The leading star would otherwise produce an empty first entry. "*A*C*" becomes "A*C*",
        // then gives "A" and leaves "C*", then gives "C" and leaves nothing, which ends the loop.
        if (chosen[0] == '*') chosen.erase(0, 1);
        while (!chosen.empty()) {
            YieldToEvents();
            size_t star = chosen.find('*');
            std::string text = chosen.substr(0, star);
            // A last text without a closing star is taken whole and ends the loop too.
            chosen = star == std::string::npos ? "" : chosen.substr(star + 1);
            list.Entries.push_back(text);
        }
        SortAppended(list, 0);
        // Reached when the setting is "*" alone: no text was chosen, so the list is shown
        // disabled.
        if (list.Entries.empty()) list.Enabled = false;
    } else {
        if (ConfigLists().Relationship510ITexts.empty()) Preview_LoadRdaRelationships();
        for (const RelationshipText& t : ConfigLists().Relationship510ITexts) list.Entries.push_back(t.Text);
        SortAppended(list, 0);
    }
    if (!list.Entries.empty()) {
        list.Selected = 0;
        RestoreSavedSelection(list, 6, application, section);
    }
    return list;
}

ChoiceList CopyChoicesToChangeField(const ChoiceList& relationships) {
    ChoiceList list;
    // "NONE" is put first and nothing is sorted afterwards, so the entry at position i of the
    // source stands at i + 1 here.
    list.Entries.push_back("NONE");
    for (const std::string& e : relationships.Entries) list.Entries.push_back(e);
    list.Selected = 0;
    return list;
}

MainWindowLists Preview_FillLists() {
    MainWindowLists lists;
    const std::string app = kSettingsApplication;
    PellworthClassCodeState& s = PellworthState();
    ConfigListsState& c = ConfigLists();

    for (const std::string& t : ContentTypeChoices()) lists.ContentTypes.Entries.push_back(t);
    // Sorting has to come before selecting: Selected is a position in the final order, and a later
    // sort would leave it pointing at another entry. The same holds for the lists below.
    SortAppended(lists.ContentTypes, 0);
    lists.ContentTypes.Selected = 0;
    RestoreSavedSelection(lists.ContentTypes, 0, app);

    lists.Performers.Entries.push_back("NONE");
    for (int i = 1; i <= 12; ++i) lists.Performers.Entries.push_back(std::to_string(i));
    // Position 1 is the entry "1", as "NONE" takes position 0.
    lists.Performers.Selected = 1;

    lists.Genders.Entries.assign(std::begin(kBuiltInGenders), std::end(kBuiltInGenders));
    lists.Genders.Selected = 0;
    RestoreSavedSelection(lists.Genders, 1, app);

    if (s.MarcLanguageCount < 0) Preview_LoadLanguageCodes();
    // The leading blank orders before letters, so this entry stays on top of the language names
    // when the whole list is sorted, and position 0 selects it.
    lists.Languages053.Entries.push_back(" NONE");
    for (const std::string& e : c.MarcLanguageNames) {
        lists.MarcLanguages.Entries.push_back(e);
        size_t dashes = e.find("--");
        // An entry such as "Czech--cze" gives "Czech". Entries that start with a star or have no
        // dashes are left out here but stay in the MARC language list.
        if (!e.empty() && e[0] != '*' && dashes != std::string::npos) {
            lists.Languages053.Entries.push_back(TrimBlanks(e.substr(0, dashes)));
        }
    }
    SortAppended(lists.MarcLanguages, 0);
    SortAppended(lists.Languages053, 1);
    if (!lists.MarcLanguages.Entries.empty()) {
        lists.MarcLanguages.Selected = 0;
        RestoreSavedSelection(lists.MarcLanguages, 2, app);
    }
    lists.Languages053.Selected = 0;
    lists.Iso639Languages.Entries = c.Iso639LanguageNames;
    SortAppended(lists.Iso639Languages, 0);
    if (!lists.Iso639Languages.Entries.empty()) {
        lists.Iso639Languages.Selected = 0;
        RestoreSavedSelection(lists.Iso639Languages, 8, app);
    }

    Preview_LoadMusicMediums();
    // Replaced before the sort because "_" orders after the upper-case letters and a blank before
    // them: "bass drum" comes before "bassoon", "bass_drum" would come after it.
    for (const std::string& t : c.MusicMediumTerms) lists.MusicMediums.Entries.push_back(ReplaceAll(t, "_", " "));
    SortAppended(lists.MusicMediums, 0);
    if (!lists.MusicMediums.Entries.empty()) {
        lists.MusicMediums.Selected = 0;
        RestoreSavedSelection(lists.MusicMediums, 3, app);
    }

    lists.Relationships = Fill510IChoices(app, "ChoicesTab");

    // Loaded before the next statement, which needs the number of rows.
    Preview_LoadMyTexts("");
    lists.MyTextsHighlighted =
        MyTextsRowsToHighlight(TrimBlanks(s.MyTextsSelected),
                               static_cast<int>(MyTexts().Entries.size()));

    for (const char* k : kBuiltInKeys) lists.Keys.Entries.push_back(k);
    SortAppended(lists.Keys, 0);
    lists.Keys.Selected = 0;
    RestoreSavedSelection(lists.Keys, 4, app);

    Preview_LoadGacs();
    lists.GeographicAreas.Entries = c.GacEntries;
    // The records' display and the fixed-field editor read the fixed-field definitions when
    // first asked; a damaged row is named now, with the lists' own files.
    Preview_CheckFixedFieldDefinitions();
    SortAppended(lists.GeographicAreas, 0);
    if (!lists.GeographicAreas.Entries.empty()) {
        lists.GeographicAreas.Selected = 0;
        RestoreSavedSelection(lists.GeographicAreas, 5, app);
    }

    // Left in table order, not sorted, so positions 1 to 12 are the months of the calendar.
    lists.MonthsAndSeasons.Entries.push_back("NONE");
    for (const char* m : kBuiltInMonthsAndSeasons) lists.MonthsAndSeasons.Entries.push_back(m);
    lists.MonthsAndSeasons.Selected = 0;
    lists.Days.Entries.push_back("NONE");
    for (int d = 1; d <= 31; ++d) {
        // Two digits, as in "01" and "31"; with "NONE" at 0, each position equals its day number.
        lists.Days.Entries.push_back((d < 10 ? "0" : "") + std::to_string(d));
    }
    lists.Days.Selected = 0;
    return lists;
}
