#pragma once
#include "platform/dao/Variant.h"

#include <QString>

#include <functional>

class QWidget;

namespace dao {
class Recordset;
}
namespace forms {
class DbGrid;
class GridColumn;
class XArray;
struct RowStyle;
}  // namespace forms

// The rules for a grid row that ties a person to a unit, shared by every
// window that edits such ties in an unbound grid (the owners of the unit
// record, the units and owners of the units-per-staircase editor): a person is
// tied to a unit once only, a tie is an owner's unless it is only a
// resident's, an empty share takes what the other current ties of its kind
// leave, and the person a row names is found or created in the current
// condominium. They read and write the row by column caption, so each window
// lays its grid out as it likes:
//
//   registry::OwnerRow row(*dbgProprietario, dbgProprietario->EditRow());
//   registry::Proprietario_CheckNominativo(*this, row);
//   const dao::Variant person = registry::DBGrid_GetIdAnagrafica(*this, row);
//   if (person.isNull()) return false;
//   rs.setValue("Proprietario", registry::Proprietario_DefaultTipo(row));
//   registry::Proprietario_DefaultPossesso(row);
namespace registry {

// The captions the rules read and write.
namespace col {
inline const QString IdProprietario = QStringLiteral("Id Proprietario");
inline const QString IdUnitaImmobiliare = QStringLiteral("Id Unità immobiliare");
inline const QString IdAnagrafica = QStringLiteral("Id Anagrafica");
inline const QString Cognome = QStringLiteral("Cognome");
inline const QString Nome = QStringLiteral("Nome");
inline const QString Proprietario = QStringLiteral("Proprietario");
inline const QString Residente = QStringLiteral("Residente");
inline const QString Possesso = QStringLiteral("Possesso (%)");
inline const QString DataDiInizio = QStringLiteral("Data di inizio");
inline const QString DataDiFine = QStringLiteral("Data di fine");
inline const QString IdScala = QStringLiteral("Id Scala");
inline const QString Interno = QStringLiteral("Interno");
}  // namespace col

// What the rules need of the window whose grid they work on.
class OwnerRowsWindow {
public:
    virtual ~OwnerRowsWindow() = default;
    // The window that shows the checks' messages.
    virtual QWidget& Window() = 0;
    // The persons list behind the window's drop-down reads again, so that it
    // shows a person just created or renamed.
    virtual void Anagrafica_Refresh() = 0;
};

// One row of a grid, its cells addressed by column caption (letter case
// ignored), with the row's pending edit. A cell of a column the grid does
// not have reads as Empty and is not written.
class OwnerRow {
public:
    OwnerRow(forms::DbGrid& grid, int row) : grid_(grid), row_(row) {}

    forms::DbGrid& Grid() const { return grid_; }
    int Index() const { return row_; }
    forms::GridColumn* Column(const QString& caption) const;
    dao::Variant Value(const QString& caption) const;
    // The cell as it shows, trimmed; "" for an empty cell.
    QString Text(const QString& caption) const;
    bool IsBlank(const QString& caption) const { return Text(caption).isEmpty(); }
    void setValue(const QString& caption, const dao::Variant& value);
    // A flag cell read as a number: ticked when not 0 (-1 as stored); an empty cell is not ticked.
    bool Ticked(const QString& caption) const;

private:
    forms::DbGrid& grid_;
    int row_;
};

// The check that the row's person is not tied to the row's unit already, as a
// check of the shared validation state: nothing happens while an earlier
// check failed. A row that names a new person passes; so does a row whose unit
// is not stored yet (there is nothing to search), or whose unit the editor
// finds by staircase and "Interno" when the grid has those columns.
void Proprietario_CheckNominativo(QWidget& window, const OwnerRow& row);

// A row with neither box ticked gets its owner box ticked; true when the row is an owner's.
bool Proprietario_DefaultTipo(OwnerRow& row);

// An empty share becomes 100 minus the shares of the unit's other ties of the
// row's kind (owners, or residents for a resident alone) current on the row's
// start date (today when it has none), both ends of their periods included;
// 0 when that falls outside 0 to 100. A typed share stays.
void Proprietario_DefaultPossesso(OwnerRow& row);

// The person the row names, in the current condominium: the one of its id
// (its stored surname and first name corrected to the row's when they
// differ), else the first with that surname and first name (compared exactly,
// without regard to case), else a new one with the next code and the
// condominium's address. The window's persons list reads again after a write.
// Null when the row's id is no person of the current condominium, or when a
// failure ended the lookup: the caller must not write the tie.
dao::Variant DBGrid_GetIdAnagrafica(OwnerRowsWindow& window, OwnerRow& row);

// How a tie's row is painted: italic unless the person owns the unit (a
// resident, or a unit without ties), red outside the tie's period today. The
// dates carry no time: a tie ending today is red all day, one starting today is not.
void TieRowStyle(const OwnerRow& row, forms::RowStyle& style);

// The array of an unbound grid holds the first `columns` fields of every
// record, rows from 0, in the record set's order: a set that scrolls (not
// forward-only), standing on its first record.
void ReadRows(dao::Recordset& rs, forms::XArray& array, int columns);

// The writes of one grid row as one unit of work of the window (data::RunUnit,
// under the procedure's name `Contesto`), which keeps the row as typed: after
// every rollback the row's cells are put back as they were before, with its
// edit still pending, and the window's persons list reads again (a person
// written before the failure is gone), also when the unit is rolled back with
// a save it was part of; a list that cannot be read now is read before the
// window's next write. True when the row was written.
bool WriteRowKeptAsTyped(OwnerRowsWindow& window, OwnerRow& row, const QString& Contesto, const std::function<bool()>& write);

}  // namespace registry
