#pragma once

// The options dialog without its widgets. Every control of the dialog is a binding row:
// the control (array and index), the tab it stands on, the option-table row it shows,
// how the value is converted between the control and the option, and whether OK hands
// it to the option's setter or writes the option directly. `FrmOptions_Populate` and
// OK walk the rows; the Qt window (frm_options.h) only draws the controls' states.
//
// The dialog edits copies: the controls, the $2 list, the Z39.50 profiles, the
// vocabulary frames and the 5XX $i list. Only OK puts them back; Cancel and the close
// box drop them. A settings file restored in the dialog is in force while it is open
// (the dialog shows it); Cancel and the close box put back what was in force before.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "settings/config_lists.h"
#include "settings/settings_file.h"
#include "sources/z3950/profiles.h"
#include "validation/verification/verifiable_tags.h"

namespace FrmOptions {

enum class ControlKind { Check, Text, DropDown, Group, UpDown, List, Label };

// How the value travels between the option and the control.
enum class Conversion {
    Plain,             // check box: True checked; text as held; number as held
    Inverted,          // check box showing the negation
    AsTyped,           // text stored exactly as entered
    Trimmed,           // text stored without leading and trailing blanks
    TrimmedOrDefault,  // trimmed; an empty text stores the row's default text
    Own,               // the row's own fill and store functions
};

enum class StoreKind { Setter, Direct, None };

// What one control shows. Lists keep their entries and selections here.
struct ControlState {
    int Value = 0;                   // check 0/1 (2 greyed); index of a list or group; up-down number
    std::string Text;                // text boxes, the edit text of a combo box
    std::vector<std::string> Items;  // entries of lists and combo boxes
    std::vector<bool> Selected;      // multiple selection of a list box
    std::string Caption;             // captions the dialog rewrites
    bool Enabled = true;
    bool Visible = true;
};

class FrmOptionsModel;

struct OptionBinding {
    std::string Tab;     // "General", "Menu details/Verify, general", "Tab details/Web tab" ...
    std::string Frame;   // the frame's caption, empty on the tab itself
    std::string Array;   // "chkGeneric"
    int Index = -1;      // -1: a control without an index
    std::string Caption;
    std::string Option;  // the option-table row ("" when the control shows no row)
    std::string Part;    // which part of the option ("new", "existing", a position)
    ControlKind Kind = ControlKind::Check;
    Conversion Conv = Conversion::Plain;
    StoreKind Store = StoreKind::Setter;
    std::vector<std::string> Items;  // the fixed entries of a drop-down list or option group
    std::string EmptyDefault;        // TrimmedOrDefault
    int Low = 0, High = 0;           // up-down range
    std::function<void(FrmOptionsModel&, ControlState&)> Fill;        // Conversion::Own
    std::function<void(FrmOptionsModel&, const ControlState&)> Save;  // Conversion::Own
    std::string Tooltip;
    // Drawn by its own section of the window (the Web tab's source frames), not by the
    // page's walk over the rows.
    bool DrawnBySection = false;
    // A text box naming a folder: a Browse button beside it picks one.
    bool BrowseForFolder = false;

    // "chkGeneric(45)", or the array name alone.
    std::string Name() const;
    // The Browse button of a folder box: "cmdBrowse(11)" for "txtGeneric(11)".
    std::string BrowseName() const;
};

// Every binding, in the order of the fill; OK stores them in the same order.
const std::vector<OptionBinding>& OptionBindings();

// The tab captions of the dialog, in tab order, and the sub-tabs of tabs 1 and 2.
const std::vector<std::string>& TopTabs();
const std::vector<std::string>& SubTabs(int topTab);
// The documentation anchor of a tab and sub-tab.
std::string HelpAnchor(int topTab, int subTab);
// "Version: 1.0.203" for the program version.
std::string VersionLabel();

// What OK does to the main window, installed by it (empty: nothing).
struct OptionsDialogHost {
    // The record panes for changed record font sizes (old and new variable, fixed).
    std::function<void(int, int, int, int)> RedisplayRecords;
    // Label and text font sizes applied to the open windows (old and new caption, text).
    std::function<void(int, int, int, int)> ApplyFontSizes;
    // The field-change panel's subfield list shown or hidden.
    std::function<void(bool)> ShowFieldChangeDefinitions;
    // The authority pane redrawn (the fixed-field display changed).
    std::function<void()> RedrawRecordPane;
    // The main window's profile list refilled (profiles, selection kept when it exists).
    std::function<void()> RefillProfileList;
    // The main window's 5XX $i list refilled from the texts and appendixes in force.
    std::function<void()> RefillRelationshipList;
    // The main label font size, used when "CaptionFontSize" is 0.
    std::function<int()> MainLabelFontSize;
};

// Immediate-use codes of the Web tab: list position <-> code.
int ImmediateUseCodeAt(int position);
int ImmediateUsePosition(int code);
const std::vector<std::string>& ImmediateUseTexts();

class FrmOptionsModel {
public:
    FrmOptionsModel();

    // Fills every control from the option set (the load handler, every opening, after
    // a restore).
    void FrmOptions_Populate();
    // Stores every control, saves all settings and hides the dialog.
    void Ok();
    // Hides the dialog; nothing is stored.
    void Cancel();

    ControlState& Control(const std::string& name);
    const ControlState* FindControl(const std::string& name) const;
    // Sets a check box or option button as a click would (the check-box rules run).
    void SetCheck(const std::string& name, int value);
    void Click(const std::string& name);

    // The two settings-file buttons (the file chosen by the caller). Writing gives the
    // message to show when the file could not be written, or "". A restore is kept
    // only by OK.
    std::string WriteSettings(const std::string& file);
    void RestoreSettings(const std::string& file);

    // The $2 source list (lstSubfield2). Each gives the message to show, or "".
    std::string AddSubfield2(const std::string& answer);
    std::string ChangeSubfield2(const std::string& answer);
    std::string DeleteSubfield2();
    // Reload and Select all of the 5XX $i list.
    void Reload510ITexts();
    void SelectAll510ITexts();

    // The Web tab.
    void SelectWebSource(int position);
    void MakeDefaultWebSource();
    // The Z39.50 profiles (working copy).
    void SelectProfile(int position);
    void MakeDefaultProfile();
    // The editor's result: "CANCEL" or seven tab-separated values.
    void AddProfile(const std::string& editorResult);
    void ChangeProfile(const std::string& editorResult);
    void DeleteProfile();
    const Z3950ProfileList& WorkingProfiles() const { return profiles_; }

    // The vocabulary frames (working copy): button i of cmdVerify; a click on a chosen list.
    void VerifyButton(int index);
    void SelectChosen(int frame, int entry);
    void SelectAvailable(int frame, int entry);
    const WebVerificationAssistant1::VerifyFrame& Frame(int frame) const;

    // The 5XX $i list (working copy).
    std::vector<RelationshipText>& RelationshipTexts() { return relationships_; }

    int CurrentTab = 0;
    int CurrentSubTab[2] = {0, 0};
    bool Visible = false;
    bool Busy() const { return busy_; }
    OptionsDialogHost Host;
    // How often the fill and OK ran (for the window's tests).
    int Fills = 0;

    // For the bindings' own fill and store functions.
    void RunCheckRules(int index);
    bool FillingNow() const { return filling_; }

private:
    void FillWebRows();
    void StoreWebRows();
    void UpdateVerifyButtons(int frame);

    // What a restore replaced, kept until OK or Cancel of this opening.
    struct BeforeRestore {
        PellworthClassCode::SettingsInForce Settings;
        Z3950ProfileList Profiles;
        WebVerificationAssistant1::VerifiableTagState Tags;
        std::vector<RelationshipText> Relationships;
    };
    void PutBackWhatTheRestoreReplaced();

    std::map<std::string, ControlState> controls_;
    std::unique_ptr<BeforeRestore> beforeRestore_;
    Z3950ProfileList profiles_;
    std::array<WebVerificationAssistant1::VerifyFrame, WebVerificationAssistant1::kVerifyFrameCount> frames_;
    std::vector<RelationshipText> relationships_;
    bool busy_ = false;
    bool checkGuard_ = false;
    bool filling_ = false;
    bool listsFilled_ = false;
    // What the Wikidata frame's "024?" box showed after the fill.
    int wikidata024AtFill_ = 0;
};

// The dialog of the run (created on first use).
FrmOptionsModel& FrmOptionsInstance();

}  // namespace FrmOptions
