#pragma once
#include "platform/forms/XArray.h"

#include <QWidget>

class QPushButton;

namespace forms {
class DbGrid;
}

namespace water::readings {

// The tab "Fatture di riferimento" of the reading window: the supplier's
// invoices linked to the reading shown, in an unbound grid over an array,
// and the "..." riding on its current row that opens the invoice. The grid is
// enabled only while a stored reading is shown. Its rows, their checks and
// their writes come with the invoice window; until then the grid lists no
// invoice, and a reload only empties it.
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

    explicit FattureDiRiferimento(QWidget* parent);

    // Reloads the grid for the reading the window shows.
    void FatturaRiferimento_Refresh();
    // The grid and its button, enabled only for a stored reading.
    void EnableSavedReading(bool enabled);
    // Opens the invoice of the current row in the invoice window.
    void cmdApriFattura_Click();

    forms::DbGrid* dbgFatturaRiferimento;
    QPushButton* cmdApriFattura;

private:
    void MoveButton();

    forms::XArray xarrFatturaRiferimento;
};

}  // namespace water::readings
