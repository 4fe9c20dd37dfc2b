/*
 * Loads the shipped SQL scripts into an in-memory SQLite database, then takes each Jet statement
 * in the table through the translator, compiles the result there and steps it once. No rows are
 * compared: a statement passes when it translates, prepares and finishes on its first step, so a
 * SELECT has to find nothing. The statements share one connection and run in table order, so what
 * an action changes is visible to those after it. Problems are recorded without leaving the loop,
 * so one bad statement doesn't hide the next.
 */
#include "platform/dao/DaoError.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/SqlFunctions.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

// The program's most involved queries, with the values it puts into them,
// translated and prepared against the schema the program ships.
namespace {

// Returns an open connection that the caller must close. A script that can't be opened or run is
// recorded as a failure, but the handle still comes back with whatever was created until then, so
// one broken script may also make later statements fail to prepare.
sqlite3* OpenShippedSchema() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    // SQLite keeps added functions per connection, so they have to be registered on this handle
    // before any translated SQL that calls them is prepared. Doing it ahead of the scripts lets
    // those use them too.
    dao::RegisterSqlFunctions(db);
    const QDir folder(QString::fromUtf8(HYDROVA_SOURCE_DIR "/schema/Hydrova"));
    // Scripts run in file name order, so one that needs a table from another has to sort after it.
    for (const QString& name : folder.entryList({u"*.sql"_qs}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and wouldn't compile
        // in a function that returns a handle.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        char* message = nullptr;
        // One call runs the script's statements in turn and stops at the first error; those before
        // it keep their effect unless the script opened a transaction. The QByteArray ends in a
        // NUL, as sqlite3_exec requires, and the temporary lives until the call is over.
        if (sqlite3_exec(db, file.readAll().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << name.toStdString() << ": " << message;
            // SQLite allocated the message, so its own function releases it, after the text has
            // gone into the failure.
            sqlite3_free(message);
        }
    }
    return db;
}

// Neighbouring string pieces join into one statement, and only the comma after the last piece ends
// it; without that comma two statements would fuse. A break may fall inside a bracketed name, as
// in "[Id " followed by "Fornitore]", so the space closing a piece can be part of a name. A SELECT
// added below the INSERT must still find no rows, whatever the INSERT put into Hyd_Fascia.
const char* const kStatements[] = {
    "SELECT [Hyd_Misuratore generale].[Id Misuratore generale], '(' & Ana_Fornitore.Fornitore & ') ' & "
    "IIf(IsNull([Numero utente]),'','UTENZA: ' & [Numero utente] & ' - ') & IIf(IsNull([Ambiente]),'',', UBICATO IN "
    "' & [Ambiente]) & IIf(IsNull([Matricola]),'',', MATRICOLA ' & [Matricola]) AS Descrizione FROM Hyd_Ambiente "
    "RIGHT JOIN ((Ana_Fornitore INNER JOIN Hyd_Fornitore ON Ana_Fornitore.[Id Fornitore] = Hyd_Fornitore.[Id "
    "Fornitore]) INNER JOIN [Hyd_Misuratore generale] ON Hyd_Fornitore.[Id Fornitore] = [Hyd_Misuratore "
    "generale].[Id Fornitore]) ON Hyd_Ambiente.[Id Ambiente] = [Hyd_Misuratore generale].[Id Ambiente] WHERE "
    "[Hyd_Misuratore generale].[Id Condominio] Like 1;",

    "SELECT [Hyd_Misuratore generale].[Id Condominio], Year([Data]) AS Anno, [Hyd_Misuratore generale].[Id "
    "Misuratore generale], Ana_Fornitore.Fornitore, [Hyd_Misuratore generale].[Numero utente], [Hyd_Misuratore "
    "generale].Matricola, Hyd_Ambiente.Ambiente FROM Ana_Fornitore INNER JOIN ((Hyd_Fornitore INNER JOIN "
    "(Hyd_Ambiente RIGHT JOIN ([Hyd_Misuratore generale] INNER JOIN Hyd_Lettura ON [Hyd_Misuratore generale].[Id "
    "Misuratore generale] = Hyd_Lettura.[Id Misuratore generale]) ON Hyd_Ambiente.[Id Ambiente] = [Hyd_Misuratore "
    "generale].[Id Ambiente]) ON Hyd_Fornitore.[Id Fornitore] = [Hyd_Misuratore generale].[Id Fornitore]) INNER "
    "JOIN Hyd_Ripartizione ON Hyd_Lettura.[Id Lettura] = Hyd_Ripartizione.[Id Lettura]) ON Ana_Fornitore.[Id "
    "Fornitore] = Hyd_Fornitore.[Id Fornitore] GROUP BY [Hyd_Misuratore generale].[Id Condominio], Year([Data]), "
    "[Hyd_Misuratore generale].[Id Misuratore generale], Ana_Fornitore.Fornitore, [Hyd_Misuratore generale].[Numero "
    "utente], [Hyd_Misuratore generale].Matricola, Hyd_Ambiente.Ambiente HAVING [Hyd_Misuratore generale].[Id "
    "Condominio] Like 1 AND Year([Data]) = 2001 AND [Hyd_Misuratore generale].[Id Misuratore generale] = 3 ORDER BY "
    "Year([Data]), Ana_Fornitore.Fornitore;",

    "SELECT Year([Data]) AS Anno, [Hyd_Misuratore generale].[Id Misuratore generale], Ana_Palazzina.[Id "
    "Palazzina], Ana_Palazzina.[Codice palazzina], Ana_Palazzina.Palazzina, Ana_Scala.[Id Scala], Ana_Scala.[Codice "
    "scala], Ana_Scala.Scala FROM (Ana_Palazzina INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = "
    "Ana_Scala.[Id Palazzina]) INNER JOIN ([Ana_Unità immobiliare] INNER JOIN (Ana_Fornitore INNER JOIN "
    "(((Hyd_Fornitore INNER JOIN ([Hyd_Misuratore generale] INNER JOIN Hyd_Lettura ON [Hyd_Misuratore generale].[Id "
    "Misuratore generale] = Hyd_Lettura.[Id Misuratore generale]) ON Hyd_Fornitore.[Id Fornitore] = "
    "[Hyd_Misuratore generale].[Id Fornitore]) INNER JOIN Hyd_Ripartizione ON Hyd_Lettura.[Id Lettura] = "
    "Hyd_Ripartizione.[Id Lettura]) INNER JOIN [Hyd_Misuratore generale/Scala] ON [Hyd_Misuratore generale].[Id "
    "Misuratore generale] = [Hyd_Misuratore generale/Scala].[Id Misuratore generale]) ON Ana_Fornitore.[Id "
    "Fornitore] = Hyd_Fornitore.[Id Fornitore]) ON [Ana_Unità immobiliare].[Id Unità immobiliare] = "
    "Hyd_Ripartizione.[Id Unità immobiliare]) ON (Ana_Scala.[Id Scala] = [Ana_Unità immobiliare].[Id Scala]) AND "
    "(Ana_Scala.[Id Scala] = [Hyd_Misuratore generale/Scala].[Id Scala]) GROUP BY Year([Data]), [Hyd_Misuratore "
    "generale].[Id Misuratore generale], Ana_Palazzina.[Id Palazzina], Ana_Palazzina.[Codice palazzina], "
    "Ana_Palazzina.Palazzina, Ana_Scala.[Id Scala], Ana_Scala.[Codice scala], Ana_Scala.Scala HAVING Year([Data]) = "
    "2001 AND [Hyd_Misuratore generale].[Id Misuratore generale] = 3 ORDER BY Year([Data]), Ana_Palazzina.[Codice "
    "palazzina], Ana_Scala.[Codice scala];",

    "SELECT [Hyd_Misuratore generale].[Id Condominio], [Hyd_Misuratore generale].[Id Misuratore generale], "
    "Ana_Fornitore.Fornitore, [Hyd_Misuratore generale].[Numero utente], [Hyd_Misuratore generale].Matricola, "
    "Hyd_Ambiente.Ambiente, Hyd_Lettura.[Id Lettura], Hyd_Lettura.Lettura, Hyd_Lettura.Data, Ana_Palazzina.[Id "
    "Palazzina], Ana_Palazzina.[Codice palazzina], Ana_Palazzina.Palazzina, Ana_Scala.[Id Scala], Ana_Scala.[Codice "
    "scala], Ana_Scala.Scala FROM Ana_Palazzina INNER JOIN (Ana_Scala INNER JOIN (((Ana_Fornitore INNER JOIN "
    "(Hyd_Fornitore INNER JOIN (Hyd_Ambiente RIGHT JOIN [Hyd_Misuratore generale] ON Hyd_Ambiente.[Id Ambiente] = "
    "[Hyd_Misuratore generale].[Id Ambiente]) ON Hyd_Fornitore.[Id Fornitore] = [Hyd_Misuratore generale].[Id "
    "Fornitore]) ON Ana_Fornitore.[Id Fornitore] = Hyd_Fornitore.[Id Fornitore]) INNER JOIN Hyd_Lettura ON "
    "[Hyd_Misuratore generale].[Id Misuratore generale] = Hyd_Lettura.[Id Misuratore generale]) INNER JOIN "
    "[Hyd_Misuratore generale/Scala] ON [Hyd_Misuratore generale].[Id Misuratore generale] = [Hyd_Misuratore "
    "generale/Scala].[Id Misuratore generale]) ON Ana_Scala.[Id Scala] = [Hyd_Misuratore generale/Scala].[Id Scala]) "
    "ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina] WHERE [Hyd_Misuratore generale].[Id Condominio] Like "
    "'*' AND [Hyd_Lettura].[Id Lettura] = 5 ORDER BY Ana_Fornitore.Fornitore, Hyd_Lettura.Data, "
    "Ana_Palazzina.[Codice palazzina], Ana_Scala.[Codice scala];",

    "SELECT Hyd_Lettura.[Id Misuratore generale], Year([Data]) AS Anno, Hyd_Ripartizione.[Id Lettura], "
    "Hyd_Lettura.Data, Hyd_Lettura.Lettura FROM Hyd_Lettura INNER JOIN Hyd_Ripartizione ON Hyd_Lettura.[Id Lettura] "
    "= Hyd_Ripartizione.[Id Lettura] GROUP BY Hyd_Lettura.[Id Misuratore generale], Year([Data]), "
    "Hyd_Ripartizione.[Id Lettura], Hyd_Lettura.Data, Hyd_Lettura.Lettura HAVING Hyd_Lettura.[Id Misuratore "
    "generale] = 3 AND Year([Data]) = 2001 ORDER BY Hyd_Lettura.Data;",

    "SELECT [Id Lettura], [Lettura] & ' in data ' & [Data] AS Descrizione FROM [Hyd_Lettura] WHERE [Id Misuratore "
    "generale] Like 3 ORDER BY [Data];",

    "SELECT Hyd_Fascia.[Id Fascia], [Fascia] AS Descrizione FROM Hyd_Fascia WHERE [Hyd_Fascia].[Id Fornitore] Like 2 "
    "AND Hyd_Fascia.[Richiesta di impegno] = True ORDER BY Hyd_Fascia.Progressivo;",

    "INSERT INTO Hyd_Fascia ( [Id Fornitore], Progressivo, Fascia, [Costo fascia], [Richiesta di impegno], [Impegno "
    "minimo], Coefficiente, Nota ) SELECT 7 AS IdFornitore, [Hyd_Fascia (Default)].Progressivo, [Hyd_Fascia "
    "(Default)].Fascia, [Hyd_Fascia (Default)].[Costo fascia], [Hyd_Fascia (Default)].[Richiesta di impegno], "
    "[Hyd_Fascia (Default)].[Impegno minimo], [Hyd_Fascia (Default)].Coefficiente, [Hyd_Fascia (Default)].Nota FROM "
    "[Hyd_Fascia (Default)];",

    "UPDATE Hyd_Fattura SET Hyd_Fattura.[Id Lettura] = Null WHERE Hyd_Fattura.[Id Lettura]=4;",

    "DELETE *, [Id Ripartizione] FROM [Hyd_Ripartizione] WHERE [Id Lettura]=4;",

    "DELETE [Hyd_Misuratore generale].* FROM [Hyd_Misuratore generale] WHERE [Hyd_Misuratore generale].[Id "
    "Condominio]=1 AND [Hyd_Misuratore generale].[Id Fornitore]=2;",

    "SELECT Ana_Scala.[Id Scala], [Codice palazzina] & [Codice scala] & ' - ' & [Palazzina] & '/' & "
    "[Ana_Scala].[Scala] AS Scala FROM Ana_Palazzina INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = "
    "Ana_Scala.[Id Palazzina] WHERE Ana_Palazzina.[Id Condominio]=1 ORDER BY Ana_Palazzina.[Codice palazzina], "
    "Ana_Scala.[Codice scala];",
};

TEST(JetSchemaStatements, PrepareOnTheShippedSchema) {
    sqlite3* db = OpenShippedSchema();
    for (const char* jet : kStatements) {
        // Every statement fails on the same few lines, so the trace adds the Jet text that tells
        // which one it was.
        SCOPED_TRACE(jet);
        QByteArray sql;
        try {
            sql = dao::TranslateJetSql(QString::fromUtf8(jet)).toUtf8();
        } catch (const dao::DaoError& e) {
            // With no translation there is nothing to prepare, so the loop moves on to the next
            // statement.
            ADD_FAILURE() << e.Number() << " " << e.Description().toStdString();
            continue;
        }
        sqlite3_stmt* statement = nullptr;
        // Preparing makes SQLite look up the tables against the loaded schema, so a table the
        // scripts don't create fails here even though it holds no data. The -1 reads up to the
        // terminating NUL; just the first statement in the text is compiled.
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db) << "\n in: " << sql.toStdString();
        // A failed prepare leaves the pointer null, and there is then nothing to step.
        if (statement) {
            // A SELECT that found a row would give SQLITE_ROW here. An UPDATE or DELETE that
            // matches no record still ends with SQLITE_DONE.
            EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db);
        }
        // Finalizing null does nothing, so this also suits a failed prepare. A statement left
        // unfinalized would make sqlite3_close refuse to close the connection.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
}

}  // namespace
