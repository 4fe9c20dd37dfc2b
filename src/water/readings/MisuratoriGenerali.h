#pragma once
#include "water/setup/LookupRow.h"

#include <QString>

class QWidget;
namespace forms {
class DataControl;
class DbCombo;
}  // namespace forms

namespace water::readings {

// The list of a condominium's general meters that the reading and invoice
// windows choose from: key and `Descrizione` (supplier, account number,
// location, serial number), in supplier order. `condominio` is the criterion
// on the condominium's key, as "Like 3".
QString MisuratoriGenerali_Sql(const QString& condominio);

// A list the reading and invoice windows keep out of sight.
forms::DataControl* NewList(QWidget* window, const QString& name, const QString& caption);

// Their "Misuratore:" row: the combo of the general meters bound to the
// record's `Id Misuratore generale`, and the button that opens the meter.
setup::LookupRow MisuratoreGeneraleRow(QWidget& body, forms::DataControl& list, forms::DataControl& data);

// Fills the meter list and its combo with the condominium's general meters.
void MisuratoriGenerali_Initialize(forms::DataControl& list, forms::DbCombo& combo, const QString& database,
                                   const QString& condominio);

}  // namespace water::readings
