#include "fields/note678/related_names.h"

#include <map>

#include "fields/note678/name_order.h"
#include "fields/note678/note678_text.h"
#include "fields/note678/phrase_assembly.h"
#include "fields/note678/phrase_lists.h"
#include "fields/note678/vocabulary_grammar.h"
#include "platform/events.h"
#include "record/cataloguing/authority_facts.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/config_lists.h"
#include "settings/pellworth_state.h"

namespace Generate678FromAuthority1 {
namespace {

bool ControlCode(std::string_view code) {
    return code.empty() || code == "w" || code == "i" || (code[0] >= '0' && code[0] <= '9');
}

std::string DisplayOfFirst(Utf8MarcRecordClass& record, const FieldView& field, char code) {
    return DisplayForm(record, FirstSubfield(field, code));
}

std::string WithoutFinalComma(const std::string& text) {
    return text.ends_with(",") ? text.substr(0, text.size() - 1) : text;
}

// Cuts trailing parenthesised qualifiers ("X (1891- )", "X (5th : 1990 : Paris)").
std::string WithoutQualifiers(std::string form) {
    while (form.ends_with(")")) {
        if (form.ends_with("))") && form.find(" (") != std::string::npos) form = TrimBlanks(form.substr(0, form.rfind(" (")));
        if (form.find(" (") == std::string::npos) break;
        form = TrimBlanks(form.substr(0, form.rfind(" (")));
    }
    return form;
}

void RecordSuperior(Utf8MarcRecordClass& record, const std::string& superiors, std::string& filter) {
    const size_t at = superiors.rfind("{COM}");
    std::string name = TrimBlanks(at == std::string::npos ? superiors : superiors.substr(at + 5));
    if (name.size() >= 4 && SafeUCase(true, name.substr(0, 4)) == "THE ") name.erase(0, 4);
    filter += MatchingForm(record, name) + "*";
}

}  // namespace

void VariantChoiceState::Add(const std::string& tag, const std::string& indicators, const std::string& noteText,
                             const std::string& displayLine) {
    if (Count >= static_cast<int>(Candidates.size())) Candidates.resize(Candidates.size() + 10);
    Candidates[static_cast<size_t>(Count)] = {tag, indicators, noteText};
    ++Count;
    DisplayList += "<RIVEZOZ>" + displayLine;
}

VariantChoiceState& VariantChoices() {
    static VariantChoiceState state;
    return state;
}

std::string AddFieldNameToPhraseList(const std::string& list, int mode, Utf8MarcRecordClass& record,
                                     const FieldView& field) {
    std::string text = " ";
    for (const SubfieldView sub : field.Subfields()) {
        if (ControlCode(sub.Code)) continue;
        if (PellworthState().ReplaceFullStopsWithCommasIn1X1 && text.ends_with(". "))
            text.replace(text.size() - 2, 2, ", ");
        text += DisplayForm(record, sub.Text) + " ";
    }
    text = TrimBlanks(text);
    return AddToPhraseList(record, list, mode, text);
}

void CollectRelatedNamesAndVariants(Utf8MarcRecordClass& record, std::string& predecessors, std::string& successors,
                                    std::string& mergees, std::string& products, std::string& superiors,
                                    std::string& founders, std::string& tense, std::string& associated) {
    predecessors.clear();
    successors.clear();
    mergees.clear();
    products.clear();
    superiors.clear();
    founders.clear();
    std::string filter = "*", personalKeys = "*";
    const bool fullStops = PellworthState().ReplaceFullStopsWithCommasIn1X1;
    for (const FieldView field : record.FindFields("5")) {
        YieldToEvents();
        if (HasSubfield(field, 'w')) {
            const std::string w = FirstSubfield(field, 'w');
            const char kind = w.empty() ? ' ' : w[0];
            if (kind == 'a') {
                predecessors = AddFieldNameToPhraseList(predecessors, -1, record, field);
            } else if (kind == 'b') {
                successors = AddFieldNameToPhraseList(successors, -1, record, field);
                tense = "was";
            } else if (kind == 'r' && HasSubfield(field, 'i')) {
                const std::string i = FirstSubfield(field, 'i');
                if (InStrNoCase(i, "predecess") > 0) {
                    predecessors = AddFieldNameToPhraseList(predecessors, -1, record, field);
                } else if (InStrNoCase(i, "success") > 0) {
                    successors = AddFieldNameToPhraseList(successors, -1, record, field);
                    tense = "was";
                } else if (InStrNoCase(i, "mergee") > 0) {
                    mergees = AddFieldNameToPhraseList(mergees, -1, record, field);
                } else if (InStrNoCase(i, "product of merger") > 0 || InStrNoCase(i, "product of a merger") > 0) {
                    products = AddFieldNameToPhraseList(products, -1, record, field);
                } else if (InStrNoCase(i, "founder") > 0) {
                    if (field.Tag() == "500") {
                        std::string entry;
                        std::string name = UninvertPersonalName(DisplayOfFirst(record, field, 'a'), entry);
                        // A person takes no article, whatever the option says.
                        founders = AddToPhraseList(record, founders, 0, name);
                    } else {
                        founders = AddFieldNameToPhraseList(founders, -1, record, field);
                    }
                } else if (InStrNoCase(i, "hierarchical superior") > 0) {
                    superiors = AddFieldNameToPhraseList(superiors, -1, record, field);
                    RecordSuperior(record, superiors, filter);
                }
            }
        } else if (field.Tag().starts_with("51")) {
            std::string name;
            bool first = true;
            for (const SubfieldView sub : field.Subfields()) {
                if (ControlCode(sub.Code)) continue;
                const std::string text = DisplayForm(record, sub.Text);
                if (first) {
                    name = text;
                    first = false;
                } else if (fullStops && name.ends_with(".")) {
                    name = name.substr(0, name.size() - 1) + ", " + text;
                } else {
                    name += " " + text;
                }
            }
            associated = AddToPhraseList(record, associated, -1, name);
        }
    }

    VariantChoiceState& choices = VariantChoices();
    for (const FieldView field : record.FindFields("4")) {
        YieldToEvents();
        record.SetFldPointer(field.Index());
        if (FldIsFormerHeading(record)) continue;
        const std::string tag(field.Tag()), indicators(field.Indicators());
        if (tag == "400") {
            const std::string b = FirstSubfield(field, 'b'), c = WithoutFinalComma(FirstSubfield(field, 'c'));
            const std::string bigB = DisplayForm(record, b), bigC = DisplayForm(record, c);
            std::string entry;
            std::string n = UninvertPersonalName(DisplayOfFirst(record, field, 'a'), entry);
            std::string r = UninvertPersonalName(FirstSubfield(field, 'a'), entry);
            // A romanized Chinese, Japanese or Korean variant keeps its surname first.
            if (RomanizedEastAsianName(record, FirstSubfield(field, 'a'))) {
                n = SurnameFirst(DisplayOfFirst(record, field, 'a'));
                r = SurnameFirst(FirstSubfield(field, 'a'));
            }
            if (!b.empty()) {
                n += " " + bigB;
                r += " " + b;
            }
            const std::string key = n + c + "*";
            if (personalKeys.find("*" + key) != std::string::npos) continue;
            personalKeys += key;
            choices.Add(tag, indicators, n, r);
            if (!c.empty()) {
                choices.Add(tag, indicators, n + ", " + bigC, r + ", " + c);
                choices.Add(tag, indicators, bigC + " " + n, c + " " + r);
            }
            continue;
        }
        std::string raw = " ", note = " ";
        bool superior = false;
        for (const SubfieldView sub : field.Subfields()) {
            if (ControlCode(sub.Code)) continue;
            if (sub.Code == "a" && InStarList(filter, MatchingForm(record, std::string(sub.Text)))) {
                superior = true;
                break;
            }
            if (fullStops && TrimBlanks(raw).ends_with(".")) {
                raw = TrimBlanks(raw);
                raw = raw.substr(0, raw.size() - 1) + ", ";
                note = TrimBlanks(note);
                note = note.substr(0, note.empty() ? 0 : note.size() - 1) + ", ";
            }
            raw += " " + std::string(sub.Text);
            note += " " + DisplayForm(record, sub.Text);
        }
        if (superior) continue;
        choices.Add(tag, indicators, WithoutQualifiers(CollapseBlanks(TrimBlanks(note))),
                    WithoutQualifiers(CollapseBlanks(TrimBlanks(raw))));
    }

    associated = JoinPhraseList(associated, true);
    predecessors = JoinPhraseList(predecessors, true);
    successors = JoinPhraseList(successors, true);
    mergees = JoinPhraseList(mergees, true);
    products = JoinPhraseList(products, true);
    superiors = JoinPhraseList(superiors, true);
    founders = JoinPhraseList(founders, true);
}

void LanguagesFrom377(Utf8MarcRecordClass& record, std::string& languages) {
    std::map<std::string, std::string> table;
    for (const std::string& entry : ConfigLists().MarcLanguageNames) {
        const size_t at = entry.rfind(" -- ");
        if (at != std::string::npos) table.emplace(TrimBlanks(entry.substr(at + 4)), entry);
    }
    std::string list, seen = " ";
    for (const FieldView field : record.FindFields("377")) {
        for (const SubfieldView sub : field.Subfields()) {
            YieldToEvents();
            if (sub.Code != "a") continue;
            const std::string code(sub.Text);
            if (seen.find(" " + code + " ") != std::string::npos) continue;
            seen += code + " ";
            const auto found = table.find(code);
            if (found == table.end()) continue;
            std::string name = found->second;
            const size_t dashes = name.rfind("--");
            if (dashes != std::string::npos) name = TrimBlanks(name.substr(0, dashes));
            name = TermInProse(Vocabulary::MarcLanguage, name);
            list = list.empty() ? name : list + "{COM}" + name;
        }
    }
    languages = JoinPhraseList(list, false);
}

void PseudonymLinksFrom500(Utf8MarcRecordClass& record, std::string& pseudonyms, std::string& realNames,
                           bool& several) {
    several = false;
    auto nameOf = [&](const FieldView& field) {
        std::string entry;
        return UninvertPersonalName(DisplayOfFirst(record, field, 'a'), entry);
    };
    for (const FieldView field : record.FindFields("500")) {
        YieldToEvents();
        if (!HasSubfield(field, 'i') || !HasSubfield(field, 'a')) continue;
        const std::string kind = MatchingForm(record, FirstSubfield(field, 'i'));
        std::string name = nameOf(field);
        if (kind == "REAL IDENTITY") {
            realNames = AddToPhraseList(record, realNames, 0, name);
        } else if (kind == "PSEUDONYM" || kind == "ALTERNATE IDENTITY") {
            if (!pseudonyms.empty()) several = true;
            pseudonyms = AddToPhraseList(record, pseudonyms, 0, name);
        }
    }
    if (!pseudonyms.empty() || !realNames.empty()) return;
    for (const FieldView field : record.FindFields("663")) {
        const std::string a = FirstSubfield(field, 'a');
        const size_t forAt = a.find(". For");
        if ((InStrNoCase(a, "joint pseud") > 0 || InStrNoCase(a, "pseudonym") > 0) && forAt != std::string::npos) {
            pseudonyms = a.substr(0, forAt + 1);
            return;
        }
        break;
    }
    for (const FieldView field : record.FindFields("368")) {
        record.SetFldPointer(field.Index());
        if (record.FldNorm().find("PSEUDONYM") == std::string::npos) continue;
        for (const FieldView person : record.FindFields("500")) {
            if (HasSubfield(person, 'i') || !HasSubfield(person, 'a')) continue;
            std::string name = nameOf(person);
            if (!pseudonyms.empty()) several = true;
            pseudonyms = AddToPhraseList(record, pseudonyms, 0, name);
        }
        return;
    }
}

void Get663665Text(Utf8MarcRecordClass& record, std::string& text663, std::string& text665) {
    for (const FieldView field : record.FindFields("66")) {
        for (const SubfieldView sub : field.Subfields()) {
            YieldToEvents();
            if (field.Tag() == "663") {
                if (sub.Code == "a" || sub.Code == "b") text663 += " " + DisplayForm(record, sub.Text);
            } else if (field.Tag() == "665") {
                if (sub.Code != "a") continue;
                if (std::string(sub.Text).find("SUBJECT") != std::string::npos) break;
                text665 += " " + DisplayForm(record, sub.Text);
            }
        }
    }
    text663 = TrimBlanks(text663);
    text665 = TrimBlanks(text665);
}

}  // namespace Generate678FromAuthority1
