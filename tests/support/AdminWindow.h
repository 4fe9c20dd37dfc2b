#pragma once
#include "data/ui/DataForm.h"
#include "platform/forms/TextBox.h"

#include <QString>

// A data window over the administrators, counting the engine's calls.
class TestWindow : public data::DataForm {
public:
    TestWindow(const QString& databaseName, const QString& recordSource);

    void DataSourceInitialize() override;
    void DataAddNewAfter() override { ++addNewAfter; }
    bool DataCheckError() override;
    void DataDeleteBefore(int& Action) override;
    void DataRepositionAfter() override { ++repositionAfter; }
    void DataUpdateAfter() override { ++updateAfter; }

    forms::TextBox* txtAmministratore;
    forms::TextBox* txtCognome;
    forms::TextBox* txtUnbound;
    QString databaseName;
    QString recordSource;
    bool failCheck = false;
    bool windowDeletes = false;
    int addNewAfter = 0;
    int repositionAfter = 0;
    int updateAfter = 0;
    int deleteBefore = 0;
};

inline const QString kAdminCaption = QStringLiteral("Amministratore di condominio");
inline const QString kAdminSource = QStringLiteral("SELECT * FROM [Ana_Amministratore] ORDER BY [Amministratore];");
inline const QString kCheckMessage = QStringLiteral("Il campo AMMINISTRATORE è obbligatorio");
