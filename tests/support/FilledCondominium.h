#pragma once
#include "platform/dao/Variant.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace dao {
class Database;
}

// Writes a row into the database and returns its counter as text.
QString InsertRow(dao::Database& db, const QString& table, const QStringList& fields,
                  const std::vector<dao::Variant>& values);

// A condominium as an administrator has it after a first season, written into
// the open main database: the wizard's two buildings (A with staircases A and
// B, B with staircase A) of two units each, every unit with a long-named owner
// and a second person beside it, a millesimal table with a value per unit, a
// cadastral group and category given to the units, and a reading of the
// general meter named as users name theirs ("Lettura marzo - ACEA ..."), with
// its consumptions, its invoice and a line in its log. Returns the
// condominium's id; the administrator's is in idAmministratore when asked.
QString FillCondominium(QString* idAmministratore = nullptr);
