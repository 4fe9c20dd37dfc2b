#pragma once
#include "import/run/Archivio.h"

#include <QRect>
#include <QString>

// What sets the DORVA5 import window apart from the HYDROVA5 one; everything
// else the two windows share.
namespace imports {

struct Differenze {
    QString Nome;        // the window's name in the window registry
    QString Caption;
    QString Programma;   // "DORVA5": the path's label and tooltip, the default folder under the home
    QString FileConf;    // the configuration file the "..." button picks
    bool Fornitore;      // the water supplier's box
    QRect Lista;         // the list's place, in twips
};

const Differenze& DifferenzeDi(Tipo tipo);

// The default supplier of the HYDROVA5 window's box.
inline const QString kFornitoreAcqua = QStringLiteral("ACEA");

}  // namespace imports
