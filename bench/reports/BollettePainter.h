#pragma once
#include "reports/engine/Calcolo.h"

#include <QString>

// The bills of a computed reading drawn straight with QPainter on QPdfWriter,
// from the reading's rows: for every unit the program gives a bill, the same
// content it prints (the meters' readings, the reading's bands, the totals as
// the split has them, the note when there is one), two to a sheet, every
// staircase on a sheet of its own. It costs what painting the bills costs and
// nothing for laying them out: the fair floor for the program's bills.
namespace reference {

// What every bill of the reading prints alike.
struct BillHeading {
    QString condominio;  // the address blocks, lines separated by "\n"
    QString amministratore;
    QString gestore;      // "Gestore: ..."
    QString lettura;      // "<reading> del dd/mm/yyyy"
    QString nota;         // the footer note, none when empty
    bool framed = false;  // the tables below the title framed, as the preview's border menu has them
};

// Returns the pages written.
int ReadingBillsPdf(const reports::engine::Calcolo& reading, const BillHeading& heading, const QString& path);

}  // namespace reference
