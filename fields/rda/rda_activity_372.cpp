// 372 field of activity from the subject headings of the record an authority is made from.
#include <algorithm>

#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_field_reading.h"
#include "platform/events.h"
#include "record/charset/record_scripts.h"
#include "record/text/text_helpers.h"

namespace RdaAddExtraFields {

namespace {

// Whether the 110 or 111 is one the switches ask a 372 for.
bool HeadingQualifiesFor372(const std::string& tag, const std::vector<RdaSubfield>& heading, bool mainHeadings,
                            bool sessions) {
    if (tag != "110" && tag != "111") return false;
    const std::string last = heading.empty() ? std::string() : heading.back().Code;
    const bool session = last == "n" || last == "d" || last == "c";
    if (!mainHeadings) return sessions && session;
    if (tag == "110") return sessions && FindCode(heading, "b") >= 0 && session;
    return !session || sessions;
}

// The thesaurus code of a subject heading the cataloguer is interested in, or "".
std::string ThesaurusOfInterest(const std::string& ind2, const std::vector<RdaSubfield>& subs,
                                const std::string& subjectsOfInterest) {
    static const char* const kCodes[] = {"lcsh", "lcac", "mesh", "nal", "local", "cash", "rvm"};
    if (ind2.size() != 1) return {};
    const char digit = ind2[0];
    if (digit >= '0' && digit <= '6')
        return subjectsOfInterest.find(digit) == std::string::npos ? std::string() : kCodes[digit - '0'];
    if (digit != '7' || subjectsOfInterest.find('7') == std::string::npos) return {};
    const int source = FindCode(subs, "2");
    if (source < 0) return {};
    const std::string& code = subs[static_cast<size_t>(source)].Text;
    return subjectsOfInterest.find(code) == std::string::npos ? std::string() : code;
}

std::string SubjectText(const Utf8MarcRecordClass& record, const std::vector<RdaSubfield>& subs) {
    std::string text;
    for (const RdaSubfield& sub : subs) {
        if (sub.Code.size() != 1) continue;
        const char code = sub.Code[0];
        if (code == 'a') {
            text = sub.Text;
        } else if (code == 'v' || code == 'x') {
            if (VForm(record, sub.Text) != "CONGRESSES") text += "--" + sub.Text;
        } else if (code == 'y' || code == 'z') {
            text += "--" + sub.Text;
        } else if (code >= 'b' && code <= 'z') {
            text += " " + sub.Text;
        }
    }
    if (!text.empty() && text.back() == '.') text = TrimBlanks(text.substr(0, text.size() - 1));
    return text;
}

}  // namespace

int Add372(Utf8MarcRecordClass& record, const Utf8MarcRecordClass& source, bool mainHeadings, bool sessions,
           const std::string& subjectsOfInterest, bool preview, bool makeNoChange) {
    if (HasField(record, "372")) return 0;
    std::string tag;
    std::vector<RdaSubfield> heading;
    FirstHeading(record, tag, heading);
    if (!HeadingQualifiesFor372(tag, heading, mainHeadings, sessions)) return 0;

    // The record has no 372: each thesaurus gets one, its $a in the order of the headings,
    // each heading once.
    struct Pending {
        std::string code;
        std::vector<std::string> headings;
    };
    std::vector<Pending> pending;
    std::vector<std::pair<int, std::string>> subjects;
    for (const FieldView field : source.FindFields("6XX")) {
        YieldToEvents();
        subjects.emplace_back(field.Index(), std::string(field.Ind2()));
    }
    for (const auto& [index, ind2] : subjects) {
        std::vector<RdaSubfield> subs;
        bool vernacular = false;
        for (const FieldView field : source.Fields())
            if (field.Index() == index) {
                vernacular = FieldHoldsVernacularData(source, field);
                subs = SubfieldsOf(field);
            }
        if (vernacular) continue;
        const std::string code = ThesaurusOfInterest(ind2, subs, subjectsOfInterest);
        if (code.empty()) continue;
        const std::string text = SubjectText(source, subs);
        if (text.empty()) continue;
        auto same = std::find_if(pending.begin(), pending.end(), [&](const Pending& p) { return p.code == code; });
        if (same == pending.end()) {
            pending.push_back({code, {text}});
            if (preview) RdaAssistant::AddReturnedField({"372", "  ", Sf('a') + text + Sf('2') + code});
        } else if (std::find(same->headings.begin(), same->headings.end(), text) == same->headings.end()) {
            same->headings.push_back(text);
            // Proposed fields stand alone: the caller adds the ones the cataloguer picks.
            if (preview) RdaAssistant::AddReturnedField({"372", "  ", Sf('a') + text + Sf('2') + code});
        }
    }
    if (preview) return 0;
    for (const Pending& p : pending) {
        std::string text;
        for (const std::string& h : p.headings) text += Sf('a') + h;
        AddOrReportField(record, "372", "  ", text + Sf('2') + p.code, makeNoChange);
    }
    return 0;
}

}  // namespace RdaAddExtraFields
