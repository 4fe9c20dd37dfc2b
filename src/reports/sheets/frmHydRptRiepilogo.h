#pragma once
#include "reports/ReportWindow.h"
#include "reports/engine/Avanzamento.h"
#include "reports/print/TabellaRipetuta.h"
#include "reports/sheets/core/Riepilogo.h"

#include <QStringList>

namespace data {
enum class Instance;
}

namespace reports::sheets {

// The modes of an instance of the summaries window, set before it loads.
struct frmHydRptRiepilogoState {
    bool RaggruppaPerAnno = false;     // one year's readings of a general meter
    bool RaggruppaASelezione = false;  // readings ticked one by one
};

// Registers the window with its two mode presets.

// The summaries of the amounts stored by the apportionment: for every general
// meter of the selection, a table per staircase with a column per reading and
// the unit, staircase and general totals.
class frmHydRptRiepilogo : public ReportWindow {
    Q_OBJECT
public:
    explicit frmHydRptRiepilogo(const frmHydRptRiepilogoState& state, QWidget* parent = nullptr);

    bool RaggruppaPerAnno;
    bool RaggruppaASelezione;
    const int MaxLetture = sheets::MaxLetture;

    // The summary being printed; kept until the next one.
    RiepMisuratore Riepilogo;

    // The formats of a staircase table with these reading columns: the
    // reading and total columns with their captions and width W in
    // centimetres, the cell over them and the staircase caption's cell over
    // the whole table.
    struct FormatoColonne {
        QString Colonne;
        QString Didascalie;
        double W = 0;
        QString Spanning;
        QString Scala;
    };
    static FormatoColonne Riepilogo_FormatoColonne(const std::vector<RiepLettura>& letture);
    // The amounts as table cells, "#,##0.00" in the Italian form.
    static QStringList Riepilogo_RigaImporti(const std::vector<double>& importi);

protected:
    QString ModeCaption() const override;
    TreeLoadArgs LoadArgs() const override;
    bool Anteprima_CheckError() override;
    void Anteprima_Intestazione() override;
    void Anteprima_Run() override { Riepilogo_Misuratori(); }
    void ImpostaPaginaPredefinita() override;
    void NuovaPagina() override { tabella_.NuovaPagina(); }
    void BeforeTreeLoad() override;
    void BeforeUnload() override { Riepilogo.Scale.clear(); }

private:
    void Riepilogo_Misuratori();
    void Riepilogo_Stampa();
    void Riepilogo_StampaScala(const RiepScala& scala);
    void Riepilogo_StampaTitolo(bool primaPagina);
    void Riepilogo_StampaIntestazioneTabella();
    void Riepilogo_StampaImpostaCorpo();
    void Riepilogo_StampaRiga(const QStringList& celle, bool tuttaInGrassetto);

    bool PrimaIntestazione = true;
    QString ScalaCorrente;
    QString FormatoTabella;
    engine::Avanzamento avanzamento_;
    print::TabellaRipetuta tabella_;
};

}  // namespace reports::sheets
