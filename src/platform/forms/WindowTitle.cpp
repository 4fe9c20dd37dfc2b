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

}  // namespace forms
