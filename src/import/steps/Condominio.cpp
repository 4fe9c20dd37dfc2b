/*
 * Looks for, deletes and writes the condominium's row. The check and the writer find it by the
 * same condition, so the row checked for is the one later edited. The writer's steps share one
 * record set: the first opens it, the next ones fill a single pending row, and one Update near the
 * end stores it. The row's key reaches the import, for the steps that write what hangs on it,
 * after all of this has succeeded.
 */
#include "import/steps/Condominio.h"

#include "data/ChkCFPI.h"
#include "data/DefaultDatabase.h"
#include "data/ValueQueries.h"
#include "import/archive/ID5.h"
#include "import/steps/Aggiunte.h"
#include "import/steps/Condizione.h"
#include "import/steps/Campi.h"
#include "import/steps/Orologio.h"
#include "import/steps/Procedura.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "registry/state/CurrentIds.h"

#include <memory>

namespace imports {

namespace {

const QString kTabella = QStringLiteral("Ana_Condominio");
const QString kChiave = QStringLiteral("Id Condominio");

// The rows of the condominium: its code under the current administrator.
Condizione DelCondominio(const QString& Codice) {
    // The administrator is read at each call, so the check and the writing must run under the same
    // one to meet the same row.
    return Condizione()
        .Testo(QStringLiteral("Codice condominio"), Codice)
        .Chiave(QStringLiteral("Id Amministratore"), registry::frmAnaAmministratore().IdAmministratore);
}

dao::RecordsetPtr Apri(const QString& Codice) { return DelCondominio(Codice).Apri(kTabella); }

// Name and address overwrite what an existing row holds, even with blanks, while a tax code that
// passes neither check leaves the field as it is.
void ScriviDati(dao::Recordset& rs, const DatiCondominio& dati) {
    rs.setValue(QStringLiteral("Condominio"), dao::Variant(dati.Denominazione));
    rs.setValue(QStringLiteral("Indirizzo"), dao::Variant(dati.Indirizzo));
    if (data::ChkCodiceFiscale(dati.CodiceFiscale) || data::ChkPartitaIva(dati.CodiceFiscale))
        rs.setValue(QStringLiteral("Codice fiscale"), dao::Variant(dati.CodiceFiscale));
    ScriviCapComuneProvincia(rs, dati.CapComuneProvincia);
}

}  // namespace

// The answer tells what the search found, so a condominium just deleted here is still Presente.
Esistenza ChkExist_Condominio(Importazione& imp, bool Elimina) {
    Procedura p(QStringLiteral("ChkExist_Condominio"));
    bool trovato = false;
    p.Passi({[&] { trovato = !Apri(imp.Codice)->Eof(); },
             [&] {
                 // Every row of the condominium goes, so that none is left to be found again.
                 if (Elimina && trovato) {
                     const Condizione condominio = DelCondominio(imp.Codice);
                     // The SQL text and its values come from the same condition object, which
                     // keeps each "?" matched to its value. With dbFailOnError a failed deletion
                     // raises instead of passing silently.
                     data::MainDatabase().Execute(QStringLiteral("DELETE FROM [%1] WHERE %2;").arg(kTabella, condominio.Sql()),
                                                  condominio.Parametri(), dao::dbFailOnError);
                 }
             }});
    // This comes before trovato is looked at, because a search that was left also leaves trovato
    // false, which would read as Assente.
    if (!p.Riuscita()) return Esistenza::Fallita;
    return trovato ? Esistenza::Presente : Esistenza::Assente;
}

bool Importa_Condominio(Importazione& imp, const QString& CampoOrigine, const std::optional<DatiCondominio>& dati,
                        const LetturaContoPostale& contoPostale) {
    Procedura p(QStringLiteral("Importa_Condominio"));
    dao::RecordsetPtr rs;
    // Taken while the new or edited row is still pending: the counter key is there as soon as
    // AddNew has run, and after Update a DAO record set does not stand on the row just added.
    QString id;
    bool aggiunto = false;
    ContoPostale conto;
    p.Passi({[&] { rs = Apri(imp.Codice); },
             [&] { imp.ReportRiga_Aggiorna(imp.righe.RigaCondominio, true, {}, 1); },
             [&] {
                 dao::Recordset& r = Di(rs);
                 // Remembered here because it decides, after the row is stored, whether the import
                 // may list the condominium among its additions.
                 aggiunto = r.Eof();
                 aggiunto ? r.AddNew() : r.Edit();
             },
             [&] { id = Di(rs).Value(kChiave).toString(); },
             [&] {
                 dao::Recordset& r = Di(rs);
                 r.setValue(QStringLiteral("Id Amministratore"), dao::Variant(registry::frmAnaAmministratore().IdAmministratore));
                 // Written on an edited row too: the lookup ignores letter case, so a row found as
                 // "case1" takes the spelling of this import, such as "CASE1".
                 r.setValue(QStringLiteral("Codice condominio"), dao::Variant(imp.Codice));
                 r.setValue(CampoOrigine, dao::Variant(imp.Codice));
             },
             [&] {
                 if (dati) ScriviDati(Di(rs), *dati);
             },
             [&] {
                 // The reader's false is passed on to the procedure, so leaving the postal account
                 // by "Termina" fails the whole condominium.
                 if (contoPostale) p.Esito(contoPostale(imp, conto));
             }});
    // Without a reader the two account fields keep what the row holds; with one, an account that
    // was not found sets them to Null.
    if (contoPostale)
        p.Passi({[&] { Di(rs).setValue(QStringLiteral("Numero C/C postale"), NullSeVuoto(conto.Numero)); },
                 [&] { Di(rs).setValue(QStringLiteral("Intestazione C/C postale"), NullSeVuoto(conto.Intestazione)); }});
    // Firma writes into the pending row, so it has to come before Update.
    p.Passi({[&] { Firma(Di(rs)); },
             [&] { Di(rs).Update(); },
             [&] { imp.ReportRiga_Aggiorna(imp.righe.RigaCondominio); }});
    // Reached after a failure as well, so the record set is closed either way.
    data::CloseRecordset(rs);
    if (!p.Riuscita()) return false;
    imp.IdCondominio = id;
    // An edited row is left out: it may already have rows hanging on it, so for it later steps
    // must still ask the database.
    if (aggiunto) AggiunteDi(imp).Aggiunta(kChiave, id);
    return true;
}

}  // namespace imports
