/*
 * Gives a test its own copies of the two shipped databases and points the program's shared
 * database form at them for as long as the object lives. The constructor copies and opens the
 * files, and the destructor empties the form again. The add functions build up test data through
 * insert, each returning the new row's id as text, which the next one takes as its parent:
 * administrator, condominium, building, staircase, unit, then persons and their ties to units. The
 * value and count functions read the results back over the same connection.
 */
#include "support/ProgramDatabase.h"

#include "data/frmDatabase.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A writable copy of a shipped database file in the folder.
QString CopyShipped(const QTemporaryDir& dir, const QString& name) {
    // HYDROVA_SHARE_DIR must name the folder of the shipped files; the copy keeps the same file
    // name.
    const QString shipped = qEnvironmentVariable("HYDROVA_SHARE_DIR") + QLatin1Char('/') + name;
    const QString path = dir.filePath(name);
    EXPECT_TRUE(QFile::copy(shipped, path)) << shipped.toStdString();
    // QFile::copy carries over the source's permissions, so a read-only shipped file would give a
    // copy that cannot be written.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

}  // namespace

// Each initializer uses an earlier member, and members are built in the order the class declares
// them: dir_ must come before path_, and path_ before db_. The form's folder is saved here, before
// the body replaces it.
ProgramDatabase::ProgramDatabase()
    : path_(CopyShipped(dir_, QStringLiteral("Hydrova.MDB"))), db_(dao::Database::Open(path_)),
      previousFolder_(data::DatabaseForm().DBPath) {
    data::frmDatabase& databases = data::DatabaseForm();
    databases.DBPath = dir_.path();
    databases.Db = db_;
    // The workspace opens the same file, so its transactions cover the main database.
    databases.Wrk = std::make_shared<dao::Workspace>();
    databases.Wrk->OpenDatabase(path_);
    databases.DbU = dao::Database::Open(CopyShipped(dir_, QStringLiteral("HydrovaU.Mdb")));
    // Comes last, once Db, Wrk and DbU are all set on the form.
    databases.Autorizzazioni();
}

// The form lets go of its databases before the members are destroyed, so no handle of its own
// outlives the temporary folder. Only the folder path gets its former value back; Db, DbU and Wrk
// are left empty, so two of these objects must not overlap.
ProgramDatabase::~ProgramDatabase() {
    data::frmDatabase& databases = data::DatabaseForm();
    databases.Db.reset();
    databases.DbU.reset();
    databases.Wrk.reset();
    databases.DBPath = previousFolder_;
}

// Table and field names are written into the SQL in brackets, while values are bound to the marks:
// fields A and B give "([A], [B]) VALUES (?, ?)". The values must match the fields in number and
// order, and at least one field is needed.
QString ProgramDatabase::insert(const QString& table, const QStringList& fields, const std::vector<dao::Variant>& values) {
    QStringList marks;
    for (qsizetype i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
    db_->Execute(QStringLiteral("INSERT INTO [%1] ([%2]) VALUES (%3);")
                     .arg(table, fields.join(QStringLiteral("], [")), marks.join(QStringLiteral(", "))),
                 values, dao::dbFailOnError);
    // SQLite keeps this id per connection, so it must be read from the connection that ran the
    // insert, before another insert replaces it.
    return QString::number(sqlite3_last_insert_rowid(db_->connection().handle()));
}

// Gives the first field of the first row. Null can mean either no row or a stored null.
dao::Variant ProgramDatabase::value(const QString& sql) const {
    auto rs = db_->OpenRecordset(sql, dao::dbOpenSnapshot);
    return rs->Eof() ? dao::Variant::Null() : rs->Fields(0).Value();
}

// The condition is pasted in as SQL, without the word WHERE; an empty one counts the whole table.
int ProgramDatabase::count(const QString& table, const QString& where) const {
    const QString condition = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
    return value(QStringLiteral("SELECT Count(*) FROM [%1]%2;").arg(table, condition)).toLong();
}

QString ProgramDatabase::addAdministrator(int code, const QString& shortName) {
    return insert(QStringLiteral("Ana_Amministratore"),
                  {QStringLiteral("Codice amministratore"), QStringLiteral("Cognome"), QStringLiteral("Amministratore")},
                  {dao::Variant(code), dao::Variant(shortName), dao::Variant(shortName)});
}

// An empty name is made from the code, so code "7" gives "Condominio 7". The parent id must be
// numeric text, as toInt turns anything else into 0.
QString ProgramDatabase::addCondominio(const QString& idAmministratore, const QString& code, const QString& name) {
    return insert(QStringLiteral("Ana_Condominio"),
                  {QStringLiteral("Id Amministratore"), QStringLiteral("Codice condominio"), QStringLiteral("Condominio"),
                   QStringLiteral("Indirizzo"), QStringLiteral("CAP"), QStringLiteral("Comune"),
                   QStringLiteral("Provincia"), QStringLiteral("Stato")},
                  {dao::Variant(idAmministratore.toInt()), dao::Variant(code),
                   dao::Variant(name.isEmpty() ? QStringLiteral("Condominio ") + code : name),
                   dao::Variant(QStringLiteral("Via Roma 1")), dao::Variant(QStringLiteral("00100")),
                   dao::Variant(QStringLiteral("Roma")), dao::Variant(QStringLiteral("RM")),
                   dao::Variant(QStringLiteral("ITALIA"))});
}

QString ProgramDatabase::addPalazzina(const QString& idCondominio, const QString& code) {
    return insert(QStringLiteral("Ana_Palazzina"),
                  {QStringLiteral("Id Condominio"), QStringLiteral("Codice palazzina"), QStringLiteral("Palazzina")},
                  {dao::Variant(idCondominio.toInt()), dao::Variant(code),
                   dao::Variant(QStringLiteral("Palazzina ") + code)});
}

QString ProgramDatabase::addScala(const QString& idPalazzina, const QString& code) {
    return insert(QStringLiteral("Ana_Scala"),
                  {QStringLiteral("Id Palazzina"), QStringLiteral("Codice scala"), QStringLiteral("Scala")},
                  {dao::Variant(idPalazzina.toInt()), dao::Variant(code), dao::Variant(QStringLiteral("Scala ") + code)});
}

// The one number fills three fields: the unit's code, its Interno as text, and its Progressivo.
QString ProgramDatabase::addUnit(const QString& idScala, int code) {
    return insert(QStringLiteral("Ana_Unità immobiliare"),
                  {QStringLiteral("Id Scala"), QStringLiteral("Codice unità immobiliare"), QStringLiteral("Interno"),
                   QStringLiteral("Progressivo")},
                  {dao::Variant(idScala.toInt()), dao::Variant(code), dao::Variant(QString::number(code)),
                   dao::Variant(code)});
}

QString ProgramDatabase::addPerson(const QString& idCondominio, int code, const QString& cognome, const QString& nome) {
    // Trimming drops the joining blank when a part is missing: "Rossi" with no first name stays
    // "Rossi", and Nome is then stored as null.
    const QString nominativo = (cognome + QStringLiteral(" ") + nome).trimmed();
    return insert(QStringLiteral("Ana_Anagrafica"),
                  {QStringLiteral("Id Condominio"), QStringLiteral("Codice anagrafica"), QStringLiteral("Cognome"),
                   QStringLiteral("Nome"), QStringLiteral("Nominativo")},
                  {dao::Variant(idCondominio.toInt()), dao::Variant(code), dao::Variant(cognome),
                   nome.isEmpty() ? dao::Variant::Null() : dao::Variant(nome), dao::Variant(nominativo)});
}

QString ProgramDatabase::addTie(const QString& idUnita, const QString& idAnagrafica, bool owner, bool resident,
                                const dao::Variant& share, const QDate& start, const QDate& end) {
    // An invalid QDate, such as a default one, is stored as null, which leaves that end of the
    // period open.
    const auto date = [](const QDate& day) { return day.isValid() ? dao::Variant(day) : dao::Variant::Null(); };
    // Ties are numbered per unit: one that already has two gets code 3. This stays unique as long
    // as ties are only added.
    const QString code = QString::number(
        count(QStringLiteral("Ana_Proprietario"), QStringLiteral("[Id Unità immobiliare] = ") + idUnita) + 1);
    return insert(QStringLiteral("Ana_Proprietario"),
                  {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Id Anagrafica"),
                   QStringLiteral("Codice proprietario"), QStringLiteral("Proprietario"), QStringLiteral("Residente"),
                   QStringLiteral("Percentuale di possesso"), QStringLiteral("Data di inizio"),
                   QStringLiteral("Data di fine")},
                  {dao::Variant(idUnita.toInt()), dao::Variant(idAnagrafica.toInt()), dao::Variant(code.toInt()),
                   dao::Variant(owner), dao::Variant(resident), share, date(start), date(end)});
}

// The new supplier's id from Ana_Fornitore links both the Hyd_Fornitore row and the meter. Each
// call adds another supplier, even for the same condominium.
QString ProgramDatabase::addGeneralMeter(const QString& idCondominio) {
    const QString supplier = insert(QStringLiteral("Ana_Fornitore"), {QStringLiteral("Ragione sociale")},
                                    {dao::Variant(QStringLiteral("ACEA"))});
    insert(QStringLiteral("Hyd_Fornitore"), {QStringLiteral("Id Fornitore")}, {dao::Variant(supplier.toInt())});
    return insert(QStringLiteral("Hyd_Misuratore generale"),
                  {QStringLiteral("Id Condominio"), QStringLiteral("Id Fornitore"),
                   QStringLiteral("Numero di cifre intere")},
                  {dao::Variant(idCondominio.toInt()), dao::Variant(supplier.toInt()), dao::Variant(4)});
}
