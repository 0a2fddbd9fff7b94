#include "ui/widgets/window_state.h"

#include <QWidget>

#include "settings/window_placement.h"
#include "ui/widgets/controls.h"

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
        window->setWindowState(Qt::WindowMaximized);
        return true;
    }
    if (place.State != WindowPlacementState::Placed || place.Width <= 0 || place.Height <= 0) return false;
    if (sizeOnly) window->resize(TwipsToPixels(place.Width), TwipsToPixels(place.Height));
    else
        window->setGeometry(TwipsToPixels(place.Left), TwipsToPixels(place.Top), TwipsToPixels(place.Width),
                            TwipsToPixels(place.Height));
    return true;
}
