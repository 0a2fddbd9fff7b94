// Links: session
// Arbitrary text as typed into the field-change panel, as a stock field in the brace
// notation and as a format page: the panel's record form never holds record structure
// but the delimiters its "$" notation makes, the brace notation gives back every
// character it names, and the page reader ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"
#include "session/editing/brace_notation.h"
#include "session/editing/change_field_panel.h"
#include "session/editing/marc_definitions.h"

namespace {

// True for well-formed UTF-8 without surrogates or structure characters.
bool PlainUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == 0 || c == 0x1D || c == 0x1E || c == 0x1F) return false;
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        unsigned long cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < n; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::tm day{};

    const std::string recordForm = PanelTextToRecordForm(input, true);
    size_t dollars = 0;
    for (char c : input) dollars += c == '$';
    size_t delimiters = 0;
    for (char c : recordForm) {
        if (c == 0 || c == 0x1D || c == 0x1E) std::abort();
        delimiters += c == 0x1F;
    }
    if (delimiters > dollars) std::abort();

    const std::string expanded = ExpandBraceNotation(input, true, true, day);
    if (expanded.find('\x1D') != std::string::npos && input.find('\x1D') == std::string::npos) std::abort();

    if (PlainUtf8(input) && input.find_first_of("{[\\&$|") == std::string::npos) {
        Utf8MarcRecordClass record;
        const std::string named = HexEscapesToBraceNames(Marc2HexDisplay(record, input), 0);
        if (ExpandBraceNotation(named, true, true, day) != input) std::abort();
    }

    ReadMarcDefinitionPage(input, "100", nullptr, false);
    return 0;
}
