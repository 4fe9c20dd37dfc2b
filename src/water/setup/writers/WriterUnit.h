#pragma once
#include "data/Steps.h"

#include <QString>

#include <functional>
#include <initializer_list>

namespace water::setup {

// What one call of a set-up writer writes, as one unit of work under the
// writer's name (data/UnitOfWork.h; a savepoint inside a caller's unit): a
// call that did not complete takes back what it wrote, so a caller told of the
// failure finds nothing half-written and rolls back its own work; a commit the
// disk refuses is shown under the writer's name, and Riprova writes the call
// again (or the caller's whole unit, when there is one). Its steps run under
// the writer's name too: Riprova repeats the failing step, Termina and Ignora
// leave.
//
//   QString found;
//   const QString name = QStringLiteral("Importa_MisuratoreGenerale");
//   if (!WriterUnit(name, [&] { return WriterSteps(name, {[&] { ... }, [&] { ... }}); })) return false;
//   IdMisuratoreGenerale = found;           // out-values only on success
bool WriterUnit(const QString& name, const std::function<bool()>& work);
// The steps of a writer under its name; false when one did not complete.
bool WriterSteps(const QString& name, std::initializer_list<data::Step> steps);

}  // namespace water::setup
