#pragma once

#include <string>

#include <QRect>

class QWidget;

// The rectangle moved and, where it is larger, made smaller so that it lies within
// `area`, the part of a screen windows may use.
QRect FitIntoArea(const QRect& wanted, const QRect& area);
// The usable part of the screen a window with that geometry opens on: the screen under
// its centre, else the primary one; an empty rectangle when there is no screen.
QRect ScreenAreaFor(const QRect& wanted);
// Sets the geometry, kept within the screen it opens on.
void SetGeometryOnScreen(QWidget* window, const QRect& wanted);
// Moves `window` so that it stands centred over `owner`, within the owner's screen; with
// no owner shown, centred on the screen the window opens on.
void CentreOverOwner(QWidget* window, const QWidget* owner);

// A window's place under a settings key ("2" maximized, "" minimized, else top, left,
// height and width in twips), saved and restored.
void SaveWindowPlace(QWidget* window, const std::string& key);
// Restores the saved place; `sizeOnly` keeps the window where it is. False when none
// was saved.
bool RestoreWindowPlace(QWidget* window, const std::string& key, bool sizeOnly);
