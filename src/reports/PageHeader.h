#pragma once
#include <QString>

namespace printer {
class Document;
}

// The running page header and footer of the report windows, the two address
// blocks they print, and the scaling of report font sizes.
namespace reports {

// Header: the condominium's block at the left, the administrator's at the
// right, in the preview's font at 10 points bold (never scaled). Footer: the
// run's date and time, the note, the page number. The sections are handed to
// the layer apart, so a "|" in the note or an address is printed as text.
void ImpostaPaginaStampa(printer::Document& preview, const QString& note);

// "Name", then the street, the care-of line and "CAP Comune (Provincia)", each
// on a line of its own (CR LF) when present; "" when the current condominium
// (administrator) has no row. Read anew at every call.
QString GetIndirizzoCondominio();
QString GetIndirizzoAmministratore();

// size enlarged by perc percent: (9, 50) is 13.5, (x, -100) is 0.
double AumentaPercentuale(double size, double perc);

}  // namespace reports
