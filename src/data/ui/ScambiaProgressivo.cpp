#include "data/ui/ScambiaProgressivo.h"

#include "data/PrimaryKey.h"
#include "data/ui/DataForm.h"
#include "data/ui/WindowRegistry.h"
#include "platform/forms/DataControl.h"

namespace data {

ScambiaProgressivoState& frmScambiaProgressivo() {
    static ScambiaProgressivoState state;
    return state;
}

bool ScambiaProgressivo_Show(DataForm& form, const QString& DataRecordSource, const QString& RootFieldName,
                             const QString& MsgIncompatibilita) {
    if (!Windows().IsRegistered(kScambiaProgressivo)) return false;
    // The reordering re-reads the records: what was typed goes through the
    // close check first, as a close of the window would (the window's Validate
    // writes a row typed on a grid of them, or keeps it pending and stops);
    // "Annulla" (or a save the checks refuse) opens nothing.
    if (!form.Data()->QueryUnload()) return false;
    form.QueryUnload_SavePlus = false;
    // Taken before the window rebuilds the shared key table for its own rows.
    const QString current = PrimaryKey_GetCriteria(QStringLiteral("="));
    ScambiaProgressivoState& vars = frmScambiaProgressivo();
    vars.DataTableName = form.DataTableName;
    vars.DataRecordSource = DataRecordSource;
    vars.RootFieldName = RootFieldName;
    vars.MsgIncompatibilita = MsgIncompatibilita;
    Windows().Open(kScambiaProgressivo, OpenKind::Modal);
    if (!vars.OrderChanged) return false;
    // Nothing is typed while the reordering window shows: the rows are only read again.
    forms::DataControl& data = *form.Data();
    data.Refresh();
    data.FindFirst(current);
    return true;
}

}  // namespace data
