#include "reports/frmHydRptRipartizione.h"

#include "data/Conversions.h"
#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/ui/Frmt.h"
#include "data/ui/MainForm.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/TreeView.h"
#include "platform/printer/Preview.h"
#include "reports/BolletteRipartizione.h"
#include "reports/ContestoStampa.h"
#include "reports/SelectionTree.h"
#include "reports/TabulatoRipartizione.h"

#include <QRadioButton>


// The run of the apportionment window: every reading of the tree checked,
// apportioned by the engine behind the gate, and printed.
namespace reports {

void frmHydRptRipartizione::Ripartizione_Letture() {
    const int readings = Tvw_GetRootCount(*tvwRpt);
    // The bar keeps its range; it shows the share of the steps done, which a
    // growing total moves back, at the pace of the progress display.
    avanzamento_ = engine::Avanzamento{
        0, readings, [this](int value, int max) { data::ProgressStep(*pbarRpt, value, max, true); }};
    data::ProgressReset(*pbarRpt);
    printer::Document& doc = vspRpt()->document();
    contesto_ = std::make_unique<ContestoStampa>(ContestoStampa{
        doc, FontSizePerc, data::frmMain().Menu_GetChecked(data::CheckedMenu::mnAnteprimaBordoTabellaItem),
        avanzamento_, [this] { return Yield(); }});
    if (StampaTabulato) tabulato_ = std::make_unique<TabulatoRipartizione>(*contesto_, flagFineTabella);
    if (StampaRicevute)
        bollette_ = std::make_unique<BolletteRipartizione>(
            *contesto_, BolletteRipartizione::Testi{IndirizzoCondominio, IndirizzoAmministratore, NotaPiePagina});
    for (int index = 0; index < readings; ++index) {
        if (Yield()) break;
        avanzamento_.Passo();
        Ripartizione_Lettura(*tvwRpt->topLevelItem(index));
    }
    tabulato_.reset();
    bollette_.reset();
    contesto_.reset();
    data::ProgressReset(*pbarRpt);
}

void frmHydRptRipartizione::NuovaPagina() {
    if (StampaTabulato && tabulato_) tabulato_->NuovaPagina();
}

bool frmHydRptRipartizione::SoloStampa() const { return optionTipoOperazione[1]->isChecked(); }

namespace {

void Rifiuta(const QTreeWidgetItem& reading, const QString& perche) {
    dialogs::MsgBox(reading.text(0) + QStringLiteral("\r\n") + perche, dialogs::Buttons::Ok, dialogs::Icon::Information);
}

QString Giorno(const dao::Variant& data) {
    return data.isNull() ? QString() : data.toDate().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// The operations logged on the reading, a line each: four blanks, the day,
// " - ", the operation and a CR.
QString OperazioniRegistrate(const QString& chiave) {
    QString righe;
    for (auto rs = data::MainDatabase().OpenRecordset(
             QStringLiteral("SELECT * FROM [Hyd_Lettura/Operazione] WHERE ") + chiave + QStringLiteral(" ORDER BY Progressivo;"),
             dao::dbOpenSnapshot);
         !rs->Eof(); rs->MoveNext())
        righe += QStringLiteral("    ") + Giorno(rs->Value(QStringLiteral("Data"))) + QStringLiteral(" - ") +
                 data::CnvNullInStr(rs->Value(QStringLiteral("Operazione"))) + u'\r';
    return righe;
}

bool HaFatture(const QString& chiave) {
    return !data::GetValueField(QStringLiteral("Hyd_Fattura"), QStringLiteral("Id Fattura"), chiave, QString()).isEmpty();
}

}  // namespace

// "Solo stampa " prints each reading with the type it was computed with, and
// only from a tariff frozen for it; the option chosen follows the first
// reading only. A difference cannot be split over a reading without invoices:
// it would charge the units minus everything they were computed to pay.
std::optional<engine::TipoRipartizione> frmHydRptRipartizione::TipoDellaLettura(const QTreeWidgetItem& reading) const {
    const QString chiave = forms::TreeView::Key(reading);
    QString tipo;
    for (const QRadioButton* option : optionTipoRipartizione)
        if (option->isChecked()) tipo = option->property("Tag").toString();
    if (SoloStampa()) {
        tipo = data::GetValueField(QStringLiteral("Hyd_Lettura"), QStringLiteral("Id Tipo ripartizione"), chiave, QString());
        const bool congelata =
            !data::GetValueField(QStringLiteral("Hyd_Lettura/Fascia"), QStringLiteral("Id Lettura"), chiave, QString())
                 .isEmpty();
        if (tipo.isEmpty() || !congelata) {
            Rifiuta(reading, QStringLiteral("Lettura non ancora ripartita: per elaborarla scegliere Calcolo e stampa."));
            return std::nullopt;
        }
    }
    const auto scelto = static_cast<engine::TipoRipartizione>(tipo.toInt());
    if (scelto != engine::TipoRipartizione::NonAddebitata && !HaFatture(chiave)) {
        Rifiuta(reading, QStringLiteral("Lettura senza fatture collegate: la differenza non può essere ripartita in "
                                        "parti uguali né in proporzione. La lettura non è stata elaborata."));
        return std::nullopt;
    }
    return scelto;
}

void frmHydRptRipartizione::Ripartizione_Lettura(const QTreeWidgetItem& reading) {
    const std::optional<engine::TipoRipartizione> tipo = TipoDellaLettura(reading);
    if (!tipo) return;
    const engine::Opzioni opzioni{SoloStampa() ? engine::TipoOperazione::SoloStampa : engine::TipoOperazione::CalcoloEStampa,
                                  *tipo, StampaRicevute, data::frmMain().IdCondominio()};
    const engine::Risultato lettura =
        engine::Ripartizione_Lettura(forms::TreeView::Key(reading), opzioni, *this, avanzamento_);
    if (lettura.esito != engine::Esito::Calcolata) return;
    // Printed after the reading was stored: a failure here leaves its amounts.
    if (tabulato_) {
        tabulato_->Ripartizione_Stampa(lettura);
        tabulato_->Ripartizione_StampaRiepilogo(lettura);
    }
    if (bollette_) bollette_->Ripartizione_StampaBollette(lettura);
}

bool frmHydRptRipartizione::Ripartizione_LetturaOk(const QString& chiave) {
    return SoloStampa() || Ripartizione_LetturaOk_AskNew(chiave) == dialogs::Answer::Yes;
}

// A failing list of the log is written to the error log without a box and
// counts as No: nothing of the reading is deleted on a question not asked.
dialogs::Answer frmHydRptRipartizione::Ripartizione_LetturaOk_AskNew(const QString& chiave) {
    dialogs::Answer risposta = dialogs::Answer::No;
    QString operazioni;
    data::RunSteps({QStringLiteral("Ripartizione_LetturaOk_AskNew"), data::kDisplaySilent},
                   {[&] { operazioni = OperazioniRegistrate(chiave); },
                    [&] {
                        if (operazioni.isEmpty()) {
                            risposta = dialogs::Answer::Yes;
                            return;
                        }
                        const QTreeWidgetItem* nodo = tvwRpt->Node(chiave);
                        risposta = dialogs::MsgBox(
                            (nodo ? nodo->text(0) : QString()) +
                                QStringLiteral("\r\nPer questa lettura sono state precedentemente eseguite le seguenti "
                                               "operazioni: \r\n") +
                                operazioni + QStringLiteral("\r\nSTAI PER ESEGUIRE UNA NUOVA RIPARTIZIONE,\r\nVuoi continuare?"),
                            dialogs::Buttons::YesNo, dialogs::Icon::Question);
                    }});
    return risposta;
}

bool frmHydRptRipartizione::Conferma(const QString& chiave, const QString& domanda) {
    const QTreeWidgetItem* nodo = tvwRpt->Node(chiave);
    return dialogs::MsgBox((nodo ? nodo->text(0) + QStringLiteral("\r\n") : QString()) + domanda,
                           dialogs::Buttons::YesNo, dialogs::Icon::Question, settings::kProgramTitle,
                           1) == dialogs::Answer::Yes;
}

engine::Tick frmHydRptRipartizione::Tvw_Tick(const QString& chiave) const {
    switch (reports::Tvw_Tick(*tvwRpt, chiave)) {
    case Tick::Ticked: return engine::Tick::Ticked;
    case Tick::Unticked: return engine::Tick::Unticked;
    case Tick::Missing: break;
    }
    return engine::Tick::Missing;
}

}  // namespace reports
