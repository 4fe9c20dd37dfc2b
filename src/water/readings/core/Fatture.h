#pragma once
#include "platform/dao/Variant.h"
#include "water/readings/core/EsitoRiga.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The invoices linked to a reading, as the reading window's grid reads and
// writes them. A row holds the invoice's values in the order of
// `CampiFatturaRiferimento`; the period fields are never part of it.
namespace water::readings {

// The fields of a row, in the grid's column order.
const QStringList& CampiFatturaRiferimento();
using RigaFattura = std::vector<dao::Variant>;

// The invoices whose `Id Lettura` is the reading, by issue date; none for a
// blank key. Errors under "FatturaRiferimento_Refresh".
std::vector<RigaFattura> FattureDellaLettura(const QString& IdLettura);

// Writes the row: a new invoice when its `Id Fattura` is blank (the new key
// is put into the row), else the stored one found by key. The meter is the
// reading's; blank dates and amounts are stored as Null; stamped. One write.
// Errors under "FatturaRiferimento_UpdateRow".
EsitoRiga FatturaRiferimento_Scrivi(RigaFattura& riga, const QString& IdMisuratoreGenerale);
// Empties the invoice's `Id Lettura`; the invoice stays. One write. Errors
// under "FatturaRiferimento_DeleteRow".
EsitoRiga FatturaRiferimento_Scollega(const QString& IdFattura);
// The stored invoice that the criterion (the pick list's choice) finds, as a
// row, Null as empty text; none when it is not stored. Errors under
// "SelezionaFattura".
std::optional<RigaFattura> FatturaScelta(const QString& criteria);

// The pick list's source: the invoices of the meter no reading claims, oldest first.
QString FattureNonCollegate_Sql(const QString& IdMisuratoreGenerale);

}  // namespace water::readings
