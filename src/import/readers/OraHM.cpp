/*
 * Turns a time packed into characters into readable text, one number for each end of the string.
 */
#include "import/readers/OraHM.h"

#include "data/ErrInfo.h"
#include "import/archive/Cp1252.h"

namespace imports {

QString Importa_CnvOraHMInHHMM(const QString& OraHM) {
    if (OraHM.isEmpty()) data::Raise(data::errs::InvalidProcedureCall);
    // The cast to unsigned char keeps bytes above 127 from coming out negative.
    const auto code = [](QChar c) { return QString::number(static_cast<unsigned char>(archive::ToCp1252(QStringView(&c, 1)).at(0))); };
    return code(OraHM.front()) + QLatin1Char(':') + code(OraHM.back());
}

}  // namespace imports
