#include "platform/settings/Store.h"

#include "platform/settings/Paths.h"
#include "platform/settings/Program.h"

#include <QSettings>
#include <QStandardPaths>

namespace settings {

namespace {
// Each access opens the file afresh: QSettings caches its default folders for
// the life of the process, an explicit file follows the current home.
QString FullKey(const QString& key) {
    return kSection + u'/' + key;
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

void DeleteSetting(const QString& key, App app) {
    QSettings store(SettingsFile(app), QSettings::IniFormat);
    store.remove(FullKey(key));
}

}  // namespace settings
