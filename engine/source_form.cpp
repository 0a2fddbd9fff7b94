#include "engine/source_form.h"

#include <vector>

#include "engine/engine_options.h"
#include "engine/engine_questions.h"
#include "engine/engine_text.h"
#include "engine/heading_state.h"
#include "engine/transcription_search.h"

std::string Build670bNameText(const std::string& heading, const std::string& kind,
                              const std::string& surname, const std::string& forenames,
                              std::string& vernacularText) {
    HeadingEngineState& state = HeadingState();
    vernacularText.clear();
    std::string result, title, titleForm, examined;
    const std::string given = EngineOption::TextToUseIn670b();
    if (!given.empty()) {
        result = given;
    } else if (!EngineOption::No670b()) {
        // Vernacular parts from the vernacular reference line.
        std::string vHeading, vSurname, vForenames;
        const std::string& line = state.VernacularReferenceLine;
        if (const long a = InStr(line, Sf('a')); a > 0) {
            vHeading = Mid(line, a);
            vSurname = TextBeforeDelimiter(Mid(line, a + 2));
            if (Mid(line, 2, 2) == "00") {
                if (const long comma = InStr(vSurname, ", "); comma > 0) {
                    vForenames = Mid(vSurname, comma + 2);
                    vSurname = Left(vSurname, comma - 1);
                }
            }
            if (LastChar(vSurname) == '.') vSurname = TrimBlanks(DropLast(vSurname));
        }
        if (!(kind == "A" && state.SeriesLikePhraseMarker)) {
            FindHeadingInTranscription(heading, kind, surname, forenames, result,
                                       state.CitationTitleText, state.CitationEditionText,
                                       state.CitationPublicationText, title, titleForm, examined);
            // Where the romanized name was found decides the 670's source term.
            const bool inImprint = state.BodyFoundInImprint;
            if (!vSurname.empty()) {
                if (!state.InputHeadingEndsWithStop) {
                    if (LastChar(vSurname) == '.') vSurname = DropLast(vSurname);
                    if (LastChar(vForenames) == '.') vForenames = DropLast(vForenames);
                }
                if (FirstChar(vHeading) == kDelimiter) vHeading = Mid(vHeading, 3);
                if (LastChar(vHeading) == '.') vHeading = TrimBlanks(DropLast(vHeading));
                std::string t, tf, x;
                FindHeadingInTranscription(vHeading, kind, vSurname, vForenames, vernacularText,
                                           state.CitationVernacularTitle,
                                           state.CitationVernacularEdition,
                                           state.CitationVernacularPublication, t, tf, x);
                if (!vernacularText.empty()) {
                    std::string again;
                    FindHeadingInTranscription(heading, kind, surname, forenames, again,
                                               state.CitationVernacularTitle,
                                               state.CitationVernacularEdition,
                                               state.CitationVernacularPublication, t, tf, x);
                    if (!again.empty() && kind == "B") state.RomanizedInVernacularSource = true;
                }
            }
            state.BodyFoundInImprint = inImprint;
        }
    }
    result = TrimBlanks(result);
    if (FirstChar(result) == '[') result = Mid(result, 2);
    if (LastChar(result) == ']') result = DropLast(result);
    if (kind == "B" && !result.empty()) {
        // A forename heading's numeration stands after the name in the source too
        // ("John Paul II", "Elizabeth II"): the quotation keeps it.
        const std::string source = state.CitationTitleText + " " + state.CitationEditionText + " " +
                                   state.CitationPublicationText;
        if (const long b = InStr(heading, Sf('b')); b > 0) {
            std::string numeration = TrimBlanks(TextBeforeDelimiter(Mid(heading, b + 2)));
            if (EndsWithAnyOf(numeration, ",.")) numeration = TrimBlanks(DropLast(numeration));
            const std::string with = result + " " + numeration;
            if (!numeration.empty() && !EndsWith(result, " " + numeration) && Contains(source, with)) result = with;
        }
        // The $c words that stand in the statement, once and without the heading's
        // closing comma ("Artak Episkopos Smbatyantsʿ", never "... Episkopos,").
        std::string words = title;
        if (LastChar(words) == ',') words = TrimBlanks(DropLast(words));
        if (!titleForm.empty() && !words.empty() && Contains(examined, " " + titleForm + " ") &&
            !Contains(NormV(result), NormV(words)))
            result += " " + words;
        // A quotation is the source's own run of words: a surname met after other words
        // ("Ursula und Christian Grawe") does not make "Ursula Grawe" a quotation.
        if (given.empty() && !WordRunInSource(source, result)) result.clear();
        return result;
    }
    if (!titleForm.empty() && Contains(examined, " " + titleForm + " ")) result += " " + title;
    return result;
}

std::string JoinSourceReadings(const std::string& romanized, const std::string& vernacular) {
    if (vernacular.empty() || ContainsNonEmpty(romanized, vernacular)) return romanized;
    if (romanized.empty()) return vernacular;
    return vernacular + " = " + romanized;
}

void TitleHeadingFallbackReferences(const std::string& heading, std::string& sourceNameForm,
                                    std::string& /*references*/, std::string& surname,
                                    std::string& forenames, std::string& fullerForm,
                                    std::string& rest) {
    if (!sourceNameForm.empty()) return;
    if (const long c = InStr(heading, Sf('c')); c > 0) {
        const std::string first3 = Left(TrimBlanks(Mid(heading, c + 2)), 3);
        if (!InWordList("*Sir* *Mrs*", first3)) return;
    }
    // A heading given without its leading code keeps its first letters.
    std::string work = TrimBlanks(DropLeadingCode(heading));
    if (const long d = InStr(work, kDelim); d > 0) {
        surname = Left(work, d - 1);
        if (Mid(work, d + 1, 1) == "q") {
            fullerForm = TrimBlanks(Mid(work, d + 2));
            if (const long next = InStr(fullerForm, kDelim); next > 0) {
                rest = Mid(fullerForm, next);
                fullerForm = TrimBlanks(Left(fullerForm, next - 1));
            }
            const long size = static_cast<long>(fullerForm.size());
            if (LastChar(fullerForm) == ',') fullerForm = size > 3 ? Mid(fullerForm, 2, size - 3) : "";
            else fullerForm = size > 2 ? Mid(fullerForm, 2, size - 2) : "";
        } else {
            rest = Mid(work, d);
        }
    } else {
        surname = work;
    }
    if (const long comma = InStr(surname, ","); comma > 0) {
        forenames = TrimBlanks(Mid(surname, comma + 1));
        if (LastChar(forenames) == ',') forenames = DropLast(forenames);
        surname = TrimBlanks(Left(surname, comma - 1));
    }
    std::string vernacular;
    sourceNameForm = Build670bNameText(heading, "B", surname, forenames, vernacular);
}

std::string PersonalNameFullerForm(const std::string& tag, std::string& heading,
                                   std::string& secondForm) {
    RefuseWhileQuestionOpen("PersonalNameFullerForm");
    const HeadingEngineState& state = HeadingState();
    if (LastChar(heading) == kEndOfField) heading = TrimBlanks(DropLast(heading));
    if (FirstChar(heading) == kDelimiter) heading = TrimBlanks(Mid(heading, 3));
    if (state.NameTitleHeading || state.SubjectHeading) return {};
    if (state.SeriesHeading) return Build670bNameText(heading, "A", "", "", secondForm);
    const std::string kind = Right(tag, 2);
    if (kind != "00") {
        if (Left(kind, 1) == "1") return Build670bNameText(heading, "C", "", "", secondForm);
        return {};
    }
    if (const long c = InStr(heading, Sf('c')); c > 0) {
        const std::string first3 = Left(TrimBlanks(Mid(heading, c + 2)), 3);
        if (!InWordList("*Sir* *Mrs* *M* *Mme* *Madame* *Rev* *Monsieur*", first3)) return {};
    }
    const std::string a = TextBeforeDelimiter(heading);
    std::string surname = a, forenames;
    if (const long comma = InStr(a, ","); comma > 0) {
        forenames = TrimBlanks(Mid(a, comma + 1));
        if (LastChar(forenames) == ',') forenames = DropLast(forenames);
        surname = TrimBlanks(Left(a, comma - 1));
    }
    std::string found = Build670bNameText(heading, "B", surname, forenames, secondForm);
    // Initials in the heading, the forenames in full in its $q ("Deer-Doe, J. $q (Jane)"):
    // the source may print the fuller form ("by Jane Deer-Doe").
    if (const long q = InStr(heading, Sf('q')); found.empty() && q > 0) {
        std::string fuller = TrimBlanks(TextBeforeDelimiter(Mid(heading, q + 2)));
        if (LastChar(fuller) == ',') fuller = TrimBlanks(DropLast(fuller));
        if (FirstChar(fuller) == '(' && LastChar(fuller) == ')')
            fuller = TrimBlanks(Mid(fuller, 2, static_cast<long>(fuller.size()) - 2));
        if (!fuller.empty() && fuller != forenames) {
            std::string secondFuller;
            found = Build670bNameText(heading, "B", surname, fuller, secondFuller);
            if (!found.empty()) secondForm = secondFuller;
        }
    }
    return found;
}

namespace {
const char kLessPlaceholder = '\xfe';
const char kGreaterPlaceholder = '\xff';
}  // namespace

std::string Build670PublicationText(const std::string& publication, const std::string& form) {
    std::string text = FirstChar(publication) == kDelimiter ? publication : Sf('a') + publication;
    struct Subfield { char code; std::string text; };
    std::vector<Subfield> subfields;
    for (long at = InStr(text, kDelim); at > 0;) {
        const long next = InStr(text, kDelim, at + 1);
        const char code = at < static_cast<long>(text.size()) ? text[static_cast<size_t>(at)] : ' ';
        subfields.push_back({code, TrimBlanks(next > 0 ? Mid(text, at + 2, next - at - 2) : Mid(text, at + 2))});
        at = next;
    }
    std::string result;
    bool taken = false;
    for (size_t i = 0; i < subfields.size(); ++i) {
        const Subfield& sf = subfields[i];
        if (sf.code != 'a' && sf.code != 'b') continue;
        std::string value = sf.text;
        const bool last = i + 1 == subfields.size();
        if (form == "a" && (!last || sf.code == 'a')) {
            const long bracket = InStrRev(value, "[");
            if (bracket > 1 && LastChar(TrimBlanks(Left(value, bracket - 1))) != ',')
                value = TrimBlanks(Left(value, bracket - 1)) + ", " + TrimBlanks(Mid(value, bracket + 1));
        }
        result += Sf(sf.code) + value;
        taken = true;
        if (!result.empty()) {
            const long lastAt = Utf8CharFindFirstOctet(result, static_cast<long>(result.size()));
            const std::string lastChar = Mid(result, lastAt);
            if (!ContainsNonEmpty(">)?", lastChar) && CharCategory(lastChar)[0] != 'L')
                result = TrimBlanks(Left(result, lastAt - 1));
        }
    }
    if (!taken) return Sf('a') + "<s.l." + Sf('b') + "s.n.>";
    result = ReplaceAll(result, "\\<", std::string(1, kLessPlaceholder));
    result = ReplaceAll(result, "\\>", std::string(1, kGreaterPlaceholder));
    result = ReplaceAll(result, "[", "");
    if (const long close = InStr(result, "]"); close > 0) {
        const long size = static_cast<long>(result.size());
        if (close < size - 1) {
            const char after = result[static_cast<size_t>(close)];
            result = after == kDelimiter || after == ',' ? Left(result, close - 1) + Mid(result, close + 1)
                                                         : Left(result, close - 1) + "," + Mid(result, close + 1);
        } else {
            result = Left(result, close - 1) + Mid(result, close + 1);
        }
        result = ReplaceAll(result, "]", "");  // every later one
    }
    result = ReplaceAll(result, std::string(1, kLessPlaceholder), "\\<");
    result = ReplaceAll(result, std::string(1, kGreaterPlaceholder), "\\>");
    return result;
}
