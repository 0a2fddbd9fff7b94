// The local matching form of a UTF-8 text, shared by the record's NormString and the
// boolean test of the text helpers.

#include <string_view>

#include "chars/utf8_char.h"
#include "record/text_helpers.h"

std::string NormStringUtf8(const std::string& text, bool trim, Utf8CharClass& ch) {
    std::string form;
    form.reserve(text.size());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const std::size_t count = static_cast<std::size_t>(Utf8OctetCountOf(static_cast<unsigned char>(text[i])));
        ch.SetUtf8Char(std::string_view(text).substr(i, count));
        form += ch.Utf8CharNorm("V");
        i += count;
    }
    form = RemoveRepeatedCharacters(form, " ");
    return trim ? TrimBlanks(form) : form;
}
