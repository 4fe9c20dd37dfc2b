#include "import/run/Esecuzione.h"

#include "data/Steps.h"
#include "data/UnitOfWork.h"
#include "import/archive/ConfigPath.h"
#include "import/run/Attesa.h"
#include "import/run/Tabella.h"
#include "platform/dialogs/DialogService.h"

#include <optional>

namespace imports {

Esecuzione::Esecuzione(Archivio& archivio, Report& report, FinestraImportazione& finestra,
                       const PassiImportazione& passi, QString fornitore)
    : archivio_(archivio), report_(report), finestra_(finestra), passi_(passi), fornitore_(std::move(fornitore)) {}

QString Esecuzione::Domanda(const QString& testo) {
    return QStringLiteral("ATTENZIONE!\nIl condominio    <") + testo.trimmed().toUpper() +
           QStringLiteral(">    è già stato precedentemente importato.\n\n"
                          "Se scegli di importarlo di nuovo, verranno ELIMINATI i dati relativi al condominio stesso.\n\n"
                          "VUOI IMPORTARE IL CONDOMINIO?");
}

Esecuzione::Fine Esecuzione::Importa_Esegui(const QList<Elemento>& selezionati) {
    const int perCondominio = PassiPerCondominio(archivio_.tipo());
    int rimasti = int(selezionati.size());
    PassiTotali = rimasti * perCondominio;
    PassiEseguiti = 0;
    for (const Elemento& elemento : selezionati) {
        // Once interrupted nothing further starts, not even a question.
        if (finestra_.flagInterrompi()) return Fine::Interrotta;
        Importazione imp(archivio_, report_, finestra_);
        imp.Codice = elemento.testo.trimmed();
        const Esistenza esiste = Esiste(imp, false);
        if (esiste == Esistenza::Presente) {
            const dialogs::Answer risposta = dialogs::MsgBox(Domanda(elemento.testo), dialogs::Buttons::YesNoCancel,
                                                             dialogs::Icon::Question, settings::kProgramTitle, 1);
            if (risposta == dialogs::Answer::Cancel) return Fine::Chiudi;
            if (risposta == dialogs::Answer::No) {
                finestra_.Deseleziona(elemento.indice);
                if (--rimasti == 0) return Fine::Chiudi;
                PassiTotali = rimasti * perCondominio;
                continue;
            }
        }
        if (esiste == Esistenza::Fallita) {
            // The search failed: nothing was asked and nothing is written.
            report_.Segna(report_.ReportRighe_Aggiungi(archivio_.tipo(), imp.Codice));
            Barra(perCondominio);
            continue;
        }
        if (Condominio(imp.Codice) == Esito::Interrotto) return Fine::Interrotta;
    }
    return Fine::Finita;
}

// The condominium is one unit of work, from the deletion of its earlier copy
// to its last step. A failed attempt leaves its rows marked "!" and its bar
// steps taken back; an attempt made again replaces its rows when it reaches
// them, so that the condominium shows in the report whatever the answers.
Esecuzione::Esito Esecuzione::Condominio(const QString& Codice) {
    const int prima = report_.rowCount();
    const int eseguiti = PassiEseguiti;
    std::optional<Importazione> imp;
    Esito esito = Esito::Importato;
    const data::UnitResult unita = data::RunUnit({QStringLiteral("Importa_Esegui"),
                                                  [&] {
                                                      imp.emplace(archivio_, report_, finestra_);
                                                      imp->Codice = Codice;
                                                      imp->Fornitore = fornitore_;
                                                      esito = Tentativo(*imp, prima);
                                                      return esito != Esito::Fallito;
                                                  },
                                                  [&] {
                                                      // A unit that failed to begin made no attempt, and no rows.
                                                      if (imp) report_.Segna(imp->righe);
                                                      PassiEseguiti = eseguiti;
                                                      Barra(0);
                                                  }});
    if (unita.Written()) return esito;
    Barra(PassiPerCondominio(archivio_.tipo()));
    // Termina to a refused commit stops the run; the other failures go on with the next condominium.
    const bool ferma = unita.end == data::UnitEnd::Lost && unita.atCommit && unita.answer == data::Action::Leave;
    return ferma ? Esito::Interrotto : Esito::Fallito;
}

// One attempt at the condominium: Fallito when a step failed, Interrotto when
// a check found the interruption confirmed (what was written stays).
Esecuzione::Esito Esecuzione::Tentativo(Importazione& imp, int prima) {
    for (const Voce& voce : Tabella(archivio_.tipo())) {
        bool riuscito = true;
        switch (voce.cosa) {
        case Voce::Check:
            if (finestra_.Check()) return Esito::Interrotto;
            break;
        case Voce::Bar: Barra(1); break;
        case Voce::Estensione: imp.Estensione = archive::Estensione(imp.Codice); break;
        case Voce::Righe:
            report_.Ritira(prima);
            imp.righe = report_.ReportRighe_Aggiungi(archivio_.tipo(), imp.Codice);
            break;
        case Voce::Elimina: riuscito = Elimina(imp); break;
        case Voce::Esegui: riuscito = Esegui(imp, voce.passo); break;
        }
        if (!riuscito) return Esito::Fallito;
    }
    return Esito::Importato;
}

Esistenza Esecuzione::Esiste(Importazione& imp, bool Elimina) {
    Esistenza esito = Esistenza::Fallita;
    data::RunSteps({QStringLiteral("ChkExist_Condominio")}, {[&] { esito = passi_.ChkExist_Condominio(imp, Elimina); }});
    return esito;
}

// The earlier copy goes, the pause follows whatever happened, and the copy
// must be gone.
bool Esecuzione::Elimina(Importazione& imp) {
    const Esistenza eliminata = Esiste(imp, true);
    Attendi(kPausaReimportazione);
    return eliminata != Esistenza::Fallita && Esiste(imp, false) == Esistenza::Assente;
}

// A step's error that escaped it is reported under its name and fails it.
bool Esecuzione::Esegui(Importazione& imp, Passo passo) {
    bool riuscito = false;
    data::RunSteps({NomePasso(passo)}, {[&] { riuscito = passi_.Passi.at(passo)(imp); }});
    // Whatever the pace held back, the step's counts show exact once it ends.
    report_.Mostra();
    if (!riuscito) return false;
    for (QString Importazione::*chiave : Chiavi(passo))
        if ((imp.*chiave).trimmed().isEmpty()) return false;
    return true;
}

void Esecuzione::Barra(int passi) {
    PassiEseguiti += passi;
    finestra_.Generale(static_cast<int>(100LL * PassiEseguiti / PassiTotali));
}

}  // namespace imports
