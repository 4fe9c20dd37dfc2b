#pragma once
#include <QString>

namespace data {

// The save dialog of the exports. It opens in the folder last used for the
// extension (setting "ShowSaveFile" followed by the extension), proposes the
// name given ("Nuovo" when it is empty) and offers only files of that
// extension (every file without one). Returns the chosen full path and
// remembers its folder for the next time; returns "" when the user cancels,
// leaving the setting alone. Other errors go to the error handler under
// "ShowSaveFile".
QString ShowSaveFile(const QString& name, const QString& extension);

}  // namespace data
