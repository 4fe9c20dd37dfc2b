#pragma once
#include <QDialog>
#include <QTimer>

class QLabel;
class QPushButton;

namespace tools {

// The small modal window that reloads the tree window Tvw_FormLoad step by
// step on its timer: the first tick only lets it show, the second loads the
// tree with the stored queries and the chosen criterion, the third marks the
// tree window's caption "(Interotto) - " when "Interrompi" was pressed (or
// takes the mark away when it was not) and closes. The load itself runs to its
// end whatever is pressed: "Interrompi" changes the captions only.
class frmTreeViewLoad : public QDialog {
public:
    explicit frmTreeViewLoad(QWidget* parent = nullptr);
    ~frmTreeViewLoad() override;

    void ShowModal();

    QLabel* lblProcess;
    QPushButton* cmdInterrompi;
    QTimer Timer1;
    // The step reached: "", "Inizio", "Fine".
    QLabel* LblStatus;

protected:
    // Esc is "Interrompi": the window closes only once the reload has run, so
    // the tree always shows what its combo chose.
    void reject() override { cmdInterrompi_Click(); }

private:
    void Timer1_Timer();
    void cmdInterrompi_Click();
    void Form_Unload();
};

}  // namespace tools
