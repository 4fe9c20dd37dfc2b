#pragma once
#include <QList>
#include <QString>

class QWidget;

namespace forms {
class DbGrid;
}

// What every grid of tariff rows shares: the default windows' fees and bands
// and a water supplier's own.
namespace water::setup {

// The format of a tariff.
inline const QString kTariffFormat = QStringLiteral("#,##0.0000000");

// The columns of a band row that the commitment rule reads and empties.
struct BandColumns {
    int richiestaDiImpegno;
    int impegnoMinimo;
    int coefficiente;
};

// The commitment rule on the grid's current row: with "Richiesta di impegno"
// ticked, "Impegno minimo" is required and numeric and "Coefficiente" is
// emptied; unticked, "Coefficiente" must be numeric when given and "Impegno
// minimo" is emptied. A flag never clicked is unticked, as the apportionment
// reads it: it is stored so, and the row is held to that rule rather than
// keeping both a commitment and a coefficient. The emptying happens even
// when a check of the row has already failed.
void CommitmentRule(QWidget* window, forms::DbGrid& grid, const BandColumns& columns);

// Keys typed in the listed columns go through the decimal key filter (a point
// becomes a comma); every key first gives a cell left red its colours back.
void TariffKeyFilter(forms::DbGrid& grid, const QList<int>& decimalColumns, int& KeyAscii);

}  // namespace water::setup
