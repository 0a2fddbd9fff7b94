/*
 * Converts single characters between UTF-8 octets, big-endian 16-bit units, hex text and plain
 * numbers. Hex input is first turned into units and then goes through Ucs2Utf8, except for a full
 * code point of five or six digits, which is encoded directly. Apart from the octet count kept in
 * the object, the conversions work only on their arguments.
 */
#include "chars/hex_codec.h"
#include "chars/utf8_char.h"
#include "chars/utf8_codec.h"

namespace {

int16_t OctetCountOfLead(unsigned char octet) {
    // Plain ASCII and stray continuation octets both count as one; 0xE2 has bit 0x20 set and bit
    // 0x10 clear, so it gives 3.
    if ((octet & 0xC0) != 0xC0) return 1;
    if (!(octet & 0x20)) return 2;
    if (octet & 0x10) return 4;
    return 3;
}

void AppendUnit(std::string& out, uint32_t unit) {
    out.push_back(static_cast<char>((unit >> 8) & 0xFF));
    out.push_back(static_cast<char>(unit & 0xFF));
}

// UTF-8 of a code point; a 16-bit surrogate unit is encoded like any other value.
std::string EncodeCodePoint(uint32_t c) {
    std::string out;
    AppendUtf8(out, static_cast<char32_t>(c));
    return out;
}

// Value of a text made only of hex digits, or -1 when some character is not one.
int64_t StrictHexValue(std::string_view digits) {
    int64_t value = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else return -1;
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

int16_t Utf8CharClass::Utf8CharOctets(std::string_view sChar) const {
    if (sChar.empty()) return utf8CharOctetCount_;
    return OctetCountOfLead(static_cast<unsigned char>(sChar[0]));
}

int32_t Utf8CharClass::Utf8CharFindFirstOctet(std::string_view sIn, int32_t lPtr) {
    if (sIn.empty()) return 0;
    if (lPtr == 0 || lPtr == 1) return 1;
    int64_t p = lPtr;
    // Positions count from 1, and one past the end is pulled back to the last octet. In 61 C3 A9,
    // position 3 holds a continuation octet (top bits 10), so the walk steps back to C3 and
    // returns 2.
    if (p > static_cast<int64_t>(sIn.size())) p = static_cast<int64_t>(sIn.size());
    while (p >= 2) {
        const auto octet = static_cast<unsigned char>(sIn[static_cast<size_t>(p - 1)]);
        if (octet < 0x80 || (octet & 0x40)) break;
        --p;
    }
    return static_cast<int32_t>(p);
}

int64_t Utf8CharClass::Utf8Asc(std::string_view sUtf8Character) {
    // Only the last four octets count, so the value fits in 32 bits; C3 A9 gives 0xC3A9.
    if (sUtf8Character.size() > 4) sUtf8Character.remove_prefix(sUtf8Character.size() - 4);
    int64_t value = 0;
    for (char c : sUtf8Character) value = value * 256 + static_cast<unsigned char>(c);
    return value;
}

std::string Utf8CharClass::Utf82Ucs(std::string_view s) {
    // Callers pass one character; a longer text is read by its first four octets.
    auto o = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i])); };
    std::string out;
    switch (s.size()) {
    case 0: break;
    case 1: AppendUnit(out, o(0)); break;
    case 2: AppendUnit(out, ((o(0) & 0x1F) << 6) | (o(1) & 0x3F)); break;
    case 3: AppendUnit(out, ((o(0) & 0x0F) << 12) | ((o(1) & 0x3F) << 6) | (o(2) & 0x3F)); break;
    default: {
        const uint32_t c = ((o(0) & 0x07) << 18) | ((o(1) & 0x3F) << 12) | ((o(2) & 0x3F) << 6) |
                           (o(3) & 0x3F);
        // For U+1F600, c - 0x10000 is 0xF600, giving the pair D83D DE00. The low half needs no
        // subtraction, as 0x10000 has its ten low bits clear.
        AppendUnit(out, 0xD800 | (((c - 0x10000) >> 10) & 0x3FF));
        AppendUnit(out, 0xDC00 | (c & 0x3FF));
        break;
    }
    }
    return out;
}

std::string Utf8CharClass::Ucs2Utf8(std::string_view s) {
    // Callers pass 0, 2 or 4 octets; any other length is read by its longest even
    // prefix of at most four octets.
    auto o = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i])); };
    if (s.size() >= 4) {
        const uint32_t high = (o(0) << 8) | o(1);
        const uint32_t low = (o(2) << 8) | o(3);
        // Four octets are taken as a high and a low surrogate, in that order; D83D DE00 gives
        // 0x10000 + 0xF400 + 0x200, or U+1F600.
        return EncodeCodePoint(0x10000 + ((high & 0x3FF) << 10) + (low & 0x3FF));
    }
    if (s.size() >= 2) return EncodeCodePoint((o(0) << 8) | o(1));
    return std::string();
}

std::string Utf8CharClass::UcsHex2Utf8(std::string_view sInput) {
    std::string ucs;
    switch (sInput.size()) {
    case 0: return std::string();
    case 1:
        // Short input is padded to one full 16-bit unit, since Ucs2Utf8 returns nothing for a
        // single octet.
        ucs.push_back('\0');
        ucs += HexDecode(std::string("0") + sInput[0]);
        break;
    case 2:
        ucs.push_back('\0');
        ucs += HexDecode(sInput);
        break;
    case 3:
        ucs = HexDecode(std::string("0") + sInput[0]);
        ucs += HexDecode(sInput.substr(1, 2));
        break;
    case 8: ucs = HexDecode(sInput); break;
    case 5:
    case 6: {
        // A code point beyond U+FFFF written out in full ("1F600").
        const int64_t value = StrictHexValue(sInput);
        if (value >= 0 && value <= 0x10FFFF) return EncodeCodePoint(static_cast<uint32_t>(value));
        // Text that is not all hex or lies above 10FFFF falls back to its first four characters.
        ucs = HexDecode(sInput.substr(0, 4));
        break;
    }
    default: ucs = HexDecode(sInput.substr(0, 4)); break;
    }
    return Ucs2Utf8(ucs);
}

std::string Utf8CharClass::UcsNumericToUtf8(int32_t lInputValue) {
    if (lInputValue >= 0 && lInputValue <= 0x10FFFF)
        return EncodeCodePoint(static_cast<uint32_t>(lInputValue));
    // A negative number keeps its low 16 bits, so -257 becomes U+FEFF.
    return EncodeCodePoint(static_cast<uint32_t>(lInputValue) & 0xFFFF);
}

std::string Utf8CharClass::Char2Hex(std::string_view text) {
    if (text.empty()) return std::string();
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // The unsigned cast keeps octets from 0x80 up from giving a negative index.
    const auto octet = static_cast<unsigned char>(text[0]);
    return std::string{kDigits[octet >> 4], kDigits[octet & 0x0F]};
}
