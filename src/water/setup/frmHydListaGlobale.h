#pragma once
#include "registry/RegistryForm.h"
#include "water/setup/GlobalList.h"

class QPushButton;

namespace forms {
class DbGrid;
class GridColumn;
}  // namespace forms

namespace water::setup {

// A global water list (meter locations, default fees, default bands) in one
// grid bound to the window's data control: rows are added on the grid's
// new-row line, edited in place and written when the user leaves them or
// saves, after the list's checks. The list's description decides what differs.
class frmHydListaGlobale : public registry::RegistryForm {
    Q_OBJECT
public:
    explicit frmHydListaGlobale(const GlobalList& list, QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    void DataSourceInitialize() override;
    bool DataAddNewBefore() override;
    bool DataCheckError() override;
    void DataDeleteBefore(int& Action) override;
    void DataRepositionAfter() override;
    void DataUpdateAfter() override;
    void Menu_Activate() override;

    forms::DbGrid* Grid() const { return grid_; }
    // The column of a field of the list.
    forms::GridColumn* Column(const QString& field) const;

    // The reorder button of a list with a sequence; none otherwise.
    QPushButton* cmdApriOrdinamento = nullptr;

protected:
    void OnValidate(int& Action, bool& Save) override;

private:
    void BeforeUpdate(int& Cancel);
    void KeyPress(int& KeyAscii);
    bool AmbienteInUse();
    void MoveButton();

    const GlobalList& list_;
    forms::DbGrid* grid_;
};

}  // namespace water::setup
