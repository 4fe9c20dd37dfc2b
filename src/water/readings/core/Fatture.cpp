/*
 * Reads, writes, unlinks and picks invoices as rows of values whose positions follow one list of
 * field names. The readers fill a row by walking that list and the writer finds a value by its
 * place in it, so the list and the key positions below must change together. Database work runs as
 * steps under an error trap, with the recordset declared outside them so that the code after the
 * steps can close it even when one failed. The writers start from a failed outcome and turn it
 * into Scritta just after the update.
 */
#include "water/readings/core/Fatture.h"

#include "data/Conversions.h"
#include "data/Criteria.h"
#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QDateTime>

#include <memory>

namespace water::readings {

namespace {

// Positions of the first three names in CampiFatturaRiferimento, used as plain indexes into a row.
// In the functions below a parameter of the same name hides the enumerator.
enum Campo { IdMisuratoreGenerale, IdLettura, IdFattura };

// Selects whole records, because the writer also sets fields that are not part of a row, such as
// SysUtente.
const QString kPerChiave = QStringLiteral("SELECT * FROM Hyd_Fattura WHERE [Id Fattura]=?;");

// The row's values the grid writes, with the blank ones Null.
const QStringList kScritti{QStringLiteral("Fattura"), QStringLiteral("Data emissione"), QStringLiteral("Data scadenza"),
                           QStringLiteral("Numero fattura"), QStringLiteral("Importo"), QStringLiteral("Nota")};

// Null, empty text and text of blanks alone count the same.
bool Blank(const dao::Variant& value) { return data::CnvNullInStr(value).trimmed().isEmpty(); }

// Looks a value up by field name: "Importo" stands at index 7, so riga[7] is returned. The name
// must be in the list and the row must have a value for it, as the index is not checked.
dao::Variant Cell(const RigaFattura& riga, const QString& field) {
    return riga[std::size_t(CampiFatturaRiferimento().indexOf(field))];
}

// A half-written record is dropped, never stored, and the set is closed.
void Chiudi(dao::RecordsetPtr& rs) {
    // The set is still null when the step that opens it failed.
    if (rs && rs->EditMode() != dao::dbEditNone) rs->CancelUpdate();
    data::CloseRecordset(rs);
}

}  // namespace

// Built once, at the first call, and then shared by reference. The order is the layout of a row:
// moving a name moves the value in the rows built here and in those the callers hold.
const QStringList& CampiFatturaRiferimento() {
    static const QStringList fields{QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Lettura"),
                                    QStringLiteral("Id Fattura"),             QStringLiteral("Fattura"),
                                    QStringLiteral("Numero fattura"),         QStringLiteral("Data emissione"),
                                    QStringLiteral("Data scadenza"),          QStringLiteral("Importo"),
                                    QStringLiteral("Nota")};
    return fields;
}

std::vector<RigaFattura> FattureDellaLettura(const QString& IdLettura) {
    std::vector<RigaFattura> rows;
    // A blank key is answered without a query, so it is not reported as an error.
    if (IdLettura.trimmed().isEmpty()) return rows;
    dao::RecordsetPtr rs;
    data::RunSteps({QStringLiteral("FatturaRiferimento_Refresh"), data::kDisplayDialog},
                   {[&] {
                        rs = data::MainDatabase().OpenRecordset(
                            QStringLiteral("SELECT * FROM Hyd_Fattura WHERE [Id Lettura]=? ORDER BY [Data emissione];"),
                            {data::KeyParameter(IdLettura)}, dao::dbOpenSnapshot);
                    },
                    [&] {
                        for (; !rs->Eof(); rs->MoveNext()) {
                            RigaFattura row;
                            for (const QString& field : CampiFatturaRiferimento()) row.push_back(rs->Value(field));
                            // Appended once its values are all read, so a failed read leaves no
                            // short row in the list.
                            rows.push_back(row);
                        }
                    }});
    data::CloseRecordset(rs);
    return rows;
}

EsitoRiga FatturaRiferimento_Scrivi(RigaFattura& riga, const QString& IdMisuratoreGenerale) {
    EsitoRiga esito = EsitoRiga::Fallita;
    dao::RecordsetPtr rs;
    // This trimmed key decides between adding and editing, in the query and in the step after it.
    const QString chiave = data::CnvNullInStr(riga[IdFattura]).trimmed();
    // Only a write that went through stores the row: a step given up with
    // Ignora leaves it unwritten, one run again with Riprova writes it.
    const data::Trap trap{QStringLiteral("FatturaRiferimento_UpdateRow")};
    // The new key waits here until the update succeeded. A failed write thus leaves the caller's
    // row without a key, and the next attempt adds a record again instead of looking for one that
    // was never stored.
    QString nuova;
    const data::StepsEnd end = data::RunSteps(trap, {[&] {
                              // Adding needs no record to be found, but the query still needs a
                              // value for its parameter, hence 0.
                              rs = data::MainDatabase().OpenRecordset(
                                  kPerChiave, {chiave.isEmpty() ? dao::Variant(0) : data::KeyParameter(chiave)});
                          },
                          [&] {
                              if (chiave.isEmpty()) {
                                  rs->AddNew();
                                  // The key is read while the new record is still being filled,
                                  // before Update ends the edit.
                                  nuova = rs->Value(QStringLiteral("Id Fattura")).toString();
                              } else if (rs->Eof()) {
                                  // The row's invoice, deleted since the rows were read: nothing to write the row to.
                                  dao::Raise(dao::err::RecordDeleted, QStringLiteral("Hyd_Fattura"));
                              } else {
                                  rs->Edit();
                              }
                          },
                          [&] {
                              // The meter comes from the parameter, not from the row, so the row's
                              // own meter value is ignored.
                              rs->setValue(QStringLiteral("Id Misuratore generale"), data::KeyParameter(IdMisuratoreGenerale));
                              rs->setValue(QStringLiteral("Id Lettura"), data::KeyParameter(data::CnvNullInStr(riga[IdLettura])));
                              for (const QString& field : kScritti) {
                                  const dao::Variant value = Cell(riga, field);
                                  rs->setValue(field, Blank(value) ? dao::Variant::Null() : value);
                              }
                              rs->setValue(QStringLiteral("SysUtente"), dao::Variant(data::DatabaseForm().Utente));
                              rs->setValue(QStringLiteral("SysDataOra"), dao::Variant(QDateTime::currentDateTime()));
                              // The order matters: the row gets its key and the outcome becomes
                              // Scritta after the update returned, so an error in Update changes
                              // neither.
                              rs->Update();
                              if (!nuova.isEmpty()) riga[IdFattura] = dao::Variant(nuova);
                              esito = EsitoRiga::Scritta;
                          }});
    Chiudi(rs);
    return end == data::StepsEnd::Completed ? esito : EsitoRiga::Fallita;
}

// The argument is the invoice's key as text and hides the enumerator of the same name.
EsitoRiga FatturaRiferimento_Scollega(const QString& IdFattura) {
    EsitoRiga esito = EsitoRiga::Fallita;
    dao::RecordsetPtr rs;
    const data::StepsEnd end = data::RunStepsWhole(
        {QStringLiteral("FatturaRiferimento_DeleteRow")},
        {[&] { rs = data::MainDatabase().OpenRecordset(kPerChiave, {data::KeyParameter(IdFattura)}); },
         [&] {
             // The row's invoice, deleted since the rows were read: nothing to unlink.
             if (rs->Eof()) dao::Raise(dao::err::RecordDeleted, QStringLiteral("Hyd_Fattura"));
             rs->Edit();
             rs->setValue(QStringLiteral("Id Lettura"), dao::Variant::Null());
             rs->Update();
             esito = EsitoRiga::Scritta;
         }});
    Chiudi(rs);
    return end == data::StepsEnd::Completed ? esito : EsitoRiga::Fallita;
}

// The criterion is handed to FindFirst as it is, so it must be a complete find condition on fields
// of Hyd_Fattura.
std::optional<RigaFattura> FatturaScelta(const QString& criteria) {
    std::optional<RigaFattura> riga;
    dao::RecordsetPtr rs;
    data::RunSteps({QStringLiteral("SelezionaFattura"), data::kDisplayDialog},
                   {[&] {
                        rs = data::MainDatabase().OpenRecordset(QStringLiteral("SELECT * FROM Hyd_Fattura;"),
                                                                dao::dbOpenSnapshot);
                    },
                    [&] { rs->FindFirst(criteria); },
                    [&] {
                        // Nothing found is not an error: the result stays empty.
                        if (rs->NoMatch()) return;
                        RigaFattura row;
                        for (const QString& field : CampiFatturaRiferimento())
                            row.push_back(dao::Variant(data::CnvNullInStr(rs->Value(field))));
                        // Assigned after the last field was read, so an error halfway gives no row
                        // rather than a part of one.
                        riga = row;
                    }});
    data::CloseRecordset(rs);
    return riga;
}

// GetCriteriaFilter brings the comparison operator along with the value, which is why the text
// before it ends with the bare field name.
QString FattureNonCollegate_Sql(const QString& IdMisuratoreGenerale) {
    return QStringLiteral("SELECT Hyd_Fattura.* FROM Hyd_Fattura WHERE [Id Misuratore generale] ") +
           data::GetCriteriaFilter(dao::Variant(IdMisuratoreGenerale), dao::dbLong) +
           QStringLiteral(" AND   [Id Lettura] Is Null ORDER BY Hyd_Fattura.[Data emissione];");
}

}  // namespace water::readings
