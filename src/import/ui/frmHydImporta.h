#pragma once
#include "data/ui/ProgressDisplay.h"
#include "data/ui/WindowRegistry.h"
#include "import/run/Esecuzione.h"
#include "import/ui/Differenze.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace data {
class LongWork;
}

// The import windows frmHydImportaDorva5 and frmHydImportaHydrova5: one class,
// told apart by their Differenze. Modal dialogs, so that Enter presses their
// default button "Importa" and Esc, outside a run, closes them as "Chiudi"
// does; the list shows the condominiums of
// the archive in the folder typed or chosen, reloaded at every change of the
// path; "Importa" runs the registered steps for the checked ones, the report
// grid and two bars showing how far the run is; after a run the window can
// only be closed.
namespace imports {

class frmHydImporta : public QDialog, public data::ModalForm, private FinestraImportazione {
public:
    frmHydImporta(Tipo tipo, std::shared_ptr<const PassiImportazione> passi, QWidget* parent = nullptr);
    ~frmHydImporta() override;

    // Shows the window over the program and returns when it has closed; with
    // other windows open it says so and does not open.
    void ShowModal() override;
    // What the window does as it opens (ShowModal runs it).
    void Form_Load();

    // The two bytes of an hour and a minute as "8:30".
    QString Importa_CnvOraHMInHHMM(const QString& OraHM) const;

    int Lista_ContaSelezionati() const;
    bool Lista_EsisteSelezionato() const;

    QLabel* lblLabels[3] = {};
    QLineEdit* txtPath;
    QPushButton* cmdApri;
    QLineEdit* txtFornitore = nullptr;  // HYDROVA5 only
    QTreeWidget* lvwCondominio;
    QPushButton* cmdSeleziona;
    QPushButton* cmdDeseleziona;
    QPushButton* cmdImporta;
    QPushButton* cmdInterrompi;
    QPushButton* cmdChiudi;
    QTableView* fgReport;
    QProgressBar* pbarGenerale;
    QProgressBar* pbarDettaglio;

    Archivio archivio;
    Report& report() { return *report_; }

private:
    void BuildControls();
    void txtPath_Change();
    void cmdApri_Click();
    void lvwCondominio_ItemCheck(QTreeWidgetItem* item, int column);
    void lvwCondominio_ColumnClick(int column);
    void cmdImporta_Click();

    void Lista_Carica(bool ShowMessage);
    void Lista_Svuota();
    void Lista_Riempi();
    void Lista_Seleziona(bool Checked);
    void Stato_Selezione();
    void Stato_Elaborazione();
    void Progress_Azzera();
    // None when the database could not be read (the failure said).
    std::optional<bool> AmministratoreCorrente() const;
    // True when the run ended with the window to close.
    bool Importa_Esegui();

    bool Check() override;
    bool flagInterrompi() const override;
    void Aggiorna(std::optional<int> dettaglio) override;
    void Generale(int valore) override;
    void Deseleziona(int elemento) override;

    const Differenze& differenze_;
    std::shared_ptr<const PassiImportazione> passi_;
    std::unique_ptr<Report> report_;
    data::LongWork* work_ = nullptr;
    // The report's grid is told of the counts at the pace of the bars.
    data::ProgressPace reportPace_;
    int colonnaOrdine_ = 0;
};

// The message of a run asked for with no current administrator.
inline const QString kNessunAmministratore =
    QStringLiteral("ATTENZIONE! Nessun amministratore corrente: aprire prima un condominio.");
// The message of an import opened while other windows are open.
inline const QString kChiudereAltreFinestre = QStringLiteral("Chiudere le altre finestre attive");
inline const QString kSelezionareCondominio = QStringLiteral("Selezionare almeno un condominio presente nella lista");

}  // namespace imports
