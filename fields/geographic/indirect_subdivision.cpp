/*
 * Turns the closing qualifier of a geographic heading into the text of a 781 and the area codes of
 * a 043. Generate781 splits the first 151 into a place name and its qualifier, then looks the
 * qualifier up in a term table read from the configuration file, which has to be loaded first.
 * When the whole qualifier is unknown, the methods of Work try smaller parts of it, or the broader
 * places of the record, one after another, sharing one pattern and one code list. The place name
 * goes into the pattern last, after the qualifier has been worked in.
 */
#include "fields/geographic/indirect_subdivision.h"

#include <sstream>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/events.h"
#include "platform/files.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"
#include "settings/configuration_notices.h"

namespace IndirectSubdivision {
namespace {

constexpr const char* kFileName = "ConfigurationFile781.txt";

// In a pattern, "|" stands for the subfield delimiter, "%" for the place name and "(%)" for the
// qualifier text; "|zIllinois|z%" is the plainest shape. Either member may stay empty when the
// file gives only the other.
struct Entry {
    std::string Pattern;
    std::string Candidate043;
};

// Terms maps a term to its index in Entries, not to a pointer, so the index still holds after the
// vector grows and moves its elements. The two must be filled and emptied together.
struct ModuleState {
    bool Loaded = false;
    std::vector<Entry> Entries;
    std::unordered_map<std::string, size_t> Terms;
};

// One table serves the whole process, built on the first call, so a loaded table is shared by all
// records that come after.
ModuleState& State() {
    static ModuleState state;
    return state;
}

using SpecialCharacter = std::string (Utf8MarcRecordClass::*)();

// Name is compared exactly with a normalized label name, so it has to be spelled as NormString
// returns it: capitals without blanks.
struct Label {
    const char* Name;
    SpecialCharacter Character;
};

const Label kLabels[] = {
    {"ACUTE", &Utf8MarcRecordClass::MarcAcute},
    {"AELOWER", &Utf8MarcRecordClass::MarcAELower},
    {"AEUPPER", &Utf8MarcRecordClass::MarcAEUpper},
    {"ALIF", &Utf8MarcRecordClass::MarcAlif},
    {"ANGSTROM", &Utf8MarcRecordClass::MarcAngstrom},
    {"AYN", &Utf8MarcRecordClass::MarcAyn},
    {"BREVE", &Utf8MarcRecordClass::MarcBreve},
    {"CANDRABINDU", &Utf8MarcRecordClass::MarcCandrabindu},
    {"CEDILLA", &Utf8MarcRecordClass::MarcCedilla},
    {"CEDILLARIGHT", &Utf8MarcRecordClass::MarcCedillaRight},
    {"CIRCLEBELOW", &Utf8MarcRecordClass::MarcCircleBelow},
    {"CIRCUMFLEX", &Utf8MarcRecordClass::MarcCircumflex},
    {"COMMAHIGHCENTERED", &Utf8MarcRecordClass::MarcCommaHighCentered},
    {"COMMAHIGHOFFCENTER", &Utf8MarcRecordClass::MarcCommaHighOffCenter},
    {"DOTABOVE", &Utf8MarcRecordClass::MarcDotAbove},
    {"DOTBELOW", &Utf8MarcRecordClass::MarcDotBelow},
    {"DOTBELOWDOUBLE", &Utf8MarcRecordClass::MarcDotBelowDouble},
    {"DOTMIDDLE", &Utf8MarcRecordClass::MarcDotMiddle},
    {"DSLASHLOWER", &Utf8MarcRecordClass::MarcDSlashLower},
    {"DSLASHUPPER", &Utf8MarcRecordClass::MarcDSlashUpper},
    {"ETH", &Utf8MarcRecordClass::MarcEth},
    {"GRAVE", &Utf8MarcRecordClass::MarcGrave},
    {"HACEK", &Utf8MarcRecordClass::MarcHacek},
    {"HOOKLEFT", &Utf8MarcRecordClass::MarcHookLeft},
    {"HOOKRIGHT", &Utf8MarcRecordClass::MarcHookRight},
    {"IDOTLESS", &Utf8MarcRecordClass::MarcIDotless},
    {"LIGATURELEFT", &Utf8MarcRecordClass::MarcLigatureLeft},
    {"LIGATURERIGHT", &Utf8MarcRecordClass::MarcLigatureRight},
    {"LSCRIPT", &Utf8MarcRecordClass::MarcLScript},
    {"LSLASHLOWER", &Utf8MarcRecordClass::MarcLSlashLower},
    {"LSLASHUPPER", &Utf8MarcRecordClass::MarcLSlashUpper},
    {"MACRON", &Utf8MarcRecordClass::MarcMacron},
    {"MIAGKIIZNAK", &Utf8MarcRecordClass::MarcMiagkiiZnak},
    {"OELOWER", &Utf8MarcRecordClass::MarcOELower},
    {"OEUPPER", &Utf8MarcRecordClass::MarcOEUpper},
    {"OHOOKLOWER", &Utf8MarcRecordClass::MarcOHookLower},
    {"OHOOKUPPER", &Utf8MarcRecordClass::MarcOHookUpper},
    {"OSLASHLOWER", &Utf8MarcRecordClass::MarcOSlashLower},
    {"OSLASHUPPER", &Utf8MarcRecordClass::MarcOSlashUpper},
    {"THORNLOWER", &Utf8MarcRecordClass::MarcThornLower},
    {"THORNUPPER", &Utf8MarcRecordClass::MarcThornUpper},
    {"TILDE", &Utf8MarcRecordClass::MarcTilde},
    {"TILDEDOUBLELEFT", &Utf8MarcRecordClass::MarcTildeDoubleLeft},
    {"TILDEDOUBLERIGHT", &Utf8MarcRecordClass::MarcTildeDoubleRight},
    {"TVERDIIZNAK", &Utf8MarcRecordClass::MarcTverdiiZnak},
    {"UHOOKLOWER", &Utf8MarcRecordClass::MarcUHookLower},
    {"UHOOKUPPER", &Utf8MarcRecordClass::MarcUHookUpper},
    {"UMLAUT", &Utf8MarcRecordClass::MarcUmlaut},
    {"UPADHMANIYA", &Utf8MarcRecordClass::MarcUpadhmaniya},
};

// "{name}" of a known label becomes its character; unknown names stay as written. A "{"
// with no "}" after it takes the rest of the line as its name.
std::string ConvertLabels(Utf8MarcRecordClass& record, std::string text) {
    // In "e{ACUTE}" the brace opens at 1 and closes at 7, so the name is the five characters
    // between them and the seven from "{" to "}" are replaced.
    size_t open = text.find('{');
    while (open != std::string::npos) {
        const size_t close = text.find('}', open + 1);
        const std::string name =
            record.NormString(text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1),
                              true, "V");
        // An unknown name moves the search on by one character only, so a "{" inside it is still
        // tried. After a replacement the search resumes behind the inserted character, which is
        // therefore not scanned again.
        size_t next = open + 1;
        for (const Label& label : kLabels) {
            if (name != label.Name) continue;
            const std::string character = (record.*label.Character)();
            const size_t end = close == std::string::npos ? text.size() : close + 1;
            text.replace(open, end - open, character);
            next = open + character.size();
            break;
        }
        open = text.find('{', next);
    }
    return text;
}

// What stands before the first `separator`, or all of the text.
std::string BeforeFirst(const std::string& text, const std::string& separator) {
    const size_t at = text.find(separator);
    return at == std::string::npos ? text : text.substr(0, at);
}
// "Cook County, Ill." with ", " gives "Ill."; a text without the separator comes back whole, so a
// caller that must know the difference has to test for it first.
std::string AfterFirst(const std::string& text, const std::string& separator) {
    const size_t at = text.find(separator);
    return at == std::string::npos ? text : text.substr(at + separator.size());
}
// "|zA|z% (B)" with "X : " becomes "|zA|z% (X : B)". Without any "(" the insertion lands at the
// very front of the pattern, ahead of the first "|z", which is why several callers test for a
// parenthesis first.
void InsertAfterLastParenthesis(std::string& w, const std::string& insertion) {
    const size_t at = w.rfind('(');
    w.insert(at == std::string::npos ? 0 : at + 1, insertion);
}
// Used to reopen a closed qualifier: "(Paris)" with " : Region)" becomes "(Paris : Region)". The
// replacement has to bring its own ")". An empty text simply becomes the replacement.
void ReplaceLastCharacter(std::string& w, const std::string& replacement) {
    if (!w.empty()) w.pop_back();
    w += replacement;
}

// The working state of one derivation.
struct Work {
    // Held by reference, so a Work must not outlive the record it was made for.
    Utf8MarcRecordClass& Record;
    // H is the whole heading, P the place before the qualifier, Q the qualifier with its
    // parentheses, T the same without them, and K the normalized Q. T must be set before Fill runs
    // and K before TwoPlaces.
    std::string H, P, Q, T, K;
    // W is the pattern being built and C the 043 codes, without the "$a" of the first one. A step
    // that fails may leave values here for the next step or for the final result.
    std::string W, C;
    // Set once the qualifier has been written into W, so that PlaceTypes does not add it a second
    // time.
    bool QUsedUp = false;

    // Each lookup overwrites both results, and an unknown term empties them, so anything still
    // needed from W or C must be used before the next lookup.
    void LookUp(const std::string& text, std::string& pattern, std::string& candidate) {
        LookUpPlaceTerm(Record.NormString(text, true, "V"), pattern, candidate);
    }
    void LookUp(const std::string& text) { LookUp(text, W, C); }
    void Fill() { Fill(W); }
    // Only the "%" inside "(%)" is replaced here; the bare "%" has to survive, since Generate781
    // puts the place name there and yields no 781 text without it.
    void Fill(std::string& pattern) const {
        const size_t at = pattern.find("(%)");
        if (at != std::string::npos) pattern.replace(at + 1, 1, T);
    }

    // Reads a qualifier "(x : y)", first taking x as the known place, then y. With "(Paris, France
    // : Region)" the term France is looked up, and "|zFrance|z%" grows to "|zFrance|z% (Paris :
    // Region)".
    bool ColonQualifier() {
        const size_t colon = Q.find(" : ");
        if (colon == std::string::npos) return false;
        const std::string x = TrimBlanks(Q.substr(1, colon - 1));
        std::string y = TrimBlanks(Q.substr(colon + 3));
        // Q ends with its closing parenthesis, so the last character of y is that ")".
        if (!y.empty()) y.pop_back();
        LookUp(Contains(x, ", ") ? AfterFirst(x, ", ") : x);
        if (!W.empty()) {
            Fill();
            if (Contains(x, ", ")) {
                const std::string x1 = BeforeFirst(x, ", ");
                if (W.ends_with(")") && Contains(W, "("))
                    InsertAfterLastParenthesis(W, x1 + " : ");
                else
                    W += " (" + x1 + ")";
                ReplaceLastCharacter(W, " : " + y + ")");
            } else if (!W.ends_with(")")) {
                // Three cases for an x without a comma: a pattern with no qualifier gets y as a
                // new one, a pattern with one gets y added inside it, and one that already holds y
                // is left alone so y does not appear twice.
                W += " (" + y + ")";
            } else if (!Contains(W, " : " + y)) {
                ReplaceLastCharacter(W, " : " + y + ")");
            }
            return true;
        }
        // Nothing was found on the left of the colon, so the right side is tried. For "(Town :
        // Ill.)" this turns "|zIllinois|z%" into "|zIllinois|z% (Town)".
        LookUp(BeforeFirst(y, ", "));
        if (W.empty()) return false;
        Fill();
        if (Contains(y, ", ")) {
            const std::string y1 = BeforeFirst(y, ", ");
            if (W.ends_with(")") && Contains(W, "("))
                ReplaceLastCharacter(W, " : " + y1 + ")");
            else
                W += " (" + y1 + ")";
            InsertAfterLastParenthesis(W, x + " : ");
        } else if (W.ends_with(")")) {
            InsertAfterLastParenthesis(W, x + " : ");
        } else {
            W += " (" + x + ")";
        }
        return true;
    }

    // Looks up what follows the last comma and keeps the rest as the qualifier: "(Cook County,
    // Ill.)" gives "|zIllinois|z% (Cook County)". That case returns false although W and C are
    // set; they stand as the result unless a later step replaces them.
    bool CommaQualifier() {
        const size_t lastComma = Q.rfind(", ");
        if (lastComma == std::string::npos || lastComma < 2) return false;
        const std::string s = Q.size() >= 2 ? Q.substr(1, Q.size() - 2) : "";
        const size_t sComma = s.rfind(", ");
        LookUp(sComma == std::string::npos ? s : s.substr(sComma + 2));
        bool australian = false;
        if (Contains(W, "|zAustralia|")) {
            W = "|zAustralia|z" + H;
            australian = true;
        } else if (Contains(W, "|z")) {
            const std::string x1 = sComma == std::string::npos ? s : s.substr(0, sComma);
            const std::string separator =
                sComma != std::string::npos && Contains(s.substr(sComma), " : ") ? " : " : ", ";
            // Only the last $z is examined, because a parenthesis in an earlier one belongs to the
            // larger place. If the last one has its own qualifier, the new text goes in front of
            // it: "(Y)" becomes "(A, Y)".
            if (Contains(W.substr(W.rfind("|z")), "("))
                InsertAfterLastParenthesis(W, x1 + separator);
            else
                W += " (" + x1 + ")";
            QUsedUp = true;
        }
        if ((C.empty() && W != "|zChina|z%") || QUsedUp) return false;
        const std::string s1 = australian ? "" : T;
        if (!W.empty()) {
            size_t country = W.rfind("(Serbia");
            if (country == std::string::npos) country = W.rfind("(Montenegro");
            // "(%)" takes the whole qualifier text, while the other two cases use only its part
            // before the first comma. "(Serbia)" with "Novi Sad, Serbia" becomes "(Novi Sad,
            // Serbia)", so the country is not repeated.
            if (Contains(W, "(%)")) {
                Fill();
            } else if (country != std::string::npos) {
                if (!s1.empty()) W.insert(country + 1, BeforeFirst(s1, ", ") + ", ");
            } else if (!s1.empty()) {
                W += " (" + BeforeFirst(s1, ", ") + ")";
            }
        }
        return true;
    }

    // A place lying in two areas gets both codes but no 781, so W is cleared even on success. Both
    // halves need a code; "n-us-il" and "n-us-in" are joined as "n-us-il$an-us-in".
    bool TwoPlaces() {
        const size_t and_ = K.find(" AND ");
        if (and_ == std::string::npos) return false;
        LookUp(K.substr(0, and_));
        std::string secondPattern, secondCandidate;
        LookUp(K.substr(and_ + 5), secondPattern, secondCandidate);
        if (!C.empty() && !secondCandidate.empty()) {
            C += kDelim + "a" + secondCandidate;
            W.clear();
            return true;
        }
        W.clear();
        C.clear();
        return false;
    }

    // Takes the places from the 550 $z and 551 $a, at most one from each field. Several places
    // yield codes alone and return true; a single one leaves its pattern and code in W and C but
    // returns false, so PlaceTypes still gets its turn.
    bool BroaderPlaces() {
        std::vector<std::string> places;
        std::set<std::string> seen;
        for (const FieldView field : Record.FindFields("550 551")) {
            const std::string code = field.Tag() == "550" ? "z" : "a";
            for (const SubfieldView sub : field.Subfields()) {
                if (sub.Code != code) continue;
                std::string form = Record.NormString(std::string(sub.Text), true, "V");
                // Brings the full name to the short form under which the table is asked.
                if (form == "GEORGIA") form = "GA";
                // The set drops repeated places, while the vector keeps them in the order found,
                // which becomes the order of the codes.
                if (seen.insert(form).second) places.push_back(form);
                break;
            }
        }
        if (places.empty()) return false;
        bool first = true;
        for (const std::string& place : places) {
            std::string pattern, candidate;
            LookUpPlaceTerm(place, pattern, candidate);
            // One place without a code discards the whole list, so a partial set of areas is not
            // returned.
            if (candidate.empty()) {
                W.clear();
                C.clear();
                return false;
            }
            if (W.empty()) {
                W = pattern;
                Fill();
            } else {
                // "NONE" marks that W was already filled and no single pattern fits. It is cleared
                // before the return, so it cannot end up in a 781.
                W = "NONE";
            }
            C = first ? candidate : C + kDelim + "a" + candidate;
            first = false;
        }
        if (!C.empty() && W == "NONE") {
            W.clear();
            return true;
        }
        return false;
    }

    // Last attempt, for qualifiers with a place type or a county. "(Evanston, Cook County, Ill. :
    // Township)" is cut at the last comma before the colon, and a known "Ill." gives
    // "|zIllinois|z% (Evanston, Cook County : Township)".
    void PlaceTypes() {
        if (QUsedUp) return;
        const size_t colon = Q.find(" : ");
        const size_t county = Q.find(" County, ");
        if (colon != std::string::npos) {
            // The left part keeps the opening "(" and fromColon keeps the closing ")", so joining
            // the two makes a complete qualifier without adding parentheses.
            const std::string l = Q.substr(0, colon);
            const std::string fromColon = Q.substr(colon);
            const std::string afterColon = Q.substr(colon + 3);
            const std::string r = Record.NormString(fromColon, true, "V");
            if (r == "TOWNSHIP" || r == "TOWN") {
                const size_t v = l.rfind(", ");
                if (v != std::string::npos) {
                    LookUp(l.substr(v + 2));
                    if (!W.empty()) {
                        Fill();
                        W += " " + l.substr(0, v) + fromColon;
                    }
                } else {
                    LookUp(l);
                    if (!W.empty()) {
                        Fill();
                        W += " (" + afterColon;
                    }
                }
            } else if (r == "RIVER" || r == "MOUNTAIN" || r == "FORT" || r == "LAKE" || r == "BAY") {
                LookUp(l);
                if (!W.empty()) {
                    Fill();
                    if (W.ends_with(")"))
                        ReplaceLastCharacter(W, fromColon);
                    else
                        W += " (" + afterColon;
                    return;
                }
                const std::string upper = UpperAscii(l);
                const size_t c = l.find(" County, ");
                // A hyphen or "and" may join several counties, and then no single county can be
                // cut out; such a qualifier gets no pattern here.
                if (Contains(l, "-") || Contains(upper, " AND ") || c == std::string::npos) return;
                // " County" is seven characters long, so the text from c + 7 starts at the comma
                // and the text before it ends with the word County.
                LookUp(l.substr(c + 7));
                if (!W.empty()) {
                    Fill();
                    W += " " + l.substr(0, c + 7) + fromColon;
                }
            }
        } else if (county != std::string::npos) {
            LookUp(Q.substr(county + 9));
            if (!W.empty()) {
                Fill();
                W += " " + Q.substr(0, county + 7) + ")";
            }
        }
    }
};

// The "(" that opens the closing qualifier (0-based), or npos.
size_t QualifierOpening(const std::string& h) {
    // Counts parentheses from the end, so nested ones stay together: for "Foo (Bar (Baz))" the
    // result is 4, the outer opening. Too few "(" give npos.
    int depth = 0;
    for (size_t k = h.size(); k-- > 0;) {
        if (h[k] == ')') {
            ++depth;
        } else if (h[k] == '(') {
            if (--depth == 0) return k;
        }
    }
    return std::string::npos;
}

}  // namespace

// Replacing the whole state drops the loaded flag, the entries and their index at once, so no
// index can point into an emptied vector.
void ResetConfigurationFile781() {
    ModuleState& state = State();
    state = ModuleState();
}

void LoadConfigurationFile781(Utf8MarcRecordClass& record) {
    ModuleState& state = State();
    if (state.Loaded) return;
    std::string content;
    // Not found yet (or not readable): the next call looks again.
    if (!ReadConfigurationText(record.FldOrderFolder(), kFileName, content,
                               "Places are subdivided indirectly by the built-in rules alone."))
        return;
    // Set only after the text has been read, so a failed read leaves the next call free to try
    // again.
    state.Loaded = true;
    state.Entries.reserve(50);
    ConfigurationRowProblems problems(FindFileNoCase(record.FldOrderFolder(), kFileName));
    long current = -1;
    ForEachConfigurationRow(content, [&](long lineNumber, std::string_view row) {
        YieldToEvents();
        if (row.empty() || row[0] == '#') return;
        // The row is split at its first "=", so a value may hold further ones. Neither side is
        // trimmed, and a blank before the "=" makes the key unknown.
        const size_t equals = row.find('=');
        if (equals == std::string_view::npos) {
            problems.Add(lineNumber, "the row is not KEY=VALUE");
            return;
        }
        const std::string key(row.substr(0, equals));
        const std::string value(row.substr(equals + 1));
        if (const std::string why = ConfigurationTextProblem(row); !why.empty()) {
            problems.Add(lineNumber, why);
            // The rows after a damaged Term belong to no term rather than to the one before.
            if (key == "Term") current = -1;
            return;
        }
        if (key == "Term") {
            // An empty term would be found for every heading whose place normalizes to nothing.
            if (TrimBlanks(value).empty()) {
                problems.Add(lineNumber, "the Term row gives no term");
                current = -1;
                return;
            }
            // A term that occurs again reopens its first entry, and the rows below it overwrite
            // what that entry held. Terms are stored as written, so the file has to give them in
            // the normalized form that lookups use.
            const auto found = state.Terms.find(value);
            if (found != state.Terms.end()) {
                current = static_cast<long>(found->second);
            } else {
                if (state.Entries.size() == state.Entries.capacity())
                    state.Entries.reserve(state.Entries.size() + 50);
                state.Entries.push_back(Entry());
                current = static_cast<long>(state.Entries.size() - 1);
                state.Terms.emplace(value, static_cast<size_t>(current));
            }
        } else if (key == "Pattern" || key == "Candidate043") {
            // This also catches the rows below a rejected Term row, since that row sets the
            // current index back to -1.
            if (current < 0) {
                MessageCentral().AddErrorMessage("781", 0, 0,
                                                 std::string(kFileName) + " line " + std::to_string(lineNumber) +
                                                     ": " + key + " before any Term line; skipped",
                                                 "", -1);
                problems.Add(lineNumber, "the " + key + " row stands before any Term row");
                return;
            }
            Entry& entry = state.Entries[static_cast<size_t>(current)];
            if (key == "Pattern")
                entry.Pattern = ConvertLabels(record, value);
            else
                entry.Candidate043 = value;
        } else {
            problems.Add(lineNumber, "the key \"" + key + "\" is not Term, Pattern or Candidate043");
        }
    });
    problems.Tell();
}

void LookUpPlaceTerm(const std::string& term, std::string& pattern, std::string& candidate043) {
    pattern.clear();
    candidate043.clear();
    const ModuleState& state = State();
    const auto found = state.Terms.find(term);
    if (found == state.Terms.end()) return;
    pattern = state.Entries[found->second].Pattern;
    candidate043 = state.Entries[found->second].Candidate043;
}

bool Generate781(Utf8MarcRecordClass& record, std::string& text043, std::string& text781, int& status) {
    text043.clear();
    text781.clear();
    status = 0;

    std::string h;
    bool haveA = false;
    std::string lastCode;
    for (const FieldView field : record.FindFields("151")) {
        for (const SubfieldView sub : field.Subfields()) {
            if (!haveA && sub.Code == "a") {
                h = std::string(sub.Text);
                haveA = true;
            }
            lastCode = std::string(sub.Code);
        }
        break;
    }
    // A subfield after $a, such as a subdivision, ends the work here: only a heading that closes
    // with $a is handled.
    if (!haveA || lastCode != "a") return false;

    LoadConfigurationFile781(record);

    // Three things rule out subject use: another value in 008/15, any 410, or a 667 with the
    // phrase below. The 043 can still be given then, so the work goes on.
    bool validForSubject = record.Get008Value(15, 1) == "a";
    if (!record.FindFields("410").empty()) validForSubject = false;
    for (const FieldView field : record.FindFields("667")) {
        std::string text;
        // The blank keeps the last word of one subfield apart from the first of the next, so the
        // phrase is found even when it runs across two.
        for (const SubfieldView sub : field.Subfields()) text += " " + std::string(sub.Text);
        if (Contains(record.NormString(text, true, "V"), "NOT VALID FOR")) validForSubject = false;
    }

    // A final period is accepted only right after the closing parenthesis and is removed, so that
    // Q ends with ")" as the steps below expect.
    if (h.ends_with(".")) {
        if (!h.ends_with(").")) return false;
        h.pop_back();
    } else if (!h.ends_with(")")) {
        return false;
    }
    const size_t open = QualifierOpening(h);
    if (open == std::string::npos || open < 2) return false;

    Work work{record, h, TrimBlanks(h.substr(0, open)), h.substr(open), "", "", "", "", false};
    work.T = work.Q.substr(1, work.Q.size() - 2);
    work.K = record.NormString(work.Q, true, "V");

    work.LookUp(work.Q);
    if (!work.W.empty() || !work.C.empty()) {
        // The order matters: the whole qualifier comes first, and the first step to return true
        // ends the chain. PlaceTypes runs only when all four have returned false.
        work.Fill();
    } else if (!work.ColonQualifier() && !work.CommaQualifier() && !work.TwoPlaces() && !work.BroaderPlaces()) {
        work.PlaceTypes();
    }

    std::string& w = work.W;
    const std::string& c = work.C;
    if (!validForSubject) w.clear();
    bool result = false;
    if (work.P.empty() || w.empty()) {
        // A code has seven characters and each further one adds nine with its "$a", so 7, 16 and
        // 25 are one, two and three codes. Four places would give 34 and no 043.
        if (c.size() == 7 || c.size() == 16 || c.size() == 25) {
            status = 1;
            text043 = kDelim + "a" + c;
            result = true;
        }
    } else if (Contains(w, "%")) {
        status = 1;
        result = true;
        std::string text = w;
        // The first "%" takes the place name: "|zIllinois|z%" with Springfield becomes
        // "$zIllinois$zSpringfield" once the bars are turned into delimiters.
        text.replace(text.find('%'), 1, work.P);
        for (char& ch : text)
            if (ch == '|') ch = kDelimiter;
        text781 = RemoveRepeatedCharacters(text, " ");
        if (c.size() == 7) text043 = kDelim + "a" + c;
    }
    // Clearing W earlier led to the branch that yields codes alone; its status 1 is now changed to
    // -1 for the caller.
    if (!validForSubject) {
        text781.clear();
        if (!text043.empty()) {
            status = -1;
            result = true;
        }
    }
    return result;
}

}  // namespace IndirectSubdivision
