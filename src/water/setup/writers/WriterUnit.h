#pragma once
#include "data/Steps.h"

#include <QString>

namespace dao {
class Connection;
}

namespace water::setup {

// What one call of a set-up writer writes, as one unit: its steps run under the
// writer's name, Riprova repeats the failing step, Termina and Ignora leave.
// A call that did not complete takes back what it wrote (a savepoint inside a
// caller's transaction), so a caller told of the failure finds nothing
// half-written and rolls back its own work.
//
//   WriterUnit unit(QStringLiteral("Importa_MisuratoreGenerale"));
//   const bool written = unit.Run({[&] { ... }, [&] { ... }});
//   if (!unit.End(written)) return false;   // rolled back, error reported
//   IdMisuratoreGenerale = found;           // out-values only on success
class WriterUnit {
public:
    explicit WriterUnit(QString name);
    ~WriterUnit();
    WriterUnit(const WriterUnit&) = delete;
    WriterUnit& operator=(const WriterUnit&) = delete;

    // Runs the steps; false when one did not complete (the unit is then begun
    // or not, End takes it back either way).
    bool Run(std::initializer_list<data::Step> steps);
    // Keeps the unit when written is true and the keep succeeds; else takes it
    // back. True when the unit's writes are kept.
    bool End(bool written);

private:
    void RollBack();

    QString name_;
    dao::Connection* connection_ = nullptr;
};

}  // namespace water::setup
