#include <set>
#include <sstream>

#include "platform/files.h"

#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_field_reading.h"
#include "platform/events.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "settings/configuration_notices.h"

namespace RdaAddExtraFields {

namespace {

const std::set<std::string>& RoyalTitles() {
    static const std::set<std::string> titles = {
        "EMPEROR", "EMPRESS", "GRAND DUCHESS", "GRAND DUKE", "HOLY ROMAN EMPEROR", "KING", "NAWAB", "NEGUS",
        "QUEEN", "SHAH", "SULTAN", "AMIR", "ARCHBISHOP AND ELECTOR", "ARCHDUCHESS", "ARCHDUKE", "CALIPH",
        "CROWN PRINCE", "CROWN PRINCESS", "CZAR", "ELECTOR", "ELECTOR PALATINE", "ELECTRESS", "EMIR", "INCA",
        "KHAN", "RAJAH", "RAJA", "MAHARAJ", "MAHARAJA", "MAHARANA", "MAHARANI", "NIZAM", "PRINCE COUNT",
        "PRINCE DUKE", "PRINCE EARL", "PRINCESS", "SUNAN", "TYRANT", "VOIVODE", "DUKE", "DUC", "MARGRAVE",
        "MARGRAVINE", "PRINCE", "GRAF", "MARQUIS", "LANDGRAVE"};
    return titles;
}

std::string RemoveFirstNoCase(const std::string& text, const std::string& word) {
    const long at = InStrNoCase(text, word);
    return at > 0 ? Left(text, at - 1) + Mid(text, at + static_cast<long>(word.size())) : text;
}

struct OtherAttributesModule {
    std::vector<OtherAttributeEntry> jurisdictions;
    std::vector<OtherAttributeEntry> corporateBodies;
    std::string suffixes;
};

OtherAttributesModule& Attributes() {
    static OtherAttributesModule module;
    return module;
}

const OtherAttributeEntry* Lookup(const std::vector<OtherAttributeEntry>& table, const std::string& key) {
    for (const OtherAttributeEntry& entry : table)
        if (entry.Key == key) return &entry;
    return nullptr;
}

}  // namespace

const std::vector<OtherAttributeEntry>& JurisdictionTypes() { return Attributes().jurisdictions; }
const std::vector<OtherAttributeEntry>& CorporateBodyTypeEntries() { return Attributes().corporateBodies; }

void ReadOtherAttributesConfig(const std::string& folder, Utf8MarcRecordClass& record) {
    if (folder.empty()) return;
    OtherAttributesModule& m = Attributes();
    m.suffixes = " COUNTY\n OBLAST\n TOWNSHIP";
    std::string content;
    if (!ReadConfigurationText(folder, "RdaOtherAttributes.cfg", content,
                               "The types of jurisdiction and corporate body are not recognised."))
        return;
    ConfigurationRowProblems problems(FindFileNoCase(folder, "RdaOtherAttributes.cfg"));
    std::vector<OtherAttributeEntry>* section = nullptr;
    bool inSection = false;
    ForEachConfigurationRow(content, [&](long number, std::string_view row) {
        YieldToEvents();
        const std::string line(row);
        if (line.empty() || line[0] == '#') return;
        if (line[0] == '[') {
            inSection = true;
            section = InStrNoCase(line, "typeofjurisdiction") > 0   ? &m.jurisdictions
                      : InStrNoCase(line, "typeofcorporatebody") > 0 ? &m.corporateBodies
                                                                      : nullptr;
            if (section == nullptr)
                problems.Add(number, "the section is neither [TypeOfJurisdiction] nor [TypeOfCorporateBody]; its "
                                     "rows are passed over");
            return;
        }
        if (!inSection) {
            problems.Add(number, "the row stands before any section");
            return;
        }
        if (section == nullptr) return;
        if (const std::string why = ConfigurationTextProblem(line); !why.empty()) {
            problems.Add(number, why);
            return;
        }
        std::string key;
        std::string rest = line;
        const size_t equals = line.find('=');
        if (equals != std::string::npos) {
            key = line.substr(0, equals);
            rest = line.substr(equals + 1);
            if (rest == "*") rest.clear();
        } else {
            UtliMiscNonUtf8::SplitAtFirst(rest, key, "/");
        }
        // An empty type would be found for every qualifier that normalizes to nothing.
        const std::string form = VForm(record, key);
        if (TrimBlanks(form).empty()) {
            problems.Add(number, "the row gives no type");
            return;
        }
        std::string value;
        UtliMiscNonUtf8::SplitAtFirst(rest, value, "/");
        section->push_back({form, value, rest});
    });
    problems.Tell();
}

void ClearOtherAttributes() { Attributes() = OtherAttributesModule{}; }

int RoyalTitleCount() { return static_cast<int>(RoyalTitles().size()); }

bool IsRoyalTitle(const std::string& text) { return RoyalTitles().count(text) > 0; }

void FindRoyalTitle(const std::string& comparisonForm, const std::string& written, std::string& title) {
    title.clear();
    if (comparisonForm.empty()) return;
    std::string candidate = comparisonForm;
    if (!IsRoyalTitle(candidate)) {
        size_t at = std::string::npos;
        for (const char* separator : {" OF ", " DE ", " VON ", " ZU "})
            if ((at = comparisonForm.find(separator)) != std::string::npos) break;
        if (at == std::string::npos) return;
        candidate = TrimBlanks(comparisonForm.substr(0, at));
        if (!IsRoyalTitle(candidate)) return;
    }
    const long start = InStrNoCase(written, candidate);
    if (start == 0) return;
    std::string found = Mid(written, start);
    if (!found.empty() && found.back() == ',') found = TrimBlanks(found.substr(0, found.size() - 1));
    title = found;
}

int Add368(Utf8MarcRecordClass& record, std::string& outText, bool titleSwitch, bool makeNoChange) {
    outText.clear();
    if (HasField(record, "368")) return 0;
    std::string tag;
    std::vector<RdaSubfield> subs;
    if (!FirstHeading(record, tag, subs) || subs.empty()) return 0;
    std::vector<std::string> added;
    auto add = [&](const std::string& text) {
        AddOrReportField(record, "368", "  ", text, makeNoChange);
        added.push_back(text);
    };
    if (tag == "100") {
        const std::string last = subs.back().Code;
        const int c = FindCode(subs, "c");
        if (std::string("abcdq").find(last) == std::string::npos || last.size() != 1 || c < 0) return 0;
        std::string work = subs[static_cast<size_t>(c)].Text;
        if (InStrNoCase(work, "spirit") > 0) {
            work = RemoveFirstNoCase(work, "spirit");
            add(Sf('c') + "Spirits" + Sf('2') + "lcsh");
        }
        if (InStrNoCase(work, "saint") > 0) {
            add(Sf('c') + "Saints" + Sf('2') + "lcsh");
            work = RemoveFirstNoCase(work, "saint");
        }
        std::string title;
        FindRoyalTitle(VForm(record, work), work, title);
        if (!title.empty() && titleSwitch) add(Sf('d') + title);
    } else {
        int examined = -1;
        bool meeting = false;
        bool geographic = false;
        const std::string last = subs.back().Code;
        const int lastIndex = static_cast<int>(subs.size()) - 1;
        if (tag == "110") {
            if (last == "n" || last == "d" || last == "c") {
                for (int i = 0; i <= lastIndex; ++i)
                    if (subs[static_cast<size_t>(i)].Code == "b") examined = i;
                if (examined < 0) return 0;
                meeting = true;
            } else if (last == "a" || last == "b") {
                examined = lastIndex;
            } else {
                return 0;
            }
        } else if (tag == "111") {
            if (last == "n" || last == "d" || last == "c") {
                examined = FindCode(subs, "e");
                if (examined < 0) examined = lastIndex;
            } else if (last == "a" || last == "e") {
                examined = lastIndex;
            } else {
                return 0;
            }
            meeting = true;
        } else if (tag == "151") {
            if (subs.size() != 1 || subs[0].Code != "a") return 0;
            examined = 0;
            geographic = true;
        } else {
            return 0;
        }
        const std::string& text = subs[static_cast<size_t>(examined)].Text;
        const long open = FindFinalQualifierStart(text);
        if (open > 0) {
            std::string qualifier = TrimBlanks(Mid(text, open + 1));
            const size_t nested = qualifier.find('(');
            if (nested != std::string::npos) qualifier = qualifier.substr(0, nested);
            if (qualifier.size() >= 2 && qualifier.compare(qualifier.size() - 2, 2, ").") == 0)
                qualifier.resize(qualifier.size() - 2);
            else if (!qualifier.empty() && qualifier.back() == ')')
                qualifier.pop_back();
            qualifier = TrimBlanks(qualifier);
            const char code = geographic ? 'b' : 'a';
            const bool tables = !Attributes().jurisdictions.empty();
            for (const std::string& piece : ColonPieces(qualifier)) {
                const std::string form = VForm(record, piece);
                if (form.empty()) continue;
                if (tables) {
                    const OtherAttributeEntry* entry =
                        Lookup(geographic ? Attributes().jurisdictions : Attributes().corporateBodies, form);
                    if (entry == nullptr) continue;
                    add(Sf(code) + (entry->Value.empty() ? piece : entry->Value) +
                        (entry->Source.empty() ? std::string() : Sf('2') + entry->Source));
                    break;
                }
                // Without the configuration each piece the vocabulary knows is a 368.
                if (IsCorporateBodyType(form)) add(Sf(code) + piece);
            }
        }
        if (geographic && added.empty()) {
            const std::string base = VForm(record, open > 0 ? Left(text, open) : text);
            std::stringstream suffixes(Attributes().suffixes);
            for (std::string suffix; std::getline(suffixes, suffix);) {
                YieldToEvents();
                if (base.size() < suffix.size() || base.compare(base.size() - suffix.size(), suffix.size(), suffix) != 0)
                    continue;
                const OtherAttributeEntry* entry = Lookup(Attributes().jurisdictions, suffix.substr(1));
                if (entry == nullptr) continue;
                const std::string word = suffix.substr(1, 1) + LowerAscii(suffix.substr(2));
                add(Sf('b') + (entry->Value.empty() ? word : entry->Value) +
                    (entry->Source.empty() ? std::string() : Sf('2') + entry->Source));
                break;
            }
        }
        if (meeting && added.empty()) add(Sf('a') + "Congresses and conventions" + Sf('2') + "lcsh");
    }
    if (added.empty()) return 0;
    outText = TrimBlanks(RemoveDelimiters(AddSpacesAroundDelimiters(added.front()), "$"));
    return 1;
}

}  // namespace RdaAddExtraFields
