#pragma once
#include "platform/forms/XArray.h"
#include "registry/OwnerRows.h"
#include "registry/RegistryForm.h"

#include <QHash>

class QPushButton;

namespace data {
class PendingRow;
}
namespace forms {
class DataControl;
class DbCombo;
class DbGrid;
class GridDropDown;
class MultiLineTextBox;
class TextBox;
struct RowStyle;
}  // namespace forms

namespace registry::windows {

// One real-estate unit at a time with everything the registry keeps of it,
// and the persons who own it or live in it in an unbound grid written row by
// row (frmAnaUnitaImmobiliareFullOwners.cpp). The units are those of the
// staircase IdScala ("*": every staircase of the current condominium) in their
// staircase order; a new unit goes into the staircase of the unit that was
// current. A pending owner row is saved with the unit, in the same save.
class frmAnaUnitaImmobiliareFull : public RegistryForm, public OwnerRowsWindow {
    Q_OBJECT
public:
    explicit frmAnaUnitaImmobiliareFull(QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    void DataSourceInitialize() override;
    bool DataAddNewBefore() override;
    void DataAddNewAfter() override;
    bool DataCheckError() override;
    void DataRepositionAfter() override;
    void DataUpdateBefore(int& Action, bool& Save) override;
    void DataUpdateAfter() override;
    void Form_Activate() override;

    // The owners grid (the other file).
    // True, after showing why, when the unit the rows belong to is not stored.
    bool DataCheckError_ExistUnitaImmobiliare();
    // The checks of an owner row; true when one failed.
    bool DataCheckError_Proprietario(int row);
    // Writes a pending row, then loads the unit's ties; a row that fails its
    // checks stays pending and nothing is loaded.
    void Proprietario_Refresh();
    // True when writing the pending row failed.
    bool Proprietario_Update();
    // Writes the row, person and tie as one; false when nothing was written.
    bool Proprietario_UpdateRow(int row);
    // Deletes the tie of the row; false when a failure ended it.
    bool Proprietario_DeleteRow(int index);

    void cmdApriOrdinamento_Click();
    void cmdApriCategoriaCatastale_Click();
    void cmdApriAnagrafica_Click();

    QWidget& Window() override { return *this; }
    void Anagrafica_Refresh() override;

    forms::TextBox* txtIdScala;
    forms::TextBox* txtIdUnitaImmobiliare;
    forms::TextBox* txtProgressivo;
    forms::TextBox* txtCodiceUnitaImmobiliare;
    forms::TextBox* txtInterno;
    QPushButton* cmdApriOrdinamento;
    forms::DbGrid* dbgProprietario;
    forms::GridDropDown* dbddAnagrafica;
    forms::DataControl* dataAnagrafica;
    QPushButton* cmdApriAnagrafica;
    forms::TextBox* txtDataDiInizio;
    forms::TextBox* txtDataDiFine;
    forms::DataControl* dataCategoriaCatastale;
    forms::DbCombo* dbcmbCategoriaCatastale;
    QPushButton* cmdApriCategoriaCatastale;
    forms::TextBox* txtRenditaCatastale;
    forms::TextBox* txtZonaCensuaria;
    forms::TextBox* txtClasseCatastale;
    forms::TextBox* txtConsistenza;
    forms::TextBox* txtSezione;
    forms::TextBox* txtFoglio;
    forms::TextBox* txtNumero;
    forms::TextBox* txtSubalterno;
    forms::TextBox* txtDataDiRegistrazione;
    forms::TextBox* txtNumeroDiRegistrazione;
    forms::TextBox* txtNumeroDiRepertorio;
    forms::TextBox* txtVani;
    forms::TextBox* txtSuperficie;
    forms::MultiLineTextBox* txtNota;

private:
    void BuildEssentials(QWidget& tab);
    void BuildOthers(QWidget& tab);
    void BuildOwners(QWidget& frame);
    void Testata_Refresh();
    void EnableOpeners();
    void LoadOwners();
    void OwnerKeyPress(int& KeyAscii);
    void OwnerAddNew();
    void OwnerRowStyle(int row, forms::RowStyle& style) const;
    void OwnerChosen(const QHash<QString, dao::Variant>& person);

    QString palazzina_;                // the building of IdScala
    forms::XArray proprietari_{0, 14};  // the owners array
    data::PendingRow* owners_ = nullptr;
    bool ownerWriteFailed_ = false;  // a row written within the current save failed
};

inline const QString kScalaDaScegliere = QStringLiteral(
    "ATTENZIONE! Prima di inserire una nuova unità immobiliare è indispensabile scegliere la Scala");
inline const QString kUnitaDaSalvare = QStringLiteral(
    "ATTENZIONE! Prima di inserire gli altri proprietari è indispensabile salvare l'Unità immobiliare corrente");

}  // namespace registry::windows
