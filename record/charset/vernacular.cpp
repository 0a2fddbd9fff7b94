#include "record/charset/vernacular.h"

#include "chars/utf8_char.h"

bool VernacularDataPresent(const std::string& text) {
    Utf8CharClass character;
    for (size_t at = 0; at < text.size();) {
        const auto octet = static_cast<unsigned char>(text[at]);
        if (octet < 0x80) {
            ++at;
            continue;
        }
        const int octets = character.Utf8CharOctets(std::string_view(text).substr(at));
        character.SetUtf8Char(std::string_view(text).substr(at, static_cast<size_t>(octets)));
        if (character.Utf8CharNonRoman()) return true;
        at += static_cast<size_t>(octets > 0 ? octets : 1);
    }
    return false;
}
