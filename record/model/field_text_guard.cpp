#include "record/model/field_text_guard.h"

#include <algorithm>
#include <cstdio>

#include "record/model/utf8_marc_record_internal.h"

using namespace marc_record_internal;

namespace {

const char* StructureName(char c) {
    switch (c) {
        case kDelimiter: return "subfield delimiter";
        case kEndOfField: return "field terminator";
        case kEndOfRecord: return "record terminator";
        default: return "NUL character";
    }
}

bool IsStructure(char c) { return c == kDelimiter || c == kEndOfField || c == kEndOfRecord || c == '\0'; }

// Appends what a structure octet from outside becomes and counts it.
void Neutralize(char c, std::string& out, int counts[4]) {
    if (c == '\0') {
        ++counts[3];
        return;
    }
    char escape[16];
    std::snprintf(escape, sizeof escape, "[U+%04X]", static_cast<unsigned>(static_cast<unsigned char>(c)));
    out += escape;
    ++counts[c == kDelimiter ? 0 : c == kEndOfField ? 1 : 2];
}

void Report(const int counts[4], FieldTextGuardReport& report) {
    static const char kStructure[3] = {kDelimiter, kEndOfField, kEndOfRecord};
    for (int i = 0; i < 3; ++i) {
        if (counts[i] == 0) continue;
        char escape[16];
        std::snprintf(escape, sizeof escape, "[U+%04X]", static_cast<unsigned>(kStructure[i]));
        report.lines.push_back("The text held " + std::to_string(counts[i]) + " " + StructureName(kStructure[i]) +
                               (counts[i] == 1 ? "" : "s") + " as data; " + (counts[i] == 1 ? "it is" : "they are") +
                               " shown as " + escape + ".");
    }
    if (counts[3] > 0)
        report.lines.push_back("The text held " + std::to_string(counts[3]) + " NUL character" +
                               (counts[3] == 1 ? "" : "s") + "; " + (counts[3] == 1 ? "it was" : "they were") +
                               " dropped.");
}

}  // namespace

std::string FieldTextGuardReport::Text() const {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

std::string GuardOutsideText(std::string_view text) {
    FieldTextGuardReport report;
    return GuardOutsideText(text, report);
}

std::string GuardOutsideText(std::string_view text, FieldTextGuardReport& report) {
    // Most texts hold none of the structure octets: they are taken as they stand.
    if (std::none_of(text.begin(), text.end(), IsStructure)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    int counts[4] = {0, 0, 0, 0};
    for (const char c : text) {
        if (IsStructure(c))
            Neutralize(c, out, counts);
        else
            out += c;
    }
    Report(counts, report);
    return out;
}

std::string StructureEscapeIn(std::string_view text) {
    std::size_t first = std::string_view::npos;
    std::string found;
    for (const char c : {kDelimiter, kEndOfField, kEndOfRecord}) {
        char escape[16];
        std::snprintf(escape, sizeof escape, "[U+%04X]", static_cast<unsigned>(static_cast<unsigned char>(c)));
        const std::size_t at = text.find(escape);
        if (at < first) {
            first = at;
            found = escape;
        }
    }
    return found;
}

std::string GuardFieldText(std::string_view text, FieldTextGuardReport& report) {
    std::string out;
    out.reserve(text.size());
    int counts[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != kDelimiter) {
            if (IsStructure(c))
                Neutralize(c, out, counts);
            else
                out += c;
            continue;
        }
        if (i + 1 < text.size() && IsValidSubfieldCode(text[i + 1])) {
            out += c;
            out += text[++i];
            continue;
        }
        if (i + 1 >= text.size()) {
            report.lines.push_back("The text ended in a subfield delimiter without a code; it was dropped.");
        } else {
            const auto code = static_cast<unsigned char>(text[i + 1]);
            char shown[8];
            if (code >= 0x21 && code <= 0x7E)
                std::snprintf(shown, sizeof shown, "\"%c\"", code);
            else
                std::snprintf(shown, sizeof shown, "0x%02X", code);
            report.lines.push_back(std::string("A subfield delimiter was followed by ") + shown +
                                   ", which is no subfield code (a lower-case letter or a digit); the "
                                   "delimiter was dropped and the text kept.");
        }
    }
    Report(counts, report);
    return out;
}
