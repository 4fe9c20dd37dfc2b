#pragma once
#include <QIcon>
#include <QString>

namespace tools {

// The picture of a toolbar button or tree image of the tools' windows by its
// key ("Chiudi", "SpostaGiu", "Chiuso", "Dati con maschera", ...): the icon of
// the desktop's theme, else the style's own picture of the same idea.
QIcon ToolIcon(const QString& key);

}  // namespace tools
