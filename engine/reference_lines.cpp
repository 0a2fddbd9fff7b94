#include "engine/reference_lines.h"

#include "engine/engine_text.h"
#include "engine/heading_state.h"

void AppendReferenceLine(std::string& references, const std::string& line) {
    if (!references.empty()) references += "|>";
    references += line;
}

std::string ReferenceKey(const std::string& text) { return NormV(RemoveDelimiters(text)); }

namespace {
bool BeginsWithCode(const std::string& text, char code) {
    return text.size() >= 2 && text[0] == kDelimiter && text[1] == code;
}
}  // namespace

void AddPersonalNameReference(std::string& references, std::string& keys,
                              const std::string& indicators, const std::string& surname,
                              const std::string& forenames, const std::string& fuller,
                              const std::string& trailing, const std::string& others,
                              bool hasTitle, bool includeOthers, const std::string& titleSlot) {
    std::string line;
    if (Left(indicators, 1) == "3") line = "4003 ";
    else line = surname.empty() ? "4000 " : "4001 ";
    if (!surname.empty()) {
        line += surname;
        if (!forenames.empty()) line += ", " + forenames;
    } else {
        line += forenames;
    }

    if (includeOthers && !others.empty()) {
        if (BeginsWithCode(others, 'c')) {
            if (FirstChar(TrimBlanks(Mid(others, 3))) == '(') {
                if (LastChar(line) == ',') line = DropLast(line);
            } else if (LastChar(line) != ',') {
                line += ",";
            }
        }
        line += others;
    }

    // A fuller form cut from a list of words keeps no comma of that list: "(Frère)".
    std::string fullerText = fuller;
    while (LastChar(fullerText) == ',') fullerText = TrimBlanks(DropLast(fullerText));
    if (!fullerText.empty()) line += Sf('q') + "(" + fullerText + ")";

    if (!trailing.empty()) {
        // A word that kept its comma meets a trailing part that brings its own.
        line = TrimTrailingBlanks(line);
        if (FirstChar(trailing) == ',' && LastChar(line) == ',') line = DropLast(line);
        if (BeginsWithCode(trailing, 'c') && FirstChar(TrimBlanks(Mid(trailing, 3))) == '(') {
            if (LastChar(line) == ',') line = DropLast(line);
        } else if (FirstChar(trailing) != ',' && LastChar(line) != ',') {
            line += ", ";
        }
        line += trailing;
        if (hasTitle && !titleSlot.empty()) {
            const long c = InStrRev(line, Sf('c'));
            if (c > 0) {
                const long next = InStr(line, kDelim, c + 2);
                if (next > 0) {
                    long at = next;
                    if (line[static_cast<size_t>(at - 2)] == ',') --at;
                    const char before = at >= 2 ? line[static_cast<size_t>(at - 2)] : '\0';
                    const std::string insert =
                        (before == '-' || before == '\'') ? titleSlot : " " + titleSlot;
                    line.insert(static_cast<size_t>(at - 1), insert);
                } else {
                    if (!EndsWithAnyOf(line, "-'")) line += ' ';
                    line += titleSlot;
                }
            }
        }
    }

    const std::string form = ReferenceKey(Mid(line, 5));
    const size_t blank = form.find(' ');
    if (blank != std::string::npos && InWordList(kNobilityTitleList, form.substr(0, blank)))
        return;
    const std::string key = "*" + ReferenceKey(Mid(line, 6)) + "*";
    if (ContainsNonEmpty(keys, key)) return;
    keys += key;
    AppendReferenceLine(references, line);
}

bool IsInitialsOnly(const std::string& word) {
    std::string text = word;
    for (;;) {
        const long at = InStr(text, ".");
        if (at == 1) {
            text = Mid(text, 2);
            if (text.empty()) return false;
        } else if (at == 2) {
            text = Mid(text, 3);
            if (text.empty()) return true;
        } else {
            return false;
        }
    }
}

void MatchWordNumbers(int& first, int& second, const std::string& text,
                      const std::string& phraseA, const std::string& phraseB) {
    const std::string* phrase = &phraseA;
    if (first < second) {
        HeadingState().TranscriptionMatchFlag = true;
        std::swap(first, second);
        phrase = &phraseB;
    }
    auto wordNumber = [&](int p) {
        if (p <= 0) return 1;
        return 1 + static_cast<int>(CountOf(Left(text, p), ' '));
    };
    first = wordNumber(first);
    second = wordNumber(second);
    first += static_cast<int>(CountOf(*phrase, ' '));
}

void DropFinalPunctuation(std::string& text) {
    if (EndsWithAnyOf(text, ".,:;/=")) text = TrimBlanks(DropLast(text));
}
