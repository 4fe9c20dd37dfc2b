#pragma once
#include "reports/engine/Ripartizione.h"
#include "support/ProgramDatabase.h"
#include "support/ScriptedDialogs.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The apportionment window as the engine sees it: the gate's answer and the
// ticks of the tree's leaves (every leaf ticked unless told otherwise).
class FinestraDoppia : public reports::engine::FinestraRipartizione {
public:
    bool risposta = true;
    int domande = 0;
    QHash<QString, reports::engine::Tick> spunte;

    bool Ripartizione_LetturaOk(const QString&) override {
        ++domande;
        return risposta;
    }
    // The engine's other questions, answered yes unless told otherwise.
    QStringList conferme;
    bool conferma = true;
    bool Conferma(const QString&, const QString& domanda) override {
        conferme << domanda;
        return conferma;
    }
    reports::engine::Tick Tvw_Tick(const QString& chiave) const override {
        return spunte.value(chiave, reports::engine::Tick::Ticked);
    }
};

// The scripted boxes with a hook that runs as a box shows, before its answer:
// a test mends there what made the step fail, for Riprova.
class DialoghiConGancio : public ScriptedDialogs {
public:
    std::function<void()> gancio;
    dialogs::Answer message(const dialogs::Message& box) override {
        if (gancio) gancio();
        return ScriptedDialogs::message(box);
    }
};

// A condominium with one general meter (its supplier without bands or fees
// yet), and writers of the rest of an apportionment's data, row by row.
class EngineFixture {
public:
    EngineFixture();

    // A staircase served by the general meter (its building added when new).
    QString scala(const QString& palazzina, const QString& codice, bool servita = true);
    QString unita(const QString& idScala, int progressivo);
    QString misuratore(const QString& idUnita, int cifre = 4);
    QString fascia(int progressivo, double costo, bool impegno = false, double impegnoMinimo = 0,
                   double coefficiente = 0);
    QString canone(int progressivo, double costo);
    QString lettura(const QDate& giorno, const dao::Variant& costoDelServizio = dao::Variant(0.0));
    // nullopt stores a Null value.
    void valore(const QString& idLettura, const QString& idMisuratore, std::optional<int> valore);
    void fattura(const QString& idLettura, double importo);
    void impegno(const QString& idUnita, const QString& idFascia, std::optional<double> impegno);
    void proprietario(const QString& idUnita, const QString& cognome);

    static QString chiave(const QString& idLettura) { return QStringLiteral("[Id Lettura] = ") + idLettura; }
    static QString foglia(const QString& idLettura, const QString& idMisuratore) {
        return chiave(idLettura) + QStringLiteral(" AND [Id Misuratore] = ") + idMisuratore;
    }
    reports::engine::Risultato ripartisci(const QString& idLettura,
                                          reports::engine::TipoRipartizione tipo = reports::engine::TipoRipartizione::PartiUguali,
                                          reports::engine::TipoOperazione operazione =
                                              reports::engine::TipoOperazione::CalcoloEStampa,
                                          bool bollette = false);

    // Every row of the tables an apportionment writes, as text, in key order.
    QString risultati() const;
    // The reading's stored amounts "unit:amount" and its log, in order.
    QStringList importi(const QString& idLettura) const;
    QStringList operazioni(const QString& idLettura) const;
    void esegui(const QString& sql) const;

    DialoghiConGancio dialogs;
    ProgramDatabase database;
    FinestraDoppia finestra;
    reports::engine::Avanzamento avanzamento;
    QString condominio;
    QString generale;
    QString fornitore;

private:
    QHash<QString, QString> palazzine_;
    int persone_ = 0;
};

// One staircase, two units with a meter each, a committed band (10 m3 at 0,50)
// and a free one (1,00), a fee of 0,10; reading l0 with 100 and 200, reading
// l1 with 130 and 260, an invoice of 100,00 and a service cost of 20,00.
// Unit 1 consumed 30: bands 5 + 20, fee 3; unit 2 consumed 60: bands 5 + 50,
// fee 6. Difference 100 - 89 = 11: in equal parts 5,50 each; service 10,00
// each; to pay 43,50 and 76,50.
class DueUnitaFixture : public EngineFixture {
protected:
    void Prepara();
    QString s, u1, u2, m1, m2, f1, f2, l0, l1;
};

