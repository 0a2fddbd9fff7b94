#include "settings/config_lists.h"


#include "platform/events.h"
#include "platform/files.h"
#include "record/display/didivar.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "record/model/utf8_marc_record.h"
#include "settings/configuration_notices.h"
#include "settings/conversions.h"
#include "settings/pellworth_state.h"
#include "settings/working_records.h"

namespace {

// Reads the file line by line, yielding before each; false when it is not there or
// cannot be read (then named once, with what the program does `without` it). `onLine`
// gives why a row cannot be taken (empty when it can): such rows are named with their
// lines in one notice once the file is read.
template <typename LineFunction>
bool ForEachLine(const std::string& fileName, const std::string& without, LineFunction onLine) {
    std::string content;
    if (!ReadConfigurationText(ConfigurationFolder(), fileName, content, without)) return false;
    ConfigurationRowProblems problems(FindFileNoCase(ConfigurationFolder(), fileName));
    ForEachConfigurationRow(content, [&](long number, std::string_view row) {
        YieldToEvents();
        const std::string why = onLine(std::string(row));
        if (!why.empty()) problems.Add(number, why);
    });
    problems.Tell();
    return true;
}

}  // namespace

const char* const kBuiltInContentTypes[23] = {
    "cartographic dataset (crd)", "cartographic image (cri)", "cartographic moving image (crm)",
    "cartographic tactile image (crt)", "cartographic tactile three-dimensional form (crn)",
    "cartographic three-dimensional form (crf)", "computer dataset (cod)",
    "computer program (cop)", "notated movement (ntv)", "notated music (ntm)",
    "performed music (prm)", "sounds (snd)", "still image (sti)", "tactile image (tci)",
    "tactile notated music (tcm)", "tactile notated movement (tcn)", "tactile text (tct)",
    "text (txt)", "tactile three-dimensional form (tdf)", "three-dimensional moving image (tdm)",
    "two-dimensional moving image (tdi)", "other (xxx)", "unspecified (zzz)"};

ConfigListsState& ConfigLists() {
    static ConfigListsState state;
    return state;
}

std::string ConfigurationFolder() { return PellworthState().FldOrderFolder; }

std::string ComparisonForm(const std::string& text) {
    return InputRecord2().NormString(text, true, "V");
}

void Preview_LoadLanguageCodes() {
    PellworthClassCodeState& s = PellworthState();
    ConfigListsState& c = ConfigLists();
    c.MarcLanguageNames.clear();
    c.Iso639LanguageNames.clear();
    s.MarcLanguageIndex.clear();
    s.Iso639LanguageIndex.clear();
    s.MarcLanguageCount = 0;
    int section = 0;  // 1 MARC, 2 ISO 639-3
    ForEachLine("lang.cfg", "The lists of language codes are empty.", [&](const std::string& line) -> std::string {
        if (!line.empty() && line[0] == '[') {
            section = line == "[Language]" ? 1 : line == "[LanguageIso639]" ? 2 : 0;
            return "";
        }
        if (section == 0 || TrimBlanks(line).empty() || line[0] == '#' || line[0] == ';') return "";
        // A row of the two lists is a code of three letters, "=" and the language's name: a
        // row otherwise would give an entry no code or name finds.
        if (line.find('=') != 3) return "the row is not a language code of three lower-case letters, \"=\" and its name";
        if (std::string why = LanguageRowProblem(std::string_view(line).substr(0, 3), std::string_view(line).substr(4));
            !why.empty())
            return why;
        std::string code = line.substr(0, 3);
        std::string entry = line.substr(4) + " -- " + code;
        auto& names = section == 1 ? c.MarcLanguageNames : c.Iso639LanguageNames;
        auto& index = section == 1 ? s.MarcLanguageIndex : s.Iso639LanguageIndex;
        names.push_back(entry);
        index.emplace(code, static_cast<int>(names.size()));
        return "";
    });
    s.MarcLanguageCount = static_cast<int>(c.MarcLanguageNames.size());
}

void Preview_LoadMusicMediums() {
    PellworthClassCodeState& s = PellworthState();
    ConfigListsState& c = ConfigLists();
    c.MusicMediumTerms.clear();
    c.MusicMediumValues.clear();
    s.MusicMediumIndex.clear();
    bool taking = false;
    // The file's check names the rows the readers of single terms cannot take; the list
    // takes a term without "=" (with no value) and one holding blanks, and passes over a row
    // that is not text.
    CheckMusicMediumConfiguration(FindFileNoCase(ConfigurationFolder(), "MusicMedium.Lcmpt.txt"));
    ForEachLine("MusicMedium.Lcmpt.txt", "The list of mediums of performance is empty.", [&](const std::string& line) -> std::string {
        if (line.empty() || line[0] == '#' || line[0] == ';') return "";
        if (line[0] == '[') {
            taking = line == "[Instruments]";
            return "";
        }
        if (!taking) return "";
        if (!ConfigurationTextProblem(line).empty()) return "";
        size_t eq = line.find('=');
        std::string term = eq == std::string::npos ? line : line.substr(0, eq);
        std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
        const std::string lower = LowerAscii(term);
        c.MusicMediumTerms.push_back(lower);
        c.MusicMediumValues.push_back(value);
        s.MusicMediumIndex.emplace(lower, static_cast<int>(c.MusicMediumTerms.size()));
        return "";
    });
}

void Preview_LoadGacs() {
    PellworthClassCodeState& s = PellworthState();
    ConfigListsState& c = ConfigLists();
    c.GacEntries.clear();
    s.GacIdentifiers.clear();
    s.GacCount = 0;
    bool taking = false;
    CheckGacConfiguration(ConfigurationFolder());
    ForEachLine("gacs.2.cfg", "The list of geographic area codes is empty.", [&](const std::string& line) -> std::string {
        if (line.empty() || line[0] == '#') return "";
        if (line[0] == '[') {
            taking = line == "[GACs]";
            return "";
        }
        if (!taking) return "";
        size_t eq = line.find('=');
        if (eq == std::string::npos) return "";
        // Named when the file was checked.
        if (!GacRowProblem("GACs", std::string_view(line).substr(0, eq), std::string_view(line).substr(eq + 1)).empty())
            return "";
        std::string code = ReplaceAll(line.substr(0, eq), "H", "-");
        std::string name = line.substr(eq + 1);
        size_t bars = name.find("||");
        if (bars != std::string::npos) {
            std::string identifier = name.substr(bars + 2);
            name = name.substr(0, bars);
            s.GacIdentifiers.emplace(name, identifier);
        }
        c.GacEntries.push_back(name + " -- " + code);
        return "";
    });
    s.GacCount = static_cast<int>(c.GacEntries.size());
}

void Preview_LoadRdaRelationships() {
    PellworthClassCodeState& s = PellworthState();
    ConfigListsState& c = ConfigLists();
    c.RelationshipReciprocals.clear();
    c.Relationship510ITexts.clear();
    std::map<std::string, bool> listed;
    bool taking = false;
    const std::string letters = s.RdaAppendixesSelected;
    bool opened = ForEachLine("RdaRelationships.cfg", "The lists of relationship designators are empty.", [&](const std::string& line) -> std::string {
        if (line.empty() || line[0] == '[') return "";
        if (line[0] == '#') {
            size_t at = line.find("Appendix");
            if (at == std::string::npos) return "";
            std::string rest = TrimBlanks(line.substr(at + 8));
            taking = !rest.empty() && letters.find(rest[0]) != std::string::npos;
            return "";
        }
        if (line.compare(0, 5, "Level") == 0) return "";
        // Every row is checked, whichever appendices are chosen: the file is named as damaged
        // whatever the choice.
        if (std::string why = ConfigurationTextProblem(line); !why.empty()) return why;
        // A row is a designator, or a designator and its reciprocal apart by "/": an empty
        // one would be offered as a blank choice and paired with its partner.
        if (TrimBlanks(line).empty()) return "";
        for (size_t at = 0, slash; at <= line.size(); at = slash + 1) {
            slash = line.find('/', at);
            if (slash == std::string::npos) slash = line.size();
            if (TrimBlanks(line.substr(at, slash - at)).empty())
                return "the row holds an empty designator (a \"/\" at an end, or two together)";
        }
        if (!taking) return "";
        std::vector<std::string> designators;
        size_t pos = 0;
        while (true) {
            size_t slash = line.find('/', pos);
            designators.push_back(line.substr(pos, slash == std::string::npos ? std::string::npos
                                                                              : slash - pos));
            if (slash == std::string::npos) break;
            pos = slash + 1;
        }
        for (size_t i = 0; i < designators.size(); ++i) {
            YieldToEvents();
            std::string designator = UCaseFirstWord(true, designators[i]);
            if (!listed.count(designator)) {
                listed[designator] = true;
                c.Relationship510ITexts.push_back(RelationshipText{designator, false});
            }
            if (designators.size() == 1) continue;
            std::string partner;
            if (i + 1 < designators.size()) {
                // The whole rest of the line after this designator's "/".
                size_t start = 0;
                for (size_t k = 0; k <= i; ++k) start = line.find('/', start) + 1;
                partner = line.substr(start);
            } else {
                partner = designators[i - 1];
            }
            c.RelationshipReciprocals.emplace(TrimBlanks(ComparisonForm(designator)), partner);
            c.RelationshipReciprocals.emplace(TrimBlanks(ComparisonForm(partner)), designator);
        }
        return "";
    });
    if (!opened) return;
    const std::string& chosen = s.Field510ITexts;
    for (RelationshipText& t : c.Relationship510ITexts) {
        t.Selected = chosen.empty() || chosen.find("*" + t.Text + "*") != std::string::npos;
    }
}

namespace {

// The definitions of the configuration folder's "DidIvar.cfg"; false when it is not there or
// cannot be read. Its damaged rows, and a file that cannot be read, are named.
bool ReadFixedFieldDefinitionFile(std::vector<DidIvarEntry>& entries) {
    const std::filesystem::path file = FindFileNoCase(ConfigurationFolder(), "DidIvar.cfg");
    if (file.empty()) return false;
    RefusedRowsReport refused;
    const bool read = ReadDidIvarFile(file, PellworthState().FixedFieldsContainOnlyNacoValues, entries, refused);
    TellRefusedRows(refused);
    return read;
}

}  // namespace

void Preview_CheckFixedFieldDefinitions() {
    std::vector<DidIvarEntry> entries;
    ReadFixedFieldDefinitionFile(entries);
}

void Preview_LoadFixedFieldDefinitions() {
    ConfigListsState& c = ConfigLists();
    std::vector<DidIvarEntry> entries;
    if (!ReadFixedFieldDefinitionFile(entries)) return;
    for (const DidIvarEntry& e : entries) {
        FixedFieldDefinition d;
        d.Tag = e.tag;
        d.Position = e.key;
        d.Length = e.length;
        d.Editable = e.editable;
        d.ValueList = e.valueList;
        d.AllowedValues = e.allowedCodes;
        c.FixedFieldDefinitions.push_back(d);
        if (d.Editable) {
            FixedFieldValueList& list = c.FixedFieldValueLists[d.ValueList];
            list.Values.clear();
            for (char v : d.AllowedValues) list.Values.emplace_back(1, v);
            list.Tag = std::to_string(c.FixedFieldDefinitions.size());
        }
    }
}

std::string Preview_GacForCountry(std::string& countryName, const std::string& folder) {
    std::string form = TrimBlanks(ComparisonForm(countryName));
    std::string base = folder.empty() ? ConfigurationFolder() : folder;
    if (base.empty()) return "";
    std::filesystem::path file = FindFileNoCase(base, "gacs.2.cfg");
    if (file.empty()) return "";
    std::string value = Ini::ReadIniValue(file.string(), "GACsByCountry",
                                          ReplaceAll(form, " ", "_"), "NONENONENONE", 80);
    std::string head = value.substr(0, 4);
    struct Standard { const char* code; const char* name; const char* form; };
    static const Standard kStandards[] = {{"n-us", "United States", "UNITED STATES"},
                                          {"u-at", "Australia", "AUSTRALIA"},
                                          {"a-cc", "China", "CHINA"},
                                          {"n-cn", "Canada", "CANADA"},
                                          {"e-uk", "Great Britain", "GREAT BRITAIN"}};
    for (const Standard& st : kStandards) {
        if (head == st.code) {
            countryName = st.name;
            return st.form;
        }
    }
    // An unknown name keeps its spelling; only the result says it is unknown.
    if (head == "NONE") return "";
    return form;
}

std::vector<std::string> ContentTypeChoices() {
    std::vector<std::string> out;
    std::string folder = ConfigurationFolder();
    std::filesystem::path file = folder.empty() ? std::filesystem::path()
                                                : FindFileNoCase(folder, "RdaCodes.cfg");
    if (!file.empty()) CheckRdaCodesConfiguration(folder);
    if (!file.empty() && !Ini::ReadIniValueOrEmpty(file.string(), "Field336", "1", 1000).empty()) {
        for (int n = 1;; ++n) {
            std::string v = Ini::ReadIniValueOrEmpty(file.string(), "Field336", std::to_string(n), 1000);
            if (v.empty()) break;
            // A row the check names (no code, not UTF-8 text) is no choice: "term ()" would
            // become the 336's $a.
            long number = n;
            if (!RdaCodeRowProblem(std::to_string(n), v, number).empty()) continue;
            size_t slash = v.find('/');
            std::string term = v.substr(0, slash);
            size_t second = v.find('/', slash + 1);
            std::string code = v.substr(slash + 1, second == std::string::npos ? std::string::npos : second - slash - 1);
            out.push_back(term + " (" + code + ")");
        }
    }
    if (out.empty()) out.assign(std::begin(kBuiltInContentTypes), std::end(kBuiltInContentTypes));
    return out;
}
