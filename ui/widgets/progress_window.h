#pragma once

// The small window that shows the progress of a long operation ("Verifying 3 of 12
// headings") with a Cancel button: a tool window of the main window, centred over it
// (while an operation runs only the main window's menus and panes are disabled). Cancel only
// asks the operation to end (RequestCancel); the operation sees it within a fraction of
// a second, at its next wait step.

#include <string>

class QWidget;

// Puts the window behind the progress hooks of platform/events.h.
void InstallQtProgressWindow();
// The window while an operation shows it (tests press its Cancel button); nullptr
// before and after.
QWidget* ProgressWindow();
