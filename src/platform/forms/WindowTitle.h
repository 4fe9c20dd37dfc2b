#pragma once

class QWidget;

namespace forms {

// The width a window of its own needs for its title bar to show its title
// whole: the title in a bold font, as title bars draw it, beside the bar's
// icon and buttons; at most the width of its screen.
int TitleBarWidth(const QWidget& window);

// Widens the window to that width when it is narrower.
void FitToTitle(QWidget& window);

// Widens the window to `width` when it is narrower, at most to its screen's
// width, keeping it centred where it stood and putting it back on the screen.
void WidenCentred(QWidget& window, int width);

}  // namespace forms
