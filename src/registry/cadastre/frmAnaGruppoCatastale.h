#pragma once
#include "registry/GridRegistryForm.h"

namespace registry::windows {

// The cadastral groups, every one of them in the grid: a code typed in upper
// case and unique in the table, a name and a note. The "..." button opens the
// categories with the first one of the current group.
class frmAnaGruppoCatastale : public GridRegistryForm {
    Q_OBJECT
public:
    enum Column { ColId, ColCodice, ColGruppo, ColNota };

    explicit frmAnaGruppoCatastale(QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    bool DataCheckError() override;
    void DataRepositionAfter() override;
    void cmdApri_Click() override;

protected:
    QString DeleteRefusal() override;
};

}  // namespace registry::windows
