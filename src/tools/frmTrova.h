#pragma once
#include "data/ui/ListTools.h"
#include "tools/FindCriteria.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace data {
class DataForm;
}
namespace forms {
class DataControl;
class DbCombo;
}  // namespace forms

namespace tools {

// Find in a field: searches the active data window's live record set by the
// field bound to its active control, a text box or a lookup combo. The combo
// lists the distinct values of the field among the window's records (for a
// lookup, its shown texts standing for the keys); "&Trova primo" finds the
// first match, "T&rova successivo" the next or, with "&Indietro", the
// previous one. It moves nothing but the window's current record.
class frmTrova : public QDialog, public data::FindForm {
public:
    explicit frmTrova(QWidget* parent = nullptr);
    ~frmTrova() override;

    void ShowModal() override;

    // The criterion of the value shown and the mode chosen.
    QString Criteria() const;

    QLabel* LblMaschera;
    forms::DbCombo* DBCmbTrova;
    forms::DataControl* DataTrova;
    QComboBox* CmbDove;
    QGroupBox* FrameDirezione;
    QRadioButton* OptionSuGiu[2];  // "&Avanti", "&Indietro"
    QPushButton* CmdTrovaPrimo;
    QPushButton* CmdTrovaSuccessivo;
    QPushButton* cmdChiudi;

protected:
    bool event(QEvent* event) override;

private:
    void Form_Load();
    void SetDataTrova();
    void SetDataTrovaDbCombo();
    void CmdTrovaPrimo_Click();
    void CmdTrovaSuccessivo_Click();

    QPointer<data::DataForm> form_;
    QString field_;
    QString table_;
    // The lookup combo of the window, none for a text box.
    QPointer<forms::DbCombo> lookup_;
    QString statusBarMsg_;
};

}  // namespace tools
