#pragma once

class QMdiArea;

namespace shell {

// The arrangements of "Fi&nestra", numbered as its items.
enum class Arrangement { Cascade = 0, TileHorizontal = 1, TileVertical = 2, ArrangeIcons = 3 };

// Arranges the child windows of the client area: in cascade; one above the
// other across the whole width (TileHorizontal); side by side across the whole
// height (TileVertical); or the minimised ones lined up along the bottom edge
// (ArrangeIcons). Tiling leaves the minimised windows where they are and puts
// maximised ones back to their normal state first.
void Arrange(QMdiArea& area, Arrangement arrangement);

}  // namespace shell
