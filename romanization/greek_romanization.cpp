// Greek to Latin: the table converts the letters; these steps read what it leaves to code,
// word by word: a numeral (its letters and the numeral sign) as Arabic digits, an iota
// written beside a vowel that carries the breathing (Ἅιδης) as the iota subscript it
// stands for, the rough breathing that the monotonic spelling no longer writes, and a word
// written in capitals kept in capitals.

#include <string>
#include <unordered_map>

#include "record/text/text_helpers.h"
#include "romanization/canonical_form.h"
#include "romanization/romanization_class.h"

namespace {

constexpr char32_t kGreekSmoothBreathing = 0x0313, kGreekRoughBreathing = 0x0314;
constexpr char32_t kGreekDiaeresis = 0x0308;
constexpr char32_t kGreekNumeralSign = 0x0374, kGreekLowerNumeralSign = 0x0375, kModifierPrime = 0x02B9;

bool IsGreekMark(char32_t c) { return CanonicalCombiningClass(c) != 0; }

// A base letter of the Greek block (decomposed text: no precomposed letters are left).
bool IsGreekBaseLetter(char32_t c) {
    return (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) || (c >= 0x03B1 && c <= 0x03C9) || (c >= 0x03D8 && c <= 0x03E1);
}

bool IsGreekCapital(char32_t c) { return (c >= 0x0391 && c <= 0x03A9) || (c >= 0x03D8 && c <= 0x03E1 && c % 2 == 0); }

// Small letter, final sigma as sigma.
char32_t GreekSmall(char32_t c) {
    if (c >= 0x0391 && c <= 0x03A9) return c + 0x20;
    if (c >= 0x03D8 && c <= 0x03E1 && c % 2 == 0) return c + 1;
    return c == 0x03C2 ? 0x03C3 : c;
}

bool IsGreekVowel(char32_t small) { return std::u32string_view(U"αεηιουω").find(small) != std::u32string_view::npos; }

// Whether the marks after position `at` (up to the next base character) hold `mark`.
bool MarksHold(const std::u32string& word, size_t at, char32_t mark) {
    for (size_t k = at + 1; k < word.size() && IsGreekMark(word[k]); ++k)
        if (word[k] == mark) return true;
    return false;
}

size_t NextBase(const std::u32string& word, size_t at) {
    size_t k = at + 1;
    while (k < word.size() && IsGreekMark(word[k])) ++k;
    return k;
}

// The value of a Greek numeral word (its letters, then the numeral sign): "ιγʹ" 13, "͵αϡϟηʹ"
// 1998; one letter for each of thousands, hundreds, tens and units, from the largest.
// `end` gets the position after the numeral sign; 0 when the word is no numeral.
int GreekNumeralValue(const std::u32string& word, size_t start, const std::unordered_map<std::string, std::string>& values,
                      size_t& end) {
    int total = 0, previousPlace = 4;
    bool thousands = false, any = false;
    size_t k = start;
    while (k < word.size()) {
        const char32_t c = word[k];
        if (c == kGreekLowerNumeralSign) {
            if (thousands) return 0;
            thousands = true;
            ++k;
            continue;
        }
        int value = 0;
        size_t length = 1;
        const char32_t small = GreekSmall(c);
        if (small == U'σ' && k + 1 < word.size() && GreekSmall(word[k + 1]) == U'τ') {
            value = 6;  // στ written for the stigma
            length = 2;
        } else {
            const auto found = values.find(Utf8Of(std::u32string(1, small)));
            if (found == values.end()) break;
            value = std::atoi(found->second.c_str());
        }
        if (value <= 0) return 0;
        if (thousands) value *= 1000;
        const int place = value >= 1000 ? 3 : value >= 100 ? 2 : value >= 10 ? 1 : 0;
        if (place >= previousPlace) return 0;
        previousPlace = place;
        total += value;
        thousands = false;
        any = true;
        k += length;
    }
    if (!any || thousands || k >= word.size() || (word[k] != kGreekNumeralSign && word[k] != kModifierPrime)) return 0;
    end = k + 1;
    for (size_t r = end; r < word.size(); ++r)
        if (IsGreekBaseLetter(word[r])) return 0;
    return total;
}

// An iota written beside α, η or ω that carries the breathing is the subscript iota
// (Ἅιδης for ᾍδης): in a diphthong the breathing stands on the second vowel.
void DropAdscriptIota(std::u32string& word) {
    for (size_t k = 0; k < word.size(); ++k) {
        const char32_t small = GreekSmall(word[k]);
        if (small != U'α' && small != U'η' && small != U'ω') continue;
        if (!MarksHold(word, k, kGreekRoughBreathing) && !MarksHold(word, k, kGreekSmoothBreathing)) continue;
        const size_t next = NextBase(word, k);
        if (next < word.size() && GreekSmall(word[next]) == U'ι' && NextBase(word, next) == next + 1)
            word.erase(next, 1);
    }
}

// Writes the rough breathing on a word that takes it but is spelt without breathings.
void AddUnwrittenRoughBreathing(std::u32string& word, const std::unordered_map<std::string, std::string>& beginnings) {
    size_t first = 0;
    while (first < word.size() && !IsGreekBaseLetter(word[first])) ++first;
    if (first >= word.size() || !IsGreekVowel(GreekSmall(word[first]))) return;
    std::u32string plain;
    bool accented = false;
    size_t second = std::u32string::npos;
    for (size_t k = first; k < word.size(); ++k) {
        if (IsGreekMark(word[k])) {
            if (word[k] == kGreekSmoothBreathing || word[k] == kGreekRoughBreathing) return;
            if (word[k] != kGreekDiaeresis) accented = true;
            continue;
        }
        if (!IsGreekBaseLetter(word[k])) break;
        if (plain.size() == 1) second = k;
        plain += GreekSmall(word[k]);
    }
    bool rough = plain[0] == U'υ' || (!accented && (plain == U"ο" || plain == U"η" || plain == U"οι" || plain == U"αι"));
    const std::string spelt = Utf8Of(plain);
    for (auto b = beginnings.begin(); !rough && b != beginnings.end(); ++b)
        rough = spelt.compare(0, b->first.size(), b->first) == 0;
    if (!rough) return;
    // In a diphthong (αι ει οι υι, αυ ευ ηυ ου ωυ) the breathing goes on the second vowel.
    size_t on = first;
    if (second != std::u32string::npos && NextBase(word, first) == first + 1 && !MarksHold(word, second, kGreekDiaeresis)) {
        const char32_t a = plain[0], b = plain[1];
        if ((b == U'ι' && std::u32string_view(U"αεου").find(a) != std::u32string_view::npos) ||
            (b == U'υ' && std::u32string_view(U"αεηοω").find(a) != std::u32string_view::npos))
            on = second;
    }
    word.insert(on + 1, 1, kGreekRoughBreathing);
}

}  // namespace

const std::unordered_map<std::string, std::string>& RomanizationClass::CurrentLanguageSection(const char* name) const {
    static const std::unordered_map<std::string, std::string> none;
    const RomanizationLanguageRecord* language = Language(currentLanguageNumber_ - 1);
    if (!language) return none;
    const auto found = language->OtherSections.find(name);
    return found == language->OtherSections.end() ? none : found->second;
}

std::string RomanizationClass::RomanizeGreek(const std::string& text, int languageIndex) {
    const RomanizationTable& table = Language(languageIndex)->ScriptToRoman;
    const auto& numerals = CurrentLanguageSection("GREEKNUMERALS");
    const auto& beginnings = CurrentLanguageSection("GREEKROUGHBREATHING");
    const bool modern = !beginnings.empty();
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            out += text[i++];
            continue;
        }
        size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        std::u32string word = CanonicalDecomposition(std::string_view(text).substr(i, end - i), true);
        i = end;
        size_t start = 0;
        while (start < word.size() && !IsGreekBaseLetter(word[start]) && word[start] != kGreekLowerNumeralSign) ++start;
        size_t after = 0;
        if (const int value = GreekNumeralValue(word, start, numerals, after)) {
            out += TransliterateWithTable(Utf8Of(word.substr(0, start)), table, false, languageIndex) +
                   std::to_string(value) + TransliterateWithTable(Utf8Of(word.substr(after)), table, false, languageIndex);
            continue;
        }
        DropAdscriptIota(word);
        if (modern) AddUnwrittenRoughBreathing(word, beginnings);
        int letters = 0, capitals = 0;
        for (char32_t c : word)
            if (IsGreekBaseLetter(c)) ++letters, capitals += IsGreekCapital(c) ? 1 : 0;
        std::string latin = TransliterateWithTable(Utf8Of(word), table, false, languageIndex);
        // The table writes a capital digraph as Th, Ou, Hy: in a word of capitals, all capitals.
        if (letters >= 2 && capitals == letters) latin = SafeUCase(true, latin, &chars_);
        out += latin;
    }
    return out;
}
