#pragma once
#include <QString>

// The fields the list tools leave aside, by name.
namespace tools {

// "SysUtente" and "SysDataOra", the audit fields every write sets (any letter case).
bool IsAuditField(const QString& name);
// A key field: its name begins with "Id " (any letter case).
bool IsIdField(const QString& name);
// Left out of a spreadsheet export and skipped by the pick list's search: the
// key fields and the audit fields. Import keys and memos stay in.
bool IsLeftOut(const QString& name);
// Hidden in the pick list: the key fields, the audit fields, the import keys
// "SysH5Key" and "SysD5Key" and "SysMemo".
bool IsHiddenInList(const QString& name);

}  // namespace tools
