#pragma once

// Message boxes, the input box and the common file dialogs. The windows ask through
// these so that tests can answer in place of the cataloguer (SetDialogAnswerer).

#include <functional>
#include <string>
#include <vector>

class QWidget;

struct InputBoxAnswer {
    bool Ok = false;
    std::string Text;
};

// What a test installs to answer the dialogs; each empty function leaves that kind of
// dialog to the window system.
struct DialogAnswerer {
    std::function<void(const std::string& text, const std::string& title)> message;
    std::function<bool(const std::string& text, const std::string& title)> yesNo;
    std::function<InputBoxAnswer(const std::string& prompt, const std::string& title, const std::string& def)> input;
    std::function<std::string(const std::string& title, const std::string& folder, const std::string& file)> openFile;
    std::function<std::string(const std::string& title, const std::string& folder, const std::string& file)> saveFile;
    std::function<std::string(const std::string& title, const std::string& start)> folder;
    std::function<int(const std::string& title, const std::string& okCaption, const std::vector<std::string>& rows)> choice;
    // 1 Yes, 0 No, -1 Cancel.
    std::function<int(const std::string& text, const std::string& title)> yesNoCancel;
    // Told of each web address the program opens (in place of the browser).
    std::function<void(const std::string& address)> openUrl;
    // In place of the desktop's browser launch, where openUrl is not set: false stands
    // for a desktop with no browser to start.
    std::function<bool(const std::string& address)> launchBrowser;
};
void SetDialogAnswerer(DialogAnswerer answerer);

// OK only.
void ShowMessageBox(QWidget* owner, const std::string& text, const std::string& title);
// Yes and No; true for Yes.
bool AskYesNoBox(QWidget* owner, const std::string& text, const std::string& title);
// Yes, No and Cancel: 1, 0 and -1.
int AskYesNoCancelBox(QWidget* owner, const std::string& text, const std::string& title);
// A modal input box with a prompt, a title, a default answer and Cancel.
InputBoxAnswer AskInputBox(QWidget* owner, const std::string& prompt, const std::string& title,
                           const std::string& defaultText);
// The chosen file, empty when cancelled.
std::string AskOpenFileDialog(QWidget* owner, const std::string& title, const std::string& folder,
                              const std::string& fileName);
std::string AskSaveFileDialog(QWidget* owner, const std::string& title, const std::string& folder,
                              const std::string& fileName);
// The chosen folder, empty when cancelled; `start` empty starts in the home folder.
std::string AskFolderDialog(QWidget* owner, const std::string& title, const std::string& start);

// A list of rows to pick one from (the rotated-reference dialog, modeless): the 0-based
// row, -1 when cancelled or none picked.
int AskListChoice(QWidget* owner, const std::string& title, const std::string& okCaption,
                  const std::vector<std::string>& rows);

// Opens an address in the browser. Only http and https addresses are opened; anything
// else (a local file, another program's scheme) is refused and false returned. Either
// failure, and a browser that cannot be started, is said in a message box.
bool OpenWebAddress(const std::string& address);
bool IsWebAddress(const std::string& address);
