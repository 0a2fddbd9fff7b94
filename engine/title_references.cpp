// Corporate and title branches of the reference generator: 410 forms of corporate
// names; 430 forms of titles and series (series statement, spelled-out words,
// initialisms closed up, a leading series word dropped, parallel titles).

#include "engine/corporate_forms.h"
#include "engine/engine_text.h"
#include "engine/heading_state.h"
#include "engine/heading_words.h"
#include "engine/reference_generator.h"
#include "engine/reference_lines.h"
#include "engine/series_statement.h"
#include "engine/source_record.h"
#include "engine/text_utilities.h"

namespace {

const char* const kSeriesWordList = "*COLLECTION*SERIE*REIHE*COLECAO*COLECCAO*COLLANA*";

bool IsQuotationMark(const std::string& character) {
    return character == "\"" || character == "\xe2\x80\x9c" || character == "\xe2\x80\x9d" ||
           character == "\xc2\xab" || character == "\xc2\xbb";
}

std::string DropQuotationMarks(std::string text) {
    const std::string first = CharAt(text, 1);
    if (IsQuotationMark(first)) text = Mid(text, static_cast<long>(first.size()) + 1);
    if (!text.empty()) {
        const long last = Utf8CharFindFirstOctet(text, static_cast<long>(text.size()));
        if (IsQuotationMark(Mid(text, last))) text = Left(text, last - 1);
    }
    return text;
}

// A title's matching form without its articles, so that a statement's "..., The Near
// and Middle East" and the heading's "..., Near and Middle East" are one title.
std::string WithoutArticles(const std::string& form) {
    std::string out, rest = form;
    while (!rest.empty()) {
        const std::string word = SplitAtFirst(rest, " ");
        if (word.empty() || IsInitialArticle(word)) continue;
        out += (out.empty() ? "" : " ") + word;
    }
    return out;
}

// Walks the statement's parts: the heading's own title and its parallel titles.
void ParallelTitles(const std::string& titleKey, std::string& sourceNameForm,
                    std::string& references) {
    const std::string& traced = TracedSeriesText();
    if (!Contains(traced, " =" + kDelim) && !Contains(traced, " = ")) return;
    std::string all = traced;
    // A statement that does not hold the heading's title leaves the titles of an
    // earlier one in place; with none holding it the source form ends empty.
    bool anyMatched = false;
    std::string found;
    while (true) {
        std::string statement = SplitAtFirst(all, "||");
        std::string statementForm;
        bool matched = false;
        std::vector<std::string> collected;
        if (StartsWith(statement, Sf('a'))) statement = Mid(statement, 3);
        while (!statement.empty()) {
            std::string part;
            if (const long eq = InStr(statement, " = "); eq > 0) {
                part = TrimBlanks(Left(statement, eq - 1));
                statement = TrimBlanks(DropLeadingCode(TrimBlanks(Mid(statement, eq + 3))));
            } else if (const long eqd = InStr(statement, " =" + kDelim); eqd > 0) {
                part = TrimBlanks(Left(statement, eqd - 1));
                statement = TrimBlanks(Mid(statement, eqd + 2));
            } else {
                part = statement;
                statement.clear();
            }
            // $a, $n and $p join the part; any other subfield ends it.
            for (long at = InStr(part, kDelim); at > 0; at = InStr(part, kDelim)) {
                const std::string code = Mid(part, at + 1, 1);
                if (code == "a" || code == "n" || code == "p") {
                    part = Left(part, at - 1) + " " + Mid(part, at + 2);
                } else {
                    part = TrimBlanks(Left(part, at - 1));
                    break;
                }
            }
            if (EndsWithAnyOf(part, "=;,")) part = DropLast(part);
            part = TrimBlanks(part);
            const std::string form = WithoutArticles(PersonalNameNormalForm(part));
            const std::string key = WithoutArticles(titleKey);
            if (form.empty() || key.empty() || ContainsNonEmpty(form, key) || ContainsNonEmpty(key, form)) {
                statementForm += (statementForm.empty() ? "" : "; ") + part;
                matched = true;
                continue;
            }
            if (const long blank = InStr(part, " "); blank > 0) {
                std::string tested = Left(part, blank - 1);
                long apostrophe = InStr(tested, "'");
                if (apostrophe > 1) tested = Left(tested, apostrophe - 1);
                else apostrophe = 0;
                if (IsInitialArticle(PersonalNameNormalForm(tested)))
                    part = UCaseFirstWord(TrimBlanks(apostrophe > 0 ? Mid(part, apostrophe + 1)
                                                              : Mid(part, blank + 1)));
            }
            collected.push_back(part);
        }
        if (matched) {
            for (const std::string& title : collected) {
                AppendReferenceLine(references, "430 0" + title);
                statementForm += (statementForm.empty() ? "" : "; ") + title;
            }
            found = statementForm;
            anyMatched = true;
        }
        if (all.empty()) break;  // the last statement
    }
    sourceNameForm = anyMatched ? found : std::string();
}

}  // namespace

void CorporateNameReferences(const std::string& heading, std::string& references) {
    const std::string& indicators = HeadingState().NewHeadingIndicators;
    WordArray words = MakeWordArray(25);
    int n = 0;
    std::string remaining;
    SplitHeadingWords(heading, n, words, remaining, 25);
    bool made = false;
    BuildSpelledOutReference(references, "410", indicators, made, words, n, "");
    std::string joined, other;
    bool longer = false;
    BuildRoyalWordReference(joined, other, made, words, n, false, longer, references, "410",
                            indicators, "");
    BuildJurisdictionUnitReference("410", indicators, heading, references);
}

void TitleSeriesReferences(const std::string& heading, std::string& sourceNameForm,
                           std::string& references) {
    const std::string& indicators = HeadingState().NewHeadingIndicators;
    WordArray words = MakeWordArray(25);
    int n = 0;
    std::string overflow;
    SplitHeadingWords(heading, n, words, overflow, 25);
    int q = n;
    for (int i = 1; i <= n; ++i)
        if (FirstChar(WordAt(words, i).Text) == '(') {
            q = i - 1;
            break;
        }

    BuildSeriesStatementReference(heading, references);
    bool made = false;
    BuildSpelledOutReference(references, "430", indicators, made, words, n, "");

    // Initialisms closed up.
    std::string closedUp;
    bool changed = false;
    for (int i = 1; i <= q; ++i) {
        std::string word = WordAt(words, i).Text;
        if (i <= 5 && IsInitialsOnly(word)) {
            const std::string bare = ReplaceAll(word, ".", "");
            if (bare.size() >= 2) {
                word = bare;
                changed = true;
            }
        }
        if (!closedUp.empty() && FirstChar(word) != kDelimiter) closedUp += ' ';
        closedUp += word;
    }
    if (changed) AppendReferenceLine(references, "430 0" + closedUp);

    // A leading series word.
    std::string withoutSeriesWord;
    const std::string second = CharAt(WordAt(words, 2).Text, 1);
    if (n >= 2 && InWordList(kSeriesWordList, WordAt(words, 1).Norm) &&
        (IsQuotationMark(second) || CharCategory(second) == "Lu")) {
        const int from = IsInitialArticle(WordAt(words, 2).Norm) ? 3 : 2;
        std::string text;
        for (int i = from; i <= n; ++i) {
            const std::string& word = WordAt(words, i).Text;
            if (!text.empty() && !Contains(word, kDelim)) text += ' ';
            text += word;
        }
        text = DropQuotationMarks(text);
        if (!text.empty()) {
            withoutSeriesWord = UCaseFirstWord(text);
            AppendReferenceLine(references, "430 0" + withoutSeriesWord +
                                                (overflow.empty() ? "" : " " + overflow));
        }
    }

    // Parallel titles from the series statements.
    std::string key = PersonalNameNormalForm(withoutSeriesWord.empty() ? closedUp : withoutSeriesWord);
    if (const long blank = InStr(key, " "); blank > 0 && IsInitialArticle(Left(key, blank - 1)))
        key = Mid(key, blank + 1);
    ParallelTitles(key, sourceNameForm, references);
}
