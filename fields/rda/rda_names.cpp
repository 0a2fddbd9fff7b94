#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_field_reading.h"
#include "platform/events.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"

namespace RdaAddExtraFields {

namespace {

// Whether the subfield cut at `stop` ends the text (the part before it, trimmed).
std::string CutBefore(const std::string& text, const std::string& stop) {
    const long at = InStr(text, stop);
    return at > 0 ? TrimBlanks(Left(text, at - 1)) : TrimBlanks(text);
}

}  // namespace

std::string FinalQualifierText(Utf8MarcRecordClass& record, const std::string& text, bool colonSwitch) {
    long closing = 0;
    long opening = 0;
    int depth = 0;
    for (long i = static_cast<long>(text.size()); i >= 1; --i) {
        const char ch = text[static_cast<size_t>(i - 1)];
        if (ch == ')') {
            if (closing == 0) closing = i;
            ++depth;
        } else if (ch == '(') {
            --depth;
            if (depth <= 0) {
                opening = i;
                break;
            }
        }
    }
    if (closing == 0 || opening == 0 || closing - opening - 1 < 2) return {};
    if (!VForm(record, Mid(text, closing + 1)).empty()) return {};
    std::string result = TrimBlanks(Mid(text, opening + 1, closing - opening - 1));
    if (colonSwitch) {
        depth = 0;
        for (long i = static_cast<long>(result.size()) - 1; i >= 0; --i) {
            char& ch = result[static_cast<size_t>(i)];
            if (ch == ')') ++depth;
            else if (ch == '(') --depth;
            else if (ch == ':' && depth >= 1) ch = '-';
        }
    }
    return result;
}

long FindFinalQualifierStart(const std::string& text) {
    if (text.empty()) return 0;
    if (text.back() == '.') {
        if (Right(text, 2) != ").") return 0;
    } else if (text.back() != ')') {
        return 0;
    }
    int depth = 0;
    for (long i = static_cast<long>(text.size()); i >= 1; --i) {
        const char ch = text[static_cast<size_t>(i - 1)];
        if (ch == ')') ++depth;
        if (ch == '(' && --depth <= 0) return i;
    }
    return 0;
}

void Add378FullerForm(Utf8MarcRecordClass& record, std::string& /*outText*/, bool makeNoChange) {
    std::vector<RdaSubfield> subs;
    for (const FieldView field : record.FindFields("100")) {
        subs = SubfieldsOf(field);
        break;
    }
    if (subs.empty()) return;
    const std::string last = subs.back().Code;
    if (last != "a" && last != "b" && last != "c" && last != "d" && last != "q") return;
    if (HasField(record, "378")) return;
    const int c = FindCode(subs, "c");
    if (c >= 0 && VForm(record, subs[static_cast<size_t>(c)].Text) == "MRS" &&
        c + 1 < static_cast<int>(subs.size()) && subs[static_cast<size_t>(c) + 1].Code == "q")
        return;
    const int q = FindCode(subs, "q");
    if (q < 0) return;
    std::string text = subs[static_cast<size_t>(q)].Text;
    if (text.empty() || text[0] != '(') return;
    text = TrimBlanks(text.substr(1));
    if (!text.empty() && text.back() == ',') text = TrimBlanks(text.substr(0, text.size() - 1));
    if (text.empty() || text.back() != ')') return;
    text = TrimBlanks(text.substr(0, text.size() - 1));
    if (text.empty() || text.find_first_of("()") != std::string::npos) return;
    AddOrReportField(record, "378", "  ", Sf('q') + text, makeNoChange);
}

void Add376FamilyInfo(Utf8MarcRecordClass& record, std::string& outText, bool makeNoChange) {
    outText.clear();
    std::vector<RdaSubfield> subs;
    bool family = false;
    for (const FieldView field : record.FindFields("100")) {
        subs = SubfieldsOf(field);
        family = field.Ind1() == "3";
        break;
    }
    if (subs.empty() || !family) return;
    const std::string last = subs.back().Code;
    if ((last != "a" && last != "b" && last != "c" && last != "d" && last != "g") || FindCode(subs, "t") >= 0) return;
    bool haveA = false;
    bool haveB = false;
    int open376 = -1;
    for (const FieldView field : record.FindFields("376")) {
        YieldToEvents();
        const std::vector<RdaSubfield> existing = SubfieldsOf(field);
        haveA = haveA || FindCode(existing, "a") >= 0;
        haveB = haveB || FindCode(existing, "b") >= 0;
        if (haveA && haveB) return;
        if (open376 < 0 && FindCode(existing, "2") < 0) open376 = field.Index();
    }
    std::string type;
    std::string member;
    if (!haveA) {
        const int a = FindCode(subs, "a");
        const long paren = a >= 0 ? InStr(subs[static_cast<size_t>(a)].Text, "(") : 0;
        if (paren > 0) type = CutBefore(CutBefore(Mid(subs[static_cast<size_t>(a)].Text, paren + 1), ")"), ":");
    }
    if (!haveB) {
        const int g = FindCode(subs, "g");
        if (g >= 0) {
            std::string text = TrimBlanks(subs[static_cast<size_t>(g)].Text);
            if (!text.empty() && text.back() == ')') text = TrimBlanks(text.substr(0, text.size() - 1));
            member = CutBefore(text, ":");
        }
    }
    if (type.empty() && member.empty()) return;
    std::string added;
    if (!type.empty()) added += Sf('a') + type;
    if (!member.empty()) added += Sf('b') + member;
    if (open376 < 0) {
        AddOrReportField(record, "376", "  ", added, makeNoChange);
        return;
    }
    // Completes the 376 that has no source.
    record.SetFldPointer(open376);
    std::vector<RdaSubfield> existing;
    for (const FieldView field : record.Fields())
        if (field.Index() == open376) existing = SubfieldsOf(field);
    for (const auto& [code, text] : {std::pair<std::string, std::string>{"a", type}, {"b", member}})
        if (!text.empty() && FindCode(existing, code) < 0) AddOrReportSubfield(record, open376, "376", code, text, makeNoChange);
}

}  // namespace RdaAddExtraFields
