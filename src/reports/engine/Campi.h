#pragma once

#include "data/Conversions.h"
#include "platform/dao/Recordset.h"

namespace reports::engine {

// A field of the current record as the reports take it: Null is an empty text
// or 0. Names are the callers' literals, which the record set looks up fastest.
inline QString Testo(dao::Recordset& rs, const char* campo) { return data::CnvNullInStr(rs.Value(campo)); }
inline double Numero(dao::Recordset& rs, const char* campo) { return data::CnvNullInDbl(rs.Value(campo)); }

}  // namespace reports::engine
