/*
 * Turns the text key of a menu item or toolbar button into its Command. A fixed list pairs
 * commands with keys; on first use it is turned into a hash of lower-case keys, and each lookup
 * brings the asked key into the same form before searching. The list and the menu captions must
 * therefore agree in everything but case and access keys.
 */
#include "shell/CommandKeys.h"

#include "shell/MenuItems.h"

#include <QHash>
#include <QList>
#include <utility>

namespace shell {

namespace {

// The one place where keys are spelled out. The menu's part tells equal captions apart, as in
// "Record.Elimina" and "Albero.Elimina". Dots, spaces and accents count: "Anteprima.Vai a
// pagina..." is found only with its three dots. A command added to the enum needs an entry here
// too, or no key resolves to it.
const QList<std::pair<Command, const char*>>& Keys() {
    static const QList<std::pair<Command, const char*>> keys = {
        {Command::FileChiudi, "File.Chiudi"},
        {Command::FileMenuPrincipale, "File.Menu principale"},
        {Command::FileEsportaRtf, "File.Esporta come RTF..."},
        {Command::FileEsportaHtml, "File.Esporta come HTML..."},
        {Command::FileImpostaStampante, "File.Imposta stampante"},
        {Command::FileImpostaMargini, "File.Imposta margini"},
        {Command::FileAnteprimaDiStampa, "File.Anteprima di stampa"},
        {Command::FileStampa, "File.Stampa"},
        {Command::FileEsci, "File.Esci"},
        {Command::RecordNuovo, "Record.Nuovo"},
        {Command::RecordSalva, "Record.Salva"},
        {Command::RecordElimina, "Record.Elimina"},
        {Command::RecordAnnulla, "Record.Annulla"},
        {Command::RecordVaiAlPrimo, "Record.Vai al primo"},
        {Command::RecordVaiAlPrecedente, "Record.Vai al precedente"},
        {Command::RecordVaiAlSuccessivo, "Record.Vai al successivo"},
        {Command::RecordVaiAllUltimo, "Record.Vai all'ultimo"},
        {Command::RecordTrova, "Record.Trova"},
        {Command::RecordVisualizzaElenco, "Record.Visualizza elenco"},
        {Command::RecordInviaAExcel, "Record.Invia a Excel"},
        {Command::OrdinamentoImpostaCampi, "Ordinamento rapido.Imposta campi"},
        {Command::OrdinamentoCrescente, "Ordinamento rapido.Crescente"},
        {Command::OrdinamentoDecrescente, "Ordinamento rapido.Decrescente"},
        {Command::AlberoRicostruisci, "Albero.Ricostruisci"},
        {Command::AlberoEspandiUnLivello, "Albero.Espandi un livello"},
        {Command::AlberoEspandiRamo, "Albero.Espandi ramo"},
        {Command::AlberoEspandiTutto, "Albero.Espandi Tutto"},
        {Command::AlberoComprimiUnLivello, "Albero.Comprimi un livello"},
        {Command::AlberoTaglia, "Albero.Taglia"},
        {Command::AlberoCopia, "Albero.Copia"},
        {Command::AlberoIncolla, "Albero.Incolla"},
        {Command::AlberoElimina, "Albero.Elimina"},
        {Command::AlberoRichiamaMascheraDati, "Albero.Richiama maschera dati"},
        {Command::AnteprimaPrimaPagina, "Anteprima.Prima pagina"},
        {Command::AnteprimaPaginaPrecedente, "Anteprima.Pagina precedente"},
        {Command::AnteprimaPaginaSuccessiva, "Anteprima.Pagina successiva"},
        {Command::AnteprimaUltimaPagina, "Anteprima.Ultima pagina"},
        {Command::AnteprimaVaiAPagina, "Anteprima.Vai a pagina..."},
        {Command::AnteprimaAggiorna, "Anteprima.Aggiorna"},
        {Command::AnteprimaPredefinita, "Anteprima.Predefinita"},
        {Command::AnteprimaColoreIntestazione, "Anteprima.Colore intestazione e piè di pagina"},
        {Command::AnteprimaColoreTesto, "Anteprima.Colore testo"},
        {Command::AnteprimaColoreSfondo, "Anteprima.Colore sfondo"},
        {Command::AnteprimaTrova, "Anteprima.Trova"},
        {Command::AnteprimaTrovaSuccessivo, "Anteprima.Trova successivo"},
        {Command::AnteprimaIngrandisciCarattere, "Anteprima.Ingrandisci carattere"},
        {Command::AnteprimaRiduciCarattere, "Anteprima.Riduci carattere"},
        {Command::AnteprimaTipoCarattere, "Anteprima.Tipo carattere"},
        {Command::AnteprimaPercentualeCarattere, "Anteprima.Percentuale carattere"},
        {Command::ZoomPaginaIntera, "Zoom.Pagina intera"},
        {Command::ZoomLarghezza, "Zoom.Larghezza"},
        {Command::ZoomDuePagine, "Zoom.Due pagine"},
        {Command::ZoomPagineMultiple, "Zoom.Pagine multiple"},
        {Command::Zoom150, "Zoom.150%"},
        {Command::Zoom100, "Zoom.100%"},
        {Command::Zoom75, "Zoom.75%"},
        {Command::Zoom50, "Zoom.50%"},
        {Command::Zoom25, "Zoom.25%"},
        {Command::PrincipaleSceltaCondominio, "Principale.Scelta condominio"},
        {Command::PrincipaleNuovoCondominio, "Principale.Nuovo condominio"},
        {Command::StrumentiStampaFinestraAttiva, "Stampa finestra attiva"},
        {Command::FinestraSovrapponi, "Finestra.Sovrapponi"},
        {Command::FinestraDisponiVerticalmente, "Finestra.Disponi verticalmente"},
        {Command::FinestraDisponiOrizzontalmente, "Finestra.Disponi orizzontalmente"},
        {Command::FinestraDisponiIcone, "Finestra.Disponi icone"},
        {Command::InfoSommario, "Sommario"},
        {Command::InfoCercaArgomento, "Cerca argomento"},
        {Command::InfoUsoDellaGuida, "Uso della guida"},
        {Command::InfoInformazioniSu, "Informazioni su..."},
    };
    return keys;
}

}  // namespace

// Both sides are compared in lower case and without access keys. For example "&File.&Chiudi"
// becomes "File.Chiudi", then "file.chiudi", and gives FileChiudi.
Command ResolveCommand(const QString& key) {
    // Built by the first call and kept for the life of the program; later calls only search it.
    static const QHash<QString, Command> byKey = [] {
        QHash<QString, Command> table;
        // The keys are read as UTF-8 because some hold accented letters, such as "piè". Two
        // entries that differ only in case would share one slot, and the later one would replace
        // the earlier, so each key must be unique once lowered.
        for (const auto& [command, text] : Keys()) table.insert(QString::fromUtf8(text).toLower(), command);
        return table;
    }();
    // A key absent from the table gives None rather than an error, so a caption changed in the
    // menus but not in the list loses its command without any message.
    return byKey.value(StripAccessKeys(key).toLower(), Command::None);
}

}  // namespace shell
