// Linkage of fields and their 880s through $6.

#include <memory>
#include <string>
#include <vector>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"
#include "validation/validation_steps.h"
#include "validation/checks/checks.h"
#include "validation/checks/checks_common.h"
#include "validation/record_fields.h"

using namespace checks;

namespace {

const char* const kScriptCodes[] = {"(3", "(B", "$1", "(N", "(S", "(2"};
const char* const kDirectionControls[] = {"\xE2\x80\xAB", "\xE2\x80\xAA", "\xE2\x80\x8F",
                                          "\xE2\x80\x8E", "\xE2\x80\xAE", "\xE2\x80\xAD"};

bool IsScriptCode(const std::string& code) {
    for (const char* c : kScriptCodes)
        if (code == c) return true;
    return false;
}

bool IsDirectionControl(const std::string& text) {
    for (const char* c : kDirectionControls)
        if (text == c) return true;
    return false;
}

struct Occurrence {
    std::string LinkKey;
    std::string Indicators;
    int Pointer = 0;
    bool Matched = false;
};

std::string FirstSubfield(const ValidatorField& f, char code, bool& found) {
    const size_t at = f.Text.find(Sf(code));
    found = at != std::string::npos;
    if (!found) return "";
    const size_t end = f.Text.find(kDelimiter, at + 2);
    return f.Text.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
}

// Whether the record's reading holds an 880 or a text in which FirstSubfield finds a $6:
// without either the test has nothing to look at. Read through the views, so that the
// shared reading is not brought up to date for nothing.
bool AnyLinkage(const Utf8MarcRecordClass& record) {
    for (const FieldView field : record.Fields()) {
        if (field.Tag() == "880") return true;
        if (field.IsControl()) {
            if (FindOctetPair(field.ControlData(), kDelimiter, '6') != std::string_view::npos) return true;
            continue;
        }
        // The reading joins delimiter, code and text: the mark stands at a code 6, after
        // a code that is itself a delimiter, or inside a text.
        for (const SubfieldView sub : field.Subfields()) {
            const char code = sub.Code.size() == 1 ? sub.Code[0] : '\0';
            if (code == '6' || FindOctetPair(sub.Text, kDelimiter, '6') != std::string_view::npos) return true;
            if (code == kDelimiter && !sub.Text.empty() && sub.Text[0] == '6') return true;
        }
    }
    return false;
}

}  // namespace

bool MVMRTS6_GeneralFormatTests(CertanClassUtf8& v, const std::string& tag, const std::string& s, int, int,
                                const std::string& operatorCorrection) {
    auto fail = [&](const std::string& text) {
        MessageCentral().AddErrorMessage(tag, 0, 0, tag + text, operatorCorrection, v.CurrentFldPointer());
        return false;
    };
    const std::string bad = " has improperly-formatted subfield $6 (";
    const bool is880 = tag == "880";
    auto at = [&](size_t position, size_t length) { return s.size() >= position - 1 + length ? s.substr(position - 1, length) : ""; };
    switch (s.size()) {
        case 6:
            break;
        case 8:
            if (!is880) return fail(bad + "directionality code only allowed in 880 fields)");
            if (s[6] != '/') return fail(bad + "slash not in right place)");
            if (s[7] != 'r') return fail(bad + "directionality marker not recognized)");
            break;
        case 9:
            if (!is880) return fail(bad + "script code only allowed in 880 fields)");
            if (s[6] == '/') {
                if (!IsScriptCode(at(8, 2))) return fail(bad + "script code " + at(8, 2) + " not recognized)");
            } else if (!IsDirectionControl(at(7, 3))) {
                return fail(bad + "slash not in right place)");
            }
            break;
        case 11:
            if (!is880) return fail(bad + "script and orientation codes only allowed in 880 fields)");
            if (s[6] != '/') return fail(bad + "slash 1 not in right place)");
            if (s[9] != '/') return fail(bad + "slash 2 not in right place)");
            if (!IsScriptCode(at(8, 2))) return fail(bad + "script code " + at(8, 2) + " not recognized)");
            if (s[10] != 'r') return fail(bad + "orientation code " + at(11, 1) + " not recognized)");
            break;
        case 14:
            if (at(8, 2) == "(2" || at(8, 2) == "(3" || at(8, 2) == "(4") break;
            return fail(bad + "length not correct)");
        default:
            return fail(bad + "length not correct)");
    }
    const size_t hyphen = s.find('-');
    if (hyphen == std::string::npos) return fail(bad + "no hyphen)");
    if (hyphen != 3) return fail(bad + "hyphen not in right place)");
    if (!AllDigits(s.substr(0, 3))) return fail(bad + "tag must be numeric)");
    if (!AllDigits(s.substr(4, 2))) return fail(bad + "sequence number must be numeric)");
    if ((s.substr(0, 3) == "880") != !is880) return fail(" has nonsensical tag in subfield $6");
    return true;
}

void Test880Linkage(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    struct PointerBack {
        CertanClassUtf8& v;
        int kept;
        ~PointerBack() { v.SetCurrentFldPointer(kept); }
    } back{v, v.CurrentFldPointer()};
    if (!AnyLinkage(record)) return;
    const std::shared_ptr<const std::vector<ValidatorField>> kept = v.RecordFieldsNow(record);
    const std::vector<ValidatorField>& fields = *kept;
    std::vector<Occurrence> table(1);
    // Each message points at the field it concerns.
    auto report = [&](const std::string& tag, const std::string& text, int pointer) {
        MessageCentral().AddErrorMessage(tag, 0, 0, text, "", pointer);
    };
    for (const ValidatorField& f : fields) {
        if (f.Tag == "880") continue;
        bool has6 = false;
        const std::string s = FirstSubfield(f, '6', has6);
        if (!has6) continue;
        v.SetCurrentFldPointer(f.Pointer);
        if (!MVMRTS6_GeneralFormatTests(v, f.Tag, s, 0, 0, "")) continue;
        const int n = std::stoi(s.substr(4, 2));
        if (n == 0) {
            report(f.Tag, f.Tag + " has improperly-formatted subfield $6 (no sequential number after hyphen)", f.Pointer);
            continue;
        }
        if (n < static_cast<int>(table.size()) && !table[static_cast<size_t>(n)].LinkKey.empty()) {
            report(f.Tag, f.Tag + " contains '880-" + std::to_string(n) + "'; already used once", f.Pointer);
            continue;
        }
        if (n >= static_cast<int>(table.size())) table.resize(static_cast<size_t>(n) + 1);
        Occurrence& o = table[static_cast<size_t>(n)];
        o.LinkKey = f.Tag + "-" + s.substr(4, 2);
        o.Indicators = f.Indicators;
        o.Pointer = f.Pointer;
    }
    for (const ValidatorField& f : fields) {
        if (f.Tag != "880") continue;
        bool has6 = false;
        const std::string s = FirstSubfield(f, '6', has6);
        if (!has6) {
            report("880", "880 has no subfield $6", f.Pointer);
            continue;
        }
        v.SetCurrentFldPointer(f.Pointer);
        if (!MVMRTS6_GeneralFormatTests(v, "880", s, 0, 0, "")) continue;
        const int n = std::stoi(s.substr(4, 2));
        if (n == 0) continue;
        const bool inTable = n < static_cast<int>(table.size());
        Occurrence* o = inTable ? &table[static_cast<size_t>(n)] : nullptr;
        if (!o || o->LinkKey.empty() || o->Matched || o->LinkKey != s.substr(0, 3) + "-" + s.substr(4, 2)) {
            report("880", "880 subfield $6 (" + s + ") doesn't match corresponding field information", f.Pointer);
            if (o) o->Matched = true;
            continue;
        }
        o->Matched = true;
        if (f.Indicators == o->Indicators) continue;
        const std::string linked = s.substr(0, 3);
        const std::string mine = f.Indicators + "  ", theirs = o->Indicators + "  ";
        const std::string i1 = mine.substr(0, 1), i2 = mine.substr(1, 1);
        const std::string l1 = theirs.substr(0, 1), l2 = theirs.substr(1, 1);
        auto plain = [](const std::string& i) { return i == "0" || i == "1" || i == " "; };
        const bool accepted = (linked == "245" && i1 == l1) || (linked[0] == '6' && i1 == l1 && l2 == "0" && i2 == "4") ||
                              ((linked == "700" || linked == "710" || linked == "711" || linked == "730" || linked == "740") &&
                               plain(i2) && plain(l2));
        if (!accepted) report("880", "880 indicators (" + s + ") don't match corresponding field", f.Pointer);
    }
    for (size_t n = 1; n < table.size(); ++n) {
        const Occurrence& o = table[n];
        if (!o.LinkKey.empty() && !o.Matched)
            report(o.LinkKey.substr(0, 3), o.LinkKey.substr(0, 3) + " subfield $6 refers to non-existent 880 field", o.Pointer);
    }
}
