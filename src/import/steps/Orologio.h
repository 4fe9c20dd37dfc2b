#pragma once
#include <QDateTime>

namespace dao {
class Recordset;
}

// The time the imports stamp on what they write: the system's, unless a test
// installs a clock of its own.
namespace imports {

class Orologio {
public:
    virtual ~Orologio() = default;
    virtual QDateTime Adesso() const;
};

// Installs a clock (nullptr goes back to the system's) and returns the previous one.
Orologio* SetOrologio(Orologio* orologio);

// The installed clock's time.
QDateTime Adesso();

// The audit fields of the row being written: SysUtente the program's user,
// SysDataOra the installed clock's time.
void Firma(dao::Recordset& rs);

}  // namespace imports
