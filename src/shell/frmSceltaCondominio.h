#pragma once
#include "shell/CondominiumList.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QTreeView;

namespace shell {

class frmMain;

// The condominium chooser ("Scelta del condominio"), shown modally: the user
// picks the administrator, then the condominium that becomes current; creates
// one through the wizard; or deletes one with everything under it. Callers
// read the current condominium and administrator afterwards.
class frmSceltaCondominio : public QDialog {
public:
    explicit frmSceltaCondominio(frmMain& main);
    ~frmSceltaCondominio() override;

    // Loads the administrators and the list, then shows the window modally.
    // A load that failed says nothing of what the database holds: the window
    // does not show on lists it could not read. The program goes on with the
    // condominium it works for; with none, it ends as closing the window with
    // nothing to open ends it.
    void ShowModal();
    // The load sequence alone, for tests that drive the window without
    // showing it; false when a read failed (said), the load stopped there.
    bool Form_Load();

    QLabel* lblTestata;
    QComboBox* cmbAmministratore;
    QPushButton* cmdApri;
    QPushButton* cmdChiudi;
    QPushButton* cmdElimina;
    QPushButton* cmdNuovo;
    QPushButton* cmdVisualizza;

    // The list of condominiums: its view (0 large icons, 1 small icons, 2 list,
    // 3 details), its items' texts and keys, the selected item.
    int View() const { return view_; }
    QStringList ItemTexts() const;
    QStringList ItemKeys() const;
    int SelectedRow() const;
    void SelectRow(int row);
    // The tool tip of the list.
    QString ListToolTip() const;

    void cmdApri_Click();
    void cmdChiudi_Click();
    void cmdElimina_Click();
    void cmdNuovo_Click();
    void cmdVisualizza_Click();
    void cmbAmministratore_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Amministratori_Load();
    bool Condomini_Load();
    QString Condomini_GetSql() const;
    void Condomini_Select(const QString& id);
    // An administrator is chosen when the combo's text is one of its items (a blank name is no choice).
    bool AdministratorChosen() const;
    void Buttons_Refresh();
    void SetView(int view);
    void ShowSelectedText();
    bool Selected(int& row);

    frmMain& main_;
    CondominiumList* model_;
    QStackedWidget* stack_;
    QListView* icons_;
    QTreeView* details_;
    int view_ = 2;
    bool closing_ = false;
    // The current condominium's administrator as the load read it.
    QString administrator_;
    // Apri made the condominium current with its caption: closing has nothing to read again.
    bool opened_ = false;
};

inline const QString kChooserCaption = QStringLiteral("Scelta del condominio");
inline const QString kSelectHeader = QStringLiteral("Selezionare il condominio");
inline const QString kSelectCondominio = QStringLiteral("Selezionare un condominio presente nella lista");
inline const QString kNewAdministrator = QStringLiteral("Inserire un nuovo amministratore");
inline const QString kNewCondominio = QStringLiteral("Inserire un nuovo condominio");
inline const QString kEsci = QStringLiteral("&Esci");
inline const QString kAnnulla = QStringLiteral("Ann&ulla");

// The caption of the view button while the list is in a view: it names the next view.
QString ViewButtonCaption(int view);

}  // namespace shell
