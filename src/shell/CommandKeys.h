#pragma once
#include <QString>

namespace shell {

// The commands of the menus and the toolbar, each resolved once from its key
// (the menu's caption, "." and the item's caption, "&" removed, compared
// without regard to case; the items of "S&trumenti" and "&?" by their caption
// alone) when the items and buttons are built.
enum class Command {
    None,
    FileChiudi, FileMenuPrincipale, FileEsportaRtf, FileEsportaHtml, FileImpostaStampante, FileImpostaMargini,
    FileAnteprimaDiStampa, FileStampa, FileEsci,
    RecordNuovo, RecordSalva, RecordElimina, RecordAnnulla, RecordVaiAlPrimo, RecordVaiAlPrecedente,
    RecordVaiAlSuccessivo, RecordVaiAllUltimo, RecordTrova, RecordVisualizzaElenco, RecordInviaAExcel,
    OrdinamentoImpostaCampi, OrdinamentoCrescente, OrdinamentoDecrescente,
    AlberoRicostruisci, AlberoEspandiUnLivello, AlberoEspandiRamo, AlberoEspandiTutto, AlberoComprimiUnLivello,
    AlberoTaglia, AlberoCopia, AlberoIncolla, AlberoElimina, AlberoRichiamaMascheraDati,
    AnteprimaPrimaPagina, AnteprimaPaginaPrecedente, AnteprimaPaginaSuccessiva, AnteprimaUltimaPagina,
    AnteprimaVaiAPagina, AnteprimaAggiorna, AnteprimaPredefinita, AnteprimaColoreIntestazione,
    AnteprimaColoreTesto, AnteprimaColoreSfondo, AnteprimaTrova, AnteprimaTrovaSuccessivo,
    AnteprimaIngrandisciCarattere, AnteprimaRiduciCarattere, AnteprimaTipoCarattere, AnteprimaPercentualeCarattere,
    ZoomPaginaIntera, ZoomLarghezza, ZoomDuePagine, ZoomPagineMultiple, Zoom150, Zoom100, Zoom75, Zoom50, Zoom25,
    PrincipaleSceltaCondominio, PrincipaleNuovoCondominio,
    StrumentiStampaFinestraAttiva,
    FinestraSovrapponi, FinestraDisponiVerticalmente, FinestraDisponiOrizzontalmente, FinestraDisponiIcone,
    InfoSommario, InfoCercaArgomento, InfoUsoDellaGuida, InfoInformazioniSu,
};

// The command a key names; None for a key that names none.
Command ResolveCommand(const QString& key);

}  // namespace shell
