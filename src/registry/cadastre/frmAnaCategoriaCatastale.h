#pragma once
#include "registry/GridRegistryForm.h"

namespace forms {
class DataControl;
class GridDropDown;
}  // namespace forms

namespace registry::windows {

// The cadastral categories, every one of them in the grid, by group code and
// then category code. The "Gruppo" cell holds the category's group id and
// shows the group's code, chosen from the list of groups, which is read again
// at every activation so that groups added meanwhile can be chosen. The code
// is a number unique within its group. The "..." button opens the group of
// the current row.
class frmAnaCategoriaCatastale : public GridRegistryForm {
    Q_OBJECT
public:
    enum Column { ColGruppo, ColId, ColCodice, ColCategoria, ColNota };

    explicit frmAnaCategoriaCatastale(QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    void DataSourceInitialize() override;
    bool DataCheckError() override;
    void DataRepositionAfter() override;
    void Form_Activate() override;
    void cmdApri_Click() override;

    forms::DataControl* dataGruppoCatastale;
    forms::GridDropDown* dbddGruppoCatastale;

protected:
    QString DeleteRefusal() override;

private:
    QString GroupOfRow() const;
    void Gruppi_Refresh();
};

}  // namespace registry::windows
