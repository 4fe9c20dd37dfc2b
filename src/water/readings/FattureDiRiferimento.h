#pragma once
#include "platform/forms/XArray.h"

#include <QWidget>

class QPushButton;

namespace data {
class PendingRow;
}
namespace forms {
class DbGrid;
}

namespace water::readings {

class frmHydLettura;

// The tab "Fatture di riferimento" of the reading window: the supplier's
// invoices linked to the reading shown, in an unbound grid over an array,
// and the "..." riding on its current row that opens the invoice. The grid is
// enabled only while a stored reading is shown. A row typed in the grid is a
// new invoice of the reading, or an unlinked invoice of its meter picked from
// the pick list; it is checked and written when the user leaves it. Removing a
// row only unlinks its invoice.
class FattureDiRiferimento : public QWidget {
    Q_OBJECT
public:
    // The columns of the grid, in their order; each caption is its field.
    enum Col {
        ColIdMisuratoreGenerale,
        ColIdLettura,
        ColIdFattura,
        ColFattura,
        ColNumeroFattura,
        ColDataEmissione,
        ColDataScadenza,
        ColImporto,
        ColNota,
    };
    // How a row's write or unlink ended: the grid goes on, or stays where it is.
    enum class Esito { Fatta, Abbandonata };

    FattureDiRiferimento(frmHydLettura& window, QWidget* parent);

    // Writes a pending row after its checks, then reloads the grid for the
    // reading the window shows; a row that fails its checks stays pending,
    // with its message, and the grid is not reloaded.
    void FatturaRiferimento_Refresh();
    // The pending row checked and written; Abbandonata when it stays pending.
    Esito FatturaRiferimento_SaveCurrentRow();
    // The checks of the row being written; true when one failed.
    bool DataCheckError_FatturaRiferimento();
    // Writes the row to its invoice. A row whose invoice was deleted meanwhile
    // (in the invoice window) writes nothing, since it would make an invoice
    // nobody entered: the user is told and the grid is reloaded.
    Esito FatturaRiferimento_UpdateRow(int row);
    // Unlinks the row's invoice, after the user's Yes.
    Esito FatturaRiferimento_DeleteRow(int row);
    // Lets the user pick an unlinked invoice of the reading's meter into the current row.
    void SelezionaFattura();
    // The text cells take what the invoice's fields hold.
    void SetMaxLength();
    // The grid and its button, enabled only for a stored reading.
    void EnableSavedReading(bool enabled);
    // Opens the invoice of the current row in the invoice window.
    void cmdApriFattura_Click();

    forms::DbGrid* dbgFatturaRiferimento;
    QPushButton* cmdApriFattura;

private:
    void Load();
    void NewRow();
    void KeyPress(int& KeyAscii);
    void MoveButton();

    frmHydLettura& window_;
    forms::XArray xarrFatturaRiferimento;
    data::PendingRow* pending_;
};

}  // namespace water::readings
