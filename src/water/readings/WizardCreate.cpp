#include "water/readings/WizardCreate.h"

#include "data/DefaultDatabase.h"
#include "data/frmDatabase.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QDateTime>

namespace water {

namespace {

dao::Variant TextOrNull(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? dao::Variant::Null() : dao::Variant(trimmed);
}

QString LastId(dao::Database& db, const QString& table, const QString& key) {
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Max([%1]) AS [Ultimo] FROM [%2];").arg(key, table));
    return rs->Value(QStringLiteral("Ultimo")).toString();
}

}  // namespace

CreatedIds Wizard_AddNew(const NewCondominio& what) {
    dao::Workspace& workspace = data::ProgramWorkspace();
    dao::Database& db = data::MainDatabase();
    const dao::Variant user(data::DatabaseForm().Utente);
    const dao::Variant now(QDateTime::currentDateTime());
    CreatedIds ids{what.IdAmministratore, {}};
    workspace.BeginTrans();
    try {
        if (ids.IdAmministratore.isEmpty()) {
            db.Execute(QStringLiteral("INSERT INTO [Ana_Amministratore] ([Amministratore], [SysUtente], [SysDataOra])"
                                      " VALUES (?, ?, ?);"),
                       {TextOrNull(what.Amministratore), user, now}, dao::dbFailOnError);
            ids.IdAmministratore = LastId(db, QStringLiteral("Ana_Amministratore"), QStringLiteral("Id Amministratore"));
        }
        db.Execute(QStringLiteral("INSERT INTO [Ana_Condominio] ([Codice condominio], [Condominio], [Indirizzo],"
                                  " [Id Amministratore], [SysUtente], [SysDataOra]) VALUES (?, ?, ?, ?, ?, ?);"),
                   {TextOrNull(what.CodiceCondominio), TextOrNull(what.Condominio), TextOrNull(what.Indirizzo),
                    dao::Variant(ids.IdAmministratore.toInt()), user, now},
                   dao::dbFailOnError);
        ids.IdCondominio = LastId(db, QStringLiteral("Ana_Condominio"), QStringLiteral("Id Condominio"));
        workspace.CommitTrans();
    } catch (...) {
        workspace.Rollback();
        throw;
    }
    return ids;
}

}  // namespace water
