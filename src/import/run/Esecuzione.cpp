#include "import/run/Esecuzione.h"

#include "data/ReportError.h"
#include "data/Steps.h"
#include "data/Transazione.h"
#include "import/archive/ConfigPath.h"
#include "import/run/Attesa.h"
#include "import/run/Tabella.h"
#include "platform/dialogs/DialogService.h"

#include <algorithm>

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
        if (finestra_.flagInterrompi()) break;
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
        if (Condominio(imp.Codice) == Esito::Interrotto) break;
    }
    return Fine::Finita;
}

// Riprova after a failure that lost the condominium's transaction imports it
// again from the start, its report rows and bar steps in place of those of
// the failed attempt.
Esecuzione::Esito Esecuzione::Condominio(const QString& Codice) {
    const int righe = report_.rowCount();
    const int eseguiti = PassiEseguiti;
    for (;;) {
        const Esito esito = Tentativo(Codice);
        if (esito != Esito::DaRipetere) return esito;
        report_.Ritira(righe);
        PassiEseguiti = eseguiti;
        Barra(0);
    }
}

Esecuzione::Esito Esecuzione::Tentativo(const QString& Codice) {
    Importazione imp(archivio_, report_, finestra_);
    imp.Codice = Codice;
    imp.Fornitore = fornitore_;
    std::optional<data::Transazione> transazione;
    const QList<Voce>& tabella = Tabella(archivio_.tipo());
    for (int i = 0; i < tabella.size(); ++i) {
        const Voce& voce = tabella[i];
        bool riuscito = true;
        try {
            switch (voce.cosa) {
            case Voce::Check:
                if (finestra_.Check()) {
                    Conferma(imp, transazione);
                    return Esito::Interrotto;
                }
                break;
            case Voce::Bar: Barra(1); break;
            case Voce::Estensione: imp.Estensione = archive::Estensione(Codice); break;
            case Voce::Righe: imp.righe = report_.ReportRighe_Aggiungi(archivio_.tipo(), Codice); break;
            case Voce::Elimina:
                transazione.emplace();
                riuscito = Elimina(imp);
                break;
            case Voce::Esegui: riuscito = Esegui(imp, voce.passo); break;
            }
        } catch (const data::UnitLost& perso) {
            // The step's failure has been shown; the condominium is lost whole.
            transazione.reset();
            if (perso.action == data::Action::Retry) return Esito::DaRipetere;
            riuscito = false;
        }
        if (!riuscito) {
            transazione.reset();
            report_.Segna(imp.righe);
            Barra(int(std::count_if(tabella.begin() + i, tabella.end(),
                                    [](const Voce& v) { return v.cosa == Voce::Bar; })));
            return Esito::Fallito;
        }
    }
    return Conferma(imp, transazione);
}

// The condominium's rows stay only when their commit goes through. One the
// disk refuses (full, failing) has rolled the whole condominium back: the
// error is shown, its rows marked as not imported, and the run imports it
// again on Riprova, stops on Termina, or goes on with the next condominium.
Esecuzione::Esito Esecuzione::Conferma(Importazione& imp, std::optional<data::Transazione>& transazione) {
    if (!transazione) return Esito::Importato;
    try {
        transazione->Commit();
        return Esito::Importato;
    } catch (...) {
        report_.Segna(imp.righe);
        switch (data::ActionOf(data::ReportError(QStringLiteral("Importa_Esegui"), std::current_exception()))) {
        case data::Action::Retry: return Esito::DaRipetere;
        case data::Action::Leave: return Esito::Interrotto;
        case data::Action::Next: break;
        }
        return Esito::Fallito;
    }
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
