/*
 * Maps menu command keys to the windows they open. A fixed table ties a key to a registered window
 * name, an open kind and the values preset on the window. A caller looks a key up with FindOpener
 * and hands the row it gets to Open, which passes the row's three parts on to the window registry.
 * The table is built once and not changed afterwards, so rows can be passed around by address.
 */
#include "shell/Openers.h"

#include "shell/MenuItems.h"

namespace shell {

namespace {

using data::OpenKind;

// Must be constructed before the first OpenerTable() call, because the rows copy it; a static
// initializer in another source file must not ask for the table.
const QString kAll = QStringLiteral("*");

// The preset's value is the text "*", where On below stores a boolean true.
data::Preset All(const char* name) { return {QString::fromUtf8(name), kAll}; }
data::Preset On(const char* name) { return {QString::fromUtf8(name), true}; }

}  // namespace

const QList<Opener>& OpenerTable() {
    // Built on the first call and kept until the program ends, which keeps the pointers from
    // FindOpener valid. A row that stops after the window name gets OpenOrFocus and no presets.
    // Several keys may share a window and differ in kind and preset: "Principale.Ripartizione"
    // focuses or opens frmHydRptRipartizione with StampaTabulato true, while "Principale.Bollette"
    // asks for a second instance of it with StampaRicevute true.
    static const QList<Opener> table = {
        {"Principale.Unità immobiliari", "frmAnaUnitaImmobiliare", OpenKind::OpenOrFocus,
         {All("IdPalazzina"), All("IdScala")}},
        {"Principale.Fatture", "frmHydFattura"},
        {"Principale.Letture", "frmHydLettura"},
        {"Principale.Ripartizione", "frmHydRptRipartizione", OpenKind::OpenOrFocus, {On("StampaTabulato")}},
        {"Principale.Bollette", "frmHydRptRipartizione", OpenKind::SecondInstance, {On("StampaRicevute")}},
        {"Anagrafiche.Amministratore", "frmAnaAmministratore", OpenKind::ShowDirect},
        {"Anagrafiche.Condominio", "frmAnaCondominio"},
        {"Anagrafiche.Palazzine", "frmAnaPalazzina", OpenKind::OpenOrFocus, {All("IdPalazzina")}},
        {"Anagrafiche.Scale", "frmAnaScala", OpenKind::OpenOrFocus, {All("IdPalazzina"), All("IdScala")}},
        {"Anagrafiche.Unità immobiliari", "frmAnaUnitaImmobiliare", OpenKind::OpenOrFocus,
         {All("IdPalazzina"), All("IdScala")}},
        {"Anagrafiche.Proprietari/inquilini", "frmAnaAnagrafica", OpenKind::OpenOrFocus, {All("IdAnagrafica")}},
        {"Anagrafiche.Valori Millesimali", "frmAnaMillesimi"},
        {"Anagrafiche.Fornitori", "frmAnaFornitore"},
        {"Impostazioni.Tabelle millesimali", "frmAnaTabellaMillesimale"},
        {"Impostazioni.Gruppo catastale", "frmAnaGruppoCatastale", OpenKind::OpenOrFocus, {All("IdGruppoCatastale")}},
        {"Impostazioni.Categoria catastale", "frmAnaCategoriaCatastale", OpenKind::OpenOrFocus,
         {All("IdGruppoCatastale"), All("IdCategoriaCatastale")}},
        {"Vista ad albero per....Condominio", "frmTreeView", OpenKind::NewEachTime, {{"Tvw_IdTreeView", "0"}}},
        {"Acqua.Fornitore", "frmHydFornitore"},
        {"Acqua.Misuratore generale", "frmHydMisuratoreGenerale"},
        {"Acqua.Misuratori delle unità immobiliari", "frmHydMisuratore"},
        {"Acqua.Impegni minimi", "frmHydImpegnoMinimo"},
        {"Acqua.Fatture", "frmHydFattura"},
        {"Acqua.Lettura dei consumi", "frmHydLettura"},
        {"Impostazioni.Ambienti", "frmHydAmbiente"},
        {"Impostazioni.Fasce", "frmHydFasciaDefault"},
        {"Impostazioni.Canoni", "frmHydCanoneDefault"},
        {"Stampe.Tabulato per il letturista", "frmHydRptLetturista", OpenKind::OpenOrFocus, {On("StampaTabulato")}},
        {"Stampe.Ricevute di avvenuta lettura", "frmHydRptLetturista", OpenKind::SecondInstance,
         {On("StampaRicevute")}},
        {"Stampe.Ripartizione...", "frmHydRptRipartizione", OpenKind::OpenOrFocus, {On("StampaTabulato")}},
        {"Stampe.Bollette di ripartizione", "frmHydRptRipartizione", OpenKind::SecondInstance,
         {On("StampaRicevute")}},
        {"Riepilogo delle ripartizioni.Per anno", "frmHydRptRiepilogo", OpenKind::OpenOrFocus,
         {On("RaggruppaPerAnno")}},
        {"Riepilogo delle ripartizioni.A selezione", "frmHydRptRiepilogo", OpenKind::SecondInstance,
         {On("RaggruppaASelezione")}},
        {"Opzioni...", "frmOpzioni", OpenKind::ModalThenOpenUltimoCondominio},
        {"Converti valuta", "frmConvertiValuta"},
        {"Password di accesso", "frmPassword", OpenKind::Modal, {On("EditPassword")}},
        {"Importa archivi da DORVA5", "frmHydImportaDorva5", OpenKind::ModalThenOpenUltimoCondominio},
        {"Importa archivi da HYDROVA5", "frmHydImportaHydrova5", OpenKind::ModalThenOpenUltimoCondominio},
    };
    return table;
}

const Opener* FindOpener(const QString& key) {
    // Only the wanted key is stripped, so the keys in the table must be written without "&".
    const QString wanted = StripAccessKeys(key);
    // A linear search in which the first match wins, so a later row with a key already used above
    // would never be reached.
    for (const Opener& opener : OpenerTable())
        if (opener.Key.compare(wanted, Qt::CaseInsensitive) == 0) return &opener;
    return nullptr;
}

// The kind and the presets travel with the window name, so callers need not treat modal or
// second-instance rows differently.
bool Open(const Opener& opener) { return data::Windows().Open(opener.Window, opener.Kind, opener.Presets); }

}  // namespace shell
