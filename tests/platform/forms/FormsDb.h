#pragma once
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh copy of the shipped empty database, with a few administrators when asked.
class FormsDb {
public:
    FormsDb() {
        const QString shipped = qEnvironmentVariable("HYDROVA_SHARE_DIR") + "/Hydrova.MDB";
        path_ = dir_.filePath("Hydrova.MDB");
        EXPECT_TRUE(QFile::copy(shipped, path_)) << shipped.toStdString();
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
        db_ = dao::Database::Open(path_);
    }

    const QString& path() const { return path_; }
    dao::Database& db() { return *db_; }

    // Administrators with codes 1..count and short names "Amm 01".."Amm NN".
    void addAdministrators(int count) {
        for (int i = 1; i <= count; ++i)
            db_->Execute(QStringLiteral("INSERT INTO [Ana_Amministratore] ([Codice amministratore], [Cognome], "
                                        "[Amministratore]) VALUES (%1, 'Cognome %1', 'Amm %2')")
                             .arg(i)
                             .arg(i, 2, 10, QLatin1Char('0')));
    }

    // The stored name of the administrator with that code, "<none>" when there is none.
    QString storedAdministrator(int code) {
        auto rs = db_->OpenRecordset(
            QStringLiteral("SELECT [Amministratore] FROM [Ana_Amministratore] WHERE [Codice amministratore]=%1").arg(code));
        return rs->RecordCount() ? forms::TextOf(rs->Value("Amministratore")) : QStringLiteral("<none>");
    }

private:
    QTemporaryDir dir_;
    QString path_;
    std::shared_ptr<dao::Database> db_;
};
