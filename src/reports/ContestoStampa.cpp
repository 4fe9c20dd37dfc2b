/*
 * Scales font sizes for the printout and builds the supplier and reading lines of the title blocks
 * from a reading's row.
 */
#include "reports/ContestoStampa.h"

#include "data/Conversions.h"
#include "reports/PageHeader.h"
#include "reports/print/Testi.h"

namespace reports {

float ContestoStampa::Punti(double size) const { return float(AumentaPercentuale(size, FontSizePerc)); }

QString LineaGestore(const engine::RigaLettura& riga) {
    return print::TestoGestore(data::CnvNullInStr(riga.Fornitore), data::CnvNullInStr(riga.NumeroUtente),
                               data::CnvNullInStr(riga.Matricola), data::CnvNullInStr(riga.Ambiente));
}

QString LineaLettura(const engine::RigaLettura& riga) {
    // A null date is passed on as a null QDate instead of being converted.
    return print::TestoLettura(data::CnvNullInStr(riga.Lettura), riga.Data.isNull() ? QDate() : riga.Data.toDate().date());
}

}  // namespace reports
