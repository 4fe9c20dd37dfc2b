#pragma once
#include <QString>

namespace water::readings {

// The list of a condominium's general meters that the reading and invoice
// windows choose from: key and `Descrizione` (supplier, account number,
// location, serial number), in supplier order. `condominio` is the criterion
// on the condominium's key, as "Like 3".
QString MisuratoriGenerali_Sql(const QString& condominio);

}  // namespace water::readings
