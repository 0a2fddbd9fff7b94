#include "engine/title_headings.h"

#include <algorithm>

#include "engine/corporate_forms.h"
#include "engine/engine_questions.h"
#include "engine/engine_text.h"
#include "engine/heading_state.h"
#include "engine/reference_generator.h"
#include "engine/reference_lines.h"
#include "engine/series_statement.h"
#include "engine/source_form.h"
#include "engine/text_utilities.h"
#include "engine/working_record.h"
#include "record/cataloguing/record_cataloguing.h"

namespace {

std::string Spaced(const std::string& text) {
    return TrimBlanks(CollapseBlanks(RemoveDelimiters(AddSpacesAroundDelimiters(text))));
}

// Whether the 245 title of a work whose preferred title names a type of composition with its
// medium of performance or key ("Sonatas, $m violin, continuo, $r A major") is a generic title:
// the type's name, after an ordinal, a count or the composer's name, opens it ("Sonata in A
// major for viola and piano", "Concerto 1. g-Moll", "Third Handel sonata for marimba and
// piano"). Such a work takes its variants in the structured form; a distinctive title proper
// ("Forellenquintett", "Trout quintet") still gives one.
bool GenericTitle(const std::string& namePart, const std::string& uniform, const std::string& form245) {
    if (!Contains(uniform, Sf('m')) && !Contains(uniform, Sf('r'))) return false;
    // The type's name, each word of it in the singular ("Trio sonatas": TRIO, SONATA).
    const std::string typeWords = " " + PersonalNameNormalForm(TextBeforeDelimiter(uniform)) + " ";
    const auto isType = [&typeWords](const std::string& word) {
        return word.size() >= 3 && (Contains(typeWords, " " + word + " ") || Contains(typeWords, " " + word + "S ") ||
                                    Contains(typeWords, " " + word + "ES "));
    };
    const std::string nameWords = " " + PersonalNameNormalForm(RemoveDelimiters(namePart)) + " ";
    static const std::string kCounts =
        "*FIRST*SECOND*THIRD*FOURTH*FIFTH*SIXTH*SEVENTH*EIGHTH*NINTH*TENTH*ONE*TWO*THREE*FOUR*FIVE*SIX*SEVEN*"
        "EIGHT*NINE*TEN*ELEVEN*TWELVE*";
    long at = 1;
    while (at <= static_cast<long>(form245.size())) {
        const long next = InStr(form245, " ", at);
        const std::string word = next > 0 ? Mid(form245, at, next - at) : Mid(form245, at);
        if (isType(word)) return true;
        const bool skip = InWordList(kCounts, word) || std::all_of(word.begin(), word.end(), IsDigit) ||
                          Contains(nameWords, " " + word + " ");
        if (!skip || next == 0) return false;
        at = next + 1;
    }
    return false;
}

// Whether a name/title heading's title is a conventional collective title: "Works" or
// "Selections" as the title, or a type's title with "$k Selections" ("Harpsichord music.
// $k Selections").
bool CollectiveTitle(const std::string& heading) {
    const long t = InStr(heading, Sf('t'));
    if (t == 0) return false;
    if (Contains(Mid(heading, t), Sf('k') + "Selections")) return true;
    const std::string title = PersonalNameNormalForm(TextBeforeDelimiter(Mid(heading, t + 2)));
    return title == "WORKS" || title == "SELECTIONS";
}

// References from the 245 title proper and the vernacular 245.
void From245(const std::string& heading, const std::string& prefix, std::string& lines) {
    HeadingEngineState& state = HeadingState();
    Utf8MarcRecordClass& record = WorkingRecord();
    const long t = InStr(heading, Sf('t'));
    const std::string namePart = Left(heading, t + 1);
    const std::string uniform = Mid(heading, t + 2);
    const long f = InStr(heading, Sf('f'));
    const std::string datePart = f > 0 ? Mid(heading, f) : std::string();
    const std::string uniformForm = PersonalNameNormalForm(uniform);
    const long l = InStr(heading, Sf('l'));
    const std::string languageForm = l > 0 ? PersonalNameNormalForm(Left(heading, l - 1)) : std::string();

    std::string title = DropLeadingCode(state.CitationTitleProper);
    if (state.CitationTitleNonfiling > 0) {
        std::string indicators = "1" + std::to_string(state.CitationTitleNonfiling % 10);
        title = RemoveNonfilingCharacters(record, "B", "245", indicators, title, true);
    }
    // A title proper that is the first of several works' titles (the others after " ; ", in
    // its $a or in a $b) is that work's own title, not the compilation's: under a collective
    // title it would name another work and gives no reference.
    bool firstOfSeveral = EndsWith(title, ";");
    if (EndsWithAnyOf(title, "=/;:.,")) title = TrimBlanks(DropLast(title));
    // A title the cataloguer supplied is transcribed in square brackets, which are no part of
    // it ("[The Folio Jane Austen]", its opening bracket among the nonfiling characters).
    if (LastChar(title) == ']' && InStr(title, "[") <= 1 && InStr(title, "]") == static_cast<long>(title.size())) {
        title = TrimBlanks(DropLast(FirstChar(title) == '[' ? Mid(title, 2) : title));
    }
    if (const long semi = InStr(title, " ; "); semi > 0 && !Contains(heading, Sf('t') + "Selections")) {
        title = TrimBlanks(Left(title, semi - 1));
        firstOfSeveral = true;
    }
    const std::string form245 = PersonalNameNormalForm(title);
    const bool longer = uniformForm.size() > form245.size();
    if (!title.empty() && !(firstOfSeveral && CollectiveTitle(heading)) && !GenericTitle(namePart, uniform, form245) &&
        form245 != uniformForm &&
        (!StartsWith(uniformForm, form245) ||
         (longer && ((l > 0 && languageForm != form245) || uniformForm[form245.size()] != ' ')))) {
        std::string line = namePart + title;
        if (!datePart.empty()) {
            if (!EndsWithAnyOf(line, "-.")) line += ".";
            line += datePart;
        }
        AppendReferenceLine(lines, prefix + line);
    }
    if (!state.CitationVernacularTitle.empty()) {
        std::string v = DropLeadingCode(state.CitationVernacularTitle);
        for (long at = InStr(v, kDelim); at > 0; at = InStr(v, kDelim, at + 1)) {
            const std::string code = Mid(v, at + 1, 1);
            if (code != "a" && code != "n" && code != "p") {
                v = Left(v, at - 1);
                break;
            }
        }
        v = TrimBlanks(v);
        while (!v.empty() && EndsWithAnyOf(v, "/:=;")) v = TrimBlanks(DropLast(v));
        if (!v.empty()) {
            AppendReferenceLine(lines, prefix + namePart + v);
            state.VernacularTitleText245 = Spaced(v);
        }
    }
}

// References from the 246 variant titles.
std::string From246(const std::string& heading, const std::string& prefix, std::string& lines,
                    std::string& variantPhrases, std::string& otherTitles) {
    Utf8MarcRecordClass& record = WorkingRecord();
    const long t = InStr(heading, Sf('t'));
    if (t == 0) return {};
    const std::string namePart = TrimBlanks(Left(heading, t - 1));
    std::string titlePart = TrimBlanks(Mid(heading, t + 2));
    std::string wordList = "*";
    for (long at = InStr(titlePart, kDelim); at > 0; at = InStr(titlePart, kDelim)) {
        wordList += NormV(Left(titlePart, at - 1)) + "*";
        titlePart = Left(titlePart, at - 1) + " " + Mid(titlePart, at + 2);
    }
    wordList += NormV(titlePart) + "*";
    for (const FieldView field : record.FindFields("246")) {
        std::string display;
        if (FirstSubfield(field, "i", display)) {
            display = LCaseFirstWord(TrimBlanks(display));
            if (EndsWithAnyOf(display, ":;,")) display = TrimBlanks(DropLast(display));
        }
        const std::string_view ind1 = field.Ind1();
        if (ind1 != "1" && ind1 != "3") continue;
        const std::string text = field.Text();
        if (InWordList(wordList, PersonalNameNormalForm(RemoveDelimiters(Mid(text, 3))))) continue;
        std::string referenceTitle, plain;
        for (const SubfieldView sub : field.Subfields()) {
            std::string code(sub.Code);
            if (code == "a") code = "t";
            if (code != "t" && code != "n" && code != "p") continue;
            const std::string value = TrimBlanks(std::string(sub.Text));
            referenceTitle += Sf(code[0]) + value;
            plain += (plain.empty() ? "" : " ") + value;
        }
        if (referenceTitle.empty()) continue;
        if (InWordList(wordList, NormV(plain))) continue;
        if (EndsWithAnyOf(referenceTitle, ",:;/")) referenceTitle = TrimBlanks(DropLast(referenceTitle));
        AppendReferenceLine(lines, prefix + namePart + referenceTitle);
        const std::string phrase = TrimBlanks(CollapseBlanks(RemoveDelimiters(Mid(referenceTitle, 3))));
        if (!display.empty()) {
            variantPhrases += " " + display + " (" + phrase + ")";
            continue;
        }
        const std::string_view ind2 = field.Ind2();
        if (ind2 == "0") continue;
        if (ind2 == "4") variantPhrases += " cover (" + phrase + ")";
        else if (ind2 == "5") variantPhrases += " added title page (" + phrase + ")";
        else if (ind2 == "6") variantPhrases += " caption (" + phrase + ")";
        else if (ind2 == "7") variantPhrases += " running title (" + phrase + ")";
        else if (ind2 == "8") variantPhrases += " spine (" + phrase + ")";
        else otherTitles += (otherTitles.empty() ? "" : "; ") + phrase;
    }
    return lines;
}

// A part of a work under its creator ("Floridante. $p Alma mia", an aria of the opera): the
// name with the part's title alone ("... $t Alma mia"), as a part is also cited and known by
// itself. Only a title of one part ($t and one $p, nothing after).
void FromPartTitle(const std::string& heading, const std::string& prefix, std::string& lines) {
    const long t = InStr(heading, Sf('t'));
    if (t == 0) return;
    const long p = InStr(heading, Sf('p'), t + 2);
    if (p == 0 || InStr(Mid(heading, t + 2, p - t - 2), kDelim) > 0 || InStr(heading, kDelim, p + 2) > 0) return;
    std::string part = TrimBlanks(Mid(heading, p + 2));
    while (!part.empty() && EndsWithAnyOf(part, ",;:/")) part = TrimBlanks(DropLast(part));
    if (!part.empty()) AppendReferenceLine(lines, prefix + Left(heading, t + 1) + part);
}

// A title joined from a main title and the title of its part, an article opening the part
// ("Hobbit, the battle of the five armies (Motion picture)"): the part's title alone, the
// article dropped, with the same qualifier ("Battle of the five armies (Motion picture)").
// Only one such part and a qualifier closing the title; no other subfield.
void FromTitleOfPart(const std::string& heading, std::string& lines) {
    const std::string title = DropLeadingCode(heading);
    if (Contains(title, kDelim) || LastChar(TrimBlanks(title)) != ')') return;
    const long comma = InStr(title, ", ");
    const long qualifier = InStrRev(title, " (");
    if (comma == 0 || qualifier <= comma || InStr(title, ", ", comma + 2) > 0) return;
    const std::string part = TrimBlanks(Mid(title, comma + 2));
    const long blank = InStr(part, " ");
    if (blank == 0) return;
    const std::string article = LowerAscii(Left(part, blank - 1));
    if (article != "the" && article != "a" && article != "an") return;
    const std::string rest = TrimBlanks(Mid(part, blank + 1));
    if (rest.empty() || FirstChar(rest) == '(') return;
    AppendReferenceLine(lines, "430 0" + Sf('a') + UCaseFirstWord(rest));
}

// The statement of the record's one traced series (490 first indicator 1), without the mark
// before its numbering and without a parallel title; empty when the record traces none or
// several, or when the statement names a subseries or a part besides.
std::string OnlyTracedStatement() {
    const std::string& list = HeadingState().SeriesStatementList;
    if (list.empty() || Contains(list, "\n")) return {};
    std::string statement = TrimBlanks(SeriesStatementText(list));
    if (const long parallel = InStr(statement, " = "); parallel > 0) statement = TrimBlanks(Left(statement, parallel - 1));
    while (!statement.empty() && EndsWithAnyOf(statement, ";,.=")) statement = TrimBlanks(DropLast(statement));
    // A subseries or a part after the title ("... Ausgabe. Serie IV") is no part of the series'
    // own title.
    if (Contains(statement, ". ") || Contains(statement, kDelim)) return {};
    return statement;
}

void AppendList(std::string& lines, const std::string& more) {
    if (!more.empty()) AppendReferenceLine(lines, more);
}

}  // namespace

std::string FormulateTitleHeading(const std::string& headingIn, std::string& variantPhrases,
                                  std::string& otherTitles, std::string& sourceForm670b) {
    RefuseWhileQuestionOpen("FormulateTitleHeading");
    HeadingEngineState& state = HeadingState();
    std::string heading = headingIn;
    if (LastChar(heading) == kEndOfField) heading = DropLast(heading);
    // A name's reference has its second indicator blank, whatever the field the heading came
    // from holds there (an added entry's 2, an analytic; a 100's obsolete 0 beside a 240).
    const bool name = state.NewHeadingKind == "00" || state.NewHeadingKind == "10" || state.NewHeadingKind == "11";
    const std::string prefix =
        "4" + state.NewHeadingKind + (name ? Left(state.NewHeadingIndicators + " ", 1) + " " : state.NewHeadingIndicators);
    std::string lines;
    const std::string t = Sf('t');

    if (!state.CitationTitleProper.empty() && state.HeadingEndsField && state.TitleFrom240 &&
        ContainsNonEmpty(heading, t))
        From245(heading, prefix, lines);
    if (!state.SeriesHeading && state.NameTitleHeading && name) FromPartTitle(heading, prefix, lines);

    if (state.HeadingEndsField && (state.TitleFrom240 || state.TitleFrom245))
        return From246(heading, prefix, lines, variantPhrases, otherTitles);

    if (state.SeriesHeading && state.NameTitleHeading && ContainsNonEmpty(heading, t)) {
        const long at = InStr(heading, t);
        const std::string seriesTitle = TrimBlanks(Mid(heading, at + 2));
        const long f = InStr(seriesTitle, Sf('f'));
        std::string s = sourceForm670b;
        // A series under a name and a conventional title with its date ("Works. $f 1983") is
        // known by the title its statement gives: the one traced 490's, which the 670 then
        // quotes. Several statements leave the choice to the cataloguer.
        if (s.empty() && f > 0) {
            s = OnlyTracedStatement();
            if (!s.empty()) state.ChosenSeriesStatement = s;
        }
        if (!s.empty() && f > 0) {
            if (const long blank = InStr(s, " ");
                blank > 0 && IsInitialArticle(PersonalNameNormalForm(Left(s, blank - 1))))
                s = TrimBlanks(Mid(s, blank + 1));
            s = UCaseFirstWord(s);
            std::string line = Left(heading, at + 1) + s;
            if (LastChar(line) != '.') line += ".";
            line += Mid(heading, InStr(heading, Sf('f')));
            // And the title alone with its date, as a series title alone is referred from.
            std::string out = prefix + line;
            AppendReferenceLine(out, "430 0" + Sf('a') + s + (LastChar(s) == '.' ? "" : ".") +
                                         Mid(heading, InStr(heading, Sf('f'))));
            return out;
        }
        bool otherCode = false;
        for (long d = InStr(seriesTitle, kDelim); d > 0; d = InStr(seriesTitle, kDelim, d + 1)) {
            const std::string code = Mid(seriesTitle, d + 1, 1);
            if (code != "t" && code != "n" && code != "p") otherCode = true;
        }
        if (!otherCode) return "430 0" + Sf('a') + seriesTitle;
    }

    const std::string& kind = state.NewHeadingKind;
    const bool noReferences = Contains(heading, Sf('k')) || state.SubjectHeading || state.NameTitleHeading;
    if (kind == "00") {
        if (noReferences) return lines;
        const std::string h = DropLeadingCode(heading);
        std::string aText = TextBeforeDelimiter(h);
        std::string fuller, rest;
        const long next = InStr(h, kDelim);
        if (next > 0) {
            if (Mid(h, next + 1, 1) == "q") {
                const long after = InStr(h, kDelim, next + 2);
                fuller = TrimBlanks(after > 0 ? Mid(h, next + 2, after - next - 2) : Mid(h, next + 2));
                const long size = static_cast<long>(fuller.size());
                if (LastChar(fuller) == ',') fuller = size > 3 ? Mid(fuller, 2, size - 3) : "";
                else fuller = size > 2 ? Mid(fuller, 2, size - 2) : "";
                if (after > 0) rest = Mid(h, after);
            } else {
                rest = Mid(h, next);
            }
        }
        std::string surname = aText, forenames;
        if (const long comma = InStr(aText, ","); comma > 0) {
            forenames = TrimBlanks(Mid(aText, comma + 1));
            if (LastChar(forenames) == ',') forenames = DropLast(forenames);
            surname = TrimBlanks(Left(aText, comma - 1));
        }
        // The references read the name in the heading's script only: the vernacular
        // reading joins the 670 $b after them (a reference is in one script).
        std::string second;
        if (sourceForm670b.empty()) sourceForm670b = Build670bNameText(heading, "B", surname, forenames, second);
        std::string generated;
        GenerateReferences(heading, sourceForm670b, generated, surname, forenames, fuller, rest, true);
        if (generated.empty())
            TitleHeadingFallbackReferences(heading, sourceForm670b, generated, surname, forenames, fuller, rest);
        sourceForm670b = JoinSourceReadings(sourceForm670b, second);
        AppendList(lines, generated);
    } else if (kind == "10" || kind == "11") {
        if (noReferences) return lines;
        if (kind == "10") {
            const long stop = InStr(heading, ".");
            const long paren = InStr(heading, "(");
            if (stop > 0 && !(paren > 0 && paren < stop)) {
                const std::string after = CharAt(heading, stop + 1);
                if (IsUpperLetter(after) && Mid(heading, stop + 1 + static_cast<long>(after.size()), 1) == "." &&
                    InStr(heading, kDelim, 2) == 0)
                    AppendReferenceLine(lines, "410" + Left(state.NewHeadingIndicators + " ", 1) + " " +
                                                   ReplaceAll(heading, ".", ""));
            }
            BuildJurisdictionUnitReference("410", state.NewHeadingIndicators, heading, lines);
            BuildWithoutInterveningUnitsReference("410", state.NewHeadingIndicators, heading, lines);
        }
        std::string second;
        sourceForm670b = Build670bNameText(heading, "C", "", "", second);
        if (!Contains(heading, Sf('b'))) {
            std::string generated, a, b, c, d;
            GenerateReferences(heading, sourceForm670b, generated, a, b, c, d, false);
            AppendList(lines, generated);
        }
        sourceForm670b = JoinSourceReadings(sourceForm670b, second);
    } else if (kind == "30") {
        if (state.SeriesHeading) {
            std::string generated, a, b, c, d;
            GenerateReferences(heading, sourceForm670b, generated, a, b, c, d, true);
            AppendList(lines, generated);
        } else if (!state.SubjectHeading) {
            FromTitleOfPart(heading, lines);
        }
    }
    return lines;
}
