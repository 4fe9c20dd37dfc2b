#pragma once
#include <QString>

#include <functional>

namespace data {

// A grid row, or any small unit of work, written whole through RunUnit
// (data/UnitOfWork.h): `work` answers true to keep what it wrote, false to
// roll it back (having reported its own failures); `undo` runs after every
// rollback, to put back what `work` changed outside the database (ids written
// into a grid row); a refused commit is shown under Contesto. True when the
// unit was committed.
//
//   const bool written = data::WriteAsOne(QStringLiteral("Proprietario_UpdateRow"),
//                                         [&] { return WritePerson() && WriteTie(); },
//                                         [&] { RestoreRow(); });
bool WriteAsOne(const QString& Contesto, const std::function<bool()>& work, const std::function<void()>& undo = {});

}  // namespace data
