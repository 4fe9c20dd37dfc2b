/*
 * Lists and edits the millesimal tables of the current condominium in a grid. The condominium id
 * is read from the shared state at each use: it filters the list, is written into new rows by
 * either of two routes, and limits the duplicate check. Column positions follow the Column enum,
 * which the checks and the presets rely on.
 */
#include "registry/millesimal/frmAnaTabellaMillesimale.h"

#include "data/Criteria.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "registry/state/CurrentIds.h"

namespace registry::windows {

namespace {

const QString kCaption = QStringLiteral("Tabella millesimale");
const QString kIdCondominio = QStringLiteral("Id Condominio");

QString IdCondominio() { return registry::frmAnaCondominio().IdCondominio; }

}  // namespace

frmAnaTabellaMillesimale::frmAnaTabellaMillesimale(QWidget* parent)
    : GridRegistryForm(QStringLiteral("Ana_Tabella millesimale"), kCaption, {7590, 4710},
                       QStringLiteral("cmdApriMillesimi"), QStringLiteral("Apri: VALORI MILLESIMALI"), parent) {
    Data()->setCaption(kCaption);
    // The order of these calls must match the Column enum, since cells are addressed by its
    // values. The two id columns are needed although they are not for the user: GridAddNew writes
    // the first and DataCheckError reads the second.
    AddColumn(kIdCondominio, kIdCondominio, 0, false);
    AddColumn(QStringLiteral("Id Tabella millesimale"), QStringLiteral("Id Tabella millesimale"), 0, false);
    AddColumn(QStringLiteral("Codice"), QStringLiteral("Codice tabella millesimale"), 70);
    AddColumn(kCaption, kCaption, 330);
    SetCodeColumn(ColCodice, UpperCase);
}

QString frmAnaTabellaMillesimale::DataRecordSource() const {
    return QStringLiteral("SELECT * FROM [Ana_Tabella millesimale] WHERE [Id Condominio] ") + Filter(IdCondominio()) +
           QStringLiteral(" ORDER BY [Codice Tabella millesimale];");
}

// The engine starts a record by itself when the condominium has no table yet:
// without its condominium that table would belong to none and never be listed.
void frmAnaTabellaMillesimale::DataAddNewAfter() {
    // A null recordset is skipped, as there is then no record to preset.
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) rs->setValue(kIdCondominio, dao::Variant(IdCondominio()));
}

void frmAnaTabellaMillesimale::GridAddNew() { grid->Columns(ColIdCondominio)->setValue(dao::Variant(IdCondominio())); }

bool frmAnaTabellaMillesimale::DataCheckError() {
    // The flag is shared by the field checks, so it is cleared before the first one; an error left
    // by an earlier check would otherwise still be set.
    data::flagFieldError = false;
    data::FieldRequired(grid->Columns(ColCodice), this);
    const QString code = Cell(ColCodice);
    // The condominium is part of the criterion, so two condominiums may both have a table "A". The
    // last argument names the edited row by its own id.
    UniqueRow(QStringLiteral("[Codice Tabella millesimale] ") + Same(code) + QStringLiteral(" AND [Id Condominio] ") +
                  data::GetCriteriaEqual(dao::Variant(IdCondominio()), dao::dbLong),
              ColCodice, QStringLiteral("Il CODICE TABELLA MILLESIMALE   -> ") + code + QStringLiteral(" <-   è già presente"),
              QStringLiteral("[Id Tabella millesimale]=") + Cell(ColId));
    data::FieldRequired(grid->Columns(ColTabella), this);
    return CheckResult();
}

void frmAnaTabellaMillesimale::DataRepositionAfter() {
    if (CurrentRecord()) Testata_Refresh({RecordText(kCaption)});
}

void frmAnaTabellaMillesimale::cmdApri_Click() {
    data::Windows().Open(QStringLiteral("frmAnaMillesimi"), data::OpenKind::ShowDirect);
}

}  // namespace registry::windows
