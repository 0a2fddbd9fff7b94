#include "fields/note678/name_order.h"

#include <set>
#include <string_view>
#include <vector>

#include "fields/note678/note678_text.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace Generate678FromAuthority1 {
namespace {

// Whether `word` (upper-case letters, as the matching form gives it) splits into syllables
// of an initial and a final of the given lists; `count` syllables exactly, or any number
// when `count` is 0.
bool SplitsIntoSyllables(const std::string& word, const std::vector<std::string>& initials,
                         const std::vector<std::string>& finals, size_t count) {
    if (word.empty()) return false;
    // reach[k]: the syllable counts with which the first k letters split.
    std::vector<std::set<size_t>> reach(word.size() + 1);
    reach[0].insert(0);
    for (size_t at = 0; at < word.size(); ++at) {
        if (reach[at].empty()) continue;
        for (const std::string& i : initials) {
            if (word.compare(at, i.size(), i) != 0) continue;
            for (const std::string& f : finals) {
                if (word.compare(at + i.size(), f.size(), f) != 0) continue;
                for (size_t n : reach[at]) reach[at + i.size() + f.size()].insert(n + 1);
            }
        }
    }
    return count == 0 ? !reach[word.size()].empty() : reach[word.size()].count(count) > 0;
}

enum class EastAsianLanguage { None, Chinese, Japanese, Korean };

// The syllables of the romanizations LC uses for names: pinyin (and Wade-Giles, its
// apostrophes dropped by the matching form), Hepburn for Japanese, McCune-Reischauer for
// Korean (its breves dropped: ŏ O, ŭ U).
bool RomanizedSyllables(EastAsianLanguage language, const std::string& word, size_t count = 0) {
    static const std::vector<std::string> kChineseInitials = {"ZH", "CH", "SH", "TS", "HS", "B", "P", "M", "F", "D", "T",
                                                              "N",  "L",  "G",  "K",  "H",  "J", "Q", "X", "R", "Z", "C",
                                                              "S",  "Y",  "W",  ""};
    static const std::vector<std::string> kChineseFinals = {
        "IANG", "IONG", "UANG", "UNG", "ANG", "ENG", "ING", "ONG", "UAN", "IAN", "IAO", "UAI", "AI", "EI", "AO", "OU",
        "AN",   "EN",   "IN",   "UN",  "IA",  "IE",  "IU",  "UA",  "UO",  "UI",  "UE",  "ER", "IH", "A",  "O",  "E",
        "I",    "U",    "V"};
    static const std::vector<std::string> kJapaneseInitials = {
        "KY", "GY", "SH", "CH", "TS", "NY", "HY", "BY", "PY", "MY", "RY", "KK", "SS", "TT", "PP", "TCH", "SSH",
        "K",  "G",  "S",  "Z",  "J",  "T",  "D",  "N",  "H",  "B",  "P",  "M",  "Y",  "R",   "W",   "F",  ""};
    static const std::vector<std::string> kJapaneseFinals = {"AN", "IN", "UN", "EN", "ON", "A", "I", "U", "E", "O"};
    static const std::vector<std::string> kKoreanInitials = {"TCH", "KK", "TT", "PP", "SS", "CH", "K", "N", "T", "R",
                                                             "L",   "M",  "P",  "S",  "H",  "G",  "D", "B", "J", ""};
    static const std::vector<std::string> kKoreanFinals = {
        "YAENG", "WAENG", "AENG", "YANG", "YONG", "YUNG", "WANG", "WONG", "ANG", "ONG", "UNG", "ENG", "ING", "YAE",
        "WAE",   "YAK",   "YOK",  "YUK",  "WAN",  "WON",  "YAN",  "YON",  "YUN", "YOL", "YUL", "YAM", "YOM", "YUM",
        "AE",    "YA",    "YO",   "YU",   "YE",   "WA",   "WO",   "WE",   "WI",  "OE",  "UI",  "AK",  "OK",  "UK",
        "IK",    "EK",    "AN",   "ON",   "UN",   "IN",   "EN",   "AL",   "OL",  "UL",  "IL",  "AM",  "OM",  "UM",
        "IM",    "AP",    "OP",   "UP",   "IP",   "AT",   "OT",   "UT",   "IT",  "A",   "O",   "U",   "I",   "E"};
    switch (language) {
    case EastAsianLanguage::Chinese:
        return SplitsIntoSyllables(word, kChineseInitials, kChineseFinals, count);
    case EastAsianLanguage::Japanese:
        return SplitsIntoSyllables(word, kJapaneseInitials, kJapaneseFinals, count);
    case EastAsianLanguage::Korean:
        return SplitsIntoSyllables(word, kKoreanInitials, kKoreanFinals, count);
    case EastAsianLanguage::None:
        break;
    }
    return false;
}

// The Han characters of a text, and whether it holds kana or Hangul.
void ScriptOf(std::string_view t, size_t& han, bool& kana, bool& hangul) {
    for (size_t k = 0; k + 2 < t.size(); ++k) {
        const auto b0 = static_cast<unsigned char>(t[k]), b1 = static_cast<unsigned char>(t[k + 1]);
        if (b0 == 0xE3 && b1 >= 0x81 && b1 <= 0x83) kana = true;     // hiragana, katakana
        if (b0 >= 0xEA && b0 <= 0xED && !(b0 == 0xED && b1 >= 0x9F)) hangul = true;  // Hangul syllables
        if ((b0 == 0xE4 && b1 >= 0xB8) || (b0 >= 0xE5 && b0 <= 0xE9)) {
            ++han;
            k += 2;
        }
    }
}

// The language the record gives the person, in the order of its evidence: a variant in
// Hangul or kana, one in Han characters alone (Chinese when it has a character for each
// pinyin syllable of the heading, as "Huang, Hai" and 黄海; else Japanese when the heading
// reads as Hepburn, as "Hamada, Gaku" and 濱田岳), then the 377 languages, then the 370
// places. None when the record gives none of them.
EastAsianLanguage LanguageOfPerson(Utf8MarcRecordClass& record, const std::string& surname, const std::string& given) {
    const std::string letters = surname + given;
    for (const FieldView field : record.FindFields("4 880")) {
        size_t han = 0;
        bool kana = false, hangul = false;
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code == "a") ScriptOf(sub.Text, han, kana, hangul);
        if (hangul) return EastAsianLanguage::Korean;
        if (kana) return EastAsianLanguage::Japanese;
        if (han > 0 && RomanizedSyllables(EastAsianLanguage::Chinese, letters, han)) return EastAsianLanguage::Chinese;
        if (han > 0 && RomanizedSyllables(EastAsianLanguage::Japanese, letters)) return EastAsianLanguage::Japanese;
    }
    for (const FieldView field : record.FindFields("377"))
        for (const SubfieldView sub : field.Subfields()) {
            if (sub.Code != "a") continue;
            if (sub.Text == "chi" || sub.Text == "zho") return EastAsianLanguage::Chinese;
            if (sub.Text == "jpn") return EastAsianLanguage::Japanese;
            if (sub.Text == "kor") return EastAsianLanguage::Korean;
        }
    for (const FieldView field : record.FindFields("370"))
        for (const SubfieldView sub : field.Subfields()) {
            if (std::string("abcef").find(sub.Code) == std::string::npos) continue;
            const std::string place = " " + MatchingForm(record, std::string(sub.Text)) + " ";
            if (place.find(" KOREA ") != std::string::npos) return EastAsianLanguage::Korean;
            if (place.find(" JAPAN ") != std::string::npos) return EastAsianLanguage::Japanese;
            for (const char* chinese : {" CHINA ", " TAIWAN ", " HONG KONG ", " MACAO ", " MACAU "})
                if (place.find(chinese) != std::string::npos) return EastAsianLanguage::Chinese;
        }
    return EastAsianLanguage::None;
}

enum class NameOrder { Undecided, Western, SurnameFirst };

NameOrder OrderOf(bool western, bool eastern) {
    if (western && !eastern) return NameOrder::Western;
    if (eastern && !western) return NameOrder::SurnameFirst;
    return NameOrder::Undecided;
}

bool LetterOctet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (static_cast<unsigned char>(c) & 0x80) != 0;
}

// Whether `text` holds `words` as words of its own, case aside.
bool HoldsWords(const std::string& text, const std::string& words) {
    for (long at = InStrNoCase(text, words); at > 0; at = InStrNoCase(text, words, at + 1)) {
        const size_t from = static_cast<size_t>(at - 1), end = from + words.size();
        if ((from == 0 || !LetterOctet(text[from - 1])) && (end >= text.size() || !LetterOctet(text[end]))) return true;
    }
    return false;
}

// The sources' forms: a 670 that writes "Osamu Shimomura" and none that writes "Shimomura
// Osamu", or the other way round.
NameOrder OrderOfSources(Utf8MarcRecordClass& record, const std::string& surname, const std::string& given) {
    bool western = false, eastern = false;
    for (const FieldView field : record.FindFields("670"))
        for (const SubfieldView sub : field.Subfields()) {
            if (sub.Code != "a" && sub.Code != "b") continue;
            const std::string text(sub.Text);
            western = western || HoldsWords(text, given + " " + surname);
            eastern = eastern || HoldsWords(text, surname + " " + given);
        }
    return OrderOf(western, eastern);
}

bool EastAsianLanguageCode(std::string_view code) {
    return code == "chi" || code == "zho" || code == "jpn" || code == "kor";
}

bool EastAsianCountry(const std::string& form) {
    const std::string place = " " + form + " ";
    for (const char* country : {" CHINA ", " TAIWAN ", " HONG KONG ", " MACAO ", " MACAU ", " JAPAN ", " KOREA "})
        if (place.find(country) != std::string::npos) return true;
    return false;
}

// The languages the person writes in (377 $a) and the countries of association (370 $c):
// all of them Western, or all East Asian.
NameOrder OrderOfLanguagesAndCountries(Utf8MarcRecordClass& record) {
    bool western = false, eastern = false;
    for (const FieldView field : record.FindFields("377"))
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code == "a" && !sub.Text.empty()) (EastAsianLanguageCode(sub.Text) ? eastern : western) = true;
    if (const NameOrder order = OrderOf(western, eastern); order != NameOrder::Undecided) return order;
    western = eastern = false;
    for (const FieldView field : record.FindFields("370"))
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code == "c" && !sub.Text.empty())
                (EastAsianCountry(MatchingForm(record, std::string(sub.Text))) ? eastern : western) = true;
    return OrderOf(western, eastern);
}

bool VariantInEastAsianScript(Utf8MarcRecordClass& record) {
    for (const FieldView field : record.FindFields("4 880")) {
        size_t han = 0;
        bool kana = false, hangul = false;
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code == "a") ScriptOf(sub.Text, han, kana, hangul);
        if (han > 0 || kana || hangul) return true;
    }
    return false;
}

}  // namespace

bool RomanizedEastAsianName(Utf8MarcRecordClass& record, const std::string& invertedA) {
    std::string name = TrimBlanks(invertedA);
    if (name.ends_with(",")) name.pop_back();
    const size_t comma = name.find(',');
    if (comma == std::string::npos || name.find(',', comma + 1) != std::string::npos) return false;
    const std::string surname = TrimBlanks(name.substr(0, comma)), given = TrimBlanks(name.substr(comma + 1));
    if (surname.empty() || given.empty() || surname.find(' ') != std::string::npos ||
        given.find(' ') != std::string::npos)
        return false;
    for (char ch : surname + given)
        if (IsDigit(ch) || ch == '.' || ch == '(') return false;  // dates, initials, qualifiers
    std::string givenForm = MatchingForm(record, given), surnameForm = MatchingForm(record, surname);
    ReplaceAllInPlace(givenForm, " ", "");
    // No romanized surname is longer than a few syllables, nor a given name; the syllable
    // split is not tried on longer words.
    if (surnameForm.size() > 16 || givenForm.size() > 24) return false;
    const EastAsianLanguage language = LanguageOfPerson(record, surnameForm, givenForm);
    if (language == EastAsianLanguage::None) return false;
    return RomanizedSyllables(language, surnameForm) && RomanizedSyllables(language, givenForm);
}

bool HeadingWrittenSurnameFirst(Utf8MarcRecordClass& record, const std::string& headingA) {
    if (!RomanizedEastAsianName(record, headingA)) return false;
    std::string name = TrimBlanks(headingA);
    if (name.ends_with(",")) name.pop_back();
    const size_t comma = name.find(',');
    const std::string surname = TrimBlanks(name.substr(0, comma)), given = TrimBlanks(name.substr(comma + 1));
    // What the person writes in and where the person belongs come first; then a variant in
    // the person's own script; then the sources' forms, which English-language sources
    // write in Western order whoever the person is.
    NameOrder order = OrderOfLanguagesAndCountries(record);
    if (order == NameOrder::Undecided && VariantInEastAsianScript(record)) order = NameOrder::SurnameFirst;
    if (order == NameOrder::Undecided) order = OrderOfSources(record, surname, given);
    return order != NameOrder::Western;
}

// "Huang, Hai," as "Huang Hai": the entry element first, the comma dropped.
std::string SurnameFirst(const std::string& inverted) {
    std::string name = TrimBlanks(inverted);
    if (name.ends_with(",")) name.pop_back();
    const size_t comma = name.find(',');
    if (comma == std::string::npos) return name;
    return TrimBlanks(name.substr(0, comma)) + " " + TrimBlanks(name.substr(comma + 1));
}


}  // namespace Generate678FromAuthority1
