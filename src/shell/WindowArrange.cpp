#include "shell/WindowArrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace shell {

namespace {

QList<QMdiSubWindow*> Shown(const QMdiArea& area, bool minimized) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area.subWindowList())
        if (window->isVisible() && window->isMinimized() == minimized) windows.append(window);
    return windows;
}

// Window i of n takes the i-th slice of the client area, the remainder
// spread so that the slices fill it exactly.
void Tile(QMdiArea& area, Qt::Orientation stacking) {
    const QList<QMdiSubWindow*> windows = Shown(area, false);
    const QRect client = area.viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* window = windows[i];
        if (window->isMaximized()) window->showNormal();
        if (stacking == Qt::Vertical) {
            const int top = client.height() * i / n, bottom = client.height() * (i + 1) / n;
            window->setGeometry(0, top, client.width(), bottom - top);
        } else {
            const int left = client.width() * i / n, right = client.width() * (i + 1) / n;
            window->setGeometry(left, 0, right - left, client.height());
        }
    }
}

// Left to right along the bottom edge, a row higher each time a row is full.
void LineUpIcons(QMdiArea& area) {
    const QRect client = area.viewport()->rect();
    int x = 0, bottom = client.height();
    for (QMdiSubWindow* window : Shown(area, true)) {
        if (x > 0 && x + window->width() > client.width()) {
            x = 0;
            bottom -= window->height();
        }
        window->move(x, bottom - window->height());
        x += window->width();
    }
}

}  // namespace

void Arrange(QMdiArea& area, Arrangement arrangement) {
    switch (arrangement) {
    case Arrangement::Cascade: area.cascadeSubWindows(); break;
    case Arrangement::TileHorizontal: Tile(area, Qt::Vertical); break;
    case Arrangement::TileVertical: Tile(area, Qt::Horizontal); break;
    case Arrangement::ArrangeIcons: LineUpIcons(area); break;
    }
}

}  // namespace shell
