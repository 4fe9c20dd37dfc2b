#include "water/setup/writers/DefaultStatements.h"
#include "water/setup/writers/SetupWriters.h"

#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"
#include "data/Steps.h"
#include "data/UnitOfWork.h"
#include "data/frmDatabase.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/Recordset.h"

namespace water::setup {

namespace {

// The name a supplier takes when the caller gives none.
const QString kFornitorePredefinito = QStringLiteral("ACEA");

dao::Database& Db() { return data::MainDatabase(); }

// The steps of a writer under its name: Riprova repeats the failing step,
// Interrompi and Ignora leave; false when one did not complete. Each writer
// runs its steps as one unit of work under its name (a savepoint inside a
// caller's unit), so a call that did not complete takes back what it wrote
// and a caller told of the failure finds nothing half-written; a commit the
// disk refuses is shown under the writer's name, and Riprova writes the call
// again (or the caller's whole unit, when there is one).
bool WriterSteps(const QString& name, std::initializer_list<data::Step> steps) {
    return data::RunStepsWhole(data::Trap{name}, steps) == data::StepsEnd::Completed;
}

// The first field of the first row of a query with bound parameters, as text;
// empty when there is no row.
QString FirstValue(const QString& sql, const std::vector<dao::Variant>& parameters) {
    auto rs = Db().OpenRecordset(sql, parameters, dao::dbOpenSnapshot);
    return rs->Eof() ? QString() : rs->Fields(0).Value().toString();
}

bool Exists(const QString& sql, const std::vector<dao::Variant>& parameters) {
    return !Db().OpenRecordset(sql, parameters, dao::dbOpenSnapshot)->Eof();
}

// Adds a row to the table with the given values and the audit fields, and
// returns the counter named key ("" for a table keyed otherwise).
QString AddRow(const QString& table, const QList<std::pair<QString, dao::Variant>>& values, const QString& key = {}) {
    auto rs = Db().OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE 1=0;").arg(table));
    rs->AddNew();
    for (const auto& [field, value] : values) rs->setValue(field, value);
    rs->setValue(QStringLiteral("SysUtente"), dao::Variant(data::DatabaseForm().Utente));
    rs->setValue(QStringLiteral("SysDataOra"), dao::Variant(dao::jet::Now()));
    const QString added = key.isEmpty() ? QString() : rs->Value(key).toString();
    rs->Update();
    return added;
}

// The highest supplier code of the whole table plus one (1 for none).
long NextCodiceFornitore() {
    auto rs = Db().OpenRecordset(QStringLiteral("SELECT MAX([Codice fornitore]) AS MaxField FROM [Ana_Fornitore];"),
                                 dao::dbOpenSnapshot);
    const dao::Variant max = rs->Value(QStringLiteral("MaxField"));
    return (max.isNull() ? 0 : max.toLong()) + 1;
}

}  // namespace

bool Importa_Fornitore(QString& NomeFornitore, const QString& IdCondominio, QString& IdFornitore) {
    const QString nome = NomeFornitore.trimmed().isEmpty() ? kFornitorePredefinito : NomeFornitore;
    QString found;
    const QString name = QStringLiteral("Importa_Fornitore");
    const bool written = data::RunUnit({name, [&] {
        return WriterSteps(
                   name,
                   {[&] {
                 found = FirstValue(QStringLiteral("SELECT [Id Fornitore] FROM [Ana_Fornitore]"
                                                   " WHERE [Ragione sociale] = ? ORDER BY [Id Fornitore];"),
                                    {dao::Variant(nome)});
                 if (!found.isEmpty()) return;
                 found = AddRow(QStringLiteral("Ana_Fornitore"),
                                {{QStringLiteral("Codice fornitore"), dao::Variant(NextCodiceFornitore())},
                                 {QStringLiteral("Fornitore"), dao::Variant(nome)},
                                 {QStringLiteral("Ragione sociale"), dao::Variant(nome)}},
                                QStringLiteral("Id Fornitore"));
             },
             [&] {
                 const dao::Variant condominio = data::KeyParameter(IdCondominio);
                 const dao::Variant fornitore = data::KeyParameter(found);
                 if (!Exists(QStringLiteral("SELECT * FROM [Ana_Fornitore/Condominio]"
                                            " WHERE [Id Condominio] = ? AND [Id Fornitore] = ?;"),
                             {condominio, fornitore}))
                     AddRow(QStringLiteral("Ana_Fornitore/Condominio"),
                            {{QStringLiteral("Id Condominio"), condominio}, {QStringLiteral("Id Fornitore"), fornitore}});
             },
             [&] {
                 const dao::Variant fornitore = data::KeyParameter(found);
                 if (!Exists(QStringLiteral("SELECT * FROM [Hyd_Fornitore] WHERE [Id Fornitore] = ?;"), {fornitore}))
                     AddRow(QStringLiteral("Hyd_Fornitore"), {{QStringLiteral("Id Fornitore"), fornitore}});
             }}) &&
               Importa_Fornitore_CanoniFasce(found);
    }}).Written();
    if (!written) return false;
    NomeFornitore = nome;
    IdFornitore = found;
    return true;
}

bool Importa_Fornitore_CanoniFasce(const QString& IdFornitore) {
    const QString name = QStringLiteral("Importa_Fornitore_CanoniFasce");
    return data::RunUnit({name, [&] {
        return WriterSteps(name, {[&] { CopiaCanoniPredefiniti(IdFornitore); }, [&] { CopiaFascePredefinite(IdFornitore); }});
    }}).Written();
}

bool Importa_MisuratoreGenerale(const QString& IdCondominio, const QString& IdFornitore,
                                QString& IdMisuratoreGenerale) {
    QString found;
    const QString name = QStringLiteral("Importa_MisuratoreGenerale");
    const bool written = data::RunUnit({name, [&] {
        return WriterSteps(name, {[&] {
        const dao::Variant condominio = data::KeyParameter(IdCondominio);
        const dao::Variant fornitore = data::KeyParameter(IdFornitore);
        found = FirstValue(QStringLiteral("SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale]"
                                          " WHERE [Id Condominio] = ? AND [Id Fornitore] = ?"
                                          " ORDER BY [Id Misuratore generale];"),
                           {condominio, fornitore});
        if (found.isEmpty())
            found = AddRow(QStringLiteral("Hyd_Misuratore generale"),
                           {{QStringLiteral("Id Condominio"), condominio},
                            {QStringLiteral("Id Fornitore"), fornitore},
                            {QStringLiteral("Numero di cifre intere"), dao::Variant(4)}},
                           QStringLiteral("Id Misuratore generale"));
        }});
    }}).Written();
    if (!written) return false;
    IdMisuratoreGenerale = found;
    return true;
}

bool Importa_MisuratoreGenerale_Scale(const QString& IdCondominio, const QString& IdMisuratoreGenerale) {
    const QString name = QStringLiteral("Importa_MisuratoreGenerale_Scale");
    return data::RunUnit({name, [&] { return WriterSteps(name, {[&] { CollegaScaleMancanti(IdMisuratoreGenerale, IdCondominio); }}); }}).Written();
}

}  // namespace water::setup
