/*
 * Adds single rows, or small linked groups of them, to the open main database so that a test finds
 * data beyond the seeded condominium. Parent ids are either read back from rows already there or
 * passed in from an earlier call, so the parents must exist first: a reading comes before its
 * invoice and consumptions, a cadastral group before its category. Ids travel as text and are
 * turned into integers when they are written as values.
 */
#include "support/SeededRows.h"

#include "platform/dao/Database.h"
#include "support/ProgramFixture.h"

#include <QDate>

// Ties the reading to the first general meter the query gives, which is unambiguous while the
// database holds just one. The returned id is what AddReadingInvoice and AddConsumptions take as
// their reading.
QString AddReading(const ProgramFixture& program) {
    const QString meter = program.First(QStringLiteral("SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale];"));
    return program.Insert(QStringLiteral("Hyd_Lettura"),
                          {QStringLiteral("Id Misuratore generale"), QStringLiteral("Lettura"), QStringLiteral("Data"),
                           QStringLiteral("Costo del servizio")},
                          {dao::Variant(meter.toInt()), dao::Variant(QStringLiteral("Lettura 1")),
                           dao::Variant(QDate(2026, 1, 10)), dao::Variant(10.0)});
}

// The invoice carries both the reading and a general meter, and the meter is looked up by the same
// query as in AddReading, so that the two rows agree. It is issued five days before that reading's
// date, for 100.0.
void AddReadingInvoice(const ProgramFixture& program, const QString& reading) {
    const QString meter = program.First(QStringLiteral("SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale];"));
    program.Insert(QStringLiteral("Hyd_Fattura"),
                   {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Lettura"), QStringLiteral("Fattura"),
                    QStringLiteral("Data emissione"), QStringLiteral("Importo")},
                   {dao::Variant(meter.toInt()), dao::Variant(reading.toInt()), dao::Variant(QStringLiteral("F-1")),
                    dao::Variant(QDate(2026, 1, 5)), dao::Variant(100.0)});
}

// One statement writes a consumption for each row of Hyd_Misuratore, all with a current reading of
// 100; four meters give four rows, and no meters give none. The reading's id is placed in the SQL
// text itself, so it must be a number as returned by AddReading.
void AddConsumptions(const ProgramFixture& program, const QString& reading) {
    program.Db().Execute(QStringLiteral("INSERT INTO [Hyd_Consumo] ([Id Lettura], [Id Misuratore], [Lettura attuale]) "
                                        "SELECT %1, [Id Misuratore], 100 FROM [Hyd_Misuratore];")
                             .arg(reading));
}

// Makes a band that asks for a commitment, then the commitment of one unit to it. Supplier,
// general meter and unit must already be there, since each id comes from the first row of its
// table.
void AddCommitment(const ProgramFixture& program) {
    const QString supplier = program.First(QStringLiteral("SELECT [Id Fornitore] FROM [Hyd_Fornitore];"));
    const QString meter = program.First(QStringLiteral("SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale];"));
    const QString unit = program.First(QStringLiteral("SELECT [Id Unità immobiliare] FROM [Ana_Unità immobiliare];"));
    const QString band = program.Insert(
        QStringLiteral("Hyd_Fascia"),
        {QStringLiteral("Id Fornitore"), QStringLiteral("Progressivo"), QStringLiteral("Fascia"),
         QStringLiteral("Costo fascia"), QStringLiteral("Richiesta di impegno"), QStringLiteral("Impegno minimo")},
        {dao::Variant(supplier.toInt()), dao::Variant(90), dao::Variant(QStringLiteral("Eccedenza")), dao::Variant(1.5),
         dao::Variant(true), dao::Variant(10.0)});
    // Written after the band because it needs the band's new id. The unit's 12.0 differs from the
    // band's own minimum of 10.0, so a test can tell which of the two a window shows.
    program.Insert(QStringLiteral("Hyd_Impegno minimo"),
                   {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Id Fascia"),
                    QStringLiteral("Id Misuratore generale"), QStringLiteral("Impegno minimo")},
                   {dao::Variant(unit.toInt()), dao::Variant(band.toInt()), dao::Variant(meter.toInt()),
                    dao::Variant(12.0)});
}

// Creates the table "GEN" and gives a value in it to a single unit, the first one read; any other
// unit stays without a value in this table.
void AddMillesimalValue(const ProgramFixture& program) {
    const QString condominio = program.First(QStringLiteral("SELECT [Id Condominio] FROM [Ana_Condominio];"));
    const QString unit = program.First(QStringLiteral("SELECT [Id Unità immobiliare] FROM [Ana_Unità immobiliare];"));
    const QString table = program.Insert(QStringLiteral("Ana_Tabella millesimale"),
                                         {QStringLiteral("Id Condominio"), QStringLiteral("Codice tabella millesimale"),
                                          QStringLiteral("Tabella millesimale")},
                                         {dao::Variant(condominio.toInt()), dao::Variant(QStringLiteral("GEN")),
                                          dao::Variant(QStringLiteral("Generale"))});
    // The value row joins the unit to the table just inserted, so the table's id has to be known
    // by now.
    program.Insert(QStringLiteral("Ana_Millesimo"),
                   {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Id Tabella millesimale"), QStringLiteral("Valore")},
                   {dao::Variant(unit.toInt()), dao::Variant(table.toInt()), dao::Variant(250.0)});
}

// The returned id is the parent that AddCadastralCategory expects.
QString AddCadastralGroup(const ProgramFixture& program) {
    return program.Insert(QStringLiteral("Ana_Gruppo catastale"),
                          {QStringLiteral("Codice Gruppo catastale"), QStringLiteral("Gruppo catastale")},
                          {dao::Variant(QStringLiteral("A")), dao::Variant(QStringLiteral("Abitazioni"))});
}

// The group must come from AddCadastralGroup or another existing row. The category's code is
// written as the number 2, unlike the group's, which is the letter "A".
void AddCadastralCategory(const ProgramFixture& program, const QString& group) {
    program.Insert(QStringLiteral("Ana_Categoria catastale"),
                   {QStringLiteral("Id Gruppo catastale"), QStringLiteral("Codice Categoria catastale"),
                    QStringLiteral("Categoria catastale")},
                   {dao::Variant(group.toInt()), dao::Variant(2), dao::Variant(QStringLiteral("Abitazione civile"))});
}

// The fee hangs on the first supplier read. It uses the same Progressivo, 90, as the band of
// AddCommitment, but in another table, so both can be added to one database.
void AddFee(const ProgramFixture& program) {
    const QString supplier = program.First(QStringLiteral("SELECT [Id Fornitore] FROM [Hyd_Fornitore];"));
    program.Insert(QStringLiteral("Hyd_Canone"),
                   {QStringLiteral("Id Fornitore"), QStringLiteral("Progressivo"), QStringLiteral("Canone"),
                    QStringLiteral("Costo canone")},
                   {dao::Variant(supplier.toInt()), dao::Variant(90), dao::Variant(QStringLiteral("Depurazione")),
                    dao::Variant(2.0)});
}

// Fills the two default tables, whose rows name no supplier, so nothing needs to be there
// beforehand.
void AddSettingsRows(const ProgramFixture& program) {
    for (int n : {1, 2}) {
        // The number gives both the order and the name: 1 writes 91 with "Soglia 1", 2 writes 92
        // with "Soglia 2". The fee below follows the same pattern with "Lettura".
        program.Insert(QStringLiteral("Hyd_Fascia (default)"),
                       {QStringLiteral("Progressivo"), QStringLiteral("Fascia"), QStringLiteral("Costo fascia")},
                       {dao::Variant(90 + n), dao::Variant(QStringLiteral("Soglia %1").arg(n)), dao::Variant(1.5)});
        program.Insert(QStringLiteral("Hyd_Canone (default)"),
                       {QStringLiteral("Progressivo"), QStringLiteral("Canone"), QStringLiteral("Costo canone")},
                       {dao::Variant(90 + n), dao::Variant(QStringLiteral("Lettura %1").arg(n)), dao::Variant(2.0)});
    }
    // Outside the loop, so a single room is added.
    program.Insert(QStringLiteral("Hyd_Ambiente"), {QStringLiteral("Ambiente")}, {dao::Variant(QStringLiteral("Soffitta"))});
}

// Goes under the first building read and gets no units, which is what makes it empty. Its code "C"
// keeps it apart from the seeded staircases "A" and "B".
void AddEmptyStaircase(const ProgramFixture& program) {
    const QString building = program.First(QStringLiteral("SELECT [Id Palazzina] FROM [Ana_Palazzina];"));
    program.Insert(QStringLiteral("Ana_Scala"),
                   {QStringLiteral("Id Palazzina"), QStringLiteral("Codice scala"), QStringLiteral("Scala")},
                   {dao::Variant(building.toInt()), dao::Variant(QStringLiteral("C")), dao::Variant(QStringLiteral("Scala C"))});
}

// The code "Z" puts the building after the other letters when the list is ordered by code, and no
// staircase is written under it.
void AddLastBuilding(const ProgramFixture& program) {
    program.Insert(QStringLiteral("Ana_Palazzina"),
                   {QStringLiteral("Id Condominio"), QStringLiteral("Codice palazzina"), QStringLiteral("Palazzina")},
                   {dao::Variant(program.First(QStringLiteral("SELECT [Id Condominio] FROM [Ana_Condominio];")).toInt()),
                    dao::Variant(QStringLiteral("Z")), dao::Variant(QStringLiteral("Palazzina Z"))});
}

// Both the code 98 and the surname "Zanella" are high, so the person tends to come last by either
// order. The full name is stored in a field of its own and has to be written here to match,
// surname first.
void AddLastPerson(const ProgramFixture& program) {
    program.Insert(QStringLiteral("Ana_Anagrafica"),
                   {QStringLiteral("Id Condominio"), QStringLiteral("Codice anagrafica"), QStringLiteral("Cognome"),
                    QStringLiteral("Nome"), QStringLiteral("Nominativo")},
                   {dao::Variant(program.First(QStringLiteral("SELECT [Id Condominio] FROM [Ana_Condominio];")).toInt()),
                    dao::Variant(98), dao::Variant(QStringLiteral("Zanella")), dao::Variant(QStringLiteral("Zoe")),
                    dao::Variant(QStringLiteral("Zanella Zoe"))});
}
