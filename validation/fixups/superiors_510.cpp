// 510 fields for the hierarchical superior of a subordinate body, and the memory of the
// superiors the cataloguer took out again.

#include <string>
#include <utility>
#include <vector>

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "validation/certan.h"
#include "validation/fixups/fixups.h"
#include "validation/record_fields.h"

using namespace fixups;
using UtliMiscNonUtf8::SplitAtFirst;

namespace {

// The first undeleted 510 whose NACO form is the given one; -1 for none.
int Find510(Utf8MarcRecordClass& record, const std::string& form) {
    for (const ValidatorField& f : FieldsTagged(record, "510")) {
        YieldToEvents();
        record.SetFldPointer(f.Pointer);
        if (record.FldNormNaco() == form) return f.Pointer;
    }
    return -1;
}

std::string NacoFormOf(Utf8MarcRecordClass& scratch, const std::string& tag, const std::string& text) {
    scratch.NewRecord("z", " ");
    scratch.FldAdd(tag, "2 ", text);
    return scratch.FldNormNaco();
}

}  // namespace

Superior510Result Add510ForHierarchicalSuperior(Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch,
                                                bool makeNoChange) {
    Superior510Result out;
    if (record.MarcRecordFormat() != "A") return out;
    const std::string kind = record.Get008Value(10, 1);
    if (kind != "c" && kind != "d" && kind != "z") return out;
    if (record.Get008Value(29, 1) == "b" && !record.RdaRecord()) return out;
    const std::vector<ValidatorField> headings = FieldsTagged(record, "110");
    if (headings.empty()) return out;
    const ValidatorField& heading = headings.front();

    // The superior is the heading without its last $b (and what follows it).
    std::vector<std::pair<char, std::string>> parts;
    size_t at = 0;
    while ((at = heading.Text.find(kDelimiter, at)) != std::string::npos && at + 1 < heading.Text.size()) {
        const size_t end = heading.Text.find(kDelimiter, at + 2);
        parts.emplace_back(heading.Text[at + 1],
                           heading.Text.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2));
        at = at + 2;
    }
    int lastB = -1;
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].first == 'b') lastB = static_cast<int>(i);
    if (lastB < 1) return out;
    std::string superior;
    for (int i = 0; i < lastB; ++i) {
        if (parts[static_cast<size_t>(i)].first != 'a' && parts[static_cast<size_t>(i)].first != 'b') continue;
        superior += Sf(parts[static_cast<size_t>(i)].first) + TrimBlanks(parts[static_cast<size_t>(i)].second);
    }
    if (superior.empty() || superior[1] != 'a') return out;
    if (superior.back() == '.') superior.pop_back();
    const std::string text = Sf('w') + "r" + Sf('i') + "Hierarchical superior:" + superior;

    const std::string form = NacoFormOf(scratch, "510", text);
    record.SetFldPointer(heading.Pointer);
    if (form == record.FldNormNaco()) return out;
    if (Find510(record, form) >= 0) {
        out.Messages = "redundant 510 field not added\n";
        return out;
    }
    if (makeNoChange) {
        out.Messages = "Add 510 " + Dollars(text) + "\n";
        return out;
    }
    record.FldAdd("510", "2 ", text);
    out.Added.push_back(record.FldNormNaco());
    out.AddedTexts.push_back(text);
    out.Summary = "510:2 :" + Dollars(text);
    const std::string evaluation = record.Get008Value(29, 1);
    if (evaluation != "a" && evaluation != "b") {
        record.Change008Value(29, "a");
        out.Changed008_29 = true;
    }
    out.Result = 1;
    return out;
}

void Preview_DealWithHierarchicalSuperior(CertanClassUtf8& v, Utf8MarcRecordClass& record, bool add510) {
    if (!add510 || v.HeadingType() != 5) return;
    std::vector<std::pair<std::string, bool>>& remembered = v.RememberedSuperiors();

    // What is remembered belongs to one record: another record starts afresh.
    std::string number;
    const std::vector<ValidatorField> controls = FieldsTagged(record, "001");
    if (!controls.empty()) number = controls.front().Text;
    if (number != v.RememberedSuperiorsRecord()) {
        remembered.clear();
        v.RememberedSuperiorsRecord() = number;
    }

    for (auto& [form, present] : remembered) present = Find510(record, form) >= 0;

    const bool makeNoChange = v.MakeNoChange();
    const Superior510Result built = Add510ForHierarchicalSuperior(record, v.WorkingRecord2(), makeNoChange);
    if (makeNoChange) {
        std::string rest = built.Messages, line;
        while (!rest.empty()) {
            SplitAtFirst(rest, line, "\n");
            if (!line.empty()) Error("X10", 0, 0, line, "", 0);
        }
        return;
    }
    if (built.Result != 1) return;
    if (built.Changed008_29) Change(v, "008", 29, 1, "008/29 (reference evaluation) changed to 'a'");
    for (size_t i = 0; i < built.Added.size(); ++i) {
        const std::string& form = built.Added[i];
        auto it = remembered.begin();
        while (it != remembered.end() && it->first != form) ++it;
        if (it == remembered.end() || it->second) {
            if (it == remembered.end()) remembered.emplace_back(form, false);
            Change(v, "510", 0, 0, "510 added " + Dollars(i < built.AddedTexts.size() ? built.AddedTexts[i] : ""));
        } else {
            const int pointer = Find510(record, form);
            if (pointer < 0) continue;
            record.SetFldPointer(pointer);
            Change(v, "510", 0, 0, "510 field deleted");
            record.FldDelete();
        }
    }
}
