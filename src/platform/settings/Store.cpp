#include "platform/settings/Store.h"

#include "platform/settings/Paths.h"
#include "platform/settings/Program.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QStandardPaths>

#include <algorithm>

namespace settings {

namespace {
// Each access opens the file afresh: QSettings caches its default folders for
// the life of the process, an explicit file follows the current home.
QString FullKey(const QString& key) {
    return kSection + u'/' + key;
}

// A key or a section's name: UTF-8 text without control characters.
bool IsName(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString name = utf8(bytes);
    if (utf8.hasError() || name.isEmpty()) return false;
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// One line of a settings file, its surrounding blanks left out: blank, a
// comment, a "[section]" or a "key=value".
bool IsSettingsLine(QByteArrayView item) {
    if (item.isEmpty() || item.startsWith(';') || item.startsWith('#')) return true;
    if (item.startsWith('[') && item.endsWith(']')) return IsName(item.sliced(1, item.size() - 2).trimmed());
    const qsizetype equals = item.indexOf('=');
    return equals > 0 && IsName(item.first(equals).trimmed());
}

// True when the file reads as settings: every line blank, a comment, a
// "[section]" or a "key=value" (or going on a value whose line ended with
// "\\"). Only the names must be text: a value is read as it stands, and an
// editor may have saved one in another encoding (Latin-1 "caffè"). A NUL byte,
// or a line that is none of these, is what a damaged disk leaves: the store
// would pass over it without a word and read the file as no settings at all.
bool ReadsAsSettings(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    if (bytes.contains('\0')) return false;
    bool continued = false;
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray item = line.trimmed();
        if (!continued && !IsSettingsLine(item)) return false;
        continued = item.endsWith('\\');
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
