#pragma once
#include "data/ui/ListTools.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace data {
class LongWork;
}
namespace forms {
class DbGrid;
}

namespace dao {
class Recordset;
}

namespace tools {

// The pick list "Elenco": the records of its data control in a read-only grid
// (key, audit and import-key fields hidden), a search for a text in every
// field but the key and audit fields, and the choice of a record. It knows
// nothing of its caller: the caller fills its data control, DataTableName,
// DataFindFirstCriteria and caption, shows it, and reads flagSelezionato and
// DataFindFirstCriteria (the chosen record's key, "=" form). The last search
// text is kept in the setting "TrovaTesto".
class frmFoglioDati : public data::PickListForm {
public:
    explicit frmFoglioDati(QWidget* parent = nullptr);
    ~frmFoglioDati() override;

    void ShowModal() override;

    bool Form_QueryUnload() override { return false; }
    void Form_Unload() override;

    QLabel* lblMaschera;
    QLineEdit* txtTrova;
    QPushButton* cmdTrova[2];   // "&Trova", "S&uccessivo"
    forms::DbGrid* fgData;
    QPushButton* cmdChiudi[2];  // "&Seleziona", "&Chiudi"
    QProgressBar* ProgressBar;

protected:
    void OnValidate(int& Action, bool& Save) override;
    void OnReposition() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Activate_List();
    void DeclareColumns();
    void FitToList();
    void Seleziona();
    void cmdTrova_Click(int index);
    // Searches from the first record, or from the one after the current one;
    // true when a record was found and made current.
    bool FindText(bool fromNext);
    bool SearchRecords(dao::Recordset& copy, int count, data::LongWork& work);
    void SetDefault(QPushButton* button);

    bool flagInterrotto = false;
    bool flagRicercaInCorso = false;
};

}  // namespace tools
