// 510 fields for the hierarchical superior of a subordinate body, and the memory of the
// superiors the cataloguer took out again.

#include <string>
#include <utility>
#include <vector>

#include "fields/rda/rda_assistant.h"
#include "platform/events.h"
#include "record/model/record_view.h"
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

}  // namespace

Superior510Result Add510ForHierarchicalSuperior(Utf8MarcRecordClass& record, Utf8MarcRecordClass& /*scratch*/,
                                                bool makeNoChange) {
    Superior510Result out;
    const std::string evaluation = record.Get008Value(29, 1);
    std::string report;
    out.Result = RdaAddExtraFields::RdaAdd510Field(record, makeNoChange, report, true);
    if (!report.empty()) out.Messages = report + "\n";
    out.Added = RdaAddExtraFields::Added510Forms();
    out.AddedTexts = RdaAddExtraFields::Added510Texts();
    for (const std::string& text : out.AddedTexts)
        out.Summary += (out.Summary.empty() ? "510:2 :" : "//510:2 :") + Dollars(text);
    out.Changed008_29 = !makeNoChange && record.Get008Value(29, 1) != evaluation;
    return out;
}

namespace {

// The builder proposes "Add TTT $a...": offered as the field it names, with the first
// indicator of the heading (a body's name in direct order), so that the cataloguer can take
// it with one command. A line of another form has no offer.
std::string AddFieldOffer(Utf8MarcRecordClass& record, const std::string& line) {
    if (line.size() < 10 || line.compare(0, 4, "Add ") != 0 || line[7] != ' ' || line[8] != '$') return "";
    const std::string tag = line.substr(4, 3);
    if (tag != "410" && tag != "411" && tag != "510" && tag != "511") return "";
    std::string indicators = "2 ";
    for (const FieldView f : record.Fields())
        if (f.Tag().size() == 3 && f.Tag()[0] == '1' && f.Indicators().size() == 2) {
            indicators = std::string(1, f.Indicators()[0]) + " ";
            break;
        }
    std::string text;
    for (size_t k = 8; k < line.size(); ++k) {
        const char c = line[k];
        const bool code = k + 1 < line.size() && ((line[k + 1] >= 'a' && line[k + 1] <= 'z') ||
                                                  (line[k + 1] >= '0' && line[k + 1] <= '9'));
        text += c == '$' && code ? kDelimiter : c;
    }
    return "+F " + tag + indicators + text;
}

}  // namespace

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
    // A superior taken from a 410 that no heading known to the program confirms is offered
    // in both modes, with no correction: Fix with star does not take it.
    for (const RdaAssistant::ReturnedField& field : RdaAddExtraFields::UnverifiedSuperior510Fields())
        Error("510", 0, 0, RdaAddExtraFields::UnverifiedSuperiorLine(field.Text), "", 0);
    if (makeNoChange) {
        std::string rest = built.Messages, line;
        while (!rest.empty()) {
            SplitAtFirst(rest, line, "\n");
            if (!line.empty()) Error("X10", 0, 0, line, AddFieldOffer(record, line), 0);
        }
        return;
    }
    if (built.Result != 1) return;
    if (built.Changed008_29) Change(v, "008", 29, 1, "008/29 (reference evaluation) changed to 'a'");
    // The variants added for the superiors the 510s name (the 510s are told below).
    for (const RdaAssistant::ReturnedField& field : RdaAddExtraFields::Superior510Fields())
        if (field.Tag == "410") Change(v, "410", 0, 0, "410 added " + Dollars(field.Text));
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
