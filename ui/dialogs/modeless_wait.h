#pragma once

class QWidget;

// Shows a dialog modeless and waits, running the event loop, until it hides itself.
// While it waits the program counts as busy, so the main window's commands are refused
// and no command runs inside the one that waits; the dialog's own buttons answer it.
void ShowAndWaitUntilHidden(QWidget* dialog);
