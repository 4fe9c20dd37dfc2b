#pragma once
#include <QString>
#include <QStringList>

// The texts of the sort window: field names as it lists them and the record
// source it writes back.
namespace tools {

// A field name or an ORDER BY term as the sort window lists it: trimmed,
// without a final " ASC" or " DESC" (any letter case), bracketed unless it
// begins with "[" ("Ana_Scala.Scala" becomes "[Ana_Scala].[Scala]"), doubled
// brackets made single. "" for "SysUtente" and "SysDataOra", never offered.
QString NormalisedField(QString name);

// The terms of the record source's ORDER BY (up to its first ";"), normalised, in order.
QStringList OrderFields(const QString& recordSource);

// The record source ordered by the fields, all ascending: its QueryBody
// (SourceText.h), then " ORDER BY " and the fields joined by ", " when there
// are any, and ";".
QString SortedSource(const QString& recordSource, const QStringList& fields);

}  // namespace tools
