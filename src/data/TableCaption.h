#pragma once
#include <QString>

namespace data {

// The caption of a table from the table Tabella of the per-installation
// database: its Descrizione (a Null one gives ""), or, when kind is "Breve" in
// any letter case, its Descrizione breve when that is not empty. A table
// without a row gives defaultText. Errors go to the error handler as
// "GetTableCaption"; on Termina the caption found so far, or the default, is returned.
QString GetTableCaption(const QString& tableName, const QString& kind = QString(),
                        const QString& defaultText = QString());

}  // namespace data
