#pragma once

// The main window's own commands without their widgets: the Edit menu for the field at
// the caret, Move up and down, Undo, Delete and Duplicate $t as 430, the About text and
// the help anchor of the tab in front. They read the authority pane through the
// caret the window hands in, work on session slot 0 and report through the session's
// view. No Qt here.

#include <functional>
#include <string>

#include "session/preview.h"

// The window-side state the commands keep.
struct MainWindowCommandState {
    // The tag Preview_UpdateEditMenu found last ("" for none).
    std::string LastCaretTag;
    // Normalized 410 initialisms the cataloguer deleted, one per line.
    std::string RefusedInitialisms = "\n";
    bool UpdateEditMenuRunning = false;
    // The Texts tab: the 1XX picked in the source pane.
    std::string TextsTabPicked1xx;
    bool TextsTabPicked1xxSet = false;
};
MainWindowCommandState& WindowCommands();

// The Edit-menu items and tab buttons for the field under the caret of the authority pane.
// `caretSubfieldCode` is the code after the last delimiter before the caret (0 for none);
// `relationshipListFilled` whether the Choices tab's $i list has entries.
void Preview_UpdateEditMenu(const PaneCaret& pane, bool relationshipListFilled);

// Move up / Move down. False when nothing moved (no field, or no field to pass).
bool Preview_MoveFieldAtCaret(const PaneCaret& pane, bool up);
// Edit, Undo with the window's part (captions, Change, Combine and Delete disabled).
void Preview_UndoCommand();
// Edit, Delete; its refusals in message boxes titled "Delete field".
void Preview_DeleteFieldAtCaret(const PaneCaret& pane);
// Edit, Duplicate $t as 430.
void Preview_DuplicateTitleAs430(const PaneCaret& pane);

// The Texts tab's targets for the current source, selection and target: the program's
// services install the window's refresh; without it nothing is refreshed.
void SetTextsTabTargetsRefresher(std::function<void()> refresher);
void Preview_RefreshTextsTabTargets();

// A click in the source pane (`textSource` 0 authority, 1 bibliographic, 2 additional
// record): the field under the caret remembered in that slot, the Texts tab's Move and
// "Move as ..." buttons set for it, the targets refreshed.
void Preview_SourcePaneClick(const PaneCaret& pane, int textSource);

// Help, About.
std::string AboutText(const std::string& version, const std::string& buildTime);

// The help anchor of the tab in front (0 Texts ... 4 My fields); for Assist,
// `assistOption` 0 (046) or 1 (371), -1 neither; `webSourceAnchor` the chosen web
// source's own anchor ("" for none).
std::string HelpAnchorForTab(int tab, int assistOption, bool birthCalculationVisible,
                             const std::string& webSourceAnchor);
