#include "support/AdminWindow.h"

#include "data/ui/FieldError.h"
#include "platform/forms/DataControl.h"

TestWindow::TestWindow(const QString& databaseName, const QString& recordSource)
    : txtAmministratore(new forms::TextBox(this)), txtCognome(new forms::TextBox(this)),
      txtUnbound(new forms::TextBox(this)), databaseName(databaseName), recordSource(recordSource) {
    DataTableName = QStringLiteral("Ana_Amministratore");
    setCaption(kAdminCaption);
    txtAmministratore->setDataField(QStringLiteral("Amministratore"));
    txtAmministratore->setDataSource(Data());
    txtCognome->setDataField(QStringLiteral("Cognome"));
    txtCognome->setDataSource(Data());
}

void TestWindow::DataSourceInitialize() {
    Data()->setDatabaseName(databaseName);
    Data()->setRecordSource(recordSource);
    Data()->Refresh();
    flagDataInitialize = false;
}

bool TestWindow::DataCheckError() {
    data::flagFieldError = false;
    if (failCheck) data::FieldCheckFailed(txtAmministratore, this, kCheckMessage, {});
    return data::flagFieldError;
}

void TestWindow::DataDeleteBefore(int& Action) {
    ++deleteBefore;
    if (windowDeletes) Action = 0;
}
