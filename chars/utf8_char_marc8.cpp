/*
 * Translates one character at a time between MARC-8 and UTF-8, using the lookup tables of the
 * marc8 namespace. Three-octet East Asian (EACC) characters go through the two EACC lookups, the
 * others through a table chosen by character set and designation. Failure is reported through an
 * error flag, so callers must read it before using the result. SetMarc8Char builds on this and
 * hands the translated character to SetUtf8Char.
 */
#include <cstdint>

#include "chars/marc8_lookup.h"
#include "chars/utf8_char.h"
#include "chars/utf8_codec.h"

namespace {


// The code point of one whole, well-formed UTF-8 character; 0 for anything else.
char32_t DecodeUtf8(std::string_view s) {
    if (s.empty()) return 0;
    Utf8Step step = ReadUtf8(s, 0);
    return step.valid && step.length == s.size() ? step.cp : 0;
}

// The caller must have checked that s holds three octets. They are packed with the first one
// highest: 21 30 21 gives 0x213021.
std::uint32_t EaccCode(std::string_view s) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 8) |
           static_cast<unsigned char>(s[2]);
}

}  // namespace

void Utf8CharClass::TranslateMarc2Utf8OneCharacter(std::string_view sCharacterSetIn,
                                                   std::string_view sTableDesignation,
                                                   std::string_view sMarc8Character,
                                                   std::string& sUtf8Character, bool& bChanged,
                                                   bool& bCharacterError) {
    bCharacterError = false;
    bChanged = false;
    sUtf8Character.clear();
    marc8::Marc8Designation d;
    if (!marc8::FindMarc8Designation(sTableDesignation, sCharacterSetIn == "V", d) ||
        sMarc8Character.empty()) {
        bCharacterError = true;
        return;
    }
    if (d.eacc) {
        // A space stands for itself in the EACC set, although the characters looked up there take
        // three octets.
        if (sMarc8Character == " ") {
            sUtf8Character.assign(1, ' ');
            return;
        }
        LookUpEaccInTable(sMarc8Character, sUtf8Character, bCharacterError);
        if (!bCharacterError) bChanged = sUtf8Character != sMarc8Character;
        return;
    }
    if (sMarc8Character.size() != 1) {
        bCharacterError = true;
        return;
    }
    int b = static_cast<unsigned char>(sMarc8Character[0]);
    // The shift moves an octet into the other half of the code range, and octets already there
    // stay put; a shift of 128 would turn 0x21 into 0xA1.
    if (d.shift > 0 && b < 0x80) b += d.shift;
    if (d.shift < 0 && b >= 0x80) b += d.shift;
    char32_t cp = d.table[b];
    if (cp == 0) {
        bCharacterError = true;
        return;
    }
    AppendUtf8(sUtf8Character, cp);
    bChanged = !(sUtf8Character.size() == 1 && static_cast<unsigned char>(sUtf8Character[0]) == b);
}

void Utf8CharClass::TranslateUtf82MarcOneCharacter(std::string_view sCharacterSetOut,
                                                   std::string& sTableName,
                                                   std::string_view sUtf8Character,
                                                   std::string& sMarc8Character, bool& bChanged,
                                                   bool& bCharacterError) {
    // Table '1' is the default and stays in place for plain ASCII and for errors.
    sTableName.assign(1, '1');
    bCharacterError = false;
    // Left-to-right and right-to-left marks have no MARC-8 form either: like every such
    // character they are a character error here, which the text's writer keeps as LC's
    // numeric character reference (&#x200E;), never dropped.
    if (!sUtf8Character.empty() && static_cast<unsigned char>(sUtf8Character[0]) > 0x7E) {
        sMarc8Character.clear();
        char32_t cp = DecodeUtf8(sUtf8Character);
        char variant = sCharacterSetOut.size() == 1 ? sCharacterSetOut[0] : '\0';
        if (const marc8::Marc8Form* f = cp ? marc8::FindMarc8Form(variant, cp) : nullptr) {
            sMarc8Character = std::string(1, static_cast<char>(f->byte));
            sTableName = std::string(1, f->set);
            // For sets '6' and '7', an octet above 0x7F is reported under a separate table name,
            // ':' or ';'.
            if (f->set == '6' && f->byte > 0x7F) sTableName.assign(1, ':');
            if (f->set == '7' && f->byte > 0x7F) sTableName.assign(1, ';');
        } else if (sUtf8Character.size() >= 3 && cp) {
            // Three octets in the code tables; the four-octet characters are the three
            // EACC codes beyond the Basic Multilingual Plane.
            LookUpUtf8InEaccTable(sUtf8Character, sMarc8Character, bCharacterError);
            if (bCharacterError) return;
            sTableName.assign(1, '9');
        } else {
            bCharacterError = true;
            return;
        }
        bChanged = true;
        return;
    }
    if (sUtf8Character.size() != 1) {
        bCharacterError = true;
        return;
    }
    unsigned char c = static_cast<unsigned char>(sUtf8Character[0]);
    // Apart from printable ASCII, only escape and the MARC separators 1D, 1E and 1F pass; tabs and
    // line breaks are errors.
    if (c >= 0x20 || c == 0x1B || c == 0x1D || c == 0x1E || c == 0x1F) {
        sMarc8Character = std::string(sUtf8Character);
        bChanged = false;
        return;
    }
    bCharacterError = true;
}

void Utf8CharClass::SetMarc8Char(std::string_view value) {
    std::string out;
    bool changed = false;
    bool error = false;
    // A lone octet is read with set "V" and table "1"; a longer value holds set, table and
    // character in its first three octets.
    if (value.size() == 1) {
        TranslateMarc2Utf8OneCharacter("V", "1", value, out, changed, error);
    } else {
        // Missing octets become empty views, because substr would throw for a start past the end;
        // an empty character then counts as an error.
        auto nth = [&](std::size_t i) { return i < value.size() ? value.substr(i, 1) : std::string_view(); };
        TranslateMarc2Utf8OneCharacter(nth(0), nth(1), nth(2), out, changed, error);
    }
    // On an error the character held before stays.
    if (!error) SetUtf8Char(out);
}

std::string Utf8CharClass::Hex2Char(std::string_view sString) {
    if (sString.empty()) return "";
    // Only the last two characters count, and a single one gets a leading zero: "9" gives 0x09 and
    // "xE1" gives 0xE1.
    const char first = sString.size() == 1 ? '0' : sString[sString.size() - 2];
    const char second = sString[sString.size() - 1];
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        // Hex typed or pasted by hand is often lower case; it must name the same byte.
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return 15;
    };
    return std::string(1, static_cast<char>(16 * digit(first) + digit(second)));
}

void Utf8CharClass::LookUpEaccInTable(std::string_view sEacc, std::string& sUtf8, bool& bError) {
    sUtf8.clear();
    // Any length but three counts as not found, which also keeps EaccCode from reading past the
    // end.
    char32_t cp = sEacc.size() == 3 ? marc8::EaccToUcs(EaccCode(sEacc)) : 0;
    bError = cp == 0;
    if (cp) AppendUtf8(sUtf8, cp);
}

void Utf8CharClass::LookUpUtf8InEaccTable(std::string_view sUtf8, std::string& sEacc, bool& bError) {
    sEacc.clear();
    char32_t cp = DecodeUtf8(sUtf8);
    std::uint32_t code = cp ? marc8::UcsToEacc(cp) : 0;
    bError = code == 0;
    if (code) {
        // The code goes out highest octet first, the reverse of EaccCode.
        sEacc += static_cast<char>(code >> 16);
        sEacc += static_cast<char>((code >> 8) & 0xFF);
        sEacc += static_cast<char>(code & 0xFF);
    }
}
