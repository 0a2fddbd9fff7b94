#include "fields/qualifiers/shadow_references.h"

#include <vector>

#include "platform/events.h"
#include "record/cataloguing/authority_facts.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace ShadowReferences {
namespace {

bool IsControlCode(const std::string_view code) { return code.size() == 1 && (IsDigit(code[0]) || code[0] == 'w'); }
std::string Note() { return Sf('5') + kShadowNote; }

struct Subfield {
    std::string Code;
    std::string Text;
};

std::vector<Subfield> SubfieldsOf(const FieldView& field) {
    std::vector<Subfield> out;
    for (const SubfieldView sub : field.Subfields()) out.push_back({std::string(sub.Code), std::string(sub.Text)});
    return out;
}

// The subfields, tag and indicators (two characters) of the field at that entry index.
std::vector<Subfield> FieldAtIndex(const Utf8MarcRecordClass& record, int index, std::string* tag = nullptr,
                                   std::string* indicators = nullptr) {
    for (const FieldView view : record.Fields()) {
        if (view.Index() != index) continue;
        if (tag) *tag = std::string(view.Tag());
        if (indicators) *indicators = (std::string(view.Indicators()) + "  ").substr(0, 2);
        return SubfieldsOf(view);
    }
    return {};
}

std::string Join(const std::vector<Subfield>& subfields, size_t from = 0, size_t to = std::string::npos) {
    std::string text;
    for (size_t k = from; k < subfields.size() && k < to; ++k)
        text += kDelim + subfields[k].Code + subfields[k].Text;
    return text;
}

long Find(const std::vector<Subfield>& subfields, const char* code) {
    for (size_t k = 0; k < subfields.size(); ++k)
        if (subfields[k].Code == code) return static_cast<long>(k);
    return -1;
}

struct AacrReference {
    std::string Tag, Indicators, Text, Form;
};

// One derivation: the comparison list of forms ("\n" form "\n" ...) and the record.
struct Work {
    Utf8MarcRecordClass& Record;
    std::string List;

    std::string FormAt(int index) {
        Record.SetFldPointer(index);
        return Record.FldNormNaco();
    }
    bool HasWholeLine(const std::string& form) const { return List.find("\n" + form + "\n") != std::string::npos; }
    void Join(const std::string& form) { List += form + "\n"; }

    void BuildList() {
        List = "\n";
        std::vector<int> indexes;
        for (const FieldView field : Record.FindFields("1XX 4XX 5XX")) indexes.push_back(field.Index());
        for (int index : indexes) Join(FormAt(index));
    }

    // True when a 451 was added and kept.
    bool GeographicRule(int index) {
        const std::vector<Subfield> subs = FieldAtIndex(Record, index);
        if (subs.empty() || Find(subs, "x") < 0 || subs.back().Code != "y") return false;
        const std::string text = ShadowReferences::Join(subs);
        const size_t hyphen = text.find('-');
        const long firstY = Find(subs, "y");
        const size_t yStart = ShadowReferences::Join(subs, 0, static_cast<size_t>(firstY)).size();
        if (hyphen == std::string::npos || hyphen <= yStart) return false;
        const std::string& lastY = subs.back().Text;
        const size_t yHyphen = lastY.find('-');
        const std::string endDate =
            yHyphen == std::string::npos ? "" : Record.NormString(lastY.substr(yHyphen + 1), true, "V");
        if (endDate.empty()) return false;
        std::string shadow = text.substr(0, hyphen + 1);
        std::string form = FormAt(index);
        const long at = Record.Rat(form, endDate);
        if (at > 0) form = TrimBlanks(form.substr(0, static_cast<size_t>(at - 1)));
        std::vector<int> references;
        for (const FieldView view : Record.FindFields("451")) references.push_back(view.Index());
        for (int reference : references)
            if (FormAt(reference) == form) return false;
        // A shadow text that already carries the note keeps it once.
        const size_t note = shadow.find(Sf('5'));
        const bool noted = note != std::string::npos &&
                           UpperAscii(shadow.substr(note + 2, 6)) == "SHADOW";
        Record.FldAdd("451", "  ", noted ? shadow : shadow + Note(), false);
        Join(Record.FldNormNaco());
        return true;
    }

    // Candidate lines of one 100 or 400.
    void NameRules(int index, std::vector<std::string>& lines) {
        Record.SetFldPointer(index);
        if (Record.FldContainsVernacularData()) return;
        std::string indicators;
        const std::vector<Subfield> subs = FieldAtIndex(Record, index, nullptr, &indicators);
        std::string key;
        for (const Subfield& sub : subs)
            if (!IsControlCode(sub.Code)) key = sub.Code;
        const std::string start = "400" + indicators;
        if (key == "d") DateRules(subs, start, lines);
        if (key == "d" || key == "a" || key == "b" || key == "c" || key == "q") FullerFormRules(subs, start, lines);
    }

    void DateRules(const std::vector<Subfield>& subs, const std::string& start, std::vector<std::string>& lines) {
        const long d = Find(subs, "d");
        if (d < 0) return;
        const std::string date = TrimBlanks(subs[static_cast<size_t>(d)].Text);
        const std::string head = start + ShadowReferences::Join(subs, 0, static_cast<size_t>(d)) + Sf('d');
        const std::string lower = LowerAscii(date);
        if (lower.find("active") != std::string::npos || lower.find("fl.") != std::string::npos) return;
        const size_t hyphen = date.find('-');
        if (hyphen != std::string::npos) {
            if (hyphen > 0) {
                if (!Record.NormString(date.substr(hyphen + 1), true, "V").empty())
                    lines.push_back(head + date.substr(0, hyphen + 1));
                else
                    lines.push_back(head + "b. " + date.substr(0, hyphen));
            } else if (lower.find("approx") == std::string::npos) {
                lines.push_back(head + "d. " + TrimBlanks(date.substr(1)));
            }
        } else if (date.rfind("b.", 0) == 0) {
            const std::string rest = TrimBlanks(date.substr(2));
            if (rest.rfind("ca.", 0) != 0) lines.push_back(head + rest + "-");
        }
    }

    void FullerFormRules(const std::vector<Subfield>& subs, const std::string& start, std::vector<std::string>& lines) {
        const long q = Find(subs, "q");
        const long a = Find(subs, "a");
        if (q < 0) return;
        const std::string qText = subs[static_cast<size_t>(q)].Text;
        const std::string aText = a < 0 ? "" : subs[static_cast<size_t>(a)].Text;
        const size_t comma = aText.find(", ");
        bool initials = aText.ends_with(".");
        if (!initials && comma != std::string::npos) {
            const std::string after = TrimBlanks(aText.substr(comma + 1));
            initials = after.size() >= 2 && after[1] == '.';
        }
        if (initials && comma != std::string::npos) {
            if (qText.ends_with("),") || qText.ends_with(")")) {
                const size_t cut = qText.ends_with("),") ? 2 : 1;
                const std::string fuller = qText.size() > cut ? qText.substr(1, qText.size() - 1 - cut) : "";
                lines.push_back(start + Sf('a') + aText.substr(0, comma + 2) + fuller +
                                ShadowReferences::Join(subs, static_cast<size_t>(q) + 1));
                return;
            }
            PairRule(qText, subs, q, start, lines);
            return;
        }
        PairRule(aText, subs, q, start, lines);
    }

    static void PairRule(const std::string& source, const std::vector<Subfield>& subs, long q,
                         const std::string& start, std::vector<std::string>& lines) {
        const std::string text = TrimBlanks(source);
        const size_t comma = text.find(", ");
        if (comma == std::string::npos) return;
        const std::string surname = text.substr(0, comma);
        const std::string forenames = TrimBlanks(text.substr(comma + 1));
        std::string fuller = TrimBlanks(subs[static_cast<size_t>(q)].Text);
        if (fuller.ends_with(",")) fuller.pop_back();
        if (!fuller.empty() && fuller[0] == '(') fuller.erase(0, 1);
        if (fuller.ends_with(")")) fuller.pop_back();
        fuller = TrimBlanks(fuller);
        std::string tail;
        for (size_t k = static_cast<size_t>(q) + 1; k < subs.size(); ++k) {
            const std::string& code = subs[k].Code;
            if (code == "a" || code == "b" || code == "c" || code == "d" || code == "q")
                tail += kDelim + code + subs[k].Text;
        }
        lines.push_back(start + Sf('a') + surname + ", " + fuller + tail);
        lines.push_back(start + Sf('a') + fuller + ", " + forenames + tail);
    }

    // True when a line was added and kept.
    bool AddLine(std::string line) {
        RemoveControlSubfields(line, Record);
        if (line.size() < 6) return false;
        const bool single = line.find(kDelimiter, 7) == std::string::npos;
        const std::string text = line.substr(5);
        if (HasWholeLine(Record.GenerateNacoFormFromRaw("400", text))) return false;
        Record.FldAdd("400", line.substr(3, 2), text + Note(), false);
        const std::string form = Record.FldNormNaco();
        // A bare name is not kept when a heading that begins with it is there already.
        if (single && List.find("\n" + form) != std::string::npos) {
            Record.FldDelete();
            return false;
        }
        Join(form);
        return true;
    }
};

std::vector<AacrReference> AacrReferences(Utf8MarcRecordClass& record) {
    std::vector<AacrReference> out;
    if (!RdaRecord(record)) return out;
    std::vector<int> indexes;
    for (const FieldView field : record.FindFields("7XX")) indexes.push_back(field.Index());
    for (int index : indexes) {
        std::string tag, indicators;
        const std::vector<Subfield> subs = FieldAtIndex(record, index, &tag, &indicators);
        const long two = Find(subs, "2");
        if (two < 0 || subs[static_cast<size_t>(two)].Text != "aacr" || tag.size() != 3) continue;
        AacrReference reference;
        reference.Tag = "4" + tag.substr(1);
        reference.Indicators = reference.Tag == "430" ? " 0" : indicators.substr(0, 1) + " ";
        for (size_t k = static_cast<size_t>(two) + 1; k < subs.size(); ++k) {
            const std::string& code = subs[k].Code;
            if (code == "w" || (code.size() == 1 && IsDigit(code[0]) && code != "4" && code != "9")) continue;
            reference.Text += kDelim + code + subs[k].Text;
        }
        record.SetFldPointer(index);
        reference.Form = record.FldNormNaco();
        out.push_back(reference);
    }
    return out;
}

}  // namespace

void RemoveControlSubfields(std::string& line, Utf8MarcRecordClass& /*record*/) {
    size_t end = line.size();
    for (size_t k = line.size(); k-- > 0;) {
        if (line[k] != kDelimiter) continue;
        if (k + 1 < line.size() && (IsDigit(line[k + 1]) || line[k + 1] == 'w')) line.erase(k, end - k);
        end = k;
    }
}

void AddShadowReferences(Utf8MarcRecordClass& record) {
    if (record.FindFields("1XX").empty()) return;
    RecordCursorGuard guard(record);
    Work work{record, ""};
    // Each AACR 7XX gives its own reference.
    std::vector<AacrReference> aacr = AacrReferences(record);
    for (int pass = 1; pass <= 4; ++pass) {
        work.BuildList();
        if (pass == 1) {
            for (const AacrReference& reference : aacr) {
                if (reference.Text.empty() || work.HasWholeLine(reference.Form)) continue;
                record.FldAdd(reference.Tag, reference.Indicators, reference.Text + Note(), false);
                work.Join(record.FldNormNaco());
            }
        }
        bool productive = false;
        std::vector<std::string> lines;
        std::vector<std::pair<int, std::string>> fields;
        for (const FieldView field : record.Fields()) fields.emplace_back(field.Index(), std::string(field.Tag()));
        for (const auto& [index, tag] : fields) {
            YieldToEvents();
            if (tag == "151")
                productive = work.GeographicRule(index) || productive;
            else if (tag == "100" || tag == "400")
                work.NameRules(index, lines);
        }
        for (const std::string& line : lines)
            if (!line.empty()) productive = work.AddLine(line) || productive;
        if (!productive) break;
    }
}

}  // namespace ShadowReferences
