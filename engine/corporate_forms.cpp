#include "engine/corporate_forms.h"

#include <vector>

#include "engine/engine_options.h"
#include "engine/engine_questions.h"
#include "engine/engine_text.h"
#include "engine/heading_state.h"
#include "engine/reference_lines.h"
#include "engine/source_record.h"
#include "engine/text_utilities.h"

bool IsConferenceWord(const std::string& word) { return InWordList(kMeetingWordList, word); }

void IsMeetingQualifierWord(bool& result, const std::string& word) {
    result = false;
    if (InWordList(kMeetingQualifierList, word)) result = true;
}

bool HasNoLowercaseLetter(const std::string& text) {
    const bool utf8 = EngineOption::Utf8Mode();
    for (long p = 1; p <= static_cast<long>(text.size());) {
        const int octets = utf8 ? Utf8CharOctets(text, p) : 1;
        if (CharCategory(Mid(text, p, octets)) == "Ll") return false;
        p += octets;
    }
    return true;
}

namespace {

// The initials of a name's words, blanks and hyphens parting them, with or without the
// words that begin with a lower-case letter.
void NameInitials(const std::string& name, std::string& all, std::string& capitalized) {
    bool start = true;
    for (const char c : name) {
        if (c == ' ' || c == '-') {
            start = true;
            continue;
        }
        if (!start) continue;
        start = false;
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 'a' && u <= 'z') {
            all += static_cast<char>(u - 'a' + 'A');
        } else if (u >= 'A' && u <= 'Z') {
            all += c;
            capitalized += c;
        }
    }
}

}  // namespace

std::string InitialismPrintedWithName(const std::string& name, const std::string& sourceText) {
    if (name.empty()) return {};
    std::string all;
    std::string capitalized;
    NameInitials(name, all, capitalized);
    if (capitalized.size() < 2) return {};
    const std::string opening = name + " (";
    for (long at = InStr(sourceText, opening); at > 0; at = InStr(sourceText, opening, at + 1)) {
        const long from = at + static_cast<long>(opening.size());
        const long close = InStr(sourceText, ")", from);
        if (close <= from) return {};
        const std::string inside = Mid(sourceText, from, close - from);
        std::string letters;
        bool plain = inside.size() <= 16;
        for (const char c : inside) {
            if (c >= 'A' && c <= 'Z') letters += c;
            else if (c != '.' && c != '-' && c != '&') plain = false;
        }
        if (plain && letters.size() >= 2 && (letters == all || letters == capitalized)) return inside;
    }
    return {};
}

void ExpandSaintAndRoyalAbbreviation(std::string& word) {
    const std::string language = SourceItemLanguage();
    if (word == "St") {
        if (language == "eng" || language == "fre") word = "Saint";
        else if (language == "ger") word = "Sankt";
    } else if (word == "Kungl") {
        word = "Kungliga";
    }
}

namespace {

std::string AmpersandDefault(const std::string& language) {
    if (language == "fre" || language == "lat") return "et";
    if (language == "ger") return "und";
    if (language == "spa") return "y";
    if (language == "ita") return "e";
    return "and";
}

class SpelledOutVariant {
public:
    void PlaceAsWritten(const std::string& word) {
        if (FirstChar(word) == kDelimiter) {
            text_ += word;
            return;
        }
        ++placed_;
        if (!text_.empty() && !Contains(word, kDelim) && !Contains(Right(text_, 3), kDelim))
            text_ += ' ';
        text_ += word;
    }
    void PlaceReplacement(std::string replacement) {
        if (text_.empty()) replacement = UCaseFirstWord(replacement);
        else if (!Contains(Right(text_, 3), kDelim)) text_ += ' ';
        if (Contains(replacement, kDelim)) text_ = TrimBlanks(text_) + replacement;
        else text_ += replacement;
        ++placed_;
    }
    int Placed() const { return placed_; }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    int placed_ = 0;
};

}  // namespace

void BuildSpelledOutReference(std::string& references, const std::string& tag,
                              const std::string& indicators, bool& made, const WordArray& words,
                              int count, const std::string& tail) {
    made = false;
    const bool rda = HeadingState().IsRdaRecord;
    const std::string language = SourceItemLanguage();
    SpelledOutVariant variant;
    for (int i = 1; i <= count; ++i) {
        const WordRecord& word = WordAt(words, i);
        if (FirstChar(word.Text) == '(') break;
        if (word.Text == "&" || word.Text == "+") {
            if (i <= 5 || rda) {
                std::string replacement;
                for (int j = 1; j <= count && replacement.empty(); ++j) {
                    const std::string& form = WordAt(words, j).Norm;
                    if (form == "CIE" || form == "FILS") replacement = "et";
                    else if (form == "SOHN" || form == "SOHNE") replacement = "und";
                }
                if (replacement.empty())
                    replacement = TrimBlanks(AskEngineText(kAmpersandPrompt, kQuestionTitle,
                                                     AmpersandDefault(language)));
                if (replacement.empty()) {
                    variant.PlaceAsWritten(word.Text);
                } else {
                    variant.PlaceReplacement(replacement);
                    made = true;
                }
            } else {
                variant.PlaceAsWritten(word.Text);
            }
            continue;
        }
        if (LastChar(word.Text) == '.' && !word.Norm.empty() && !word.EndOfSubfield &&
            (variant.Placed() < 6 || rda)) {
            const std::string bare = DropLast(word.Text);
            const std::string last = CharAt(bare, Utf8CharFindFirstOctet(bare, static_cast<long>(bare.size())));
            std::string offer = bare;
            if (CharCategory(last) != "Ll") {
                ExpandAbbreviatedPlaceWord(offer, language);
                if (offer == bare) {
                    variant.PlaceAsWritten(word.Text);
                    continue;
                }
            } else {
                ExpandSaintAndRoyalAbbreviation(offer);
            }
            const std::string answer = TrimBlanks(AskEngineText(kAbbreviationPrompt, kQuestionTitle, offer));
            if (!answer.empty() && answer != bare && answer != word.Text) {
                variant.PlaceReplacement(answer);
                made = true;
            } else {
                variant.PlaceAsWritten(word.Text);
            }
            continue;
        }
        variant.PlaceAsWritten(word.Text);
    }
    if (made) AppendReferenceLine(references, tag + indicators + variant.Text() + tail);
}

void BuildRoyalWordReference(std::string& joined, std::string& other, bool& made,
                             const WordArray& words, int count, bool particleMode,
                             bool& longerFormFlag, std::string& references,
                             const std::string& tag, const std::string& indicators,
                             const std::string& tail) {
    other.clear();
    made = false;
    if (count < 2) return;  // nothing would stand before the royal word
    const std::string& form = WordAt(words, 1).Norm;
    const std::string language = SourceItemLanguage();
    const bool known = !language.empty() && TrimBlanks(language) == language;
    const bool royal = InWordList(kRoyalWordList, form) ||
                       (form == "K" && known && ContainsNonEmpty("dut swe ger", language)) ||
                       (form == "R" && known && ContainsNonEmpty("spa ita", language)) ||
                       (form == "REAL" && language == "spa");
    if (!royal) return;
    made = true;
    JoinWordRun(joined, words, 2, particleMode, longerFormFlag, count, 0);
    AppendReferenceLine(references, tag + indicators + joined + ", " + WordAt(words, 1).Text + tail);
}

namespace {

// A heading's leading delimiter and code, when it has them, and the text after them.
void SplitLeadingCode(const std::string& heading, std::string& prefix, std::string& text) {
    prefix.clear();
    text = heading;
    if (FirstChar(text) == kDelimiter) {
        prefix = Left(text, 2);
        text = Mid(text, 3);
    }
}

}  // namespace

void BuildJurisdictionUnitReference(const std::string& tag, const std::string& indicators,
                                    const std::string& heading, std::string& references) {
    if (Left(indicators, 1) != "1") return;
    std::string prefix, text;
    SplitLeadingCode(heading, prefix, text);
    const long at = InStr(text, kDelim);
    if (at == 0 || Mid(text, at + 1, 1) != "b") return;
    const std::string jurisdiction = Left(text, at + 1);
    const std::string unit = TrimBlanks(Mid(text, at + 2));
    if (Contains(unit, kDelim)) return;
    const long blank1 = InStr(unit, " ");
    if (blank1 == 0) return;
    const std::string first = Left(unit, blank1 - 1);
    const std::string afterFirst = TrimLeadingBlanks(Mid(unit, blank1 + 1));
    const long blank2 = InStr(afterFirst, " ");
    if (blank2 == 0) return;
    const std::string second = Left(afterFirst, blank2 - 1);
    const std::string rest = TrimBlanks(Mid(afterFirst, blank2 + 1));
    if (rest.empty()) return;
    if (!InWordList(kGovernmentLevelList, NormV(first)) || !InWordList(kAgencyWordList, NormV(second)))
        return;
    AppendReferenceLine(references, tag + indicators + prefix + jurisdiction + second + " " + rest +
                                        ", " + first);
}

namespace {

// A unit whose name needs the unit above it to mean anything; and the chambers and
// legislatures whose committees share their names (the House and the Senate each have
// a Committee on Appropriations), so that the intervening unit is needed.
constexpr const char* kDependentUnitWords = "*SUBCOMMITTEE*DIVISION*SECTION*BRANCH*LIBRARY*UNIT*STAFF*";
constexpr const char* kLegislatureWords =
    "*CONGRESS*HOUSE*SENATE*PARLIAMENT*LEGISLATURE*GENERAL ASSEMBLY*HOUSE OF COMMONS*HOUSE OF LORDS*"
    "HOUSE OF REPRESENTATIVES*";

}  // namespace

void BuildWithoutInterveningUnitsReference(const std::string& tag, const std::string& indicators,
                                           const std::string& heading, std::string& references) {
    if (Left(indicators, 1) != "1") return;
    std::string prefix, text;
    SplitLeadingCode(heading, prefix, text);
    // The jurisdiction ($a) and the units ($b), nothing else.
    std::vector<std::string> units;
    long at = InStr(text, kDelim);
    if (at == 0) return;
    const std::string jurisdiction = TrimBlanks(Left(text, at - 1));
    while (at > 0) {
        if (Mid(text, at + 1, 1) != "b") return;
        const long next = InStr(text, kDelim, at + 2);
        units.push_back(TrimBlanks(next > 0 ? Mid(text, at + 2, next - at - 2) : Mid(text, at + 2)));
        at = next;
    }
    if (units.size() < 2 || jurisdiction.empty()) return;
    for (size_t i = 0; i + 1 < units.size(); ++i)
        if (InWordList(kLegislatureWords, NormV(units[i]))) return;
    const std::string lowest = units.back();
    const std::string form = NormV(lowest);
    const long blank = InStr(form, " ");
    if (lowest.empty() || blank == 0 || InWordList(kDependentUnitWords, Left(form, blank - 1)) ||
        InWordList(kDependentUnitWords, Mid(form, InStrRev(form, " ") + 1)))
        return;
    AppendReferenceLine(references, tag + indicators + prefix + jurisdiction + Sf('b') + lowest);
}
