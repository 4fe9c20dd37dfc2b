/*
 * Fills the main database with one condominium that has related rows in the land registry, people,
 * meter, reading and invoice tables. The wizard makes the condominium first, and its units and
 * meters are then looked up by query. The remaining rows go in by direct insert, parents before
 * children, because each insert returns the id that later rows store as their reference. Ids
 * travel as text and become integers only when bound.
 */
#include "support/FilledCondominium.h"

#include "data/DefaultDatabase.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "support/WizardInput.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using dao::Variant;

// Takes the first column of every row as text, in the order the query gives them; a query that
// finds nothing gives an empty list.
QStringList Ids(dao::Database& db, const QString& sql) {
    QStringList ids;
    for (auto rs = db.OpenRecordset(sql); !rs->Eof(); rs->MoveNext()) ids << rs->Fields(0).Value().toString();
    return ids;
}

}  // namespace

// Table and field names are written into the statement in brackets, while the values are bound to
// one question mark per field: fields X and Y give ([X], [Y]) VALUES (?, ?). The values must
// therefore come in the same number and order as the fields, and the field list must not be empty.
QString InsertRow(dao::Database& db, const QString& table, const QStringList& fields,
                  const std::vector<dao::Variant>& values) {
    QStringList marks;
    for (qsizetype i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
    db.Execute(QStringLiteral("INSERT INTO [%1] ([%2]) VALUES (%3);")
                   .arg(table, fields.join(QStringLiteral("], [")), marks.join(QStringLiteral(", "))),
               values, dao::dbFailOnError);
    // SQLite keeps this number per connection and replaces it at the next insert, so it is read
    // straight after the Execute, on the same connection.
    return QString::number(sqlite3_last_insert_rowid(db.connection().handle()));
}

// Returns the new condominium's id; the administrator's id is handed out only when the caller
// passes a pointer, which may be null.
QString FillCondominium(QString* idAmministratore) {
    dao::Database& db = data::MainDatabase();
    water::NewCondominio what = WizardInput({{"A", "A", 2, true}, {"A", "B", 2, true}, {"B", "A", 2, true}});
    what.Condominio = QStringLiteral("Condominio Residenza dei Giardini di Via Roma");
    // The surname carries the unit's PalazzinaScala and Interno, while the first name is the same
    // for every unit.
    for (water::UnitaRow& unita : what.UnitaImmobiliari) {
        unita.Cognome = QStringLiteral("Castelnuovo Berardengo %1%2").arg(unita.PalazzinaScala).arg(unita.Interno);
        unita.Nome = QStringLiteral("Maria Antonietta");
    }
    water::CreatedIds ids;
    EXPECT_TRUE(water::Wizard_AddNew(what, ids)) << "the wizard did not make the condominium";
    if (idAmministratore) *idAmministratore = ids.IdAmministratore;
    const QString& condominio = ids.IdCondominio;
    // A fixed moment instead of the clock, so the stored operation carries the same date on every
    // run.
    const QDateTime now(QDate(2026, 3, 31), QTime(18, 45, 30));

    // The group comes before the category that stores its id, and the category before the units
    // that are updated to point at it.
    const QString gruppo = InsertRow(db, QStringLiteral("Ana_Gruppo catastale"),
                                     {QStringLiteral("Codice Gruppo catastale"), QStringLiteral("Gruppo catastale")},
                                     {Variant("A"), Variant("Immobili a destinazione ordinaria abitativa")});
    const QString categoria = InsertRow(
        db, QStringLiteral("Ana_Categoria catastale"),
        {QStringLiteral("Id Gruppo catastale"), QStringLiteral("Codice Categoria catastale"),
         QStringLiteral("Categoria catastale")},
        {Variant(gruppo.toInt()), Variant(2), Variant("Abitazioni di tipo civile con finiture di pregio")});
    const QString tabella = InsertRow(
        db, QStringLiteral("Ana_Tabella millesimale"),
        {QStringLiteral("Id Condominio"), QStringLiteral("Codice tabella millesimale"), QStringLiteral("Tabella millesimale")},
        {Variant(condominio.toInt()), Variant("GEN"), Variant("Tabella generale di proprietà")});

    // A unit stores only its staircase, and the staircase its building, so both joins are needed
    // to reach the condominium.
    const QStringList units = Ids(db, QStringLiteral("SELECT U.[Id Unità immobiliare] FROM [Ana_Unità immobiliare] U "
                                                     "INNER JOIN [Ana_Scala] S ON U.[Id Scala] = S.[Id Scala] "
                                                     "INNER JOIN [Ana_Palazzina] P ON S.[Id Palazzina] = P.[Id Palazzina] "
                                                     "WHERE P.[Id Condominio] = ") + condominio);
    int code = 100;
    for (const QString& unit : units) {
        // The units already exist from the wizard, so their registry fields are updated in place;
        // the unit's id is bound last, for the WHERE.
        db.Execute(QStringLiteral("UPDATE [Ana_Unità immobiliare] SET [Id Categoria catastale] = ?, "
                                  "[Rendita catastale] = ?, [Data di inizio] = ? WHERE [Id Unità immobiliare] = ?;"),
                   {Variant(categoria.toInt()), Variant(1234.56), Variant(QDate(2001, 1, 1)), Variant(unit.toInt())},
                   dao::dbFailOnError);
        // The thousandths are shared equally, so the table adds up to 1000 but for rounding. The
        // floating-point 1000.0 matters: six units get 166.67 each, where whole-number division
        // would give 166 and a total of 996.
        InsertRow(db, QStringLiteral("Ana_Millesimo"),
                  {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Id Tabella millesimale"), QStringLiteral("Valore")},
                  {Variant(unit.toInt()), Variant(tabella.toInt()), Variant(1000.0 / units.size())});
        // The code is raised before use, so the first person gets 101. The Nominativo inserted
        // below repeats it, which tells apart people who share surname and first name.
        const QString persona = InsertRow(
            db, QStringLiteral("Ana_Anagrafica"),
            {QStringLiteral("Id Condominio"), QStringLiteral("Codice anagrafica"), QStringLiteral("Cognome"),
             QStringLiteral("Nome"), QStringLiteral("Nominativo"), QStringLiteral("Indirizzo"), QStringLiteral("Comune")},
            {Variant(condominio.toInt()), Variant(++code), Variant("Montefiascone Bianchi"), Variant("Giovanni Battista"),
             Variant(QStringLiteral("Montefiascone Bianchi Giovanni Battista %1").arg(code)),
             Variant("Viale della Repubblica Italiana 1234"), Variant("San Giovanni in Persiceto")});
        // Ties the person to the unit as a resident tenant: Proprietario is false and the share
        // owned is 0, so this row adds nothing to the unit's ownership percentages.
        InsertRow(db, QStringLiteral("Ana_Proprietario"),
                  {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Id Anagrafica"),
                   QStringLiteral("Codice proprietario"), QStringLiteral("Proprietario"), QStringLiteral("Residente"),
                   QStringLiteral("Percentuale di possesso"), QStringLiteral("Data di inizio"), QStringLiteral("Nota")},
                  {Variant(unit.toInt()), Variant(persona.toInt()), Variant(2), Variant(false), Variant(true),
                   Variant(0.0), Variant(QDate(2020, 12, 31)), Variant("Inquilino con contratto di locazione")});
    }

    // Takes the first general meter found; with none, value(0) gives an empty string instead of
    // failing, and toInt() then makes it 0.
    const QString meter = Ids(db, QStringLiteral("SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale] "
                                                 "WHERE [Id Condominio] = ") + condominio).value(0);
    const QString lettura = InsertRow(
        db, QStringLiteral("Hyd_Lettura"),
        {QStringLiteral("Id Misuratore generale"), QStringLiteral("Lettura"), QStringLiteral("Data"),
         QStringLiteral("Costo del servizio")},
        {Variant(meter.toInt()), Variant("Lettura marzo - ACEA"), Variant(QDate(2026, 3, 31)),
         Variant(12.5)});
    // Raised by 37 before each insert, so the meters read 137, 174, 211 and so on, no two alike.
    int value = 100;
    for (const QString& unitMeter : Ids(db, QStringLiteral("SELECT M.[Id Misuratore] FROM [Hyd_Misuratore] M WHERE "
                                                          "M.[Id Unità immobiliare] IN (") + units.join(',') + ")"))
        InsertRow(db, QStringLiteral("Hyd_Consumo"),
                  {QStringLiteral("Id Lettura"), QStringLiteral("Id Misuratore"), QStringLiteral("Lettura attuale")},
                  {Variant(lettura.toInt()), Variant(unitMeter.toInt()), Variant(value += 37)});
    // The invoice hangs on both the general meter and the reading, and its period ends on the
    // reading's own date, 31 March 2026. Its two meter figures span 13579 - 12345 = 1234, a fixed
    // amount not worked out from the unit meters' readings above.
    InsertRow(db, QStringLiteral("Hyd_Fattura"),
              {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Lettura"), QStringLiteral("Fattura"),
               QStringLiteral("Numero fattura"), QStringLiteral("Data emissione"), QStringLiteral("Data scadenza"),
               QStringLiteral("Importo"), QStringLiteral("Lettura dal (Data)"), QStringLiteral("Lettura dal (Mc)"),
               QStringLiteral("Lettura al (Data)"), QStringLiteral("Lettura al (Mc)")},
              {Variant(meter.toInt()), Variant(lettura.toInt()), Variant("Fattura ACEA primo trimestre 2026"),
               Variant("2026/000123456"), Variant(QDate(2026, 4, 15)), Variant(QDate(2026, 5, 15)), Variant(1234.5),
               Variant(QDate(2025, 12, 31)), Variant(12345), Variant(QDate(2026, 3, 31)), Variant(13579)});
    InsertRow(db, QStringLiteral("Hyd_Lettura/Operazione"),
              {QStringLiteral("Id Lettura"), QStringLiteral("Progressivo"), QStringLiteral("Operazione"),
               QStringLiteral("Data")},
              {Variant(lettura.toInt()), Variant(1), Variant("Ripartizione dei consumi"), Variant(now)});
    return condominio;
}
