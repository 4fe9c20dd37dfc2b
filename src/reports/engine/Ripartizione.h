#pragma once
#include "platform/dao/Variant.h"
#include "reports/engine/Avanzamento.h"
#include "reports/engine/Calcolo.h"

#include <QString>

// The apportionment of one reading: what the apportionment window asks of the
// engine for each reading of its selection tree, and what it gets back to
// print.
namespace reports::engine {

// The tick of a node of the selection tree, telling a node that is not in the
// tree from one that is there unticked.
enum class Tick { Missing, Unticked, Ticked };

// What the apportionment window answers during a reading.
class FinestraRipartizione {
public:
    virtual ~FinestraRipartizione() = default;
    // Asked in "Calcolo e stampa " once the reading is found, before anything
    // of it is deleted: false leaves the reading as it is, neither computed
    // nor printed.
    virtual bool Ripartizione_LetturaOk(const QString& chiave) = 0;
    // Asked before a reading is computed or its amounts stored, when the data
    // would give a bill the user may not mean (Domande.h): the question's
    // text, ending with whether to go on. false leaves the reading as it was,
    // neither stored nor printed.
    virtual bool Conferma(const QString& chiave, const QString& domanda) = 0;
    // The tick of the leaf of a unit meter, by its key "[Id Lettura] = <id>
    // AND [Id Misuratore] = <id>".
    virtual Tick Tvw_Tick(const QString& chiave) const = 0;
};

enum class TipoOperazione { CalcoloEStampa, SoloStampa };

struct Opzioni {
    TipoOperazione Operazione = TipoOperazione::CalcoloEStampa;
    TipoRipartizione Tipo = TipoRipartizione::NonAddebitata;  // the stored type, never the option's index
    bool StampaRicevute = false;  // bills mode: the printing of the bills is logged
    QString IdCondominio;          // the current condominium
};

// The reading's row as the printing reads it: its general meter and supplier,
// each value possibly Null.
struct RigaLettura {
    QString IdMisuratoreGenerale;
    QString IdFornitore;
    QString IdLettura;
    dao::Variant Fornitore, NumeroUtente, Matricola, Ambiente, Lettura, Data, CostoDelServizio;
};

enum class Esito {
    Calcolata,  // computed, stored and logged: ready to print
    Saltata,    // not found in the condominium, or the gate or a question said no: nothing written
    Fallita     // an error ended it: everything of the reading rolled back
};

struct Risultato {
    explicit Risultato(Avanzamento& avanzamento) : calcolo(avanzamento) {}
    Esito esito = Esito::Saltata;
    RigaLettura riga;
    Calcolo calcolo;  // the records, filled when computed
};

// Apportions the reading whose root node has the key chiave ("[Id Lettura] =
// <id>"): in "Calcolo e stampa ", after the window's gate said yes, deletes its
// earlier results and freezes its supplier's tariff, and asks when that
// tariff leaves water uncharged; then asks when units of its staircases have
// no value at the reading, computes every unit's amount from the frozen
// tariff, in "Solo stampa " asks when the amounts differ from those stored,
// stores them, and in "Calcolo e stampa " writes and logs the type, in bills
// mode logs the bills; all of it in one transaction, which a No rolls back. A failure is reported once under the procedure where it
// happened: Riprova runs the failing step again (the whole reading again when
// the failure or a refused commit lost the transaction), Termina or Ignora
// roll the whole reading back.
Risultato Ripartizione_Lettura(const QString& chiave, const Opzioni& opzioni, FinestraRipartizione& finestra,
                               Avanzamento& avanzamento);

}  // namespace reports::engine
