/*
 * Makes the other-script counterpart of a heading field, converting its subfields one by one
 * through the assistant with the language chosen by display name. The direction is settled for the
 * field as a whole before the first subfield is converted, and subfields that do not fit it are
 * copied as they are. Along the way it gathers texts for the cataloguer: a table that does not
 * suit the field's language, Latin forms without short vowels, and characters left in the script.
 * The character tests behind these notices work on code point ranges.
 */
#include "romanization/romanize_field.h"

#include "record/charset/vernacular.h"
#include "record/text/text_helpers.h"
#include "romanization/canonical_form.h"
#include "romanization/romanization_class.h"

namespace {

// Arabic letters and not one of the short-vowel marks (fatḥah, ḍammah, kasrah, their
// tanwīn, sukūn) that a vocalized text writes.
bool WritesNoShortVowels(const std::string& text) {
    // One vowel mark anywhere makes the answer false, even after many bare letters; a text without
    // Arabic letters is false too.
    bool arabic = false;
    for (char32_t c : CodePointsOf(text)) {
        if (c >= 0x064B && c <= 0x0652) return false;
        if ((c >= 0x0620 && c <= 0x064A) || (c >= 0x0671 && c <= 0x06D3)) arabic = true;
    }
    return arabic;
}

// The blanks added at both ends let the first and last codes match like the others, and only whole
// codes match: "kor" is found in "jpn kor" as " kor ". The codes must be separated by blanks.
bool HoldsCode(const std::string& codes, const char* code) {
    return (" " + codes + " ").find(std::string(" ") + code + " ") != std::string::npos;
}

// The Chinese table reads Han characters by their Chinese sounds; Japanese kanji and Korean
// hanja have readings of their own that it does not know.
std::string OutsideTheTable(const std::string& tableCode, const std::string& tag, bool han, bool kana,
                            const std::string& sourceLanguages, const std::string& displayName) {
    if (tableCode != "chi" || (!han && !kana)) return "";
    std::string why;
    // Kana in the text decides before the source languages are looked at.
    if (kana) why = han ? "holds kana beside its kanji: it is Japanese" : "is written in kana: it is Japanese";
    else if (HoldsCode(sourceLanguages, "jpn")) why = "is Japanese by what its record or source record says (kana in the record, or 008/35-37 or 041 jpn)";
    else if (HoldsCode(sourceLanguages, "kor")) why = "is Korean by what its record or source record says (Hangul in the record, or 008/35-37 or 041 kor)";
    // Han characters alone, with neither jpn nor kor among the codes, give no notice.
    if (why.empty()) return "";
    const std::string language = kana || HoldsCode(sourceLanguages, "jpn") ? "Japanese" : "Korean";
    return "The " + tag + " field " + why + ", which the " + displayName +
           " table does not cover: its characters are read as Chinese in the Latin form offered next, not by their " + language +
           " readings. Romanize the name by the " + language + " reading instead.";
}

}  // namespace

// Tags 1XX and 4XX both give a 4XX field (100 becomes 400, 410 stays 410); another tag gives back
// an empty result. The assistant's current language is changed by the call and not put back.
RomanizedHeadingField RomanizeHeadingField(RomanizationClass& assistant, const std::string& tag,
                                           const std::string& indicators,
                                           const std::vector<std::pair<char, std::string>>& subfields,
                                           const std::string& displayName, const std::string& sourceLanguages) {
    RomanizedHeadingField out;
    if (tag.size() != 3 || (tag[0] != '1' && tag[0] != '4')) return out;
    out.Tag = "4" + tag.substr(1);
    out.Indicators = indicators;
    int16_t language = -1;
    // Name and directions can be asked only of the current language, so the search moves the index
    // along and stops at the first match.
    for (int16_t i = 0; i < assistant.RomanizationLanguageCount() && language < 0; ++i) {
        assistant.SetRomanizationLanguageIndex(i);
        if (assistant.RomanizationLanguageDisplayName() == displayName) language = i;
    }
    // Without a match this passes -1 rather than leaving the last language tried, and the
    // subfields are then copied unconverted.
    assistant.SetRomanizationLanguageIndex(language);
    // A field that holds the script goes to Latin as a whole: its subfields already in Latin
    // script ("1950-", "Sir", "and others") are left as they are, not turned into the script.
    bool toLatin = false;
    if (language >= 0 && assistant.RomanizationLanguageVernacularToRomanized())
        for (const auto& subfield : subfields) toLatin = toLatin || VernacularDataPresent(subfield.second);
    if (toLatin) {
        // The flags add up over the subfields, so kanji in $a and kana in $b count as one Japanese
        // field.
        bool han = false, kana = false, hangul = false;
        for (const auto& subfield : subfields) EastAsianScriptsIn(subfield.second, han, kana, hangul);
        const RomanizationLanguageRecord* table = assistant.Language(language);
        out.OutsideTableNotice =
            OutsideTheTable(table ? table->Code : "", tag, han, kana, sourceLanguages, displayName);
    }
    for (const auto& [code, text] : subfields) {
        // With script in $a and "1950-" in $d, toLatin is true: $a is converted and $d copied.
        // Only a field without convertible script has its Latin subfields turned into the script.
        const bool vernacular = VernacularDataPresent(text);
        const bool convert = language >= 0 && (vernacular ? assistant.RomanizationLanguageVernacularToRomanized()
                                                           : !toLatin && assistant.RomanizationLanguageRomanizedToVernacular());
        if (!convert) {
            out.Subfields.emplace_back(code, text);
            continue;
        }
        out.Subfields.emplace_back(code, assistant.RomanizeText("A", tag, std::string(1, code), text, displayName));
        // Read before the next subfield is converted, since it tells of the latest conversion
        // only.
        const bool toLatinHere = assistant.MostRecentRomanizationWasVernacularToLatin();
        out.VernacularToLatin = out.VernacularToLatin || toLatinHere;
        // The test looks at the source text, while the notice quotes its Latin result.
        if (toLatinHere && WritesNoShortVowels(text))
            out.SkeletonNotice += std::string(out.SkeletonNotice.empty() ? "" : "; ") + "$" + code + " " +
                                  out.Subfields.back().second;
        if (const std::string left = toLatinHere ? NonLatinCharactersIn(out.Subfields.back().second) : "";
            !left.empty())
            out.UnconvertedReport += std::string(out.UnconvertedReport.empty() ? "" : "; ") + "$" + code + " " + left;
    }
    // Until here the notice holds only the list of subfields ("$a ...; $b ..."), which the
    // sentence now encloses.
    if (!out.SkeletonNotice.empty())
        out.SkeletonNotice = "The Arabic script of the " + tag + " field writes no short vowels, so its Latin form is a "
                             "skeleton of consonants and long vowels: supply the short vowels as the words are read (" +
                             out.SkeletonNotice + ").";
    if (!out.UnconvertedReport.empty())
        out.UnconvertedReport = "The Latin form of the " + tag + " field keeps characters that the " + displayName +
                                " table does not romanize; they are left in the script: " + out.UnconvertedReport;
    return out;
}

// Flags are only ever set, never cleared, so the caller starts them at false and may pass several
// texts in turn. The middle dot U+30FB and the length mark U+30FC lie outside the kana ranges and
// do not count by themselves.
void EastAsianScriptsIn(const std::string& text, bool& han, bool& kana, bool& hangul) {
    for (char32_t c : CodePointsOf(text)) {
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF)) han = true;
        if ((c >= 0x3041 && c <= 0x309F) || (c >= 0x30A0 && c <= 0x30FA) || (c >= 0x31F0 && c <= 0x31FF)) kana = true;
        if ((c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF)) hangul = true;
    }
}

// Each character is given once, in the order first met, with blanks between: "я b я ю" gives "я
// ю".
std::string NonLatinCharactersIn(const std::string& text) {
    std::u32string seen;
    std::string out;
    for (char32_t c : CodePointsOf(text)) {
        // These Latin extension blocks lie inside the wide ranges below and would otherwise be
        // reported as script.
        const bool latinBlock = (c >= 0x2C60 && c <= 0x2C7F) || (c >= 0xA700 && c <= 0xA7FF) || (c >= 0xAB30 && c <= 0xAB6F);
        // Starting at U+0370 passes over the combining marks before it, and the gap before U+FE70
        // the ligature half marks U+FE20 and U+FE21, which a romanization may hold.
        const bool other = (c >= 0x0370 && c <= 0x1CFF) || (c >= 0x2C00 && c <= 0x2DFF && !latinBlock) ||
                           (c >= 0x2E80 && c <= 0xFDFF && !latinBlock) || (c >= 0xFE70 && c <= 0xFEFF) ||
                           (c >= 0xFF66 && c <= 0xFFDC) || c >= 0x10000;
        if (!other || seen.find(c) != std::u32string::npos) continue;
        seen += c;
        out += (out.empty() ? "" : " ") + Utf8Of(std::u32string(1, c));
    }
    return out;
}

std::string RomanizeCaptionLanguage(const std::string& caption) {
    // The last parenthesis is the one cut, so a name with its own keeps it: "A (b) (c)" gives "A
    // (b)".
    const size_t open = caption.rfind('(');
    return TrimBlanks(open == std::string::npos ? caption : caption.substr(0, open));
}

std::string RomanizedFieldPanelCaption(const std::string& tag) { return "Latin form as new " + tag + " field"; }
