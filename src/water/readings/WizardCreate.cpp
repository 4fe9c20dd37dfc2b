#include "water/readings/WizardCreate.h"

#include "data/DefaultDatabase.h"
#include "data/frmDatabase.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QDateTime>

#include <initializer_list>
#include <utility>

namespace water {

namespace {

// A new row written through a record set, so that its fields take the values
// as every write of the program does (a blank text is stored as Null); returns
// the row's counter.
QString AddRow(dao::Database& db, const QString& table, const QString& key,
               std::initializer_list<std::pair<QString, dao::Variant>> values) {
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE [%2] Is Null;").arg(table, key));
    rs->AddNew();
    for (const auto& [field, value] : values) rs->setValue(field, value);
    const QString id = rs->Value(key).toString();
    rs->Update();
    return id;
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
        if (ids.IdAmministratore.isEmpty())
            ids.IdAmministratore =
                AddRow(db, QStringLiteral("Ana_Amministratore"), QStringLiteral("Id Amministratore"),
                       {{QStringLiteral("Amministratore"), what.Amministratore.trimmed()},
                        {QStringLiteral("SysUtente"), user},
                        {QStringLiteral("SysDataOra"), now}});
        ids.IdCondominio = AddRow(db, QStringLiteral("Ana_Condominio"), QStringLiteral("Id Condominio"),
                                  {{QStringLiteral("Codice condominio"), what.CodiceCondominio.trimmed()},
                                   {QStringLiteral("Condominio"), what.Condominio.trimmed()},
                                   {QStringLiteral("Indirizzo"), what.Indirizzo.trimmed()},
                                   {QStringLiteral("Id Amministratore"), dao::Variant(ids.IdAmministratore.toInt())},
                                   {QStringLiteral("SysUtente"), user},
                                   {QStringLiteral("SysDataOra"), now}});
        workspace.CommitTrans();
    } catch (...) {
        workspace.Rollback();
        throw;
    }
    return ids;
}

}  // namespace water
