#include <string>
#include <string_view>
#include <unordered_map>

#include "chars/entity_lookup.h"
#include "chars/utf8_char.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace {

// The row of the one entity table a reference's name selects: its name, or "#" and the
// row's decimal key.
const EntityRow* EntityOfName(const std::string& name) {
    if (name.size() > 1 && name[0] == '#' && name.size() <= 8) {
        char32_t value = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9') return nullptr;
            value = value * 10 + static_cast<char32_t>(name[i] - '0');
        }
        return FindEntityRowByDecimalKey(value);
    }
    return FindEntityRow(name);
}

bool AllOf(std::string_view text, std::string_view allowed) {
    for (char c : text) {
        if (allowed.find(c) == std::string_view::npos) return false;
    }
    return true;
}

// A decoded reference must not bring in a control octet: a structure character or a
// line break from outside would break the field or the record.
bool DecodesToControlOctet(const std::string& output) {
    return !output.empty() && static_cast<unsigned char>(output[0]) < 0x20;
}

// The numeric forms of a name the table does not hold; false leaves the reference as
// it stands.
bool DecodeNumericReference(const std::string& name, Utf8CharClass& chars, std::string& output) {
    if (name.empty()) return false;
    auto hexDigits = [&](size_t from) {
        const std::string digits = UpperAscii(name.size() > from ? name.substr(from) : std::string());
        if (!AllOf(digits, "0123456789ABCDEF")) return false;
        chars.SetUcsHex(digits);
        output = digits.empty() ? std::string() : chars.Utf8Char();
        return true;
    };
    if (name[0] == '#') {
        if (name.size() == 1 || name[1] == 'x' || name[1] == 'X') return hexDigits(2);
        std::string_view digits(name.data() + 1, name.size() - 1);
        if (!AllOf(digits, "0123456789")) return false;
        long long value = 0;
        for (char c : digits) {
            value = value * 10 + (c - '0');
            if (value > 2147483647LL) return false;  // beyond a signed 32-bit number: kept
        }
        output = Utf8CharClass::UcsNumericToUtf8(static_cast<int32_t>(value));
        return true;
    }
    if (name[0] == 'x' || name[0] == 'X') return hexDigits(1);
    return false;
}

}  // namespace

std::string Utf8MarcRecordClass::XmlUnconditionText(std::string text, bool translateUnknownAmpersandNotations) {
    if (!Utf8Mode() || text.empty()) return text;
    Utf8CharClass& chars = CharObject();
    // Right to left: every change lies at or after the position, so decoded text is
    // never decoded again.
    for (size_t pos = text.size(); pos-- > 0;) {
        if (pos >= text.size()) continue;
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        if (c == 0xC2) {
            if (pos + 1 < text.size()) {
                if (static_cast<unsigned char>(text[pos + 1]) == 0xA0) text.replace(pos, 2, " ");
            } else {
                text.erase(pos);
                text = TrimBlanks(text);
            }
        } else if (c == '\r' || c == '\n') {
            text.erase(pos, 1);
        } else if (c == '&') {
            const size_t semicolon = text.find(';', pos + 1);
            const size_t blank = text.find(' ', pos + 1);
            const size_t lineFeed = text.find('\n', pos + 1);
            size_t end = std::min({semicolon, blank, lineFeed});
            const bool closedBySemicolon = end != std::string::npos && text[end] == ';';
            if (end == std::string::npos) end = text.size();
            const std::string name = text.substr(pos + 1, end - pos - 1);
            const size_t referenceLength = end - pos + (closedBySemicolon ? 1 : 0);
            std::string output;
            bool decoded = false;
            if (const EntityRow* row = EntityOfName(name)) {
                output.assign(row->replacement, row->length);
                decoded = true;
            } else if (translateUnknownAmpersandNotations) {
                decoded = DecodeNumericReference(name, chars, output) && !DecodesToControlOctet(output);
            }
            if (decoded) text.replace(pos, referenceLength, output);
        }
    }
    return text;
}
