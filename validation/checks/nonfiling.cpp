// Nonfiling words and initial articles: reading the first word of a heading, looking it up
// as an article of a language, and the test of the nonfiling count of authority fields.

#include <string>

#include "chars/utf8_char.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "settings/message_central.h"
#include "validation/validation_steps.h"
#include "validation/checks/check_state.h"
#include "validation/checks/checks.h"
#include "validation/checks/checks_common.h"
#include "validation/record_fields.h"

using namespace checks;

namespace {

// Each entry is tag, subfield code and, where the field has one, the position of its nonfiling
// indicator. "130/a/2" reads $a of 130 against the second indicator; "100/t" has no third part, so
// its indicator value stays 0.
const char* const kDefaultFieldList = "100/t,110/t,111/t,130/a/2,400/t,410/t,411/t,430/a/2,500/t,510/t,511/t,530/a/2";
// The stars on both sides of each word let a search for "*LA*" match the whole word only, not the
// start of a longer one.
const char* const kAssumedArticles = "*LA*LES*LE*LOS*LAS*EL*DER*DIE*DAS*L*A*AN*THE*IL*GLI*";
const std::string kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool Utf8(const CertanClassUtf8& v) { return v.CharacterSetOut() == "U" || v.CharacterSetOut().empty(); }

std::string ReadArticle(CertanClassUtf8& v, const std::string& key) {
    return Ini::ReadIniValue(ConfigFile(v, "codes.cfg"), "InitialArticles", key, "NONE", 15);
}

// "NONE" is the default that stands for a key the file does not hold. Such a miss is not cached
// and leaves value as it was, so the same key is read from the file again next time.
bool TryKey(CertanClassUtf8& v, const std::string& key, std::string& value) {
    auto& cache = v.InitialArticlesCache;
    if (const auto it = cache.find(key); it != cache.end()) {
        value = it->second;
        return true;
    }
    const std::string read = ReadArticle(v, key);
    if (read == "NONE") return false;
    cache[key] = read;
    value = read;
    return true;
}

}  // namespace

// Takes one word off the front of text, with the blank or mark that ends it. count rises by one
// for each character, not octet, and is added to, not reset; the plus and apostrophe flags are not
// reset either. "The cat" adds 4 and leaves "cat"; "L'amour" adds 2 and leaves "amour".
void ReadNonfilingWord(CertanClassUtf8& v, int16_t& remaining, std::string& word, std::string& text, bool& endedAtMark,
                       bool& started, bool& sawPlusOrAmpersand, bool& endedAtApostrophe, int16_t& count,
                       std::string& raw) {
    word.clear();
    raw.clear();
    endedAtMark = started = false;
    // remaining counts octets and is capped at 32767, the most an int16_t holds, so a longer text
    // does not wrap to a negative number.
    remaining = static_cast<int16_t>(std::min<size_t>(text.size(), 32767));
    const bool utf8 = Utf8(v);
    while (remaining > 0 && !text.empty()) {
        const size_t n = utf8 ? std::min(text.size(), static_cast<size_t>(Utf8OctetCountOf(static_cast<unsigned char>(text[0])))) : 1;
        const std::string c = text.substr(0, n);
        raw += c;
        if (c == "+" || c == "&") {
            sawPlusOrAmpersand = true;
            ++count;
            text.erase(0, 1);
            --remaining;
            started = true;
        } else if (c == "\x1B") {
            // An escape sequence selects a character set and counts nothing: the escape,
            // its intermediate characters ("(", "$", ",", ...) and its final character.
            size_t n = 1;
            while (n < text.size() && text[n] >= 0x20 && text[n] <= 0x2F) ++n;
            // Takes in the final character. For ESC, "(" and "B", n goes from 1 to 2 to 3, so
            // three octets leave the text while count stays the same.
            if (n < text.size()) ++n;
            raw += text.substr(1, n - 1);
            text.erase(0, n);
            remaining = static_cast<int16_t>(remaining - static_cast<int16_t>(n));
        } else if (c == " ") {
            ++count;
            text.erase(0, 1);
            --remaining;
            // Blanks before the word are counted but do not end it, since they belong to the
            // characters to skip in filing.
            if (started) return;
        } else if (c == "-" || c == ".") {
            ++count;
            text.erase(0, 1);
            if (started) {
                endedAtMark = true;
                return;
            }
            --remaining;
        } else if (c == "'" && !word.empty()) {
            endedAtApostrophe = true;
            ++count;
            text.erase(0, 1);
            endedAtMark = true;
            return;
        } else if (c == std::string(1, kDelimiter)) {
            // The delimiter stays in text, so the word cannot run into the next subfield and the
            // caller can still find a later $p. Only the copy already added to raw is taken back.
            raw.pop_back();
            return;
        } else {
            YieldToEvents();
            // A character whose normalized form is empty adds nothing to the word but still counts
            // as one.
            word += v.WorkingRecord1().NormString(c, true, "V");
            ++count;
            text.erase(0, n);
            remaining = static_cast<int16_t>(remaining - static_cast<int16_t>(n));
            started = true;
            if (text.empty()) {
                // A word that fills the whole text has nothing after it to file on. The
                // placeholder keeps it from being looked up as an article; raw still holds the
                // word as written.
                word = "+++";
                return;
            }
        }
    }
}

// Tries the word with the heading's language first, then with each language of the record.
// Checks().LanguagePrefix must be set before the call. When nothing matches, value is empty and
// key holds the last key formed.
void LookUpInitialArticles(CertanClassUtf8& v, std::string& value, std::string& key, const std::string& word,
                           const std::string& skipPrefix, bool& found, std::string& prefix, std::string& rest) {
    StructuralCheckState& s = v.Checks();
    value.clear();
    key = word + s.LanguagePrefix;
    found = false;
    if (!(!skipPrefix.empty() && Contains(skipPrefix, s.LanguagePrefix)) && TryKey(v, key, value)) {
        found = true;
        return;
    }
    if (s.RecordLanguages.empty()) return;
    rest = s.RecordLanguages;
    while (!rest.empty()) {
        // The codes are cut off three characters at a time: "engfre" gives "_ENG", then "_FRE". A
        // last piece shorter than three is used as it is, and the loop ends when nothing is left.
        prefix = "_" + UpperAscii(rest.substr(0, 3));
        rest = TrimBlanks(rest.size() > 3 ? rest.substr(3) : "");
        if (prefix != skipPrefix) {
            key = word + prefix;
            if (TryKey(v, key, value)) {
                found = true;
                return;
            }
        }
    }
}

namespace {

// One reading of a word with its outcome.
struct Reading {
    // Normalized form used for the look-up, or "+++" when the text ended with the word.
    std::string Word;
    // The octets as they stood, with the blank or mark that ended the word but without a subfield
    // delimiter.
    std::string Raw;
    // Set by a hyphen, a full stop or an apostrophe; a blank leaves it false.
    bool EndedAtMark = false;
    bool Started = false;
    bool PlusOrAmpersand = false;
    bool EndedAtApostrophe = false;
};

// Shortens text and adds to count, so a second call on the same variables goes on after the first
// word and gives the sum of both.
Reading Read(CertanClassUtf8& v, std::string& text, int16_t& count) {
    Reading r;
    int16_t remaining = 0;
    ReadNonfilingWord(v, remaining, r.Word, text, r.EndedAtMark, r.Started, r.PlusOrAmpersand, r.EndedAtApostrophe,
                      count, r.Raw);
    return r;
}

// Looks for a character of Unicode category Mn (nonspacing mark). It needs the raw octets in UTF-8
// and overwrites the character held in the shared CharObject.
bool HoldsCombiningMark(CertanClassUtf8& v, const std::string& raw) {
    Utf8CharClass& ch = v.CharObject();
    for (size_t i = 0; i < raw.size();) {
        const size_t n = static_cast<size_t>(Utf8OctetCountOf(static_cast<unsigned char>(raw[i])));
        ch.SetUtf8Char(raw.substr(i, n));
        if (ch.Utf8CharCategory() == "Mn") return true;
        i += n;
    }
    return false;
}

// Builds the list of the record's place names on the first call and keeps it in the check state. A
// list that is not empty is returned without a look at the record, so it must be emptied before
// another record is tested.
const std::string& GeographicNames(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    std::string& list = v.Checks().GeographicNameList;
    if (!list.empty()) return list;
    Utf8MarcRecordClass& w = v.WorkingRecord1();
    for (const ValidatorField& f : ReadRecordFields(record)) {
        const bool place = f.Tag == "151" || f.Tag == "451" || f.Tag == "551";
        if (!place && !(f.Tag >= "100" && f.Tag <= "550")) continue;
        for (size_t at = f.Text.find(kDelimiter); at != std::string::npos;) {
            const size_t next = f.Text.find(kDelimiter, at + 1);
            const std::string code = f.Text.substr(at + 1, 1);
            const std::string data = at + 2 <= f.Text.size() ? f.Text.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2) : "";
            if (place ? code == "a" : code == "z") {
                // The "||" marks where a name begins, so a search that starts with it matches only
                // the beginning of a name, not words within it.
                list += "||" + w.NormString(data, true, "V");
                // A place field gives its first $a only; the other fields give every $z they hold.
                if (place) break;
            }
            at = next;
        }
    }
    // Marks a record without place names, so that an empty list can only mean "not yet built".
    if (list.empty()) list = "XXXX";
    return list;
}

}  // namespace

void ValidateMarcVariableFieldCIA_Bib(CertanClassUtf8&, Utf8MarcRecordClass&, const std::string&, const std::string&,
                                      const std::string&) {
    // The bibliographic format block keeps no list of fields to test.
}

// Finds the title subfield and indicator for the tag, then judges the first word of the title and
// of each $p after it: the word is an article, is none, or belongs to a place name. The count this
// calls for is compared with the indicator, and a difference gives a message.
void ValidateMarcVariableFieldCIA_Authority(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& tag,
                                            const std::string& indicators, const std::string& fieldText) {
    if (tag.size() != 3) return;
    Utf8MarcRecordClass& w = v.WorkingRecord1();
    if (tag[0] == '4') {
        const size_t at = fieldText.find(Sf('w'));
        if (at != std::string::npos) {
            const size_t end = fieldText.find(kDelimiter, at + 2);
            // The padding guarantees that positions 2 and 3 exist. "nnaa" has neither as "n" and
            // ends the test; "nne" becomes "nnennnn", whose position 3 is "n", so the field is
            // tested.
            const std::string code =
                TrimBlanks(fieldText.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2)) + "nnnn";
            if (code[2] != 'n' && code[3] != 'n') return;
        }
    }
    const auto listIt = v.InitialArticleFieldLists.find("A");
    const std::string list = listIt == v.InitialArticleFieldLists.end() || listIt->second.empty() ? kDefaultFieldList
                                                                                                  : listIt->second;
    const size_t at = list.find(tag);
    if (at == std::string::npos || at + 4 >= list.size() + 1 || list.compare(at + 3, 1, "/") != 0 || at + 4 >= list.size())
        return;
    const char code = list[at + 4];
    int indicatorValue = 0;
    int indicatorPosition = 0;
    if (at + 6 < list.size() && list[at + 5] == '/' && (list[at + 6] == '1' || list[at + 6] == '2')) {
        indicatorPosition = list[at + 6] - '0';
        // Two blanks keep the index in range when the indicators are short; a blank or other
        // nondigit then counts as 0.
        const std::string ind = indicators + "  ";
        const char digit = ind[static_cast<size_t>(indicatorPosition - 1)];
        indicatorValue = std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0' : 0;
    }
    const size_t start = fieldText.find(Sf(code));
    if (start == std::string::npos) return;
    // The text runs to the end of the field, not of the subfield, because later passes search it
    // for $p.
    std::string text = TrimBlanks(fieldText.substr(start + 2));
    std::string label = code == 't' ? tag + " $t" : tag;
    const bool titlePart = code == 't';
    if (StartsWith(text, "A.") || StartsWith(text, "A-") || StartsWith(text, "L.") || StartsWith(text, "L-")) return;
    StructuralCheckState& s = v.Checks();
    bool firstPass = true;
    while (true) {
        if (tag[0] != '1' && tag[0] != '4' && tag[0] != '5') return;
        const bool heading = tag[0] == '1';
        const std::string languageName = heading ? v.HeadingLanguage2() : v.HeadingLanguage1();
        std::string languageKey = heading ? v.HeadingLanguage2Norm() : v.HeadingLanguage1Norm();
        if (languageKey.empty()) languageKey = "NONE";
        std::string languageCode;
        if (const auto it = s.LanguageCodeCache.find(languageKey); it != s.LanguageCodeCache.end()) {
            languageCode = it->second;
        } else {
            // A language the file does not know yields the default "NONE", which the assumed
            // articles further down depend on. Unlike the articles, this outcome is cached too.
            languageCode = w.NormString(Ini::ReadIniValue(ConfigFile(v, "codes.cfg"), "LanguagesByName", languageKey, "NONE", 15),
                                        true, "V");
            s.LanguageCodeCache[languageKey] = languageCode;
        }
        // Must be set before LookUpInitialArticles, which reads it from the check state; suffix
        // below refers to the same string.
        s.LanguagePrefix = "_" + languageCode;
        const std::string& suffix = s.LanguagePrefix;

        int16_t count = 0;
        // From here on text begins with what follows the first word, which the tests of the next
        // word rely on.
        Reading first = Read(v, text, count);
        std::string value, key, prefix, rest;
        bool found = false;
        LookUpInitialArticles(v, value, key, first.Word, "", found, prefix, rest);
        const std::string upperRest = SafeUCase(true, text);
        const bool deQue = StartsWith(upperRest, "DE ") || StartsWith(upperRest, "QUE ");
        enum { kNoArticle, kArticle, kGeographic } next = kArticle;
        if (!found) {
            next = kNoArticle;
        } else if (first.Word.size() == 1) {
            if (!first.EndedAtMark) {
                // Portuguese "O" or "A" before "de" or "que" is not skipped in filing: the count
                // goes to 0, so an indicator other than 0 is reported.
                if (suffix == "_POR" && (first.Word == "O" || first.Word == "A") && deQue) {
                    count = 0;
                    next = kGeographic;
                } else if (text.size() > 1 && text[1] == ' ') {
                    // The next word is a single letter too. A capital points to initials, as in "A
                    // B C", so the first letter is no article.
                    next = kCapitals.find(text[0]) != std::string::npos ? kNoArticle : kArticle;
                } else if (first.PlusOrAmpersand) {
                    count = 0;
                    next = kGeographic;
                } else {
                    next = kArticle;
                }
            } else {
                // "L'amour" may open with an article, while a single letter before a hyphen or
                // full stop is taken for none.
                next = first.EndedAtApostrophe ? kGeographic : kNoArticle;
            }
        } else {
            // These words match an article but are to be filed on, so nothing is cut: Spanish "El
            // que", "Los de", Portuguese "Os que", and Arabic "Al" with a blank and a capital
            // after it. "al-" ends at a mark and keeps its count of 3.
            if ((first.Word.size() == 2 && ((suffix == "_SPA" && Contains("EL LA", first.Word)) ||
                                            (suffix == "_POR" && Contains("OS AS", first.Word))) && deQue) ||
                (first.Word == "AL" && suffix == "_ARA" && !first.EndedAtMark && !text.empty() &&
                 kCapitals.find(text[0]) != std::string::npos) ||
                (first.Word.size() == 3 && suffix == "_SPA" && Contains("LOS LAS", first.Word) && deQue))
                count = 0;
            next = kGeographic;
        }
        if (next == kGeographic) {
            // The word stays an article unless a place name of the record begins with it and the
            // word after it.
            next = kArticle;
            const std::string& names = GeographicNames(v, record);
            if (names != "XXXX") {
                // Steps over characters that normalize to nothing, such as punctuation before the
                // next word, but stops at a delimiter.
                size_t i = 0;
                while (i < text.size()) {
                    const size_t n = static_cast<size_t>(Utf8OctetCountOf(static_cast<unsigned char>(text[i])));
                    if (text[i] != kDelimiter && !w.NormString(text.substr(i, n), true, "V").empty()) break;
                    i += n;
                }
                if (i < text.size() && kCapitals.find(text[i]) != std::string::npos) {
                    // The following word is read from copies, so text and count still stand just
                    // after the first word.
                    std::string copy = text;
                    int16_t copyCount = count;
                    const Reading following = Read(v, copy, copyCount);
                    // With "Los Angeles" in a 151 $a, a title that opens with these two words is
                    // filed under "Los" and needs a count of 0.
                    if (Contains(names, "||" + first.Word + " " + w.NormString(following.Raw, true, "V"))) next = kNoArticle;
                }
            }
        }
        // Stays -1 when there is nothing to report, since 0 is itself a count that can be called
        // for.
        int expected = -1;
        const Reading* judged = &first;
        Reading second;
        if (next == kNoArticle) {
            const bool assumed = Contains(suffix, "_NONE") && Contains(kAssumedArticles, "*" + first.Word + "*");
            // A word the heading's unnamed language may have as an article counts as one
            // whatever the indicator says.
            if (assumed) {
                if (indicatorValue != count) expected = count;
            } else if (indicatorValue != 0) {
                expected = 0;
            }
        } else if (Contains("BY", value)) {
            // For these values the word counts only together with a second article. count now
            // covers both words, so 3 and 4 characters give 7; if the second is not found, nothing
            // is reported.
            second = Read(v, text, count);
            judged = &second;
            LookUpInitialArticles(v, value, key, second.Word, "", found, prefix, rest);
            if (found && indicatorValue != count) expected = count;
        } else if (indicatorValue != count) {
            expected = count;
        }
        if (expected >= 0 &&
            !(languageName == "unknown" && Contains("*A*THE*", "*" + judged->Word + "*") && HoldsCombiningMark(v, judged->Raw))) {
            const std::string n = std::to_string(expected);
            const bool numeral = Contains(value, "*");
            if (titlePart) {
                // Also serves the $p passes of these fields: the last letter of label is the
                // subfield code, so "100 $p" gives "in $p".
                v.AddRuleErrorMessage(0, 0, 0, tag, 0, 0,
                                      "Language of " + label + " is " + languageName + "; initial article in $" +
                                          label.substr(label.size() - 1) + (numeral ? "  of " : " of ") + tag +
                                          (numeral ? "? (numeral?; cut " : "? (cut ") + n + "?)",
                                      "");
            } else if (EndsWith(label, "$p")) {
                v.AddRuleErrorMessage(0, 0, 0, tag, 0, 0, "Language of " + label + " is " + languageName + "; (cut " + n + "?)", "");
            } else if (firstPass && !numeral) {
                v.AddRuleErrorMessage(0, 0, 0, tag, 0, 0, tag + " Change nonfiling indicator to " + n, "");
            } else if (firstPass) {
                std::string ind = (indicators + "  ").substr(0, 2);
                // For 130 with a blank first indicator, a count of 4 at position 2 gives " 4",
                // then "X4", and the string ends in "130X4".
                if (indicatorPosition > 0) ind.replace(static_cast<size_t>(indicatorPosition - 1), 1, n);
                for (char& c : ind)
                    if (c == ' ') c = 'X';
                v.AddRuleErrorMessage(0, 0, 0, tag, 0, 0, tag + " Change nonfiling indicator to " + n + "?)",
                                      "%F " + std::to_string(v.CurrentFldPointer()) + " " + tag + ind);
            }
        }
        // Each pass goes on behind the next $p of the remaining text, so the loop ends when no $p
        // is left.
        const size_t p = text.find(Sf('p'));
        if (p == std::string::npos) return;
        label = Contains(label, "$") ? label.substr(0, label.size() - 1) + "p" : label + " $p";
        text = TrimBlanks(text.substr(p + 2));
        // No indicator covers a $p, so any count above 0 called for there is reported.
        indicatorValue = 0;
        firstPass = false;
    }
}

void ValidateNonfilingByFormat(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& tag,
                               const std::string& indicators, const std::string& fieldText) {
    if (v.FormatBlock() == "A") ValidateMarcVariableFieldCIA_Authority(v, record, tag, indicators, fieldText);
    else if (v.FormatBlock() == "B") ValidateMarcVariableFieldCIA_Bib(v, record, tag, indicators, fieldText);
}
