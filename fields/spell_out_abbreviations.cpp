#include "fields/spell_out_abbreviations.h"

#include "record/text/text_helpers.h"

namespace {

// Positions count from 1, as the text toolkit counts them.
char At(const std::string& text, long position) {
    return position >= 1 && position <= static_cast<long>(text.size()) ? text[static_cast<size_t>(position - 1)]
                                                                        : '\0';
}


bool RomanLetter(char c) { return c == 'c' || c == 'l' || c == 'x' || c == 'v' || c == 'i'; }

// The count after an abbreviation: the longest beginning made of digits and hyphens (and of
// lower-case roman numeral letters once a count has opened with one). True when it holds a
// hyphen; `found` tells whether there was a count at all.
bool CountHasHyphen(const std::string& count, bool& roman, bool& found) {
    if (!count.empty() && RomanLetter(count[0])) roman = true;
    size_t end = 0;
    while (end < count.size() && (IsDigit(count[end]) || count[end] == '-' || (roman && RomanLetter(count[end])))) ++end;
    found = end > 0;
    return count.substr(0, end).find('-') != std::string::npos;
}

std::string WithoutBrackets(std::string text) {
    std::string out;
    for (char c : text)
        if (c != '[' && c != ']') out += c;
    return out;
}

}  // namespace

std::string SpellOutNoteAbbreviations(const std::string& /*language*/, const std::string& /*tag*/,
                                      const std::string& original, Utf8MarcRecordClass* /*record*/,
                                      bool /*flag1*/, const std::string& /*scriptSmallL*/,
                                      bool /*flag2*/) {
    long start = InStr(original, "--");
    if (start == 0) start = InStr(original, " (");
    if (start == 0) return original;
    std::string text = original;
    bool roman = false;

    // Pages, from the start point on.
    for (long k = InStrNoCase(text, "p.", start); k > 1; k = InStrNoCase(text, "p.", k + 1)) {
        const char before = At(text, k - 1);
        if (before == '.') {
            if (k <= 3) break;
            const char letter = At(text, k - 2), lead = At(text, k - 3);
            const bool opens = lead == '-' || lead == ' ';
            if ((letter == 'T' || letter == 't') && !opens) break;
            if (letter == 'T' && opens) text = SafeStuff(text, k - 2, 4, "Title page");
            else if (letter == 't' && opens) text = SafeStuff(text, k - 2, 4, "title page");
            if (text.size() >= 5 && text.compare(text.size() - 5, 5, " page") == 0) text += ".";
        } else if (before == ' ' || before == '(' || before == '[') {
            bool found = false;
            const bool range = CountHasHyphen(WithoutBrackets(TrimBlanks(Mid(text, k + 2))), roman, found);
            if (found) text = SafeStuff(text, k, 2, range ? "pages " : "page ");
        }
    }

    // Volumes, anywhere.
    for (long k = InStrNoCase(text, "vol."); k > 1; k = InStrNoCase(text, "vol.", k + 1)) {
        const char before = At(text, k - 1);
        if (before == '.' || before == ',') text = SafeStuff(text, k, 4, " volume");
        else if (before == ' ') text = SafeStuff(text, k, 4, "volume");
    }

    // Leaves, anywhere.
    for (long k = InStr(text, "l."); k > 1; k = InStr(text, "l.", k + 1)) {
        const char before = At(text, k - 1);
        std::string count;
        if (before == ' ') {
            count = TrimBlanks(Mid(text, k + 2));
        } else if (before == '(' || before == '[') {
            count = TrimBlanks(Mid(text, k + 2));
            const size_t close = count.find(before == '(' ? ')' : ']');
            if (close != std::string::npos) count = TrimBlanks(count.substr(0, close));
        } else {
            continue;
        }
        bool found = false;
        const bool range = CountHasHyphen(count, roman, found);
        if (found) text = SafeStuff(text, k, 2, range ? "leaves " : "leaf ");
    }
    return RemoveRepeatedCharacters(text, " ");
}
