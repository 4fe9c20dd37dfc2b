#pragma once
#include <QString>

// The reordering window "frmScambiaProgressivo" as its callers see it: its
// public variables, which outlive every showing, and the one way a data window
// opens it. The list tools register the window; until then a caller's reorder
// button stays disabled (data::Windows().IsRegistered(kScambiaProgressivo)).
//
//   // in a data window whose rows carry "Progressivo":
//   data::ScambiaProgressivo_Show(*this, QStringLiteral("SELECT ... ORDER BY [Progressivo];"));
//
// or, step by step, as ScambiaProgressivo_Show does:
//
//   data::ScambiaProgressivoState& vars = data::frmScambiaProgressivo();
//   vars.DataTableName = DataTableName;
//   vars.DataRecordSource = source;
//   vars.RootFieldName = QString();      // set every time: the values stay from the last showing
//   vars.MsgIncompatibilita = QString();
//   data::Windows().Open(data::kScambiaProgressivo, data::OpenKind::Modal);
//   if (vars.OrderChanged) ...            // refresh, then find the record again
namespace data {

class DataForm;

inline const QString kScambiaProgressivo = QStringLiteral("frmScambiaProgressivo");

struct ScambiaProgressivoState {
    // The rows listed, in the order shown: SQL or a table name. Each row
    // carries the key fields of DataTableName, and RootFieldName when set.
    QString DataRecordSource;
    // The one table whose rows are exchanged.
    QString DataTableName;
    // The sequence field; "Progressivo" when empty at load, and kept.
    QString ProgFieldName;
    // A field two rows must share to be exchanged; empty for none.
    QString RootFieldName;
    // False at load, true after an exchange was written.
    bool OrderChanged = false;
    // The caller's reason why rows of different RootFieldName values cannot
    // be exchanged; the window rewrites it at load into its whole refusal
    // message, so the caller sets it before every showing.
    QString MsgIncompatibilita;
};

// The window's public variables (the preset names are the member names;
// "MsgIncompatibilità" is accepted too).
ScambiaProgressivoState& frmScambiaProgressivo();

// What a caller does: lets the user save or drop what was typed on the
// record (the save prompt of a close; "Annulla" opens nothing), notes the key
// of its current record, fills the variables with its own table and the
// arguments, shows the window modally and, when the order changed, refreshes
// its data control and finds that record again. Returns OrderChanged; false
// (nothing shown) when the window is not registered.
bool ScambiaProgressivo_Show(DataForm& form, const QString& DataRecordSource, const QString& RootFieldName = {},
                             const QString& MsgIncompatibilita = {});

}  // namespace data
