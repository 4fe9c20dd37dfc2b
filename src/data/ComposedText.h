#pragma once
#include <QString>

// A value the program composes from what the user typed (a person's short
// name from surname and first name) and stores without showing it first:
// the field takes its first characters that fit, and the status line says
// so, as it does of a paste cut to a box.
//
//   rs.setValue("Nominativo", data::FittedToField(cognome + " " + nome, rs.Fields("Nominativo").Size()));
namespace data {

// The composed text cut to `size` characters (0: no length).
QString FittedToField(const QString& composed, int size);

}  // namespace data
