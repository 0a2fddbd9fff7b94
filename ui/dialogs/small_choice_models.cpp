/*
 * Holds the state and answers of two small dialogs as plain data. For a new 5XX, Prepare resets
 * everything, each click rebuilds the shown RTF from the untouched original, and PressOk packs tag
 * and $i text into ResultValue. ChosenLine is the link to Candidate, which takes the same
 * numbering.
 */
#include "ui/dialogs/small_choice_models.h"

#include <algorithm>

#include "record/text/text_helpers.h"
#include "ui/widgets/rtf_runs.h"

const std::vector<std::string>& RawHeadingTypeCaptions() {
    static const std::vector<std::string> captions = {
        "Personal name",      "Corporate name", "Conference name",   "Series, traced",
        "Series, not traced", "Uniform title",  "Series-like phrase"};
    return captions;
}

// A refused press leaves Tag as it was, so the dialog still counts as unanswered.
bool RawHeadingChoice::PressCreate() {
    if (!CreateEnabled()) return false;
    Tag = "CREATE";
    return true;
}

void New5xxBegins::Prepare(const std::vector<std::string>& designators, const std::string& candidatesRtf) {
    TagIndex = 0;
    Relationships = {"NONE"};
    Relationships.insert(Relationships.end(), designators.begin(), designators.end());
    RelationshipText = "NONE";
    OriginalRtf = ShownRtf = candidatesRtf;
    OkEnabled = false;
    ChosenLine = 0;
    ResultText = "CANCEL";
    ResultValue.clear();
}

void New5xxBegins::ClickOnLine(int line) {
    RtfDocument document = ReadRtf(OriginalRtf);
    ChosenLine = 0;
    if (line >= 2 && line <= static_cast<int>(document.Paragraphs.size())) {
        RtfParagraph& p = document.Paragraphs[static_cast<size_t>(line - 1)];
        std::string text;
        for (const RtfRun& run : p.Runs) text += run.Text;
        // An empty paragraph (the one after the last candidate) is no candidate.
        if (!TrimBlanks(text).empty()) {
            ChosenLine = line - 1;
            for (RtfRun& run : p.Runs) run.Bold = true;
        }
    }
    for (RtfParagraph& p : document.Paragraphs) {
        for (RtfRun& run : p.Runs) {
            // Runs of spaces shrink to one in the shown copy only; Candidate reads OriginalRtf and
            // keeps the caller's spacing inside the name.
            std::string single;
            for (char c : run.Text)
                if (c != ' ' || single.empty() || single.back() != ' ') single += c;
            run.Text = single;
        }
    }
    ShownRtf = WriteRtf(document);
    // Only a candidate can be taken: the first line is the caller's heading.
    OkEnabled = ChosenLine > 0;
}

// "employer" gives "employer:", and "employer:" stays as it is.
std::string New5xxBegins::SubfieldIText() const {
    const std::string text = TrimBlanks(RelationshipText);
    if (text.empty() || text == "NONE") return {};
    return text.back() == ':' ? text : text + ":";
}

void New5xxBegins::PressOk() {
    if (!OkEnabled) return;
    ResultText = "OK";
    // An index outside Tags falls back to "500".
    const std::string tag = TagIndex >= 0 && TagIndex < static_cast<int>(Tags.size()) ? Tags[static_cast<size_t>(TagIndex)] : "500";
    // The tab is written even without a $i: tag 510 gives "510", a tab and "employer:", or "510"
    // and a bare tab for "NONE".
    ResultValue = tag + "\t" + SubfieldIText();
}

void New5xxBegins::PressCancel() {
    ResultText = "CANCEL";
    ResultValue.clear();
}

// Number 0 is refused because that paragraph is the heading, not a candidate.
std::string New5xxBegins::Candidate(int number) const {
    const RtfDocument document = ReadRtf(OriginalRtf);
    if (number < 1 || number >= static_cast<int>(document.Paragraphs.size())) return {};
    std::string text;
    for (const RtfRun& run : document.Paragraphs[static_cast<size_t>(number)].Runs) text += run.Text;
    return TrimBlanks(text);
}

int LineOfCaret(const std::string& text, long caret) {
    int line = 1;
    const size_t end = caret < 0 ? 0 : std::min(text.size(), static_cast<size_t>(caret));
    for (size_t i = 0; i < end; ++i)
        if (text[i] == '\n') ++line;
    return line;
}

std::string New5xxFieldText(const std::string& subfieldI, const std::string& nameForm) {
    if (subfieldI.empty()) return Sf('a') + nameForm;
    return Sf('w') + "r" + Sf('i') + subfieldI + Sf('a') + nameForm;
}
