#pragma once
#include "data/ui/WindowRegistry.h"

#include <QDialog>

class QPushButton;
class ctlTrovalist;

namespace forms {
class ListView;
}

namespace registry::suppliers {

// Links to the current condominium suppliers the registry already holds: the
// general list of the suppliers the condominium does not use, the ones it
// uses, and the ones picked while the window is open. Ok links the picked
// ones in one transaction; the window never creates, changes or deletes a
// supplier. The opener reads DataChanged after the window closed.
class frmAnaFornitoreGenerale : public QDialog, public data::ModalForm {
    Q_OBJECT
public:
    explicit frmAnaFornitoreGenerale(QWidget* owner = nullptr);

    // True once Ok has written the links (or had none to write).
    bool DataChanged = false;

    // Fills the list from the query: headers from its fields when the list has
    // none (ids and audit fields left out), one row per record keyed and
    // tagged "[Id Fornitore]=" + its id.
    static void SetElenco(forms::ListView& list, const QString& sql);
    // Links the suppliers of the new list that still exist and are not linked
    // yet, all or none. False when it failed (reported once).
    bool InserisciNuoviFornitori();

    void cmdAggiungi_Click();
    void cmdTogli_Click();
    void cmdOk_Click();
    void cmdAnnulla_Click();

    void ShowModal() override;

    forms::ListView* lvwGenerale;
    forms::ListView* lvwAttuali;
    forms::ListView* lvwNuovi;
    ctlTrovalist* Trovalist;
    QPushButton* cmdAggiungi;
    QPushButton* cmdTogli;
    QPushButton* cmdAnnulla;
    QPushButton* cmdOk;

private:
    void Form_Load();
    void FitToNames();
    void MakeDefault(QPushButton* button);
};

}  // namespace registry::suppliers
