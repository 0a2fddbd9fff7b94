#include "engine/heading_end.h"

#include <vector>

#include "engine/engine_options.h"
#include "engine/engine_questions.h"
#include "engine/engine_text.h"
#include "engine/heading_state.h"
#include "engine/text_utilities.h"
#include "engine/working_record.h"
#include "platform/events.h"
#include "record/charset/marc8_text.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

std::string HeadingPlainText(const std::string& fieldText, const std::string& tag,
                             const std::string& compareText, bool& sameAsCompare) {
    sameAsCompare = false;
    if (fieldText.empty() || WorkingRecord().GetLeaderValue(7, 1) == "a") return {};
    std::string work = fieldText;
    if (const long a = InStr(fieldText, Sf('a')); a > 0) work = Mid(fieldText, a + 2);
    std::string kept;
    if (tag == "100") kept = "abc";
    else if (tag == "110") kept = "abcdn";
    else if (tag == "111") kept = "abcden";
    else if (tag == "130") kept = "adfgklmnoprs";
    for (long at = InStr(work, kDelim); at > 0; at = InStr(work, kDelim)) {
        const std::string code = Mid(work, at + 1, 1);
        if (!code.empty() && ContainsNonEmpty(kept, code)) {
            work = TrimBlanks(Left(work, at - 1)) + " " + TrimBlanks(Mid(work, at + 2));
        } else {
            work = TrimBlanks(Left(work, at - 1));
            break;
        }
    }
    if (tag == "130" && work.size() > 1) {
        if (LastChar(work) == '.' && ContainsNonEmpty("0123456789)", Mid(work, static_cast<long>(work.size()) - 1, 1)))
            work = TrimBlanks(DropLast(work));
        if (Contains(work, "(")) {
            std::string copy = work;
            int depth = 0;
            long e = 0;
            for (long p = static_cast<long>(copy.size()); p >= 1; --p) {
                const char c = copy[static_cast<size_t>(p - 1)];
                if (c == ')') {
                    ++depth;
                    if (e == 0) e = p;
                } else if (c == '(' && depth == 1) {
                    copy = SafeStuff(copy, p, static_cast<int>(e - p), "");
                    --depth;
                }
            }
            if (NormV(copy) == NormV(compareText)) sameAsCompare = true;
        }
    }
    work = TrimBlanks(work);
    if (LastChar(work) == ',') work = TrimBlanks(DropLast(work));
    // A name's closing qualifier, "(3rd : 1990 : Boston, Mass.)" or "(Firm)", is still
    // followed by the stop before the title; a title heading's qualifier ends it.
    if (!work.empty() && !EndsWithAnyOf(work, tag == "130" ? "-.)" : "-.")) work += ".";
    return work + " ";
}

void CleanInputHeadingEnd(const std::string& tag, std::string& heading) {
    RefuseWhileQuestionOpen("CleanInputHeadingEnd");
    HeadingEngineState& state = HeadingState();
    if (const long at = InStr(heading, Sf('4')); at >= 2) heading = TrimBlanks(Left(heading, at - 1));
    if (Mid(tag, 2, 2) != "11") {
        if (const long at = InStr(heading, Sf('e')); at >= 2) {
            const std::string rest = Mid(heading, at + 2);
            heading = RemoveTrailingCharacter(TrimBlanks(Left(heading, at - 1)), ",");
            if (const long d = InStr(rest, kDelim); d > 0) {
                if (!heading.empty() && !EndsWithAnyOf(heading, "-.?!")) heading += ".";
                heading += Mid(rest, d);
            }
        }
    }
    if (LastChar(heading) != '.') return;
    if (const long blank = InStrRev(heading, " "); blank > 0) {
        std::string last = Mid(heading, blank);
        if (const long d = InStrRev(last, kDelim); d > 0) last = Mid(last, d + 2);
        if (InWordList(kFinalStopAbbreviationList, NormV(last))) return;
    }
    auto removeStop = [&] { heading = DropLast(heading); };
    const int settled = EngineOption::InputStatusOfTerminalFullStop();
    if (settled == 1) return;
    if (settled == 2) {
        removeStop();
        return;
    }
    const Utf8MarcRecordClass& record = WorkingRecord();
    const bool utf8 = EngineOption::Utf8Mode();
    const int answer = IsTheFullStopAtTheEndProbablyIntegral(utf8, heading, [&] {
        std::vector<std::string> texts;
        for (const FieldView field : record.Fields()) texts.push_back(field.Text());
        return texts;
    });
    if (answer == 1) {
        EngineOption::SetInputStatusOfTerminalFullStop(1);
        return;
    }
    if (answer == 2) {
        removeStop();
        EngineOption::SetInputStatusOfTerminalFullStop(2);
        return;
    }
    if (answer != 3) return;
    if (state.FullStopAskedOnce) {
        state.ReturnStatusOfTerminalFullStop = 1;
        return;
    }
    state.FullStopAskedOnce = true;
    for (const FieldView field : record.Fields()) {
        YieldToEvents();
        const std::string_view fieldTag = field.Tag();
        if (fieldTag != "245" && fieldTag != "260" && fieldTag != "264" && fieldTag != "490" &&
            fieldTag != "500")
            continue;
        const int c = UtliMiscNonUtf8::ClassifyFinalPeriod(heading, field.Text());
        if (c == 1) return;
        if (c == 2) {
            removeStop();
            return;
        }
    }
    const std::string shown = RecordTextForWindow(AddSpacesAroundDelimiters(heading), utf8, ' ');
    if (!AskEngineYesNo("Work with an authority record",
                        "May the quillane remove the full stop from the end of this heading?\n\n" + shown)) {
        state.ReturnStatusOfTerminalFullStop = 1;
        return;
    }
    removeStop();
    state.ReturnStatusOfTerminalFullStop = 2;
    if (LastChar(state.VernacularReferenceLine) == '.')
        state.VernacularReferenceLine = DropLast(state.VernacularReferenceLine);
}
