#pragma once
#include "data/ui/TreeForm.h"

class QComboBox;
class QLabel;

namespace tools {

// A tree window: one stored tree definition shown as a tree of the current
// condominium's data, under a bar with the criteria combo. Any number may be
// open; each takes a slot of the module's registry (Tvw.h) while it lives.
// Its Tag holds the tree id. A user's choice in the combo and "Albero.Ricostruisci"
// reload the tree through the reload window, with the queries as stored; the
// space bar opens the selected node's data window. A tree never shows data older
// than the last time it was activated.
class frmTreeView : public data::TreeForm {
    Q_OBJECT
public:
    explicit frmTreeView(QWidget* parent = nullptr);
    ~frmTreeView() override;

    // The tree id, as text.
    QString Tag;

    QWidget* PicCriteri;
    QLabel* LabCriteri;
    QComboBox* cmbCriteri;

    void Ricostruisci() override;
    // The tree's caption from "TreeView"; "Vista ad albero dei dati" without
    // a row. Errors are logged silently and leave the caption reached.
    static QString LeggiDescrizione(int IdTreeView);

    // The common unload step, then the window's slot emptied.
    void Form_Unload() override;
    // Back from another window, a tree built before the data changed there is
    // built again, keeping its open branches and its selected node; then the
    // common activation steps.
    void Form_Activate() override;
    // The tree now shows the data as they stand.
    void NoteDataShown();

protected:
    // Tag, caption, placement in the main window's client area, the queries
    // rewritten for the current condominium, then the whole load.
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place(int widestNode = 0);
    void Aggiorna();

    // The data's change count when the tree was last built; -1 before.
    qint64 changesShown_ = -1;
};

}  // namespace tools
