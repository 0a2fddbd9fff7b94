#pragma once

// Window positions and fonts as the settings keep them. Pure rules here; the windows
// apply them.

#include <string>
#include <vector>

// Minimum size of the main window when it is placed from a stored value, in twips.
inline constexpr long kMainWindowMinHeight = 8190;
inline constexpr long kMainWindowMinWidth = 14910;

// The stored measures a window is placed at, in twips (15 a pixel on a screen of 96 dots
// an inch): a top or left edge from a screen of 5120 pixels left of (or above) the main
// one to 15360 pixels beyond it, a height or width up to 15360 pixels. A stored value
// outside these gives the window's default placement (MainWindowState_Read,
// Preview_RestoreWindowState), named with the settings read wrongly.
inline constexpr long kWindowPositionLowest = -76800;
inline constexpr long kWindowPositionHighest = 230400;
inline constexpr long kWindowSizeHighest = 230400;

enum class WindowPlacementState { Unknown = -1, Placed = 0, Maximized = 2 };

struct WindowPlacement {
    WindowPlacementState State = WindowPlacementState::Unknown;
    long Top = 0;
    long Left = 0;
    long Height = 0;
    long Width = 0;
};

// The main window's placement from a stored "WindowStateMain" value: "" unknown, "2"
// maximized, otherwise top, left, height and width (negative top and left become 0,
// the minima apply to height and width).
WindowPlacement ParseMainWindowState(const std::string& value);
// A dialog's placement: "" unknown (the dialog keeps its designed place), "2"
// maximized, otherwise the four numbers without minima.
WindowPlacement ParseDialogWindowState(const std::string& value);

// The window state as a window reports it.
enum class WindowShowState { Normal, Minimized, Maximized };
// The value to store: "2" maximized, "" minimized, else the four measures.
std::string FormatWindowState(WindowShowState state, double top, double left, double height,
                              double width);

// The settings keys of the windows that keep a position.
inline constexpr const char* kWindowStateMain = "WindowStateMain";
inline constexpr const char* kWindowStateChangeField = "WindowStateChangeField";
inline constexpr const char* kWindowStateRotate2 = "WindowStateRotate2";
inline constexpr const char* kWindowStateWikipediaChoice = "WindowStateWikipediaChoice";
inline constexpr const char* kWindowStateIncomingRecord = "frmIncomingRecord";

// The held "My fields" selection: a blank, then each selected row number followed by a
// blank.
std::string MyTextsSelectionText(const std::vector<int>& selectedRows);
// The rows of a list of `count` entries that the held selection names; row 0 alone when
// the selection is empty or names none of them (nothing for an empty list).
std::vector<int> MyTextsRowsToHighlight(const std::string& selection, int count);

// Kinds of controls the font rules tell apart.
enum class ControlKind { Label, ComboBox, OptionButton, CheckBox, CommandButton, ListBox, TextBox, Other };

struct ControlFont {
    bool Change = false;
    std::string Name;  // empty: the name is left as it is
    int Size = 0;
};
// The label font of a control: "Small Fonts" below 8, "MS Sans Serif" from 8 on; text
// boxes and other kinds keep theirs, and a size below 2 changes nothing.
ControlFont LabelFontFor(ControlKind kind, int size);
// The font size a control gets from the label and text sizes (the name is kept).
ControlFont FontSizeFor(ControlKind kind, int labelSize, int textSize);
// The height, in twips, a list box gets after its font size changed (0: unchanged).
long ListHeightAfterFontSizes(const std::string& controlName);

// Reads "WindowStateMain" from the store.
WindowPlacement MainWindowState_Read();
// Saves the "My fields" selection and the main window's state.
void Preview_SaveMainWindowState(const std::vector<int>& selectedMyTextsRows, WindowShowState state,
                                 double top, double left, double height, double width);
// Reads a dialog's placement; writes it when the dialog is visible.
WindowPlacement Preview_RestoreWindowState(const std::string& key);
void Preview_SaveWindowState(const std::string& key, bool visible, WindowShowState state,
                             double top, double left, double height, double width);
