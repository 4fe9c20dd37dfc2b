#pragma once
#include <QList>
#include <QString>

#include <utility>

// The per-user settings store: one INI file per settings application under the
// user's configuration folder (~/.config/calvira.ini, ~/.config/Hydrova.ini),
// every key in the section "Hydrova". Values are texts; a missing key reads as "".
// A value the user saved in Latin-1 reads as such, and a write changes only the
// value it writes: the rest of the file keeps its bytes (IniText.h). A write is
// whole or nothing (platform/files/WholeFile.h): one that fails leaves the file
// as it was and raises a platform::RunTimeError naming the file, for the
// writing procedure to show under its own name. A new "calvira.ini", which
// holds the access password's hash, is readable by its owner only.
namespace settings {

enum class App {
    Maker,    // "calvira": every key but the last condominium
    Product,  // "Hydrova": "UltimoCondominio"
};

// The section every key of the program lives in.
inline const QString kSection = QStringLiteral("Hydrova");

QString GetSetting(const QString& key, App app = App::Maker);
void SaveSetting(const QString& key, const QString& value, App app = App::Maker);
// Several keys in one write of the file, in the order given: all of them or none.
void SaveSettings(const QList<std::pair<QString, QString>>& values, App app = App::Maker);
void DeleteSetting(const QString& key, App app = App::Maker);

// The INI file that holds the keys of one settings application.
QString SettingsFile(App app);

// A settings file that is there but cannot be read (not readable, or not an
// INI file) would be taken for no settings at all, and the first setting
// written would overwrite it: it is moved aside beside itself, as
// "calvira-illeggibile-<date and time>.ini", and the name it now has is
// returned. "" when the file reads, is missing, or could not be moved.
QString SetAsideUnreadable(App app);

}  // namespace settings
