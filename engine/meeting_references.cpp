// Meeting-name branch of the reference generator: 411 inversions that bring the
// meeting word or a qualifying word to the front.

#include "engine/corporate_forms.h"
#include "engine/engine_options.h"
#include "engine/engine_text.h"
#include "engine/heading_state.h"
#include "engine/heading_words.h"
#include "engine/reference_generator.h"
#include "engine/reference_lines.h"

namespace {

// Frequency, season and month words that never lead an inversion. A word is tested
// by containment in the whole text, so that the parts and abbreviations of these
// words ("MAR", "AN", "SEPT") count as well.
const char* const kFrequencyAndMonthWords =
    " ANNUAL BIENNIAL MONTHLY QUARTERLY SEMI BIANNUAL JANUARY FEBRUARY MARCH APRIL MAY JUNE "
    "JULY AUGUST SEPTEMBER OCTOBER NOVEMBER DECEMBER SUMMER WINTER FALL AUTUMN SPRING ";

bool IsNumberWord(const std::string& form) {
    const std::string t = TrimBlanks(form);
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return t == "0" || t[0] != '0';
}

// A number written with stops inside it, as a version or an edition ("4.0", "2.1.3"):
// a number too, so that the meeting word before it stays the final one.
bool IsDottedNumberWord(const std::string& text) {
    const std::string t = TrimBlanks(text);
    if (t.size() < 3 || t.front() < '0' || t.front() > '9' || t.back() < '0' || t.back() > '9') return false;
    bool stop = false;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '.') {
            if (t[i - 1] == '.') return false;
            stop = true;
        } else if (t[i] < '0' || t[i] > '9') {
            return false;
        }
    }
    return stop;
}

std::string Run(const WordArray& words, int from, int to, bool particleMode) {
    std::string out;
    bool longer = false;
    JoinWordRun(out, words, from, particleMode, longer, to);
    return out;
}

void AddMeetingLine(std::string& references, const WordArray& words, int split, int n,
                    bool particleMode, const std::string& tail) {
    // Words in capitals before the meeting's name are its sponsor's ("ACM SIGPLAN", "IEEE"):
    // the variant is the name without them, as LC keeps it, never the sponsor turned to the
    // end ("Conference on ..., ACM SIGPLAN").
    bool sponsor = split > 1;
    for (int i = 1; i < split && sponsor; ++i) sponsor = HasNoLowercaseLetter(WordAt(words, i).Text);
    AppendReferenceLine(references, "4112 " + Run(words, split, n, particleMode) +
                                        (sponsor ? std::string() : ", " + Run(words, 1, split - 1, particleMode)) +
                                        tail);
}

}  // namespace

void MeetingNameReferences(const std::string& heading, std::string& references) {
    HeadingEngineState& state = HeadingState();
    std::string tail;
    if (state.IsRdaRecord && EngineOption::RdaRotateConference()) {
        for (long at = InStr(heading, kDelim); at > 0; at = InStr(heading, kDelim, at + 1)) {
            const std::string code = Mid(heading, at + 1, 1);
            if (code == "n" || code == "d" || code == "c") {
                tail = Mid(heading, at);
                break;
            }
        }
    }
    std::string name = heading;
    for (char code : {'n', 'd', 'c'}) {
        const long at = InStr(name, Sf(code));
        if (at > 0) name = TrimBlanks(Left(name, at - 1));
    }
    if (LastChar(name) == ',') name = DropLast(name);

    WordArray words = MakeWordArray(25);
    int n = 0;
    std::string remaining;
    SplitHeadingWords(name, n, words, remaining, 25);

    bool made = false;
    BuildSpelledOutReference(references, "411", state.NewHeadingIndicators, made, words, n, tail);
    std::string joined, other;
    bool longer = false;
    BuildRoyalWordReference(joined, other, made, words, n, false, longer, references, "411",
                            state.NewHeadingIndicators, tail);

    // The meeting word.
    int c = 0;
    if (n >= 1 && IsConferenceWord(WordAt(words, 1).Norm)) {
        c = 1;
    } else {
        int v = n;
        while (v > 1 && (IsNumberWord(WordAt(words, v).Norm) || IsDottedNumberWord(WordAt(words, v).Text))) --v;
        if (v > 1 && IsConferenceWord(WordAt(words, v).Norm)) {
            c = v;
        } else {
            int a = 0;
            for (int i = 2; i <= n; ++i)
                if (IsConferenceWord(WordAt(words, i).Norm)) {
                    a = i;
                    break;
                }
            if (a > 0 && a < n) {
                c = a;
                int e = a;
                while (e < n && IsConferenceWord(WordAt(words, e + 1).Norm)) ++e;
                if (e < n) {
                    if (WordAt(words, e - 1).Norm != "RESEARCH")
                        AddMeetingLine(references, words, e, n, false, tail);
                    if (e != c && WordAt(words, c - 1).Norm != "RESEARCH")
                        AddMeetingLine(references, words, c, n, false, tail);
                }
            }
        }
    }

    // Qualifier inversions.
    if (c <= 1) return;
    bool prevNoLower = HasNoLowercaseLetter(WordAt(words, 1).Text);
    bool prevQualifier = false;
    IsMeetingQualifierWord(prevQualifier, WordAt(words, 1).Norm);
    const std::string first = WordAt(words, 1).Norm;
    for (int p = 2; p <= c - 1; ++p) {
        const WordRecord& word = WordAt(words, p);
        bool isQualifier = false;
        IsMeetingQualifierWord(isQualifier, word.Norm);
        bool noLower = !isQualifier && HasNoLowercaseLetter(word.Text);
        if (isQualifier || (prevNoLower && !noLower) || prevQualifier) {
            if (CharCategory(CharAt(word.Text, 1)) == "Ll") {
                noLower = false;
            } else if (!ContainsNonEmpty(kFrequencyAndMonthWords, word.Norm) && first != "AND") {
                const std::string& next = WordAt(words, p + 1).Norm;
                const bool excepted =
                    (word.Norm == "GROUP" && first == "EXPERT") ||
                    (word.Norm == "RESEARCH" && !first.empty() &&
                     ContainsNonEmpty("ADVANCED SUMMER WINTER SPRING FALL", first)) ||
                    ((word.Norm == "TOPICAL" || word.Norm == "WORKING") && next == "CONFERENCE") ||
                    (word.Norm == "STUDY" && first == "ADVANCED");
                if (!excepted) AddMeetingLine(references, words, p, n, noLower, tail);
            }
        }
        prevNoLower = noLower;
        prevQualifier = isQualifier;
    }
}
