// The Chinese steps the table leaves to code: the particle 了 (le, not the verb's liao)
// and a personal name in the form of LC's headings (surname, comma, given name as one
// word: "Liu, Xugong").

#include <string>
#include <unordered_set>
#include <vector>

#include "record/text/text_helpers.h"
#include "romanization/canonical_form.h"
#include "romanization/romanization_class.h"

namespace {

bool IsHan(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF); }

// The characters after which 了 is the verb liao ("了解" liaojie, "了不起", "了然"), not the
// particle.
bool VerbLiaoBefore(char32_t next) {
    static const std::u32string kNext = U"解然結结得不却卻如斷断悟若無无";
    return kNext.find(next) != std::u32string::npos;
}

// The compound surnames of two characters (欧阳 Ouyang, 司马 Sima): the given name starts at
// the third character.
bool CompoundSurname(const std::u32string& first2) {
    static const std::unordered_set<std::u32string> kSurnames = {
        U"欧阳", U"歐陽", U"司马", U"司馬", U"诸葛", U"諸葛", U"上官", U"司徒", U"东方", U"東方", U"夏侯", U"皇甫",
        U"慕容", U"令狐", U"尉迟", U"尉遲", U"公孙", U"公孫", U"长孙", U"長孫", U"宇文", U"端木", U"西门", U"西門",
        U"独孤", U"獨孤", U"南宫", U"南宮", U"澹台", U"轩辕", U"軒轅", U"呼延", U"闻人", U"聞人", U"申屠", U"司空"};
    return kSurnames.count(first2) > 0;
}

std::string Capitalized(const std::string& syllable) {
    if (syllable.empty() || syllable[0] < 'a' || syllable[0] > 'z') return syllable;
    return std::string(1, static_cast<char>(syllable[0] - 'a' + 'A')) + syllable.substr(1);
}

std::string LowerFirst(const std::string& syllable) {
    if (syllable.empty() || syllable[0] < 'A' || syllable[0] > 'Z') return syllable;
    return std::string(1, static_cast<char>(syllable[0] - 'A' + 'a')) + syllable.substr(1);
}

// Syllables joined into one word; a syllable that opens with a, e or o after another takes
// the apostrophe that keeps the word readable ("Ji'an").
std::string OneWord(const std::vector<std::string>& syllables, size_t from, size_t to) {
    std::string word;
    for (size_t k = from; k < to; ++k) {
        const std::string s = LowerFirst(syllables[k]);
        if (!word.empty() && !s.empty() && (s[0] == 'a' || s[0] == 'e' || s[0] == 'o')) word += "'";
        word += s;
    }
    return Capitalized(word);
}

}  // namespace

std::string MarkChineseParticles(const std::string& text) {
    const std::u32string points = CodePointsOf(text);
    std::u32string out;
    for (size_t k = 0; k < points.size(); ++k) {
        const char32_t c = points[k];
        const bool afterHan = k > 0 && IsHan(points[k - 1]);
        const char32_t next = k + 1 < points.size() ? points[k + 1] : 0;
        if (c == U'了' && afterHan && !VerbLiaoBefore(next)) out += U" le ";
        else out += c;
    }
    return Utf8Of(out);
}

// The middle dots that separate the parts of a non-Chinese name written in characters
// (丹尼尔・莱昂斯: Daniel Lyons), and the ideographic space keyed between a surname and a
// given name (沈　国良).
bool NamePartDot(char32_t c) { return c == 0x00B7 || c == 0x30FB || c == 0x2027; }

std::string ChinesePersonalNameHeading(const std::string& vernacular, const std::string& romanized) {
    std::u32string han;
    std::vector<size_t> dotsAfter;  // the Han characters before each middle dot
    size_t surnameBySpace = 0;      // the Han characters before an ideographic space
    for (char32_t c : CodePointsOf(vernacular)) {
        if (IsHan(c)) han += c;
        else if (NamePartDot(c)) dotsAfter.push_back(han.size());
        else if (c == 0x3000 && surnameBySpace == 0) surnameBySpace = han.size();
        else if (c != U' ' && c != U',' && c != U'，') return romanized;  // dates, other words
    }
    // The table may pass a middle dot through as it stands: it separates syllables too.
    std::string text = romanized;
    for (const char* dot : {"\xC2\xB7", "\xE3\x83\xBB", "\xE2\x80\xA7", "\xE3\x80\x80"}) ReplaceAllInPlace(text, dot, " ");
    std::vector<std::string> syllables;
    for (size_t at = 0; at < text.size();) {
        const size_t blank = text.find_first_of(" ,", at);
        const std::string word = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
        if (!word.empty()) syllables.push_back(word);
        if (blank == std::string::npos) break;
        at = blank + 1;
    }
    // A name of another people written in characters keeps its own order, each part's
    // syllables one word: 丹尼尔・莱昂斯 Danni'er Lai'angsi.
    if (!dotsAfter.empty()) {
        if (syllables.size() != han.size()) return romanized;
        std::string name;
        size_t from = 0;
        dotsAfter.push_back(han.size());
        for (size_t to : dotsAfter) {
            if (to <= from) continue;
            name += (name.empty() ? "" : " ") + OneWord(syllables, from, to);
            from = to;
        }
        return name;
    }
    if (surnameBySpace > 0 && surnameBySpace < han.size() && syllables.size() == han.size())
        return OneWord(syllables, 0, surnameBySpace) + ", " + OneWord(syllables, surnameBySpace, syllables.size());
    // One syllable to a character (the table may read a compound surname as one word,
    // "Ouyang"), or the table read the name otherwise: left as it is.
    const bool compound = han.size() >= 3 && CompoundSurname(han.substr(0, 2));
    size_t surname = compound ? 2 : 1;
    if (compound && syllables.size() + 1 == han.size()) surname = 1;
    else if (han.size() < 2 || syllables.size() != han.size()) return romanized;
    return OneWord(syllables, 0, surname) + ", " + OneWord(syllables, surname, syllables.size());
}
