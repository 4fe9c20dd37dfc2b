/*
 * Runs the apportionment of a reading in one transaction through Raw::Lettura, with a Query for
 * each statement it needs. Lettura clears what an earlier run left, copies the supplier's bands
 * and fees into the reading, and loads those copies into a Calcolo together with the meters,
 * owners and earlier readings. Calcolo then computes staircase by staircase and closes with
 * Completa, after which the amounts and a log row are written. Later steps read what earlier ones
 * wrote, so their order matters. One Raw can serve many readings, since Bind rewinds a statement
 * before each use.
 */
#pragma once
// The apportionment of one reading as the engine does it, over plain sqlite3:
// the engine's reads and writes in plain SQL, each statement prepared once,
// around the engine's own computation (reports/engine/Calcolo), without the
// data layer or a window. The reference of the apportionment's benches.
#include "PlainSqlite.h"
#include "reports/engine/Calcolo.h"
#include "water/readings/core/Hyd.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace reports::engine;

// A prepared statement, bound and stepped through.
class Query {
public:
    Query(sqlite3* db, const char* sql) : statement_(db, sql), stmt_(statement_.handle()) {}
    // Rewinds the statement, then gives the values to ?1, ?2 and so on in list order. The reset
    // comes first because SQLite refuses to bind a statement that is midway through its rows. Ids
    // travel as doubles too: 5.0 equals an integer 5 in a comparison.
    Query& Bind(std::initializer_list<double> values) {
        sqlite3_reset(stmt_);
        int index = 0;
        for (double value : values) sqlite3_bind_double(stmt_, ++index, value);
        return *this;
    }
    // Does not rewind, so it has to follow a Bind in the same chain. SQLITE_TRANSIENT makes SQLite
    // take its own copy of the string.
    Query& BindText(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    bool Row() { return sqlite3_step(stmt_) == SQLITE_ROW; }
    void Run() {
        sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
    }
    // Number gives 0 for a null, so a caller that must tell null from zero asks here first.
    bool Null(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    double Number(int column) const { return sqlite3_column_double(stmt_, column); }
    // A number comes back as its digits, so an id can serve as a text key across queries. A null
    // comes as a null pointer of length 0 and gives a null QString.
    QString Text(int column) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                                 sqlite3_column_bytes(stmt_, column));
    }

private:
    PlainStatement statement_;
    sqlite3_stmt* stmt_;
};

struct Raw {
    // Works on its own copy of the database, so that the data layer's
    // connection to the original never meets rows written behind its back.
    explicit Raw(const QString& path) : db(Open(Copia(path, dir))) {}
    // The statements are finalised after the body: the handle closes once they are.
    ~Raw() { sqlite3_close_v2(db); }
    // The schema orders its text columns by the program's collation: the
    // connection gets it, and nothing else of the data layer.
    static sqlite3* Open(const QString& path) {
        sqlite3* handle = OpenPlain(path, SQLITE_OPEN_READWRITE);
        AddTextCollation(handle);
        return handle;
    }

    // QFile::copy carries the source's permissions over, so a read-only source would give a
    // database that cannot be written to without the second step.
    static QString Copia(const QString& path, const QTemporaryDir& into) {
        const QString copia = into.filePath(QStringLiteral("riferimento.mdb"));
        QFile::copy(path, copia);
        QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
        return copia;
    }

    // The order of the members matters: dir comes before db, whose initialiser copies the file
    // into it, and db before the statements prepared on it. Destruction runs backwards, so the
    // directory with the copy is removed last.
    QTemporaryDir dir;
    sqlite3* db;

    // ?1 is the condominium and ?2 the reading. Lettura reads the columns by position, 0 to 8, so
    // a change to this list has to be carried into its calls.
    Query lettura{db,
                  "SELECT mg.[Id Misuratore generale], mg.[Id Fornitore], l.[Data], l.[Costo del servizio], "
                  "af.Fornitore, mg.[Numero utente], mg.Matricola, a.Ambiente, l.Lettura "
                  "FROM [Hyd_Misuratore generale] mg JOIN Hyd_Fornitore hf ON mg.[Id Fornitore] = hf.[Id Fornitore] "
                  "JOIN Ana_Fornitore af ON hf.[Id Fornitore] = af.[Id Fornitore] "
                  "LEFT JOIN Hyd_Ambiente a ON mg.[Id Ambiente] = a.[Id Ambiente] "
                  "JOIN Hyd_Lettura l ON mg.[Id Misuratore generale] = l.[Id Misuratore generale] "
                  "WHERE mg.[Id Condominio] = ?1 AND l.[Id Lettura] = ?2"};
    // With no GROUP BY the aggregate gives one row even for a reading without bills: the sum is
    // then null, read as 0, and the count is 0.
    Query fatture{db, "SELECT SUM(Importo), COUNT(*) FROM Hyd_Fattura WHERE [Id Lettura] = ?1"};
    // A deque, since a statement stays where it was prepared.
    std::deque<Query> elimina = [this] {
        // A table name cannot be a bound parameter, so each table gets its own statement.
        std::deque<Query> q;
        for (const char* t : {"Hyd_Lettura/Operazione", "Hyd_Lettura/Fascia", "Hyd_Lettura/Canone", "Hyd_Ripartizione"})
            q.emplace_back(db, (std::string("DELETE FROM [") + t + "] WHERE [Id Lettura] = ?1").c_str());
        return q;
    }();
    // Copies the supplier's current bands under the reading's id. The statement `fasce` reads this
    // copy and not Hyd_Fascia, so it has to run afterwards.
    Query congelaFasce{db, "INSERT INTO [Hyd_Lettura/Fascia] ([Id Lettura], [Id Fascia], Progressivo, Fascia, "
                           "[Costo fascia], [Richiesta di impegno], [Impegno minimo], Coefficiente, SysUtente, SysDataOra) "
                           "SELECT ?1, [Id Fascia], Progressivo, Fascia, [Costo fascia], [Richiesta di impegno], "
                           "[Impegno minimo], Coefficiente, SysUtente, SysDataOra FROM Hyd_Fascia WHERE [Id Fornitore] = ?2 "
                           "ORDER BY Progressivo"};
    Query congelaCanoni{db, "INSERT INTO [Hyd_Lettura/Canone] ([Id Lettura], [Id Canone], Progressivo, Canone, "
                            "[Costo canone], SysUtente, SysDataOra) SELECT ?1, [Id Canone], Progressivo, Canone, "
                            "[Costo canone], SysUtente, SysDataOra FROM Hyd_Canone WHERE [Id Fornitore] = ?2 "
                            "ORDER BY Progressivo"};
    Query fasce{db, "SELECT [Id Fascia], Fascia, [Costo fascia], [Richiesta di impegno], [Impegno minimo], Coefficiente "
                    "FROM [Hyd_Lettura/Fascia] WHERE [Id Lettura] = ?1 ORDER BY Progressivo"};
    Query canoni{db, "SELECT [Costo canone] FROM [Hyd_Lettura/Canone] WHERE [Id Lettura] = ?1 ORDER BY Progressivo"};
    Query impegni{db, "SELECT [Id Unità immobiliare], [Id Fascia], [Impegno minimo] FROM [Hyd_Impegno minimo] "
                      "WHERE [Id Misuratore generale] = ?1"};
    // Lists the known values of each meter from other readings dated no later than ?3, newest
    // first, the higher id first on equal dates. Lettura keeps the first row of each meter: 120 in
    // January and a null in February give 120 for March.
    Query precedenti{db, "SELECT c.[Id Misuratore], c.[Lettura attuale] FROM Hyd_Lettura l "
                         "JOIN Hyd_Consumo c ON l.[Id Lettura] = c.[Id Lettura] WHERE l.[Id Misuratore generale] = ?1 "
                         "AND c.[Id Lettura] <> ?2 AND l.Data <= ?3 AND c.[Lettura attuale] IS NOT NULL "
                         "ORDER BY c.[Id Misuratore], l.Data DESC, l.[Id Lettura] DESC"};
    // The dates are tested against today, not against the date of the reading, and a missing date
    // leaves that end open. The largest share comes first within each unit, which Lettura relies
    // on.
    Query proprietari{db, "SELECT p.[Id Unità immobiliare], a.Nominativo, p.[Percentuale di possesso] "
                          "FROM Ana_Anagrafica a JOIN Ana_Proprietario p ON a.[Id Anagrafica] = p.[Id Anagrafica] "
                          "JOIN [Ana_Unità immobiliare] u ON p.[Id Unità immobiliare] = u.[Id Unità immobiliare] "
                          "JOIN [Hyd_Misuratore generale/Scala] ms ON u.[Id Scala] = ms.[Id Scala] "
                          "WHERE ms.[Id Misuratore generale] = ?1 AND p.Proprietario <> 0 "
                          "AND (p.[Data di inizio] <= date('now') OR p.[Data di inizio] IS NULL) "
                          "AND (p.[Data di fine] >= date('now') OR p.[Data di fine] IS NULL) "
                          "ORDER BY p.[Id Unità immobiliare], p.[Percentuale di possesso] DESC"};
    Query scale{db, "SELECT s.[Id Scala], p.Palazzina, s.Scala, p.[Codice palazzina], s.[Codice scala] "
                    "FROM Ana_Palazzina p JOIN Ana_Scala s ON p.[Id Palazzina] = s.[Id Palazzina] "
                    "JOIN [Hyd_Misuratore generale/Scala] ms ON s.[Id Scala] = ms.[Id Scala] "
                    "WHERE ms.[Id Misuratore generale] = ?1 ORDER BY p.[Codice palazzina], s.[Codice scala]"};
    // The left join to Hyd_Consumo lets a meter without any consumption row through, with a null
    // reading. The order puts the meters of one unit next to each other, and AltroMisuratore
    // depends on that.
    Query misuratori{db, "SELECT m.[Id Misuratore], u.[Id Unità immobiliare], u.Interno, a.Ambiente, m.Matricola, "
                         "c.[Lettura attuale], m.[Numero di cifre intere] FROM ([Ana_Unità immobiliare] u "
                         "JOIN Hyd_Misuratore m ON u.[Id Unità immobiliare] = m.[Id Unità immobiliare]) "
                         "LEFT JOIN Hyd_Ambiente a ON m.[Id Ambiente] = a.[Id Ambiente] "
                         "LEFT JOIN Hyd_Consumo c ON m.[Id Misuratore] = c.[Id Misuratore] "
                         "WHERE u.[Id Scala] = ?1 AND (c.[Id Lettura] = ?2 OR c.[Id Lettura] IS NULL) "
                         "ORDER BY u.[Id Scala], u.Progressivo, u.[Id Unità immobiliare], m.[Id Misuratore]"};
    // Gives a row for each meter, not for each unit; Lettura only uses whether there is at least
    // one.
    Query servite{db, "SELECT u.[Id Scala], u.[Id Unità immobiliare], u.Interno FROM ([Ana_Unità immobiliare] u "
                      "JOIN Hyd_Misuratore m ON u.[Id Unità immobiliare] = m.[Id Unità immobiliare]) "
                      "JOIN [Hyd_Misuratore generale/Scala] ms ON u.[Id Scala] = ms.[Id Scala] "
                      "WHERE ms.[Id Misuratore generale] = ?1 ORDER BY u.[Id Scala], u.Progressivo, u.[Id Unità immobiliare]"};
    Query importo{db, "INSERT INTO [Hyd_Ripartizione] ([Id Lettura], [Id Unità immobiliare], Importo, SysUtente, "
                      "SysDataOra) VALUES (?1, ?2, ?3, 'admin', datetime('now'))"};
    Query tipo{db, "UPDATE Hyd_Lettura SET [Id Tipo ripartizione] = ?2 WHERE [Id Lettura] = ?1"};
    Query nomeTipo{db, "SELECT [Tipo ripartizione] FROM [Hyd_Tipo ripartizione] WHERE [Id Tipo ripartizione] = ?1"};
    // The aggregate yields a row even when the log is empty, so the first number is 0 + 1 = 1. As
    // elimina empties the reading's log in the same run, that is the number a run writes.
    Query registro{db, "INSERT INTO [Hyd_Lettura/Operazione] ([Id Lettura], Progressivo, Operazione, Data, SysUtente, "
                       "SysDataOra) SELECT ?1, COALESCE(MAX(Progressivo), 0) + 1, ?2, datetime('now'), 'admin', "
                       "datetime('now') FROM [Hyd_Lettura/Operazione] WHERE [Id Lettura] = ?1"};

    // The reading's own fields, as Lettura last read them: what its bills
    // print of it.
    struct Testata {
        QString Fornitore, NumeroUtente, Matricola, Ambiente, Lettura, Data;
    } testata;

    // Reads, computes and writes one reading as the engine does, `stampa`
    // printing it once computed; the amount due of all its units.
    double Lettura(int id, const std::function<void(const Calcolo&)>& stampa = {}) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        Avanzamento avanzamento;
        Calcolo calcolo(avanzamento);
        calcolo.Tipo = TipoRipartizione::Proporzionale;
        // The condominium is fixed at 1. The braces refuse to narrow an int variable to double,
        // hence the cast of the id.
        lettura.Bind({1, double(id)});
        if (!lettura.Row()) return -1;
        const double generale = lettura.Number(0), fornitore = lettura.Number(1);
        const std::string data = lettura.Text(2).toStdString();
        testata = {lettura.Text(4), lettura.Text(5), lettura.Text(6),
                   lettura.Text(7), lettura.Text(8), lettura.Text(2)};
        RipLettura& corrente = calcolo.LetturaCorrente;
        corrente.IdLettura = QString::number(id);
        corrente.Servizi = lettura.Number(3);
        // Has to come before the copies below: running a reading again then replaces its rows
        // instead of adding to them.
        for (Query& q : elimina) q.Bind({double(id)}).Run();
        congelaFasce.Bind({double(id), fornitore}).Run();
        congelaCanoni.Bind({double(id), fornitore}).Run();
        fatture.Bind({double(id)});
        if (fatture.Row()) {
            corrente.ImportoFattura = fatture.Number(0);
            // At least 1, so a reading without bills counts as having one, with an amount of 0.
            calcolo.NumeroFatture = std::max(1, int(fatture.Number(1)));
        }
        for (fasce.Bind({double(id)}); fasce.Row();)
            calcolo.Fasce.push_back({fasce.Text(0), fasce.Text(1), fasce.Number(2), !fasce.Null(3) && fasce.Number(3) != 0,
                                     fasce.Number(4), fasce.Number(5)});
        // One blank entry for each band, at the band's own index, so this waits until
        // calcolo.Fasce is full.
        corrente.Fasce.assign(calcolo.Fasce.size(), RipFascia{});
        for (canoni.Bind({double(id)}); canoni.Row();) calcolo.CostiCanoni.push_back(canoni.Number(0));
        // Keyed by unit and band. A null minimum is stored as nullopt, which keeps it distinct
        // from a minimum of 0.
        for (impegni.Bind({generale}); impegni.Row();)
            calcolo.ImpegniMinimi.insert({impegni.Text(0), impegni.Text(1)},
                                         impegni.Null(2) ? std::nullopt : std::optional<double>(impegni.Number(2)));
        // QHash::insert would replace an existing value, so the contains test is what keeps the
        // first row of a meter, its latest earlier value.
        QHash<QString, double> prima;
        for (precedenti.Bind({generale, double(id)}).BindText(3, data); precedenti.Row();)
            if (const QString m = precedenti.Text(0); !prima.contains(m)) prima.insert(m, precedenti.Number(1));
        // The first row wins here too: with shares of 60 and 40 the unit takes the name of the
        // owner with 60.
        QHash<QString, QString> nomi;
        for (proprietari.Bind({generale}); proprietari.Row();)
            if (const QString u = proprietari.Text(0); !nomi.contains(u)) nomi.insert(u, proprietari.Text(1));
        for (scale.Bind({generale}); scale.Row();) {
            RipScala& scala = calcolo.Scale.emplace_back();
            scala.IdScala = scale.Text(0);
            // Palazzina Nord and Scala B with codes 1 and 2 read as Nord B (12): the codes stand
            // together without a separator.
            scala.Descrizione = scale.Text(1) + u' ' + scale.Text(2) + QStringLiteral(" (") + scale.Text(3) +
                                scale.Text(4) + u')';
        }
        for (RipScala& scala : calcolo.Scale) {
            for (misuratori.Bind({scala.IdScala.toDouble(), double(id)}); misuratori.Row();) {
                RipMisuratore& riga = scala.Misuratori.emplace_back();
                riga.Selezionato = true;
                riga.IdMisuratore = misuratori.Text(0);
                riga.IdUnitaImmobiliare = misuratori.Text(1);
                // Marks the meters of a unit after its first by comparing with the row before;
                // riga is already in the list, so that row is at size - 2. The size test keeps the
                // first row from reaching before the start. Units 7, 7, 8 give false, true, false.
                riga.AltroMisuratore = scala.Misuratori.size() > 1 &&
                                       scala.Misuratori[scala.Misuratori.size() - 2].IdUnitaImmobiliare == riga.IdUnitaImmobiliare;
                riga.Interno = misuratori.Text(2);
                riga.Proprietario = nomi.value(riga.IdUnitaImmobiliare);
                riga.Ambiente = misuratori.Text(3);
                riga.Matricola = misuratori.Text(4);
                riga.LetturaPrecedente = prima.value(riga.IdMisuratore, 0);
                // Number turns a null into 0, so Letto alone tells an unread meter from one that
                // reads 0. An unread meter consumes 0 whatever its earlier value.
                riga.Letto = !misuratori.Null(5);
                riga.LetturaAttuale = misuratori.Number(5);
                riga.Consumo = riga.Letto ? water::readings::GetConsumo(riga.LetturaPrecedente, riga.LetturaAttuale,
                                                                        misuratori.Number(6))
                                          : 0;
            }
            // A staircase without meters skips the computation, and its Fasce does not get one
            // entry for each band.
            if (scala.Misuratori.empty()) {
                scala.Esclusa = true;
                continue;
            }
            calcolo.Ripartizione_ConsumoUnita(scala);
            scala.Fasce.assign(calcolo.Fasce.size(), RipFascia{});
            calcolo.Ripartizione_Fasce(scala);
            calcolo.Ripartizione_Canoni(scala);
        }
        int unita = 0;
        for (servite.Bind({generale}); servite.Row();) ++unita;
        // Runs once, after the staircases have been worked through and before the loop below reads
        // DaPagare.
        calcolo.Completa();
        // A unit with two meters gets one row: the amount comes from its first meter's line, and
        // the lines marked AltroMisuratore are passed over.
        for (const RipScala& scala : calcolo.Scale)
            for (const RipMisuratore& riga : scala.Misuratori)
                if (!riga.AltroMisuratore)
                    importo.Bind({double(id), riga.IdUnitaImmobiliare.toDouble(), riga.DaPagare}).Run();
        tipo.Bind({double(id), double(TipoRipartizione::Proporzionale)}).Run();
        nomeTipo.Bind({double(TipoRipartizione::Proporzionale)});
        const std::string nome = nomeTipo.Row() ? nomeTipo.Text(0).toStdString() : std::string();
        registro.Bind({double(id)}).BindText(2, nome).Run();
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // Printing comes after COMMIT, so the transaction is not held open for it.
        if (stampa) stampa(calcolo);
        // -1 stands for a general meter that serves no metered unit, which sets it apart from an
        // amount due of 0.
        return unita > 0 ? corrente.DaPagare : -1;
    }
};

}  // namespace
