/*
 * Keeps a document's named styles, each a mask of setting groups with a snapshot of the settings,
 * and stores them as JSON. ApplyStyle copies back, through ApplySettings, just the settings whose
 * group is in the mask. SaveStyles writes that same selection, and LoadStyles builds a new map
 * from a file and puts it in place at the end.
 */
#include "platform/files/WholeFile.h"
#include "platform/printer/Document.h"
#include "platform/printer/Error.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

// Style files are JSON: {"format": "hydrova-styles", "version": 1,
// "styles": {"<name>": {"mask": n, "settings": {"FontName": ..., ...}}}},
// every setting of the style's groups stored under its property name.

namespace printer {

namespace {

const QString kFormat = QStringLiteral("hydrova-styles");

bool inMask(const QString& name, int mask) {
    const int group = SettingGroup(name);
    return group != 0 && (mask & group) != 0;
}

// Int, float and double all become JSON numbers. An int comes back without a fraction, so
// WriteSetting accepts it again.
QJsonValue toJson(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString: return v.toString();
    default: return v.toDouble();
    }
}

[[noreturn]] void badFile(const QString& path, const QString& why) {
    throw Error(FileAccess, QStringLiteral("File degli stili non valido: %1 (%2)").arg(path, why));
}

}  // namespace

// The whole of the settings is kept; the mask takes effect on applying or saving. A style of the
// same name is replaced.
void Document::AddStyle(const QString& name, int mask) { styles_.insert(name, {mask, s_}); }

void Document::ApplySettings(const Settings& noted, int groups) {
    for (const QString& setting : SettingNames())
        if (inMask(setting, groups)) WriteSetting(s_, setting, ReadSetting(noted, setting));
}

bool Document::ApplyStyle(const QString& name) {
    const auto it = styles_.constFind(name);
    if (it == styles_.constEnd()) return false;
    ApplySettings(it->second, it->first);
    return true;
}

void Document::SaveStyles(const QString& path) const {
    QJsonObject styles;
    for (auto it = styles_.constBegin(); it != styles_.constEnd(); ++it) {
        QJsonObject values;
        for (const QString& setting : SettingNames())
            if (inMask(setting, it->first)) values.insert(setting, toJson(ReadSetting(it->second, setting)));
        styles.insert(it.key(), QJsonObject{{"mask", it->first}, {"settings", values}});
    }
    const QJsonObject root{{"format", kFormat}, {"version", 1}, {"styles", styles}};
    platform::files::WriteWhole(path, QJsonDocument(root).toJson());
}

void Document::LoadStyles(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) badFile(path, file.errorString());
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &parseError);
    const QJsonObject root = json.object();
    if (parseError.error != QJsonParseError::NoError || root.value("format").toString() != kFormat)
        badFile(path, parseError.errorString());
    QMap<QString, std::pair<int, Settings>> loaded;
    const QJsonObject styles = root.value("styles").toObject();
    for (auto it = styles.constBegin(); it != styles.constEnd(); ++it) {
        const QJsonObject style = it.value().toObject();
        // A style without a numeric mask takes all groups.
        const int mask = style.value("mask").toInt(GroupAll);
        // Settings missing from the file keep the document's present values.
        Settings settings = s_;
        const QJsonObject values = style.value("settings").toObject();
        // SettingGroup throws for an unknown name, so contains() must come first to skip such
        // keys. It compares case, so "fontname" is skipped too.
        for (auto v = values.constBegin(); v != values.constEnd(); ++v)
            if (SettingNames().contains(v.key()) && inMask(v.key(), mask))
                WriteSetting(settings, v.key(), v.value().toVariant());
        loaded.insert(it.key(), {mask, settings});
    }
    // Reached only when no value was refused; an error before this leaves the old styles in place.
    // The loaded styles replace them rather than merge.
    styles_ = loaded;
}

}  // namespace printer
