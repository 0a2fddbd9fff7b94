#pragma once

// Installs the window system into the program's hooks: Qt's event processing as the
// yield, the mouse pointer, check boxes and window measures; a beep for a command
// refused while the program is busy; the progress window with its Cancel button.
void InstallQtEventHooks();
