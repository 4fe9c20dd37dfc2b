#pragma once
#include "data/ui/DataForm.h"
#include "platform/forms/TextBox.h"

#include <QString>

inline const QString kAdminSource = QStringLiteral("SELECT * FROM [Ana_Amministratore] ORDER BY [Amministratore];");

// A data window over the administrators as a window of the program declares
// one: its table, its query, its bound controls and its check. It counts the
// engine's calls.
class TestWindow : public data::DataForm {
public:
    explicit TestWindow(const QString& recordSource = kAdminSource);

    QString DataRecordSource() const override { return recordSource; }
    void DataAddNewAfter() override { ++addNewAfter; }
    bool DataCheckError() override;
    void DataDeleteBefore(int& Action) override;
    void DataRepositionAfter() override { ++repositionAfter; }
    void DataUpdateAfter() override { ++updateAfter; }

    forms::TextBox* txtAmministratore;
    forms::TextBox* txtCognome;
    forms::TextBox* txtUnbound;
    QString recordSource;
    bool failCheck = false;
    bool windowDeletes = false;
    int addNewAfter = 0;
    int repositionAfter = 0;
    int updateAfter = 0;
    int deleteBefore = 0;
};

// The caption of the table in the shipped per-installation database.
inline const QString kAdminCaption = QStringLiteral("Amministratore di condominio");
inline const QString kCheckMessage = QStringLiteral("Il campo AMMINISTRATORE è obbligatorio");
