#pragma once
#include <QString>

namespace imports {

// An hour and a minute kept as two bytes, as text: the code of the first
// character, ":", the code of the last, without leading zeros (bytes 8 and 30
// give "8:30"). Codes are those of the archives' code page. An empty text is
// an invalid argument (5). The import windows offer it as their public member.
QString Importa_CnvOraHMInHHMM(const QString& OraHM);

}  // namespace imports
