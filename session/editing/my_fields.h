#pragma once

// The "My fields" tab: the cataloguer's list of stock fields (settings/my_texts.h), its
// highlighted lines and the commands of its buttons.

#include <functional>
#include <string>
#include <vector>

class Utf8MarcRecordClass;

struct MyFieldsTab {
    std::vector<std::string> Lines;   // lstMyTexts: the display line of each entry
    std::vector<bool> Highlighted;
    int Current = -1;                 // ListIndex
    std::string AddCaption = "Add fields to authority record";
    std::string DeleteCaption = "Delete field(s) from list";
    bool AddEnabled = true, DeleteEnabled = true;
};
MyFieldsTab& MyFieldsList();

// Rebuilds the lines from the entries (highlighting kept where the line still exists).
void RefreshMyFieldsLines();
void Preview_UpdateMyTextsButtons();
void Preview_SelectOnlyListLine(int line);

// The file dialogs of Export and Import: given the title and the filter, the chosen
// file's path, "" for Cancel. The composition root installs the main window's.
using MyFieldsFileChooser = std::function<std::string(bool save, const std::string& title, const std::string& filter)>;
void SetMyFieldsFileChooser(MyFieldsFileChooser chooser);

// The commands by button index: 1 Delete, 2 Add fields, 4 Move up, 5 Move down,
// 6 Create new field, 7 Change highlighted field, 8 Pick up field, 9 Export, 10 Import.
// `caretFieldPointer` is the field at the caret of the record pane (Pick up field).
void Preview_MyFieldsCommand(int index, int caretFieldPointer = 0);

// The export file's text: "[MyTexts]" and one line per entry, CR LF after each.
std::string MyFieldsExportText();
// Appends the entries of an export file's text that the list lacks; the number added.
// Each line that gives no entry for another reason than being listed already is told in
// `notTaken` with its line number (a file that is not an export file: one sentence).
int ImportMyFields(const std::string& fileText, std::vector<std::string>* notTaken = nullptr);

// Adds the highlighted entries without "Edit before add" to an incoming record; an entry
// whose field the record already has (same tag, same NACO form) is not added. True when
// an added field's tag is one the web verifier verifies.
bool AddSelectedMyTexts(Utf8MarcRecordClass& record);
