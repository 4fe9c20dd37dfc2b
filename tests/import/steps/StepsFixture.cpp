/*
 * Carries out the fixture's work: writes an archive into the temporary home, runs the import over
 * it and turns database and report rows into texts that tests compare. Scrivi must come before
 * Importa or Contesto, since both use the archivio it has read.
 */
#include "StepsFixture.h"

#include "registry/state/CurrentIds.h"

#include "platform/dao/Recordset.h"

#include <QDir>

const QStringList StepsTest::kTabelle = {
    "Ana_Condominio", "Ana_Fornitore", "Ana_Fornitore/Condominio", "Ana_Tabella millesimale", "Ana_Millesimo",
    "Ana_Palazzina",  "Ana_Scala",     "Ana_Unità immobiliare",    "Ana_Anagrafica",          "Ana_Proprietario",
    "Hyd_Misuratore", "Hyd_Fornitore",  "Hyd_Misuratore generale", "Hyd_Misuratore generale/Scala",
    "Hyd_Fascia",     "Hyd_Canone",     "Hyd_Lettura",             "Hyd_Consumo",
    "Hyd_Impegno minimo", "Hyd_Ripartizione"};

// The hook runs before the flag is read, so setting interrotto at n == 17 already stops that same
// check. Checks are counted only while a hook is set.
bool StepsTest::Finestra::Check() {
    if (test_.primaDelControllo) test_.primaDelControllo(++controlli_);
    return test_.interrotto;
}

void StepsTest::SetUp() { registry::frmAnaAmministratore().IdAmministratore = idAmministratore; }

// The current administrator lives outside the fixture and would otherwise carry over into the next
// test.
void StepsTest::TearDown() { registry::frmAnaAmministratore().IdAmministratore.clear(); }

template <class A>
void StepsTest::ScriviIn(const QString& cartella, const A& a, const archive_fixture::Options& options) {
    const QString root = QDir(home.path()).filePath(cartella);
    archive_fixture::Write(root, a, options);
    // A fresh Archivio drops what an earlier Scrivi had read. ASSERT_TRUE leaves this function
    // only: the calling test goes on after a failure.
    archivio = imports::Archivio(tipo_);
    archivio.percorsi().PathProgramma = root;
    ASSERT_TRUE(archivio.ReadPath(false));
    ASSERT_TRUE(archivio.ReadCondo());
}

void StepsTest::Scrivi(const archive_fixture::Dorva5& a, const archive_fixture::Options& options) {
    ScriviIn(QStringLiteral("DORVA5"), a, options);
}

void StepsTest::Scrivi(const archive_fixture::Hydrova5& a, const archive_fixture::Options& options) {
    ScriviIn(QStringLiteral("HYDROVA5"), a, options);
}

void StepsTest::Importa(const QStringList& codici) {
    QList<imports::Elemento> elementi;
    // Each element is numbered by its place in the list, from 0.
    for (const QString& c : codici) elementi.append({int(elementi.size()), c});
    const bool dorva5 = tipo_ == imports::Tipo::Dorva5;
    imports::Esecuzione(archivio, report, finestra_, dorva5 ? imports::dorva5::Passi() : imports::hydrova5::Passi(),
                        dorva5 ? QStringLiteral("ACEA") : fornitore.trimmed())
        .Importa_Esegui(elementi);
}

imports::Importazione StepsTest::Contesto(const QString& codice) {
    imports::Importazione imp(archivio, report, finestra_);
    imp.Codice = codice;
    imp.Estensione = codice.left(3);
    // A step called on its own needs report rows to write to; each call asks the report for them
    // again.
    imp.righe = report.ReportRighe_Aggiungi(tipo_, codice);
    return imp;
}

QList<int> StepsTest::Conteggi() const {
    QList<int> n;
    for (const QString& t : kTabelle) n << db.count(t);
    return n;
}

QStringList StepsTest::Righe(const QString& sql) const {
    QStringList righe;
    for (auto rs = db.db().OpenRecordset(sql, dao::dbOpenSnapshot); !rs->Eof(); rs->MoveNext()) {
        const dao::Variant v = rs->Fields(0).Value();
        // Null and an empty text both come out as "", so a test that must tell them apart needs
        // its own query.
        righe << (v.isNull() ? QString() : v.toString());
    }
    return righe;
}

QStringList StepsTest::Report() const {
    QStringList righe;
    for (int i = 0; i < report.rowCount(); ++i) {
        QStringList celle;
        // An empty first column still gives its separator, hence rows that start with "|", as
        // "|ABC|Palazzine|2|2".
        for (int c = 0; c < imports::Report::Colonne; ++c) celle << report.Testo(i, imports::Report::Colonna(c));
        righe << celle.join('|');
    }
    return righe;
}
