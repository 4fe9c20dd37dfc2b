/*
 * Measures how wide a window must be for its title bar to show the whole title, and widens windows
 * to that or a given width, limited by their screen.
 */
#include "platform/forms/WindowTitle.h"

#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace forms {

namespace {

// The title bar's icon and its three buttons, with the margins between them.
constexpr int kTitleBarRoom = 100;

}  // namespace

int TitleBarWidth(const QWidget& window) {
    if (window.windowTitle().isEmpty()) return 0;
    QFont bold = window.font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + kTitleBarRoom;
    const QScreen* screen = window.screen();
    return screen ? std::min(width, screen->availableGeometry().width()) : width;
}

void FitToTitle(QWidget& window) {
    const int width = TitleBarWidth(window);
    if (window.width() < width) window.resize(width, window.height());
}

void WidenCentred(QWidget& window, int width) {
    const QScreen* screen = window.screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    const int wider = std::min(std::max(width, window.width()), room.width());
    // Half the growth goes to the left: a window at x 100 growing from 300 to 500 moves to x 0.
    const int left = window.x() - (wider - window.width()) / 2;
    window.resize(wider, window.height());
    // room.right() is the last pixel inside the screen, hence the + 1.
    window.move(std::clamp(left, room.left(), room.right() + 1 - wider), window.y());
}

}  // namespace forms
