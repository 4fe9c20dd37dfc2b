#pragma once
#include <QList>
#include <QString>

#include <cstdint>

namespace shell {

inline constexpr std::int16_t tbrDefault = 0;
inline constexpr std::int16_t tbrSeparator = 3;
inline constexpr std::int16_t tbrPlaceholder = 4;

// One entry of the toolbar: a command key, its style, and for a placeholder
// the name of the main window's control placed over it.
struct ToolbarButtonDef {
    QString Key;
    std::int16_t Style = tbrDefault;
    QString ControlName;
};

// The toolbar in order: 31 buttons, 14 separators, 2 placeholders. A
// separator's key is the key of the entry before it followed by ".Separator".
const QList<ToolbarButtonDef>& ToolbarDefinition();

// The text of a key after its first "."; the whole key when it holds none.
QString Toolbar_GetCaption(const QString& Key);

// The text of a key before its first "."; "" when it holds none.
QString Toolbar_GetRoot(const QString& Key);

inline const QString kSeparatorSuffix = QStringLiteral(".Separator");

}  // namespace shell
