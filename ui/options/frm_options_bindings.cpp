// The binding rows of the options dialog: one per control, tab by tab.

#include <cstdlib>

#include "session/assist/field371_code.h"
#include "settings/config_lists.h"
#include "settings/main_window_lists.h"
#include "settings/settings_store.h"
#include "settings/ui_sink.h"
#include "settings/conversions.h"
#include "settings/list_helpers.h"
#include "settings/option_set.h"
#include "settings/option_table.h"
#include "settings/pellworth_state.h"
#include "ui/options/frm_options_model.h"
#include "web/resources/web_resource_table.h"


namespace FrmOptions {

namespace {

// Builds the table that ties each control of the options dialog to the setting it shows and
// changes. Small helpers make a row for one kind of control, the Add...Rows functions append such
// rows tab by tab to one vector, and OptionBindings() keeps the result for the rest of the run. A
// row either names a conversion and a kind of storage, or carries its own Fill and Save functions,
// which move a value between the shared state behind S() and a ControlState. Those functions run
// after the table is built, so they capture by value and read the state afresh at each call. Some
// saves write a member directly, others go through a _Let setter.
PellworthClassCodeState& S() { return PellworthState(); }

// The tab names are paths: a slash separates a tab from the sub-tabs below it, so "Menu
// details/Edit/Other" lies two levels under "Menu details". Rows of one page must carry the same
// text to the letter, which is why they use these constants instead of literals.
const char* const kGeneral = "General";
const char* const kEditFixed = "Menu details/Edit/Fixed fields";
const char* const kEditRoman = "Menu details/Edit/Romanization";
const char* const kEditOther = "Menu details/Edit/Other";
const char* const kVerify = "Menu details/Verify, general";
const char* const kTexts = "Tab details/Texts tab";
const char* const kChoices = "Tab details/Choices tab";
const char* const kWeb = "Tab details/Web tab";
const char* const kAssist = "Tab details/Assist tab";
const char* const kMyFields = "Tab details/My fields tab";
const char* const k0xx = "0XX-3XX";
const char* const k4xx = "4XX-675";
const char* const k678 = "678-8XX";
const char* const kIncoming = "Incoming";
const char* const kFiles = "Files";

using FillFn = std::function<void(FrmOptionsModel&, ControlState&)>;
using SaveFn = std::function<void(FrmOptionsModel&, const ControlState&)>;

// Common base of the row helpers. It sets what names and describes a control and leaves
// conversion, storage, items and limits as the struct initialises them, so a helper or caller that
// needs something else has to set it afterwards.
OptionBinding Make(const char* tab, const char* frame, const char* array, int index, const char* caption,
                   const char* option, ControlKind kind) {
    OptionBinding b;
    b.Tab = tab;
    b.Frame = frame;
    b.Array = array;
    b.Index = index;
    b.Caption = caption;
    b.Option = option;
    b.Kind = kind;
    return b;
}

// A check box over a Boolean row.
OptionBinding Check(const char* tab, const char* frame, int index, const char* caption, const char* option,
                    StoreKind store = StoreKind::Direct) {
    // These boxes all belong to the chkGeneric array, whatever their tab, so an index may be given
    // once in the whole table: two rows with the same number would get the same name from Name().
    OptionBinding b = Make(tab, frame, "chkGeneric", index, caption, option, ControlKind::Check);
    b.Store = store;
    return b;
}
OptionBinding Inverted(const char* tab, const char* frame, int index, const char* caption, const char* option,
                       StoreKind store = StoreKind::Direct) {
    OptionBinding b = Check(tab, frame, index, caption, option, store);
    // For captions that say the opposite of their option: "Make changes to authority records"
    // stands over MakeNoChange, so a ticked box goes with an option that is False.
    b.Conv = Conversion::Inverted;
    return b;
}
OptionBinding Text(const char* tab, const char* frame, int index, const char* caption, const char* option,
                   Conversion conv, StoreKind store = StoreKind::Direct, const char* emptyDefault = "") {
    OptionBinding b = Make(tab, frame, "txtGeneric", index, caption, option, ControlKind::Text);
    b.Conv = conv;
    b.Store = store;
    // The text that stands in for an emptied box, meant for rows with
    // Conversion::TrimmedOrDefault. The introductory 670 $b texts pass one, such as "title page";
    // the other callers keep the empty default.
    b.EmptyDefault = emptyDefault;
    return b;
}
// A text box naming a folder, with a Browse button beside it.
OptionBinding FolderBox(OptionBinding b) {
    // The button gets its name from the row's own index, see BrowseName(): the box txtGeneric(11)
    // goes with cmdBrowse(11).
    b.BrowseForFolder = true;
    return b;
}
OptionBinding Drop(const char* tab, const char* frame, const char* array, int index, const char* caption,
                   const char* option, std::vector<std::string> items, StoreKind store = StoreKind::Direct) {
    OptionBinding b = Make(tab, frame, array, index, caption, option, ControlKind::DropDown);
    // The choice is held as a zero-based position in this list, not as its text. Changing the
    // order of the items therefore changes what an already stored number means.
    b.Items = std::move(items);
    b.Store = store;
    return b;
}
OptionBinding Group(const char* tab, const char* frame, const char* array, const char* option,
                    std::vector<std::string> buttons, StoreKind store = StoreKind::Direct) {
    // One row stands for the whole set of option buttons. Index -1 makes its name the bare array
    // name, such as "optViafBold", and the control's Value is the position of the chosen button,
    // counted from 0.
    OptionBinding b = Make(tab, frame, array, -1, "", option, ControlKind::Group);
    b.Items = std::move(buttons);
    b.Store = store;
    return b;
}
OptionBinding UpDown(const char* tab, const char* frame, int index, const char* caption, const char* option,
                     int low, int high) {
    OptionBinding b = Make(tab, frame, "updGeneric", index, caption, option, ControlKind::UpDown);
    b.Low = low;
    b.High = high;
    // Direct is only the starting point; a row whose option has a setter changes Store after the
    // call, as the Library of Congress limit on the Verify tab does.
    b.Store = StoreKind::Direct;
    return b;
}
OptionBinding Own(OptionBinding b, FillFn fill, SaveFn save, const char* part = "") {
    // Replaces whatever conversion the inner helper had set, so the AsTyped or Trimmed seen inside
    // an Own(...) call has no effect once Own returns. Store is left as it was. Part tells apart
    // several rows that share one option name, and is empty where a row has the option to itself.
    b.Conv = Conversion::Own;
    b.Fill = std::move(fill);
    b.Save = std::move(save);
    b.Part = part;
    return b;
}

// A "New rec." / "Existing rec." box of one column of the field-generation table.
OptionBinding PairBox(const char* tab, const char* frame, int index, const char* key, int row, int column,
                      void (*setter)(int, bool)) {
    // Row 1 of FieldGenerationTable holds the choices for new records and row 2 those for existing
    // ones; the caption, the Part text and both functions depend on that number. The state is read
    // from the table but written through the field's setter, which gets the same row number and
    // the new value.
    OptionBinding b = Check(tab, frame, index, row == 1 ? "New rec." : "Existing rec.", key, StoreKind::Setter);
    return Own(
        b, [row, column](FrmOptionsModel&, ControlState& c) { c.Value = S().FieldGenerationTable[row][column] ? 1 : 0; },
        [row, setter](FrmOptionsModel&, const ControlState& c) { setter(row, c.Value == 1); },
        row == 1 ? "new" : "existing");
}

// One character of a switch string ("AutomaticVerification", the $4 string).
OptionBinding SwitchChar(const char* tab, const char* frame, int index, const char* caption, const char* option,
                         int position) {
    OptionBinding b = Check(tab, frame, index, caption, option);
    b.Conv = Conversion::Own;
    // Several boxes share one option here, so the position is kept in Part. The conversion is Own
    // but no Fill or Save is set yet: each caller must supply what its box needs.
    b.Part = "character " + std::to_string(position);
    return b;
}

// The Choices-tab retention box of list n.
OptionBinding Retention(int index, const char* caption, int list) {
    // Eight boxes share the option ChoicesTabRetention; the list number, not the box index, picks
    // the array element. Box 82, for example, works on element 5 and gets the Part "list 5". The
    // temporary string behind c_str() lives until Own returns, and by then Own has copied it into
    // the row.
    OptionBinding b = Check(kChoices, "Retain most recent selection", index, caption, "ChoicesTabRetention");
    return Own(
        b, [list](FrmOptionsModel&, ControlState& c) { c.Value = S().ChoicesTabRetention[list] ? 1 : 0; },
        [list](FrmOptionsModel&, const ControlState& c) { S().ChoicesTabRetention[list] = c.Value == 1; },
        ("list " + std::to_string(list)).c_str());
}

OptionBinding Appendix(int index, const char* caption, char letter) {
    OptionBinding b = Check(kChoices, "5XX $i texts (Choices tab, and elsewhere)", index, caption,
                            "RdaAppendixesSelected");
    // The letters are gathered from all five boxes by the box of "M" (below).
    return Own(
        b,
        [letter](FrmOptionsModel&, ControlState& c) {
            c.Value = S().RdaAppendixesSelected.find(letter) != std::string::npos ? 1 : 0;
        },
        nullptr, std::string(1, letter).c_str());
}

// The 'the' word lists are held with a blank at each end; the box shows them without. The save in
// Add678To8xxRows puts the blanks back.
std::string WordListForBox(const std::string& held) { return TrimBlanks(held); }

using BindingRows = std::vector<OptionBinding>;

// The rows of the General tab.
void AddGeneralRows(BindingRows& t) {
    // Takes a row by rvalue reference and moves it into the table. A fresh helper result can be
    // passed as it is, but a named row needs std::move, and must not be used after that.
    auto add = [&t](OptionBinding&& b) { t.push_back(std::move(b)); };
    add(Own(Drop(kGeneral, "", "cmbGeneric", 0, "Default tab on main panel", "DefaultTab",
                 {"Texts", "Choices", "046", "Web", "My texts"}),
            [](FrmOptionsModel&, ControlState& c) {
                const int v = S().DefaultTab;
                // A held number outside the list of five tabs falls back to "Texts": 7 or -1 gives
                // 0, while 3 gives "Web". The save does the like for a list with no choice,
                // turning -1 into 0.
                c.Value = (v < 0 || v > 4) ? 0 : v;
            },
            [](FrmOptionsModel&, const ControlState& c) { S().DefaultTab = c.Value < 0 ? 0 : c.Value; }));
    // Stored as typed; the setter's folder rule runs now, where the objects that read the
    // folder take it (they would otherwise keep the old folder until the next start).
    add(Own(FolderBox(Text(kGeneral, "", 0, "Folder for configuration files", "FldOrderFolder", Conversion::AsTyped,
                           StoreKind::Setter)),
            [](FrmOptionsModel&, ControlState& c) { c.Text = S().FldOrderFolder; },
            [](FrmOptionsModel&, const ControlState& c) {
                // The setter runs only when the text differs from the held folder, so pressing OK
                // without touching this box does not set its folder rule going again.
                if (c.Text != S().FldOrderFolder) PellworthClassCode::FldOrderFolder_Let(c.Text);
            }));
    add(Own(Text(kGeneral, "", 2, "NACO symbol", "Nuc", Conversion::AsTyped),
            [](FrmOptionsModel&, ControlState& c) { c.Text = S().Nuc; },
            [](FrmOptionsModel&, const ControlState& c) {
                // One box feeds two members. The fill reads Nuc alone, so a NucSeriesUsage that
                // had come to differ is brought back into line at the next save.
                S().Nuc = c.Text;
                S().NucSeriesUsage = c.Text;
            }));
    add(Text(kGeneral, "", 1, "Subjects of interest", "SubjectsOfInterest", Conversion::AsTyped, StoreKind::Setter));
    add(Text(kGeneral, "", 27, "Locally-defined authority variable fields", "LocallyDefinedAuthorityTags",
             Conversion::Trimmed));
    add(UpDown(kGeneral, "MARC record displays", 3, "Fixed field font size", "RecordFixedFieldFontSize", 6, 36));
    add(UpDown(kGeneral, "MARC record displays", 0, "Variable field font size", "DisplayFontSize", 6, 36));
    add(Own(UpDown(kGeneral, "Other displays", 1, "Label font size", "CaptionFontSize", 2, 36),
            [](FrmOptionsModel& m, ControlState& c) {
                int v = S().CaptionFontSize;
                // Zero stands for "no size chosen yet", and the host is then asked for the size
                // its main label uses, if it supplied such a function. A held 0 with a host answer
                // of 10 shows 10.
                if (v == 0 && m.Host.MainLabelFontSize) v = m.Host.MainLabelFontSize();
                // A size outside the control's own limits is not taken over: a held 40 leaves
                // Value as it was before the fill, instead of handing the up-down control a number
                // it cannot show.
                if (v >= 2 && v <= 36) c.Value = v;
            },
            [](FrmOptionsModel&, const ControlState& c) { S().CaptionFontSize = c.Value; }));
    add(UpDown(kGeneral, "Other displays", 2, "Text font size", "OtherTextFontSize", 2, 36));
    add(Check(kGeneral, "Field change panel", 45, "Display MARC definitions", "FieldChangeFormShowMarcDefinition"));
    // In Qt button text a doubled ampersand stands for one literal ampersand, while a single one
    // would mark a shortcut key. The second caption therefore reads "&#x...;" on the button.
    add(Group(kGeneral, "Non-Latin character display", "optNonLatin", "SpecialCharacterDisplayMode",
              {"Use [U+...] notation", "Use entity reference &&#x...; notation"}, StoreKind::Setter));
    {
        OptionBinding b = Text(kGeneral, "", 10, "Default indicators for new fields:", "DefaultIndicatorsForNewFields",
                               Conversion::Trimmed);
        add(std::move(b));
    }
    add(Check(kGeneral, "", 122, "Combine 046 fields with similar characteristics", "Combine046Fields",
              StoreKind::Setter));
    add(Check(kGeneral, "", 94, "Use 'double-width' diacritics (ligature and tilde)", "UseDoubleWidthDiacritics",
              StoreKind::Setter));
    add(Check(kGeneral, "", 120, "Allow EDTF-style dates in $s and $t", "AllowEdtfInSAndT", StoreKind::Setter));
    add(Inverted(kGeneral, "", 163, "Validation: Make changes to authority records", "MakeNoChange",
                 StoreKind::Setter));
    add(Check(kGeneral, "", 164, "Validation and verification: Show messages", "ValidationShowChangesMade"));
}

// The rows of the Files tab.
void AddFilesRows(BindingRows& t) {
    auto add = [&t](OptionBinding&& b) { t.push_back(std::move(b)); };
    add(FolderBox(Text(kFiles, "", 11, "Independent mode: Default folder for incoming files", "ExeModeInputFolder",
                       Conversion::AsTyped, StoreKind::Setter)));
    add(FolderBox(Text(kFiles, "", 12, "Both modes: Folder for outgoing files", "ExeModeoutputFolder",
                       Conversion::AsTyped, StoreKind::Setter)));
    // The buttons in the order they stand; each stands for its index.
    {
        OptionBinding b = Group(kFiles, "Both modes: Output file regimen", "optOutputFiles", "OutputFileHandling",
                                {"Each output record in a separate file",
                                 "All records collected in a single file",
                                 "All records collected in a single file; different file each day",
                                 "Overwrite output file for each record",
                                 "Overwrite output file for each record; different file each day",
                                 "All records collected in a single file; prompt for file name at first save"},
                                StoreKind::Setter);
        add(std::move(b));
    }
}

// The 0XX-3XX tab: the New rec./Existing rec. pairs of the field-generation table.
void AddFieldPairRows(BindingRows& t) {
    using namespace PellworthClassCode;
    auto add = [&t](OptionBinding&& b) { t.push_back(std::move(b)); };
    // One field of the 0XX-3XX tab with everything its two boxes need. The table row is not part
    // of it, because the loop below supplies 1 for the new-record box and 2 for the
    // existing-record box.
    struct PairRow {
        const char* frame;
        int newBox, existingBox;
        const char* key;
        int column;
        // Takes the table row and the new value. One setter serves both boxes of a pair, so it is
        // the row number that keeps the two choices apart.
        void (*setter)(int, bool);
    };
    // The box numbers follow no pattern and are not the field tags: 373 has 130 for new records
    // and 129 for existing ones. They are control names, so a new entry needs two numbers that no
    // other chkGeneric row uses, on this tab or on another.
    const PairRow pairs[] = {
        {"043: Geographic code", 1, 98, "Field043", kSw043, Add043ForRecordKind_Let},
        {"046: Date", 2, 99, "Field046", kSw046, Add046ForRecordKind_Let},
        {"336: Content type", 3, 100, "Field336", kSw336, Add336ForRecordKind_Let},
        {"368: Attributes", 4, 101, "Field368", kSw368, Add368ForRecordKind_Let},
        {"370: Places", 5, 102, "Field370", kSw370, Add370ForRecordKind_Let},
        {"372: Field of activity", 103, 104, "Field372", kSw372, Add372ForRecordKind_Let},
        {"Associated group (373 or 381)", 130, 129, "Field373", kSw373, AddAssociatedGroupForRecordKind_Let},
        {"376: Family information", 10, 105, "Field376", kSw376, Add376ForRecordKind_Let},
        {"377: Language ", 106, 107, "Field377", kSw377, Add377ForRecordKind_Let},
        {"378: Fuller name", 13, 109, "Field378", kSw378, Add378ForRecordKind_Let},
        {"380: Form of work", 14, 110, "Field380", kSw380, Add380ForRecordKind_Let},
        {"381: Other characteristics", 15, 111, "Field381", kSw381, Add381ForRecordKind_Let},
        {"382: Medium of performance", 17, 112, "Field382", kSw382, Add382ForRecordKind_Let},
        {"383: Numeric designation", 18, 113, "Field383", kSw383, Add383ForRecordKind_Let},
        {"384: Key", 19, 114, "Field384", kSw384, Add384ForRecordKind_Let},
    };
    for (const PairRow& p : pairs) {
        // For the 046 entry this makes chkGeneric(2) over row 1 and, next, chkGeneric(99) over row
        // 2, both on column kSw046 and both saved through Add046ForRecordKind_Let.
        add(PairBox(k0xx, p.frame, p.newBox, p.key, 1, p.column, p.setter));
        OptionBinding existing = PairBox(k0xx, p.frame, p.existingBox, p.key, 2, p.column, p.setter);
        // Box 104 is the existing-record box of field 372. Only its caption is changed, and that
        // before the row is moved into the table; its name, column and setter stay those of an
        // ordinary pair.
        if (p.existingBox == 104) existing.Caption = "Existing rec. (fixed)";
        add(std::move(existing));
    }
}

// The 0XX-3XX tab: the other boxes.
void Add0xxTo3xxRows(BindingRows& t) {
    using namespace PellworthClassCode;
    auto add = [&t](OptionBinding&& b) { t.push_back(std::move(b)); };
    add(Check(k0xx, "024: Other identifiers", 145, "Generate from web data", "Add024", StoreKind::Setter));
    add(Check(k0xx, "034: Coordinates", 63, "Convert decimal coordinates to minutes and seconds",
              "ConvertDecimalCoordinates", StoreKind::Setter));
    add(Check(k0xx, "041: Language (to 377)", 151, "Personal", "Add377From041Personal"));
    add(Check(k0xx, "041: Language (to 377)", 152, "Corporate/conference", "Add377From041Corporate"));
    add(Check(k0xx, "041: Language (to 377)", 153, "Title", "Add377From041Title"));
    add(Check(k0xx, "041: Language (to 377)", 154, "Place", "Add377From041Place"));
    add(Check(k0xx, "100: Personal name", 29,
              "Automatically open 'change' window for undifferentiated personal names",
              "UndifferentiatedForce100Change"));
    add(Check(k0xx, "370: Places", 6, "Country", "Add370Country", StoreKind::Setter));
    add(Check(k0xx, "370: Places", 7, "In all cases", "Add370InAllCases", StoreKind::Setter));
    add(Check(k0xx, "370: Places", 65, "Propagate parenthesized place in 370 $a, $b, $e or $f into $c",
              "Propagate370Country"));
    add(Check(k0xx, "370: Places", 117, "Adjust punctuation", "AdjustAuthority370Punctuation", StoreKind::Setter));
    add(Check(k0xx, "372: Field of activity", 8, "Main conference", "Add372Main", StoreKind::Setter));
    add(Check(k0xx, "372: Field of activity", 9, "Conference session", "Add372Session", StoreKind::Setter));
    add(Check(k0xx, "372: Field of activity", 142, "Preview", "RdaPreview372", StoreKind::Setter));
    add(Check(k0xx, "Associated group (373 or 381)", 131, "X10/X11", "Field373CorporateConference",
              StoreKind::Setter));
    add(Check(k0xx, "Associated group (373 or 381)", 132, "X30", "Field373Title", StoreKind::Setter));
    add(Check(k0xx, "Associated group (373 or 381)", 133, "Series: non-commercial only", "Field373NonCommercial",
              StoreKind::Setter));
    // Through their setters, so that the validator's own copies follow at once.
    add(Check(k0xx, "375: Gender", 77, "Convert to LCDGT", "ForceRdaGenderToLcdgt", StoreKind::Setter));
    add(Check(k0xx, "375: Gender", 80, "If ISO5218 present, add LCDGT", "DuplicateIso375AsLcdgt", StoreKind::Setter));
    add(Check(k0xx, "377: Language ", 56, "Personal", "Add377Personal", StoreKind::Setter));
    add(Check(k0xx, "377: Language ", 57, "Corporate/conference", "Add377Corporate", StoreKind::Setter));
    // The state of this option has no member of its own: it is the new-record row of the
    // generation table, column kSw377Title. Hence the row brings its own fill, while the save
    // still goes through the option's setter.
    add(Own(Check(k0xx, "377: Language ", 11, "Title", "Add377Title", StoreKind::Setter),
            [](FrmOptionsModel&, ControlState& c) { c.Value = S().FieldGenerationTable[1][kSw377Title] ? 1 : 0; },
            [](FrmOptionsModel&, const ControlState& c) { Add377Title_Let(c.Value == 1); }));
    add(Check(k0xx, "377: Language ", 12, "Even if no subfield $l", "Add377EvenIfNoSubfieldL", StoreKind::Setter));
    add(Check(k0xx, "380: Form of work", 28, "Series detail", "Add380ForAllSeries", StoreKind::Setter));
    add(Check(k0xx, "380: Form of work", 143, "Controlled", "Add380Controlled", StoreKind::Setter));
    add(Check(k0xx, "380, 382, etc.", 136, "For new records, generate 'music' fields from LCSH subjects ",
              "GenerateMusicFieldsFrom6xx", StoreKind::Setter));
    add(Check(k0xx, "381: Other characteristics", 16, "For all unnumbered series", "Add381ForAllUnnumberedSeries",
              StoreKind::Setter));
    add(Check(k0xx, "382: Medium of performance", 30, "Use $e for ensembles", "Field382UseSubfieldE"));
    // The seven add-field lists.
    const std::vector<std::string> statusItems = {"Always new field", "Add to existing field", "Field pointed at"};
    // The position in this array becomes the box number, from cmbChoicesOption(0) for 043 to
    // cmbChoicesOption(6) for 384. Putting an entry in between renames every later box, and the
    // loop's count of 7 and its test for 6 would have to move with it.
    const struct {
        const char* frame;
        const char* option;
    } statuses[] = {
        {"043: Geographic code", "AddFieldStatus043"}, {"336: Content type", "AddFieldStatus336"},
        {"370: Places", "AddFieldStatus370"},          {"375: Gender", "AddFieldStatus375"},
        {"377: Language ", "AddFieldStatus377"},       {"382: Medium of performance", "AddFieldStatus382"},
        {"384: Key", "AddFieldStatus384"},
    };
    for (int i = 0; i < 7; ++i) {
        std::vector<std::string> items = statusItems;
        // Only the last entry, field 384, gets this fourth choice, which has the value 3. The
        // items are copied on each turn of the loop, so the other six lists stay at three.
        if (i == 6) items.push_back("Field is not repeatable");
        OptionBinding b = Drop(k0xx, statuses[i].frame, "cmbChoicesOption", i, "Adding from 'Choices' tab:",
                               statuses[i].option, items, StoreKind::Setter);
        add(std::move(b));
    }
}

// The rows of the 4XX-675 tab.
void Add4xxTo675Rows(BindingRows& t) {
    using namespace PellworthClassCode;
    auto add = [&t](OptionBinding&& b) { t.push_back(std::move(b)); };
    add(Check(k4xx, "", 27, "Add WEMI fields", "NewAddWemiFields"));
    add(Check(k4xx, "", 62,
              "400: A 400 field created for a former heading when adding a death date should be suppressed ($w nnea)",
              "RefForOldHeadingDeathDate"));
    add(Check(k4xx, "", 108, "400: Automatically add 'missing' reference tracings", "AddMissing400s"));
    add(Check(k4xx, "", 66, "410: Replicate initials without full stops as initials with full stops",
              "Replicate410Initials"));
    add(Check(k4xx, "", 79, "411: Copy $n, $d and $c from the 111 to program-created 411 fields",
              "RdaRotateConference"));
    add(Check(k4xx, "", 118, "430: Create from incoming 1XX $t", "DuplicateTitleAs430", StoreKind::Setter));
    add(Check(k4xx, "", 20, "510: Hierarchical superior", "Add510", StoreKind::Setter));
    add(Check(k4xx, "", 25, "510/511: Convert $w with 'a' or 'b' to $i", "Existing510WBecomesI"));
    add(Check(k4xx, "", 26, "530: Convert $w with 'a' or 'b' to $i", "Existing530WBecomesI"));
    add(Check(k4xx, "", 24, "642/645: Series treatment: assume DPCC", "Add642DPCC"));
    add(Check(k4xx, "670 (Sources)", 121, "Serials: extract from 588 field", "New670SerialsUse588",
              StoreKind::Setter));
    add(Check(k4xx, "670 $a", 22, "100", "New670Include100"));
    add(Check(k4xx, "670 $a", 90, "110", "New670Include110"));
    add(Check(k4xx, "670 $a", 91, "111", "New670Include111"));
    add(Check(k4xx, "670 $a", 92, "130", "New670Include130"));
    add(Check(k4xx, "670 $a", 34, "Include GMD ([SR], [VR], etc.)", "New670IncludeMD"));
    add(Check(k4xx, "670 $b", 97, "$b: ask for help if can't find", "No670BAskForHelp"));
    add(Check(k4xx, "670 $b", 23, "$b: use 1XX if nothing else", "PersonalName670BAlways"));
    // The array order is the order in which the boxes are listed, and the numbers serve only as
    // names: 24 for music scores stands before 21 to 23 for the sound carriers. The last member is
    // the text to fall back on when the box is left empty.
    const struct {
        int index;
        const char* caption;
        const char* option;
        const char* deflt;
    } sources[] = {
        {3, "Introductory $b text for books", "New670SourceOther", "title page"},
        {4, "Introductory $b text for computer files", "New670SourceComputer", "title screens"},
        {5, "Introductory $b text for posters", "New670SourcePoster", "poster recto"},
        {6, "Introductory $b text for series in books", "New670SourceSeries", "series title page"},
        {7, "Introductory $b text for video recordings", "New670SourceVideo", "title frames"},
        {24, "Introductory $b text for music scores", "New670SourceScore", "title page"},
        {21, "Introductory $b text for CDs", "New670SourceCD", "disc label"},
        {22, "Introductory $b text for cassettes", "New670SourceCassette", "cassette label"},
        {23, "Introductory $b text for other sound recordings", "New670SourceOtherSound", "label"},
    };
    for (const auto& s : sources) {
        add(Text(k4xx, "670 $b", s.index, s.caption, s.option, Conversion::TrimmedOrDefault, StoreKind::Direct,
                 s.deflt));
    }
    // Taken as typed, unlike the nine texts above. It is placed in front of the $b text, so a
    // blank typed at its end matters, and an empty box means an empty prefix with no default to
    // replace it.
    add(Text(k4xx, "670 $b", 26, "If Leader/17='8' (CIP), precede 670 $b text with", "Field670SourceCipPrefix",
             Conversion::AsTyped, StoreKind::Setter));
}

// The rows of the 678-8XX tab.
void Add678To8xxRows(BindingRows& t) {
    using namespace PellworthClassCode;
    auto add = [&t](OptionBinding&& b) { t.push_back(std::move(b)); };
    // These are plain Boolean rows, stored directly, so the three members are all that differs
    // between them. A further note option needs only another line here with a free chkGeneric
    // number.
    const struct {
        int index;
        const char* caption;
        const char* option;
    } notes[] = {
        {39, "046: Spell out names of months", "SpellOutMonthsFrom046"},
        {41, "X00: Do not invert", "DoNotInvertX00Fields"},
        {36, "X1X: Replace full stop with comma", "ReplaceFullStopsWithCommasIn1X1"},
        {35, "368, 372, 374: lowercase", "LowercaseFirstWordIn368Etc"},
        {40, "370 $c: ignore if 370 $a or $b is present", "Ignore370CIfAOrBPresent"},
        {38, "370 $f: ignore unless only place", "Ignore370FUnlessOnlyPlace"},
        {49, "370 $f: ignore if 373 also present", "Ignore370FIf373Present"},
        {50, "372: include $s and $t", "Field678Field372IncludeSAndT"},
        {37, "373: Replace full stop with comma", "ReplaceFullStopsWithCommasIn373"},
        {52, "373: include $s and $t", "Field678Field373IncludeSAndT"},
        {53, "373: remove parenthetical date", "Field678Field373RemoveDateQualifier"},
        {51, "374: include $s and $t", "Field678Field374IncludeSAndT"},
        {43, "663: Always include", "AlwaysInclude663Field"},
        {42, "665: Always include", "AlwaysInclude665Field"},
    };
    for (const auto& n : notes) add(Check(k678, "678 (Biographical or historical data)", n.index, n.caption, n.option));
    add(Own(Group(k678, "Adding 'the' before corporate names", "opt678The", "Generate678TheOption",
                  {"Never", "Always", "Depending on text:"}),
            [](FrmOptionsModel&, ControlState& c) {
                const long v = S().Generate678TheOption;
                // A held number other than 1 or 2 is shown as "Never". The range is tested on the
                // long value, before it is narrowed to int.
                c.Value = (v == 1 || v == 2) ? static_cast<int>(v) : 0;
            },
            [](FrmOptionsModel&, const ControlState& c) { S().Generate678TheOption = c.Value == 1 ? 1 : c.Value == 2 ? 2 : 0; }));
    const struct {
        int index;
        const char* caption;
        const char* option;
        // A pointer to the member that holds the words. It lets one fill and one save serve all
        // three boxes; without it each box would need its own pair of functions.
        std::string PellworthClassCodeState::*member;
    } words[] = {
        {0, "First word in name:", "Generate678TheFirstWord", &PellworthClassCodeState::Generate678TheFirstWord},
        {2, "Internal word in name:", "Generate678TheInternalWord", &PellworthClassCodeState::Generate678TheInternalWord},
        {1, "Last word in name:", "Generate678TheLastWord", &PellworthClassCodeState::Generate678TheLastWord},
    };
    for (const auto& w : words) {
        OptionBinding b = Make(k678, "Adding 'the' before corporate names", "txt678The", w.index, w.caption, w.option,
                               ControlKind::Text);
        b.Store = StoreKind::Direct;
        // Copied out of the loop variable because the functions below outlive the array. Had they
        // captured w by reference, they would refer to a local that is gone when the dialog fills.
        auto member = w.member;
        // The blank at each end lets the first and last words of a list be looked up in the same
        // way as the inner ones, as a word between blanks. Typing "of for" stores " of for ", and
        // the fill trims it back to "of for".
        add(Own(
            b, [member](FrmOptionsModel&, ControlState& c) { c.Text = WordListForBox(S().*member); },
            [member](FrmOptionsModel&, const ControlState& c) { S().*member = " " + c.Text + " "; }));
    }
    // Field 781 uses the same generation table as the pairs of the 0XX-3XX tab, with row 1 and row
    // 2 given by hand. It is only shown on another tab.
    add(PairBox(k678, "781: Indirect subdivision", 21, "Field781", 1, kSw781, Add781ForRecordKind_Let));
    add(PairBox(k678, "781: Indirect subdivision", 115, "Field781", 2, kSw781, Add781ForRecordKind_Let));
}

// The rows of the Incoming tab.
void AddIncomingRows(BindingRows& t) {
    using namespace PellworthClassCode;
    auto add = [&t](OptionBinding&& b) { t.push_back(std::move(b)); };
    add(Text(kIncoming, "", 13, "Default subject system code for new authority records (if 'z', follow with code for 040 $f)",
             "DefaultSubjectSystemCode", Conversion::Trimmed, StoreKind::Setter));
    add(Check(kIncoming, "", 93, "Suite of RDA changes", "SuiteOfRdaChanges"));
    add(Check(kIncoming, "Incoming series authority records", 72, "For new series only: generate a 430 from 130 $p",
              "NewRecordCreate430ForSeriesP"));
    add(Own(Drop(kIncoming, "", "cmbGeneric", 4, "New authority records: default value for 008/39 (cataloging source)",
                 "DefaultCatalogingSourceCode", {"# - national", "c - cooperative", "d - other", "u - unknown"}),
            [](FrmOptionsModel&, ControlState& c) {
                const std::string& v = S().DefaultCatalogingSourceCode;
                // The option holds the actual 008/39 character, where national is a blank; the
                // list shows it as "#", since a blank could not be seen. A blank thus selects item
                // 0.
                if (v == " ") {
                    c.Value = 0;
                    return;
                }
                // The choice when nothing below matches: an empty option or an unknown letter
                // shows "c - cooperative".
                c.Value = 1;
                const char* firsts = "#cdu";
                for (int i = 0; i < 4; ++i) {
                    // Compares only the first character, after making sure there is one. A held
                    // "d" stops at i = 2 and selects "d - other". The order of the letters in
                    // firsts must match that of the list items and of the string used in the save.
                    if (!v.empty() && v[0] == firsts[i]) {
                        c.Value = i;
                        break;
                    }
                }
            },
            [](FrmOptionsModel&, const ControlState& c) {
                // The value is used as an index into a four-letter string just below. A list
                // without a choice, -1, therefore leaves the option as it is.
                if (c.Value < 0 || c.Value > 3) return;
                const char code = "#cdu"[c.Value];
                // Turns the visible "#" back into the blank it stands for: item 0 stores " " and
                // item 3 stores "u".
                S().DefaultCatalogingSourceCode = code == '#' ? " " : std::string(1, code);
            }));
    add(Check(kIncoming, "", 61, "Fixed fields in new records contain only NACO values",
              "FixedFieldsContainOnlyNacoValues"));
    add(Check(kIncoming, "", 0, "Coerce incoming records to RDA", "CoerceNonSubjectRecordsToRda"));
    add(Check(kIncoming, "", 76, "Coerce incoming 'provisional' and 'preliminary' records to 'full'",
              "CoerceIncomingProvisionalEtcToFull"));
}

// Menu details: the Edit menu.
void AddEditMenuRows(BindingRows& t) {
    using namespace PellworthClassCode;
    auto add = [&t](OptionBinding&& b) { t.push_back(std::move(b)); };
    add(Drop(kEditFixed, "", "cmbGeneric", 3, "Source of online help", "FixedFieldHelpSource",
             {"LC web site", "DEVI web site"}, StoreKind::Setter));
    {
        // The colour is kept as a number in Value, although the control is a label and its text
        // plays no part. The save hands that number to the setter each time, changed or not.
        OptionBinding b = Make(kEditFixed, "", "txtFixedFieldColor", -1, "Background color for invalid values",
                               "FixedFieldErrorBackgroundColor", ControlKind::Label);
        b.Store = StoreKind::Setter;
        add(Own(
            b, [](FrmOptionsModel&, ControlState& c) { c.Value = static_cast<int>(S().FixedFieldErrorBackgroundColor); },
            [](FrmOptionsModel&, const ControlState& c) { FixedFieldErrorBackgroundColor_Let(c.Value); }));
    }
    {
        OptionBinding b = Make(kEditRoman, "", "lstRomanization", -1, "Include in the Edit/Romanization menu",
                               "RomanizationLanguagesToDisplay", ControlKind::List);
        b.Store = StoreKind::Direct;
        add(Own(
            b,
            [](FrmOptionsModel&, ControlState& c) {
                const std::string& v = S().RomanizationLanguagesToDisplay;
                // Selected runs parallel to Items, one flag for each language, so it is brought to
                // the same length before flags are set by position.
                c.Selected.assign(c.Items.size(), false);
                // Languages are held between stars, as in "*Greek*Hebrew*". Searching with the
                // stars keeps "Greek" from being found inside "*Ancient Greek*". The shortest
                // string that can name a language has three characters, so anything shorter counts
                // as "no choice made" and selects them all.
                for (size_t i = 0; i < c.Items.size(); ++i)
                    c.Selected[i] = v.size() < 3 || v.find("*" + c.Items[i] + "*") != std::string::npos;
            },
            [](FrmOptionsModel&, const ControlState& c) {
                // No languages loaded: nothing to choose from, the choice stays.
                if (c.Items.empty()) return;
                bool all = true;
                std::string chosen = "*";
                for (size_t i = 0; i < c.Items.size(); ++i) {
                    // Selected may be shorter than Items; a language without a flag counts as not
                    // chosen.
                    const bool on = i < c.Selected.size() && c.Selected[i];
                    all = all && on;
                    if (on) chosen += c.Items[i] + "*";
                }
                // A full selection is stored as an empty string, not as a list of names. As the
                // fill takes an empty string for "all", a language added to the list later is then
                // selected too. With Greek and Hebrew chosen out of three, the result is
                // "*Greek*Hebrew*".
                S().RomanizationLanguagesToDisplay = all ? std::string() : chosen;
            }));
    }
    add(Group(kEditRoman, "Korean romanization scheme", "optRomanizationKorean", "RomanizationKoreanUseRevisedScheme",
              {"Revised", "Standard"}));
    // t.back() is the Korean row added just above. These three lines must stay directly behind
    // that call: a row added in between would get this conversion, fill and save instead.
    t.back().Conv = Conversion::Own;
    // The buttons stand in the reverse order of the Boolean's numbers: True, the revised scheme,
    // is button 0 and False is button 1. The save tests for "not 1", so a group with no button
    // chosen counts as revised.
    t.back().Fill = [](FrmOptionsModel&, ControlState& c) { c.Value = S().RomanizationKoreanUseRevisedScheme ? 0 : 1; };
    t.back().Save = [](FrmOptionsModel&, const ControlState& c) { S().RomanizationKoreanUseRevisedScheme = c.Value != 1; };
    add(Check(kEditOther, "Derive", 64, "When doing a 1XX/5XX 'flip', delete all 4XX fields", "DeriveFlipRemove4xx"));
    add(Check(kEditOther, "Derive", 74, "When doing a 1XX/5XX 'flip', delete other 5XX fields", "DeriveFlipRemove5XX"));
    add(Check(kEditOther, "Batch", 95, "Include 'shadow' references", "AuthorityBatchIncludeShadow"));
    add(Check(kEditOther, "Batch", 96, "After picking up new definition, go to display", "AuthorityBatchGoToDisplay"));
    add(Inverted(kEditOther, "Batch", 116, "Create former-heading 4XX for name/title", "NoFormerHeadingForNameTitle",
                 StoreKind::Setter));
}

// Menu details: Verify, general.
void AddVerifyMenuRows(BindingRows& t) {
    using namespace PellworthClassCode;
    auto add = [&t](OptionBinding&& b) { t.push_back(std::move(b)); };
    add(Check(kVerify, "", 54, "372 field may match a NAF series heading", "NafSeriesMayMatch372"));
    add(Check(kVerify, "", 46, "Include only not-found headings in the report", "VerificationReportIncludeOnlyNotFound"));
    add(Check(kVerify, "", 73, "If term not found and subfield $2 present, try other vocabularies",
              "VerificationNotFoundContinue", StoreKind::Setter));
    // The four boxes share one option name but each has a Boolean member of its own. SwitchChar
    // gives box 123 the part "character 1", and so on to "character 4" for box 126, so the array
    // order fixes the character positions.
    const struct {
        int index;
        const char* caption;
        bool PellworthClassCodeState::*member;
    } automatic[] = {
        {123, "1. When record first brought into the quillane", &PellworthClassCodeState::AutomaticVerificationOnArrival},
        {124, "2. After adding or changing a field", &PellworthClassCodeState::AutomaticVerificationAfterChange},
        {125, "3. After adding information via the Web tab", &PellworthClassCodeState::AutomaticVerificationAfterWebTab},
        {126, "For 2 and 3: only if record has been verified already", &PellworthClassCodeState::AutomaticVerificationIfVerified},
    };
    for (int i = 0; i < 4; ++i) {
        OptionBinding b = SwitchChar(kVerify, "Automatic verification", automatic[i].index, automatic[i].caption,
                                     "AutomaticVerification", i + 1);
        auto member = automatic[i].member;
        // Works on the Boolean member and not on a character of a string, which is why both
        // functions are set here, on top of what SwitchChar prepared.
        b.Fill = [member](FrmOptionsModel&, ControlState& c) { c.Value = S().*member ? 1 : 0; };
        b.Save = [member](FrmOptionsModel&, const ControlState& c) { S().*member = c.Value == 1; };
        add(std::move(b));
    }
    add(Text(kVerify, "MeSH verification", 35,
             "The name of the server to which requests to search MeSH should be sent; include 'https://' or 'http://' if relevant:",
             "MeshSearchingPrefix", Conversion::Trimmed, StoreKind::Setter));
    add(Text(kVerify, "MeSH verification", 36, "The User Agent identification to include with the request:",
             "MeshUserAgent", Conversion::Trimmed, StoreKind::Setter));
    // One box per field group (characters 1, 4 and 6). The $0/$1 boxes show a fixed
    // value: checked, and not to be changed; the $4 string is built from its boxes at OK.
    const struct {
        const char* frame;
        const char* option;
        int index;
        const char* caption;
        int position;
    } groups[] = {
        {"Generate URI (subfield $0/$1)", "VerificationGenerateSubfield0", 60, "0XX fields", 1},
        {"Generate URI (subfield $0/$1)", "VerificationGenerateSubfield0", 146, "3XX fields", 4},
        {"Generate URI (subfield $0/$1)", "VerificationGenerateSubfield0", 147, "5XX fields", 6},
        {"Generate subfield $4 from $i", "VerificationGenerateSubfield4", 148, "0XX fields", 1},
        {"Generate subfield $4 from $i", "VerificationGenerateSubfield4", 149, "3XX fields", 4},
        {"Generate subfield $4 from $i", "VerificationGenerateSubfield4", 150, "5XX fields", 6},
    };
    for (const auto& g : groups) {
        OptionBinding b = SwitchChar(kVerify, g.frame, g.index, g.caption, g.option, g.position);
        // Compared as a std::string, because comparing two const char pointers would compare
        // addresses and not the text.
        const bool fixed = std::string(g.option) == "VerificationGenerateSubfield0";
        const int position = g.position;
        // The $0/$1 boxes keep nothing: their value is the same at each fill, so there is nothing
        // to store.
        if (fixed) b.Store = StoreKind::None;
        b.Fill = [fixed, position](FrmOptionsModel&, ControlState& c) {
            // For $0/$1 the first half of the test is already true and the held string is not
            // looked at. For $4 the single character at the box's position decides, and the box is
            // ticked if it is a truth word.
            c.Value = fixed || SettingsText::IsTruthWord(SettingsText::Mid(S().VerificationGenerateSubfield4, position, 1))
                          ? 1 : 0;
            c.Enabled = !fixed;
        };
        // Neither group saves box by box. One $4 box could not write the string alone, since each
        // box knows just its own position and several share the one option.
        b.Save = nullptr;
        add(std::move(b));
    }
    {
        OptionBinding b = UpDown(kVerify, "Control values for Library of Congress verification", 4,
                                 "Maximum operations per miniute:", "LcWaitTillReadyMaximum", 6, 36);
        // UpDown makes a row with direct storage; this option goes through its setter, so Store is
        // changed before the row is moved into the table.
        b.Store = StoreKind::Setter;
        add(std::move(b));
    }
    add(Check(kVerify, "Control values for Library of Congress verification", 165, "Include searches in calculation",
              "LcWaitTillReadyIncludeSearch", StoreKind::Setter));
    add(Check(kVerify, "Control values for Library of Congress verification", 166, "Include retrievals in calculation",
              "LcWaitTillReadyIncludeRetrieval", StoreKind::Setter));
    add(Check(kVerify, "Control values for Library of Congress verification", 167, "Include RWO requests in calculation",
              "LcWaitTillReadyIncludeRwoRequest", StoreKind::Setter));
    add(Check(kVerify, "", 168, "Do not verify if $0 or $1 is present", "DoNotVerifyIf0Or1Present", StoreKind::Setter));
}

// Tab details: the Texts, Choices, Assist and My fields tabs.
void AddTabDetailRows(BindingRows& t) {
    using namespace PellworthClassCode;
    auto add = [&t](OptionBinding&& b) { t.push_back(std::move(b)); };
    add(Inverted(kTexts, "", 67, "Add information to 670 field", "TextsTabDoNotAddTo670"));
    add(Check(kTexts, "", 47, "400: Look for text to move to subfield $c", "TextsTab400LookForSubfieldC"));
    {
        OptionBinding b = Make(kChoices, "", "lstSubfield2", -1, "Texts for the '$2' list", "Subfield2",
                               ControlKind::List);
        b.Store = StoreKind::Direct;
        add(Own(
            b,
            [](FrmOptionsModel&, ControlState& c) {
                // Here the items themselves are the setting. The fill copies the whole list of
                // terms into the control, so editing it does not touch the held terms until the
                // save.
                c.Items = S().Subfield2Terms;
                // The first term is marked, or none: -1 stands for an empty list, in which
                // position 0 would not exist.
                c.Value = c.Items.empty() ? -1 : 0;
            },
            [](FrmOptionsModel&, const ControlState& c) {
                std::vector<std::string> terms = c.Items;
                // The '$2' list is not left empty: if the cataloguer has removed every term, the
                // two basic ones take their place.
                if (terms.empty()) terms = {"lcsh", "naf"};
                S().Subfield2Terms = terms;
                // The old position may point at another term, or past the end, once the list has
                // been edited. It starts again at the first term, which exists because the list is
                // not empty by now.
                S().Subfield2Selected = 0;
                if (S().ChoicesTabRetention[7]) {
                    const std::string kept =
                        PellworthClassCode::GetSettingValue(kSettingsApplication, "ChoicesTab", "SelectedItem7");
                    // The retained choice is looked up by its text, since its position may have
                    // changed. With lcsh, naf and mesh in the list and "mesh" retained, the
                    // selection becomes 2. If the text is gone from the list, the first term stays
                    // selected, and of two equal terms the first wins.
                    for (size_t i = 0; i < terms.size(); ++i) {
                        if (!kept.empty() && terms[i] == kept) {
                            S().Subfield2Selected = static_cast<int>(i);
                            break;
                        }
                    }
                }
                // Passes the new terms and selection on to the list the user works with. It comes
                // last, because both members must have their final values by then.
                OptionUi().FillSubfield2List(S().Subfield2Terms, S().Subfield2Selected);
            }));
    }
    // Held with a blank at each end, like the 'the' word lists, and shown without them: "368 372"
    // in the box is kept as " 368 372 ".
    add(Own(Text(kChoices, "", 9, "Subfield $2 is used in:", "FieldsForSubfield2", Conversion::AsTyped),
            [](FrmOptionsModel&, ControlState& c) { c.Text = TrimBlanks(S().FieldsForSubfield2); },
            [](FrmOptionsModel&, const ControlState& c) { S().FieldsForSubfield2 = " " + c.Text + " "; }));
    // The last number of each row is the list's position in ChoicesTabRetention, and the box
    // numbers do not run parallel to it: list 5 belongs to box 82, between 87 and 88. Position 7,
    // the $2 list, is the one the save of the '$2' terms looks at.
    add(Retention(83, "336: Content type", 0));
    add(Retention(84, "375: Gender", 1));
    add(Retention(85, "377: Language", 2));
    add(Retention(86, "382: Medium of performance", 3));
    add(Retention(87, "384: Key", 4));
    add(Retention(82, "043 $a, 370 $a, 370 $c: Geographic/Country", 5));
    add(Retention(88, "5XX subfield $i", 6));
    add(Retention(89, "Add subfield $2", 7));
    add(Appendix(137, "Appendix I: relationships between WEMI and agents", 'I'));
    add(Appendix(138, "Appendix J: relationships between WEM and items", 'J'));
    add(Appendix(139, "Appendix K: relationships between agents", 'K'));
    add(Appendix(140, "Appendix L: relationships between concepts, etc.", 'L'));
    t.push_back(Appendix(141, "Appendix M: subject relationships", 'M'));
    // Gives the last of the five boxes the save that Appendix() left out. It reads all five boxes
    // from the model and not from the held string, so it does not matter whether the other four
    // rows were handled before or after it. The numbers 137 to 141 must match those of the rows
    // above.
    t.back().Save = [](FrmOptionsModel& m, const ControlState&) {
        auto on = [&](int i) { return m.Control("chkGeneric(" + std::to_string(i) + ")").Value == 1; };
        PellmoreCodeModuleX::CollectRdaAppendixLetters(on(137), on(138), on(139), on(140), on(141));
    };
    {
        OptionBinding b = Make(kChoices, "5XX $i texts (Choices tab, and elsewhere)", "lst510ITexts", -1, "",
                               "Field510ITexts", ControlKind::List);
        b.Store = StoreKind::Direct;
        add(Own(
            b,
            [](FrmOptionsModel& m, ControlState& c) {
                // Items and Selected are emptied and refilled together so that position i means
                // the same text in both, also when the dialog is opened a second time.
                c.Items.clear();
                c.Selected.clear();
                for (const RelationshipText& r : m.RelationshipTexts()) {
                    c.Items.push_back(r.Text);
                    c.Selected.push_back(r.Selected);
                }
            },
            [](FrmOptionsModel& m, const ControlState& c) {
                // A list that never loaded holds no choice to take.
                if (c.Items.empty()) return;
                auto& texts = m.RelationshipTexts();
                // texts is a reference to the model's own list, so the choice is taken over there
                // first. It is rebuilt from the control, and an item without a flag counts as not
                // selected.
                texts.clear();
                for (size_t i = 0; i < c.Items.size(); ++i)
                    texts.push_back({c.Items[i], i < c.Selected.size() && c.Selected[i]});
                // Must come before the next line: CollectSelected510ITexts() gets no list passed
                // to it, so the new selection has to be in the shared lists when it is called.
                ConfigLists().Relationship510ITexts = texts;
                S().Field510ITexts = CollectSelected510ITexts();
            }));
    }
    add(Group(kChoices, "377 field: default selection", "opt377List", "LanguageCodeList",
              {"MARC codes (ISO 639-2)", "ISO 639-3 codes"}, StoreKind::Direct));
    t.back().Conv = Conversion::Own;
    // Only 1 selects the ISO 639-3 list; any other held number shows, and is saved as, the MARC
    // codes.
    t.back().Fill = [](FrmOptionsModel&, ControlState& c) { c.Value = S().LanguageCodeList == 1 ? 1 : 0; };
    t.back().Save = [](FrmOptionsModel&, const ControlState& c) { S().LanguageCodeList = c.Value == 1 ? 1 : 0; };
    {
        OptionBinding b = Make(kAssist, "Default country (371 field)", "cmbGeneric", 6, "", "Field371DefaultCountry",
                               ControlKind::DropDown);
        b.Store = StoreKind::Direct;
        add(Own(
            b,
            [](FrmOptionsModel&, ControlState& c) {
                const Field371Code::CountryList& countries = Field371Code::List(Field371Code::kCountries);
                // Fewer than three items means the country list has not been filled in yet. "N/A"
                // takes the place of the table's entry 0 and the names follow from entry 1, so a
                // position in the box is also the position in the country table. The save depends
                // on that.
                if (c.Items.size() < 3) {
                    c.Items = {"N/A"};
                    for (size_t i = 1; i < countries.size(); ++i) c.Items.push_back(countries[i].DisplayName);
                }
                const std::string& v = S().Field371DefaultCountry;
                // Keeps the held value beside the choice. If no country matches it, Value stays -1
                // and the save finds Text equal to the option, so the unknown value survives an
                // OK.
                c.Text = v;
                c.Value = -1;
                if (v.empty() || v == "N/A") c.Value = 0;
                // Both lengths are checked, as the box may have been filled when the table had
                // another size. The held value is matched against ComparisonName, not against the
                // name shown in the box.
                for (size_t i = 1; i < countries.size() && i < c.Items.size(); ++i)
                    if (countries[i].ComparisonName == v) c.Value = static_cast<int>(i);
            },
            [](FrmOptionsModel&, const ControlState& c) {
                const Field371Code::CountryList& countries = Field371Code::List(Field371Code::kCountries);
                // Entry 0 is "N/A" and has its own branch, so countries begin at 1. What is stored
                // is ComparisonName, the same member the fill searches by; storing the displayed
                // name could leave the next fill without a match.
                if (c.Value >= 1 && static_cast<size_t>(c.Value) < countries.size()) {
                    S().Field371DefaultCountry = countries[static_cast<size_t>(c.Value)].ComparisonName;
                } else if (c.Value == 0) {
                    // Kept as the choice itself: an empty value would read back as the
                    // United States.
                    S().Field371DefaultCountry = "N/A";
                } else if (c.Text != S().Field371DefaultCountry) {
                    S().Field371DefaultCountry = "";
                }
            }));
    }
    // The option is a number with two meanings: 1 is the address area for field 371, and any other
    // value is shown and saved as 0, the 046 date area.
    add(Own(Group(kAssist, "Default work area", "optAssist", "AssistRadioButton", {"046 (Date)", "371 (Address)"},
                  StoreKind::Direct),
            [](FrmOptionsModel&, ControlState& c) { c.Value = S().AssistRadioButton == 1 ? 1 : 0; },
            [](FrmOptionsModel&, const ControlState& c) { S().AssistRadioButton = c.Value == 1 ? 1 : 0; }));
    add(Check(kAssist, "Default work area", 144, "Locked on the 046 work area", "AssistTabLocked", StoreKind::Setter));
    add(Check(kMyFields, "Apply automatically to incoming records", 155, "Apply automatically to all new records",
              "ApplyTextsNewRecords"));
    add(Check(kMyFields, "Apply automatically to incoming records", 156, "Apply automatically to all existing records",
              "ApplyTextsExistingRecords"));
}

// Tab details: the Web tab.
void AddWebTabRows(BindingRows& t) {
    using namespace PellworthClassCode;
    auto add = [&t](OptionBinding&& b) { t.push_back(std::move(b)); };
    add(Check(kWeb, "", 32, "Create an empty 670 field even if no structured information is available",
              "WikipediaCreateEmpty670Field"));
    add(Check(kWeb, "", 31, "When finished, automatically flip to Texts tab", "WebTabFlipToTxtTab"));
    add(Check(kWeb, "", 75, "Separate variants with semicolons, not commas", "SeparateVariantsWithSemicolons",
              StoreKind::Setter));
    add(Own(Group(kWeb, "Default bold-facing of extracted information", "optViafBold", "ViafBoldOption",
                  {"Highlight all fields", "Highlight no fields", "Highlight fields with these tags:"}),
            [](FrmOptionsModel&, ControlState& c) {
                // A number outside 0 to 2 matches no button, and Value is then left as it was. The
                // save writes 0, "Highlight all fields", unless button 1 or 2 is chosen.
                if (S().ViafBoldOption >= 0 && S().ViafBoldOption <= 2) c.Value = S().ViafBoldOption;
            },
            [](FrmOptionsModel&, const ControlState& c) { S().ViafBoldOption = (c.Value == 1 || c.Value == 2) ? c.Value : 0; }));
    // Has no caption, because the third button of the group above, "Highlight fields with these
    // tags:", introduces it.
    add(Text(kWeb, "Default bold-facing of extracted information", 25, "", "ViafBoldTags", Conversion::Trimmed));
    add(Inverted(kWeb, "VIAF", 81, "Create 672 fields (related titles) from VIAF field 910", "ViafIgnoreRelatedTitles",
                 StoreKind::Setter));
    add(Check(kWeb, "VIAF", 68, "ISNI: re-tag 510 field as 373 (applies only to records with 100 fields)",
              "ViafIsni510To373"));
    add(Own(Group(kWeb, "670 retention", "optViaf670Retention", "Viaf670Retention",
                  {"Retain all, whether contributing or not", "Retain all contributors", "Retain minimum contributors"}),
            [](FrmOptionsModel&, ControlState& c) {
                if (S().Viaf670Retention >= 0 && S().Viaf670Retention <= 2) c.Value = S().Viaf670Retention;
            },
            [](FrmOptionsModel&, const ControlState& c) {
                S().Viaf670Retention = (c.Value == 1 || c.Value == 2) ? c.Value : 0;
            }));
    add(Check(kWeb, "GNIS", 69, "Retain only the first longitude/latitude", "GnisRetainFirstCoordinatesOnly"));
    add(Check(kWeb, "Wikidata", 127, "Descriptors: if English-language available, ignore others",
              "DescriptorsEnglishOnly"));
    add(Check(kWeb, "Wikidata", 128, "Use LCCN in Wikidata information", "WikidataFollowUpLCCN", StoreKind::Setter));
    add(Check(kWeb, "Wikidata", 135, "Allow all Unicode characters", "WikidataAllowAllUnicode"));
    add(Check(kWeb, "Wikidata", 44, "Use helper panel", "WikimediaUseHelperPanel"));
    add(Check(kWeb, "Wikidata", 55, "Consolidate 046 field information", "WikimediaConsolidate046"));
    add(Own(Text(kWeb, "Wikidata", 8, "Languages/scripts to ignore", "WikimediaLanguagesToIgnore", Conversion::Own),
            [](FrmOptionsModel&, ControlState& c) {
                // The languages are held between stars and shown between blanks: "*ja*ko*" becomes
                // " ja ko ", and trimming leaves "ja ko".
                c.Text = TrimBlanks(ReplaceAll(S().WikimediaLanguagesToIgnore, "*", " "));
            },
            [](FrmOptionsModel&, const ControlState& c) {
                // The reverse of the fill. Trimming comes first, or a blank at either end would
                // turn into an extra star: "ja ko " is stored as "*ja*ko*". The outer stars let
                // each entry be found with a star on both sides.
                S().WikimediaLanguagesToIgnore = "*" + ReplaceAll(TrimBlanks(c.Text), " ", "*") + "*";
            }));
    add(Own(Drop(kWeb, "Wikidata", "cmbGeneric", 7, "Place this category first in the 670:", "Wikidata670Order",
                 {"No preference", "Aliases (alternate/variant names)", "Labels (labels/characterizations)",
                  "Claims (miscellaneous bits)"}),
            [](FrmOptionsModel&, ControlState& c) {
                // Four choices here, so the accepted range is 0 to 3. A held number beyond it
                // leaves Value untouched, and a list without a choice is saved as 0, "No
                // preference".
                if (S().Wikidata670Order >= 0 && S().Wikidata670Order <= 3) c.Value = S().Wikidata670Order;
            },
            [](FrmOptionsModel&, const ControlState& c) { S().Wikidata670Order = c.Value < 0 ? 0 : c.Value; }));
    add(Own(Group(kWeb, "Options for 'January 1' Wikidata dates", "optWikimediaBadDate", "WikimediaEmptyDateOption",
                  {"Leave dates as found", "Delete \"January 1\" whenever found", "Ask for each date"}),
            [](FrmOptionsModel&, ControlState& c) {
                if (S().WikimediaEmptyDateOption >= 0 && S().WikimediaEmptyDateOption <= 2)
                    c.Value = S().WikimediaEmptyDateOption;
            },
            [](FrmOptionsModel&, const ControlState& c) {
                S().WikimediaEmptyDateOption = c.Value == 0 ? 0 : c.Value == 1 ? 1 : 2;
            }));
    add(Check(kWeb, "Identifiers", 160, "Display only if $2", "WikidataIdentifierOnlyIf2"));
    add(Check(kWeb, "Identifiers", 161, "Display only if URI possible", "WikidataIdentifierOnlyIfURI"));
    add(Check(kWeb, "Identifiers", 162, "Include in the 670", "WikidataIdentifierIn670"));
    add(Check(kWeb, "Find a grave", 157, "Add 046 field for birth/death dates?", "FindAGraveCreate046"));
    add(Check(kWeb, "Find a grave", 158, "Add 370 field for birth/death places?", "FindAGraveCreate370"));
    add(Check(kWeb, "Find a grave", 159, "Add 670 for 'full biography'?", "FindAGraveCreate678"));
    add(Check(kWeb, "Z39.50", 134, "English-language cataloging only", "Z3950EnglishCatalogingOnly"));
    {
        // The default source, kept by kind whatever the label's text says.
        OptionBinding b = Make(kWeb, "", "lblGeneric", 2, "Default selection", "DefaultWebResource", ControlKind::Label);
        b.Store = StoreKind::Direct;
        b.DrawnBySection = true;
        add(Own(b, nullptr, [](FrmOptionsModel& m, const ControlState& c) {
            (void)m;
            const auto& table = WebResourceTable();
            // Value is a position in the web resource table, but the row's type is what gets
            // stored, so reordering that table does not change a cataloguer's default. A position
            // outside the table, such as -1, stores 0.
            S().DefaultWebResource =
                c.Value >= 0 && c.Value < static_cast<int>(table.size()) ? table[static_cast<size_t>(c.Value)].type : 0;
        }));
    }
    {
        // The Wikidata frame's "024?" box; stored with the other per-source boxes.
        OptionBinding b = Make(kWeb, "Wikidata", "chk024", 11, "024?", "Generate024FromWikimedia", ControlKind::Check);
        b.DrawnBySection = true;
        // Has neither a fill nor a save. The row gives the box its name, chk024(11), its caption
        // and its option, so that it can be found in the table like the others.
        add(Own(b, nullptr, nullptr));
    }
}

// The rows tab by tab, in the order the dialog lists its controls.
std::vector<OptionBinding> Build() {
    // Each Add function appends to this one vector and changes at most the row it has just added,
    // so the order of the calls decides nothing but the order of the rows.
    BindingRows t;
    AddGeneralRows(t);
    AddFilesRows(t);
    AddFieldPairRows(t);
    Add0xxTo3xxRows(t);
    Add4xxTo675Rows(t);
    Add678To8xxRows(t);
    AddIncomingRows(t);
    AddEditMenuRows(t);
    AddVerifyMenuRows(t);
    AddTabDetailRows(t);
    AddWebTabRows(t);
    return t;
}

}  // namespace

// The name by which the model and the window find a control: chkGeneric with index 45 gives
// "chkGeneric(45)". A negative index marks a control that stands alone, and "lstSubfield2" then
// stays as it is.
std::string OptionBinding::Name() const {
    return Index < 0 ? Array : Array + "(" + std::to_string(Index) + ")";
}

// Uses the index of the text box the button belongs to. It is meant for rows made with FolderBox,
// which all have an index of 0 or more.
std::string OptionBinding::BrowseName() const { return "cmdBrowse(" + std::to_string(Index) + ")"; }

const std::vector<OptionBinding>& OptionBindings() {
    // Built at the first call and kept until the program ends, so the references handed out stay
    // valid and every caller sees the same rows. C++ makes sure that a function's static is
    // initialised just once, even with several threads.
    static const std::vector<OptionBinding> table = Build();
    return table;
}

}  // namespace FrmOptions
