// Hangul to Latin by McCune-Reischauer: syllables split into jamo arithmetically, each
// jamo read by its neighbour, with a comma after the surname and a hyphen in two-syllable
// given names of personal names.

#include <algorithm>
#include <cctype>
#include <vector>

#include "chars/utf8_codec.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "romanization/romanization_class.h"

namespace {

const std::string kBreve = "\xCC\x86";  // combining breve, after its base letter

// The three ranges hold 19 initials, 21 vowels and 27 finals. Tables are indexed by code minus the
// first code of the range, so a bound and its table must change together. The numbers also serve
// as bases in the syllable arithmetic of DecomposeHangulSyllables.
constexpr int32_t kFirstInitial = 0x1100, kLastInitial = 0x1112;
constexpr int32_t kFirstVowel = 0x1161, kLastVowel = 0x1175;
constexpr int32_t kFirstFinal = 0x11A8, kLastFinal = 0x11C2;

bool IsInitial(int32_t c) { return c >= kFirstInitial && c <= kLastInitial; }
bool IsVowel(int32_t c) { return c >= kFirstVowel && c <= kLastVowel; }
bool IsFinal(int32_t c) { return c >= kFirstFinal && c <= kLastFinal; }

// ㅑ ㅒ ㅕ ㅖ ㅛ ㅠ and ㅣ.
bool IsYVowelOrI(int32_t c) {
    return c == 0x1163 || c == 0x1164 || c == 0x1167 || c == 0x1168 || c == 0x116D || c == 0x1172 || c == 0x1175;
}

// Indexed by initial minus kFirstInitial, so the 19 entries must stay in jamo order; ㅇ is silent
// and holds an empty string. Besides the start of a word, this row also serves an initial that
// follows a final which did not take it in: 학교 is "hak" and then "kyo".
const char* const kInitialWordStart[] = {"k", "kk", "n", "t", "tt", "r", "m", "p", "pp", "s",
                                         "ss", "", "ch", "tch", "ch'", "k'", "t'", "p'", "h"};
// Differs from the row above only for ㄱ, ㄷ, ㅂ and ㅈ, which are voiced to g, d, b and j. It is used
// when the syllable before ends in a vowel.
const char* const kInitialBetweenVowels[] = {"g", "kk", "n", "d", "tt", "r", "m", "b", "pp", "s",
                                             "ss", "", "j", "tch", "ch'", "k'", "t'", "p'", "h"};

std::string VowelPiece(int32_t c) {
    // One entry for each vowel in jamo order, so 0x1165 (ㅓ) takes entry 4, o with the breve. There
    // is no range check: the caller tests IsVowel first.
    static const std::string pieces[] = {"a",  "ae", "ya",           "yae", "o" + kBreve, "e",  "yo" + kBreve,
                                         "ye", "o",  "wa",           "wae", "oe",         "yo", "u",
                                         "wo" + kBreve, "we", "wi", "yu", "u" + kBreve, "u" + kBreve + "i", "i"};
    return pieces[c - kFirstVowel];
}

// A final with no initial after it.
std::string FinalAlone(int32_t c) {
    // The 27 finals fall together into seven sounds. FinalBeforeInitial also starts from this
    // reading, so a change here reaches each pair of final and initial that has no rule of its
    // own.
    switch (c) {
        case 0x11A8: case 0x11A9: case 0x11AA: case 0x11B0: case 0x11BF: return "k";
        case 0x11AB: case 0x11AC: case 0x11AD: return "n";
        case 0x11AE: case 0x11BA: case 0x11BB: case 0x11BD: case 0x11BE: case 0x11C0: case 0x11C2: return "t";
        case 0x11AF: case 0x11B2: case 0x11B3: case 0x11B4: case 0x11B6: return "l";
        case 0x11B7: case 0x11B1: return "m";
        case 0x11B8: case 0x11B5: case 0x11B9: case 0x11C1: return "p";
        case 0x11BC: return "ng";
        default: return "";
    }
}

// Initials by name, as the final table lists them.
enum : int32_t {
    // The values are the jamo code points themselves, so they compare directly with a JamoCode in
    // an initial's slot. A final has another code: ㄱ is 0x1100 as an initial and 0x11A8 as a
    // final.
    G = 0x1100, GG = 0x1101, N = 0x1102, D = 0x1103, DD = 0x1104, R = 0x1105, M = 0x1106, B = 0x1107,
    BB = 0x1108, S = 0x1109, SS = 0x110A, NG = 0x110B, J = 0x110C, JJ = 0x110D, CH = 0x110E, K = 0x110F,
    T = 0x1110, P = 0x1111, H = 0x1112
};

}  // namespace

namespace {

// A given name starts a word and so follows the initial sound law: its first ㄹ is read ㄴ,
// and ㄹ or ㄴ before ㅣ or a y-vowel is not read (李利錫 Yi I-sŏk, 睦來善 Mok Nae-sŏn).
std::string GivenNameFollowsInitialSoundLaw(std::string text) {
    // The given name is found by the first ", ", so the comma must already be in place. At least
    // three octets have to follow it, the length of one Hangul syllable in UTF-8; a shorter text
    // comes back unchanged.
    const size_t comma = text.find(", ");
    if (comma == std::string::npos || comma + 5 > text.size()) return text;
    const unsigned char* o = reinterpret_cast<const unsigned char*>(text.data()) + comma + 2;
    // A lead octet 1110xxxx announces a three-octet character, the only form a Hangul syllable
    // takes. The octets are then decoded by hand and checked against the syllable block.
    if ((o[0] & 0xF0) != 0xE0) return text;
    const char32_t cp = ((o[0] & 0x0F) << 12) | ((o[1] & 0x3F) << 6) | (o[2] & 0x3F);
    if (cp < 0xAC00 || cp > 0xD7A3) return text;
    const int32_t syllable = static_cast<int32_t>(cp - 0xAC00);
    // A syllable is initial * 588 + vowel * 28 + final. For 리 (U+B9AC) the offset is 3500: initial
    // 5 (ㄹ), vowel 20 (ㅣ) and rest 560, which keeps vowel and final together for the rebuilding
    // below.
    const int32_t initial = syllable / 588, vowel = (syllable % 588) / 28, rest = syllable % 588;
    constexpr int32_t kN = 2, kR = 5, kSilent = 11;
    // The same vowels as in IsYVowelOrI, here as offsets from ㅏ.
    const bool yOrI = vowel == 2 || vowel == 3 || vowel == 6 || vowel == 7 || vowel == 12 || vowel == 17 || vowel == 20;
    int32_t read = initial;
    // The silent reading has to be tested first: ㄹ before ㅣ would otherwise stop at ㄴ. 리 becomes
    // 0xAC00 + 11 * 588 + 560 = U+C774, 이, while 래 becomes 내.
    if ((initial == kR || initial == kN) && yOrI) read = kSilent;
    else if (initial == kR) read = kN;
    if (read == initial) return text;
    std::string form;
    AppendUtf8(form, static_cast<char32_t>(0xAC00 + read * 588 + rest));
    return text.replace(comma + 2, 3, form);
}

}  // namespace

bool RomanizationClass::IsPersonalNameSubfield(const std::string& sRecordType, const std::string& sTag,
                                               const std::string& sSubfieldCode) const {
    // Only subfield a of fields 100, 400 and 500 in a record of type "A" counts as a personal
    // name. RomanizeKorean keeps the answer in isPersonalName_, which turns on the surname comma,
    // the surname readings and the hyphen in the given name.
    if (sRecordType != "A" || sSubfieldCode != "a") return false;
    for (const std::string& t : UtliMiscNonUtf8::BlankSeparatedWords("100 400 500"))
        if (t == sTag) return true;
    return false;
}

void RomanizationClass::BuildKoreanSurnames() {
    // Each pair is the two syllables of one surname as hexadecimal code points. Joined they make a
    // key of six octets, which is why SplitKoreanWords looks up the first six octets of the text.
    static const char* const pairs[][2] = {{"AC15", "C804"}, {"B0A8", "AD81"}, {"B3C5", "ACE0"}, {"B3D9", "BC29"},
                                           {"B9DD", "C808"}, {"C0AC", "ACF5"}, {"C11C", "BB38"}, {"C120", "C6B0"},
                                           {"C18C", "BD09"}, {"C5B4", "AE08"}, {"C7A5", "ACE1"}, {"C81C", "AC08"},
                                           {"D669", "BCF4"}, {"ACF5", "C190"}, {"C0AC", "B9C8"}, {"C744", "C9C0"}};
    // Cleared first, so that building again gives the same set. Until this has run, a surname of
    // two syllables is not recognised and the comma goes after its first syllable.
    koreanTwoSyllableSurnames_.clear();
    for (const auto& p : pairs)
        koreanTwoSyllableSurnames_.insert(Utf8CharClass::UcsHex2Utf8(p[0]) + Utf8CharClass::UcsHex2Utf8(p[1]));
}

bool RomanizationClass::RomanizeText_Details_Korean_IsIt(const std::string& h) {
    // Hangul is recognised by the leading hexadecimal digits, without conversion to a number: 11
    // for the jamo, and AC to D7A for the syllables. D7A3 passes by its third digit A, while D7B0
    // does not.
    if (h.size() < 2) return h.size() == 1 && (h[0] == 'B' || h[0] == 'C');
    const char a = h[0], b = h[1];
    if (a == '1' && b == '1') return true;
    if (a == 'A') return b >= 'C' && b <= 'F';
    if (a == 'B' || a == 'C') return true;
    if (a == 'D' && b >= '0' && b <= '6') return true;
    if (a == 'D' && b == '7' && h.size() > 2) return (h[2] >= '0' && h[2] <= '9') || h[2] == 'A';
    return false;
}

std::string RomanizationClass::SplitKoreanWords(const std::string& sText) {
    std::string text = TrimBlanks(sText);
    const std::string ideographicSpace = Utf8CharClass::UcsHex2Utf8("3000");
    for (size_t at = text.find(ideographicSpace); at != std::string::npos; at = text.find(ideographicSpace, at + 1))
        text.replace(at, ideographicSpace.size(), " ");
    // Texts other than personal names need only the blanks put in order. A name shorter than three
    // octets cannot hold a Hangul syllable.
    if (!isPersonalName_ || text.size() < 3) return text;
    // A surname follows the initial sound law (리 and 이 are Yi, 라 Na, 류 Yu, 로 No).
    static const std::pair<const char*, const char*> kSurnameForms[] = {
        {"\xEB\xA6\xAC", "\xEC\x9D\xB4"}, {"\xEB\x9D\xBC", "\xEB\x82\x98"},
        {"\xEB\xA5\x98", "\xEC\x9C\xA0"}, {"\xEB\xA1\x9C", "\xEB\x85\xB8"}};
    // The surname is replaced only when something follows it and when the first two syllables are
    // not a listed surname. Both forms are three octets long, and the loop stops after one
    // replacement so that the result is not matched again.
    for (const auto& [written, read] : kSurnameForms)
        if (text.compare(0, 3, written) == 0 && text.size() > 3 &&
            koreanTwoSyllableSurnames_.count(text.substr(0, 6)) == 0) {
            text.replace(0, 3, read);
            break;
        }
    // The first four characters, each with its octet position.
    std::vector<std::pair<size_t, std::string>> chars;
    // Up to six characters are read, since the tests below look as far as the fifth. Where chars_
    // finds no character, a single octet is taken, so the loop still moves forward.
    for (size_t i = 0; i < text.size() && chars.size() < 6;) {
        chars_.SetUtf8Char(std::string_view(text).substr(i));
        const std::string c = chars_.Utf8Char().empty() ? text.substr(i, 1) : chars_.Utf8Char();
        chars.emplace_back(i, c);
        i += c.size();
    }
    // False beyond the end of the list, so the tests below may ask for a position that does not
    // exist. It sets chars_, so whatever that object held before is gone after a call.
    const auto hangul = [&](size_t k) {
        if (k >= chars.size()) return false;
        chars_.SetUtf8Char(chars[k].second);
        return RomanizeText_Details_Korean_IsIt(chars_.UcsHex());
    };
    const auto blank = [&](size_t k) { return k < chars.size() && chars[k].second == " "; };
    const auto commaAtBlank = [&](size_t k) {
        // The comma goes in just before the blank, giving the ", " that the later steps search
        // for: 김 민수 becomes 김, 민수. A blank with no Hangul after it gets no comma.
        if (hangul(k + 1)) text = SafeStuff(text, static_cast<long>(chars[k].first) + 1, 0, ",");
        return GivenNameFollowsInitialSoundLaw(text);
    };
    // A name written as one word of two to four syllables opens with its surname: one
    // syllable, or two where the first two are a surname of two syllables and a given name
    // follows them (남궁 민 Namgung, Min; 강감찬 Kang, Kam-ch'an).
    const auto surnameComma = [&](size_t syllables) {
        // A listed surname needs a third syllable to serve as given name, so a name of two
        // syllables is split after the first. 남궁민 is cut before its third character, 김민 before its
        // second.
        const bool listed = syllables > 2 && koreanTwoSyllableSurnames_.count(chars[0].second + chars[1].second) > 0;
        const size_t after = listed ? chars[2].first : chars[1].first;
        return GivenNameFollowsInitialSoundLaw(SafeStuff(text, static_cast<long>(after) + 1, 0, ", "));
    };
    // The tests move from left to right, and each relies on the ones before it: a blank at a
    // position means that everything before it was Hangul. The sizes are compared only after the
    // characters up to there have been checked.
    if (!hangul(0)) return text;
    if (blank(1)) return commaAtBlank(1);
    if (!hangul(1)) return text;
    if (chars.size() == 2) return surnameComma(2);
    if (blank(2)) return commaAtBlank(2);
    if (!hangul(2)) return text;
    if (chars.size() == 3) return surnameComma(3);
    if (blank(3)) return commaAtBlank(3);
    // Four syllables count as a name when the text ends there or something other than Hangul
    // follows. A run of five or more is left whole, as no surname can be told from it.
    if (hangul(3) && (chars.size() == 4 || !hangul(4))) return surnameComma(4);
    return text;
}

void RomanizationClass::DecomposeHangulSyllables(const std::string& sText) {
    // Element 0 is a blank that stands for the boundary before the text. The real elements
    // therefore start at 1, and a look at the element before the first one finds a word boundary.
    jamo_.assign(1, JamoElement{0, " ", false});
    jamo_.reserve(sText.size() * 4 + 2);
    const auto jamo = [&](int32_t code) { jamo_.push_back({code, "", true}); };
    for (size_t i = 0; i < sText.size();) {
        chars_.SetUtf8Char(std::string_view(sText).substr(i));
        std::string c = chars_.Utf8Char();
        if (c.empty()) c = sText.substr(i, 1);
        i += c.size();
        const std::string hex = chars_.UcsHex();
        // Only a code point of four hexadecimal digits can be Hangul here; others become -1 and
        // are copied as text by the last branch.
        const int32_t code = hex.size() == 4 ? static_cast<int32_t>(std::stol(hex, nullptr, 16)) : -1;
        // A single jamo also takes three elements, with 0 in the empty places. The rules depend on
        // this layout of initial, vowel and final: from a final, the previous syllable's final is
        // three places back and the next vowel two places on.
        if (IsInitial(code)) {
            jamo(code), jamo(0), jamo(0);
        } else if (IsVowel(code)) {
            jamo(0), jamo(code), jamo(0);
        } else if (IsFinal(code)) {
            jamo(0), jamo(0), jamo(code);
        } else if (code >= 0xAC00 && code <= 0xD7A3) {
            // For 강 (U+AC15) s is 21: initial 21 / 588 = 0 (ㄱ), vowel 21 / 28 = 0 (ㅏ), and final
            // 21, which is 0x11A7 + 21 = 0x11BC (ㅇ). The finals count from 0x11A7 because
            // remainder 0 means no final.
            const int32_t s = code - 0xAC00;
            const int32_t t = s % 28;
            jamo(kFirstInitial + s / 588), jamo(kFirstVowel + (s % 588) / 28), jamo(t ? 0x11A7 + t : 0);
        } else {
            jamo_.push_back({0, c, false});
        }
    }
    // The count is taken before the closing blank is added, so it is also the position of the last
    // real element. The blank after it lets the rules read one element ahead and find a word
    // boundary at the end.
    jamoCount_ = static_cast<int32_t>(jamo_.size()) - 1;
    jamo_.push_back({0, " ", false});
    // Digits next to Hangul are joined to it by hyphens (27회 27-hoe); a blank between
    // them stays (7 가지 7 kaji).
    for (int32_t i = 1; i < jamoCount_; ++i) {
        JamoElement& e = jamo_[static_cast<size_t>(i)];
        if (e.IsJamo || e.CharText.size() != 1 || e.CharText[0] < '0' || e.CharText[0] > '9') continue;
        // The hyphen is stored in the digit's own element, so positions do not shift. In 제27회 the
        // elements become "-2" and "7-". The reading of 년 after a number looks for exactly this
        // form, a digit followed by a hyphen.
        if (i > 1 && jamo_[static_cast<size_t>(i - 1)].IsJamo) e.CharText = "-" + e.CharText;
        if (jamo_[static_cast<size_t>(i + 1)].IsJamo) e.CharText += "-";
    }
}

bool RomanizationClass::RomanizeText_Details_Korean_Transliterate_TestWord(int32_t lPosition, const int32_t& lStart,
                                                                           const int32_t& lStop,
                                                                           const std::string& sStringOfHexValues) const {
    // The pattern covers the elements from lPosition + lStart to lPosition + lStop, one
    // hexadecimal code for each, and 0000 matches an empty place. Element 0 is a boundary and
    // cannot be part of a match.
    const int32_t first = lPosition + lStart;
    if (first < 1) return false;
    std::string rest = sStringOfHexValues, token;
    for (int32_t i = first; i <= lPosition + lStop; ++i) {
        UtliMiscNonUtf8::SplitAtFirst(rest, token, " ");
        // A pattern that runs out of codes, or a range that goes past the last element, is no
        // match. The number of codes must therefore agree with the range: -2 to 6 needs nine.
        if (token.empty() || i >= static_cast<int32_t>(jamo_.size())) return false;
        const JamoElement& e = jamo_[static_cast<size_t>(i)];
        // Text elements such as blanks and digits do not match even 0000, so a pattern cannot
        // reach across a word boundary.
        if (!e.IsJamo || std::stol(token, nullptr, 16) != e.JamoCode) return false;
    }
    return true;
}

bool RomanizationClass::TensedSyllableAt(int32_t initialPosition, bool afterNgOrM) const {
    // The position given must be that of the syllable's initial; callers standing on a final pass
    // the next position. All three places are compared, so 법 matches but 버 does not.
    const auto is = [&](const char* hex) {
        return RomanizeText_Details_Korean_Transliterate_TestWord(initialPosition, 0, 2, hex);
    };
    // 법 (law), 권 (sphere, right), 점 (point) and, after ㅇ or ㅁ, 병 (disease).
    return is("1107 1165 11B8") || is("1100 116F 11AB") || is("110C 1165 11B7") ||
           (afterNgOrM && is("1107 1167 11BC"));
}

const JamoElement& RomanizationClass::JamoAt(int32_t i) const {
    // Positions outside the list give an element that is no jamo. The rules can look several
    // places back or ahead without testing the bounds, and a condition on such an element simply
    // fails.
    static const JamoElement none{0, "", false};
    return i >= 0 && i < static_cast<int32_t>(jamo_.size()) ? jamo_[static_cast<size_t>(i)] : none;
}

std::string RomanizationClass::NieunBeforeInitial(int32_t pos, int32_t initial, const std::string& fallback,
                                                  bool& absorbs) {
    const auto at = [&](int32_t i) -> const JamoElement& { return JamoAt(i); };
    const auto take = [&](const char* piece) {
        absorbs = true;
        return std::string(piece);
    };
    // The apostrophe keeps n and g from being read as ng: 한글 is han'gŭl. With a tensed syllable
    // there is nothing to confuse, as in 인권 inkwŏn.
    if (initial == G) return take(TensedSyllableAt(pos + 1, false) ? "nk" : "n'g");
    if (initial == D) return take("nd");
    // Three places back is the final of the previous syllable, a jamo element even when empty, so
    // it tells whether a syllable precedes this one. In 관리 that place is the boundary, giving ll;
    // in 생산량 it belongs to 생, giving nn.
    if (initial == R) {
        const JamoElement &v = at(pos + 2), &f = at(pos + 3);
        // This is the test for 렬 and 률, whose ㄹ is not read after ㄴ. The piece is n alone but
        // still takes in the initial, so 운률 gives "un" and then "yul".
        const bool yeoYu = pos + 3 <= jamoCount_ && v.IsJamo && f.IsJamo &&
                           (v.JamoCode == 0x1167 || v.JamoCode == 0x1172) && f.JamoCode == 0x11AF;
        if (yeoYu) return take("n");
        // A word of two syllables before a suffix (결단력, 생산량, 이원론) is read nn;
        // within a word of its own (관리, 윤리) ll.
        return take(at(pos - 3).IsJamo ? "nn" : "ll");
    }
    if (initial == B) return take(TensedSyllableAt(pos + 1, false) ? "np" : "nb");
    if (initial == J) return take(TensedSyllableAt(pos + 1, false) ? "nch" : "nj");
    // Other initials are not taken in. They are read by themselves on the next step of the walk.
    return fallback;
}

std::string RomanizationClass::RieulBeforeInitial(int32_t pos, int32_t initial, const std::string& fallback,
                                                  bool& absorbs) {
    const auto word = [&](int32_t start, int32_t stop, const char* hex) {
        return RomanizeText_Details_Korean_Transliterate_TestWord(pos, start, stop, hex);
    };
    const auto take = [&](const char* piece) {
        absorbs = true;
        return std::string(piece);
    };
    if (initial == G) return take(TensedSyllableAt(pos + 1, false) ? "lk" : "lg");
    // Both orders give the same sound: ㄹ before ㄴ and ㄹ before ㄹ are ll, as in 설날 sŏllal.
    if (initial == N || initial == R) return take("ll");
    // The plural suffix 들 after ㄹ keeps its d (말들 maldŭl).
    if (initial == D && word(1, 3, "1103 1173 11AF")) return take("ld");
    if (initial == D) {
        // 서울대 and 월드컵 keep the d. Elsewhere the final is l and the ㄷ is then read as t, as in 발달
        // paltal.
        if (word(-5, 3, "1109 1165 0000 110B 116E 11AF 1103 1162 0000") ||
            word(-2, 6, "110B 116F 11AF 1103 1173 0000 110F 1165 11B8"))
            return take("ld");
        return fallback;
    }
    if (initial == B) return take(TensedSyllableAt(pos + 1, false) ? "lp" : "lb");
    // The initial is left to be read on the next step: ㅇ adds nothing, and ㅎ adds its h, as in 결혼
    // kyŏrhon.
    if (initial == NG || initial == H) return "r";
    if (initial == J) {
        // 길잡이 and 말갈족 keep the j. In the second pattern the ㄱ of 갈 stands as 0000, because the ㄹ
        // before it has already read it as lg and emptied its place. A pattern reaching back over
        // a taken initial must be written this way.
        if (word(-2, 6, "1100 1175 11AF 110C 1161 11B8 110B 1175 0000") ||
            word(-5, 3, "1106 1161 11AF 0000 1161 11AF 110C 1169 11A8"))
            return take("lj");
        return fallback;
    }
    return fallback;
}

std::string RomanizationClass::RieulBieupBeforeInitial(int32_t pos, int32_t initial, const std::string& fallback,
                                                       bool& absorbs) {
    const auto at = [&](int32_t i) -> const JamoElement& { return JamoAt(i); };
    const auto word = [&](int32_t start, int32_t stop, const char* hex) {
        return RomanizeText_Details_Korean_Transliterate_TestWord(pos, start, stop, hex);
    };
    const auto take = [&](const char* piece) {
        absorbs = true;
        return std::string(piece);
    };
    std::string piece = fallback;
    // ㄹ and ㅎ become part of the piece and are taken in. ㅇ is left alone, since it reads as
    // nothing anyway: 넓이 is "nŏlb" and then "i".
    if (initial == R) piece = take("ln");
    else if (initial == NG) piece = "lb";
    else if (initial == H) piece = take("lp'");
    const JamoElement &b2 = at(pos - 2), &b1 = at(pos - 1);
    if (b2.IsJamo && b1.IsJamo && b2.JamoCode == B && b1.JamoCode == 0x1161) {
        piece = initial == N ? "m" : "p";
    } else if (pos > 3 && !at(pos - 3).IsJamo && at(pos - 3).CharText == " " && b2.IsJamo && b1.IsJamo &&
               b2.JamoCode == N && b1.JamoCode == 0x1165 &&
               (word(1, 9, "110C 116E 11A8 1112 1161 0000 1103 1161 0000") ||
                word(1, 9, "1103 116E 11BC 1100 1173 11AF 1103 1161 0000") || word(1, 3, "110C 1165 11A8"))) {
        piece = "p";
    }
    return piece;
}

// Returns the reading of the final at pos in front of the initial at pos + 1. With absorbs true
// the piece already holds the initial's sound, and the caller must not read that initial again: 독립
// gives "ngn" for ㄱ and ㄹ. With absorbs false the initial follows in its word-start form.
std::string RomanizationClass::FinalBeforeInitial(int32_t pos, bool& absorbs) {
    const int32_t final = jamo_[static_cast<size_t>(pos)].JamoCode;
    const int32_t initial = jamo_[static_cast<size_t>(pos + 1)].JamoCode;
    const auto at = [&](int32_t i) -> const JamoElement& { return JamoAt(i); };
    const auto word = [&](int32_t start, int32_t stop, const char* hex) {
        return RomanizeText_Details_Korean_Transliterate_TestWord(pos, start, stop, hex);
    };
    absorbs = false;
    const auto take = [&](const char* piece) {
        absorbs = true;
        return std::string(piece);
    };
    // Computed before the switch, because each case that breaks out ends with this reading and
    // absorbs still false. 학교 comes this way: k for the final, then k for the initial.
    const std::string fallback = FinalAlone(final);
    switch (final) {
        case 0x11A8:
            // The tense ㄲ is written kk by its own reading, so a k from the final would be one too
            // many. The same holds for ㄸ and ㅃ in the cases below that return an empty piece.
            if (initial == GG) return "";
            // A stop becomes nasal before a nasal, and the initial is still read after it: 학년 is
            // "hang" and then "nyŏn".
            if (initial == N || initial == M) return "ng";
            if (initial == R) return take("ngn");
            if (initial == NG) return "g";
            break;
        case 0x11A9:
        case 0x11AA:
            if (initial == GG) return "";
            if (initial == R) return take("kn");
            if (initial == NG) return final == 0x11A9 ? "kk" : "";
            break;
        case 0x11AB:
            return NieunBeforeInitial(pos, initial, fallback, absorbs);
        case 0x11AC:
            if (initial == R) return take("nn");
            if (initial == NG) return "nj";
            if (initial == H) return take("nch'");
            break;
        case 0x11AD:
            // The ㅎ inside ㄶ makes the next ㄱ, ㄷ or ㅈ aspirated, so both sounds must come out in
            // one piece: 많고 is mank'o.
            if (initial == G) return take("nk'");
            if (initial == D) return take("nt'");
            if (initial == R) return take("nn");
            if (initial == J) return take("nch'");
            break;
        case 0x11AE:
            if (initial == N) return "n";
            if (initial == DD) return "";
            if (initial == R) return take("tn");
            // Before ㅣ or a y-vowel ㄷ is palatalised, as in 굳이 kuji; before other vowels it is d,
            // as in 받아 pada. The vowel is two places on, since the silent ㅇ stands between.
            if (initial == NG) return at(pos + 2).IsJamo && IsYVowelOrI(at(pos + 2).JamoCode) ? "j" : "d";
            if (initial == H) return take("ch'");
            break;
        case 0x11AF:
            return RieulBeforeInitial(pos, initial, fallback, absorbs);
        case 0x11B0:
            if (initial == G) return "l";
            if (initial == GG) return "";
            if (initial == N) return "ng";
            if (initial == R) return take("kn");
            if (initial == NG) return "lg";
            if (initial == H) return take("lk'");
            break;
        case 0x11B1:
            if (initial == R) return take("mn");
            if (initial == NG) return "lm";
            break;
        case 0x11B2:
            return RieulBieupBeforeInitial(pos, initial, fallback, absorbs);
        case 0x11B3:
            if (initial == R) return take("ln");
            if (initial == NG) return "";
            break;
        case 0x11B4:
            if (initial == R) return take("ln");
            if (initial == NG) return "lt'";
            break;
        case 0x11B5:
            if (initial == N) return "m";
            if (initial == R) return take("pn");
            if (initial == BB) return "";
            if (initial == NG) return "lp'";
            break;
        case 0x11B6:
            if (initial == G) return take("lk'");
            if (initial == N || initial == R) return take("ll");
            if (initial == D) return take("lt'");
            if (initial == B) return take("lp'");
            if (initial == NG) return "r";
            // 싫증 is the exception without aspiration, silchŭng. Elsewhere the ㅎ in ㅀ turns ㅈ into
            // ch'.
            if (initial == J) return take(word(-2, 3, "1109 1175 11B6 110C 1173 11BC") ? "lch" : "lch'");
            break;
        case 0x11B7:
            // The flag is true after ㅁ and ㅇ, which adds 병 to the syllables read tensed. Other
            // syllables are voiced, as in 담배 tambae.
            if (initial == G) return take(TensedSyllableAt(pos + 1, true) ? "mk" : "mg");
            if (initial == D) return take("md");
            if (initial == R) return take("mn");
            if (initial == B) return take(TensedSyllableAt(pos + 1, true) ? "mp" : "mb");
            if (initial == J) return take(TensedSyllableAt(pos + 1, true) ? "mch" : "mj");
            break;
        case 0x11B8:
            if (initial == N || initial == M) return "m";
            if (initial == R) return take("mn");
            if (initial == BB) return "";
            if (initial == NG) return "b";
            break;
        case 0x11B9:
            if (initial == N || initial == M) return "m";
            if (initial == R) return take("pn");
            if (initial == BB) return "";
            // The ㅅ of ㅄ moves over to a following vowel, as in 값이 kapsi. 값어치 drops it and is read
            // kabŏch'i.
            if (initial == NG) return word(-2, 6, "1100 1161 11B9 110B 1165 0000 110E 1175 0000") ? "b" : "ps";
            break;
        case 0x11BA:
        case 0x11BB:
            if (initial == N) return "n";
            if (initial == DD) return "";
            if (initial == R) return take("tn");
            if (final == 0x11BA && initial == M) return "n";
            if (initial == NG) {
                if (final == 0x11BB) return "ss";
                // The vowel 0x1171 is ㅟ, before which ㅅ is written sh. RomanizeJamoRevisedRules
                // has the same rule for ㅅ as an initial, and the two should agree.
                return at(pos + 2).IsJamo && at(pos + 2).JamoCode == 0x1171 ? "sh" : "s";
            }
            break;
        case 0x11BC:
            // 평가 is read with a tensed ㄱ, p'yŏngka, though 가 is not among the syllables
            // TensedSyllableAt knows.
            if (initial == G)
                return take(word(-2, 3, "1111 1167 11BC 1100 1161 0000") || TensedSyllableAt(pos + 1, true) ? "ngk"
                                                                                                        : "ngg");
            if (initial == D) return take("ngd");
            if (initial == R) return take("ngn");
            // 방법 (method) is no law.
            if (initial == B)
                return take(TensedSyllableAt(pos + 1, true) && !word(-2, 3, "1107 1161 11BC 1107 1165 11B8") ? "ngp"
                                                                                                           : "ngb");
            if (initial == J) return take(TensedSyllableAt(pos + 1, true) ? "ngch" : "ngj");
            break;
        case 0x11BD:
        case 0x11BE:
        case 0x11C0:
            if (initial == N || initial == M) return "n";
            if (initial == DD) return "";
            if (initial == R) return take("tn");
            // ㅌ before 이 is read ch' (같이 kach'i).
            if (initial == NG && final == 0x11C0)
                return at(pos + 2).IsJamo && at(pos + 2).JamoCode == 0x1175 ? "ch'" : "t'";
            if (initial == NG) return final == 0x11BE ? "ch'" : "j";
            if (final == 0x11BD && initial == H) return take("ch'");
            break;
        case 0x11BF:
            if (initial == GG) return "k'";
            if (initial == R) return take("k'n");
            if (initial == NG) return "k'";
            break;
        case 0x11C1:
            if (initial == N) return "m";
            if (initial == NG) return "p'";
            if (initial == R) return take("pn");
            if (initial == BB) return "";
            break;
        case 0x11C2:
            // ㅎ has no letter of its own here: it aspirates ㄱ, ㄷ and ㅈ (좋고 chok'o) and vanishes
            // before ㅇ (좋아 choa).
            if (initial == G) return take("k'");
            if (initial == N || initial == M || initial == B) return "n";
            if (initial == D) return take("t'");
            if (initial == DD || initial == NG || initial == JJ) return "";
            if (initial == R) return take("nn");
            if (initial == S) return "s";
            if (initial == J) return take("ch'");
            break;
        default:
            break;
    }
    return fallback;
}

std::string RomanizationClass::RomanizeJamoRevisedRules(const JamoElement& left, const JamoElement& right,
                                                        int32_t lPosition) {
    const auto initialReading = [&](bool wordStart) -> std::string {
        const int32_t c = right.JamoCode;
        if (!IsInitial(c)) return "";
        // When an initial is being read, lPosition is its own place and the vowel is the next one.
        // The closing blank makes that element exist even for the last position.
        const JamoElement& vowel = jamo_[static_cast<size_t>(lPosition + 1)];
        if (c == S && vowel.IsJamo && vowel.JamoCode == 0x1171) return "sh";
        // 법, 권 and 점 after a vowel inside a word are read tensed (독해법 tokhaepŏp, 시사점
        // sisachŏm), but not in 사법 (judiciary).
        if (!wordStart && (c == B || c == G || c == J) && TensedSyllableAt(lPosition, false) &&
            !(c == B && RomanizeText_Details_Korean_Transliterate_TestWord(lPosition, -3, -1, "1109 1161 0000")))
            return c == B ? "p" : c == G ? "k" : "ch";
        // 년 (year) after a number is yŏn (2007년 2007-yŏn); the digit before it holds its hyphen.
        if (wordStart && c == N && lPosition > 1 &&
            RomanizeText_Details_Korean_Transliterate_TestWord(lPosition, 0, 2, "1102 1167 11AB")) {
            const JamoElement& before = jamo_[static_cast<size_t>(lPosition - 1)];
            const std::string& t = before.CharText;
            // DecomposeHangulSyllables has turned the 7 of 2007년 into "7-", so the test is for a
            // hyphen with a digit before it. The hyphen alone would also match one that stood in
            // the text.
            if (!before.IsJamo && t.size() >= 2 && t.back() == '-' && IsDigit(t[t.size() - 2])) return "";
        }
        return (wordStart ? kInitialWordStart : kInitialBetweenVowels)[c - kFirstInitial];
    };
    // The order of the tests matters. A left side that is no jamo asks for the word-start form,
    // and an empty left place for the form between vowels. An empty right place means a vowel or a
    // final read alone. What remains is a final meeting an initial.
    if (!left.IsJamo) return initialReading(true);
    if (left.JamoCode == 0 && right.JamoCode != 0) return initialReading(false);
    if (right.JamoCode == 0) {
        if (IsVowel(left.JamoCode)) return VowelPiece(left.JamoCode);
        return FinalAlone(left.JamoCode);
    }
    bool absorbs = false;
    const std::string piece = FinalBeforeInitial(lPosition, absorbs);
    // Emptying the place keeps the initial from being written twice, as the walk skips code 0. It
    // also changes what later patterns find when they look back over this syllable.
    if (absorbs && jamo_[static_cast<size_t>(lPosition + 1)].IsJamo) jamo_[static_cast<size_t>(lPosition + 1)].JamoCode = 0;
    return piece;
}

namespace {

// The reading of a final and the initial it took in, with a hyphen between them: after
// the final's own letters (ng, n, l, m ...) and before the initial's (Kyŏng-gŭn,
// Tŏng-nyong, Sul-lyong, Yun-guk); a final read alone takes the hyphen after it.
std::string WithGivenNameHyphen(std::string piece) {
    // The cut depends on where the final's letters end: "ng" becomes "ng-", "ngg" becomes "ng-g",
    // "k'n" becomes "k'-n" and "ll" becomes "l-l". In "n'g" the hyphen takes over the work of the
    // apostrophe, which is dropped.
    const size_t n = piece.size();
    if (piece == "n'g") return "n-g";
    if (n == 1 || piece == "ng" || piece == "ch" || piece == "sh" || piece == "ch'" || (n == 2 && piece[1] == '\''))
        return piece + "-";
    if (n > 2 && piece.compare(0, 2, "ng") == 0) return piece.insert(2, "-");
    if (n == 3 && piece[1] == '\'') return piece.insert(2, "-");
    return piece.insert(1, "-");
}

}  // namespace

// Walks the elements left by DecomposeHangulSyllables, which must have run on the same text. The
// walk empties initials in jamo_ as it goes, so the text has to be decomposed again before another
// walk.
std::string RomanizationClass::RomanizeJamoSequence(const std::string& sSubfieldCode) {
    std::string out;
    const auto el = [&](int32_t i) -> const JamoElement& { return jamo_[static_cast<size_t>(i)]; };
    const auto endsGivenName = [&](int32_t i) {
        // The size is tested because find would also accept an empty string or the pair ", ". The
        // closing blank counts as an end, so a given name at the end of the text qualifies.
        return !el(i).IsJamo && std::string(", .").find(el(i).CharText) != std::string::npos && el(i).CharText.size() == 1;
    };
    // A personal name's given name of two syllables after "surname, " takes a hyphen after
    // its first syllable (Kang, Kyŏng-gŭn): the place of that syllable's final.
    int32_t givenFinal = -1;
    if (isPersonalName_) {
        // From a comma at k, the blank is k + 1, the two syllables take k + 2 to k + 7, and the
        // end mark is k + 8, which may be the closing blank. In 강, 경근 the comma is 4, so the final
        // of 경 is at 8 and the end mark at 12.
        for (int32_t k = 1; k + 8 <= jamoCount_ + 1; ++k) {
            if (el(k).IsJamo || el(k).CharText != "," || el(k + 1).IsJamo || el(k + 1).CharText != " ") continue;
            bool twoSyllables = endsGivenName(k + 8);
            for (int32_t j = k + 2; j <= k + 7 && twoSyllables; ++j) twoSyllables = el(j).IsJamo;
            // Both syllables need a real initial, which rules out single vowels and finals
            // standing in a group of three.
            if (twoSyllables && el(k + 2).JamoCode != 0 && el(k + 5).JamoCode != 0) givenFinal = k + 4;
            break;
        }
    }
    for (int32_t i = 1; i <= jamoCount_; ++i) {
        const JamoElement& e = el(i);
        if (!e.IsJamo) {
            out += e.CharText;
            continue;
        }
        if (e.JamoCode == 0) continue;
        std::string piece;
        if (IsInitial(e.JamoCode)) {
            // After an empty final the initial stands between vowels. After a final that did not
            // take it in, element 0 is passed as the left side, which selects the word-start form.
            const JamoElement& before = el(i - 1);
            const JamoElement& left = !before.IsJamo ? before : before.JamoCode == 0 ? emptyJamo_ : el(0);
            piece = RomanizeJamoRevisedRules(left, e, i);
        } else if (IsVowel(e.JamoCode)) {
            piece = RomanizeJamoRevisedRules(e, emptyJamo_, i);
            // When the first syllable of the given name has no final, that place is skipped by the
            // walk. The hyphen therefore has to be added to the vowel, as in Nae-sŏn.
            if (i + 1 == givenFinal && el(givenFinal).JamoCode == 0) piece += "-";
        } else {
            const bool nextJamo = i < jamoCount_ && el(i + 1).IsJamo;
            const JamoElement right = nextJamo ? el(i + 1) : emptyJamo_;
            piece = RomanizeJamoRevisedRules(e, right, i);
            if (i == givenFinal) piece = WithGivenNameHyphen(piece);
        }
        // A silent ㅇ is skipped before the capital is decided. The output then still ends in ", "
        // when the vowel comes, and the vowel receives the capital.
        if (piece.empty()) continue;
        const bool afterComma = out.size() >= 2 && out.compare(out.size() - 2, 2, ", ") == 0;
        out += (i == 1 || afterComma) ? UCaseFirstWord(true, piece, false, &chars_) : piece;
    }
    if (sSubfieldCode.empty() || (sSubfieldCode.size() == 1 && sSubfieldCode[0] >= 'a' && sSubfieldCode[0] <= 'z'))
        out = UCaseFirstWord(true, out, false, &chars_);
    return out;
}

namespace {

bool IsHanja(char32_t cp) {
    return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0x20000 && cp <= 0x2FA1F);
}

bool IsHangulSyllable(char32_t cp) { return cp >= 0xAC00 && cp <= 0xD7A3; }

char32_t FirstCodePoint(const std::string& c) {
    // The octet's high bits give the length of the character. A stray continuation octet or a
    // sequence cut short gives the first octet's value, and an empty string gives 0, so callers
    // get a number in each case.
    const unsigned char b = static_cast<unsigned char>(c[0]);
    const int n = b < 0x80 ? 1 : b >> 5 == 6 ? 2 : b >> 4 == 14 ? 3 : b >> 3 == 30 ? 4 : 1;
    if (static_cast<int>(c.size()) < n) return b;
    char32_t cp = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(c[static_cast<size_t>(k)]) & 0x3F);
    return cp;
}

}  // namespace

std::string RomanizationClass::KoreanHanjaToHangul(const std::string& text) {
    std::vector<std::string> cs;
    bool any = false;
    for (size_t i = 0; i < text.size();) {
        chars_.SetUtf8Char(std::string_view(text).substr(i));
        std::string c = chars_.Utf8Char().empty() ? text.substr(i, 1) : chars_.Utf8Char();
        i += c.size();
        any = any || IsHanja(FirstCodePoint(c));
        cs.push_back(std::move(c));
    }
    // Text without Hanja is returned as it came, before any list is consulted. The same happens
    // when the current language has no record.
    if (!any || !Language(currentLanguageNumber_ - 1)) return text;
    const auto section = [&](const char* name) -> const std::unordered_map<std::string, std::string>& {
        return KoreanSection(name);
    };
    const auto& forms = section("KOREANHANJAFORMS");
    const auto& surnames = section("KOREANHANJASURNAMES");
    const auto& words = section("KOREANHANJAWORDS");
    const auto& wordStart = section("KOREANHANJAWORDSTART");
    const auto& readings = section("KOREANHANJA");
    const auto& afterVowel = section("KOREANHANJAAFTERVOWEL");
    // Variant characters are replaced before anything is looked up, so the other lists are
    // searched with the replacement form only.
    for (std::string& c : cs)
        if (const auto form = forms.find(c); form != forms.end()) c = form->second;
    const auto hanja = [&](size_t k) { return k < cs.size() && IsHanja(FirstCodePoint(cs[k])); };
    std::string out;
    size_t i = 0;
    // A personal name opens with its surname, read by the surname readings (金 is 김 there,
    // 금 elsewhere); the given name after it starts a word.
    if (isPersonalName_) {
        while (i < cs.size() && cs[i] == " ") out += cs[i++];
        // The surname of two characters is tried first; otherwise its first character could match
        // as a surname by itself and leave the second to the given name.
        if (hanja(i) && hanja(i + 1) && surnames.count(cs[i] + cs[i + 1])) {
            out += surnames.at(cs[i] + cs[i + 1]);
            i += 2;
        } else if (hanja(i) && surnames.count(cs[i])) {
            out += surnames.at(cs[i]);
            i += 1;
        }
    }
    // Still true after a surname taken above, even when no blank follows, so the first character
    // of the given name gets its word-start reading.
    bool atWordStart = true;
    while (i < cs.size()) {
        if (!hanja(i)) {
            const char32_t cp = FirstCodePoint(cs[i]);
            // Hangul, ASCII letters and digits continue a word; a blank, punctuation or other
            // character opens a new one. The limit of 0x80 keeps the argument within what isalnum
            // accepts.
            atWordStart = !(IsHangulSyllable(cp) || (cp < 0x80 && std::isalnum(static_cast<int>(cp))));
            out += cs[i++];
            continue;
        }
        bool done = false;
        // Words of four characters are tried before three and two, so the longest entry wins over
        // a shorter one inside it. The count stops at 1, well before an unsigned value could wrap.
        for (size_t length = 4; length >= 2 && !done; --length) {
            if (i + length > cs.size()) continue;
            std::string word;
            for (size_t k = i; k < i + length; ++k) word += cs[k];
            if (const auto w = words.find(word); w != words.end()) {
                out += w->second;
                i += length;
                done = true;
            }
        }
        if (!done) {
            // An entry with two readings has priority, then the word-start reading, then the
            // ordinary one. A character found in none of the lists is copied unchanged.
            const auto start = atWordStart ? wordStart.find(cs[i]) : wordStart.end();
            const auto twoWays = afterVowel.find(cs[i]);
            if (twoWays != afterVowel.end() && twoWays->second.find('/') != std::string::npos) {
                // 렬/열: the second after a vowel, after ㄴ and at the start of a word.
                const size_t slash = twoWays->second.find('/');
                bool soft = atWordStart || out.empty();
                if (!soft) {
                    // A Hangul syllable takes three octets, so the last three of the output are
                    // the syllable just written, if it was one. After 선 the remainder is 4 and 열
                    // is chosen; after 행 it is 21 and 렬 is chosen.
                    const char32_t last = FirstCodePoint(out.substr(out.size() >= 3 ? out.size() - 3 : 0));
                    const char32_t t = IsHangulSyllable(last) ? (last - 0xAC00) % 28 : 99;
                    soft = t == 0 || t == 4;  // no final, or ㄴ
                }
                out += soft ? twoWays->second.substr(slash + 1) : twoWays->second.substr(0, slash);
            } else if (start != wordStart.end()) out += start->second;
            else if (const auto r = readings.find(cs[i]); r != readings.end()) out += r->second;
            else out += cs[i];
            ++i;
        }
        atWordStart = false;
    }
    return out;
}

namespace {

std::vector<std::string> BlankSeparated(const std::string& text) {
    std::vector<std::string> words;
    size_t from = 0;
    // Empty pieces are kept: two blanks in a row give an empty word between them, and a blank at
    // the end gives one last empty word. Joining the pieces with single blanks restores the text
    // exactly.
    while (from <= text.size()) {
        const size_t blank = text.find(' ', from);
        const size_t end = blank == std::string::npos ? text.size() : blank;
        words.push_back(text.substr(from, end - from));
        if (blank == std::string::npos) break;
        from = blank + 1;
    }
    return words;
}

// The hangul of a word without the punctuation around it ("(한국," gives 한국).
std::string HangulCore(const std::string& word) {
    // Only ASCII characters at the two ends are removed; those between Hangul stay. A word made of
    // ASCII alone gives an empty string, which KoreanWordForms passes over.
    size_t first = 0, last = word.size();
    while (first < last && static_cast<unsigned char>(word[first]) < 0x80) ++first;
    while (last > first && static_cast<unsigned char>(word[last - 1]) < 0x80) --last;
    return word.substr(first, last - first);
}

}  // namespace

const std::unordered_map<std::string, std::string>& RomanizationClass::KoreanSection(const char* name) const {
    return CurrentLanguageSection(name);
}

std::string RomanizationClass::KoreanWholeWords(const std::string& text) const {
    const auto& words = KoreanSection("KOREANWORDS");
    if (words.empty()) return text;
    std::vector<std::string> pieces = BlankSeparated(text);
    std::string out;
    for (size_t i = 0; i < pieces.size();) {
        // The longest phrase of one to three words the list holds.
        size_t taken = 0;
        // The longest phrase is tried first, down to the single word, and the loop ends once
        // something is taken. A listed phrase may be replaced by fewer or more words, so the
        // result can differ from the input in its number of words.
        for (size_t n = std::min<size_t>(3, pieces.size() - i); n >= 1 && taken == 0; --n) {
            std::string phrase = pieces[i];
            for (size_t k = 1; k < n; ++k) phrase += " " + pieces[i + k];
            if (const auto found = words.find(phrase); found != words.end()) {
                out += (out.empty() && i == 0 ? "" : " ") + found->second;
                taken = n;
            }
        }
        if (taken == 0) {
            out += (i == 0 ? "" : " ") + pieces[i];
            taken = 1;
        }
        i += taken;
    }
    return out;
}

std::string RomanizationClass::KoreanWordForms(const std::string& hangul, const std::string& romanized) {
    const auto& proper = KoreanSection("KOREANPROPERNOUNS");
    const auto& suffixes = KoreanSection("KOREANPROPERNOUNSUFFIXES");
    const auto& lWords = KoreanSection("KOREANLWORDS");
    const std::vector<std::string> source = BlankSeparated(hangul);
    std::vector<std::string> words = BlankSeparated(romanized);
    // Only where each romanized word stands for its source word.
    if (source.size() != words.size()) return romanized;
    const auto isProper = [&](const std::string& core) {
        // A listed name counts also with one listed suffix after it. The size test makes sure that
        // something is left in front of the suffix.
        if (proper.count(core)) return true;
        for (const auto& [suffix, unused] : suffixes)
            if (core.size() > suffix.size() && core.compare(core.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                proper.count(core.substr(0, core.size() - suffix.size())))
                return true;
        return false;
    };
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        std::string& word = words[i];
        const std::string core = HangulCore(source[i]);
        // Punctuation, digits and hyphens before the word are passed over. A vowel with a breve is
        // a plain letter followed by a combining mark, so changing the one ASCII letter is enough:
        // ŏ becomes Ŏ.
        size_t letter = 0;
        while (letter < word.size() && !std::isalpha(static_cast<unsigned char>(word[letter]))) ++letter;
        if (!core.empty() && letter < word.size()) {
            // ㄹ at the start of a word comes out of the table as r; the listed words take l
            // instead. The capital is tested as well, because the first word has already been
            // capitalised by RomanizeJamoSequence.
            if (lWords.count(core) && (word[letter] == 'r' || word[letter] == 'R'))
                word[letter] = word[letter] == 'r' ? 'l' : 'L';
            if (isProper(core)) word[letter] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[letter])));
        }
        out += (i == 0 ? "" : " ") + word;
    }
    return out;
}

std::string RomanizationClass::RomanizeKorean(const std::string& sRecordType, const std::string& sTag,
                                              const std::string& sSubfieldCode, const std::string& sText) {
    // Set before anything else, because the Hanja readings, the surname comma and the given name's
    // hyphen all depend on it. The steps then run in a fixed order: Hanja to Hangul, whole words,
    // comma, jamo, Latin, and the word forms at the end.
    isPersonalName_ = IsPersonalNameSubfield(sRecordType, sTag, sSubfieldCode);
    // Ideographic spaces are word spaces like any other.
    const std::string hangul = RemoveRepeatedCharacters(
        TrimBlanks(ReplaceAll(KoreanHanjaToHangul(sText), "\xE3\x80\x80", " ")), " ");
    // Personal names skip the word list, so a name that happens to equal a listed word is not
    // replaced.
    const std::string whole = isPersonalName_ ? hangul : KoreanWholeWords(hangul);
    const std::string split = SplitKoreanWords(whole);
    DecomposeHangulSyllables(split);
    std::string romanized = RemoveRepeatedCharacters(RomanizeJamoSequence(sSubfieldCode), " ");
    // The surname 이 is written Yi.
    if (isPersonalName_ && split.compare(0, 4, "\xEC\x9D\xB4,") == 0 && romanized.compare(0, 2, "I,") == 0)
        romanized.replace(0, 1, "Yi");
    // The word forms are compared with the text after whole-word replacement, since that is the
    // text that was romanized and its words match the Latin ones in number.
    return isPersonalName_ ? romanized : KoreanWordForms(whole, romanized);
}
