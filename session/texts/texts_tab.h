#pragma once

// The "Texts" tab without its widgets: text selected in a record pane becomes a field
// or subfield of the authority record (Add), an empty field of the chosen kind is
// offered in the field-change panel (New), and whole fields of the source record are
// copied into the authority record (Move, "Move as ..."). Every command loads slot 0
// into the working record, changes it and ends through Preview_GenericFinishForChanges;
// the window hands in its panes and answers the tab's questions through TextsTabDialogs.

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "session/preview.h"
#include "session/session_view.h"

// The tags of the headings the tab takes from a source record.
inline constexpr const char* kTextsHeadingTags = "100 110 111 130 700 710 711 730";

class Utf8MarcRecordClass;

// The two panes as the tab reads them: plain text (CR LF between lines), selection
// start and length in octets of that text, and the selected text.
struct TextsTabPane {
    std::string Text;
    long SelStart = 0;
    long SelLength = 0;
    std::string SelText;
    PaneCaret Caret() const;
};
struct TextsTabPanes {
    TextsTabPane Authority;  // rtfAuthority
    TextsTabPane Source;     // rtfBibliographic
    bool UppercaseFirstLetter = false;  // chkGeneric(0)
};

// The tab's state for the whole run.
struct TextsTabState {
    int Target = -1;                  // the optTexts button last clicked, -1 none
    bool AdditionalIsAuthority = false;
    std::string TargetCaption = "034";
    std::string MoveAsCaption = "Move as ...";
    bool Switching = false;
    // Row numbers chosen in the multiple-choice dialog by the last Add.
    std::string ChosenRows;
};
TextsTabState& TextsTab();

// The answers the tab asks for; the composition root installs the window's dialogs,
// tests script them.
// With none installed every question is cancelled.
struct New5xxRequest {
    std::vector<std::string> Designators;  // the 5XX $i list, "NONE" not included
    std::string CandidatesRtf;
};
struct New5xxReply {
    bool Ok = false;
    int ChosenRow = 0;       // from 1
    std::string Tag;         // "500" ...
    std::string SubfieldI;   // "" or the designator with its colon
};
class TextsTabDialogs {
public:
    virtual ~TextsTabDialogs() = default;
    // 1 Yes, 0 No, -1 Cancel.
    virtual int AskYesNoCancel(const std::string& title, const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;
    // "Begin work on your new 5XX field".
    virtual New5xxReply AskNew5xx(const New5xxRequest& request) = 0;
    // "Set subfield $i text": the chosen relationship, "" for none.
    virtual std::string AskRelationship(const std::vector<std::string>& relationships) = 0;
    // Gives the focus to the source pane.
    virtual void FocusSourcePane() = 0;
};
void SetTextsTabDialogs(TextsTabDialogs* dialogs);
TextsTabDialogs& TextsDialogs();

// --- the selection ---
// The selected text of a pane as record text: the characters of the field's display
// mapped back to its octets; a subfield boundary inside the selection is the delimiter
// and its code, a "$" or "|" stays text. When the line cannot be matched with a field
// of `record`, the displayed text, each displayed delimiter and its code turned into the
// delimiter and code.
std::string TextsTabSelectedText(const TextsTabPane& pane, Utf8MarcRecordClass& record);

// --- the commands (cmdBibRecord 0 to 3) ---
void TextsTabClick(int index, const TextsTabPanes& panes);
void Preview_TextsTabAdd(const TextsTabPanes& panes);
void Preview_TextsTabMove(const TextsTabPanes& panes);
void Preview_TextsTabNew(const TextsTabPanes& panes);
void Preview_MoveAs();

// --- source and controls ---
void Preview_SwitchTextSource(int index);
void Preview_EnableTextsTabTargets(const TextsTabPanes& panes);
// The window's panes as the tab last saw them (for the enabling done from the session).
void SetTextsTabPanesReader(std::function<TextsTabPanes()> reader);

// --- the builder and its parts ---
struct TextsBuild {
    std::string Text;
    std::string Tag;
    std::string Code = "a";
    std::string Indicators = "  ";
    std::string Label;
    bool ConsiderSourceCode = false;
    bool SubdivisionDashes = false;
    std::string PlaceText;
    std::string ThematicCode;
    std::string SourceCode;
    bool Rotation = false, List41x = false, Is672 = false, NoExtend = false;
    std::string NameTitlePrefix;
    std::string CWords;
    bool CWordsFirst = false;
    bool MeetingName = false;
    std::vector<ChoiceDialogRow> ChosenRows;
};
// The source code of a selection from the source pane's display line (600-655 by their
// second indicator, $2 for indicator 7); "" for none.
std::string TextsTabSourceCode(const TextsTabPane& source, const std::string& selectedText);
// Delimiters inside the text: a blank, or "--" before $v $x $y $z when asked.
std::string TextsTabReplaceDelimiters(const std::string& text, bool subdivisionDashes);
// The place text of a 370 selection ("Springfield, IL" gives "Springfield (Ill.)"), ""
// when it ends in no known state, province or territory.
std::string TextsTabPlaceText(const std::string& text, Utf8MarcRecordClass& record);
// Runs the builder on the working record; false when it ended without a change.
bool TextsTabBuild(TextsBuild build, Utf8MarcRecordClass& record, const TextsTabPanes& panes);

bool Preview_Add670DeviUsage(Utf8MarcRecordClass& record, std::string usage, std::string accessPoint,
                             int caretFieldPointer);
// The DEVI citation date: "mmmm dd, yyyy".
std::string DeviCitationDate(const std::tm& date);

// --- 4XX ---
bool Preview_Create400WithSubfieldC(std::string& name, std::string& cText, bool& startTitle);
// The rotation rows (tag 400) in the order of their sort keys, and their RTF list.
std::vector<ChoiceDialogRow> Preview_Generate400Rotations(const std::string& name, const std::string& cText,
                                                          std::string& listText);

// --- the full stop of a moved access point ---
// The text with its full stop settled: kept, dropped, or asked about.
std::string SettleFinalFullStop(const std::string& text, const std::string& titleText, const std::string& tag);
