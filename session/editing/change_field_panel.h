#pragma once

// The field-change panel frmChangeField: a modal editor for one variable field (tag,
// two indicators, text in the panel notation). This is the panel's model: the state of
// its controls, its checks and commands. The Qt dialog in ui/change_field/ shows it and
// forwards the cataloguer's actions to it.
//
// Panel notation: "$" + code is the subfield delimiter (the text begins with one),
// "{dollar}" a dollar sign, brace names and "[U+XXXX]" special characters, "\&H" + two
// hex digits one octet, character references their characters; line breaks are
// dropped. A "|" typed in the panel is data: only "$" makes a subfield.

#include <functional>
#include <string>
#include <vector>


struct PanelRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct PanelList {
    std::vector<std::string> Entries;
    int Selected = -1;
    // An editable list's text: the chosen entry, or what the cataloguer typed.
    std::string Text;
    bool Visible = true;
    PanelRect Place;

    void Clear() { Entries.clear(); Selected = -1; Text.clear(); }
    void Choose(int index);
    // Chooses the first entry whose first character is `c`; false (choice kept) when none.
    bool ChooseByFirstCharacter(char c);
};

struct PanelCheck {
    bool Visible = true, Checked = false, Enabled = true;
    PanelRect Place;
};

struct PanelButton {
    std::string Caption;
    bool Visible = true, Enabled = true;
    std::string ToolTip;
    PanelRect Place;
};

// The module-level exchange between a caller and the panel.
struct ChangeFieldExchange {
    std::string m_sDialogResult = "CANCEL";
    std::string m_sDialogResultText;
    bool m_bChangeFieldPropagate = false;
    bool m_bChangeFieldFormer1xxTo4xx = false;
    bool m_bChangeFieldSuppress4xx = false;
    bool m_bChangeFieldEditBeforeAdd = false;
    bool m_bChangeFieldExpandBraceNames = false;
    bool m_bChangeFieldPreparing = false;
    std::string m_sChangeFieldHelpAnchor;
    // The remembered choice whether to show the subfield list.
    bool m_bChangeFieldListChoiceSet = false;
    bool m_bChangeFieldShowList = false;
};
ChangeFieldExchange& ChangeFieldState();

class frmChangeField {
public:
    frmChangeField();

    // --- controls (names as the window names them) ---
    std::string Caption = "Change one field";
    int Width = 8955, Height = 4410;
    bool Visible = false;
    bool Enabled = true;
    std::string txtTag;
    PanelList cmbInd[2];
    std::string txtField;
    PanelRect txtFieldPlace{240, 720, 8535, 2295};
    long txtFieldCaret = 0;
    PanelList lstSubfields;
    PanelRect instructionPlace{240, 3240, 8535, 255};
    PanelList cmbDiacritic;
    PanelList cmbSubfieldI;
    PanelRect subfieldICaptionPlace{3720, 3600, 615, 255};
    bool subfieldICaptionVisible = false;
    PanelCheck chkEditFirst, chkPropagate, chkFormer1xxTo4xx[2];
    PanelButton cmdOK, cmdCancel, cmdInsert, cmdHelp, cmdContext, cmdFixI;
    std::string modeMarker;   // Label1(4): "Derive" or ""
    std::string lblRepaint;   // "" until the first paint, then "DONE"
    // One line under the field about the tag's definitions ("" when all is well): the
    // site could not be had, or had nothing for the tag.
    std::string lblDefinitionStatus;
    // The control that has the focus after the first paint: "txtTag" or "txtField".
    std::string focus;

    // --- events ---
    void Load();
    void Paint();
    void Resize();
    void TagChanged();          // txtTag Change
    void FieldTextGotFocus();
    void Former1xxTo4xxClicked();
    void SubfieldIClicked();
    // Command1 by index: 0 OK, 1 Cancel, 2 Insert, 3 help, 4 context button, 5 Fix $i.
    void Command(int index);
    bool OkEnabled() const { return txtField.size() >= 3; }

    // The OK checks: "" when the field is accepted (the result then set), else the
    // refusal that the panel shows.
    std::string CheckAndAccept();

    // --- set-up for a tag and layout ---
    void Preview_ConfigureChangeFieldPanel(const std::string& tag);
    void Preview_LoadChangeFieldDefinitions(const std::string& tag, bool showList);
    void Preview_LayoutChangeFieldPanel(bool showList);
    void FillDefaultIndicatorLists();

private:
    bool layoutRunning_ = false;
};

// The panel, created on first use and only hidden between uses; closing it with the
// window's close box unloads it and the next use creates it afresh.
frmChangeField& ChangeFieldPanel();
void UnloadChangeFieldPanel();

// Shows the panel modal. The program's composition root installs the Qt dialog; tests
// install a scripted cataloguer. With none installed the panel is cancelled at once.
using ChangeFieldPanelShower = std::function<void(frmChangeField&)>;
void SetChangeFieldPanelShower(ChangeFieldPanelShower shower);
void ShowChangeFieldPanelModal();
// Opens an address in the browser; the composition root installs the window's.
void SetChangeFieldBrowserOpener(std::function<void(const std::string& url)> opener);
// The 5XX relationship designators of the main window's list (cmbChoices (6)).
void SetChangeFieldRelationshipDesignators(std::vector<std::string> designators);
const std::vector<std::string>& ChangeFieldRelationshipDesignators();

// The OK checks' view of the authority format: the validator's tag tables.
class ChangeFieldFormat {
public:
    virtual ~ChangeFieldFormat() = default;
    virtual std::string ConfigurationFilePath() = 0;
    virtual bool ExposeMarcData(const std::string& format, const std::string& tag) = 0;
    virtual std::string Ind1() = 0;
    virtual std::string Ind2() = 0;
    virtual std::string SfdString() = 0;
};
// nullptr restores the program's validator.
void SetChangeFieldFormat(ChangeFieldFormat* format);

// Routines of the panel.
std::string Preview_StripLineBreaks(const std::string& text);
// Text typed or pasted into the panel's field box as the box keeps it: each line break
// (CR LF, CR, LF, U+2028, U+2029) one blank, and every other control character (TAB,
// the rest of C0, DEL) a blank, so that none reaches the field.
std::string PanelTypedText(const std::string& text);
bool Preview_Convert678To670(const std::string& text, std::string& newText);
// The panel text in record form: "$" + code the delimiter (a typed "|" stays a "|"),
// hex octets decoded, the brace notation expanded when asked, line breaks removed and
// character references translated; structure characters from anything but "$" are
// kept out of the field.
std::string PanelTextToRecordForm(const std::string& panelText, bool expandBraceNames);
// A record-form field text in the panel notation: the record display's hex form with
// "{dollar}" for "$", "$" for each delimiter and, when asked, brace names.
// With `characters` the field's characters stand as they are (the text is UTF-8 and the
// panel shows it so), not in their hexadecimal escapes.
std::string RecordFormToPanelText(const std::string& fieldText, bool braceNames, bool characters = false);
// The Fix $i rewrite of a 5XX panel text with designator D ("NONE" removes $i).
std::string FixSubfieldI(const std::string& text, const std::string& designator);

// Prepares the shared panel for a field (caption, mode marker, tag and its set-up,
// indicators, panel text, the exchange preset to "CANCEL"), shows it modal and answers
// whether the cataloguer pressed OK. The help anchor is cleared afterwards.
bool PrepareChangeFieldPanel(const std::string& caption, const std::string& marker, const std::string& tag,
                             const std::string& indicators, const std::string& panelText, bool expandBraceNames,
                             bool layOut);
