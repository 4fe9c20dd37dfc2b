/*
 * Gives the Dorva5 tests their run of an import: Scrivi puts an archive on disk and reads its
 * list, Importa runs the Dorva5 steps on the given codes, and Contesto prepares a context for a
 * single step called by hand. Scrivi must come first, since the other two work on the archivio it
 * fills. Conteggi and Report turn the database and the report into plain lists to compare.
 */
#include "Dorva5Fixture.h"

#include "registry/state/CurrentIds.h"

#include <QDir>

const QStringList Dorva5Test::kTabelle = {
    "Ana_Condominio", "Ana_Fornitore", "Ana_Fornitore/Condominio", "Ana_Tabella millesimale", "Ana_Millesimo",
    "Ana_Palazzina",  "Ana_Scala",     "Ana_Unità immobiliare",    "Ana_Anagrafica",          "Ana_Proprietario",
    "Hyd_Misuratore", "Hyd_Fornitore",  "Hyd_Misuratore generale", "Hyd_Misuratore generale/Scala"};

// The hook runs before interrotto is read, so it can set the flag that this very check returns;
// its argument numbers the calls.
bool Dorva5Test::Finestra::Check() {
    if (test_.primaDelControllo) test_.primaDelControllo(++controlli_);
    return test_.interrotto;
}

void Dorva5Test::SetUp() { registry::frmAnaAmministratore().IdAmministratore = idAmministratore; }

void Dorva5Test::TearDown() { registry::frmAnaAmministratore().IdAmministratore.clear(); }

void Dorva5Test::Scrivi(const archive_fixture::Dorva5& a, const archive_fixture::Options& options) {
    const QString root = QDir(home.path()).filePath(QStringLiteral("DORVA5"));
    archive_fixture::Write(root, a, options);
    archivio = imports::Archivio(imports::Tipo::Dorva5);
    archivio.percorsi().PathProgramma = root;
    ASSERT_TRUE(archivio.ReadPath(false));
    ASSERT_TRUE(archivio.ReadCondo());
}

void Dorva5Test::Importa(const QStringList& codici) {
    QList<imports::Elemento> elementi;
    // Elements are numbered from 0, by the size of the list before the append.
    for (const QString& c : codici) elementi.append({int(elementi.size()), c});
    imports::Esecuzione(archivio, report, finestra_, imports::dorva5::Passi(), QStringLiteral("ACEA")).Importa_Esegui(elementi);
}

imports::Importazione Dorva5Test::Contesto(const QString& codice) {
    imports::Importazione imp(archivio, report, finestra_);
    imp.Codice = codice;
    // ABC01 gives ABC; a code of three characters or fewer is kept whole.
    imp.Estensione = codice.left(3);
    imp.righe = report.ReportRighe_Aggiungi(imports::Tipo::Dorva5, codice);
    return imp;
}

QList<int> Dorva5Test::Conteggi() const {
    QList<int> n;
    for (const QString& t : kTabelle) n << db.count(t);
    return n;
}

QStringList Dorva5Test::Report() const {
    QStringList righe;
    for (int i = 0; i < report.rowCount(); ++i) {
        QStringList celle;
        for (int c = 0; c < imports::Report::Colonne; ++c) celle << report.Testo(i, imports::Report::Colonna(c));
        righe << celle.join('|');
    }
    return righe;
}
