/*
 * Windows are placed, saved and restored so that they stay within the usable part of a screen. The
 * placing functions choose a screen with ScreenAreaFor and fit the rectangle into it with
 * FitIntoArea. Places are stored in twips and turned back into pixels on restoring.
 */
#include "ui/widgets/window_state.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "settings/window_placement.h"
#include "ui/widgets/controls.h"

QRect FitIntoArea(const QRect& wanted, const QRect& area) {
    // With no screen there is nothing to fit into, and the rectangle is returned as it came.
    if (area.isEmpty()) return wanted;
    const int width = std::min(wanted.width(), area.width());
    const int height = std::min(wanted.height(), area.height());
    // The width is cut down first, so the upper limit is never below the lower one, as std::clamp
    // requires. In an area from 0 to 1920, a window 800 wide at 1500 moves to 1120.
    const int left = std::clamp(wanted.left(), area.left(), area.left() + area.width() - width);
    const int top = std::clamp(wanted.top(), area.top(), area.top() + area.height() - height);
    return QRect(left, top, width, height);
}

QRect ScreenAreaFor(const QRect& wanted) {
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? QRect() : screen->availableGeometry();
}

void SetGeometryOnScreen(QWidget* window, const QRect& wanted) {
    window->setGeometry(FitIntoArea(wanted, ScreenAreaFor(wanted)));
}

void CentreOverOwner(QWidget* window, const QWidget* owner) {
    // Placed by its frame, which a shown window has around its client area.
    const QSize margins = window->frameGeometry().size() - window->size();
    QRect place(QPoint(0, 0), window->size() + margins);
    if (owner != nullptr && owner->isVisible()) {
        place.moveCenter(owner->frameGeometry().center());
    } else {
        const QRect area = ScreenAreaFor(window->geometry());
        place.moveCenter(area.center());
    }
    // The screen is looked up again from the centred place, which can lie on another screen than
    // the window did.
    const QRect fitted = FitIntoArea(place, ScreenAreaFor(place));
    // A resize lays some windows out afresh (the panel): only when the screen asks it.
    if (fitted.size() != place.size()) window->resize(fitted.size() - margins);
    // move() places the frame while resize() sets the client area, hence the margins taken off
    // above.
    window->move(fitted.topLeft());
}

void SaveWindowPlace(QWidget* window, const std::string& key) {
    const QRect g = window->geometry();
    const WindowShowState state = window->isMaximized()   ? WindowShowState::Maximized
                                  : window->isMinimized() ? WindowShowState::Minimized
                                                          : WindowShowState::Normal;
    Preview_SaveWindowState(key, window->isVisible(), state, PixelsToTwips(g.y()), PixelsToTwips(g.x()),
                            PixelsToTwips(g.height()), PixelsToTwips(g.width()));
}

bool RestoreWindowPlace(QWidget* window, const std::string& key, bool sizeOnly) {
    const WindowPlacement place = Preview_RestoreWindowState(key);
    if (place.State == WindowPlacementState::Maximized) {
        // A maximized window needs no size, so this applies with sizeOnly too.
        window->setWindowState(Qt::WindowMaximized);
        return true;
    }
    // A minimized or missing place, or one without a positive size, leaves the window untouched.
    if (place.State != WindowPlacementState::Placed || place.Width <= 0 || place.Height <= 0) return false;
    if (sizeOnly) window->resize(TwipsToPixels(place.Width), TwipsToPixels(place.Height));
    else
        SetGeometryOnScreen(window, QRect(TwipsToPixels(place.Left), TwipsToPixels(place.Top),
                                          TwipsToPixels(place.Width), TwipsToPixels(place.Height)));
    return true;
}
