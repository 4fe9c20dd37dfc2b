#pragma once
#include "import/run/Importazione.h"
#include "import/run/Passi.h"

#include <QList>
#include <QString>

// The import run: the checked condominiums one at a time, each after the
// re-import question when the current administrator holds it already, each as
// one unit of work from the deletion of its earlier copy to its last step
// (data/UnitOfWork.h).
//   - A step that fails (left by "Termina", a writer failing, a key it yields
//     left empty, the earlier copy still there after the deletion) undoes the
//     condominium whole; its rows show "!", its remaining bar steps are
//     counted, and the run goes on with the next one.
//   - A failure that lost the condominium (a step's that made the engine drop
//     the transaction, a commit the disk refused) is shown once: "Riprova"
//     imports it again from the start, its rows replaced when the new attempt
//     reaches them; a step's is otherwise undone as a failed step is; a
//     refused commit stops the run on "Termina" and goes on with the next
//     condominium on "Ignora".
//   - An interruption keeps what was written and stops at the next check; an
//     attempt made again after it stops at its first check, its rows marked "!".
//   - "Annulla" to the question, or "No" for the last condominium left
//     checked, ends the run and closes the window.
namespace imports {

// What the run asks of the window besides what the steps ask.
class FinestraImportazione : public Finestra {
public:
    // Shows the general bar at that value.
    virtual void Generale(int valore) = 0;
    // Unchecks an item of the list.
    virtual void Deseleziona(int elemento) = 0;
};

// A checked item of the list: its place in the list and its text.
struct Elemento {
    int indice;
    QString testo;
};

class Esecuzione {
public:
    Esecuzione(Archivio& archivio, Report& report, FinestraImportazione& finestra, const PassiImportazione& passi,
               QString fornitore);

    enum class Fine { Finita, Interrotta, Chiudi };
    // Imports the items in their order: Finita when every item was gone
    // through, Interrotta when the run stopped before (the user's
    // interruption, Termina to a refused commit), Chiudi when the window is
    // to close.
    Fine Importa_Esegui(const QList<Elemento>& selezionati);

    int PassiTotali = 0;
    int PassiEseguiti = 0;

private:
    enum class Esito { Importato, Fallito, Interrotto };
    // The question before re-importing a condominium the administrator holds.
    static QString Domanda(const QString& testo);
    Esistenza Esiste(Importazione& imp, bool Elimina);
    Esito Condominio(const QString& Codice);
    Esito Tentativo(Importazione& imp, int prima);
    bool Esegui(Importazione& imp, Passo passo);
    bool Elimina(Importazione& imp);
    void Barra(int passi);

    Archivio& archivio_;
    Report& report_;
    FinestraImportazione& finestra_;
    const PassiImportazione& passi_;
    QString fornitore_;
};

}  // namespace imports
