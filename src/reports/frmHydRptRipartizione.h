#pragma once
#include "reports/ReportWindow.h"
#include "reports/engine/Ripartizione.h"

#include <QList>
#include <memory>
#include <optional>

class QRadioButton;
class QTreeWidgetItem;

namespace data {
enum class Instance;
}
namespace dialogs {
enum class Answer;
}

namespace reports {

struct ContestoStampa;
class TabulatoRipartizione;
class BolletteRipartizione;

// The modes of an instance of the apportionment window, set before it loads.
struct frmHydRptRipartizioneState {
    bool StampaTabulato = false;  // the apportionment table
    bool StampaRicevute = false;  // one bill per unit
};

// The apportionment of the readings of the selection tree, printed as the
// apportionment table or as one bill per unit: the report frame with the
// operation and apportionment-type options above the tree. Each reading is
// apportioned by the engine, which asks the window's gate before it computes
// a reading again and the tree's ticks for what is printed.
class frmHydRptRipartizione : public ReportWindow, public engine::FinestraRipartizione {
    Q_OBJECT
public:
    explicit frmHydRptRipartizione(const frmHydRptRipartizioneState& state, QWidget* parent = nullptr);
    ~frmHydRptRipartizione() override;

    bool StampaTabulato;
    bool StampaRicevute;

    // Before their boxes, which fill them.
    QList<QRadioButton*> optionTipoOperazione;    // "Calcolo e stampa ", "Solo stampa "
    QList<QRadioButton*> optionTipoRipartizione;  // types 0, 2, 1
    QWidget* picTipoOperazione;
    QWidget* picTipoRipartizione;

    // The option of that index takes the type's id as tag and its name as caption.
    void TipoRipartizione_SetCaption(int index, int id);
    // The options follow what is stored on the first reading of the tree.
    void TipoRipartizione_Refresh();

    // The texts the bills print at the head of each sheet.
    QString IndirizzoCondominio;
    QString IndirizzoAmministratore;
    QString NotaPiePagina;

    // The gate before a reading is computed again: its logged operations
    // listed and the user asked; No (or a failing list) leaves the reading.
    bool Ripartizione_LetturaOk(const QString& chiave) override;
    engine::Tick Tvw_Tick(const QString& chiave) const override;
    // The engine's question under the reading's node text, No the default.
    bool Conferma(const QString& chiave, const QString& domanda) override;

protected:
    QString ModeCaption() const override;
    TreeLoadArgs LoadArgs() const override { return {true, true, false, false}; }
    bool Anteprima_CheckError() override;
    void Anteprima_Intestazione() override;
    void Anteprima_Run() override { Ripartizione_Letture(); }
    void ImpostaPaginaPredefinita() override;
    void BeforeTreeLoad() override;
    void AfterTreeLoad() override { TipoRipartizione_Refresh(); }
    void NuovaPagina() override;
    // One reading of the tree, by its root node: checked, apportioned, printed.
    virtual void Ripartizione_Lettura(const QTreeWidgetItem& reading);

private:
    void Ripartizione_Letture();
    // The type the reading is laid out with; none when it may not be
    // apportioned (its box said why).
    std::optional<engine::TipoRipartizione> TipoDellaLettura(const QTreeWidgetItem& reading) const;
    dialogs::Answer Ripartizione_LetturaOk_AskNew(const QString& chiave);
    void optionTipoRipartizione_Click(int index);
    QString FirstReadingType() const;
    bool SoloStampa() const;

    engine::Avanzamento avanzamento_;
    std::unique_ptr<ContestoStampa> contesto_;
    std::unique_ptr<TabulatoRipartizione> tabulato_;
    std::unique_ptr<BolletteRipartizione> bollette_;
};

}  // namespace reports
