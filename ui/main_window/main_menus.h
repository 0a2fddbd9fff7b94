#pragma once

// The menu bar of the main window as data: every item in menu order with its control
// name, caption, shortcut and state at load. The window builds its menus from it and
// dispatches each item by name through the command table. No Qt here.

#include <string>
#include <vector>

struct MenuItemSpec {
    std::string Name;
    std::string Parent;     // "" for the menu bar
    std::string Caption;
    std::string Shortcut;   // as "Ctrl+P"; "" for none
    bool Enabled = true;
    bool Visible = true;
    bool Submenu = false;   // holds items of its own
};

// The items at load, before start-up shows the File menu.
const std::vector<MenuItemSpec>& MainMenuItems();
const MenuItemSpec* FindMenuItem(const std::string& name);

// The items the record's arrival disables before the session sets them for the record.
const std::vector<std::string>& ItemsDisabledOnArrival();

// The Romanize submenu from the languages of the configuration folder: one item per
// language offering a direction, in list order, with no upper limit; captioned with the
// display name and its directions ("L-V", "V-L" or "L-V V-L"). `languagesToDisplay` is
// the option's word list ("*" around each language's name, as the options dialog lists
// the names, letter case ignored); 2 characters or fewer shows every item.
struct RomanizeItem {
    std::string Caption;
    std::string DisplayName;
    bool Visible = true;
};
struct RomanizeLanguageInfo {
    std::string Name;
    std::string DisplayName;
    bool LatinToScript = false;
    bool ScriptToLatin = false;
};
std::vector<RomanizeItem> RomanizeMenuItems(const std::vector<RomanizeLanguageInfo>& languages,
                                            const std::string& languagesToDisplay);

// The number of Romanize items the window keeps ready (more are added when needed).
inline constexpr int kRomanizeItemsAtLoad = 16;
std::string RomanizeItemName(int index);
