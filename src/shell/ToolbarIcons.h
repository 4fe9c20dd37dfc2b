#pragma once
#include <QIcon>
#include <QString>

namespace shell {

// The picture of a toolbar button by its key: the freedesktop icon of the
// desktop's theme (Adwaita when the desktop names none), else a small
// pictogram drawn here. An unknown key gets the drawn pictogram of its initial.
QIcon ToolbarIcon(const QString& Key);

// The pictogram alone, as drawn when the theme lacks the icon.
QIcon DrawnToolbarIcon(const QString& Key);

}  // namespace shell
