/*
 * Prints the ticked unit meters of the selection tree, either as one table per staircase or as
 * receipts grouped by unit. Control goes down from the tree's roots to their staircases and then
 * to the meters of each, asking at each level whether to stop. The meter loop knows nothing of the
 * layout: it calls the Righe_ methods at the start, for each ticked meter and at the end, and they
 * choose the mode. Between those calls, members remember whether a table is open and which meters
 * still wait for their receipt.
 */
#include "reports/sheets/frmHydRptLetturista.h"

#include "data/Conversions.h"
#include "data/PrimoProprietario.h"
#include "data/Steps.h"
#include "data/ui/Frmt.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/TreeView.h"
#include "platform/printer/Preview.h"
#include "registry/state/CurrentIds.h"
#include "reports/PageHeader.h"
#include "reports/PageSetup.h"
#include "reports/SelectionTree.h"

#include <QPlainTextEdit>
#include <QProgressBar>

namespace reports::sheets {

namespace {

ReportDesign Design() {
    ReportDesign design;
    design.caption = QStringLiteral("Stampa il tabulato per il letturista");
    design.titles = {QStringLiteral("Selezione"), QStringLiteral("Nota di piè di pagina")};
    design.titleTops = {0};
    return design;
}

}  // namespace

// The base class is constructed before the members, so the preview's document can already be
// handed to pagina_ here.
frmHydRptLetturista::frmHydRptLetturista(const frmHydRptLetturistaState& state, QWidget* parent)
    : ReportWindow(Design(), parent),
      StampaRicevute(state.StampaRicevute),
      StampaTabulato(state.StampaTabulato),
      pagina_(vspRpt()->document(), print::DueAPagina::Linea::UltimoBlocco) {
    IdTreeView = QStringLiteral("20");
}

QString frmHydRptLetturista::ModeCaption() const {
    // If both modes are set, the sheet wins, as it does in Anteprima_Intestazione and
    // Righe_Misuratore.
    if (StampaTabulato) return QStringLiteral("Tabulato per il letturista");
    if (StampaRicevute) return QStringLiteral("Ricevute di avvenuta lettura");
    return {};
}

// Returns true for an error, after telling the user, and false when the preview may go ahead.
bool frmHydRptLetturista::Anteprima_CheckError() {
    if (Tvw_IsChecked(*tvwRpt, true)) return false;
    dialogs::MsgBox(QStringLiteral("Selezionare almeno una voce di ultimo livello"), dialogs::Buttons::Ok,
                    dialogs::Icon::Critical);
    return true;
}

// The sheet gives its note to the page setup at once, while the receipts keep theirs in a member
// together with the addresses, because each receipt is laid out later.
void frmHydRptLetturista::Anteprima_Intestazione() {
    if (StampaTabulato) {
        ImpostaPaginaStampa(vspRpt()->document(), txtNota->toPlainText());
    } else if (StampaRicevute) {
        IndirizzoCondominio = GetIndirizzoCondominio();
        IndirizzoAmministratore = GetIndirizzoAmministratore();
        NotaPiePagina = txtNota->toPlainText();
    }
}

void frmHydRptLetturista::ImpostaPaginaPredefinita() {
    printer::Document& doc = vspRpt()->document();
    const bool ricevute = StampaRicevute;
    const QColor window = palette().color(QPalette::Window);
    // A default-constructed Settings supplies the brush and text values, so they go back to the
    // printer defaults without being repeated here.
    const printer::Settings neutral;
    ImpostaPaginaComune(doc, window);
    ImpostaOgni({
        [&] { doc.setOrientation(printer::Portrait); },
        [&] { doc.setMarginLeft("1 cm"); },
        [&] { doc.setMarginRight("1 cm"); },
        [&] { doc.setMarginTop(ricevute ? "0.5 cm" : "1.5 cm"); },
        [&] { doc.setMarginBottom(ricevute ? "0 cm" : "1 cm"); },
        [&] { doc.setPageBorder(ricevute ? 0 : 3); },
        [&] { doc.setPenColor(0); },
        [&] { doc.setPenWidth(0); },
        [&] { doc.setIndentFirst(0); },
        [&] { doc.setIndentLeft(0); },
        [&] { doc.setIndentRight(0); },
        [&] { doc.setBrushStyle(neutral.BrushStyle); },
        [&] { doc.setBrushColor(neutral.BrushColor); },
        [&] { doc.setTextColor(neutral.TextColor); },
        [&] { doc.setTextAlign(neutral.TextAlign); },
    });
    FontSizePerc = 0;
}

void frmHydRptLetturista::Progresso() { data::ProgressStep(*pbarRpt, ProgressValue, ProgressMax); }

void frmHydRptLetturista::Anteprima_LeggiLetture() {
    ProgressValue = 0;
    // Starts with the roots and grows as rows are read: 2 roots, then 3 staircases and 4 meters
    // under the first, make the maximum 2, 5 and 9.
    ProgressMax = Tvw_GetRootCount(*tvwRpt);
    PrimaIntestazione = true;
    data::ProgressReset(*pbarRpt);
    for (int index = 0; index < tvwRpt->topLevelItemCount(); ++index) {
        if (Yield()) return;
        Progresso();
        Anteprima_LeggiScale(forms::TreeView::Key(*tvwRpt->topLevelItem(index)));
    }
}

void frmHydRptLetturista::Anteprima_LeggiScale(const QString& chiave) {
    std::vector<RigaScala> scale;
    if (data::RunSteps({QStringLiteral("Anteprima_LeggiScale")},
                       {[&] { scale = LeggiScale(registry::frmAnaCondominio().IdCondominio, chiave); }}) ==
        data::StepsEnd::Left)
        return;
    ProgressMax += int(scale.size());
    for (const RigaScala& scala : scale) {
        if (Yield()) return;
        Progresso();
        Anteprima_LeggiMisuratori(scala);
    }
}

// Every meter row counts one step, printed or not. A failure left with
// Termina, like an interruption, closes the staircase with what it printed;
// the run goes on with the next staircase.
void frmHydRptLetturista::Anteprima_LeggiMisuratori(const RigaScala& scala) {
    const data::Trap trap{QStringLiteral("Anteprima_LeggiMisuratori")};
    std::vector<RigaMisuratore> righe;
    if (data::RunSteps(trap, {[&] { righe = LeggiMisuratori(scala.IdScala); }}) == data::StepsEnd::Left) return;
    ProgressMax += int(righe.size());
    Righe_Inizio();
    for (const RigaMisuratore& riga : righe) {
        // Break and not return, so that Righe_Fine below still closes an open table or prints the
        // waiting receipt.
        if (Yield()) break;
        Progresso();
        if (Tvw_Tick(*tvwRpt, ChiaveMisuratore(scala, riga)) != Tick::Ticked) continue;
        MisuratoreStampato misuratore;
        if (data::RunSteps(trap, {[&] { misuratore = Anteprima_Misuratore(scala, riga); },
                                  [&] { Righe_Misuratore(scala, misuratore); }}) == data::StepsEnd::Left)
            break;
    }
    // Closing can fail too; Righe_Abbandona then clears the state so that the next staircase does
    // not inherit it.
    if (data::RunSteps(trap, {[&] { Righe_Fine(); }}) == data::StepsEnd::Left) Righe_Abbandona();
}

MisuratoreStampato frmHydRptLetturista::Anteprima_Misuratore(const RigaScala& scala, const RigaMisuratore& riga) {
    return {riga, LetturaPrecedente(scala, riga), data::GetPrimoProprietario(riga.IdUnitaImmobiliare, false)};
}

void frmHydRptLetturista::Righe_Inizio() {
    tabulatoIniziato_ = false;
    ricevuta_.clear();
    pagina_.NuovaSerie();
}

void frmHydRptLetturista::Righe_Misuratore(const RigaScala& scala, const MisuratoreStampato& misuratore) {
    if (StampaTabulato) {
        // The heading and table wait for the first ticked meter, so a staircase with none prints
        // nothing. PrimaIntestazione is true only for the first heading of the run.
        if (!tabulatoIniziato_) {
            Tabulato_Intestazione(scala, PrimaIntestazione);
            PrimaIntestazione = false;
            Tabulato_IniziaTabella();
            tabulatoIniziato_ = true;
        }
        const RigaMisuratore& riga = misuratore.riga;
        vspRpt()->document().AddRow(FormatoTabella,
                                    {data::CnvNullInStr(riga.Interno), misuratore.Proprietario,
                                     data::CnvNullInStr(riga.Ambiente), data::CnvNullInStr(riga.Matricola),
                                     misuratore.LetturaPrecedente, QStringLiteral(" "), QStringLiteral(" ")});
        return;
    }
    // A change of unit completes the waiting receipt. For meters of units A, A, B, the third one
    // prints A's receipt with two meters and then starts B's. This relies on the meters of a unit
    // arriving one after another.
    if (!ricevuta_.empty() && ricevuta_.front().riga.IdUnitaImmobiliare != misuratore.riga.IdUnitaImmobiliare)
        Ricevuta_Stampa();
    // Kept in a member because Righe_Fine, which prints the last receipt, is not given the
    // staircase.
    scalaRicevuta_ = scala;
    ricevuta_.push_back(misuratore);
}

// The last unit has no following meter to trigger its receipt, so it is printed here. A sheet
// without ticked meters has no open table and nothing to close.
void frmHydRptLetturista::Righe_Fine() {
    if (StampaTabulato) {
        if (tabellaAperta_) Tabulato_ChiudiTabella();
    } else if (!ricevuta_.empty()) {
        Ricevuta_Stampa();
    }
}

// Waiting meters are dropped unprinted. The flag is cleared before EndTable, so the table no
// longer counts as open even if that call fails.
void frmHydRptLetturista::Righe_Abbandona() {
    ricevuta_.clear();
    if (!tabellaAperta_) return;
    tabellaAperta_ = false;
    vspRpt()->document().EndTable();
}

float frmHydRptLetturista::Size(double points) const { return float(AumentaPercentuale(points, FontSizePerc)); }

// Sets all four attributes on each call, so no style carries over from the text printed before.
void frmHydRptLetturista::Font(bool bold, bool italic, double points) {
    printer::Document& doc = vspRpt()->document();
    doc.setFontBold(bold);
    doc.setFontItalic(italic);
    doc.setFontUnderline(false);
    doc.setFontSize(Size(points));
}

}  // namespace reports::sheets
