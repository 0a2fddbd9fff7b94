#include "session/editing/change_field_panel.h"

#include <cctype>
#include <memory>

#include "chars/hex_codec.h"

#include "chars/utf8_char.h"
#include "platform/error.h"
#include "platform/events.h"
#include "platform/service_slots.h"
#include "record/model/field_text_guard.h"
#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/outside_text.h"
#include "record/text/text_helpers.h"
#include "session/editing/brace_notation.h"
#include "session/editing/editing_services.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "settings/window_placement.h"
#include "validation/certan.h"
#include "web/fetch/web_fetch.h"

namespace {

const char* const kPanelTitle = "Change/Add field";
// Settings key of the documentation web site (section "General").
const char* const kDocumentationSiteKey = "DocumentationSite";
const char* const kDefaultDocumentationSite = "https://www.loc.gov";

class ValidatorFormat : public ChangeFieldFormat {
public:
    std::string ConfigurationFilePath() override { return Certan().ConfigurationFilePath(); }
    bool ExposeMarcData(const std::string& format, const std::string& tag) override {
        return Certan().ExposeMarcData(format, tag);
    }
    std::string Ind1() override { return Certan().ExposedMarcdata_Ind1(); }
    std::string Ind2() override { return Certan().ExposedMarcData_Ind2(); }
    std::string SfdString() override { return Certan().ExposedMarcData_SfdString(); }
};

struct PanelModule {
    std::unique_ptr<frmChangeField> panel;
    ChangeFieldPanelShower shower;
    std::function<void(const std::string&)> browser;
    std::vector<std::string> designators;
    ChangeFieldFormat* format = nullptr;
};

PanelModule& Module() {
    static PanelModule module;
    return module;
}

ChangeFieldFormat& Format() {
    static ValidatorFormat validatorFormat;
    return Module().format ? *Module().format : validatorFormat;
}

void Say(const std::string& text, const std::string& title = kPanelTitle) { View().ShowMessage(text, title); }

// The indicator a list gives: a chosen entry's first character ("#" a blank); typed
// text: its first character when a digit, else a blank.
char IndicatorOf(const PanelList& list) {
    if (list.Selected >= 0 && list.Selected < static_cast<int>(list.Entries.size()) &&
        list.Text == list.Entries[static_cast<size_t>(list.Selected)]) {
        const std::string& entry = list.Entries[static_cast<size_t>(list.Selected)];
        return entry.empty() || entry[0] == '#' ? ' ' : entry[0];
    }
    const std::string typed = TrimBlanks(list.Text);
    return !typed.empty() && IsDigit(typed[0]) ? typed[0] : ' ';
}

std::string ShownIndicator(char c) { return c == ' ' ? "#" : std::string(1, c); }

void SaveWindowState(const frmChangeField& panel) {
    Preview_SaveWindowState(kWindowStateChangeField, true, WindowShowState::Normal, 0, 0, panel.Height,
                            panel.Width);
}

// Decodes each "\&H" + two hex digits into its octet.
std::string HexOctetsToText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "\\&H") == 0 && i + 5 <= text.size() &&
            std::isxdigit(static_cast<unsigned char>(text[i + 3])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 4]))) {
            out += HexDecode(std::string_view(text).substr(i + 3, 2));
            i += 4;
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace

ChangeFieldExchange& ChangeFieldState() {
    static ChangeFieldExchange state;
    return state;
}

void PanelList::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(Entries.size())) return;
    Selected = index;
    Text = Entries[static_cast<size_t>(index)];
}

bool PanelList::ChooseByFirstCharacter(char c) {
    for (size_t i = 0; i < Entries.size(); ++i)
        if (!Entries[i].empty() && Entries[i][0] == c) {
            Choose(static_cast<int>(i));
            return true;
        }
    return false;
}

frmChangeField::frmChangeField() {
    cmbInd[0].Place = {2280, 240, 2895, 315};
    cmbInd[1].Place = {5880, 240, 2895, 315};
    lstSubfields.Visible = false;
    lstSubfields.Place = {240, 1080, 8535, 1620};
    cmbDiacritic.Place = {240, 3720, 1815, 315};
    cmbSubfieldI.Visible = false;
    cmbSubfieldI.Place = {3720, 3840, 2175, 315};
    chkEditFirst = {false, false, true, {4320, 3600, 1695, 255}};
    chkPropagate = {true, false, true, {4440, 3600, 1215, 255}};
    chkFormer1xxTo4xx[0] = {true, false, true, {4440, 3840, 1815, 195}};
    chkFormer1xxTo4xx[1] = {true, false, true, {4680, 4080, 1335, 195}};
    cmdInsert = {"&Insert", true, true, " Click to add a diacritic or special character from the list to the variable field ",
                 {2160, 3720, 735, 375}};
    cmdHelp = {"?", true, true, " Launch online help in a web browser ", {3000, 3720, 375, 375}};
    cmdContext = {"VARIES BY CONTEXT", true, true, "", {4800, 3720, 1815, 375}};
    cmdFixI = {"&Fix $i", true, true, "", {6000, 3840, 855, 375}};
    cmdCancel = {"&Cancel", true, true, " Abandon work on this field ", {7200, 3720, 855, 375}};
    cmdOK = {"&OK", true, true, " Save this field to the authority record ", {8160, 3720, 615, 375}};
    Load();
}

void frmChangeField::FillDefaultIndicatorLists() {
    for (PanelList& list : cmbInd) {
        list.Clear();
        list.Entries.push_back("#");
        for (char d = '0'; d <= '9'; ++d) list.Entries.emplace_back(1, d);
        list.Choose(0);
    }
}

void frmChangeField::Load() {
    FillDefaultIndicatorLists();
    cmbDiacritic.Clear();
    cmbDiacritic.Entries = SortedBraceNames();
    cmbDiacritic.Choose(0);
}

void frmChangeField::Paint() {
    if (!lblRepaint.empty()) return;
    lblRepaint = "DONE";
    focus = TrimBlanks(txtTag).empty() ? "txtTag" : "txtField";
}

void frmChangeField::Resize() {
    const ChangeFieldExchange& x = ChangeFieldState();
    Preview_LayoutChangeFieldPanel(x.m_bChangeFieldListChoiceSet ? x.m_bChangeFieldShowList : lstSubfields.Visible);
}

void frmChangeField::FieldTextGotFocus() {
    if (txtField.size() > 1 && txtFieldCaret == 0) txtFieldCaret = 2;
}

void frmChangeField::Former1xxTo4xxClicked() { chkFormer1xxTo4xx[1].Enabled = chkFormer1xxTo4xx[0].Checked; }

void frmChangeField::SubfieldIClicked() {
    if (cmbSubfieldI.Selected <= 0)
        cmdFixI.ToolTip = " Remove subfield $i, if present ";
    else
        cmdFixI.ToolTip = txtField.find("$i") != std::string::npos ? " Replace subfield $i " : " Add subfield $i ";
}

std::string frmChangeField::CheckAndAccept() {
    ChangeFieldExchange& x = ChangeFieldState();
    const std::string tag = TrimBlanks(txtTag);
    if (tag.size() != 3 || !IsDigit(tag[0]) || !IsDigit(tag[1]) || !IsDigit(tag[2]))
        return "The field's tag must consist of three numerals";
    if (tag.compare(0, 2, "00") == 0) return "You can't use this tool to create an authority 00X field.";
    const char ind1 = IndicatorOf(cmbInd[0]);
    const char ind2 = IndicatorOf(cmbInd[1]);

    ChangeFieldFormat& format = Format();
    bool checkFormat = false;
    try {
        checkFormat = !format.ConfigurationFilePath().empty() &&
                      PellworthState().LocallyDefinedAuthorityTags.find(tag) == std::string::npos;
        if (checkFormat) {
            if (!format.ExposeMarcData("A", tag)) return "Field " + tag + " is not established in the authority format";
            if (format.Ind1().find(ind1) == std::string::npos)
                return "First indicator value " + ShownIndicator(ind1) + " is not established in the authority format";
            if (format.Ind2().find(ind2) == std::string::npos)
                return "Second indicator value " + ShownIndicator(ind2) + " is not established in the authority format";
        }
    } catch (const ProgramError&) {
        checkFormat = false;  // the definitions could not be read: the field is not refused for it
    }

    std::string text = TrimBlanks(txtField);
    if (text.empty()) return "You must supply some text for the field";
    if (text[0] != '$')
        return "Your field text must begin with a subfield delimiter (use the dollar sign '$' to represent the "
               "subfield delimiter).";

    if (checkFormat) {
        try {
            const std::string defined = format.SfdString();
            std::string seen;
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] != '$') continue;
                const char code = i + 1 < text.size() ? text[i + 1] : '\0';
                const size_t at = code ? defined.find(code) : std::string::npos;
                if (at == std::string::npos)
                    return std::string("Subfield code $") + (code ? std::string(1, code) : std::string()) +
                           " is not defined in the " + tag + " field in the authority format";
                if (seen.find(code) != std::string::npos && (at + 1 >= defined.size() || defined[at + 1] != 'Y'))
                    return std::string("Subfield $") + code + " is not repeatable in the " + tag +
                           " field in the authority format";
                seen += code;
            }
        } catch (const ProgramError&) {
        }
    }

    // A MeSH heading writes its subdivisions with "--".
    const size_t two = text.find("$2");
    if (two != std::string::npos) {
        Utf8MarcRecordClass& record = MyMarcRecord2();
        if (record.NormString(text.substr(two + 2), true, "V") == "MESH") {
            const size_t a = text.find("$a");
            if (a != std::string::npos) {
                const size_t next = text.find('$', a + 2);
                const size_t slash = text.find('/', a + 2);
                if (slash != std::string::npos && (next == std::string::npos || slash < next))
                    text.replace(slash, 1, "--");
            }
        }
    }

    std::string recordForm = PanelTextToRecordForm(text, x.m_bChangeFieldExpandBraceNames);
    FieldTextGuardReport report;
    recordForm = GuardFieldText(recordForm, report);
    if (report.Changed()) return report.Text();

    x.m_bChangeFieldEditBeforeAdd = chkEditFirst.Visible && chkEditFirst.Checked;
    x.m_bChangeFieldPropagate = chkPropagate.Visible && chkPropagate.Checked;
    if (chkFormer1xxTo4xx[0].Visible && chkFormer1xxTo4xx[0].Checked) {
        x.m_bChangeFieldFormer1xxTo4xx = true;
        x.m_bChangeFieldSuppress4xx = chkFormer1xxTo4xx[1].Enabled && chkFormer1xxTo4xx[1].Checked;
    } else {
        x.m_bChangeFieldFormer1xxTo4xx = false;
        x.m_bChangeFieldSuppress4xx = false;
    }
    x.m_sDialogResult = "OK";
    SaveWindowState(*this);
    x.m_sDialogResultText = tag + std::string(1, ind1) + std::string(1, ind2) + recordForm;
    Visible = false;
    return "";
}

void frmChangeField::Command(int index) {
    ChangeFieldExchange& x = ChangeFieldState();
    switch (index) {
    case 0: {
        const std::string refusal = CheckAndAccept();
        if (!refusal.empty()) Say(refusal);
        break;
    }
    case 1:
        x.m_sDialogResult = "CANCEL";
        x.m_bChangeFieldPropagate = false;
        x.m_bChangeFieldFormer1xxTo4xx = false;
        x.m_bChangeFieldSuppress4xx = false;
        SaveWindowState(*this);
        Visible = false;
        break;
    case 2: {
        const std::string braced = "{" + cmbDiacritic.Text + "}";
        if (txtField.size() >= 2 && txtFieldCaret >= 2) {
            const size_t at = std::min<size_t>(static_cast<size_t>(txtFieldCaret), txtField.size());
            txtField.insert(at, braced);
            txtFieldCaret = static_cast<long>(at + braced.size());
            focus = "txtField";
        } else if (txtField.size() < 2) {
            Say("Start your field with a subfield delimiter (vertical bar) and a subfield code.", "Add/Change field");
        } else {
            Say("Start your field with a subfield delimiter (vertical bar) and a subfield code, and put the insert "
                "point somewhere after the first delimiter.",
                "Add/Change field");
        }
        break;
    }
    case 3: {
        std::string anchor = x.m_sChangeFieldHelpAnchor;
        if (anchor.empty())
            anchor = "#usingchangevariable";
        else if (anchor[0] != '#')
            anchor = "#" + anchor;
        const std::string site = PellworthClassCode::GetSettingValueOrDefault(
            kSettingsApplication, "General", kDocumentationSiteKey, kDefaultDocumentationSite);
        if (Module().browser) Module().browser(site + "/public/devi/documentation/" + anchor);
        break;
    }
    case 4:
        if (cmdContext.Caption.find("678") == std::string::npos) {
            cmdContext.Enabled = false;
            const std::string text = TrimBlanks(txtField);
            if (text.empty() || text[0] != '$') {
                cmdContext.Visible = false;
                break;
            }
            const std::string recordForm = PanelTextToRecordForm(text, x.m_bChangeFieldExpandBraceNames);
            std::string newText;
            int answer = 0;
            try {
                answer = EditingServices().MoveUrlFrom670(recordForm, newText, MyMarcRecord2());
            } catch (const ProgramError&) {
                answer = -2;
            }
            if (answer != 1) {
                cmdContext.Enabled = true;
                break;
            }
            txtField = RecordFormToPanelText(newText, false);
            cmdContext.Visible = false;
        } else {
            cmdContext.Enabled = false;
            std::string newText;
            if (Preview_Convert678To670(txtField, newText)) {
                txtTag = "670";
                TagChanged();
                txtField = newText;
            }
        }
        break;
    case 5: {
        const std::string designator = cmbSubfieldI.Selected <= 0 ? "NONE" : cmbSubfieldI.Text;
        txtField = FixSubfieldI(txtField, designator);
        break;
    }
    default:
        break;
    }
}

frmChangeField& ChangeFieldPanel() {
    if (!Module().panel) Module().panel = std::make_unique<frmChangeField>();
    return *Module().panel;
}

void UnloadChangeFieldPanel() { Module().panel.reset(); }

void SetChangeFieldPanelShower(ChangeFieldPanelShower shower) {
    NoteServiceSlot("SetChangeFieldPanelShower", static_cast<bool>(shower));
    Module().shower = std::move(shower);
}

void ShowChangeFieldPanelModal() {
    frmChangeField& panel = ChangeFieldPanel();
    panel.Visible = true;
    if (Module().shower) Module().shower(panel);
    // A panel closed with its close box leaves the caller's preset result standing.
    if (Module().panel && Module().panel->Visible) Module().panel->Visible = false;
}

void SetChangeFieldBrowserOpener(std::function<void(const std::string&)> opener) {
    NoteServiceSlot("SetChangeFieldBrowserOpener", static_cast<bool>(opener));
    Module().browser = std::move(opener);
}

void SetChangeFieldRelationshipDesignators(std::vector<std::string> designators) {
    Module().designators = std::move(designators);
}

const std::vector<std::string>& ChangeFieldRelationshipDesignators() { return Module().designators; }

void SetChangeFieldFormat(ChangeFieldFormat* format) {
    NoteServiceSlot("SetChangeFieldFormat", format != nullptr);
    Module().format = format;
}

std::string Preview_StripLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\r' && c != '\n') out += c;
    }
    YieldToEvents();
    return out;
}

std::string PanelTypedText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // CR LF: the LF gives the blank
        // U+2028 and U+2029 (the box's own line and paragraph separators).
        if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            out += ' ';
            i += 2;
            continue;
        }
        out += c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c);
    }
    return out;
}

std::string PanelTextToRecordForm(const std::string& panelText, bool expandBraceNames) {
    const std::string text = Preview_StripLineBreaks(panelText);
    std::string out;
    size_t at = 0;
    // The pieces between the "$" delimiters are data; each becomes text on its own, so
    // that nothing but a typed "$" makes a subfield.
    while (at <= text.size()) {
        size_t next = text.find('$', at);
        if (next == std::string::npos) next = text.size();
        std::string piece = text.substr(at, next - at);
        std::string code;
        if (at > 0 && !piece.empty()) {
            code = piece.substr(0, 1);
            piece.erase(0, 1);
            // A structure character after "$" is written as its escape, which the
            // code check then refuses.
            FieldTextGuardReport codeReport;
            code = code[0] == '\0' ? std::string("[U+0000]") : GuardOutsideText(code, codeReport);
        }
        piece = HexOctetsToText(piece);
        piece = ExpandBraceNotation(piece, expandBraceNames, true, TodaysDate());
        piece = Preview_StripLineBreaks(piece);
        FieldTextGuardReport report;
        piece = ReadCharacterReferences(piece, report);
        piece = GuardOutsideText(piece, report);
        // The blanks the panel shows around delimiters and codes are not data.
        if (at > 0) piece = TrimBlanks(piece);
        if (at > 0) out += kDelim + code;
        out += piece;
        if (next >= text.size()) break;
        at = next + 1;
    }
    return out;
}

std::string RecordFormToPanelText(const std::string& fieldText, bool braceNames, bool characters) {
    Utf8MarcRecordClass& record = MyScratchRecord2();
    std::string out;
    size_t at = fieldText.find(kDelimiter);
    auto dollars = [](const std::string& data) {
        std::string out;
        for (char c : data) out += c == '$' ? std::string("{dollar}") : std::string(1, c);
        return out;
    };
    // The record's characters as it holds them; only what shows nothing keeps a name.
    const bool utf8 = record.Utf8Mode();
    auto named = [utf8](const std::string& hex) { return HexEscapesAsShown(hex, utf8); };
    if (at == std::string::npos) {
        const std::string data = dollars(characters ? fieldText : Marc2HexDisplay(record, fieldText));
        return braceNames ? named(data) : data;
    }
    out = fieldText.substr(0, at);
    while (at != std::string::npos) {
        size_t next = fieldText.find(kDelimiter, at + 1);
        const std::string sub = fieldText.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        const std::string value = sub.size() > 1 ? sub.substr(1) : "";
        std::string data = dollars(characters ? value : Marc2HexDisplay(record, value));
        if (braceNames) data = named(data);
        if (!out.empty()) out += " ";
        out += "$" + sub.substr(0, 1) + " " + data;
        at = next;
    }
    return out;
}

bool Preview_Convert678To670(const std::string& text, std::string& newText) {
    const std::string date = Preview_FormatCitationDate(TodaysDate());
    if (!text.empty() && text[0] == kDelimiter) {
        const size_t a = text.find(Sf('a'));
        if (a == std::string::npos) return false;
        std::string rest = text.substr(a + 2);
        std::string joined;
        size_t at = 0;
        while (true) {
            const size_t d = rest.find(kDelimiter, at);
            const std::string piece = TrimBlanks(rest.substr(at, d == std::string::npos ? std::string::npos : d - at));
            joined += (joined.empty() ? "" : " ") + piece;
            if (d == std::string::npos) break;
            if (d + 1 >= rest.size() || rest[d + 1] != 'a') return false;
            at = d + 2;
        }
        newText = Sf('a') + "Information from 678 field, converted " + date + Sf('b') + "(" + joined + ")";
        return true;
    }
    if (text.empty() || text[0] != '$') return false;
    const size_t a = text.find("$a");
    if (a == std::string::npos) return false;
    const std::string rest = TrimBlanks(text.substr(a + 2));
    std::string joined;
    size_t at = 0;
    while (true) {
        const size_t d = rest.find('$', at);
        const std::string piece = TrimBlanks(rest.substr(at, d == std::string::npos ? std::string::npos : d - at));
        if (!piece.empty() || d != std::string::npos) joined += (joined.empty() ? "" : " ") + piece;
        if (d == std::string::npos) break;
        if (d + 1 >= rest.size() || rest[d + 1] != 'a') return false;
        at = d + 2;
    }
    newText = "$a Information from 678 field, converted " + date + " $b (" + TrimBlanks(joined) + ")";
    return true;
}

namespace {

// Replaces the subfield that begins at `at` (its "$" and code) up to the next "$" by
// `replacement`, or, with no "$" after it, everything after the code by `tail`.
std::string ReplaceSubfieldText(const std::string& text, size_t at, const std::string& replacement,
                                const std::string& tail) {
    const size_t next = text.find('$', at + 2);
    if (next == std::string::npos) return text.substr(0, at + 2) + tail;
    return text.substr(0, at + 2) + replacement + text.substr(next);
}

// Removes the subfield that begins at `at`.
std::string RemoveSubfield(const std::string& text, size_t at) {
    const size_t next = text.find('$', at + 2);
    if (next == std::string::npos) return TrimBlanks(text.substr(0, at));
    if (at == 0) return text.substr(next);
    return text.substr(0, at) + " " + text.substr(next);
}

}  // namespace

std::string FixSubfieldI(const std::string& input, const std::string& designator) {
    std::string text = input;
    if (designator != "NONE") {
        const size_t i = text.find("$i");
        if (i != std::string::npos) {
            text = ReplaceSubfieldText(text, i, " " + designator + ": ", " " + designator + ":");
            const size_t w = text.find("$w");
            if (w != std::string::npos)
                text = ReplaceSubfieldText(text, w, " r ", " r");
            else
                text = "$w r " + text;
        } else {
            text = "$w r $i " + designator + ": " + text;
        }
        return text;
    }
    const size_t i = text.find("$i");
    if (i != std::string::npos) text = RemoveSubfield(text, i);
    const size_t w = text.find("$w");
    if (w != std::string::npos) {
        const size_t first = text.find_first_not_of(' ', w + 2);
        if (first != std::string::npos && text[first] == 'r') text = RemoveSubfield(text, w);
    }
    return text;
}
