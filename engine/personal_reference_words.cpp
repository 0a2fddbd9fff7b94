#include "engine/personal_reference_words.h"

#include <cstring>
#include <vector>

#include "engine/engine_text.h"
#include "record/text/text_helpers.h"

const char* const kFinalTitleParticles = "*AB*D*DE*DI*OF*VON*VAN*";
const char* const kLeadingParticles = "*DE*D*DER*DES*IL*L*LA*LE*LAS*LES*LOS*";
const char* const kForenameLinkList = "*E*I*UND*Y*ET*";
const char* const kNasabWords = "*IBN*BIN*BINT*BEN*AP*";
const char* const kReligiousTerms =
    "*SISTER*SOR*SOEUR*SUOR*SUORA*SCHWESTER*HERMANA*IRMA*BROTHER*FRERE*FRAY*FRA*FRATE*BRUDER*HERMANO*IRMAO*"
    "MOTHER*MERE*MADRE*FATHER*PERE*PADRE*ABBESS*ABBESSE*ABBOT*NUN*MONK*"
    "SAINT*SAINTE*SANTA*SANTO*SAN*SAO*HEILIGE*HEILIGER*BLESSED*BEATO*BEATA*";

namespace {

// The first word of a title that a sovereign or a pope bears after the name ("roi de France",
// "King of England"): the words after a comma that make the name before it a forename.
const char* const kSovereignWords =
    "*KING*QUEEN*EMPEROR*EMPRESS*ROI*REINE*EMPEREUR*IMPERATRICE*KONIG*KONIGIN*KAISER*KAISERIN*RE*REGINA*"
    "REY*REINA*POPE*PAPE*PAPA*TSAR*CZAR*SULTAN*SHAH*";

// A Roman numeral of the kind that numbers a sovereign ("XVIII", "IV"; never "IIII").
bool IsOrdinalNumeral(const std::string& word) {
    if (word.empty() || word.size() > 8) return false;
    static const char* const kValues = "MDCLXVI";
    static const int kWeights[] = {1000, 500, 100, 50, 10, 5, 1};
    int total = 0, previous = 10000, repeats = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char* at = std::strchr(kValues, word[i]);
        if (at == nullptr || word[i] == 0) return false;
        const int value = kWeights[at - kValues];
        repeats = value == previous ? repeats + 1 : 0;
        if (repeats >= 3) return false;
        total += value;
        if (value > previous) total -= 2 * previous;
        previous = value;
    }
    return total > 0;
}

// The words of a text, split at blanks and commas.
std::vector<std::string> WordsOfText(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (c == ' ' || c == ',') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

}  // namespace

ForenameEntry ForenameEntryOf(const std::string& heading, std::string& evidence) {
    evidence.clear();
    if (NumberedNameInDirectOrder(heading)) return ForenameEntry::Numeration;
    std::string text = TrimBlanks(heading);
    if (FirstChar(text) == kDelimiter) text = TrimBlanks(Mid(text, 3));
    const long delimiter = InStr(text, kDelim);
    std::string name = TrimBlanks(delimiter > 0 ? Left(text, delimiter - 1) : text);
    if (LastChar(name) == ',') name = TrimBlanks(DropLast(name));
    const long comma = InStr(name, ",");
    const std::string before = comma > 0 ? TrimBlanks(Left(name, comma - 1)) : name;
    const std::string after = comma > 0 ? TrimBlanks(Mid(name, comma + 1)) : std::string();
    const std::vector<std::string> afterWords = WordsOfText(after);
    const std::string firstAfter = afterWords.empty() ? std::string() : PersonalNameNormalForm(afterWords.front());
    // "Louis XVIII, roi de France", "Louis XIV$cKing of France": the ordinal closes the name.
    const std::vector<std::string> beforeWords = WordsOfText(before);
    if (beforeWords.size() >= 2 && IsOrdinalNumeral(beforeWords.back()) &&
        (after.empty() || UCaseFirstWord(after) != after || InWordList(kSovereignWords, firstAfter))) {
        evidence = beforeWords.back();
        return ForenameEntry::RoyalOrdinal;
    }
    // A term of religious life after the name, in a $c or (miscoded) after a comma of the $a
    // ("Catherine de Saint-Augustin, mère"); a by-name in lower case after the comma ("Joan, of
    // Arc") counts as the name's own.
    if (afterWords.size() == 1 && InWordList(kReligiousTerms, firstAfter)) {
        evidence = afterWords.front();
        return ForenameEntry::Religion;
    }
    const bool direct = comma == 0 || UCaseFirstWord(after) != after;
    if (!direct) return ForenameEntry::None;
    for (long at = InStr(text, Sf('c')); at > 0; at = InStr(text, Sf('c'), at + 2)) {
        for (const std::string& word : WordsOfText(TextBeforeDelimiter(Mid(text, at + 2)))) {
            if (InWordList(kReligiousTerms, PersonalNameNormalForm(word))) {
                evidence = word;
                return ForenameEntry::Religion;
            }
        }
    }
    return ForenameEntry::None;
}

std::string ForenameEntryNote(ForenameEntry reason, const std::string& ind1, const std::string& evidence) {
    std::string why;
    switch (reason) {
        case ForenameEntry::None: return {};
        case ForenameEntry::Numeration: why = "a forename with numeration ($b)"; break;
        case ForenameEntry::RoyalOrdinal:
            why = "a forename with the ordinal \"" + evidence + "\" (a sovereign's name, whose ordinal MARC 21 codes $b)";
            break;
        case ForenameEntry::Religion:
            why = "a forename with the term \"" + evidence + "\" (a name in religion or a saint's)";
            break;
    }
    return "100: the first indicator is " + (ind1 == " " ? std::string("blank") : ind1) + " (surname), but the name is " +
           why + "; the references were made from the forename";
}

bool NumberedNameInDirectOrder(const std::string& heading) {
    std::string text = TrimBlanks(heading);
    if (FirstChar(text) == kDelimiter) text = TrimBlanks(Mid(text, 3));
    const long at = InStr(text, kDelim);
    if (at == 0 || !Contains(Mid(text, at), Sf('b'))) return false;
    std::string name = TrimBlanks(Left(text, at - 1));
    if (LastChar(name) == ',') name = TrimBlanks(DropLast(name));
    return !name.empty() && !Contains(name, ",");
}
