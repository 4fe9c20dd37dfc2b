#include "platform/settings/Store.h"

#include "platform/files/WholeFile.h"
#include "platform/settings/IniText.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>

namespace settings {

namespace {

// Each access reads the file afresh, so that it follows the current home and
// what the user wrote in it meanwhile.
QByteArray Contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The whole file or nothing: a write cut short leaves the file as it was. The
// maker's file holds the access password's hash: made new, only its owner reads it.
void Write(App app, const QString& file, const QByteArray& contents) {
    QDir().mkpath(QFileInfo(file).path());
    using platform::files::NewFile;
    platform::files::WriteWhole(file, contents, app == App::Maker ? NewFile::OwnerOnly : NewFile::AsUmask);
}

void Change(App app, const QList<std::pair<QString, std::optional<QString>>>& values) {
    const QString file = SettingsFile(app);
    const QByteArray before = Contents(file);
    QByteArray after = before;
    for (const auto& [key, value] : values) after = IniWithValue(after, kSection, key, value);
    const bool adds = std::any_of(values.cbegin(), values.cend(), [](const auto& v) { return v.second.has_value(); });
    if (after != before || (adds && !QFileInfo::exists(file))) Write(app, file, after);
}

// A key or a section's name: UTF-8 text without control characters.
bool IsName(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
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
    return true;
}

}  // namespace

QString SettingsFile(App app) {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString name = app == App::Maker ? kMakerName : kProgramTitle;
    return JoinPath(config, name + QStringLiteral(".ini"));
}

QString GetSetting(const QString& key, App app) {
    return IniValue(Contents(SettingsFile(app)), kSection, key).value_or(QString());
}

void SaveSetting(const QString& key, const QString& value, App app) { Change(app, {{key, value}}); }

void SaveSettings(const QList<std::pair<QString, QString>>& values, App app) {
    QList<std::pair<QString, std::optional<QString>>> changes;
    for (const auto& [key, value] : values) changes.append({key, value});
    Change(app, changes);
}

QString SetAsideUnreadable(App app) {
    const QString file = SettingsFile(app);
    if (!QFileInfo::exists(file) || ReadsAsSettings(file)) return {};
    const QString aside = AsideName(file, QStringLiteral("illeggibile"));
    return QFile::rename(file, aside) ? aside : QString();
}

void DeleteSetting(const QString& key, App app) { Change(app, {{key, std::nullopt}}); }

}  // namespace settings
