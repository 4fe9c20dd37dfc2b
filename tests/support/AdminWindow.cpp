/*
 * Sets up two text boxes bound to the administrators' table and a third left unbound, with
 * switches that make the check fail or answer a deletion.
 */
#include "support/AdminWindow.h"

#include "data/ui/FieldError.h"
#include "platform/forms/DataControl.h"

TestWindow::TestWindow(const QString& recordSource)
    : txtAmministratore(new forms::TextBox(this)), txtCognome(new forms::TextBox(this)),
      txtUnbound(new forms::TextBox(this)), recordSource(recordSource) {
    DataTableName = QStringLiteral("Ana_Amministratore");
    txtAmministratore->setDataField(QStringLiteral("Amministratore"));
    txtAmministratore->setDataSource(Data());
    txtCognome->setDataField(QStringLiteral("Cognome"));
    txtCognome->setDataSource(Data());
}

bool TestWindow::DataCheckError() {
    // The flag is shared by all windows, so a failure left by an earlier check has to be cleared
    // first.
    data::flagFieldError = false;
    if (failCheck) data::FieldCheckFailed(txtAmministratore, this, kCheckMessage, {});
    return data::flagFieldError;
}

void TestWindow::DataDeleteBefore(int& Action) {
    ++deleteBefore;
    if (windowDeletes) Action = 0;
}
