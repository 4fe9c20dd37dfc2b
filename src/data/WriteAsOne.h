#pragma once
#include <QString>

#include <functional>

namespace data {

// Runs `work` as one unit of work on the main database (a savepoint inside a
// caller's) and commits it. `work` answers true to keep what it wrote, false
// to roll it back (having reported its own failures); an error that leaves
// `work` rolls the unit back and goes on to the caller. A commit the database
// refuses (a full disk, a failing one) has lost the whole unit: the error is
// reported under `Contesto`, Riprova runs the unit again from the start, and
// the other answers leave it rolled back. So does a step of `work` whose
// failure lost the transaction (UnitLost), its error shown by its own trap. `undo` runs after every rollback, to
// put back what `work` changed outside the database (ids written into a grid
// row). True when the unit was committed.
//
//   const bool written = data::WriteAsOne(QStringLiteral("Proprietario_UpdateRow"),
//                                         [&] { return WritePerson() && WriteTie(); },
//                                         [&] { RestoreRow(); });
bool WriteAsOne(const QString& Contesto, const std::function<bool()>& work, const std::function<void()>& undo = {});

}  // namespace data
