// The 046 steps: subfields that do not suit the kind of heading, $f and $g dates made
// redundant by another, the question whether a body's $s and $t should be $q and $r,
// and the clean-up of repeated dates inside one 046.

#include "validation/fixups/fixups_046.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/validation_steps.h"
#include "validation/fixups/fixups_report.h"
#include "validation/record_fields.h"

namespace {

const char kEveryCode[] = "abcdefghijklmnopqrstuvwxyz0123456789";
// The subfield codes MARC 21 defines for the authority 046.
const char k046Codes[] = "fgklopqrstuvxz2368";

struct HeadingRule {
    std::string AllowedCodes = kEveryCode;
    std::string Name;  // as the messages name the heading
    bool CorporateBody = false;
};

HeadingRule RuleOfHeading(const Utf8MarcRecordClass& record) {
    HeadingRule rule;
    for (const FieldView field : record.Fields()) {
        if (field.Tag().empty() || field.Tag()[0] != '1') continue;
        const std::string tag(field.Tag());
        bool hasT = false, hasNdc = false;
        for (const SubfieldView s : field.Subfields()) {
            hasT = hasT || s.Code == "t";
            hasNdc = hasNdc || s.Code == "n" || s.Code == "d" || s.Code == "c";
        }
        rule.Name = tag;
        if (hasT) {
            rule.AllowedCodes = "klopstuv268";
            rule.Name = tag + " with $t";
        } else if (tag == "100") {
            rule.AllowedCodes = "fgstuv268";
        } else if (tag == "110" || tag == "111" || tag == "151") {
            rule.AllowedCodes = "qrstuv268";
        } else if (tag == "130") {
            rule.AllowedCodes = "klopuv268";
        }
        rule.CorporateBody = tag == "110" && !hasNdc;
        break;
    }
    return rule;
}

std::string WithoutHyphens(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '-') out += c;
    return out;
}

// A date of one code met in an earlier subfield, kept for the rest of the record.
struct RememberedDate {
    bool Set = false;
    std::string Date;  // without hyphens
    std::string Written;  // as the subfield has it
    int Field = 0;
    int Subfield = 0;
};

std::string DeleteSubfieldCorrection(int field, int subfield) {
    return "-S " + std::to_string(field) + " " + std::to_string(subfield);
}

void TestRedundantDate(RememberedDate& remembered, const std::string& code, const std::string& text, int field,
                       int subfield) {
    const std::string date = WithoutHyphens(text);
    if (!remembered.Set) {
        remembered = {true, date, text, field, subfield};
        return;
    }
    const std::string& earlier = remembered.Date;
    if ((earlier.size() > date.size() && StartsWith(earlier, date)) || earlier == date) {
        fixups::Error("046", "046 subfield $" + code + " " + text + " is redundant",
                      DeleteSubfieldCorrection(field, subfield), field);
    } else if (earlier.size() < date.size() && StartsWith(date, earlier)) {
        fixups::Error("046", "046 subfield $" + code + " " + remembered.Written + " is redundant",
                      DeleteSubfieldCorrection(remembered.Field, remembered.Subfield), field);
        remembered = {true, date, text, field, subfield};
    }
}

bool IsComparableDate(const SubfieldAt& s) {
    const size_t n = s.Text.size();
    return std::string("fgklopqrst").find(s.Code) != std::string::npos && s.Code.size() == 1 &&
           (n == 4 || n == 7 || n == 10);
}

}  // namespace

void RdaValidation_10_Authority046(CertanClassUtf8&, Utf8MarcRecordClass& record) {
    if (record.MarcRecordFormat() != "A") return;
    RecordCursorGuard guard(record);
    const HeadingRule rule = RuleOfHeading(record);
    RememberedDate datesF, datesG;
    for (const ValidatorField& f : ReadRecordFields(record)) {
        if (f.Tag != "046") continue;
        YieldToEvents();
        std::vector<std::string> noted;  // "sq", "tr" in the order met
        for (const SubfieldAt& s : SubfieldsAt(record, f.Pointer)) {
            // A code the format does not define for 046 is named by the tag table alone.
            if (s.Code.size() == 1 && std::string_view(k046Codes).find(s.Code) == std::string_view::npos) continue;
            if (s.Code.size() != 1 || rule.AllowedCodes.find(s.Code) == std::string::npos)
                fixups::Error("046", "046 subfield $" + s.Code + " not appropriate for " + rule.Name, "", f.Pointer);
            if (s.Code == "f") TestRedundantDate(datesF, s.Code, s.Text, f.Pointer, s.Pointer);
            if (s.Code == "g") TestRedundantDate(datesG, s.Code, s.Text, f.Pointer, s.Pointer);
            if (rule.CorporateBody && (s.Code == "s" || s.Code == "t")) {
                const std::string pair = s.Code == "s" ? "sq" : "tr";
                if (noted.empty() || (noted.size() == 1 && noted[0] != pair)) noted.push_back(pair);
            }
        }
        if (noted.empty()) continue;
        const std::string correction =
            "%B " + std::to_string(f.Pointer) + " " + noted[0] + (noted.size() > 1 ? " " + noted[1] : "");
        if (noted.size() > 1)
            fixups::Error("046", "046: change $s to $q, and change $t to $r?", correction, f.Pointer);
        else
            fixups::Error("046", "046: change $" + noted[0].substr(0, 1) + " to $" + noted[0].substr(1) + "?",
                          correction, f.Pointer);
    }
}

void DeleteRedundant046Subfields(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (record.FldTag() != "046") return;
    const int field = record.FldPointer();
    const std::vector<SubfieldAt> subs = SubfieldsAt(record, field);
    std::set<int> redundant;
    auto handle = [&](const SubfieldAt& s) {
        if (!redundant.insert(s.Pointer).second) return;
        if (v.MakeNoChange()) {
            fixups::Error("046", "Delete redundant 046 subfield $" + s.Code + " " + s.Text,
                          DeleteSubfieldCorrection(field, s.Pointer), field);
            return;
        }
        record.SetSfdPointer(s.Pointer);
        record.SfdDelete(false);
        fixups::Changed(v, "046", "046 $" + s.Code + " " + s.Text + " deleted");
    };
    for (size_t i = 0; i < subs.size(); ++i) {
        const SubfieldAt& x = subs[i];
        if (!IsComparableDate(x)) continue;
        for (size_t j = i + 1; j < subs.size(); ++j) {
            const SubfieldAt& y = subs[j];
            if (y.Code != x.Code || !IsComparableDate(y)) continue;
            if (y.Text.size() < x.Text.size() ? StartsWith(x.Text, y.Text) : y.Text == x.Text)
                handle(y);
            else if (y.Text.size() > x.Text.size() && StartsWith(y.Text, x.Text))
                handle(x);
        }
    }
}
