// Decomposed form of UTF-8 record text: every base character followed by its
// combining marks, the double diacritics as half pairs.

#include "chars/utf8_char.h"
#include "record/marc8_text.h"
#include "record/utf8_marc_record.h"

#include "platform/events.h"

std::string Utf8MarcRecordClass::DecomposeUnicodeCharactersInString(const std::string& sField, bool& bChanged) {
    bChanged = false;
    if (sField.empty()) return sField;
    std::string text = sField;
    Utf8CharClass& character = CharObject();
    long p = static_cast<long>(text.size());
    while (p >= 1) {
        const long s = Utf8CharClass::Utf8CharFindFirstOctet(text, static_cast<int32_t>(p));
        const auto first = static_cast<std::size_t>(s - 1);
        const std::size_t n = static_cast<std::size_t>(character.Utf8CharOctets(std::string_view(text).substr(first, 1)));
        const bool last = first + 1 >= text.size();
        if (n >= 2 && (last || static_cast<unsigned char>(text[first + 1]) < 0x80)) {
            // A code-page octet that stands alone: read as Windows Latin-1.
            text.replace(first, 1, MsoftAscii2MarcText(std::string_view(text).substr(first, 1), true, false));
            bChanged = true;
        } else {
            const std::size_t length = std::min(n, text.size() - first);
            const std::string ch = text.substr(first, length);
            character.SetUtf8Char(ch);
            const std::string hex = character.UcsHex();
            if (hex == "0360" || hex == "0361") {
                const bool tilde = hex == "0360";
                const std::string left = tilde ? MarcTildeDoubleLeft() : MarcLigatureLeft();
                const std::string right = tilde ? MarcTildeDoubleRight() : MarcLigatureRight();
                const std::size_t after = first + length;
                if (after >= text.size()) {
                    text += right;
                } else if (text[after] == '\x1F') {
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
            } else {
                std::string replacement;
                // A substitute that holds a structure character (U+01C2 stands for the
                // subfield delimiter in some displays) would turn data into structure.
                if (character.SubstituteUtf8Char(ch, replacement) &&
                    replacement.find_first_of("\x1D\x1E\x1F") == std::string::npos) {
                    text.replace(first, length, replacement);
                    bChanged = true;
                }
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
        const std::string tag = FldTag();
        // Tags "000" to "009" hold control data; any other tag, "00A" included, is decomposed.
        if (tag > "009" || tag < "000") {
            bool changed = false;
            const std::string decomposed = DecomposeUnicodeCharactersInString(FldText(), changed);
            if (changed) SetFldText(decomposed);
        }
    }
}
