#pragma once
#include <QPixmap>
#include <QSize>

namespace shell {

// The program's logo, a water drop, drawn at the size given: the splash shows
// it and the main window takes it as its icon.
QPixmap Logo(QSize size);

}  // namespace shell
