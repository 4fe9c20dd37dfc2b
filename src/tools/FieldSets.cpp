/*
 * Sorts field names into overlapping sets by name alone, each wider set being built from the
 * narrower ones.
 */
#include "tools/FieldSets.h"

#include <QStringList>

namespace tools {

namespace {

bool OneOf(const QString& name, const QStringList& names) { return names.contains(name, Qt::CaseInsensitive); }

}  // namespace

bool IsAuditField(const QString& name) {
    return OneOf(name, {QStringLiteral("SysUtente"), QStringLiteral("SysDataOra")});
}

// The space is part of the prefix: "Id Scala" is a key field, "Idrante" is not.
bool IsIdField(const QString& name) { return name.startsWith(QStringLiteral("Id "), Qt::CaseInsensitive); }

bool IsLeftOut(const QString& name) { return IsIdField(name) || IsAuditField(name); }

bool IsHiddenInList(const QString& name) {
    return IsLeftOut(name) ||
           OneOf(name, {QStringLiteral("SysH5Key"), QStringLiteral("SysD5Key"), QStringLiteral("SysMemo")});
}

}  // namespace tools
