#include "fields/spell_out_abbreviations.h"

#include <utility>

namespace {

bool WordBoundaryBefore(const std::string& text, size_t at) {
    if (at == 0) return true;
    const char c = text[at - 1];
    return c == ' ' || c == '(' || c == '[' || c == ',' || c == ';' || c == ':';
}

bool WordBoundaryAfter(const std::string& text, size_t end) {
    if (end >= text.size()) return true;
    const char c = text[end];
    return c == ' ' || c == ')' || c == ']' || c == ',' || c == ';' || c == ':';
}

}  // namespace

std::string SpellOutNoteAbbreviations(const std::string& /*language*/, const std::string& /*tag*/,
                                      const std::string& text, Utf8MarcRecordClass* /*record*/,
                                      bool /*flag1*/, const std::string& /*scriptSmallL*/,
                                      bool /*flag2*/) {
    static const std::pair<const char*, const char*> kTable[] = {
        {"t.p.", "title page"}, {"p.", "pages"}, {"v.", "volume"}, {"l.", "leaves"}};
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        bool replaced = false;
        if (WordBoundaryBefore(text, at)) {
            for (const auto& [abbreviation, full] : kTable) {
                const std::string a = abbreviation;
                if (text.compare(at, a.size(), a) == 0 && WordBoundaryAfter(text, at + a.size())) {
                    out += full;
                    at += a.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += text[at++];
    }
    return out;
}
