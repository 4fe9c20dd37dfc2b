#include "platform/settings/Store.h"

#include "platform/settings/Paths.h"
#include "platform/settings/Program.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QStandardPaths>

namespace settings {

namespace {
// Each access opens the file afresh: QSettings caches its default folders for
// the life of the process, an explicit file follows the current home.
QString FullKey(const QString& key) {
    return kSection + u'/' + key;
}

// True when the file reads as settings: UTF-8 text whose every line is blank,
// a comment, a "[section]" or a "key=value" (or goes on a value whose line
// ended with "\\"). The store itself passes over anything else without a
// word, and would read a garbled file as no settings at all.
bool ReadsAsSettings(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError() || bytes.contains('\0')) return false;
    bool continued = false;
    for (const QString& line : text.split(u'\n')) {
        const QString item = line.trimmed();
        const bool ok = continued || item.isEmpty() || item.startsWith(u';') || item.startsWith(u'#') ||
                        (item.startsWith(u'[') && item.endsWith(u']')) || item.contains(u'=');
        if (!ok) return false;
        continued = item.endsWith(u'\\');
    }
    return QSettings(file, QSettings::IniFormat).status() == QSettings::NoError;
}

}  // namespace

QString SettingsFile(App app) {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString name = app == App::Maker ? kMakerName : kProgramTitle;
    return JoinPath(config, name + QStringLiteral(".ini"));
}

QString GetSetting(const QString& key, App app) {
    QSettings store(SettingsFile(app), QSettings::IniFormat);
    return store.value(FullKey(key)).toString();
}

void SaveSetting(const QString& key, const QString& value, App app) {
    QSettings store(SettingsFile(app), QSettings::IniFormat);
    store.setValue(FullKey(key), value);
}

QString SetAsideUnreadable(App app) {
    const QString file = SettingsFile(app);
    if (!QFileInfo::exists(file) || ReadsAsSettings(file)) return {};
    const QString aside = AsideName(file, QStringLiteral("illeggibile"));
    return QFile::rename(file, aside) ? aside : QString();
}

void DeleteSetting(const QString& key, App app) {
    QSettings store(SettingsFile(app), QSettings::IniFormat);
    store.remove(FullKey(key));
}

}  // namespace settings
