#pragma once
#include "data/ui/WindowRegistry.h"
#include "import/ui/frmHydImporta.h"
#include "platform/Installable.h"
#include "registry/state/CurrentIds.h"
#include "support/ArchiveFixture.h"
#include "support/ImportSteps.h"
#include "support/ProgramDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

// An import window over an archive written into the test's home, with
// stand-in steps, the current administrator seeded in a copy of the shipped
// database, dialogs scripted and the re-import pause counted, not waited.
class ImportTest : public ::testing::Test {
protected:
    TempHome home;  // the archives go into the home, afresh for every test
    ProgramDatabase db;
    ScriptedDialogs dialogs;
    data::WindowRegistry windows;
    platform::Installation<data::WindowRegistry> windowsInstalled{data::SetWindows, &windows};
    CountingSleeper attesa;
    platform::Installation<imports::Attesa> attesaInstalled{imports::SetAttesa, &attesa};
    ImportStepsDouble passi;
    QString idAmministratore = db.addAdministrator(1, QStringLiteral("Mario Rossi"));
    std::unique_ptr<imports::frmHydImporta> window;
    QList<int> barra;  // every value the general bar took during the run

    void SetUp() override { registry::frmAnaAmministratore().IdAmministratore = idAmministratore; }
    void TearDown() override { registry::frmAnaAmministratore().IdAmministratore.clear(); }

    static QString Home(const QString& folder) { return QDir(QDir::homePath()).filePath(folder); }

    // A condominium record of that code, with one field more when given.
    template <class Condominio>
    static Condominio Record(const QString& codice, QString Condominio::*campo = nullptr, const QString& valore = {}) {
        Condominio c;
        c.Codice = codice;
        if (campo) c.*campo = valore;
        return c;
    }
    // An archive of condominiums of these codes, each at "Via <code>", in the folder.
    template <class Archivio>
    static void Scrivi(const QStringList& codici, const QString& root) {
        Archivio a;
        for (const QString& c : codici)
            a.Condomini.append(Record<typename decltype(a.Condomini)::value_type>(
                c, &decltype(a.Condomini)::value_type::Indirizzo, "Via " + c));
        archive_fixture::Write(root, a);
    }
    static void ScriviDorva5(const QStringList& codici, const QString& root = Home("DORVA5")) {
        Scrivi<archive_fixture::Dorva5>(codici, root);
    }
    static void ScriviHydrova5(const QStringList& codici) { Scrivi<archive_fixture::Hydrova5>(codici, Home("HYDROVA5")); }

    // Makes the window with these steps (the stand-ins by default) and loads
    // it as its opening does, shown.
    imports::frmHydImporta& Apri(imports::Tipo tipo) { return Apri(tipo, passi.Passi()); }
    imports::frmHydImporta& Apri(imports::Tipo tipo, imports::PassiImportazione registrati) {
        window = std::make_unique<imports::frmHydImporta>(
            tipo, std::make_shared<const imports::PassiImportazione>(std::move(registrati)));
        window->Form_Load();
        window->show();
        barra.clear();
        QObject::connect(window->pbarGenerale, &QProgressBar::valueChanged, [this](int v) {
            if (v > 0) barra << v;
        });
        return *window;
    }

    QStringList Lista() const {
        QStringList righe;
        for (int i = 0; i < window->lvwCondominio->topLevelItemCount(); ++i)
            righe << window->lvwCondominio->topLevelItem(i)->text(0);
        return righe;
    }
    void Spunta(const QStringList& codici) {
        for (int i = 0; i < window->lvwCondominio->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = window->lvwCondominio->topLevelItem(i);
            if (codici.contains(item->text(0).trimmed())) item->setCheckState(0, Qt::Checked);
        }
    }
    // Checks the condominiums and presses "Importa".
    void Importa(const QStringList& codici) {
        Spunta(codici);
        window->cmdImporta->click();
    }
    // The report's rows, each as "mark|code|title|count|total".
    QStringList Report() {
        QStringList righe;
        imports::Report& r = window->report();
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList celle;
            for (int c = 0; c < imports::Report::Colonne; ++c) celle << r.Testo(i, imports::Report::Colonna(c));
            righe << celle.join('|');
        }
        return righe;
    }
    // The condominium rows of that code.
    int Condomini(const QString& codice) const {
        return db.count(QStringLiteral("Ana_Condominio"), QStringLiteral("[Codice condominio] = '%1'").arg(codice));
    }
};
