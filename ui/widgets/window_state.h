#pragma once

#include <string>

class QWidget;

// A window's place under a settings key ("2" maximized, "" minimized, else top, left,
// height and width in twips), saved and restored.
void SaveWindowPlace(QWidget* window, const std::string& key);
// Restores the saved place; `sizeOnly` keeps the window where it is. False when none
// was saved.
bool RestoreWindowPlace(QWidget* window, const std::string& key, bool sizeOnly);
