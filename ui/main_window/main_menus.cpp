#include "ui/main_window/main_menus.h"

#include "record/text/text_helpers.h"

namespace {

std::vector<MenuItemSpec> Build() {
    std::vector<MenuItemSpec> m = {
        {"mnuFile", "", "&File", "", true, false, true},
        {"mnuFileOpen", "mnuFile", "&Open ...", "Ctrl+P"},
        {"mnuFileResume", "mnuFile", "&Resume ...", "Ctrl+R", false},
        {"mnuFileSave", "mnuFile", "&Save", "Ctrl+S"},
        {"mnuFileCancel", "mnuFile", "E&xit", "Ctrl+Q"},
        {"mnuEdit", "", "&Edit", "", true, true, true},
        {"mnuEditAddDeathDate", "mnuEdit", "Add dea&th date", "Ctrl+T", false},
        {"mnuEditAddNew", "mnuEdit", "&Add new", "Ctrl+N"},
        {"mnuEditBatch", "mnuEdit", "&Batch", "", true, true, true},
        {"mnuEditBatchClear", "mnuEditBatch", "&Clear", "", false},
        {"mnuEditBatchDisplay", "mnuEditBatch", "&Display/Adjust", "", false},
        {"mnuEditBatchPerform", "mnuEditBatch", "Per&form", "", false},
        {"mnuEditBatchPickUp", "mnuEditBatch", "&Pick up", ""},
        {"mnuEditChange", "mnuEdit", "C&hange", "Ctrl+H", false},
        {"mnuEditChangeWithChange", "mnuEdit", "Chan&ge with change", "Ctrl+W", false},
        {"mnuEditCombine", "mnuEdit", "Combi&ne", "Ctrl+B", false},
        {"mnuEditCreate410", "mnuEdit", "Create &4XX", "Ctrl+F4", false},
        {"mnuEditCreate670", "mnuEdit", "Create 67&0", "Ctrl+F7", false},
        {"mnuEditCreate670DEVI", "mnuEdit", "Create 670 &DEVI", "Ctrl+O"},
        {"mnuEditCreate678", "mnuEdit", "Create &678", "Ctrl+F6", false},
        {"mnuEditDelete", "mnuEdit", "&Delete", "Ctrl+D", false},
        {"mnuEditDerive", "mnuEdit", "Deri&ve new record", "Ctrl+E"},
        {"mnuEditDuplicateT", "mnuEdit", "Duplicate $t as 430", "", false},
        {"mnuEditExtract675As670", "mnuEdit", "Extract 67&5 as 670", "", false},
        {"mnuEditFixWithStar", "mnuEdit", "Fi&x messages with '*'", "Ctrl+I", false},
        {"mnuEditFixedFields", "mnuEdit", "&FixedFields", "Ctrl+F"},
        {"mnuMove", "mnuEdit", "&Move", "", false, true, true},
        {"mnuEditMoveUp", "mnuMove", "&Up", ""},
        {"mnuEditMoveDown", "mnuMove", "&Down", ""},
        {"mnuNewRecord", "mnuEdit", "Ne&w record", ""},
        {"mnuRomanize", "mnuEdit", "&Romanize", "", false, true, true},
    };
    for (int i = 0; i < kRomanizeItemsAtLoad; ++i)
        m.push_back({RomanizeItemName(i), "mnuRomanize", "", "", true, false});
    const std::vector<MenuItemSpec> rest = {
        {"mnuEditUndo", "mnuEdit", "&Undo", "Ctrl+U", false},
        {"mnuVerify", "", "&Verify", ""},
        {"mnuOptions", "", "O&ptions", ""},
        {"mnuHelp", "", "&Help", "", true, true, true},
        {"mnuHelpAbout", "mnuHelp", "&About", ""},
        {"mnuHelpLatestChanges", "mnuHelp", "&Latest changes", ""},
        {"mnuHelpOnline", "mnuHelp", "&Online documentation", ""},
        // Items of the program when it serves a cataloguing client; never shown here.
        {"mnuOK", "", "&OK", "", true, false},
        {"mnuCancel", "", "&Cancel", "", true, false},
        {"mnuSuspend", "", "&Suspend", "", true, false},
    };
    m.insert(m.end(), rest.begin(), rest.end());
    return m;
}

}  // namespace

const std::vector<MenuItemSpec>& MainMenuItems() {
    static const std::vector<MenuItemSpec> items = Build();
    return items;
}

const MenuItemSpec* FindMenuItem(const std::string& name) {
    for (const MenuItemSpec& item : MainMenuItems())
        if (item.Name == name) return &item;
    return nullptr;
}

const std::vector<std::string>& ItemsDisabledOnArrival() {
    static const std::vector<std::string> items = {"mnuEditAddDeathDate", "mnuEditChange",  "mnuEditCombine",
                                                   "mnuEditCreate410",    "mnuEditCreate678", "mnuEditDelete",
                                                   "mnuRomanize",         "mnuEditUndo"};
    return items;
}

std::string RomanizeItemName(int index) { return "mnuRomanizeSub(" + std::to_string(index) + ")"; }

std::vector<RomanizeItem> RomanizeMenuItems(const std::vector<RomanizeLanguageInfo>& languages,
                                            const std::string& languagesToDisplay) {
    std::vector<RomanizeItem> items;
    const bool filter = languagesToDisplay.size() > 2;
    for (const RomanizeLanguageInfo& l : languages) {
        if (!l.LatinToScript && !l.ScriptToLatin) continue;
        RomanizeItem item;
        item.DisplayName = l.DisplayName;
        std::string directions = l.LatinToScript && l.ScriptToLatin ? "L-V V-L" : l.LatinToScript ? "L-V" : "V-L";
        item.Caption = l.DisplayName + " (" + directions + ")";
        item.Visible = !filter || InStrNoCase(languagesToDisplay, "*" + l.Name + "*") > 0;
        items.push_back(std::move(item));
    }
    return items;
}
