#pragma once
#include "registry/RegistryForm.h"

namespace forms {
class TextBox;
}

namespace registry::windows {

// The staircases of the current condominium one at a time, by building code
// and staircase code: every staircase (IdPalazzina and IdScala "*") or those
// of one building. Each saved staircase leads to the linking of the
// condominium's unserved staircases to its general meters, in the same save.
class frmAnaScala : public RegistryForm {
    Q_OBJECT
public:
    explicit frmAnaScala(QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    void DataSourceInitialize() override;
    bool DataAddNewBefore() override;
    void DataAddNewAfter() override;
    bool DataCheckError() override;
    void DataRepositionAfter() override;
    void DataUpdateAfter() override;

    forms::TextBox* txtIdPalazzina;
    forms::TextBox* txtIdScala;
    forms::TextBox* txtCodiceScala;
    forms::TextBox* txtScala;

private:
    void Testata_Refresh();
};

inline const QString kPalazzinaDaScegliere =
    QStringLiteral("ATTENZIONE! Prima di inserire una nuova scala è indispensabile scegliere la Palazzina");

}  // namespace registry::windows
