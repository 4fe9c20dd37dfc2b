/*
 * Holds the two fixed descriptions, built on the first call, that give each import window its
 * texts, configuration file and list position.
 */
#include "import/ui/Differenze.h"

namespace imports {

const Differenze& DifferenzeDi(Tipo tipo) {
    static const Differenze dorva5{QStringLiteral("frmHydImportaDorva5"), QStringLiteral("Importa archivi da DORVA5"),
                                   QStringLiteral("DORVA5"), QStringLiteral("CONF"), false, QRect(1740, 840, 6795, 3555)};
    static const Differenze hydrova5{QStringLiteral("frmHydImportaHydrova5"),
                                     QStringLiteral("Importa archivi da HYDROVA5"), QStringLiteral("HYDROVA5"),
                                     QStringLiteral("CONF.YH"), true, QRect(1740, 1080, 6795, 3375)};
    // Anything but Dorva5 gets the HYDROVA5 description.
    return tipo == Tipo::Dorva5 ? dorva5 : hydrova5;
}

}  // namespace imports
