#include "engine/transcription_search.h"

#include <exception>
#include <vector>

#include "engine/engine_options.h"
#include "engine/engine_text.h"
#include "engine/heading_state.h"
#include "engine/series_statement.h"
#include "engine/source_record.h"
#include "engine/text_utilities.h"

namespace {

struct StatementWord {
    std::string text;
    std::string norm;
    long writtenStart = 0;
    long matchStart = 0;
    // Where the word stands in the statement part, first and last octet: a found name is
    // quoted from the part with the source's own blanks and punctuation.
    long partFirst = 0;
    long partLast = 0;
};

struct Candidate {
    std::string text;
    bool fromHeading = false;
};

struct SearchModule {
    std::vector<StatementWord> words;  // rebuilt for each statement part
    std::string part;                  // the part the words were read from
    std::vector<Candidate> candidates;  // NameCandidates
};

SearchModule& SearchState() {
    static SearchModule module;
    return module;
}

std::string RemoveBlankAfterStops(const std::string& text) { return ReplaceAll(text, ". ", "."); }

// Word index of a position in the matching text: 1 + the blanks before it.
int WordIndexAt(const std::string& matching, long position) {
    if (position <= 0) return 1;
    return 1 + static_cast<int>(CountOf(Left(matching, position), ' '));
}

void BuildWordTable(const std::string& part, std::string& matching) {
    std::vector<StatementWord>& words = SearchState().words;
    words.clear();
    SearchState().part = part;
    matching.clear();
    std::string written;
    std::string word, norm;
    long first = 0, last = 0;
    const bool utf8 = EngineOption::Utf8Mode();
    auto finish = [&] {
        if (!norm.empty() && static_cast<int>(words.size()) < kMaxStatementWords) {
            StatementWord entry;
            if (!written.empty() && LastChar(written) != '-') written += ' ';
            entry.writtenStart = static_cast<long>(written.size()) + 1;
            written += word;
            if (!matching.empty()) matching += ' ';
            entry.matchStart = static_cast<long>(matching.size()) + 1;
            matching += norm;
            entry.text = word;
            entry.norm = norm;
            entry.partFirst = first;
            entry.partLast = last;
            words.push_back(entry);
        }
        word.clear();
        norm.clear();
    };
    auto add = [&](const std::string& ch, long at) {
        if (word.empty()) first = at;
        word += ch;
        last = at + static_cast<long>(ch.size()) - 1;
    };
    for (long p = 1; p <= static_cast<long>(part.size());) {
        if (static_cast<int>(words.size()) >= kMaxStatementWords) break;
        const int octets = utf8 ? Utf8CharOctets(part, p) : 1;
        const std::string ch = Mid(part, p, octets);
        const long at = p;
        p += octets;
        if (ch == " ") {
            finish();
            if (Mid(part, p, 2) == "- ") p += 2;
            continue;
        }
        if (ch == ".") {
            add(ch, at);
            finish();
            continue;
        }
        bool ends = false;
        if (utf8) {
            const char k = CharCategory(ch)[0];
            if (k == 'P') ends = ch != "-" && ch != "'";
            else ends = k == 'C' || k == 'S' || k == 'Z';
        } else {
            ends = ContainsNonEmpty("!@#$%&*()_=+[{]}\\|;:'<>?,./\"", ch);
        }
        if (ends) {
            finish();
            continue;
        }
        add(ch, at);
        if (ch != "?") norm += NormV(ch);
    }
    finish();
}

// "J. R. Quarnby" becomes "J.R. Quarnby": the blank between two initials goes; every
// other blank and mark of the source stays ("P.-J. Proudhon", "Κωνστ. Ι. Μαρούδης").
std::string CloseUpInitials(const std::string& text) {
    std::string out;
    const auto upper = [&](size_t k) { return text[k] >= 'A' && text[k] <= 'Z'; };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' && i >= 2 && i + 2 < text.size() && text[i - 1] == '.' && upper(i - 2) &&
            (i < 3 || text[i - 3] == ' ' || text[i - 3] == '.') && upper(i + 1) && text[i + 2] == '.')
            continue;
        out += text[i];
    }
    return out;
}

// Joins the words of the run first..last into the found name.
std::string JoinSpan(int first, int last, int surnameIndex, const std::string& forenamesMatch,
                     const std::string& surnameMatch) {
    const std::vector<StatementWord>& words = SearchState().words;
    const int count = static_cast<int>(words.size());
    if (first < 1) first = 1;
    while (last >= 1 && last < count && LastChar(words[static_cast<size_t>(last - 1)].text) == '-') ++last;
    if (last > count) last = count;
    std::string out;
    bool conjunctionMet = false;
    bool changed = false;  // a word left out or shortened: the run is no longer a quotation
    std::string previous;
    for (int i = first; i <= last; ++i) {
        const StatementWord& w = words[static_cast<size_t>(i - 1)];
        if (w.norm == "AND" || w.norm == "ET" || w.norm == "UND" || w.text == "&") conjunctionMet = true;
        if (conjunctionMet && i < surnameIndex) {
            changed = true;
            continue;
        }
        std::string text = w.text;
        if (StartsWith(text, "d'") || StartsWith(text, "D'")) {
            const std::string rest = NormV(Mid(text, 3));
            if (!rest.empty() && (StartsWith(forenamesMatch, rest) || StartsWith(surnameMatch, rest))) {
                text = Mid(text, 3);
                changed = true;
            }
        }
        const bool initials = previous.size() == 2 && LastChar(previous) == '.' &&
                              text.size() == 2 && LastChar(text) == '.';
        if (!out.empty() && LastChar(out) != '-' && !initials) out += ' ';
        out += text;
        previous = text;
    }
    if (!changed && first <= last && last <= count) {
        // The run as the source prints it ("P.-J. Proudhon", "Κωνστ. Ι. Μαρούδης"); only
        // the blank between two initials is closed up ("J. R." becomes "J.R.").
        const StatementWord& a = words[static_cast<size_t>(first - 1)];
        const StatementWord& z = words[static_cast<size_t>(last - 1)];
        const std::string quoted = Mid(SearchState().part, a.partFirst, z.partLast - a.partFirst + 1);
        out = CloseUpInitials(quoted);
        out = CollapseBlanks(out);
    }
    if (EndsWithAnyOf(out, ".,")) out = DropLast(out);
    return out;
}

void AddCandidate(std::string text, bool fromHeading) {
    if (EndsWithAnyOf(text, ";,")) text = DropLast(text);
    if (const long dots = InStrRev(text, "..."); dots > 0) text = Left(text, dots - 1);
    if (EndsWith(text, "'s")) text = Left(text, static_cast<long>(text.size()) - 2);
    text = TrimBlanks(text);
    SearchState().candidates.push_back({text, fromHeading});
}

}  // namespace

int MatchNameInStatementWords(std::string& examinedText, const std::string& partMatchingText,
                              std::string& /*scratch*/, std::string& found,
                              const std::string& surnameMatch, const std::string& forenamesMatch,
                              const std::string& forenames, const std::string& surname,
                              int wordCount) {
    std::vector<Candidate>& candidates = SearchState().candidates;
    candidates.clear();
    std::string m = partMatchingText + " ";
    examinedText = m;
    if (surnameMatch.empty() || wordCount == 0) return 0;
    std::string initials;
    if (Contains(forenamesMatch, " ")) {
        std::string rest = forenamesMatch;
        while (!rest.empty()) {
            const std::string w = SplitAtFirst(rest, " ");
            if (!w.empty()) initials += (initials.empty() ? "" : " ") + CharAt(w, 1);
        }
    }
    const long surnameBlanks = CountOf(surnameMatch, ' ');
    const std::string fromHeading = surname + " " + RemoveBlankAfterStops(forenames);
    // The name in the heading's order stands in the part as it is ("QUARNBY Anna"), or
    // it is no quotation of the source ("Léonard de Vinci" is not "Léonard, de Vinvi").
    const bool headingOrderInPart =
        Contains(" " + partMatchingText + " ", " " + surnameMatch + " " + forenamesMatch + " ");
    const std::string firstForename = Left(forenamesMatch, InStr(forenamesMatch + " ", " ") - 1);
    for (int pass = 0; pass < 2; ++pass) {
        const long at = InStr(m, surnameMatch + " ");
        if (at == 0) break;
        const long surnameEnd = at + static_cast<long>(surnameMatch.size());
        const int surnameIndex = WordIndexAt(m, at);
        // Mark this occurrence so that the second pass finds the next one.
        if (surnameMatch.size() >= 2) m[static_cast<size_t>(at)] = '\x01';
        if (forenamesMatch.empty()) {
            AddCandidate(surname, false);
            continue;
        }
        const std::string before = Left(m, at - 1);
        long start = InStrRev(before, forenamesMatch + " ");
        if (start == 0 && !initials.empty()) start = InStrRev(before, initials + " ");
        if (start == 0 && forenamesMatch.size() >= 2 && forenamesMatch[1] == ' ')
            start = InStrRev(before, forenamesMatch.substr(0, 1) + " ");
        if (start > 0) {
            AddCandidate(JoinSpan(WordIndexAt(m, start), surnameIndex + static_cast<int>(surnameBlanks),
                                  surnameIndex, forenamesMatch, surnameMatch),
                         false);
            continue;
        }
        const std::string after = Mid(m, surnameEnd);
        const long follows = InStr(after, forenamesMatch);
        if (follows >= 1 && follows <= 3) {
            if (headingOrderInPart) {
                AddCandidate(fromHeading, true);
                HeadingState().TranscriptionMatchFlag = true;
            }
            continue;
        }
        if (InStr(m, surnameMatch + " ", surnameEnd) > 0) continue;
        if (firstForename.size() >= 2) {
            const long s = InStrRev(before, firstForename);
            if (s > 0) {
                AddCandidate(JoinSpan(WordIndexAt(m, s), surnameIndex + static_cast<int>(surnameBlanks),
                                      surnameIndex, forenamesMatch, surnameMatch),
                             false);
            } else if (const long f = InStr(after, firstForename); f >= 1 && f <= 3 && headingOrderInPart) {
                AddCandidate(fromHeading, true);
                HeadingState().TranscriptionMatchFlag = true;
            }
            continue;
        }
        const std::string four = Left(forenamesMatch, 4);
        if (const long f = InStr(after, four); f >= 1 && f <= 3) {
            const int last = WordIndexAt(m, surnameEnd + f - 1) + static_cast<int>(surnameBlanks);
            AddCandidate(JoinSpan(surnameIndex, last, surnameIndex, forenamesMatch, surnameMatch), false);
            continue;
        }
        for (long len = 4; len >= 1; --len) {
            const std::string prefix = Left(forenamesMatch, len);
            // The last word before the surname that begins with the prefix.
            long s = InStrRev(before, " " + prefix);
            s = s > 0 ? s + 1 : (StartsWith(before, prefix) ? 1 : 0);
            if (s > 0) {
                AddCandidate(JoinSpan(WordIndexAt(m, s), surnameIndex + static_cast<int>(surnameBlanks),
                                      surnameIndex, forenamesMatch, surnameMatch),
                             false);
                break;
            }
        }
    }
    if (candidates.empty()) return 0;
    found = candidates.front().text;
    for (const Candidate& c : candidates)
        if (!c.fromHeading) {
            found = c.text;
            break;
        }
    return 1;
}

namespace {

// True when the text ends a sentence (a word of two letters or more closed by a full
// stop), joins names ("&", "and", "et", "und") before its last word, or crosses the
// punctuation that parts a title from its other title or its statement ("Dr. Sam: Johnson,
// detector" names nobody "Sam: Johnson").
bool SpanCrossesAnotherName(const std::string& text) {
    if (text.find_first_of(":;=/") != std::string::npos) return true;
    const std::string upper = " " + UpperAscii(text) + " ";
    for (const char* joiner : {" & ", " AND ", " ET ", " UND "})
        if (upper.find(joiner) != std::string::npos) return true;
    for (size_t at = text.find(". "); at != std::string::npos; at = text.find(". ", at + 1)) {
        size_t start = at;
        while (start > 0 && text[start - 1] != ' ' && text[start - 1] != '.' && text[start - 1] != kDelimiter) --start;
        if (at - start >= 2 && IsLowerLetter(std::string(1, text[at - 1]))) return true;
    }
    return false;
}

// The whole statement searched for the surname when no part gave a name.
std::string SearchWholeStatement(const std::string& statement, const std::string& surname,
                                 const std::string& forenames) {
    long at = InStrNoCase(statement, surname);
    if (at > 0 && InStrNoCase(forenames, surname) > 0) at = InStrNoCase(statement, surname, at + 1);
    if (at <= 0) return {};
    // A surname that opens the statement is a name written surname first ("Chang Tong-sik",
    // as Korean, Chinese and Japanese names are): only the forenames after it can match.
    if (at == 1 && forenames.empty()) return {};
    if (forenames.empty()) return surname;
    const std::string before = at > 1 ? Left(statement, at - 1) : std::string();
    const std::string upperBefore = UpperAscii(before);
    const std::string upperForenames = UpperAscii(forenames);
    const std::string initial = Left(upperForenames, 1) + ".";
    // Only where a word begins: "RE" of "René" is not the "re" inside "Perenty".
    const auto wordStart = [&](long at) {
        return at == 1 || (at > 1 && (upperBefore[static_cast<size_t>(at - 2)] == ' ' ||
                                      (at > 2 && upperBefore[static_cast<size_t>(at - 3)] == kDelimiter)));
    };
    const auto lastAtWordStart = [&](const std::string& needle) {
        long last = 0;
        for (long at = InStr(upperBefore, needle); at > 0; at = InStr(upperBefore, needle, at + 1))
            if (wordStart(at)) last = at;
        return last;
    };
    const auto firstAtWordStart = [&](const std::string& needle) {
        for (long at = InStr(upperBefore, needle); at > 0; at = InStr(upperBefore, needle, at + 1))
            if (wordStart(at)) return at;
        return 0L;
    };
    long start = lastAtWordStart(upperForenames);
    if (start == 0) {
        const long four = firstAtWordStart(Left(upperForenames, 4));
        const long dotted = lastAtWordStart(initial);
        start = std::max(four, dotted);
    }
    for (long len = 4; start == 0 && len >= 2; --len) start = lastAtWordStart(Left(upperForenames, len));
    if (start == 0) start = lastAtWordStart(initial);
    if (start > 0) {
        while (start > 1 && before[static_cast<size_t>(start - 2)] != ' ' &&
               before[static_cast<size_t>(start - 2)] != kDelimiter)
            --start;
        if (start > 1 && before[static_cast<size_t>(start - 2)] == kDelimiter) ++start;  // the code
        // Words that reach the surname across the end of a sentence or across a joining
        // word are another person's ("Ronald Hudson. The Browning"): nothing found.
        if (SpanCrossesAnotherName(Mid(before, start))) return {};
        std::string text = Mid(statement, start, at + static_cast<long>(surname.size()) - start);
        text = TrimBlanks(CollapseBlanks(RemoveDelimiters(text)));
        return CloseUpInitials(text);
    }
    const std::string after = UpperAscii(Mid(statement, at + static_cast<long>(surname.size())));
    if (const long f = InStr(after, upperForenames); f >= 1 && f <= 3) {
        HeadingState().TranscriptionMatchFlag = true;
        return surname + " " + RemoveBlankAfterStops(forenames);
    }
    long f = InStr(after, Left(upperForenames, 4));
    if (!(f >= 1 && f <= 3)) f = InStr(after, initial);
    if (f >= 1 && f <= 3) {
        HeadingState().TranscriptionMatchFlag = true;
        const std::string rest = Mid(statement, at + static_cast<long>(surname.size()) + f - 1);
        return surname + " " + Left(rest, InStr(rest + " ", " ") - 1);
    }
    return {};
}

// The statement of responsibility that names one person only, whose last word is the
// heading's surname spelt otherwise (a romanization of another system or another
// language's, "Dzhon Ronalʹd Ruėl Tolkin" for "Tolkien, J. R. R.") and whose words before it
// are as many as the heading's forenames: the name as the source prints it. Words before
// the name in lower case ("by") are the statement's, not the name's. Empty otherwise.
std::string NameInAnotherSpelling(const std::string& statement245, const std::string& surname,
                                  const std::string& forenames) {
    const long c = InStr(statement245, Sf('c'));
    if (c == 0 || surname.empty() || forenames.empty()) return {};
    std::string text = TrimBlanks(TextBeforeDelimiter(Mid(statement245, c + 2)));
    while (EndsWithAnyOf(text, ".,;:/ ")) text = TrimBlanks(DropLast(text));
    if (text.empty() || SpanCrossesAnotherName(text) || text.find_first_of(",()[]") != std::string::npos) return {};
    std::vector<std::string> words;
    for (std::string rest = text; !rest.empty();) {
        std::string word = TrimBlanks(SplitAtFirst(rest, " "));
        rest = TrimBlanks(rest);
        if (word.empty()) continue;
        if (words.empty() && IsLowerLetter(Left(word, 1))) continue;
        if (IsLowerLetter(Left(word, 1))) return {};
        words.push_back(word);
    }
    // The forenames counted as written: "J. R. R." and "J.R.R." are three.
    int given = 0;
    for (std::string rest = ReplaceAll(forenames, ".", ". "); !rest.empty();) {
        const std::string word = TrimBlanks(SplitAtFirst(rest, " "));
        rest = TrimBlanks(rest);
        if (!word.empty() && word != ".") ++given;
    }
    if (words.size() < 2 || static_cast<int>(words.size()) != given + 1) return {};
    if (!SurnameSpelledOtherwise(words.back(), surname)) return {};
    const long start = InStr(text, words.front());
    return start > 0 ? Mid(text, start) : std::string();
}

}  // namespace

bool FindTitleInSeriesStatement(const std::string& heading, std::string& found) {
    found.clear();
    if (heading.empty()) return false;
    const std::string h = NormV(heading);
    std::string list = HeadingState().SeriesStatementList;
    while (!list.empty()) {
        const std::string statement = SeriesStatementText(SplitAtFirst(list, "\n"));
        const std::string s = NormV(statement);
        if (s.size() > h.size() && EndsWith(s, h) &&
            IsInitialArticle(TrimBlanks(Left(s, static_cast<long>(s.size() - h.size()))))) {
            found = statement;
            if (EndsWithAnyOf(found, ";,")) found = DropLast(found);
            found = TrimBlanks(found);
            return false;
        }
    }
    std::string text = DropLeadingCode(heading);
    if (const long t = InStr(text, Sf('t')); t > 0) text = Mid(text, t + 2);
    if (const long q = InStr(text, " ("); q > 0) text = Left(text, q - 1);
    text = RemoveRepeatedCharacters(TrimBlanks(text), ' ');
    bool metF = false;
    for (long at = InStr(text, kDelim); at > 0; at = InStr(text, kDelim)) {
        if (Mid(text, at + 1, 1) == "f") {
            metF = true;
            break;
        }
        text = Left(text, at - 1) + " " + Mid(text, at + 2);
    }
    bool fromTraced = false;
    if (metF) {
        const std::string& traced = TracedSeriesText();
        if (Contains(traced, "||")) {
            found.clear();
            return false;
        }
        text = ReplaceAll(traced, Sf('a'), " ");
        if (const long v = InStr(text, Sf('v')); v > 0) text = Left(text, v - 1);
        if (const long x = InStr(text, Sf('x')); x > 0) text = Left(text, x - 1);
        text = RemoveRepeatedCharacters(TrimBlanks(RemoveDelimiters(text)), ' ');
        fromTraced = true;
    }
    if (EndsWithAnyOf(text, ",:;")) text = DropLast(text);
    found = TrimBlanks(text);
    return fromTraced;
}

namespace {

// A word that may stand inside a body's name as printed: capitalized, or a word that
// joins the parts of a name ("of", "and", "&").
bool NameWord(const std::string& word) {
    static const std::vector<std::string> kJoining{"of", "and", "&", "for", "on", "the", "in", "de", "du", "des",
                                                    "la", "le", "et", "für", "und", "der", "y", "e"};
    if (word.empty()) return false;
    for (const std::string& joining : kJoining)
        if (word == joining) return true;
    const unsigned char first = static_cast<unsigned char>(word[0]);
    if (first >= 'A' && first <= 'Z') return true;
    if (first < 0x80) return false;
    const std::string category = CharCategory(word.substr(0, static_cast<size_t>(Utf8OctetCountOf(first))));
    return category == "Lu" || category == "Lt";
}

bool AllNameWords(const std::string& text) {
    std::string rest = TrimBlanks(text);
    if (rest.empty()) return false;
    for (std::string word; !rest.empty();) {
        word = TrimBlanks(SplitAtFirst(rest, " "));
        if (!word.empty() && !NameWord(word)) return false;
    }
    return true;
}

std::string WithoutClosingMarks(std::string text) {
    text = TrimBlanks(text);
    while (!text.empty() && EndsWithAnyOf(text, " /:;,.=")) text = TrimBlanks(DropLast(text));
    return text;
}

}  // namespace

// The body's name as the statement prints it around the words found: a parent named
// before them or after them, joined by a comma ("U.S. Dept. of State, Bureau of
// International Information Programs"), is part of the quotation; other words of the
// statement ("hearing before the", "in cooperation with ...") are not. Only a statement
// of responsibility ($c of the 245) or a publisher ($b of the 26X) is read so;
// elsewhere the words found stand alone. Empty when the words are in neither.
std::string BodyNameAsPrinted(const std::string& statement, char code, const std::string& found) {
    if (found.empty()) return {};
    // A statement that does not open with a delimiter opens with its $a.
    char partCode = 'a';
    for (std::string rest = statement; !rest.empty();) {
        const std::string part = SplitAtFirst(rest, kDelim);
        const char thisCode = partCode;
        partCode = FirstChar(rest);
        if (!rest.empty()) rest = Mid(rest, 2);
        if (part.empty() || thisCode != code) continue;
        for (std::string segments = part; !segments.empty();) {
            const std::string segment = WithoutClosingMarks(SplitAtFirst(segments, " ; "));
            const long at = InStr(segment, found);
            if (at == 0) continue;
            std::string quoted = found;
            const std::string before = Left(segment, at - 1);
            if (EndsWith(before, ", ") && AllNameWords(Left(before, static_cast<long>(before.size()) - 2)))
                quoted = before + quoted;
            const std::string after = Mid(segment, at + static_cast<long>(found.size()));
            if (StartsWith(after, ", ") && AllNameWords(Mid(after, 3))) quoted += after;
            return WithoutClosingMarks(quoted);
        }
    }
    return {};
}

int FindHeadingInTranscription(const std::string& heading, const std::string& kind,
                               const std::string& surnameIn, const std::string& forenamesIn,
                               std::string& found, const std::string& statement245,
                               const std::string& statement250, const std::string& statement26X,
                               std::string& title, std::string& titleMatchingForm,
                               std::string& examinedText) {
    found.clear();
    if (kind == "A") {
        FindTitleInSeriesStatement(heading, found);
        return 0;
    }
    if (kind == "C") {
        std::string text = DropLeadingCode(heading);
        if (HeadingState().NewHeadingKind == "11") {
            long cut = InStr(text, Sf('n'));
            if (cut == 0) cut = InStr(text, Sf('d'));
            if (cut == 0) cut = InStr(text, Sf('c'));
            if (cut > 1) text = TrimBlanks(Left(text, cut - 1));
        }
        const std::string search = ReplaceAll(statement245 + statement26X + statement250,
                                              std::string(1, kEndOfField), " ");
        // A source that names the body with its parent ("Simon & Schuster Children's
        // Publishing Division") is quoted whole, not cut to the lowest unit.
        std::vector<std::string> units;
        std::string whole;
        for (std::string rest = text; !rest.empty();) {
            std::string unit = TrimBlanks(SplitAtFirst(rest, kDelim));
            if (!rest.empty()) rest = Mid(rest, 2);
            if (EndsWithAnyOf(unit, ",.")) unit = TrimBlanks(DropLast(unit));
            if (unit.empty()) continue;
            units.push_back(unit);
            whole += (whole.empty() ? "" : " ") + unit;
        }
        if (const long last = InStrRev(text, kDelim); last > 0) {
            text = Mid(text, last + 2);
            if (EndsWithAnyOf(text, ",.")) text = DropLast(text);
            text = TrimBlanks(text);
            if (ContainsNonEmpty(search, whole)) text = whole;
        }
        if (!text.empty() && ContainsNonEmpty(search, text)) {
            found = text;
        } else if (const long paren = InStr(text, "("); paren > 0) {
            const std::string shorter = TrimBlanks(Left(text, paren - 1));
            if (!shorter.empty() && ContainsNonEmpty(search, shorter)) found = shorter;
        }
        // Named only in the publication statement, the body is quoted from the imprint.
        const bool inTitleOrEdition = ContainsNonEmpty(statement245, found) || ContainsNonEmpty(statement250, found);
        HeadingState().BodyFoundInImprint = !found.empty() && !inTitleOrEdition;
        const std::string printed = inTitleOrEdition ? BodyNameAsPrinted(statement245, 'c', found)
                                                     : BodyNameAsPrinted(statement26X, 'b', found);
        if (!printed.empty()) found = printed;
        // A unit the source names with its parent after it ("the Subcommittee on Trade of the
        // Committee on Ways and Means"): the quotation takes the parent as printed.
        if (!found.empty() && units.size() >= 2 && found == units.back()) {
            for (const char* joining : {" of the ", " of "}) {
                const std::string withParent = found + joining + units[units.size() - 2];
                if (ContainsNonEmpty(search, withParent)) {
                    found = withParent;
                    break;
                }
            }
        }
        return 0;
    }
    // Kind "B": personal names.
    try {
        const std::string surname = ReplaceAll(ReplaceAll(surnameIn, "[", ""), "]", "");
        const std::string forenames = ReplaceAll(ReplaceAll(forenamesIn, "[", ""), "]", "");
        title.clear();
        titleMatchingForm.clear();
        if (const long c = InStr(heading, Sf('c')); c > 0) {
            title = TrimBlanks(TextBeforeDelimiter(Mid(heading, c + 2)));
            titleMatchingForm = NormV(title);
        }
        std::string statement;
        if (const long c = InStr(statement245, Sf('c')); c > 0) {
            const long next = InStr(statement245, kDelim, c + 2);
            const std::string responsibility = next > 0 ? Mid(statement245, c, next - c) : Mid(statement245, c);
            statement = responsibility + " " + Left(statement245, c - 1) +
                        (next > 0 ? Mid(statement245, next) : std::string());
        } else {
            statement = statement245;
        }
        if (!statement250.empty()) statement += Sf('a') + statement250;
        statement += Sf('a') + statement26X;
        statement = ReplaceAll(statement, std::string(1, kEndOfField), " ");
        statement = DropLeadingCode(statement);

        const std::string surnameMatch = PersonalNameNormalForm(surname);
        const std::string forenamesMatch = PersonalNameNormalForm(forenames);
        std::string rest = statement;
        while (true) {
            std::string part = SplitAtFirst(rest, kDelim);
            std::string matching;
            BuildWordTable(part, matching);
            std::string scratch;
            if (MatchNameInStatementWords(examinedText, matching, scratch, found, surnameMatch,
                                          forenamesMatch, forenames, surname,
                                          static_cast<int>(SearchState().words.size())) == 1)
                return 0;
            if (rest.empty()) break;
            rest = Mid(rest, 2);  // the code after the delimiter
        }
        found = SearchWholeStatement(statement, surname, forenames);
        if (found.empty()) found = NameInAnotherSpelling(statement245, surname, forenames);
    } catch (const std::exception&) {
        // The search ends with what it has found.
    }
    return 0;
}
