#pragma once
#include "data/ui/WindowRegistry.h"

#include <QDialog>

class QAction;
class QLabel;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class ctlTrovalist;

namespace tools {

// "Cambia l'ordine sequenziale dei dati": the rows of the caller's record
// source in a list, each keyed by its record's primary-key criterion; moving
// the selected row up or down exchanges the sequence values of its record and
// its neighbour's in the table (one transaction) and the two rows on screen,
// and the selection follows the moved row. The caller fills the public
// variables (data/ui/ScambiaProgressivo.h) before each showing and reads
// OrderChanged afterwards.
class frmScambiaProgressivo : public QDialog, public data::ModalForm {
public:
    explicit frmScambiaProgressivo(QWidget* parent = nullptr);
    ~frmScambiaProgressivo() override;

    void ShowModal() override;
    // What the window does as it opens: title, refusal message, key table, rows.
    void Form_Load();
    // A command of the menus or the toolbar by its text without "&", letter
    // case ignored: "Chiudi", "Sposta in giù", "Sposta in su".
    void Command(const QString& text);

    QToolBar* Toolbar;
    QLabel* lblTitolo;
    QTreeWidget* ListView;
    ctlTrovalist* Trovalist;
    // The option "Conferma": the menu item and the toolbar button, kept in step.
    QAction* mnOpzioniConferma;
    QAction* tbConferma;

private:
    void FillList();
    // Moves the selected row by one place (+1 down, -1 up).
    void Sposta(int offset);
    void Scambia(int p, int q);
};

}  // namespace tools
