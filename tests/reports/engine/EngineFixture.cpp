/*
 * Writes the rows an apportionment reads, runs it and turns what it stored into text that tests
 * can compare. The constructor creates the condominium, its general meter and the supplier link
 * that the other writers build on. Most writers return the new row's id as text for later ones to
 * use as a key, so a staircase comes before its units, a unit before its meters and a reading
 * before its values and invoices. Prepara chains them into a ready case with two units.
 */
#include "EngineFixture.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Statement.h"

using namespace reports::engine;

namespace {

// Ids travel as text but are bound as integers. Text that is not a number, such as an id not yet
// assigned, becomes 0.
dao::Variant Id(const QString& id) { return dao::Variant(id.toInt()); }

// Gives one string per row with the fields joined by colons, and an empty list when there are no
// rows. Null is spelled out so that it differs from an empty text: unit 3 with a Null amount reads
// "3:Null".
QStringList Righe(dao::Connection& connection, const QString& sql) {
    QStringList righe;
    dao::Statement statement(connection, sql);
    while (statement.step()) {
        QStringList campi;
        for (int i = 0; i < statement.columnCount(); ++i)
            campi << (statement.isNull(i) ? QStringLiteral("Null") : statement.text(i));
        righe << campi.join(QLatin1Char(':'));
    }
    return righe;
}

}  // namespace

EngineFixture::EngineFixture() {
    condominio = database.addCondominio(database.addAdministrator(1, QStringLiteral("Rossi")), QStringLiteral("C01"));
    generale = database.addGeneralMeter(condominio);
    // Reads back the supplier that came with the general meter, so that bands and fees are
    // attached to the one this meter uses.
    fornitore = database.value(QStringLiteral("SELECT [Id Fornitore] FROM [Hyd_Misuratore generale] WHERE "
                                              "[Id Misuratore generale] = ") +
                               generale)
                    .toString();
    // There is no WHERE, so every supplier row gets this name.
    esegui(QStringLiteral("UPDATE Ana_Fornitore SET Fornitore = 'ACEA'"));
}

QString EngineFixture::scala(const QString& palazzina, const QString& codice, bool servita) {
    // A building is added once per code and then reused: scala("A", "A") and scala("A", "B") end
    // up in the same building.
    if (!palazzine_.contains(palazzina)) palazzine_.insert(palazzina, database.addPalazzina(condominio, palazzina));
    const QString id = database.addScala(palazzine_.value(palazzina), codice);
    // Without this row the staircase exists in the condominium but is not tied to the general
    // meter.
    if (servita)
        database.insert(QStringLiteral("Hyd_Misuratore generale/Scala"),
                        {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Scala")}, {Id(generale), Id(id)});
    return id;
}

QString EngineFixture::unita(const QString& idScala, int progressivo) {
    // Static, so the codes go on rising across all fixtures of the process and never repeat. Their
    // values depend on which tests ran before, so no test should expect a particular one.
    static int codice = 0;
    return database.insert(QStringLiteral("Ana_Unità immobiliare"),
                           {QStringLiteral("Id Scala"), QStringLiteral("Codice unità immobiliare"),
                            QStringLiteral("Interno"), QStringLiteral("Progressivo")},
                           {Id(idScala), dao::Variant(++codice), dao::Variant(QStringLiteral("I") + QString::number(codice)),
                            dao::Variant(progressivo)});
}

// The digit count decides where the meter rolls over: with 4 digits, 9995 followed by 7 is a
// consumption of 10000 + 7 - 9995 = 12.
QString EngineFixture::misuratore(const QString& idUnita, int cifre) {
    return database.insert(QStringLiteral("Hyd_Misuratore"),
                           {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Numero di cifre intere")},
                           {Id(idUnita), dao::Variant(cifre)});
}

// impegnoMinimo is the default per invoice for units with no row written by impegno. On a free
// band, a coefficient of 2 ends it at twice the commitment, while 0 lets it take all that is left.
QString EngineFixture::fascia(int progressivo, double costo, bool impegno, double impegnoMinimo, double coefficiente) {
    return database.insert(QStringLiteral("Hyd_Fascia"),
                           {QStringLiteral("Id Fornitore"), QStringLiteral("Progressivo"), QStringLiteral("Fascia"),
                            QStringLiteral("Costo fascia"), QStringLiteral("Richiesta di impegno"),
                            QStringLiteral("Impegno minimo"), QStringLiteral("Coefficiente"), QStringLiteral("SysUtente")},
                           {Id(fornitore), dao::Variant(progressivo),
                            dao::Variant(QStringLiteral("Fascia ") + QString::number(progressivo)), dao::Variant(costo),
                            dao::Variant(impegno), dao::Variant(impegnoMinimo), dao::Variant(coefficiente),
                            dao::Variant(QStringLiteral("tariffa"))});
}

// The cost is per cubic metre: at 0,10 a unit that consumed 30 pays 3,00.
QString EngineFixture::canone(int progressivo, double costo) {
    return database.insert(QStringLiteral("Hyd_Canone"),
                           {QStringLiteral("Id Fornitore"), QStringLiteral("Progressivo"), QStringLiteral("Canone"),
                            QStringLiteral("Costo canone"), QStringLiteral("SysUtente")},
                           {Id(fornitore), dao::Variant(progressivo),
                            dao::Variant(QStringLiteral("Canone ") + QString::number(progressivo)), dao::Variant(costo),
                            dao::Variant(QStringLiteral("tariffa"))});
}

// The service cost is a Variant rather than a double, so a test can also store Null.
QString EngineFixture::lettura(const QDate& giorno, const dao::Variant& costoDelServizio) {
    return database.insert(QStringLiteral("Hyd_Lettura"),
                           {QStringLiteral("Id Misuratore generale"), QStringLiteral("Lettura"), QStringLiteral("Data"),
                            QStringLiteral("Costo del servizio")},
                           {Id(generale), dao::Variant(QStringLiteral("Lettura")), dao::Variant(giorno), costoDelServizio});
}

// With nullopt the row is still written, only its value is Null, which is not the same as leaving
// the meter out of the reading.
void EngineFixture::valore(const QString& idLettura, const QString& idMisuratore, std::optional<int> valore) {
    database.insert(QStringLiteral("Hyd_Consumo"),
                    {QStringLiteral("Id Lettura"), QStringLiteral("Id Misuratore"), QStringLiteral("Lettura attuale")},
                    {Id(idLettura), Id(idMisuratore), valore ? dao::Variant(*valore) : dao::Variant::Null()});
}

// May be called more than once for a reading: the amounts add up, and the number of invoices
// multiplies the commitments.
void EngineFixture::fattura(const QString& idLettura, double importo) {
    database.insert(QStringLiteral("Hyd_Fattura"),
                    {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Lettura"), QStringLiteral("Importo")},
                    {Id(generale), Id(idLettura), dao::Variant(importo)});
}

// A stored Null commits the unit to nothing, whereas no row at all leaves it the band's default.
void EngineFixture::impegno(const QString& idUnita, const QString& idFascia, std::optional<double> impegno) {
    database.insert(QStringLiteral("Hyd_Impegno minimo"),
                    {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Id Fascia"),
                     QStringLiteral("Id Misuratore generale"), QStringLiteral("Impegno minimo")},
                    {Id(idUnita), Id(idFascia), Id(generale), impegno ? dao::Variant(*impegno) : dao::Variant::Null()});
}

void EngineFixture::proprietario(const QString& idUnita, const QString& cognome) {
    // The counter gives each call a new person, even when the surname is repeated.
    database.addTie(idUnita, database.addPerson(condominio, ++persone_, cognome), true, false, dao::Variant(100));
}

// Set the answers and ticks in finestra before calling. The same window serves every run of a
// fixture, so its count of questions and its list of confirmations keep growing from one run to
// the next.
Risultato EngineFixture::ripartisci(const QString& idLettura, TipoRipartizione tipo, TipoOperazione operazione,
                                    bool bollette) {
    return Ripartizione_Lettura(chiave(idLettura), {operazione, tipo, bollette, condominio}, finestra, avanzamento);
}

// Covers all readings, not just one, so comparing the text before and after a run shows whether
// anything in these five tables changed. The fixed order keeps equal contents equal as text.
QString EngineFixture::risultati() const {
    dao::Connection& connection = database.db().connection();
    QStringList tabelle;
    for (const char* sql : {"SELECT * FROM [Hyd_Lettura] ORDER BY 1", "SELECT * FROM [Hyd_Lettura/Operazione] ORDER BY 1, 2",
                            "SELECT * FROM [Hyd_Lettura/Fascia] ORDER BY 1", "SELECT * FROM [Hyd_Lettura/Canone] ORDER BY 1",
                            "SELECT * FROM [Hyd_Ripartizione] ORDER BY 1"})
        tabelle << Righe(connection, QLatin1String(sql)).join(QLatin1Char('\n'));
    return tabelle.join(QStringLiteral("\n--\n"));
}

// Sorted by unit so that the whole list can be compared at once; a unit with id 4 that owes 45,13
// appears as "4:45.13".
QStringList EngineFixture::importi(const QString& idLettura) const {
    return Righe(database.db().connection(),
                 QStringLiteral("SELECT [Id Unità immobiliare], [Importo] FROM [Hyd_Ripartizione] WHERE [Id Lettura] = %1 "
                                "ORDER BY [Id Unità immobiliare]")
                     .arg(idLettura));
}

QStringList EngineFixture::operazioni(const QString& idLettura) const {
    return Righe(database.db().connection(),
                 QStringLiteral("SELECT [Progressivo], [Operazione] FROM [Hyd_Lettura/Operazione] WHERE [Id Lettura] = %1 "
                                "ORDER BY [Progressivo]")
                     .arg(idLettura));
}

// const covers the fixture object only; the statement may change the database, as the
// constructor's UPDATE does.
void EngineFixture::esegui(const QString& sql) const { database.db().connection().exec(sql); }

// The ids in the fixture's fields are empty until this has run.
void DueUnitaFixture::Prepara() {
    s = scala(QStringLiteral("A"), QStringLiteral("A"));
    u1 = unita(s, 1);
    u2 = unita(s, 2);
    m1 = misuratore(u1);
    m2 = misuratore(u2);
    f1 = fascia(1, 0.5, true, 10);
    f2 = fascia(2, 1.0);
    canone(1, 0.1);
    // This reading gets no invoice: it only supplies the earlier values from which the consumption
    // of l1 is measured.
    l0 = lettura(QDate(2024, 1, 10));
    valore(l0, m1, 100);
    valore(l0, m2, 200);
    l1 = lettura(QDate(2024, 6, 10), dao::Variant(20.0));
    valore(l1, m1, 130);
    valore(l1, m2, 260);
    fattura(l1, 100);
}
