#pragma once
#include "reports/ReportWindow.h"

#include <QList>

class QRadioButton;
class QTreeWidgetItem;

namespace data {
enum class Instance;
}

namespace reports {

// The modes of an instance of the apportionment window, set before it loads.
struct frmHydRptRipartizioneState {
    bool StampaTabulato = false;  // the apportionment table
    bool StampaRicevute = false;  // one bill per unit
};
frmHydRptRipartizioneState& frmHydRptRipartizioneOf(data::Instance instance);

// The apportionment of the readings of the selection tree, printed as the
// apportionment table or as one bill per unit: the report frame with the
// operation and apportionment-type options above the tree.
class frmHydRptRipartizione : public ReportWindow {
    Q_OBJECT
public:
    explicit frmHydRptRipartizione(const frmHydRptRipartizioneState& state, QWidget* parent = nullptr);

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

protected:
    QString ModeCaption() const override;
    TreeLoadArgs LoadArgs() const override { return {true, true, false, false}; }
    bool Anteprima_CheckError() override;
    void Anteprima_Intestazione() override;
    void Anteprima_Run() override { Ripartizione_Letture(); }
    void ImpostaPaginaPredefinita() override;
    void BeforeTreeLoad() override;
    void AfterTreeLoad() override { TipoRipartizione_Refresh(); }

    // One reading of the tree, by its root node.
    virtual void Ripartizione_Lettura(QTreeWidgetItem& reading);

private:
    void Ripartizione_Letture();
    void optionTipoRipartizione_Click(int index);
    QString FirstReadingType() const;
};

}  // namespace reports
