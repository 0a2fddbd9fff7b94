#include "engine/engine_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "chars/utf8_char.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "settings/working_records.h"

namespace {
// The character object the engine's text operations share.
Utf8CharClass& CharacterObject() {
    static Utf8CharClass character;
    return character;
}
}  // namespace

bool EndsWithAnyOf(const std::string& text, const std::string& characters) {
    return !text.empty() && characters.find(text.back()) != std::string::npos;
}

char LastChar(const std::string& text) { return text.empty() ? '\0' : text.back(); }
char FirstChar(const std::string& text) { return text.empty() ? '\0' : text.front(); }

std::string DropLast(const std::string& text) {
    return text.empty() ? text : text.substr(0, text.size() - 1);
}

long CountOf(const std::string& text, char c) {
    return static_cast<long>(std::count(text.begin(), text.end(), c));
}

std::string TextBeforeDelimiter(const std::string& text) {
    const long at = InStr(text, kDelim);
    return at == 0 ? text : Left(text, at - 1);
}

std::string SplitAtFirst(std::string& text, const std::string& delimiter) {
    std::string part;
    UtliMiscNonUtf8::SplitAtFirst(text, part, delimiter);
    return part;
}

std::string DropLeadingCode(const std::string& text) {
    return FirstChar(text) == kDelimiter ? Mid(text, 3) : text;
}

// ---------------------------------------------------------------------------
// Characters

int Utf8CharOctets(const std::string& text, long pos) {
    if (pos < 1 || pos > static_cast<long>(text.size())) return 1;
    const auto b0 = static_cast<unsigned char>(text[static_cast<size_t>(pos - 1)]);
    int n = 1;
    if ((b0 & 0xE0) == 0xC0) n = 2;
    else if ((b0 & 0xF0) == 0xE0) n = 3;
    else if ((b0 & 0xF8) == 0xF0) n = 4;
    return static_cast<int>(std::min<long>(n, static_cast<long>(text.size()) - pos + 1));
}

long Utf8CharFindFirstOctet(const std::string& text, long pos) {
    if (pos > static_cast<long>(text.size())) pos = static_cast<long>(text.size());
    while (pos > 1 && (static_cast<unsigned char>(text[static_cast<size_t>(pos - 1)]) & 0xC0) == 0x80)
        --pos;
    return pos < 1 ? 1 : pos;
}

std::string CharAt(const std::string& text, long pos) {
    return Mid(text, pos, Utf8CharOctets(text, pos));
}

std::string CharCategory(const std::string& character) {
    if (character.empty()) return "Cc";
    Utf8CharClass& object = CharacterObject();
    object.SetUtf8Char(character);
    std::string category = object.Utf8CharCategory();
    if (category.empty()) category = "ZZ";
    return category;
}

bool IsUpperLetter(const std::string& character) { return CharCategory(character) == "Lu"; }
bool IsLowerLetter(const std::string& character) { return CharCategory(character) == "Ll"; }

namespace {
// Case-maps the characters between octets from and to (0-based); subfield codes
// keep their case.
std::string MapCase(const std::string& text, size_t from, size_t to, bool upper) {
    std::string out = text.substr(0, from);
    Utf8CharClass& object = CharacterObject();
    size_t at = from;
    while (at < to && at < text.size()) {
        if (text[at] == kDelimiter) {
            out += text[at];
            if (at + 1 < text.size()) out += text[at + 1];
            at += 2;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            out += upper ? UpperAscii(static_cast<char>(c)) : LowerAscii(static_cast<char>(c));
            ++at;
            continue;
        }
        const int octets = Utf8CharOctets(text, static_cast<long>(at) + 1);
        object.SetUtf8Char(std::string_view(text).substr(at, static_cast<size_t>(octets)));
        out += upper ? object.Utf8CharUCase() : object.Utf8CharLCase();
        at += static_cast<size_t>(octets);
    }
    if (at < text.size()) out.append(text, at, std::string::npos);
    return out;
}
}  // namespace

std::string SafeUCase(const std::string& text) { return ::SafeUCase(true, text, &CharacterObject()); }

std::string SafeLCase(const std::string& text) { return ::SafeLCase(true, text, &CharacterObject()); }

std::string UCaseFirstWord(const std::string& text) {
    return ::UCaseFirstWord(true, text, false, &CharacterObject());
}

std::string LCaseFirstWord(const std::string& text) {
    size_t from = 0;
    while (from < text.size() && text[from] == ' ') ++from;
    size_t to = text.find(' ', from);
    if (to == std::string::npos) to = text.size();
    return MapCase(text, from, to, false);
}

// ---------------------------------------------------------------------------
// Delimiters

std::string RemoveDelimiters(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kDelimiter) {
            out += ' ';
            ++i;  // the code
            continue;
        }
        out += text[i];
    }
    return out;
}

std::string RemoveRepeatedCharacters(const std::string& text, char c) {
    std::string out;
    for (char x : text) {
        if (x == c && !out.empty() && out.back() == c) continue;
        out += x;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Matching forms

// The record's local matching form; a subfield delimiter and its code count as a
// blank. InputRecord2 is the engine's shared instance for the record's text operations.
std::string NormV(const std::string& text) {
    if (text.empty()) return {};
    return InputRecord2().NormString(RemoveDelimiters(text), true, "V");
}

bool QuotedInSource(const std::string& source, const std::string& text) {
    if (text.empty()) return false;
    // A letter or digit beside the run would make it part of a longer word; any octet of
    // a character beyond ASCII counts as a letter.
    auto wordOctet = [](unsigned char c) { return c >= 0x80 || std::isalnum(c); };
    for (size_t at = source.find(text); at != std::string::npos; at = source.find(text, at + 1)) {
        const size_t end = at + text.size();
        const bool startsWord = at == 0 || !wordOctet(static_cast<unsigned char>(source[at - 1])) ||
                                !wordOctet(static_cast<unsigned char>(text.front()));
        const bool endsWord = end == source.size() || !wordOctet(static_cast<unsigned char>(source[end])) ||
                              !wordOctet(static_cast<unsigned char>(text.back()));
        if (startsWord && endsWord) return true;
    }
    return false;
}

bool WordRunInSource(const std::string& source, const std::string& text) {
    const std::string run = NormV(text);
    return !run.empty() && Contains(" " + NormV(source) + " ", " " + run + " ");
}

std::string PersonalNameNormalForm(const std::string& text) {
    if (text.empty()) return {};
    std::string notNormalized;
    return InputRecord2().NormalizeWholeField("V", "A", "100", "10", text, notNormalized);
}

bool SurnameSpelledOtherwise(const std::string& printed, const std::string& heading) {
    const std::string a = PersonalNameNormalForm(printed);
    const std::string b = PersonalNameNormalForm(heading);
    if (a == b || a.size() < 4 || b.size() < 4 || a[0] != b[0]) return false;
    if (a.find(' ') != std::string::npos || b.find(' ') != std::string::npos) return false;
    const std::size_t longer = std::max(a.size(), b.size()), shorter = std::min(a.size(), b.size());
    if (longer - shorter > 2) return false;
    // The edit distance, one row at a time.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()] <= 2;
}

bool InWordList(const std::string& list, const std::string& word) {
    return list.find("*" + word + "*") != std::string::npos;
}
