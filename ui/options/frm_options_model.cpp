/*
 * Keeps the state of an options dialog apart from any window: named controls hold values, captions
 * and item lists, and a table of bindings ties them to the settings. FrmOptions_Populate copies
 * the settings in force into the controls and into working copies of the profiles, vocabulary
 * frames and relationship texts. The editing methods change those copies, and Ok writes them back,
 * saves, and calls the Host hooks that refresh the windows. RestoreSettings is the exception: it
 * puts a file's settings in force at once, so it first takes a snapshot that Cancel puts back and
 * Ok drops.
 */
#include "ui/options/frm_options_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "romanization/romanization_assistant.h"
#include "romanization/romanization_class.h"
#include "session/assist/field371_code.h"
#include "settings/conversions.h"
#include "settings/list_helpers.h"
#include "settings/main_window_lists.h"
#include "settings/option_set.h"
#include "settings/option_table.h"
#include "settings/pellworth_state.h"
#include "settings/saved_settings.h"
#include "settings/settings_file.h"
#include "settings/skip_lists.h"
#include "web/resources/web_resource_table.h"


namespace FrmOptions {

namespace {

// Returns a reference to the shared settings, not a copy. A value read through it changes as soon
// as a store runs, so Ok copies the old values it wants to compare later.
PellworthClassCodeState& Current() { return PellworthState(); }

// Builds the key under which one member of a control array is held: "chkGeneric" and 160 give
// "chkGeneric(160)". Filling, storing and the rules must spell the name the same way, because
// Control makes a new entry for an unknown one.
std::string Indexed(const std::string& array, int index) { return array + "(" + std::to_string(index) + ")"; }

// The per-source controls of the Web tab, each indexed by the source's frame.
// The frame of the Wikidata source.
constexpr int kWikidataFrame = 11;
// Runs parallel to kWebSwitches: the box name at position i shows the option at position i there.
// Both arrays must keep the same order and length, and the loops in FillWebRows and StoreWebRows
// count to 5.
const char* const kWebBoxes[] = {"chkWebText", "chkWebSecondary", "chk024", "chk024Special", "chkWeb670"};

// Pointers to members, so that one loop can reach the five options of any row with
// r.*kWebSwitches[i].
WebResourceOption WebResourceRow::*const kWebSwitches[] = {&WebResourceRow::text, &WebResourceRow::secondary,
                                                          &WebResourceRow::add024, &WebResourceRow::internal024,
                                                          &WebResourceRow::build670};

// Fills a control from the option row its binding names. A missing row or a missing getter leaves
// the control as it was, which is also how an unusable value is treated.
void GenericFill(const OptionBinding& b, ControlState& c) {
    const PellworthClassCode::OptionRow* row = PellworthClassCode::FindOptionRow(b.Option);
    if (row == nullptr) return;
    switch (b.Kind) {
        case ControlKind::Check: {
            if (!row->GetBool) return;
            bool v = row->GetBool();
            // An inverted box shows the opposite of its option, so an option that is true gives an
            // unchecked box. GenericStore turns it round again on the way back.
            if (b.Conv == Conversion::Inverted) v = !v;
            c.Value = v ? 1 : 0;
            return;
        }
        case ControlKind::Text:
            if (row->GetText) c.Text = row->GetText();
            return;
        case ControlKind::DropDown:
        case ControlKind::Group:
        case ControlKind::UpDown: {
            long v = 0;
            // The int getter is preferred and the long getter is used when there is none;
            // GenericStore chooses its setter in the same order.
            if (row->GetInt) v = row->GetInt();
            else if (row->GetLong) v = row->GetLong();
            else return;
            // An up-down control has its own range from the binding, while the choice kinds take
            // positions in the item list. Three items allow 0 to 2; an empty list gives a high of
            // -1, so no value passes the test below.
            const long low = b.Kind == ControlKind::UpDown ? b.Low : 0;
            const long high = b.Kind == ControlKind::UpDown ? b.High : static_cast<long>(b.Items.size()) - 1;
            // A value the control cannot show leaves what it showed.
            if (v >= low && v <= high) c.Value = static_cast<int>(v);
            return;
        }
        case ControlKind::List:
        case ControlKind::Label: return;
    }
}

// The reverse of GenericFill, run by Ok for bindings that have a store kind and no conversion of
// their own. A missing row or setter means nothing is stored.
void GenericStore(const OptionBinding& b, const ControlState& c) {
    const PellworthClassCode::OptionRow* row = PellworthClassCode::FindOptionRow(b.Option);
    if (row == nullptr) return;
    switch (b.Kind) {
        case ControlKind::Check: {
            if (!row->SetBool) return;
            bool v = c.Value == 1;  // a greyed box reads as unchecked
            if (b.Conv == Conversion::Inverted) v = !v;
            row->SetBool(v);
            return;
        }
        case ControlKind::Text: {
            if (!row->SetText) return;
            std::string v = c.Text;
            // Trimming comes before the test for empty text, so a box holding nothing but blanks
            // also gets the default of a TrimmedOrDefault binding.
            if (b.Conv == Conversion::Trimmed || b.Conv == Conversion::TrimmedOrDefault) v = TrimBlanks(v);
            if (b.Conv == Conversion::TrimmedOrDefault && v.empty()) v = b.EmptyDefault;
            row->SetText(v);
            return;
        }
        case ControlKind::DropDown:
        case ControlKind::Group:
        case ControlKind::UpDown: {
            // A choice with nothing selected holds -1 and is stored as 0, the first position.
            const int v = std::max(c.Value, 0);
            if (row->SetInt) row->SetInt(v);
            else if (row->SetLong) row->SetLong(v);
            return;
        }
        case ControlKind::List:
        case ControlKind::Label: return;
    }
}

// A control that cannot be filled or stored is passed over; the rest go on.
template <class Step>
void Tolerantly(Step step) {
    try {
        step();
    } catch (...) {
    }
}

// AddSorted works on a ChoiceList, so the plain item list is copied into one and copied back. The
// place of the new entry is not returned; callers look it up afterwards with FirstEqual.
void AddSortedEntry(std::vector<std::string>& items, const std::string& entry) {
    ChoiceList list;
    list.Entries = items;
    AddSorted(list, entry);
    items = list.Entries;
}

// Compares exactly, so letter case counts. Gives the position of the first match or -1, which as a
// control's Value means no selection.
int FirstEqual(const std::vector<std::string>& items, const std::string& text) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) return static_cast<int>(i);
    return -1;
}

// Seven tab-separated values into a profile; the port is the number its text begins
// with, blanks inside it skipped and rounded.
Z3950Profile ProfileFromEditor(const std::string& result) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Cuts at each tab and keeps empty values, so two tabs in a row give an empty part and the
    // later values stay in their places. The last part is added before the loop ends.
    while (true) {
        const size_t tab = result.find('\t', start);
        parts.push_back(result.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    // Makes the fixed indexes below valid for any input: missing values become empty strings and
    // values after the seventh are dropped.
    parts.resize(7);
    Z3950Profile p;
    p.Name = parts[0];
    p.Host = parts[1];
    std::string port;
    for (char ch : parts[2])
        if (ch != ' ') port += ch;
    // With the blanks already removed, a port typed as "2 10" reads as 210.
    p.Port = std::lround(LeadingDecimal(port));
    p.Database = parts[3];
    p.User = parts[4];
    p.Password = parts[5];
    p.WebSite = parts[6];
    return p;
}

}  // namespace

// --- tabs, help, version ---

const std::vector<std::string>& TopTabs() {
    static const std::vector<std::string> tabs = {"General", "Menu details", "Tab details", "0XX-3XX",
                                                  "4XX-675", "678-8XX",      "Incoming",    "Files"};
    return tabs;
}

// Just top tabs 1 and 2 have sub-tabs; any other number gets the shared empty list. The order of
// the names must match the anchors in HelpAnchor and the "SSTab2(0)/4" and "SSTab2(0)/5" captions
// set while filling, since they use the same positions.
const std::vector<std::string>& SubTabs(int topTab) {
    static const std::vector<std::string> menu = {"Edit/Fixed fields", "Edit/Romanization", "Edit/Other",
                                                  "Verify, general",   "Verify, 1",         "Verify, 2"};
    static const std::vector<std::string> tabs = {"Texts tab", "Choices tab", "Web tab", "Assist tab",
                                                  "My fields tab"};
    static const std::vector<std::string> none;
    return topTab == 1 ? menu : topTab == 2 ? tabs : none;
}

// Picks the help anchor for the page shown. A sub-tab out of range falls back to an anchor for its
// top tab, and an unknown top tab to the general one, so a caller always gets an anchor.
std::string HelpAnchor(int topTab, int subTab) {
    switch (topTab) {
        case 0: return "#optionsgeneral";
        case 1: {
            static const char* const anchors[] = {"#optionseditfixedfields", "#optionsromanization",
                                                  "#optionseditother",       "#optionsverify",
                                                  "#fieldstoverify",         "#fieldstoverify"};
            return subTab >= 0 && subTab < 6 ? anchors[subTab] : "#optionsmenu";
        }
        case 2: {
            static const char* const anchors[] = {"#tabstabtextssubtab", "#tabstabchoicessubtab", "#optionswebtab",
                                                  "#optionsassisttab", "#optionstabs"};
            return subTab >= 0 && subTab < 5 ? anchors[subTab] : "#optionstabs";
        }
        case 3: return "#options0XX";
        case 4: return "#options4XX";
        case 5: return "#options6XX";
        case 6: return "#optionsincoming";
        case 7: return "#optionsInOut";
        default: return "#optionsgeneral";
    }
}

std::string VersionLabel() {
    // Each part as a plain number: "1.00.0203" reads 1.0.203.
    const std::string v = PellworthClassCode::Version_Get();
    std::string out;
    size_t start = 0;
    // The last part has no dot after it, so its end is taken as the length of the text and the
    // next start lies one past that, which ends the loop. For "1.00.0203" the parts start at 0, 2
    // and 5, and the next start, 10, is greater than the length 9.
    while (start <= v.size()) {
        size_t dot = v.find('.', start);
        if (dot == std::string::npos) dot = v.size();
        const std::string part = v.substr(start, dot - start);
        if (!out.empty()) out += ".";
        out += std::to_string(SettingsText::LeadingInteger32(part));
        start = dot + 1;
    }
    return "Version: " + out;
}

// --- immediate use ---

const std::vector<std::string>& ImmediateUseTexts() {
    // The order is part of the stored format: the position in this list is turned into a code by
    // ImmediateUseCodeAt and back by ImmediateUsePosition. A text put in the middle would change
    // the meaning of the codes after it.
    static const std::vector<std::string> texts = {"NONE",   "336",    "368 $a/$b", "368 $c", "368 $d",
                                                   "370 $a", "370 $b", "370 $c",    "370 $e", "370 $f",
                                                   "370 $g", "372",    "373",       "374",    "380",
                                                   "381",    "385",    "386",       "4xx",    "5xx"};
    return texts;
}
// "NONE" stands first in the list but has the last code, 19; the others are one less than their
// position. Position 1, "336", gives 0 and position 19, "5xx", gives 18. A position outside the
// list also counts as "NONE".
int ImmediateUseCodeAt(int position) {
    if (position <= 0 || position > 19) return 19;
    return position - 1;
}
// The inverse of ImmediateUseCodeAt: 0 gives 1, 18 gives 19, and 19 gives 0. Any other code gives
// -1, which lets the caller keep its own default.
int ImmediateUsePosition(int code) {
    if (code >= 0 && code <= 18) return code + 1;
    return code == 19 ? 0 : -1;
}

// --- the model ---

FrmOptionsModel::FrmOptionsModel() {
    // Gives every bound control its state before any settings are read, so a fill that is passed
    // over later still leaves usable items, captions and values.
    for (const OptionBinding& b : OptionBindings()) {
        ControlState& c = controls_[b.Name()];
        c.Items = b.Items;
        c.Caption = b.Caption;
        // Choices start with nothing selected. A plain 0 would look like a choice of the first
        // item.
        if (b.Kind == ControlKind::DropDown || b.Kind == ControlKind::Group || b.Kind == ControlKind::List) c.Value = -1;
        if (b.Kind == ControlKind::UpDown) {
            // An up-down control keeps its number twice, as Value and as Text, and the two are set
            // together here and again after each fill.
            c.Value = b.Low;
            c.Text = std::to_string(b.Low);
        }
    }
    Control("cmbGeneric(1)").Value = -1;
    Control("cmbGeneric(5)").Value = -1;
    Control("chkGeneric(104)").Enabled = false;
    Control("cmbChoicesOption(6)").Enabled = false;
}

// Makes an empty control when the name is unknown, so it never fails, but a misspelt name gives a
// separate control that nothing else reads. FindControl looks without adding and returns null
// instead.
ControlState& FrmOptionsModel::Control(const std::string& name) { return controls_[name]; }

const ControlState* FrmOptionsModel::FindControl(const std::string& name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : &it->second;
}

// A frame number out of range is moved to the nearest valid one, so the reference returned is
// always to an existing frame.
const WebVerificationAssistant1::VerifyFrame& FrmOptionsModel::Frame(int frame) const {
    return frames_[static_cast<size_t>(std::clamp(frame, 0, WebVerificationAssistant1::kVerifyFrameCount - 1))];
}

// Runs at an opening and again after a restore, so it must replace what an earlier run left. The
// order matters: item lists come before the values that select in them, and the working copies
// before the bindings, whose own fill functions receive this model.
void FrmOptionsModel::FrmOptions_Populate() {
    // While this is set, SetCheck does not run the check rules: a rule acting on half-filled boxes
    // could change a value that was just read.
    filling_ = true;
    // 1. The profiles in force, into the working copy.
    profiles_ = Z3950Assistant1::ConnectionProfiles();
    // The list is built from the working copy, so positions in the box and in profiles_.Entries
    // are the same. The profile methods rely on that and change both together.
    ControlState& profileBox = Control("cmbGeneric(5)");
    profileBox.Items.clear();
    for (const Z3950Profile& p : profiles_.Entries) profileBox.Items.push_back(p.Name);
    if (!profileBox.Items.empty()) SelectProfile(0);
    // 3. The per-source rows.
    FillWebRows();
    // 4. The country table, when nothing has loaded it yet.
    if (Field371Code::List(Field371Code::kCountries).size() <= 1)
        Field371Code::LoadCountryTable(ConfigurationFolder());
    // Each fill brings the dialog back to its first tab, also when it follows a restore.
    CurrentTab = 0;
    // Once per life of the dialog: the source selector.
    if (!listsFilled_) {
        ControlState& sources = Control("cmbGeneric(1)");
        sources.Items.clear();
        for (const WebResourceRow& r : WebResourceTable()) sources.Items.push_back(r.name);
        listsFilled_ = true;
    }
    // The copies the dialog edits: the vocabulary frames and the 5XX $i list.
    const WebVerificationAssistant1::VerifiableTagState& tags = WebVerificationAssistant1::VerifiableTags();
    // A full copy: the vocabulary buttons change frames_, and the frames in force stay as they are
    // until Ok assigns them back.
    frames_ = tags.Frames;
    for (int k = 0; k < WebVerificationAssistant1::kVerifyFrameCount; ++k) UpdateVerifyButtons(k);
    Control("SSTab2(0)/4").Caption = tags.Tab4Caption.empty() ? "Verify, 1" : tags.Tab4Caption;
    Control("SSTab2(0)/5").Caption = tags.Tab5Caption.empty() ? "Verify, 2" : tags.Tab5Caption;
    // The shared list is loaded just when it is empty. RestoreSettings clears it for this reason,
    // so that the fill after it loads the list again rather than copying the old one.
    if (ConfigLists().Relationship510ITexts.empty()) Preview_LoadRdaRelationships();
    relationships_ = ConfigLists().Relationship510ITexts;
    // The romanization languages, in the master file's order.
    ControlState& roman = Control("lstRomanization");
    roman.Items.clear();
    RomanizationClass& romanizer = RomanizationAssistant::Shared();
    for (int16_t i = 0; i < romanizer.RomanizationLanguageCount(); ++i) {
        // The name is read for the language currently set, so the index must be set before each
        // read. The loop leaves the shared romanizer on the last language.
        romanizer.SetRomanizationLanguageIndex(i);
        roman.Items.push_back(romanizer.RomanizationLanguageName());
    }
    Control("chkGeneric(94)").Enabled = true;
    // From here a control that cannot be filled keeps what it showed.
    for (const OptionBinding& b : OptionBindings()) {
        ControlState& c = Control(b.Name());
        // The value before filling tells a newly checked box from one that was already checked;
        // the identifier rule below runs for the new one alone.
        const int before = c.Value;
        // A binding with its own conversion uses its own fill function, or is left alone if it has
        // none; the rest go through GenericFill. An exception ends the step for this control and
        // the loop goes on.
        Tolerantly([&] { b.Conv == Conversion::Own ? (b.Fill ? b.Fill(*this, c) : void()) : GenericFill(b, c); });
        if (b.Kind == ControlKind::UpDown) c.Text = std::to_string(c.Value);
        // The identifier boxes' rule holds while they are filled (not the appendix rule,
        // which would show a letter the option lacks).
        if (b.Array == "chkGeneric" && (b.Index == 160 || b.Index == 161) && c.Value == 1 && before != 1)
            RunCheckRules(b.Index);
    }
    // Sets the value it already has, for the side effect: SetCheck gives box 144 the caption that
    // belongs to the chosen work area.
    SetCheck("optAssist", Control("optAssist").Value);
    // The default web source, by kind.
    const auto& table = WebResourceTable();
    // The setting holds a source's type, while the selector needs its place in the table. Without
    // a match, or with a negative setting, the first source is used.
    int position = 0;
    if (Current().DefaultWebResource >= 0) {
        for (size_t i = 0; i < table.size(); ++i) {
            if (table[i].type == Current().DefaultWebResource) {
                position = static_cast<int>(i);
                break;
            }
        }
    }
    if (!table.empty()) {
        SelectWebSource(position);
        // Takes whatever source is selected at that moment, so the selection must come first.
        MakeDefaultWebSource();
    }
    Control("lblVersion").Caption = VersionLabel();
    Control("Command1(16)").Enabled = !Current().WikimediaIdentifiersAlwaysSkip.empty();
    filling_ = false;
    ++Fills;
}

void FrmOptionsModel::Ok() {
    // Set during the whole of Ok, busy_ turns away a second OK, and also a write or restore of
    // settings, that arrives through one of the Host hooks.
    if (busy_) return;
    // Fixed at every OK.
    PellworthClassCode::VerificationGenerateSubfield0_Let("TFFTFTFFFF");
    PellworthClassCode::CombineCombinableFields_Let(false);
    busy_ = true;
    Preview_GetSaveMode();
    // The profiles of the working copy are put in force.
    Z3950ProfileList& inForce = Z3950Assistant1::ConnectionProfiles();
    // From here the edited profiles are the ones in use. The two checks that follow keep the rule
    // that there is at least one profile and that the default points into the list.
    inForce.Entries = profiles_.Entries;
    inForce.DefaultSelection = profiles_.DefaultSelection;
    if (inForce.Entries.empty()) Z3950Assistant1::AddDefaultWorldCatProfile(inForce, Current().Nuc);
    if (inForce.DefaultSelection < 0 || inForce.DefaultSelection > inForce.LastIndex()) inForce.DefaultSelection = 0;
    if (Host.RefillProfileList) Host.RefillProfileList();

    // What the windows show is what was in force before a restore of this opening: the
    // restored sizes and colours are new to them.
    const PellworthClassCodeState& shown = beforeRestore_ ? beforeRestore_->Settings.State : Current();
    // Copies, not references: without a restore, "shown" is the same object the stores below write
    // to, and later comparisons would find no difference.
    const int oldDisplay = shown.DisplayFontSize, oldFixed = shown.RecordFixedFieldFontSize;
    const int oldCaption = shown.CaptionFontSize, oldText = shown.OtherTextFontSize;
    const bool oldNaco = shown.FixedFieldsContainOnlyNacoValues;
    const std::string oldColour = shown.FixedFieldErrorBackgroundColorRtf;

    // Works through the same bindings that filled the controls. The settings change here, one at a
    // time; a store that throws is passed over, so its option may keep its old value.
    for (const OptionBinding& b : OptionBindings()) {
        if (b.Store == StoreKind::None) continue;
        const ControlState& c = Control(b.Name());
        Tolerantly([&] { b.Conv == Conversion::Own ? (b.Save ? b.Save(*this, c) : void()) : GenericStore(b, c); });
    }
    // The $4 string, from its three boxes.
    std::string sf4 = "FFFFFFFFFF";
    if (Control("chkGeneric(148)").Value == 1) sf4[0] = 'T';
    if (Control("chkGeneric(149)").Value == 1) sf4[3] = 'T';
    if (Control("chkGeneric(150)").Value == 1) sf4[5] = 'T';
    PellworthClassCode::VerificationGenerateSubfield4_Let(sf4);
    // The fixed-field display follows its two options: one redraw for both.
    if ((oldNaco != Current().FixedFieldsContainOnlyNacoValues || oldColour != Current().FixedFieldErrorBackgroundColorRtf) &&
        Host.RedrawRecordPane)
        Host.RedrawRecordPane();
    if (Host.ShowFieldChangeDefinitions) Host.ShowFieldChangeDefinitions(Current().FieldChangeFormShowMarcDefinition);

    // The Web rows have no part in the loop above and are written here, before the settings are
    // saved.
    StoreWebRows();
    // The edited frames must be in place before the tag lists are built, since the build takes no
    // frames of its own and works from shared state.
    WebVerificationAssistant1::VerifiableTags().Frames = frames_;
    WebVerificationAssistant1::BuildVerifyTagLists();
    if (Current().RecordKindInForce == 1 || Current().RecordKindInForce == 2)
        PellworthClassCode::UseFieldGenerationRowFor(Current().RecordKindInForce);
    else
        PellworthClassCode::PropagateMemvarsForRdaObject();

    // Comes after the stores, so that the saved settings are the ones just chosen.
    Preview_SaveSettings(false, "");
    // The restored "My fields" list is stored with the rest.
    if (beforeRestore_) Preview_SaveMyTexts("");
    Visible = false;
    // The hooks get the old and the new sizes and are called when at least one of the pair has
    // changed.
    if (Host.RedisplayRecords && (oldDisplay != Current().DisplayFontSize || oldFixed != Current().RecordFixedFieldFontSize))
        Host.RedisplayRecords(oldDisplay, Current().DisplayFontSize, oldFixed, Current().RecordFixedFieldFontSize);
    if (Host.ApplyFontSizes && (oldCaption != Current().CaptionFontSize || oldText != Current().OtherTextFontSize))
        Host.ApplyFontSizes(oldCaption, Current().CaptionFontSize, oldText, Current().OtherTextFontSize);
    if (Host.RefillRelationshipList) Host.RefillRelationshipList();
    // After this OK the restored settings stand. If the snapshot were kept, a later Cancel would
    // put back settings from before the restore.
    beforeRestore_.reset();
    busy_ = false;
}

// Edits need no undoing, because they lie in the controls and working copies and the next fill
// replaces them. A restore does, because it changed the settings in force.
void FrmOptionsModel::Cancel() {
    if (beforeRestore_) PutBackWhatTheRestoreReplaced();
    Visible = false;
}

void FrmOptionsModel::PutBackWhatTheRestoreReplaced() {
    // Moved into a local, which leaves beforeRestore_ empty at once. The next opening then starts
    // without a snapshot, and a restore in it takes a fresh one.
    const std::unique_ptr<BeforeRestore> before = std::move(beforeRestore_);
    PellworthClassCode::PutSettingsInForce(before->Settings);
    Z3950Assistant1::ConnectionProfiles() = before->Profiles;
    if (Host.RefillProfileList) Host.RefillProfileList();
    WebVerificationAssistant1::VerifiableTags() = before->Tags;
    ConfigLists().Relationship510ITexts = before->Relationships;
    if (Host.RefillRelationshipList) Host.RefillRelationshipList();
}

// --- check boxes and option buttons ---

void FrmOptionsModel::SetCheck(const std::string& name, int value) {
    ControlState& c = Control(name);
    c.Value = value;
    if (name == "optAssist") {
        if (value == 0) Control("chkGeneric(144)").Caption = "Locked on the 046 work area";
        if (value == 1) Control("chkGeneric(144)").Caption = "Locked on the 371 work area";
        return;
    }
    const std::string prefix = "chkGeneric(";
    // atoi stops at the closing bracket, so "chkGeneric(160)" gives 160.
    if (name.compare(0, prefix.size(), prefix) == 0 && !filling_)
        RunCheckRules(std::atoi(name.c_str() + prefix.size()));
}

void FrmOptionsModel::Click(const std::string& name) {
    const ControlState& c = Control(name);
    // Any value other than 1 becomes 1, so a greyed box is checked by its first click.
    SetCheck(name, c.Value == 1 ? 0 : 1);
}

// Keeps the rules between boxes after one of them has changed. Values are written directly and not
// through SetCheck, so a correction made here does not start another round of rules.
void FrmOptionsModel::RunCheckRules(int index) {
    if (checkGuard_) return;
    checkGuard_ = true;
    auto box = [&](int i) -> ControlState& { return Control(Indexed("chkGeneric", i)); };
    if (index >= 137 && index <= 141) {
        // "L" alone never stands: without I, J, K or M the box of K is checked.
        if (box(137).Value != 1 && box(138).Value != 1 && box(139).Value != 1 && box(141).Value != 1)
            box(139).Value = 1;
    } else if (index == 160 && box(160).Value == 1 && box(161).Value == 1) {
        // Boxes 160 and 161 exclude each other and the one just changed wins: checking 160 while
        // 161 is checked clears 161. Both may be unchecked.
        box(161).Value = 0;
    } else if (index == 161 && box(161).Value == 1 && box(160).Value == 1) {
        box(160).Value = 0;
    }
    checkGuard_ = false;
}

// --- settings file ---

std::string FrmOptionsModel::WriteSettings(const std::string& file) {
    if (busy_) return {};
    std::string reason;
    if (PellworthClassCode::WriteSettingsToFile(file, &reason)) return {};
    return "The settings could not be written to " + file + ": " + reason + ". The file is unchanged.";
}

void FrmOptionsModel::RestoreSettings(const std::string& file) {
    if (busy_) return;
    // A second restore in one opening keeps what was in force before the first.
    if (!beforeRestore_) {
        // Must be taken before the file is read, since the restore replaces the settings in force.
        // It holds the four things that PutBackWhatTheRestoreReplaced returns.
        beforeRestore_ = std::make_unique<BeforeRestore>(BeforeRestore{PellworthClassCode::TakeSettingsInForce(),
                                                                       Z3950Assistant1::ConnectionProfiles(),
                                                                       WebVerificationAssistant1::VerifiableTags(),
                                                                       ConfigLists().Relationship510ITexts});
    }
    PellworthClassCode::RestoreSettingsFromFile(file, false);
    // The lists the restore rebuilt are taken anew.
    ConfigLists().Relationship510ITexts.clear();
    // Refills the dialog from the restored settings, so edits made before the restore are lost
    // from the controls.
    FrmOptions_Populate();
}

// --- the $2 list ---

namespace {
const char* const kNoneRefused = "\"NONE\" ends the list of subfield $2 codes: please give another code";
}

// Returns a message for the user, or an empty string when the code was added or the answer was
// blank. A code already present is selected rather than added twice.
std::string FrmOptionsModel::AddSubfield2(const std::string& answer) {
    ControlState& list = Control("lstSubfield2");
    const std::string code = TrimBlanks(answer);
    if (code.empty()) return "";
    if (code == "NONE") return kNoneRefused;
    const int found = FirstEqual(list.Items, code);
    if (found >= 0) {
        list.Value = found;
        return "That item already exists in the list";
    }
    AddSortedEntry(list.Items, code);
    // Sorting may put the new code anywhere, so its position is looked up in order to select it.
    list.Value = FirstEqual(list.Items, code);
    return "";
}

// The refusals come before the erase, so a blank answer or "NONE" leaves the list and the
// selection untouched.
std::string FrmOptionsModel::ChangeSubfield2(const std::string& answer) {
    ControlState& list = Control("lstSubfield2");
    if (list.Value < 0 || list.Value >= static_cast<int>(list.Items.size()))
        return "Please select a line, and then try the 'Change' button again";
    const std::string code = TrimBlanks(answer);
    if (code.empty()) return "";
    if (code == "NONE") return kNoneRefused;
    // The old code is removed and the new one inserted in order instead of overwriting the line,
    // because the new code may belong at another place.
    list.Items.erase(list.Items.begin() + list.Value);
    AddSortedEntry(list.Items, code);
    list.Value = FirstEqual(list.Items, code);
    return "";
}

std::string FrmOptionsModel::DeleteSubfield2() {
    ControlState& list = Control("lstSubfield2");
    if (list.Value < 0 || list.Value >= static_cast<int>(list.Items.size()))
        return "Please select a line, and then try the 'Delete' button again";
    list.Items.erase(list.Items.begin() + list.Value);
    // The first line is selected after a deletion, or none when the list has become empty.
    list.Value = list.Items.empty() ? -1 : 0;
    return "";
}

// --- the 5XX $i list ---

void FrmOptionsModel::Reload510ITexts() {
    // Loaded for the boxes and the selection shown, without changing the options in
    // force: OK takes the result, Cancel drops it.
    PellworthClassCodeState& s = Current();
    // The loading below works through the shared settings, so the letters, the texts and the list
    // are kept here and put back at the end.
    const std::string keptLetters = s.RdaAppendixesSelected;
    const std::string keptTexts = s.Field510ITexts;
    const std::vector<RelationshipText> keptList = ConfigLists().Relationship510ITexts;
    auto on = [&](int i) { return Control(Indexed("chkGeneric", i)).Value == 1; };
    PellmoreCodeModuleX::CollectRdaAppendixLetters(on(137), on(138), on(139), on(140), on(141));
    ControlState& list = Control("lst510ITexts");
    std::vector<RelationshipText> shown;
    // Selected may be shorter than Items; an item without a flag counts as not selected.
    for (size_t i = 0; i < list.Items.size(); ++i)
        shown.push_back({list.Items[i], i < list.Selected.size() && list.Selected[i]});
    ConfigLists().Relationship510ITexts = shown;
    // The list shown is placed in the shared lists first, because the collecting call takes no
    // arguments. With an empty list there is nothing to collect, and the texts in force are used,
    // so that earlier choices are not lost.
    s.Field510ITexts = shown.empty() ? keptTexts : CollectSelected510ITexts();
    Preview_LoadRdaRelationships();
    // The result must be copied out before the shared list is put back below.
    relationships_ = ConfigLists().Relationship510ITexts;
    list.Items.clear();
    list.Selected.clear();
    for (const RelationshipText& r : relationships_) {
        list.Items.push_back(r.Text);
        list.Selected.push_back(r.Selected);
    }
    s.RdaAppendixesSelected = keptLetters;
    s.Field510ITexts = keptTexts;
    ConfigLists().Relationship510ITexts = keptList;
}

void FrmOptionsModel::SelectAll510ITexts() {
    ControlState& list = Control("lst510ITexts");
    // assign sets both length and values, so there is one flag for each item even if the two lists
    // differed before.
    list.Selected.assign(list.Items.size(), true);
}

// --- the Web tab ---

void FrmOptionsModel::FillWebRows() {
    for (const WebResourceRow& r : WebResourceTable()) {
        const int f = r.optionsPage;
        ControlState& use = Control(Indexed("cmbWebImmediate", f));
        use.Items = ImmediateUseTexts();
        use.Value = 0;
        // A negative defaultUse marks a source without an immediate use: its box stays at "NONE"
        // and is disabled, and StoreWebRows leaves its value alone.
        use.Enabled = r.defaultUse >= 0;
        if (r.defaultUse >= 0) {
            // A code of 3 selects position 4, "368 $d". An unknown code gives -1 and the box keeps
            // the "NONE" set above.
            const int position = ImmediateUsePosition(r.defaultUse);
            if (position >= 0) use.Value = position;
        }
        for (size_t i = 0; i < 5; ++i) {
            ControlState& box = Control(Indexed(kWebBoxes[i], f));
            const WebResourceOption& o = r.*kWebSwitches[i];
            box.Enabled = o.offered;
            // An option the source does not offer shows as unchecked even when its stored switch
            // is on.
            box.Value = o.offered && o.on ? 1 : 0;
        }
        // The Wikidata frame's "024?" box shows the option it stores, so that OK changes
        // nothing the dialog did not show.
        if (f == kWikidataFrame && r.add024.offered) {
            ControlState& box = Control(Indexed("chk024", f));
            box.Value = PellworthState().WebVerifier.Generate024FromWikimedia ? 1 : 0;
            // Remembered so that StoreWebRows can tell whether the user changed the box.
            wikidata024AtFill_ = box.Value;
        }
    }
}

void FrmOptionsModel::StoreWebRows() {
    for (WebResourceRow& r : WebResourceTable()) {
        const int f = r.optionsPage;
        const ControlState& use = Control(Indexed("cmbWebImmediate", f));
        // A box with nothing selected stores 19, the code of "NONE".
        if (r.defaultUse >= 0) r.defaultUse = use.Value >= 0 ? ImmediateUseCodeAt(use.Value) : 19;
        for (size_t i = 0; i < 5; ++i) {
            WebResourceOption& o = r.*kWebSwitches[i];
            const bool checked = Control(Indexed(kWebBoxes[i], f)).Value == 1;
            // This option keeps its stored value when it is not offered. The plain case further
            // down switches an option off when it is not offered.
            if (kWebSwitches[i] == &WebResourceRow::internal024) {
                if (o.offered) o.on = checked;
            } else if (f == kWikidataFrame && kWebSwitches[i] == &WebResourceRow::add024 && o.offered) {
                // The box is the option's; a change the cataloguer made is the source's
                // default as well.
                if (Control(Indexed("chk024", f)).Value != wikidata024AtFill_) o.on = checked;
                // Set whether or not the box changed, because this box stands for the option
                // itself. The source's own switch above follows a real change alone.
                PellworthClassCode::Generate024FromWikimedia_Let(checked);
            } else {
                o.on = o.offered && checked;
            }
        }
    }
}

// Selects a source and shows its frame, hiding the frames of the others. Frames are numbered by
// optionsPage, which need not be the position in the table. A position outside the table changes
// nothing.
void FrmOptionsModel::SelectWebSource(int position) {
    ControlState& sources = Control("cmbGeneric(1)");
    const auto& table = WebResourceTable();
    if (position < 0 || position >= static_cast<int>(table.size())) return;
    sources.Value = position;
    for (size_t i = 0; i < table.size(); ++i)
        Control(Indexed("FrameWebTab", table[i].optionsPage)).Visible = static_cast<int>(i) == position;
}

void FrmOptionsModel::MakeDefaultWebSource() {
    const ControlState& sources = Control("cmbGeneric(1)");
    const auto& table = WebResourceTable();
    if (sources.Value < 0 || sources.Value >= static_cast<int>(table.size())) return;
    ControlState& label = Control("lblGeneric(2)");
    label.Caption = "Default: " + table[sources.Value].name;
    // The label's Value carries the table position of the default, next to the name it shows, so
    // the default stays known when another source is selected for viewing.
    label.Value = sources.Value;
}

// --- the Z39.50 profiles ---

void FrmOptionsModel::SelectProfile(int position) {
    ControlState& box = Control("cmbGeneric(5)");
    if (position < 0 || position >= static_cast<int>(profiles_.Entries.size())) return;
    box.Value = position;
    const Z3950Profile& p = profiles_.Entries[static_cast<size_t>(position)];
    Control("txtGeneric(30)").Text = p.Name;
    Control("txtGeneric(31)").Text = p.Host;
    Control("txtGeneric(32)").Text = std::to_string(p.Port);
    Control("txtGeneric(33)").Text = p.Database;
    Control("txtGeneric(28)").Text = p.User;
    Control("txtGeneric(29)").Text = p.Password;
    Control("txtGeneric(34)").Text = p.WebSite;
}

// Changes the working copy; the profiles in force get the new default at OK.
void FrmOptionsModel::MakeDefaultProfile() {
    const int position = Control("cmbGeneric(5)").Value;
    if (position >= 0) profiles_.DefaultSelection = position;
}

// The editor gives back one tab-separated line, or "CANCEL". An empty result is also taken as no
// change.
void FrmOptionsModel::AddProfile(const std::string& editorResult) {
    if (editorResult == "CANCEL" || editorResult.empty()) return;
    profiles_.Entries.push_back(ProfileFromEditor(editorResult));
    ControlState& box = Control("cmbGeneric(5)");
    box.Items.push_back(profiles_.Entries.back().Name);
    SelectProfile(static_cast<int>(profiles_.Entries.size()) - 1);
}

void FrmOptionsModel::ChangeProfile(const std::string& editorResult) {
    if (editorResult == "CANCEL" || editorResult.empty()) return;
    ControlState& box = Control("cmbGeneric(5)");
    const int s = box.Value;
    if (s < 0 || s >= static_cast<int>(profiles_.Entries.size())) return;
    profiles_.Entries[static_cast<size_t>(s)] = ProfileFromEditor(editorResult);
    // The name in the box is a copy of the profile's name, so a rename has to be carried over by
    // hand.
    box.Items[static_cast<size_t>(s)] = profiles_.Entries[static_cast<size_t>(s)].Name;
    SelectProfile(s);
}

// Removes the selected profile. The list is never left empty: deleting the last one puts the
// built-in default profile in its place, and the first profile is shown afterwards.
void FrmOptionsModel::DeleteProfile() {
    ControlState& box = Control("cmbGeneric(5)");
    const int s = box.Value;
    if (s < 0 || s >= static_cast<int>(profiles_.Entries.size())) return;
    if (profiles_.Entries.size() > 1) {
        profiles_.Entries.erase(profiles_.Entries.begin() + s);
        box.Items.erase(box.Items.begin() + s);
        // The default gone, the first remaining profile is the default.
        if (s == profiles_.DefaultSelection) profiles_.DefaultSelection = 0;
        if (profiles_.DefaultSelection > profiles_.LastIndex()) profiles_.DefaultSelection = 0;
    } else {
        profiles_.Entries.clear();
        Z3950Assistant1::AddDefaultWorldCatProfile(profiles_, Current().Nuc);
        profiles_.DefaultSelection = 0;
        box.Items = {profiles_.Entries.front().Name};
    }
    SelectProfile(0);
}

// --- the vocabulary frames ---

void FrmOptionsModel::UpdateVerifyButtons(int k) {
    WebVerificationAssistant1::VerifyFrame& f = frames_[static_cast<size_t>(k)];
    ControlState& up = Control(Indexed("cmdVerify", 4 * k));
    ControlState& down = Control(Indexed("cmdVerify", 4 * k + 1));
    const int n = static_cast<int>(f.Chosen.size());
    if (n <= 1) {
        up.Enabled = down.Enabled = false;
    } else if (f.ChosenSelected == 0) {
        up.Enabled = false;
        down.Enabled = true;
    } else if (f.ChosenSelected == n - 1) {
        up.Enabled = true;
        down.Enabled = false;
    } else {
        up.Enabled = down.Enabled = true;
    }
    Control(Indexed("cmdVerify", 4 * k + 2)).Enabled = f.AddButtonEnabled;
    Control(Indexed("cmdVerify", 4 * k + 3)).Enabled = f.RemoveButtonEnabled;
}

void FrmOptionsModel::SelectChosen(int frame, int entry) {
    if (frame < 0 || frame >= WebVerificationAssistant1::kVerifyFrameCount) return;
    WebVerificationAssistant1::VerifyFrame& f = frames_[static_cast<size_t>(frame)];
    // An entry outside the list clears the selection. The move buttons depend on where the
    // selected entry stands, so they are updated straight afterwards.
    f.ChosenSelected = entry >= 0 && entry < static_cast<int>(f.Chosen.size()) ? entry : -1;
    UpdateVerifyButtons(frame);
}

void FrmOptionsModel::SelectAvailable(int frame, int entry) {
    if (frame < 0 || frame >= WebVerificationAssistant1::kVerifyFrameCount) return;
    WebVerificationAssistant1::VerifyFrame& f = frames_[static_cast<size_t>(frame)];
    // No button state depends on this selection, so none is updated; VerifyButton reads it when an
    // entry is added.
    f.AvailableSelected = entry >= 0 && entry < static_cast<int>(f.Available.size()) ? entry : -1;
}

void FrmOptionsModel::VerifyButton(int index) {
    // The inverse of the numbering in UpdateVerifyButtons: button 6 is frame 1, action 2, which
    // adds an entry.
    const int k = index / 4;
    if (index < 0 || k >= WebVerificationAssistant1::kVerifyFrameCount) return;
    WebVerificationAssistant1::VerifyFrame& f = frames_[static_cast<size_t>(k)];
    const int p = f.ChosenSelected;
    const int n = static_cast<int>(f.Chosen.size());
    switch (index % 4) {
        case 0:
            if (p > 0 && p < n) {
                std::swap(f.Chosen[static_cast<size_t>(p)], f.Chosen[static_cast<size_t>(p - 1)]);
                // The selection follows the entry that moved, so pressing the button again moves
                // the same entry on.
                SelectChosen(k, p - 1);
            }
            break;
        case 1:
            if (p >= 0 && p < n - 1) {
                std::swap(f.Chosen[static_cast<size_t>(p)], f.Chosen[static_cast<size_t>(p + 1)]);
                SelectChosen(k, p + 1);
            }
            break;
        case 2: {
            const int a = f.AvailableSelected;
            if (a < 0 || a >= static_cast<int>(f.Available.size())) break;
            // Copied to the chosen list before it is erased from the available one, so an entry is
            // in exactly one list afterwards. Additions go to the end, the lowest place in the
            // order.
            f.Chosen.push_back(f.Available[static_cast<size_t>(a)]);
            f.Available.erase(f.Available.begin() + a);
            f.AvailableSelected = f.Available.empty() ? -1 : 0;
            f.RemoveButtonEnabled = true;
            if (f.Available.empty()) f.AddButtonEnabled = false;
            SelectChosen(k, static_cast<int>(f.Chosen.size()) - 1);
            break;
        }
        case 3: {
            if (p < 0 || p >= n) break;
            f.Available.push_back(f.Chosen[static_cast<size_t>(p)]);
            f.Chosen.erase(f.Chosen.begin() + p);
            // The entry given back is appended and selected, so adding it again takes one press;
            // it returns at the end of the chosen list, not at its old place.
            f.AvailableSelected = static_cast<int>(f.Available.size()) - 1;
            f.AddButtonEnabled = true;
            if (f.Chosen.empty()) f.RemoveButtonEnabled = false;
            SelectChosen(k, f.Chosen.empty() ? -1 : 0);
            break;
        }
    }
    UpdateVerifyButtons(k);
}

FrmOptionsModel& FrmOptionsInstance() {
    // Built at the first call and kept until the program ends, so the state of the dialog lasts
    // from one opening to the next. The listsFilled_ flag depends on this.
    static FrmOptionsModel model;
    return model;
}

}  // namespace FrmOptions
