#pragma once
#include "import/run/Esecuzione.h"
#include "import/steps/Dorva5.h"
#include "import/steps/Orologio.h"
#include "platform/Installable.h"
#include "support/ArchiveFixture.h"
#include "support/ImportSteps.h"
#include "support/ProgramDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

// The DORVA5 import of archives written into the test's home, run headless
// with the real steps over a copy of the shipped database: the current
// administrator seeded, dialogs scripted, the re-import pause counted and the
// clock fixed.
class Dorva5Test : public ::testing::Test {
protected:
    // The tables an import writes, in the order Conteggi() gives them.
    static const QStringList kTabelle;
    static inline const QDateTime kAdesso{QDate(2026, 12, 14), QTime(22, 30, 15)};

    TempHome home;
    ProgramDatabase db;
    ScriptedDialogs dialogs;
    CountingSleeper attesa;
    platform::Installation<imports::Attesa> attesaInstalled{imports::SetAttesa, &attesa};
    struct OrologioFermo : imports::Orologio {
        QDateTime Adesso() const override { return kAdesso; }
    } orologio;
    platform::Installation<imports::Orologio> orologioInstalled{imports::SetOrologio, &orologio};
    QString idAmministratore = db.addAdministrator(1, QStringLiteral("Mario Rossi"));
    imports::Archivio archivio{imports::Tipo::Dorva5};
    imports::Report report;
    // Runs before each check of the run and of the long steps: n counts them
    // from 1. Once interrotto is set, the checks answer that the user
    // confirmed the interruption.
    std::function<void(int n)> primaDelControllo;
    bool interrotto = false;

    void SetUp() override;
    void TearDown() override;

    // Writes the archive into the home and reads it as the window's list does.
    void Scrivi(const archive_fixture::Dorva5& a, const archive_fixture::Options& options = {});
    void Scrivi(const QList<archive_fixture::CondominioD5>& condomini) { Scrivi(archive_fixture::Dorva5{.Condomini = condomini}); }
    // Runs the import of these codes, in order, as "Importa" does.
    void Importa(const QStringList& codici);
    // One condominium's context for calling one step on its own, with its report rows.
    imports::Importazione Contesto(const QString& codice);

    QList<int> Conteggi() const;
    // The first field of the first row of the query; "" for Null.
    QString Valore(const QString& sql) const {
        const dao::Variant v = db.value(sql);
        return v.isNull() ? QString() : v.toString();
    }
    // The report's rows, each as "mark|code|title|count|total".
    QStringList Report() const;

private:
    class Finestra : public imports::FinestraImportazione {
    public:
        explicit Finestra(Dorva5Test& test) : test_(test) {}
        bool Check() override;
        bool flagInterrompi() const override { return test_.interrotto; }
        void Aggiorna(std::optional<int>) override {}
        void Generale(int) override {}
        void Deseleziona(int) override {}

    private:
        Dorva5Test& test_;
        int controlli_ = 0;
    } finestra_{*this};
};
