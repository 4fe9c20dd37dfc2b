/*
 * Simulates an import run's steps against the main database, keeping a log of what was called. The
 * run receives a table of callbacks bound to one ImportStepsDouble, so that object must outlive
 * the table. Each step callback goes through Esegui, which logs the call, writes rows or sets ids
 * on the Importazione, and then lets the test's hook decide the answer. The condominium step has
 * to come before the millesimal table and staircase steps, because they link their rows to the
 * IdCondominio it stores.
 */
#include "support/ImportSteps.h"

#include "data/DefaultDatabase.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "registry/state/CurrentIds.h"

#include <QDateTime>

#include <initializer_list>
#include <utility>

namespace {

using imports::Importazione;
using imports::Passo;

// A new row through a record set, as the program writes; its counter.
QString AddRow(const QString& table, const QString& key, std::initializer_list<std::pair<QString, dao::Variant>> values) {
    // The key is a counter and so never Null: the query yields no rows, just an empty record set
    // with the table's fields to add to.
    auto rs = data::MainDatabase().OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE [%2] Is Null;").arg(table, key));
    rs->AddNew();
    for (const auto& [field, value] : values) rs->setValue(field, value);
    rs->setValue(QStringLiteral("SysUtente"), QStringLiteral("admin"));
    rs->setValue(QStringLiteral("SysDataOra"), QDateTime::currentDateTime());
    // The counter is read while the new row is still current, before Update ends the adding.
    const QString id = rs->Value(key).toString();
    rs->Update();
    return id;
}

// Only the archive's code is trimmed, and case is ignored: " abc01 " in the list matches "ABC01"
// in the run. Without a match the address is empty.
QString Indirizzo(Importazione& imp) {
    for (const auto& riga : imp.archivio().Elenco())
        if (riga.Codice.trimmed().compare(imp.Codice, Qt::CaseInsensitive) == 0) return riga.Indirizzo.trimmed();
    return {};
}

// A negative row means there is no report line to update. Otherwise one call gives the total and
// one more follows per item, so a total of 1 makes two calls.
void Conta(Importazione& imp, int riga, int totale) {
    if (riga < 0) return;
    imp.ReportRiga_Aggiorna(riga, true, {}, totale);
    for (int n = 0; n < totale; ++n) imp.ReportRiga_Aggiorna(riga);
}

// Each row's counter becomes the next level's foreign key, from building to staircase to units.
void PalazzinaScala(Importazione& imp, int unita, const std::function<void(int)>& primaDellUnita) {
    const QString palazzina = AddRow(QStringLiteral("Ana_Palazzina"), QStringLiteral("Id Palazzina"),
                                     {{QStringLiteral("Id Condominio"), imp.IdCondominio.toInt()},
                                      {QStringLiteral("Codice palazzina"), QStringLiteral("A")}});
    Conta(imp, imp.righe.RigaPalazzine, 1);
    const QString scala = AddRow(QStringLiteral("Ana_Scala"), QStringLiteral("Id Scala"),
                                 {{QStringLiteral("Id Palazzina"), palazzina.toInt()},
                                  {QStringLiteral("Codice scala"), QStringLiteral("A")}});
    Conta(imp, imp.righe.RigaScale, 1);
    // The total is given before the loop and progress after each insert, so a stopped run shows
    // fewer units done than announced.
    imp.ReportRiga_Aggiorna(imp.righe.RigaUnitaImmobiliari, true, {}, unita);
    for (int n = 1; n <= unita; ++n) {
        // The hook comes before the check so that it can stop the run at a chosen unit: with three
        // units and a stop asked at 2, only unit 1 is written. The step still ends normally,
        // leaving its rows in place.
        if (primaDellUnita) primaDellUnita(n);
        if (imp.Check()) break;
        AddRow(QStringLiteral("Ana_Unità immobiliare"), QStringLiteral("Id Unità immobiliare"),
               {{QStringLiteral("Id Scala"), scala.toInt()}, {QStringLiteral("Codice unità immobiliare"), n},
                {QStringLiteral("Progressivo"), n}});
        imp.ReportRiga_Aggiorna(imp.righe.RigaUnitaImmobiliari);
    }
}

}  // namespace

imports::PassiImportazione ImportStepsDouble::Passi() {
    imports::PassiImportazione passi;
    passi.ChkExist_Condominio = [this](Importazione& imp, bool Elimina) { return ChkExist_Condominio(imp, Elimina); };
    // The step is captured by value, since each callback needs its own after the loop has ended.
    for (Passo p : {Passo::Importa_Condominio, Passo::Importa_Fornitore, Passo::Importa_TabellaMillesimale,
                    Passo::Importa_Lettura, Passo::Importa_PalazzinaScala, Passo::Hyd_Importa_Fornitore,
                    Passo::Importa_MisuratoreGenerale, Passo::Importa_MisuratoreGenerale_Scale})
        passi.Passi[p] = [this, p](Importazione& imp) { return Esegui(p, imp); };
    return passi;
}

// Keeps the order of the calls, with existence checks and deletions among the steps; the code must
// match exactly, case included.
QStringList ImportStepsDouble::Passi(const QString& codice) const {
    QStringList passi;
    for (const Chiamata& c : chiamate)
        if (c.codice == codice) passi << c.passo;
    return passi;
}

imports::Esistenza ImportStepsDouble::ChkExist_Condominio(Importazione& imp, bool Elimina) {
    // Logged before the query, so a lookup that finds nothing is recorded too.
    chiamate.append({imp.Codice, Elimina ? QStringLiteral("Elimina") : QStringLiteral("ChkExist_Condominio")});
    auto rs = data::MainDatabase().OpenRecordset(
        QStringLiteral("SELECT [Id Condominio] FROM [Ana_Condominio] WHERE [Codice condominio] = ? AND [Id Amministratore] = ?;"),
        {imp.Codice, registry::frmAnaAmministratore().IdAmministratore.toInt()});
    if (rs->Eof()) return imports::Esistenza::Assente;
    if (Elimina)
        data::MainDatabase().Execute(QStringLiteral("DELETE FROM [Ana_Condominio] WHERE [Id Condominio] = ?;"),
                                     {rs->Value(QStringLiteral("Id Condominio"))});
    // Tells what the lookup found, so it is Presente even when the row has just been deleted.
    return imports::Esistenza::Presente;
}

bool ImportStepsDouble::Esegui(Passo passo, Importazione& imp) {
    chiamate.append({imp.Codice, imports::NomePasso(passo)});
    switch (passo) {
    case Passo::Importa_Condominio:
        imp.ReportRiga_Aggiorna(imp.righe.RigaCondominio, true, {}, 1);
        imp.IdCondominio = AddRow(QStringLiteral("Ana_Condominio"), QStringLiteral("Id Condominio"),
                                  {{QStringLiteral("Codice condominio"), imp.Codice},
                                   {QStringLiteral("Id Amministratore"), registry::frmAnaAmministratore().IdAmministratore.toInt()},
                                   {QStringLiteral("Indirizzo"), Indirizzo(imp)}});
        imp.ReportRiga_Aggiorna(imp.righe.RigaCondominio);
        break;
    case Passo::Importa_Fornitore: Conta(imp, imp.righe.RigaFornitori, 1); break;
    case Passo::Importa_TabellaMillesimale:
        AddRow(QStringLiteral("Ana_Tabella millesimale"), QStringLiteral("Id Tabella millesimale"),
               {{QStringLiteral("Id Condominio"), imp.IdCondominio.toInt()},
                {QStringLiteral("Codice tabella millesimale"), QStringLiteral("A")}});
        Conta(imp, imp.righe.RigaTabelleMillesimali, 1);
        break;
    case Passo::Importa_PalazzinaScala: PalazzinaScala(imp, unita, primaDellUnita); break;
    case Passo::Importa_Lettura:
        imp.IdLetturaPrecedente = QStringLiteral("1");
        imp.IdLettura = QStringLiteral("2");
        break;
    case Passo::Hyd_Importa_Fornitore: imp.IdFornitore = QStringLiteral("1"); break;
    case Passo::Importa_MisuratoreGenerale: imp.IdMisuratoreGenerale = QStringLiteral("1"); break;
    case Passo::Importa_MisuratoreGenerale_Scale: break;
    }
    // The hook runs with the rows already written, so a false answer acts as a failure halfway,
    // with something to undo. Without a hook every step succeeds.
    return dopo ? dopo(passo, imp) : true;
}
