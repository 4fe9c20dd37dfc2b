/*
 * Runs the preview of the apportionment summaries, by year or by ticked readings, as two mode
 * flags decide. A run first checks the ticks in the tree, then walks its root items; for each one
 * Riepilogo_Anno or Riepilogo_ASelezione hands finished summaries to a callback that stores them
 * in Riepilogo and prints them. The table callbacks given to tabella_ read that same member, so it
 * must be filled before printing starts. Page defaults and progress are kept here too.
 */
#include "reports/sheets/frmHydRptRiepilogo.h"

#include "data/ui/Frmt.h"
#include "data/ui/MainForm.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/TreeView.h"
#include "platform/printer/Preview.h"
#include "reports/PageHeader.h"
#include "reports/PageSetup.h"
#include "reports/SelectionTree.h"
#include "reports/sheets/core/RiepilogoDati.h"

#include <QPlainTextEdit>
#include <QProgressBar>

namespace reports::sheets {

namespace {

ReportDesign Design() {
    ReportDesign design;
    design.caption = QStringLiteral("Riepilogo per anno delle ripartizioni");
    design.titles = {QStringLiteral("Selezione"), QStringLiteral("Nota di piè di pagina")};
    design.titleTops = {0};
    design.previewTop = 60;
    return design;
}

// Returns true because Anteprima_CheckError reports a refusal as true, so a check can show its
// message and leave in one statement.
bool Refuse(const QString& text) {
    dialogs::MsgBox(text, dialogs::Buttons::Ok, dialogs::Icon::Critical);
    return true;
}

}  // namespace

frmHydRptRiepilogo::frmHydRptRiepilogo(const frmHydRptRiepilogoState& state, QWidget* parent)
    : ReportWindow(Design(), parent),
      RaggruppaPerAnno(state.RaggruppaPerAnno),
      RaggruppaASelezione(state.RaggruppaASelezione),
      tabella_(
          vspRpt()->document(), flagFineTabella, [this] { Riepilogo_StampaIntestazioneTabella(); },
          [this] { Riepilogo_StampaImpostaCorpo(); }) {
    // Set once here; Riepilogo_Misuratori carries this function over each time it resets the
    // counter.
    avanzamento_.Mostra = [this](int value, int max) { data::ProgressStep(*pbarRpt, value, max, true); };
}

QString frmHydRptRiepilogo::ModeCaption() const {
    if (RaggruppaPerAnno) return QStringLiteral("Riepilogo delle ripartizioni per anno");
    if (RaggruppaASelezione) return QStringLiteral("Riepilogo delle ripartizioni a selezione");
    return {};
}

TreeLoadArgs frmHydRptRiepilogo::LoadArgs() const {
    if (RaggruppaASelezione) return {true, false, true, true};
    return {true, true, true, false};
}

void frmHydRptRiepilogo::BeforeTreeLoad() {
    // With neither flag set the id is empty.
    IdTreeView = RaggruppaPerAnno ? QStringLiteral("25") : RaggruppaASelezione ? QStringLiteral("30") : QString();
}

bool frmHydRptRiepilogo::Anteprima_CheckError() {
    if (!Tvw_IsChecked(*tvwRpt, true)) return Refuse(QStringLiteral("Selezionare almeno una voce di ultimo livello"));
    // The limit itself is accepted; only a count above MaxLetture is refused. The yearly mode has
    // no such limit.
    if (RaggruppaASelezione && Tvw_GetCheckedCount(*tvwRpt, true) > MaxLetture)
        return Refuse(QStringLiteral("Non selezionare più di %1 letture").arg(MaxLetture));
    return false;
}

void frmHydRptRiepilogo::Anteprima_Intestazione() { ImpostaPaginaStampa(vspRpt()->document(), txtNota->toPlainText()); }

void frmHydRptRiepilogo::Riepilogo_Misuratori() {
    const int radici = Tvw_GetRootCount(*tvwRpt);
    // The new value is built before it is assigned, so the display function survives the reset of
    // position and maximum.
    avanzamento_ = {0, radici, avanzamento_.Mostra};
    // Lets the first staircase of the run print its title without opening a new page.
    PrimaIntestazione = true;
    data::ProgressReset(*pbarRpt);
    const Contesto contesto{RaggruppaPerAnno ? Raggruppamento::PerAnno : Raggruppamento::ASelezione,
                            data::frmMain().IdCondominio(),
                            [this](const QString& chiave) -> std::optional<bool> {
                                // Three answers: no value for a key the tree does not hold, true
                                // for a ticked item, false for any other tick state.
                                const Tick tick = Tvw_Tick(*tvwRpt, chiave);
                                if (tick == Tick::Missing) return std::nullopt;
                                return tick == Tick::Ticked;
                            },
                            &avanzamento_};
    // The summary is copied into the member first, since the title, heading and totals are all
    // printed from there.
    const Stampa stampa = [this](const RiepMisuratore& riepilogo) {
        Riepilogo = riepilogo;
        Riepilogo_Stampa();
    };
    for (int indice = 0; indice < radici; ++indice) {
        // Leaves between two roots; the summaries already printed stay in the document.
        if (Yield()) break;
        avanzamento_.Passo();
        const QString chiave = forms::TreeView::Key(*tvwRpt->topLevelItem(indice));
        if (RaggruppaPerAnno)
            Riepilogo_Anno(contesto, chiave, stampa);
        else
            Riepilogo_ASelezione(contesto, chiave, stampa);
    }
}

void frmHydRptRiepilogo::ImpostaPaginaPredefinita() {
    printer::Document& doc = vspRpt()->document();
    const QColor window = palette().color(QPalette::Window);
    // The common settings come first so that the margins, orientation and border below have the
    // last word.
    ImpostaPaginaComune(doc, window);
    ImpostaOgni({
        [&] { doc.setOrientation(printer::Portrait); },
        [&] { doc.setTextAlign(0); },
        [&] { doc.setMarginLeft("0.8 cm"); },
        [&] { doc.setMarginRight("0.8 cm"); },
        [&] { doc.setMarginTop("1.5 cm"); },
        [&] { doc.setMarginBottom("1.5 cm"); },
        [&] { doc.setPageBorder(3); },
    });
    // The title, heading and body sizes all pass through AumentaPercentuale with this value, so
    // resetting it affects the whole printout.
    FontSizePerc = 0;
}

}  // namespace reports::sheets
