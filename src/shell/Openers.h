#pragma once
#include "data/ui/WindowRegistry.h"

#include <QList>
#include <QString>

namespace shell {

// A menu item that opens a window: its command key, the window's registered
// name, how it is opened and the public variables preset on it.
struct Opener {
    QString Key;
    QString Window;
    data::OpenKind Kind = data::OpenKind::OpenOrFocus;
    data::Presets Presets{};
};

// The items of the menus that open windows (also the main-menu panel's
// buttons, which stand for the items of "&Principale").
const QList<Opener>& OpenerTable();

// The opener of a key (letter case and "&" ignored); none when no item of that key opens a window.
const Opener* FindOpener(const QString& key);

// Opens the opener's window through the window registry; false when the
// window is not registered.
bool Open(const Opener& opener);

// The status tip of an item whose window is not registered.
inline const QString kWindowNotAvailable = QStringLiteral("Finestra non ancora disponibile");

}  // namespace shell
