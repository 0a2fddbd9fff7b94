// Decomposed form of UTF-8 record text: every base character followed by its
// combining marks, the double diacritics as half pairs.

#include <algorithm>

#include "chars/utf8_char.h"
#include "record/charset/marc8_text.h"
#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"

#include "platform/events.h"

std::string Utf8MarcRecordClass::DecomposeUnicodeCharactersInString(const std::string& sField, bool& bChanged) {
    bChanged = false;
    const auto high = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    // An octet below 0x80 is a character of its own that nothing replaces, so a field
    // of such octets only stays as it is.
    if (std::none_of(sField.begin(), sField.end(), high)) return sField;
    std::string text = sField;
    Utf8CharClass& character = CharObject();
    std::string replacement;
    long p = static_cast<long>(text.size());
    while (p >= 1) {
        if (!high(text[static_cast<std::size_t>(p - 1)])) {
            --p;
            continue;
        }
        const long s = Utf8CharClass::Utf8CharFindFirstOctet(text, static_cast<int32_t>(p));
        const auto first = static_cast<std::size_t>(s - 1);
        const std::size_t n = static_cast<std::size_t>(character.Utf8CharOctets(std::string_view(text).substr(first, 1)));
        const bool last = first + 1 >= text.size();
        if (n < 2) {
            // An octet below 0x80 (or a stray continuation octet at the start) followed
            // by continuation octets: one character of one octet, left as it is.
        } else if (last || static_cast<unsigned char>(text[first + 1]) < 0x80) {
            // A code-page octet that stands alone: read as Windows Latin-1.
            text.replace(first, 1, MsoftAscii2MarcText(std::string_view(text).substr(first, 1), true, false));
            bChanged = true;
        } else {
            const std::size_t length = std::min(n, text.size() - first);
            const std::string_view ch = std::string_view(text).substr(first, length);
            const char32_t unit = Utf8CharClass::Utf8CharUnit(ch);
            if (unit == 0x360 || unit == 0x361) {
                const bool tilde = unit == 0x360;
                const std::string left = tilde ? MarcTildeDoubleLeft() : MarcLigatureLeft();
                const std::string right = tilde ? MarcTildeDoubleRight() : MarcLigatureRight();
                const std::size_t after = first + length;
                if (after >= text.size()) {
                    text += right;
                } else if (text[after] == kDelimiter) {
                    // The right half must not pass into the next subfield.
                    text.insert(after, right);
                } else {
                    const std::size_t next =
                        std::min(text.size() - after,
                                 static_cast<std::size_t>(character.Utf8CharOctets(std::string_view(text).substr(after, 1))));
                    text.insert(after + next, right);
                }
                text.replace(first, length, left);
                bChanged = true;
            } else if (Utf8CharClass::SubstituteUtf8Octets(ch, replacement) &&
                       // A substitute that holds a structure character (U+01C2 stands for the
                       // subfield delimiter in some displays) would turn data into structure.
                       replacement.find_first_of("\x1D\x1E\x1F") == std::string::npos) {
                text.replace(first, length, replacement);
                bChanged = true;
            }
        }
        p = s - 1;
    }
    if (bChanged) text = RemoveRepeatedCharacters(text, " ");
    return text;
}

void Utf8MarcRecordClass::AutoDecomposeUtf8Record() {
    if (!FldMoveTop()) return;
    while (FldMoveNext(true)) {
        const std::string tag = Cur().Tag;
        // Tags "000" to "009" hold control data; any other tag, "00A" included, is decomposed.
        // A field of octets below 0x80 only comes back as it is.
        if ((tag > "009" || tag < "000") &&
            marc_record_internal::FieldTextHasOctet(Cur(), marc_record_internal::IsOctetFrom0x80)) {
            bool changed = false;
            const std::string decomposed = DecomposeUnicodeCharactersInString(FldText(), changed);
            if (changed) SetFldText(decomposed);
        }
    }
}
