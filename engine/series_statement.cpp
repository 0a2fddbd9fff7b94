#include "engine/series_statement.h"

#include <vector>

#include "engine/engine_options.h"
#include "engine/engine_questions.h"
#include "engine/engine_text.h"
#include "engine/heading_state.h"
#include "engine/reference_lines.h"
#include "engine/source_record.h"
#include "engine/text_utilities.h"

std::string SeriesStatementText(const std::string& line) {
    return TextBeforeDelimiter(Mid(line, 3));
}

bool StatementAgreesWithHeading(const std::string& s, const std::string& h) {
    if (s.size() < h.size()) return StartsWith(h, s);
    if (StartsWith(s, h)) return true;
    return EndsWith(s, h) && IsInitialArticle(TrimBlanks(Left(s, static_cast<long>(s.size() - h.size()))));
}

void BuildSeriesStatementReference(const std::string& heading, std::string& references) {
    HeadingEngineState& state = HeadingState();
    const std::string inputTag = EngineOption::InputTag();
    if (Left(inputTag, 1) == "4" || Left(inputTag, 1) == "5") return;
    const std::string kind = Source008Value(12, 1);
    if ((kind.empty() || !ContainsNonEmpty("abcz", kind)) && !state.SeriesHeading) return;

    const std::string h = NormV(RemoveDelimiters(heading));
    bool found = false;
    std::string agreeing;  // the first statement that gives the heading's title
    std::vector<std::string> candidates;
    std::string list = state.SeriesStatementList;
    while (!list.empty()) {
        const std::string line = SplitAtFirst(list, "\n");
        const std::string statement = SeriesStatementText(line);
        std::string compared = statement;
        if (EndsWithAnyOf(compared, ";,")) compared = TrimBlanks(DropLast(compared));
        // A parallel title after " = " is a title of its own, with its own 430: the
        // statement's title is the part before it, without the mark ("... Middle East =").
        if (const long parallel = InStr(compared, " = "); parallel > 0) compared = TrimBlanks(Left(compared, parallel - 1));
        if (EndsWith(compared, " =")) compared = TrimBlanks(DropLast(compared));
        if (EndsWithAnyOf(compared, ";,")) compared = TrimBlanks(DropLast(compared));
        const std::string s = NormV(compared);
        // A statement whose first subfield is empty says nothing about the heading.
        if (s.empty()) continue;
        if (StatementAgreesWithHeading(s, h)) {
            if (!found) agreeing = compared;
            found = true;
        } else {
            // The statement's closing " ;" (before its numbering) or "," (before its ISSN)
            // is no part of its title.
            candidates.push_back(Sf('a') + compared);
        }
    }
    state.SeriesStatementList.clear();
    // The 670 quotes the series as the statement transcribes it, not as the heading gives it.
    if (found) {
        state.ChosenSeriesStatement = TrimBlanks(CollapseBlanks(RemoveDelimiters(agreeing)));
        return;
    }
    for (size_t i = 0; i < candidates.size(); ++i)
        state.SeriesStatementList += (i ? "\n" : "") + candidates[i];
    if (candidates.empty() || !state.HeadingEndsField) return;

    std::string taken;
    if (candidates.size() == 1) {
        taken = candidates.front();
    } else {
        const ChoiceAnswer answer =
            AskEngineChoice("Find the 490 field to match your 830", "&OK; use highlighted field",
                            candidates);
        if (!answer.ok || answer.index < 0) return;
        taken = candidates[static_cast<size_t>(answer.index)];
    }
    std::string text = Mid(taken, 3);
    state.ChosenSeriesStatement = TrimBlanks(CollapseBlanks(RemoveDelimiters(text)));
    if (const long apostrophe = InStr(text, "'");
        apostrophe > 0 && IsInitialArticle(NormV(Left(text, apostrophe - 1)))) {
        text = UCaseFirstWord(TrimBlanks(Mid(text, apostrophe + 1)));
    } else if (const long blank = InStr(text, " ");
               blank > 0 && IsInitialArticle(NormV(Left(text, blank - 1)))) {
        text = UCaseFirstWord(TrimBlanks(Mid(text, blank + 1)));
    }
    AppendReferenceLine(references, "430 0" + text);
}
