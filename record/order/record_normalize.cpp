// The comparison forms of texts, subfields and whole fields: the local matching form
// ("V", NormString) and the NACO form ("P", NormStringNaco, NormalizeWholeField), in
// UTF-8 through the character object's per-character rule and in MARC-8 through the
// byte tables below.

#include <array>
#include <string_view>

#include "chars/utf8_char.h"
#include "platform/error.h"
#include "record/cataloguing/record_cataloguing.h"
#include "record/text/text_helpers.h"
#include "record/model/utf8_marc_record.h"

namespace {

constexpr char kEscape = '\x1B';
constexpr const char* kAllCodes = "abcdefghijklmnopqrstuvwxyz";

// What one MARC-8 byte becomes: "\x01" keeps the byte, "\x02" gives its capital.
constexpr const char* kKeep = "\x01";
constexpr const char* kCapital = "\x02";

// The byte table of one variant: Voyager ("V") or standard MARC-8 and DEVI.
using ByteTable = std::array<const char*, 256>;

ByteTable BuildByteTable(bool voyager) {
    ByteTable t{};
    auto set = [&](int first, int last, const char* piece) {
        for (int b = first; b <= last; ++b) t[static_cast<size_t>(b)] = piece;
    };
    const char* vOnlyBlank = voyager ? " " : "";
    set(0x00, 0xFF, "");
    set(0x00, 0x1A, vOnlyBlank);
    set(0x1C, 0x1E, vOnlyBlank);
    for (int b : {0x20, 0x21, 0x22, 0x24, 0x25, 0x28, 0x29, 0x2A, 0x2C, 0x2D, 0x2E, 0x2F, 0x5C, 0x7B, 0x7D})
        set(b, b, " ");
    set(0x3A, 0x40, " ");
    for (int b : {0x23, 0x26, 0x2B}) set(b, b, kKeep);
    set(0x30, 0x39, kKeep);
    set(0x41, 0x5A, kKeep);
    set(0x61, 0x7A, kCapital);
    set(0x87, 0x87, vOnlyBlank);
    set(0xA0, 0xA0, voyager ? "L" : "");
    for (int b : {0xA1, 0xB1}) set(b, b, "L");
    for (int b : {0xA2, 0xB2, 0xAC, 0xBC}) set(b, b, "O");
    for (int b : {0xA3, 0xB3, 0xBA}) set(b, b, "D");
    for (int b : {0xA4, 0xB4}) set(b, b, "TH");
    for (int b : {0xA5, 0xB5}) set(b, b, "AE");
    for (int b : {0xA6, 0xB6}) set(b, b, "OE");
    for (int b : {0xAD, 0xBD}) set(b, b, "U");
    set(0xA9, 0xA9, kKeep);
    set(0xAA, 0xAA, " ");
    set(0xAB, 0xAB, vOnlyBlank);
    set(0xAF, 0xAF, voyager ? "A" : "");
    set(0xB8, 0xB8, "I");
    set(0xB9, 0xB9, " ");
    set(0xBE, 0xBE, voyager ? "B" : "L");
    set(0xBF, 0xBF, voyager ? "G" : "");
    // Voyager's superscripts and subscripts; in standard MARC-8 0xC0 is the degree sign
    // and 0xC1 the script small l.
    static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    if (voyager) {
        for (int d = 0; d <= 9; ++d) {
            set(0xC0 + d, 0xC0 + d, kDigits[d]);
            set(0xD0 + d, 0xD0 + d, kDigits[d]);
        }
        set(0xCA, 0xCD, " ");
        set(0xDA, 0xDD, " ");
    } else {
        set(0xC0, 0xC1, "L");
    }
    return t;
}

const ByteTable& ByteTableFor(const std::string& characterSet) {
    static const ByteTable voyager = BuildByteTable(true);
    static const ByteTable standard = BuildByteTable(false);
    return characterSet == "V" ? voyager : standard;
}

// The MARC-8 form before blanks are collapsed: escape sequences, delimiters and codes,
// and every other byte by the variant's table.
std::string Marc8Intermediate(const std::string& text, const std::string& characterSet) {
    const ByteTable& table = ByteTableFor(characterSet);
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte == kEscape) {
            if (i + 1 < n && text[i + 1] == 'g') {
                // The Greek symbols: alpha, beta and gamma give their letters.
                i += 2;
                while (i < n && text[i] != kEscape && text[i] != kDelimiter) {
                    if (text[i] == 'a') out += 'A';
                    else if (text[i] == 'b') out += 'B';
                    else if (text[i] == 'c') out += 'G';
                    ++i;
                }
                if (i < n && text[i] == kEscape) i += 2;
            } else {
                i += 2;
            }
            continue;
        }
        if (byte == kDelimiter) {
            out += ' ';
            i += 2;
            continue;
        }
        const char* piece = table[byte];
        if (piece == kKeep)
            out += static_cast<char>(byte);
        else if (piece == kCapital)
            out += UpperAscii(static_cast<char>(byte));
        else
            out += piece;
        ++i;
    }
    return out;
}

// Whether a three-character tag is one of a list of tags written "100 400 500".
bool InWordList(std::string_view list, const std::string& tag) {
    if (tag.size() != 3) return false;
    for (std::size_t i = 0; i + 3 <= list.size(); i += 4)
        if (list.compare(i, 3, tag) == 0) return true;
    return false;
}

bool IsBibliographicKind(const std::string& kind) {
    return kind.size() == 1 && std::string_view("BDFMPSU").find(kind[0]) != std::string_view::npos;
}

// Appends delimiter, code and text (built by appending: chains of operator+ on
// temporaries set off a false -Wrestrict in g++ 12 at -O2).
void AppendSubfield(std::string& out, char code, const std::string& text) {
    out += kDelimiter;
    out += code;
    out += text;
}

}  // namespace

std::string Utf8MarcRecordClass::NormString(const std::string& characterString, bool trim,
                                            const std::string& /*scheme*/) const {
    if (!Utf8Mode()) {
        const std::string form = Marc8Intermediate(characterString, CharacterSetOut());
        return trim ? CollapseBlanksAndTrim(form) : CollapseBlanks(form);
    }
    return NormStringUtf8(characterString, trim, CharObject());
}

std::string Utf8MarcRecordClass::NormStringNaco(const std::string& characterString, bool trim,
                                                const std::string& scheme, const std::string& recordFormat,
                                                const std::string& tag, const std::string& sfdCode) {
    bool commaRule = false;
    bool hyphenRule = false;
    if (Utf8Mode() && scheme == "P" && !tag.empty()) {
        const char hundred = tag[0];
        const bool nameOrTitle =
            (recordFormat == "A" && std::string_view("145").find(hundred) != std::string_view::npos) ||
            (recordFormat == "B" && std::string_view("124678").find(hundred) != std::string_view::npos);
        if (nameOrTitle) {
            commaRule = sfdCode == "a";
            hyphenRule = sfdCode == "d" && tag.size() == 3 && tag.compare(1, 2, "00") == 0;
        }
    }
    std::string form;
    if (Utf8Mode()) {
        form.reserve(characterString.size());
        AppendNormPieces(form, characterString, CharObject(), scheme, commaRule, hyphenRule);
    } else {
        form = Marc8Intermediate(characterString, CharacterSetOut());
    }
    form = trim ? CollapseBlanksAndTrim(form) : CollapseBlanks(form);
    if (commaRule && !form.empty() && form.back() == ',') form.pop_back();
    if (hyphenRule && !form.empty() && form.front() != '-' && form.back() != '-') {
        std::string blank = " ";
        form = ReplaceCharacters(form, "-", blank, false);
    }
    return CollapseBlanksAndTrim(form);
}

std::string Utf8MarcRecordClass::ListSubfieldsForNormalization(const std::string& format,
                                                               const std::string& tag) const {
    const std::string all = kAllCodes;
    if (format == "A") {
        if (InWordList("100 400 500 700", tag)) return "abcdfgklmnoprsqtvxyz";
        if (InWordList("110 410 510 710", tag)) return "abcdfgklmnoprstvxyz";
        if (InWordList("111 411 511 711", tag)) return "abcdefgklnpsqtvxyz";
        if (InWordList("130 430 530 730", tag)) return "adfgklmnoprstvxyz";
        if (InWordList("150 450 550 750", tag)) return "abcdvxyz";
        if (InWordList("151 451 551 751", tag)) return "avxyz";
        if (InWordList("155 455 555 755", tag)) return "abvxyz";
        if (InWordList("180 480 580 780 181 481 581 781 182 482 582 782 185 485 585 785", tag))
            return "vxyz";
        return all;
    }
    if (!IsBibliographicKind(format)) return all;
    const char* list = kAllCodes;
    if (InWordList("100 400 500 600 700 800", tag))
        list = "abcdfgklmnoprsqt";
    else if (InWordList("110 410 510 610 710 810", tag))
        list = "abcdfgklmnoprst";
    else if (InWordList("111 411 511 611 711 811", tag))
        list = "abcdefgklnpsqt";
    else if (InWordList("130 440 490 530 630 730 830", tag))
        list = "adfgklmnoprst";
    else if (InWordList("210 211 245 246 740", tag))
        list = "abnp";
    else if (tag == "650")
        list = "abcd";
    else if (tag == "651")
        list = "a";
    else if (tag == "655")
        list = "ab";
    std::string codes = list;
    if (!tag.empty() && tag[0] == '6') codes.append("vxyz");
    return codes;
}

std::string Utf8MarcRecordClass::RemoveDiacritics(const std::string& in) {
    Utf8CharClass& ch = CharObject();
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        const std::size_t count =
            static_cast<std::size_t>(Utf8OctetCountOf(static_cast<unsigned char>(in[i])));
        ch.SetUtf8Char(std::string_view(in).substr(i, count));
        const std::string category = ch.Utf8CharCategory();
        if (category != "Lm" && category != "Mn") out += ch.Utf8Char();
        i += count;
    }
    return out;
}

void Utf8MarcRecordClass::SetNormalizationScheme(const std::string& value) {
    std::string letter = TrimBlanks(value).substr(0, 1);
    if (letter == "p") letter = "P";
    if (letter == "v") letter = "V";
    if (letter != "P" && letter != "V") RaiseInvalidProperty("MarcClass", "NormalizationScheme");
    normalizationScheme_ = letter;
    CharObject().SetNormalizationScheme(letter);
}

namespace {

// Sets the record's scheme for one call and puts the old one back however it ends.
class SchemeForCall {
public:
    SchemeForCall(Utf8MarcRecordClass& record, const std::string& scheme)
        : record_(record), saved_(record.NormalizationScheme()) {
        record_.SetNormalizationScheme(scheme);
    }
    ~SchemeForCall() { record_.SetNormalizationScheme(saved_.empty() ? "V" : saved_); }
    SchemeForCall(const SchemeForCall&) = delete;
    SchemeForCall& operator=(const SchemeForCall&) = delete;

private:
    Utf8MarcRecordClass& record_;
    std::string saved_;
};

// "Lopez, Ana," as the two normalized pieces around the first comma, when that comma
// is not the text's last character; else the whole text normalized.
template <typename Norm>
std::string CommaSplitForm(const std::string& text, const std::string& afterScheme, Norm norm) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || comma + 1 >= text.size()) return norm(text, afterScheme);
    std::string form = norm(text.substr(0, comma), "V");
    form += ", ";
    form += norm(text.substr(comma + 1), afterScheme);
    return form;
}

}  // namespace

std::string Utf8MarcRecordClass::NormalizeWholeField(const std::string& normalizationScheme,
                                                     const std::string& marcFormat, const std::string& tag,
                                                     const std::string& indicators, const std::string& inputText,
                                                     std::string& returnedSubfieldsOfInterestButNotNormalized) {
    const bool naco = normalizationScheme == "P";
    SchemeForCall schemeForCall(*this, naco ? "P" : "V");
    const std::string codes = ListSubfieldsForNormalization(marcFormat, tag);
    std::string& ofInterest = returnedSubfieldsOfInterestButNotNormalized;
    ofInterest.clear();
    std::string indicatorsCopy = indicators;
    auto norm = [this](const std::string& piece, const std::string& scheme) {
        return NormString(piece, true, scheme);
    };

    std::string rest = inputText;
    const std::string subfieldA = std::string(1, kDelimiter) + "a";
    const std::size_t firstA = rest.find(subfieldA);
    if (firstA != std::string::npos) rest = TrimBlanks(rest.substr(firstA + 2));
    char code = 'a';
    std::string form;
    do {
        std::string text;
        char next = code;
        bool skipped = false;
        const std::size_t at = rest.find(kDelimiter);
        if (at == std::string::npos) {
            text = TrimBlanks(rest);
            rest.clear();
        } else if (at == 0) {
            skipped = true;
            next = rest.size() > 1 ? rest[1] : '\0';
            rest = TrimBlanks(rest.size() > 2 ? rest.substr(2) : std::string());
        } else {
            text = TrimBlanks(rest.substr(0, at));
            next = at + 1 < rest.size() ? rest[at + 1] : '\0';
            rest = at + 2 < rest.size() ? rest.substr(at + 2) : std::string();
        }
        if (!skipped && code != '\0' && codes.find(code) != std::string::npos) {
            if (code == 'a') {
                const std::string filing =
                    RemoveNonfilingCharacters(*this, marcFormat, tag, indicatorsCopy, text, true);
                AppendSubfield(ofInterest, 'a', filing);
                if (naco) {
                    AppendSubfield(form, 'a', CommaSplitForm(filing, normalizationScheme, norm));
                } else {
                    form += ' ';
                    form += norm(filing, normalizationScheme);
                }
            } else {
                AppendSubfield(ofInterest, code, text);
                const bool leftOut = marcFormat == "A" && (code == 'w' || (code >= '0' && code <= '9'));
                if (naco && !leftOut) {
                    AppendSubfield(form, code,
                                   NormStringNaco(text, true, normalizationScheme, marcFormat, tag,
                                                  std::string(1, code)));
                } else if (!naco) {
                    form += ' ';
                    form += norm(text, "V");
                }
            }
        }
        code = next;
    } while (!rest.empty());
    return CollapseBlanksAndTrim(form);
}

std::string Utf8MarcRecordClass::GenerateNacoFormFromRaw(const std::string& tag, const std::string& field) {
    char code = 'a';
    std::string rest = field;
    if (!field.empty() && field[0] == kDelimiter) {
        code = field.size() > 1 ? field[1] : '\0';
        rest = field.size() > 2 ? field.substr(2) : std::string();
    }
    auto norm = [this](const std::string& piece, const std::string&) { return NormString(piece, true, "V"); };
    std::string result;
    while (!rest.empty()) {
        std::string text;
        char next = code;
        const std::size_t at = rest.find(kDelimiter);
        if (at == std::string::npos) {
            text = rest;
            rest.clear();
        } else {
            text = rest.substr(0, at);
            next = at + 1 < rest.size() ? rest[at + 1] : '\0';
            rest = at + 2 < rest.size() ? rest.substr(at + 2) : std::string();
        }
        if (code == 'a') {
            result.clear();
            AppendSubfield(result, 'a', CommaSplitForm(TrimBlanks(text), "V", norm));
        } else if (code != 'w' && !(code >= '0' && code <= '9') && code != '\0') {
            AppendSubfield(result, code, NormStringNaco(text, true, "P", "A", tag, std::string(1, code)));
        }
        code = next;
    }
    return result;
}

std::string Utf8MarcRecordClass::ReplaceCharacters(const std::string& text, const std::string& characterToRemove,
                                                   const std::string& replacementCharacter,
                                                   bool replaceMultipleSpacesWithSingle) const {
    if (characterToRemove.empty() || characterToRemove == replacementCharacter) return text;
    std::string out = text;
    // From the end towards the start: a match may take in the start of a replacement
    // just made to its right, never text already passed.
    for (std::size_t pos = text.size(); pos-- > 0;) {
        if (out.compare(pos, characterToRemove.size(), characterToRemove) == 0)
            out.replace(pos, characterToRemove.size(), replacementCharacter);
    }
    if (replaceMultipleSpacesWithSingle && replacementCharacter == " ") out = RemoveRepeatedCharacters(out, " ");
    return out;
}
