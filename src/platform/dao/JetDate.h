#pragma once

#include <QString>

namespace dao::jet {

// ISO text "YYYY-MM-DD HH:MM:SS" of the text between the "#" signs of a Jet
// date literal (m/d/yyyy as Jet reads it, or yyyy-mm-dd, each with an optional
// time; a time alone falls on 12/30/1899). An empty string when it is no date.
QString IsoFromDateLiteral(const QString& literal);

}  // namespace dao::jet
