#pragma once
#include "registry/GridRegistryForm.h"

namespace registry::windows {

// The millesimal tables of the current condominium, every one in the grid
// with its code (upper case, unique within the condominium) and its name. A
// table typed on the grid's last line, or started by the engine when the
// condominium has none yet, belongs to the current condominium. The "..."
// button shows the values window as it is, without choosing its table.
class frmAnaTabellaMillesimale : public GridRegistryForm {
    Q_OBJECT
public:
    enum Column { ColIdCondominio, ColId, ColCodice, ColTabella };

    explicit frmAnaTabellaMillesimale(QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    void DataAddNewAfter() override;
    bool DataCheckError() override;
    void DataRepositionAfter() override;
    void cmdApri_Click() override;

protected:
    void GridAddNew() override;
};

}  // namespace registry::windows
