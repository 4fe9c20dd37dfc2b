#pragma once
#include "import/run/Esecuzione.h"
#include "import/steps/Dorva5.h"
#include "import/steps/Hydrova5.h"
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
#include <variant>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// An archive of either kind, for the tables of cases over both.
using ArchivioDiProva = std::variant<archive_fixture::Dorva5, archive_fixture::Hydrova5>;

inline imports::Tipo TipoDi(const ArchivioDiProva& archivio) {
    return std::holds_alternative<archive_fixture::Dorva5>(archivio) ? imports::Tipo::Dorva5 : imports::Tipo::Hydrova5;
}

// An import of archives written into the test's home, run headless with the
// real steps over a copy of the shipped database: the current administrator
// seeded, dialogs scripted, the re-import pause counted and the clock fixed.
class StepsTest : public ::testing::Test {
protected:
    explicit StepsTest(imports::Tipo tipo) : tipo_(tipo) {}

    // The tables an import writes, in the order Conteggi() gives them.
    static const QStringList kTabelle;
    static inline const QDateTime kAdesso{QDate(2026, 12, 14), QTime(22, 30, 15)};

    const imports::Tipo tipo_;

    TempHome home;
    ProgramDatabase db;
    ScriptedDialogs dialogs;
    CountingSleeper attesa;
    platform::Installation<imports::Attesa> attesaInstalled{imports::SetAttesa, &attesa};
    struct OrologioFermo : imports::Orologio {
        QDateTime adesso = kAdesso;
        QDateTime Adesso() const override { return adesso; }
    } orologio;
    platform::Installation<imports::Orologio> orologioInstalled{imports::SetOrologio, &orologio};
    QString idAmministratore = db.addAdministrator(1, QStringLiteral("Mario Rossi"));
    imports::Archivio archivio{tipo_};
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
    void Scrivi(const archive_fixture::Hydrova5& a, const archive_fixture::Options& options = {});
    void Scrivi(const QList<archive_fixture::CondominioH5>& condomini) { Scrivi(archive_fixture::Hydrova5{.Condomini = condomini}); }
    void Scrivi(const ArchivioDiProva& a, const archive_fixture::Options& options = {}) {
        std::visit([&](const auto& archivio) { Scrivi(archivio, options); }, a);
    }
    // Runs the import of these codes, in order, as "Importa" does, with the
    // supplier box holding fornitore (HYDROVA5; DORVA5 names "ACEA").
    void Importa(const QStringList& codici);
    QString fornitore = QStringLiteral("ACEA");
    // One condominium's context for calling one step on its own, with its report rows.
    imports::Importazione Contesto(const QString& codice);

    QList<int> Conteggi() const;
    // The first field of the first row of the query; "" for Null.
    QString Valore(const QString& sql) const {
        const dao::Variant v = db.value(sql);
        return v.isNull() ? QString() : v.toString();
    }
    // The first field of every row of the query, as text ("" for Null).
    QStringList Righe(const QString& sql) const;
    // The report's rows, each as "mark|code|title|count|total".
    QStringList Report() const;

private:
    // Writes the archive into the home's folder and reads it as the window's list does.
    template <class A>
    void ScriviIn(const QString& cartella, const A& a, const archive_fixture::Options& options);

    class Finestra : public imports::FinestraImportazione {
    public:
        explicit Finestra(StepsTest& test) : test_(test) {}
        bool Check() override;
        bool flagInterrompi() const override { return test_.interrotto; }
        void Aggiorna(std::optional<int>) override {}
        void Generale(int) override {}
        void Deseleziona(int) override {}

    private:
        StepsTest& test_;
        int controlli_ = 0;
    } finestra_{*this};
};

class Dorva5Test : public StepsTest {
protected:
    Dorva5Test() : StepsTest(imports::Tipo::Dorva5) {}
};

class Hydrova5Test : public StepsTest {
protected:
    Hydrova5Test() : StepsTest(imports::Tipo::Hydrova5) {}
};

// HYDROVA5 condominium ABC whose one unit file, ARC1AA, holds these units.
inline archive_fixture::CondominioH5 UnaScala(const QList<archive_fixture::UnitaH5>& unita) {
    return {.Codice = "ABC", .Scale = {{.Palazzina = 'A', .Scala = 'A', .Unita = unita}}};
}
