// Windows Latin-1 (code page 1252) to and from the record's encodings.
#include <cstdint>

#include "chars/utf8_codec.h"
#include "record/charset/marc8_text.h"
#include "record/text/text_helpers.h"

namespace {

// The eight marks that Windows-1252 letters decompose into: MARC-8 byte, code point.
struct Mark {
    unsigned char marc8;
    char32_t ucs;
    const char* bases;    // the Basic Latin letters that take the mark
    const char* letters;  // the Windows-1252 letters, one per base
};

const Mark kMarks[] = {
    {0xE1, 0x0300, "AEIOUaeiou", "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9"},
    {0xE2, 0x0301, "AEIOUYaeiouy", "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD"},
    {0xE3, 0x0302, "AEIOUaeiou", "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB"},
    {0xE4, 0x0303, "ANOano", "\xC3\xD1\xD5\xE3\xF1\xF5"},
    {0xE8, 0x0308, "AEIOUYaeiouy", "\xC4\xCB\xCF\xD6\xDC\x9F\xE4\xEB\xEF\xF6\xFC\xFF"},
    {0xE9, 0x030C, "SZsz", "\x8A\x8E\x9A\x9E"},
    {0xEA, 0x030A, "Aa", "\xC5\xE5"},
    {0xF0, 0x0327, "Cc", "\xC7\xE7"},
};

const Mark* MarkOfMarc8(unsigned char b) {
    for (const Mark& m : kMarks)
        if (m.marc8 == b) return &m;
    return nullptr;
}

const Mark* MarkOfUcs(char32_t cp) {
    for (const Mark& m : kMarks)
        if (m.ucs == cp) return &m;
    return nullptr;
}

// The Windows-1252 letter of a base letter and a mark; 0 when there is none.
char Precomposed(const Mark& m, char base) {
    for (int i = 0; m.bases[i]; ++i)
        if (m.bases[i] == base) return m.letters[i];
    return 0;
}

// A Windows-1252 letter's base letter and mark; false for other bytes.
bool Decompose(unsigned char c, char& base, const Mark*& mark) {
    for (const Mark& m : kMarks) {
        for (int i = 0; m.letters[i]; ++i) {
            if (static_cast<unsigned char>(m.letters[i]) == c) {
                base = m.bases[i];
                mark = &m;
                return true;
            }
        }
    }
    return false;
}

// What a Windows-1252 byte from 0x80 up (other than the letters with marks) becomes:
// the MARC-8 form (standard, Voyager) and the UTF-8 form. nullptr: removed.
struct Latin1Row {
    unsigned char latin1;
    const char* marc8;
    const char* marc8Voyager;  // nullptr: as marc8
    const char* utf8;
};

const Latin1Row kFromLatin1[] = {
    {0x80, "euro", nullptr, "euro"},
    {0x85, "...", nullptr, "..."},
    {0x88, "\xE3", nullptr, "\xCC\x82"},
    {0x89, "0/00", nullptr, "0/00"},
    {0x8B, "<", nullptr, "<"},
    {0x8C, "\xA6", nullptr, "\xC5\x92"},
    // Single and double quotation marks become the apostrophe and the quotation mark.
    {0x91, "'", nullptr, "'"},
    {0x92, "'", nullptr, "'"},
    {0x93, "\"", nullptr, "\""},
    {0x94, "\"", nullptr, "\""},
    {0x96, "-", nullptr, "-"},
    {0x97, "--", nullptr, "--"},
    {0x98, "\xE4", nullptr, "\xCC\x83"},
    {0x99, "(TM)", nullptr, "(TM)"},
    {0x9B, ">", nullptr, ">"},
    {0x9C, "\xB6", nullptr, "\xC5\x93"},
    {0xA0, " ", nullptr, " "},
    {0xA1, "\xC6", "\x96", "\xC2\xA1"},
    {0xA2, "cent", nullptr, "cent"},
    {0xA3, "\xB9", nullptr, "\xC2\xA3"},
    {0xA5, "yen", nullptr, "yen"},
    {0xA8, "\xE8", nullptr, "\xCC\x88"},
    {0xA9, "\xC3", "\x93", "\xC2\xA9"},
    {0xAA, "a", nullptr, "a"},
    {0xAB, "\"", nullptr, "\""},
    {0xAD, "-", nullptr, "-"},
    {0xAE, "\xAA", nullptr, "\xC2\xAE"},
    {0xB0, "\xC0", "\x90", "\xC2\xB0"},
    {0xB1, "\xAB", nullptr, "\xC2\xB1"},
    {0xB2, "\x1Bp2\x1Bs", "\xC2", "\xC2\xB2"},
    {0xB3, "\x1Bp3\x1Bs", "\xC3", "\xC2\xB3"},
    {0xB4, "\xE2", nullptr, "\xCC\x81"},
    {0xB5, "mu", nullptr, "mu"},
    {0xB7, "*", nullptr, "*"},
    {0xB8, "\xF7", nullptr, "\xCC\xA6"},
    {0xB9, "\x1Bp1\x1Bs", "\xC1", "\xC2\xB9"},
    {0xBA, "\x1Bp0\x1Bs", "\xC0", "\xE2\x81\xB0"},
    {0xBB, "\"", nullptr, "\""},
    {0xBC, "1/4", nullptr, "1/4"},
    {0xBD, "1/2", nullptr, "1/2"},
    {0xBE, "3/4", nullptr, "3/4"},
    {0xBF, "\xC5", "\x95", "\xC2\xBF"},
    {0xC6, "\xA5", nullptr, "\xC3\x86"},
    {0xD0, "\xA3", nullptr, "\xC4\x90"},
    {0xD7, "x", nullptr, "x"},
    {0xD8, "\xA2", nullptr, "\xC3\x98"},
    {0xDE, "\xA4", nullptr, "\xC3\x9E"},
    {0xDF, "ss", nullptr, "ss"},
    {0xE6, "\xB5", nullptr, "\xC3\xA6"},
    {0xF0, "\xBA", nullptr, "\xC3\xB0"},
    {0xF8, "\xB2", nullptr, "\xC3\xB8"},
    {0xFE, "\xB4", nullptr, "\xC3\xBE"},
};

const Latin1Row* RowOfLatin1(unsigned char c) {
    for (const Latin1Row& r : kFromLatin1)
        if (r.latin1 == c) return &r;
    return nullptr;
}

// MARC-8 byte to Windows-1252 text, outside the eight marks and the underscore.
// Bytes that differ between the layouts are told apart by `voyager`.
const char* Marc8ByteToLatin1(unsigned char b, bool voyager) {
    switch (b) {
        case 0xA6: return "\x8C";
        case 0xB6: return "\x9C";
        case 0xA5: return "\xC6";
        case 0xB5: return "\xE6";
        case 0xA2: return "\xD8";
        case 0xB2: return "\xF8";
        case 0xA4: return "\xDE";
        case 0xB4: return "\xFE";
        case 0xA3: return "\xD0";
        case 0xBA: return "\xF0";
        case 0xA7: return "\x92";
        case 0xB7: return "\x94";
        case 0xB9: return "\xA3";
        case 0xAA: return "\xAE";
        case 0xAB: return "\xB1";
        case 0xA1: return "L";
        case 0xB1: return "l";
        case 0xB3: return "d";
        case 0xAC: return "O";
        case 0xBC: return "o";
        case 0xAD: return "U";
        case 0xBD: return "u";
        case 0xB8: return "i";
        case 0xAE: return "'";
        case 0xB0: return "'";
        case 0xA9: return "flat";
        case 0xAF: return " alpha";
        case 0xBF: return " gamma ";
        default: break;
    }
    if (voyager) {
        switch (b) {
            case 0x90: return "\xB0";
            case 0x92: return "(p)";
            case 0x93: return "\xA9";
            case 0x94: return "#";
            case 0x95: return "\xBF";
            case 0x96: return "\xA1";
            case 0x91:
            case 0xA0: return "l";
            case 0xBE: return "\xDF";
            default: break;
        }
        static const char* const kSuper[14] = {"0", "1", "2", "3", "4", "5", "6",
                                               "7", "8", "9", "+", "-", "(", ")"};
        if (b >= 0xC0 && b <= 0xCD) return kSuper[b - 0xC0];
        if (b >= 0xD0 && b <= 0xDD) return kSuper[b - 0xD0];
        return nullptr;
    }
    // Standard MARC-8 (and DEVI, where 0xBE is script small l as well).
    switch (b) {
        case 0xC0: return "\xB0";
        case 0xBE:
        case 0xC1: return "l";
        case 0xC2: return "(p)";
        case 0xC3: return "\xA9";
        case 0xC4: return "#";
        case 0xC5: return "\xBF";
        case 0xC6: return "\xA1";
        case 0xC7: return "\xDF";
        case 0xC8: return "\x80";
        case 0xC9: return "9";
        case 0xCA: return "+";
        case 0xCB: return "-";
        case 0xCC: return "(";
        case 0xCD: return ")";
        default: break;
    }
    static const char* const kSub[14] = {"0", "1", "2", "3", "4", "5", "6",
                                         "7", "8", "9", "+", "-", "(", ")"};
    if (b >= 0xD0 && b <= 0xDD) return kSub[b - 0xD0];
    return nullptr;
}

// UTF-8 character (by code point) to Windows-1252 text; nullptr: removed.
const char* UcsToLatin1(char32_t cp) {
    switch (cp) {
        case 0x0152: return "\x8C";
        case 0x0153: return "\x9C";
        case 0x00C6: return "\xC6";
        case 0x00E6: return "\xE6";
        case 0x00D8: return "\xD8";
        case 0x00F8: return "\xF8";
        case 0x00DE: return "\xDE";
        case 0x00FE: return "\xFE";
        case 0x0110: return "\xD0";
        case 0x0111: return "\xF0";
        case 0x03B2: return "\xDF";
        case 0x02B9: return "\x92";
        case 0x02BA: return "\x94";
        case 0x00A3: return "\xA3";
        case 0x00AE: return "\xAE";
        case 0x00B1: return "\xB1";
        case 0x00A9: return "\xA9";
        case 0x00B0: return "\xB0";
        case 0x00BF: return "\xBF";
        case 0x00A1: return "\xA1";
        case 0x2070: return "\xBA";
        case 0x00B9: return "\xB9";
        case 0x00B2: return "\xB2";
        case 0x00B3: return "\xB3";
        case 0x0141: return "L";
        case 0x0142:
        case 0x2113: return "l";
        case 0x01A0: return "O";
        case 0x01A1: return "o";
        case 0x01AF: return "U";
        case 0x01B0: return "u";
        case 0x0131: return "i";
        case 0x02BC:
        case 0x02BB: return "'";
        case 0x266D: return "flat";
        case 0x2117: return "(p)";
        case 0x266F: return "#";
        case 0x03B1: return "alpha";
        case 0x03B3: return "gamma";
        case 0x207A:
        case 0x208A: return "+";
        case 0x207B:
        case 0x208B: return "-";
        case 0x207D:
        case 0x208D: return "(";
        case 0x207E:
        case 0x208E: return ")";
        default: break;
    }
    static const char* const kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    if (cp >= 0x2080 && cp <= 0x2089) return kDigits[cp - 0x2080];
    if (cp >= 0x2074 && cp <= 0x2079) return kDigits[cp - 0x2070];
    return nullptr;
}

// The output is built from the end: `rev` holds it reversed, so its back is the
// first character written so far.
void PutFront(std::string& rev, std::string_view text) {
    for (std::size_t i = text.size(); i-- > 0;) rev += text[i];
}

// "|" for a delimiter, with a blank after its code and one before it unless blanks
// are there already; `before` is the input byte in front of the delimiter (0: none).
void PutDelimiter(std::string& rev, char before) {
    if (!rev.empty()) {
        char code = rev.back();
        if (rev.size() < 2 || rev[rev.size() - 2] != ' ') {
            rev.back() = ' ';
            rev += code;
        }
    }
    rev += '|';
    if (before != 0 && before != ' ') rev += ' ';
}

}  // namespace

std::string MsoftAscii2MarcText(std::string_view in, bool utf8Mode, bool voyager) {
    std::string out;
    out.reserve(in.size() + 8);
    for (char ch : in) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
            continue;
        }
        char base = 0;
        const Mark* mark = nullptr;
        if (Decompose(c, base, mark)) {
            if (utf8Mode) {
                out += base;
                AppendUtf8(out, mark->ucs);
            } else {
                out += static_cast<char>(mark->marc8);
                out += base;
            }
            continue;
        }
        if (const Latin1Row* r = RowOfLatin1(c)) {
            out += utf8Mode ? r->utf8 : voyager && r->marc8Voyager ? r->marc8Voyager : r->marc8;
        }
    }
    return out;
}

std::string Marc2MsoftAsciiText(std::string_view in, bool utf8Mode, char variant) {
    std::string rev;
    rev.reserve(in.size() + 8);
    const bool voyager = variant == 'V';
    std::size_t i = in.size();
    while (i > 0) {
        std::size_t end = i;
        if (!utf8Mode) {
            --i;
            auto b = static_cast<unsigned char>(in[i]);
            char before = i > 0 ? in[i - 1] : 0;
            if (b == 0x1F) {
                PutDelimiter(rev, before);
            } else if (b < 0x80) {
                rev += in[i];
            } else if (const Mark* m = MarkOfMarc8(b)) {
                // The mark stands before its base, which is already written.
                char letter = rev.empty() ? 0 : Precomposed(*m, rev.back());
                if (letter) rev.back() = letter;
            } else if (b == 0xF6) {
                rev += '_';
            } else if (const char* t = Marc8ByteToLatin1(b, voyager)) {
                PutFront(rev, t);
            }
            continue;
        }
        // UTF-8: step back to the first octet of the character at i.
        std::size_t start = i - 1;
        while (start > 0 && (static_cast<unsigned char>(in[start]) & 0xC0) == 0x80) --start;
        auto lead = static_cast<unsigned char>(in[start]);
        if (lead < 0x80 && end - start > 1) {
            // Stray continuation octets after an ASCII character stay as they are.
            PutFront(rev, in.substr(start + 1, end - start - 1));
            end = start + 1;
        }
        i = start;
        char before = i > 0 ? in[i - 1] : 0;
        if (lead == 0x1F) {
            PutDelimiter(rev, before);
            continue;
        }
        if (lead < 0x80) {
            rev += in[i];
            continue;
        }
        Utf8Step step = ReadUtf8(in.substr(0, end), start);
        char32_t cp = step.valid ? step.cp : 0;
        if (const Mark* m = cp ? MarkOfUcs(cp) : nullptr) {
            // The mark follows its base: combine with the single octet before it.
            char letter = before ? Precomposed(*m, before) : 0;
            if (letter) {
                rev += letter;
                --i;
            }
            continue;
        }
        if (const char* t = cp ? UcsToLatin1(cp) : nullptr) PutFront(rev, t);
    }
    return std::string(rev.rbegin(), rev.rend());
}

std::string RecordTextForWindow(std::string_view in, bool utf8Mode, char variant) {
    std::string text(in);
    if (!utf8Mode) {
        bool error = false;
        std::string read;
        TranslateMarc8TextToUtf8(in, variant, read, error);
        text = read;
    }
    return RemoveDelimiters(text, "|");
}
