#pragma once
#include "import/run/Attesa.h"
#include "import/run/Importazione.h"
#include "import/run/Passi.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>

// Stand-ins of the steps of an import run, for the run's tests and the look
// harness. Each writes a row where the real step writes one (the condominium,
// a millesimal table, a building with a staircase and its units), so that an
// undone condominium shows in the tables, reports on its row like the real
// step, and records its call. The existence check is the real rule: the code,
// any case, under the current administrator. Steps that only pass keys on set
// them to "1" (the readings "1" and "2").
class ImportStepsDouble {
public:
    struct Chiamata {
        QString codice;
        QString passo;
        friend bool operator==(const Chiamata&, const Chiamata&) = default;
    };
    QList<Chiamata> chiamate;
    // The units each staircase step writes, with a check before each.
    int unita = 3;
    // Runs after a step has written; its answer becomes the step's.
    std::function<bool(imports::Passo, imports::Importazione&)> dopo;
    // Runs before the check of each unit of the staircase step (1, 2, ...).
    std::function<void(int)> primaDellUnita;

    imports::PassiImportazione Passi();
    // The steps recorded for one condominium, by name.
    QStringList Passi(const QString& codice) const;

private:
    bool Esegui(imports::Passo passo, imports::Importazione& imp);
    imports::Esistenza ChkExist_Condominio(imports::Importazione& imp, bool Elimina);
};

// A sleeper that only counts the pauses asked for.
class CountingSleeper : public imports::Attesa {
public:
    void Attendi(std::chrono::milliseconds durata) override { pause.append(durata); }
    QList<std::chrono::milliseconds> pause;
};
