#pragma once
#include "reports/ReportWindow.h"
#include "reports/print/DueAPagina.h"
#include "reports/sheets/LetturistaDati.h"

namespace data {
enum class Instance;
}

namespace reports::sheets {

// The modes of an instance of the reading-sheet window, set before it loads.
struct frmHydRptLetturistaState {
    bool StampaRicevute = false;  // one receipt per unit
    bool StampaTabulato = false;  // the sheet the meter reader fills in
};

// A ticked unit meter as the layouts print it.
struct MisuratoreStampato {
    RigaMisuratore riga;
    QString LetturaPrecedente;  // "#,##0"
    QString Proprietario;       // the first current owner, "" for none
};

// What the meter reader takes round: for every staircase of the readings
// ticked in the selection tree, the sheet with the previous value of each
// ticked unit meter and blank cells for the new one, or one receipt per unit
// to be signed by the reader and the occupant, two to a page.
class frmHydRptLetturista : public ReportWindow {
    Q_OBJECT
public:
    explicit frmHydRptLetturista(const frmHydRptLetturistaState& state, QWidget* parent = nullptr);

    bool StampaRicevute;
    bool StampaTabulato;

protected:
    QString ModeCaption() const override;
    TreeLoadArgs LoadArgs() const override { return {true, true, true, false}; }
    bool Anteprima_CheckError() override;
    void Anteprima_Intestazione() override;
    void Anteprima_Run() override { Anteprima_LeggiLetture(); }
    void ImpostaPaginaPredefinita() override;

    // The values printed for a ticked meter: its previous value and its owner.
    virtual MisuratoreStampato Anteprima_Misuratore(const RigaScala& scala, const RigaMisuratore& riga);

private:
    void Anteprima_LeggiLetture();
    void Anteprima_LeggiScale(const QString& chiave);
    void Anteprima_LeggiMisuratori(const RigaScala& scala);
    void Progresso();

    // The layout of the mode: a staircase starts, a ticked meter, the
    // staircase ends (after its last meter or an interruption: the open table
    // or receipt is closed), a failure while closing (the open table is ended).
    void Righe_Inizio();
    void Righe_Misuratore(const RigaScala& scala, const MisuratoreStampato& misuratore);
    void Righe_Fine();
    void Righe_Abbandona();

    // The sheet: a heading and a table of the ticked meters per staircase.
    void Tabulato_Intestazione(const RigaScala& scala, bool first);
    void Tabulato_IniziaTabella();
    void Tabulato_ChiudiTabella();

    // The receipts: one per unit, two to a page, printed whole once the
    // unit's ticked meters are known.
    void Ricevuta_Stampa();
    void Ricevuta_Intestazione(const RigaScala& scala, const MisuratoreStampato& misuratore);
    void Ricevuta_IniziaTabella();
    void Ricevuta_Chiudi();

    // A font size of the layouts, scaled by FontSizePerc.
    float Size(double points) const;
    void Font(bool bold, bool italic, double points);

    // Steps of the run; counters are int, so a long run never overflows them.
    int ProgressValue = 0;
    int ProgressMax = 0;
    bool PrimaIntestazione = true;
    // The table being written; open between its start and its end.
    QString FormatoTabella;
    QString IntestazioneTabella;
    bool tabellaAperta_ = false;
    // Sheet: the staircase's heading and table were started.
    bool tabulatoIniziato_ = false;
    // Receipts: the two address blocks and the note, taken once per run.
    QString IndirizzoCondominio;
    QString IndirizzoAmministratore;
    QString NotaPiePagina;
    // Receipts: the staircase and the ticked meters of the unit not printed yet.
    RigaScala scalaRicevuta_;
    std::vector<MisuratoreStampato> ricevuta_;
    print::DueAPagina pagina_;
};

}  // namespace reports::sheets
