/*
 * Opens record sets and runs action queries on a shared connection, taking Jet SQL or plain table
 * names. Both paths first ask translated for the SQLite text, which the connection's PlanCache
 * keeps per source text with its literals lifted out as parameters. The caller's parameters and
 * those literals are then joined into one list, or the text is translated again with its literals
 * in place when the two would collide. OpenRecordset hands the result to a Query under a
 * Recordset, while Execute runs it at once and decides which failures to swallow.
 */
#include "platform/dao/Database.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/PlanCache.h"
#include "platform/dao/Query.h"
#include "platform/dao/SqliteSchema.h"
#include "platform/dao/Statement.h"
#include "platform/dao/WritableFile.h"

#include <sqlite3.h>

namespace dao {
namespace {

const QString kSource = QStringLiteral("DAO.Database");

// The failures that Execute swallows without dbFailOnError: the data broke a key or a rule.
// Anything else, such as a full disk or a lost transaction, always gets through.
bool IsRuleFailure(long number) {
    return number == err::DuplicateKey || number == err::RelatedRecordRequired ||
           number == err::ReferencedRecordsExist || number == err::FieldRequired || number == err::ValidationRule;
}

// The schema stores names bare, so "[Ordini]" has to become "Ordini" before it is looked up.
QString Unbracketed(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

// The SELECT of a whole table, with where its clauses stand.
LiftedSql WholeTable(const QString& name) {
    const QString list = QStringLiteral("SELECT * ");
    LiftedSql out{list + QStringLiteral("FROM ") + QuotedName(name), {}, 1, nullptr};
    auto shape = std::make_shared<SelectShape>();
    // The offsets count characters in out.sql: "SELECT * " has 9, so the list starts at 7, on the
    // star, and FROM at 9. With no WHERE or ORDER BY, those positions fall at the end of the text.
    shape->listStart = int(list.size()) - 2;
    shape->fromStart = int(list.size());
    shape->whereEnd = shape->orderStart = shape->end = int(out.sql.size());
    shape->tables.push_back({name, name});
    shape->moneySums.push_back(false);
    out.shape = std::move(shape);
    return out;
}

}  // namespace

LiftedSql Database::Translate(const QString& jetSql) const {
    const SqliteSchema schema(connection().handle());
    TranslatedSql translated = TranslateJetStatement(jetSql, &schema);
    return LiftedSql{std::move(translated.sql), {}, 1, std::move(translated.shape)};
}

std::shared_ptr<Database> Database::Open(const QString& path) {
    auto connection = Connection::Open(path);
    RequireWritable(*connection);
    return std::make_shared<Database>(std::move(connection));
}

Database::Database(std::shared_ptr<Connection> connection) : connection_(std::move(connection)) {}

Connection& Database::connection() const {
    // After Close every use of the connection through here raises 3420 instead of following a null
    // pointer.
    if (!connection_) Raise(err::ObjectClosed, kSource);
    return *connection_;
}

const QString& Database::Name() const { return connection().path(); }

void Database::Close() { connection_.reset(); }

LiftedSql Database::selectFor(const QString& source, QString& updateTable) const {
    if (StatementKindOf(source) != StatementKind::Other) Raise(err::InvalidOperation, kSource);
    // The comparison ignores case, and the name read back is the schema's own spelling, which is
    // what goes into the SELECT and updateTable.
    Statement lookup(connection(), QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') "
                                                  "AND name = ?1 COLLATE NOCASE"));
    lookup.bindText(1, Unbracketed(source));
    if (!lookup.step()) {
        // No table or view has this name: a text opening with a known SQL word raises 3219,
        // anything else 3078 with the name in the message.
        const QString firstWord = source.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
        static const QStringList statements = {
            QStringLiteral("CREATE"), QStringLiteral("DROP"),   QStringLiteral("ALTER"),   QStringLiteral("PRAGMA"),
            QStringLiteral("WITH"),   QStringLiteral("REPLACE"), QStringLiteral("VACUUM"), QStringLiteral("ATTACH"),
            QStringLiteral("DETACH"), QStringLiteral("BEGIN"),  QStringLiteral("COMMIT"), QStringLiteral("ROLLBACK"),
            QStringLiteral("TRANSFORM"), QStringLiteral("PARAMETERS")};
        if (statements.contains(firstWord)) Raise(err::InvalidOperation, kSource);
        throw DaoError(err::TableNotFound,
                       QStringLiteral("Impossibile trovare la tabella o la query di input '%1'.").arg(Unbracketed(source)),
                       kSource);
    }
    const QString name = lookup.text(0);
    // A view leaves updateTable empty, since it is no base table to write to.
    if (lookup.text(1) == QLatin1String("table") && updateTable.isEmpty()) updateTable = name;
    return WholeTable(name);
}

RecordsetPtr Database::OpenRecordset(const QString& source, int type, int options,
                                                   const QString& updateTable) {
    return OpenRecordset(source, std::vector<Variant>(), type, options, updateTable);
}

namespace {

// The caller's parameters, then the literals that stand as parameters after them.
std::vector<Variant> WithLiterals(const std::vector<Variant>& parameters, const LiftedSql& lifted) {
    if (lifted.literals.empty()) return parameters;
    std::vector<Variant> all = parameters;
    // With firstLiteral 3 and one parameter given, the list grows to two, the second Null, so the
    // first literal lands on number 3.
    all.resize(std::size_t(lifted.firstLiteral - 1), Variant::Null());
    all.insert(all.end(), lifted.literals.begin(), lifted.literals.end());
    return all;
}

// The literals can stand as parameters only after all of the caller's.
bool CanLift(const LiftedSql& lifted, const std::vector<Variant>& parameters) {
    // With firstLiteral 3, two parameters fit; a third would take the first literal's number.
    return lifted.literals.empty() || parameters.size() < std::size_t(lifted.firstLiteral);
}

}  // namespace

Translation Database::translated(const QString& text, bool select) const {
    PlanCache& cache = connection().plans();
    // An entry kept for the other use is passed over, so a SELECT once opened as a record set
    // still raises 3065 when given to Execute.
    if (const Translation* kept = cache.translation(text); kept && kept->select == select) return *kept;
    Translation translation;
    translation.select = select;
    if (select && !IsSelectStatement(text)) {
        translation.lifted = selectFor(text, translation.updateTable);
        return cache.keepTranslation(text, std::move(translation));
    }
    if (!select && IsSelectStatement(text)) Raise(err::CannotExecuteSelect, kSource);
    const SqliteSchema schema(connection().handle());
    translation.lifted = cache.statements().Statement(text, &schema);
    if (!translation.lifted.literals.empty()) {
        // Whatever SQLite cannot prepare with parameters in place stays as written.
        try {
            // A trial preparation: the statement goes straight back to the connection, which keeps
            // it for the next use of the same text.
            connection().release(translation.lifted.sql, connection().acquire(translation.lifted.sql));
        } catch (const DaoError&) {
            translation.lifted = Translate(text);
        }
    }
    return cache.keepTranslation(text, std::move(translation));
}

RecordsetPtr Database::OpenRecordset(const QString& source, const std::vector<Variant>& parameters,
                                                   int type, int options, const QString& updateTable) {
    // One look at the schema serves the translation, the plan and the first rows.
    PlanCache::Hold hold(connection().plans());
    const Translation translation = translated(source, true);
    // A table named by the caller wins over the one found from a plain table name.
    const QString table = updateTable.isEmpty() ? translation.updateTable : updateTable;
    const bool lift = CanLift(translation.lifted, parameters);
    // Translated afresh only when the parameters collide with the lifted literals; this text keeps
    // its literals, so parameters are bound alone.
    const LiftedSql plain = lift ? LiftedSql{} : Translate(source);
    const LiftedSql& sql = lift ? translation.lifted : plain;
    auto query = std::make_shared<Query>(connection_, sql.sql, sql.shape, table,
                                         lift ? WithLiterals(parameters, sql) : parameters);
    return std::make_unique<Recordset>(std::move(query), type, options);
}

qint64 Database::Changes() const { return sqlite3_total_changes64(connection().handle()); }

int Database::Execute(const QString& sql, int options) { return Execute(sql, std::vector<Variant>(), options); }

int Database::Execute(const QString& sql, const std::vector<Variant>& parameters, int options) {
    const Translation translation = translated(sql, false);
    // Reset before running, so a refused statement that is swallowed below returns 0 and not the
    // previous count.
    recordsAffected_ = 0;
    const bool lift = CanLift(translation.lifted, parameters);
    Statement statement(connection(), lift ? translation.lifted.sql : Translate(sql).sql);
    BindAll(statement, lift ? WithLiterals(parameters, translation.lifted) : parameters);
    // Moves the generation on before the run, so open record sets treat their values as stale even
    // if the statement throws.
    connection().touch();
    try {
        recordsAffected_ = statement.run();
    } catch (const DaoError& e) {
        if ((options & dbFailOnError) || !IsRuleFailure(e.Number())) throw;
    }
    return recordsAffected_;
}

dao::TableDefs Database::TableDefs() const {
    // Windows ask for table definitions each time they open: the schema is
    // read again only when it has changed, by this program or another.
    PlanCache& cache = connection().plans();
    if (const dao::TableDefs* tables = cache.tableDefs()) return *tables;
    const dao::TableDefs tables(connection());
    cache.keepTableDefs(tables);
    return tables;
}

}  // namespace dao
