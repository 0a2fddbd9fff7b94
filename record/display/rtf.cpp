#include "record/display/rtf.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "chars/utf8_codec.h"
#include "record/model/field_text_guard.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

namespace {

struct Rgb {
    int red, green, blue;
};

// Order matters: the entry at array index i is colour i + 1 in RTF, since 0 is the automatic
// colour. Inserting an entry shifts the numbers of those after it.
constexpr std::array<Rgb, 18> kBuiltInColors{{
    {0, 0, 0},       {0, 0, 255},     {0, 255, 255},   {0, 255, 0},     {255, 0, 255},
    {255, 0, 0},     {255, 255, 0},   {255, 255, 255}, {0, 0, 128},     {0, 128, 128},
    {0, 128, 0},     {128, 0, 128},   {128, 0, 0},     {128, 128, 0},   {128, 128, 128},
    {192, 192, 192}, {225, 255, 225}, {225, 255, 225},
}};

// Returns the part before the first backslash and leaves the remainder in `text`, so repeated
// calls walk through the control words.
std::string SplitAtBackslash(std::string& text) {
    std::string front;
    UtliMiscNonUtf8::SplitAtFirst(text, front, "\\");
    return front;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Lets callers tell a bad digit from a zero.
    return -1;
}

// Windows code page 1256 for the byte codes that the rich-text box writes as "\'"
// escapes under an Arabic font.
constexpr std::array<std::pair<std::uint8_t, std::uint16_t>, 61> kArabicCodePage{{
    {0x81, 0x067E}, {0x8A, 0x0679}, {0x8D, 0x0686}, {0x8E, 0x0698}, {0x8F, 0x0688},
    {0x90, 0x06AF}, {0x98, 0x06A9}, {0x9A, 0x0691}, {0x9D, 0x200C}, {0x9F, 0x06BA},
    {0xA1, 0x060C}, {0xAA, 0x06BE}, {0xBA, 0x061B}, {0xBF, 0x061F}, {0xC0, 0x06C1},
    {0xC1, 0x0621}, {0xC2, 0x0622}, {0xC3, 0x0623}, {0xC4, 0x0624}, {0xC5, 0x0625},
    {0xC6, 0x0626}, {0xC7, 0x0627}, {0xC8, 0x0628}, {0xC9, 0x0629}, {0xCA, 0x062A},
    {0xCB, 0x062B}, {0xCC, 0x062C}, {0xCD, 0x062D}, {0xCE, 0x062E}, {0xCF, 0x062F},
    {0xD0, 0x0630}, {0xD1, 0x0631}, {0xD2, 0x0632}, {0xD3, 0x0633}, {0xD4, 0x0634},
    {0xD5, 0x0635}, {0xD6, 0x0636}, {0xD8, 0x0637}, {0xD9, 0x0638}, {0xDA, 0x0639},
    {0xDB, 0x063A}, {0xDC, 0x0640}, {0xDD, 0x0641}, {0xDE, 0x0642}, {0xDF, 0x0643},
    {0xE1, 0x0644}, {0xE3, 0x0645}, {0xE4, 0x0646}, {0xE5, 0x0647}, {0xE6, 0x0648},
    {0xEC, 0x0649}, {0xED, 0x064A}, {0xF0, 0x064B}, {0xF1, 0x064C}, {0xF2, 0x064D},
    {0xF3, 0x064E}, {0xF5, 0x064F}, {0xF6, 0x0650}, {0xF8, 0x0651}, {0xFA, 0x0652},
    {0xFF, 0x06D2},
}};

// Under a Hebrew font the rich-text box writes these Arabic-script letters of Persian
// and Urdu with their code page 1256 bytes.
constexpr std::array<std::pair<std::uint8_t, std::uint16_t>, 7> kHebrewFontArabicLetters{{
    {0x8E, 0x0698}, {0x90, 0x06AF}, {0x98, 0x06A9}, {0x9A, 0x0691},
    {0xAA, 0x06BE}, {0xC0, 0x06C1}, {0xFF, 0x06D2},
}};

// Linear search. On a miss codePoint keeps its old value, so the result must be tested first.
template <std::size_t N>
bool LookUpByte(const std::array<std::pair<std::uint8_t, std::uint16_t>, N>& table, int byte,
                unsigned long& codePoint) {
    for (const auto& [code, value] : table) {
        if (code == byte) {
            codePoint = value;
            return true;
        }
    }
    return false;
}

// The code point of a "\'" escape with the digits `d1` `d2` under the font character set.
unsigned long ByteEscapeCodePoint(char d1, char d2, int lfCharSet) {
    const int high = HexValue(d1), low = HexValue(d2);
    const int lowerByte = (HexValue(LowerAscii(d1)) >= 0 && low >= 0)
                              ? HexValue(LowerAscii(d1)) * 16 + low
                              : -1;
    unsigned long codePoint = 0;
    if (lfCharSet == kRtfCharSetArabic) {
        if (lowerByte >= 0 && LookUpByte(kArabicCodePage, lowerByte, codePoint)) return codePoint;
        // The first digit as written (lower case only) picks a row of the Arabic block.
        if (d1 >= 'a' && d1 <= 'f' && low >= 0)
            return 0x0600 + static_cast<unsigned long>(d1 - 'a') * 16 + static_cast<unsigned long>(low);
    } else if (lfCharSet == kRtfCharSetHebrew) {
        if (lowerByte >= 0 && LookUpByte(kHebrewFontArabicLetters, lowerByte, codePoint))
            return codePoint;
        // Rows start at U+0590, so "e0" gives 0x0590 + 4 * 16 = U+05D0, the letter alef. The extra
        // row 'g' is no hexadecimal digit and reaches U+05F0 onwards.
        if (d1 >= 'a' && d1 <= 'g' && low >= 0)
            return 0x0590 + static_cast<unsigned long>(d1 - 'a') * 16 + static_cast<unsigned long>(low);
    }
    // Latin-1 reading; digits that are not hexadecimal give U+0000.
    if (high < 0 || low < 0) return 0;
    return static_cast<unsigned long>(high * 16 + low);
}

// Reads the "\u" escape at `pos` of `text`. On success gives its value (negative values
// taken as their 16-bit complement) and the length of the escape, terminator included.
bool ReadUnicodeEscape(const std::string& text, std::size_t pos, long& value, std::size_t& length) {
    const std::string window = text.substr(pos, 20);
    const auto question = window.find('?');
    const auto blank = window.find(' ');
    // npos is the largest value, so min picks whichever mark was found and yields npos just when
    // both are absent.
    const auto terminator = std::min(question, blank);
    if (terminator == std::string::npos) return false;
    std::size_t i = 2;
    bool negative = false;
    if (i < terminator && window[i] == '-') {
        negative = true;
        ++i;
    }
    long number = 0;
    for (; i < terminator && window[i] >= '0' && window[i] <= '9'; ++i)
        number = number * 10 + (window[i] - '0');
    // RTF writes units above 32767 as negative numbers: "-10179" becomes 65536 - 10179 = 55357,
    // the high surrogate 0xD83D.
    if (negative) number = 65536 - number;
    value = number;
    length = terminator + 1;
    return true;
}

bool IsHighSurrogate(long v) { return v >= 0xD800 && v <= 0xDBFF; }
bool IsLowSurrogate(long v) { return v >= 0xDC00 && v <= 0xDFFF; }

}  // namespace

std::string RtfBuiltInColorTable() {
    // The semicolon right after "\colortbl" closes the empty entry 0, the automatic colour, which
    // makes the built-in entries start at 1.
    std::string table = "{\\colortbl;";
    for (const auto& c : kBuiltInColors) {
        table += "\\red" + std::to_string(c.red) + "\\green" + std::to_string(c.green) + "\\blue" +
                 std::to_string(c.blue) + ";";
    }
    table += "}";
    return table;
}

std::string ValidRtfColorEntry(const std::string& value) {
    const std::string trimmed = TrimBlanks(value);
    // The shortest full entry, "\red0\green0\blue0;", has 19 characters.
    if (trimmed.size() <= 18 || trimmed.front() != '\\' || trimmed.back() != ';') return "";
    // Drops the leading backslash and the closing semicolon, leaving "red..\green..\blue.." for
    // the two splits.
    std::string rest = trimmed.substr(1, trimmed.size() - 2);
    const std::string red = SplitAtBackslash(rest);
    const std::string green = SplitAtBackslash(rest);
    const std::string& blue = rest;
    if (!StartsWith(red, "red") || red.size() < 4 || !StartsWith(green, "green") ||
        !StartsWith(blue, "blue"))
        return "";
    // One test covers the three numbers joined together. It also refuses a further control word
    // after blue, since its backslash would be among the characters tested.
    if (!AllDigitsOrEmpty(red.substr(3) + green.substr(5) + blue.substr(4))) return "";
    return trimmed;
}

// Expects an entry as ValidRtfColorEntry returns it. Its closing semicolon matters for the search:
// without it "\blue25" would match the start of "\blue255".
int RtfColorTableWithExtension(const std::string& extension, std::string& table) {
    table = RtfBuiltInColorTable();
    if (extension.empty()) return 0;
    const auto at = table.find(extension);
    if (at != std::string::npos) {
        // The semicolons before the match count the entries ahead of it, entry 0 included:
        // "\red0\green0\blue255;" has two before it and gets index 2. Where an entry occurs twice,
        // the first index is returned.
        int index = 0;
        for (std::size_t i = 0; i < at; ++i)
            if (table[i] == ';') ++index;
        return index;
    }
    // Inserted before the closing brace, which must stay last.
    table.insert(table.size() - 1, extension);
    return static_cast<int>(kBuiltInColors.size()) + 1;
}

std::string RtfRecordDocumentHead(int mainSizeInPoints, int fixedFieldSizeInPoints,
                                  const std::string& colorTable) {
    // Sizes are written in half-points and the hanging indent in twips; long arithmetic
    // so that no size can overflow.
    const long indent = static_cast<long>(mainSizeInPoints) * 100;
    std::string head =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\formshade\\deflang1033"
        "{\\stylesheet {\\ql \\li0\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright"
        "\\rin0\\lin0\\itap0 \\fs24\\lang1033\\langfe1033\\cgrid\\langnp1033\\langfenp1033 \\snext0 "
        "Normal;}{\\*\\cs10 \\additive \\ssemihidden Default Paragraph Font;}{\\*\\ts11\\tsrowd"
        "\\trftsWidthB3\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddft3\\trpaddfb3\\trpaddfr3\\trcbpat1"
        "\\trcfpat1\\tblind0\\tblindtype3\\tscellwidthfts0\\tsvertalt\\tsbrdrt\\tsbrdrl\\tsbrdrb"
        "\\tsbrdrr\\tsbrdrdgl\\tsbrdrdgr\\tsbrdrh\\tsbrdrv \\ql \\li0\\ri0\\widctlpar\\wrapdefault"
        "\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 \\fs20\\lang1024\\langfe1024\\cgrid"
        "\\langnp1024\\langfenp1024 \\snext11 \\ssemihidden Normal Table;}}"
        "{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Arial Unicode MS;}"
        "{\\f1\\fmodern\\frpq1\\fcharset0 Courier New;}}";
    // The colour table goes into the header, before the text whose "\highlight" numbers refer to
    // it.
    head += colorTable;
    head += "\\viewkind4\\uc1\\pard\\plain \\ql \\fi-" + std::to_string(indent) + "\\li" +
            std::to_string(indent);
    head +=
        "\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin360\\itap0"
        "\\lang1033\\langfe1033\\cgrid\\langnp1033\\langfenp1033\\f1\\fs" +
        std::to_string(static_cast<long>(fixedFieldSizeInPoints) * 2) + " ";
    return head;
}

// The body is inserted unchanged, so it must already be RTF, for example from Utf8TextToRtf.
std::string RtfSingleFieldDocument(const std::string& body, int sizeInPoints) {
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033"
           "{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Arial Unicode MS;}}"
           "\\viewkind4\\uc1\\pard\\f0\\fs" +
           std::to_string(static_cast<long>(sizeInPoints) * 2) + " " + body + kRtfDocumentTail;
}

// Requires pos to be inside the text. Lead bits are kept and six bits are shifted in per further
// octet: E2 80 A1 gives 0x2021. Following octets are not tested for being continuation octets.
unsigned long Utf8CodePointAt(const std::string& text, std::size_t pos, std::size_t& octets) {
    const auto first = static_cast<unsigned char>(text[pos]);
    std::size_t n = 1;
    unsigned long value = first;
    if (first >= 0xF0) {
        n = 4;
        value = first & 0x07;
    } else if (first >= 0xE0) {
        n = 3;
        value = first & 0x0F;
    } else if (first >= 0xC0) {
        n = 2;
        value = first & 0x1F;
    }
    // Keeps the loop and the returned length within the text, so callers can add `octets` to their
    // position.
    if (pos + n > text.size()) n = text.size() - pos;
    for (std::size_t i = 1; i < n; ++i)
        value = (value << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    octets = n;
    return value;
}

std::string CodePointToUtf8(unsigned long cp) {
    // Surrogates and values beyond U+10FFFF have no UTF-8 form, so they are replaced before
    // encoding.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    std::string octets;
    AppendUtf8(octets, static_cast<char32_t>(cp));
    return octets;
}

std::string Utf8TextToRtf(const std::string& utf8, bool escapeBraces, bool escapeBackslashes) {
    std::string rtf;
    rtf.reserve(utf8.size() + utf8.size() / 4);
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[pos]);
        // Delimiter and code are taken together, so the code is copied without the escaping below.
        // At the end of the text pos lands one past the size, which the loop condition tolerates.
        if (c == 0x1F) {
            rtf += "\\u8225?";
            if (pos + 1 < utf8.size()) rtf += utf8[pos + 1];
            pos += 2;
        } else if (c == '\\' && escapeBackslashes) {
            rtf += "\\u92?";
            ++pos;
        } else if ((c == '{' || c == '}') && escapeBraces) {
            rtf += '\\';
            rtf += static_cast<char>(c);
            ++pos;
        } else if (c >= 0x80) {
            std::size_t octets = 1;
            const unsigned long cp = Utf8CodePointAt(utf8, pos, octets);
            rtf += "\\u" + std::to_string(cp) + "?";
            pos += octets;
        } else {
            rtf += static_cast<char>(c);
            ++pos;
        }
    }
    return rtf;
}

// Cuts the front before looking for "\par"; in the other order, a "\pard" ahead of the size would
// remove the text itself. "{\rtf1\pard\fs24 Title\par}" gives "Title".
std::string RtfSelectionText(const std::string& rtf) {
    std::string text = rtf;
    const auto fs = text.find("\\fs");
    if (fs != std::string::npos) {
        text.erase(0, fs + 1);
        const auto blank = text.find(' ');
        if (blank != std::string::npos) {
            text = TrimBlanks(text.substr(blank + 1));
        }
    }
    const auto par = text.find("\\par");
    if (par != std::string::npos) text.erase(par);
    return text;
}

std::string RtfEscapesToUtf8(const std::string& text, int lfCharSet, char delimiter,
                             FieldTextGuardReport* report) {
    FieldTextGuardReport local;
    FieldTextGuardReport& changes = report ? *report : local;
    // What the escapes and the plain text give is outside text; only the double dagger
    // is structure. Each run between two delimiters passes the guard on its own.
    std::string out;
    std::string run;
    out.reserve(text.size());
    auto endRun = [&] {
        out += GuardOutsideText(run, changes);
        run.clear();
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A backslash as the last character starts no escape and is kept as text.
        if (text[pos] != '\\' || pos + 1 >= text.size()) {
            run += text[pos++];
            continue;
        }
        const char next = text[pos + 1];
        if (next == 'u') {
            long value = 0;
            std::size_t length = 0;
            if (!ReadUnicodeEscape(text, pos, value, length)) {
                run += '?';
                // Steps over the backslash alone, so the "u" and what follows are read as ordinary
                // text.
                ++pos;
                continue;
            }
            pos += length;
            // The run must be closed first so that its text lands ahead of the delimiter, and the
            // delimiter itself must bypass the guard.
            if (value == 8225) {
                endRun();
                out += delimiter;
                continue;
            }
            unsigned long cp = static_cast<unsigned long>(value);
            // pos already stands after the first escape here. If no low surrogate follows, pos
            // stays put: the lone high one becomes U+FFFD and the next escape is read in its own
            // turn.
            if (IsHighSurrogate(value) && pos + 1 < text.size() && text[pos] == '\\' &&
                text[pos + 1] == 'u') {
                long low = 0;
                std::size_t lowLength = 0;
                if (ReadUnicodeEscape(text, pos, low, lowLength) && IsLowSurrogate(low)) {
                    // 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
                    cp = 0x10000 + ((static_cast<unsigned long>(value) - 0xD800) << 10) +
                         (static_cast<unsigned long>(low) - 0xDC00);
                    pos += lowLength;
                }
            }
            run += CodePointToUtf8(cp);
        } else if (next == '\'') {
            // Missing digits become '\0', which is no hexadecimal digit, and the step below is
            // capped so that pos can't pass the end.
            const char d1 = pos + 2 < text.size() ? text[pos + 2] : '\0';
            const char d2 = pos + 3 < text.size() ? text[pos + 3] : '\0';
            run += CodePointToUtf8(ByteEscapeCodePoint(d1, d2, lfCharSet));
            pos += std::min<std::size_t>(4, text.size() - pos);
        } else if (next == '\\' || next == '{' || next == '}') {
            // RTF's escaped specials stand for the characters themselves.
            run += next;
            // Taking both characters at once keeps an escaped backslash followed by "u8225?" as
            // plain text instead of a delimiter.
            pos += 2;
        } else {
            // Copies just the backslash of another control word; its letters follow as ordinary
            // characters.
            run += text[pos++];
        }
    }
    // Text after the last delimiter is still waiting in run.
    endRun();
    // The check of the joined text applies when kDelimiter was asked for. With another delimiter
    // the result has had the checks on its separate runs.
    return delimiter == kDelimiter ? GuardFieldText(out, changes) : out;
}
