// The checks of the wizard's steps and the loading of a given administrator.
#include "water/readings/frmHydWizard.h"

#include "data/Conversions.h"
#include "data/Criteria.h"
#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"
#include "data/Steps.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/UniqueKeyChecks.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "water/readings/WizardRows.h"

#include <QLineEdit>

#include <functional>

namespace water {

namespace {

// Every check reports on its control and in the status bar, without a box.
const data::Switches kQuiet{false, true, false};

// Builds the message for an empty field: "CAP" gives "Il campo CAP è obbligatorio". The name is
// decoded from UTF-8.
QString Required(const char* field) { return QStringLiteral("Il campo %1 è obbligatorio").arg(QString::fromUtf8(field)); }

// Empty text counts as no number, so an administrator id of "" is treated like one with letters
// and no query is made for it.
bool IsDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (!c.isDigit()) return false;
    return true;
}

}  // namespace

// An id that is not a number or names no administrator is taken as none: the
// wizard then asks for a new administrator and creates it.
void frmHydWizard::InitializeFrameAmministratore() {
    // Stays false unless a row was read and all three boxes were filled, so the lines after the
    // query handle a missing administrator and an unusable id alike.
    bool found = false;
    if (IsDigits(IdAmministratore))
        data::RunSteps({QStringLiteral("InitializeFrameAmministratore")}, {[&] {
                           auto rs = data::MainDatabase().OpenRecordset(
                               QStringLiteral("SELECT * FROM [Ana_Amministratore] WHERE [Id Amministratore] = ?;"),
                               {data::KeyParameter(IdAmministratore)}, dao::dbOpenSnapshot);
                           // Returning here leaves found false: an id that was deleted meanwhile
                           // leads to a new administrator.
                           if (rs->Eof()) return;
                           txtCognome->setText(data::CnvNullInStr(rs->Value(QStringLiteral("Cognome"))));
                           txtNome->setText(data::CnvNullInStr(rs->Value(QStringLiteral("Nome"))));
                           txtAmministratore->setText(data::CnvNullInStr(rs->Value(QStringLiteral("Amministratore"))));
                           found = true;
                       }});
    if (!found) IdAmministratore.clear();
    // Locks the boxes for an administrator that was found and opens them otherwise; CheckFrame
    // later relies on this state.
    SetAmministratoreReadOnly(found);
}

// A failure still shown from an earlier run gives its control its colours
// back and leaves the status bar first: a step that passes shows no message.
bool frmHydWizard::CheckFrame(int Index) {
    data::FieldErrorRestore();
    // The flag is shared by the checks and is also the result of this method, so it must start
    // clear; the row checks would otherwise return at once without looking at their row.
    data::flagFieldError = false;
    switch (Index) {
    case 0: {
        // An existing administrator needs no check, and the uniqueness search would find his own
        // record and refuse him.
        if (txtAmministratore->isReadOnly()) break;
        // Must precede the reading of the short name, or the search for duplicates would run on an
        // empty text when the box was never entered.
        FillShortName();
        const QString shortName = txtAmministratore->text();
        data::FieldUniqueKey(QStringLiteral("[Amministratore] ") + data::GetCriteriaEqual(dao::Variant(shortName), dao::dbText),
                             txtAmministratore, this,
                             QStringLiteral("Il Nominativo  -> ") + shortName + QStringLiteral(" <-   è già presente"), {},
                             QStringLiteral("Ana_Amministratore"));
        data::FieldRequired(txtCognome, this, Required("COGNOME"), kQuiet);
        break;
    }
    case 1: {
        data::FieldRequired(txtCodiceCondominio, this, Required("CODICE"), kQuiet);
        const QString code = txtCodiceCondominio->text();
        // A code must be unique within one administrator: two administrators may both have "C01",
        // the same one may not. An administrator still to be created has no condominiums, so there
        // is nothing to search.
        if (!IdAmministratore.isEmpty())
            data::FieldUniqueKey(QStringLiteral("[Codice condominio] ") +
                                     data::GetCriteriaEqual(dao::Variant(code), dao::dbText) +
                                     QStringLiteral(" AND [Id Amministratore] = ") + IdAmministratore,
                                 txtCodiceCondominio, this,
                                 QStringLiteral("Il CODICE CONDOMINIO   -> ") + code +
                                     QStringLiteral(" <-   è già presente per l'AMMINISTRATORE: ") +
                                     txtAmministratore->text(),
                                 kQuiet, QStringLiteral("Ana_Condominio"));
        data::FieldRequired(txtCondominio, this, QStringLiteral("Il campo DENOMINAZIONE CONDOMINIO è obbligatorio"), kQuiet);
        data::FieldRequired(txtIndirizzo, this, Required("INDIRIZZO"), kQuiet);
        data::FieldRequired(txtComune, this, Required("COMUNE"), kQuiet);
        data::FieldRequired(txtProvincia, this, Required("PROVINCIA"), kQuiet);
        data::FieldRequired(txtCAP, this, Required("CAP"), kQuiet);
        data::FieldNumeric(txtCAP, this, QStringLiteral("Il campo CAP deve essere numerico"), kQuiet);
        data::FieldRequired(txtStato, this, Required("STATO"), kQuiet);
        break;
    }
    case 2:
        // The untouched new-row line is no row: with the cursor there, the step stands on the last row.
        if (dbgScale->IsAddRow() && !dbgScale->DataChanged() && dbgScale->RowCount() > 0)
            dbgScale->setRow(dbgScale->RowCount() - 1);
        // Looks at the grid's current row only; other rows went through the same check in
        // BeforeUpdate when they were written. The return value is not needed, since the flag
        // carries the result to the end of the method.
        CheckRowScala();
        break;
    case 3:
        CheckRowUnitaImmobiliare();
        break;
    default:
        break;
    }
    return data::flagFieldError;
}

// Used both by BeforeUpdate and by CheckFrame, which clear the flag before calling. A flag already
// set counts as a failure and the row is not examined.
bool frmHydWizard::CheckRowScala() {
    if (data::flagFieldError) return true;
    int failing = -1;
    // Runs a check only while none has failed, so failing keeps the first bad column. With an
    // empty staircase code and 0 units, failing becomes ColScala, the later checks are skipped and
    // the cursor goes to the code.
    const auto check = [&](int col, const std::function<void(forms::GridColumn*)>& run) {
        if (data::flagFieldError) return;
        run(dbgScale->Columns(col));
        if (data::flagFieldError) failing = col;
    };
    check(ColPalazzina, [&](forms::GridColumn* c) { data::FieldRequired(c, this, {}, kQuiet); });
    check(ColScala, [&](forms::GridColumn* c) { data::FieldRequired(c, this, {}, kQuiet); });
    check(ColScala, [&](forms::GridColumn* c) {
        // Columns 0 and 1, building and staircase, form the key together: staircase "A" may stand
        // in buildings "1" and "2", but not twice in "1". The current row's number is passed along
        // with the array.
        data::FieldUniqueKeyOnGrid(dbgScale, xarrScale, dbgScale->ColumnsRow(), QStringLiteral("0;1"), c, this,
                                   QStringLiteral("Il CODICE DELLA SCALA  -> ") + data::FieldValue(c) +
                                       QStringLiteral("  <-   è già presente"),
                                   kQuiet);
    });
    check(ColNumeroUnita, [&](forms::GridColumn* c) { data::FieldRequired(c, this, {}, kQuiet); });
    // A staircase needs at least one unit, so 0 is refused; 99 is the largest number that fits the
    // column's two digits.
    check(ColNumeroUnita, [&](forms::GridColumn* c) { data::FieldRange(c, this, 1, 99, {}, kQuiet); });
    // The focus moves only when a check of this run failed; -1 means that all passed.
    if (failing >= 0) {
        dbgScale->setCol(failing);
        dbgScale->setFocus();
    }
    return data::flagFieldError;
}

// Only the surname is required; the name may stay empty, and the other two columns are locked. As
// in CheckRowScala, the caller must have cleared the flag.
bool frmHydWizard::CheckRowUnitaImmobiliare() {
    if (data::flagFieldError) return true;
    data::FieldRequired(dbgUnitaImmobiliari->Columns(ColCognome), this, {}, kQuiet);
    if (data::flagFieldError) {
        dbgUnitaImmobiliari->setCol(ColCognome);
        dbgUnitaImmobiliari->setFocus();
    }
    return data::flagFieldError;
}

}  // namespace water
