/*
 * Asks the user questions through Qt's dialogs, unless a function installed for that kind of
 * question answers instead. Each call looks at the shared answerer first and returns its answer
 * without opening a window. Opening a web address goes through the same answerer, after a check of
 * the address, and reports its failures through the message box here.
 */
#include "ui/widgets/message_boxes.h"

#include "ui/widgets/qt_text.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

#include "record/text/text_helpers.h"
#include "ui/dialogs/frm_rotate.h"

namespace {

// Built at the first call, so it exists whenever a dialog is asked for, even during the start of
// the program.
DialogAnswerer& Answerer() {
    static DialogAnswerer answerer;
    return answerer;
}


}  // namespace

// Replaces the whole set at once: functions left empty in the new set go back to the real dialogs,
// even if the previous set had them.
void SetDialogAnswerer(DialogAnswerer answerer) { Answerer() = std::move(answerer); }

void ShowMessageBox(QWidget* owner, const std::string& text, const std::string& title) {
    if (Answerer().message) {
        Answerer().message(text, title);
        return;
    }
    QMessageBox::information(owner, Q(title), Q(text), QMessageBox::Ok);
}

bool AskYesNoBox(QWidget* owner, const std::string& text, const std::string& title) {
    if (Answerer().yesNo) return Answerer().yesNo(text, title);
    // No is the default button, so pressing Enter without reading does not agree to anything.
    return QMessageBox::question(owner, Q(title), Q(text), QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

int AskYesNoCancelBox(QWidget* owner, const std::string& text, const std::string& title) {
    if (Answerer().yesNoCancel) return Answerer().yesNoCancel(text, title);
    const auto answer = QMessageBox::question(owner, Q(title), Q(text),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // Whatever is neither Yes nor No counts as Cancel.
    return answer == QMessageBox::Yes ? 1 : answer == QMessageBox::No ? 0 : -1;
}

InputBoxAnswer AskInputBox(QWidget* owner, const std::string& prompt, const std::string& title,
                           const std::string& defaultText) {
    if (Answerer().input) return Answerer().input(prompt, title, defaultText);
    bool ok = false;
    const QString text = QInputDialog::getText(owner, Q(title), Q(prompt), QLineEdit::Normal, Q(defaultText), &ok);
    // Ok tells an accepted empty answer from a cancelled box; both have empty text.
    return {ok, ok ? S(text) : std::string()};
}

std::string AskOpenFileDialog(QWidget* owner, const std::string& title, const std::string& folder,
                              const std::string& fileName) {
    // The suggested file name reaches only the answerer; Qt's dialog starts from the folder alone.
    if (Answerer().openFile) return Answerer().openFile(title, folder, fileName);
    (void)fileName;
    return S(QFileDialog::getOpenFileName(owner, Q(title), Q(folder), "MARC files (*.mrc *.dat *.marc *.xml);;All files (*)"));
}

std::string AskSaveFileDialog(QWidget* owner, const std::string& title, const std::string& folder,
                              const std::string& fileName) {
    if (Answerer().saveFile) return Answerer().saveFile(title, folder, fileName);
    // The callers pass the folder again in the name, with a "*.*" pattern: the dialog
    // starts in the folder.
    const bool pattern = fileName.find('*') != std::string::npos;
    const std::string start = fileName.empty() || pattern ? folder
                              : fileName.find('/') != std::string::npos ? fileName
                                                                       : folder + fileName;
    return S(QFileDialog::getSaveFileName(owner, Q(title), Q(start)));
}

std::string AskFolderDialog(QWidget* owner, const std::string& title, const std::string& start) {
    if (Answerer().folder) return Answerer().folder(title, start);
    return S(QFileDialog::getExistingDirectory(owner, Q(title), Q(start)));
}

int AskListChoice(QWidget* owner, const std::string& title, const std::string& okCaption,
                  const std::vector<std::string>& rows) {
    if (Answerer().choice) return Answerer().choice(title, okCaption, rows);
    return AskRotatedChoice(owner, title, okCaption, rows);
}

bool IsWebAddress(const std::string& address) {
    // Strict parsing rejects malformed text that Qt's default mode would quietly repair.
    const QUrl url(Q(TrimBlanks(address)), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == "http" || scheme == "https";
}

bool OpenWebAddress(const std::string& address) {
    const std::string trimmed = TrimBlanks(address);
    // Checked before any answerer is called, so a test's openUrl or launchBrowser sees only
    // addresses that passed.
    if (!IsWebAddress(trimmed)) {
        ShowMessageBox(nullptr, "This is not a web address that can be opened in a browser:\n\n" + trimmed,
                       "Open in web browser");
        return false;
    }
    // openUrl counts as success; only launchBrowser can play a failed launch and so reach the
    // message below.
    if (Answerer().openUrl) {
        Answerer().openUrl(trimmed);
        return true;
    }
    const bool opened = Answerer().launchBrowser ? Answerer().launchBrowser(trimmed)
                                                 : QDesktopServices::openUrl(QUrl(Q(trimmed), QUrl::StrictMode));
    if (!opened)
        ShowMessageBox(nullptr,
                       "No web browser could be started for this address:\n\n" + trimmed +
                           "\n\nOpen it in a browser yourself, or choose a default web browser for the desktop.",
                       "Open in web browser");
    return opened;
}
