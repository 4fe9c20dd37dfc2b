/*
 * Fills the registry fixture's database with a small set of water meters and readings and gives
 * the tests short ways to add to it and to read it back. The constructor builds the rows from the
 * staircases down to the register values, each insert returning the id that the next ones refer
 * to. Ids are kept as strings and turned into numbers only when stored. The helpers write straight
 * to the tables, past the checks of the window, so rows meant to be shown are best added before it
 * is opened.
 */
#include "ReadingWindowFixture.h"

#include "platform/dao/Recordset.h"
#include "platform/forms/DbGrid.h"
#include "water/readings/Install.h"
#include "water/readings/frmHydLettura.h"

using water::readings::frmHydLettura;

const QString ReadingWindowTest::kG1 = QStringLiteral("ACEA UTENZA: U1 - ");
const QString ReadingWindowTest::kG2 = QStringLiteral("ACEA UTENZA: U2 - ");

ReadingWindowTest::ReadingWindowTest() {
    water::readings::Install();
    const QString palazzina = database.addPalazzina(condominio, QStringLiteral("A"));
    scalaA = database.addScala(palazzina, QStringLiteral("A"));
    scalaB = database.addScala(palazzina, QStringLiteral("B"));
    g1 = addGeneralMeter(condominio, QStringLiteral("U1"));
    g2 = addGeneralMeter(condominio, QStringLiteral("U2"));
    // Only the first pair has to spell its type, the others follow from it. G1 serves both
    // staircases and G2 only A, which is what lets a test lose staircase B by moving to a reading
    // of G2.
    for (const auto& [meter, scala] : {std::pair{g1, scalaA}, {g1, scalaB}, {g2, scalaA}})
        database.insert(QStringLiteral("Hyd_Misuratore generale/Scala"),
                        {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Scala")},
                        {dao::Variant(meter.toInt()), dao::Variant(scala.toInt())});
    int unit = 0;
    // The pairs hold the addresses of m1, m2 and m3, so the loop stores the new ids in those
    // members. The units are numbered 1, 2 and 3 in the same order.
    for (auto [meter, scala] : {std::pair{&m1, scalaA}, {&m2, scalaA}, {&m3, scalaB}})
        *meter = database.insert(QStringLiteral("Hyd_Misuratore"),
                                 {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Numero di cifre intere")},
                                 {dao::Variant(database.addUnit(scala, ++unit).toInt()), dao::Variant(4)});
    jan = addReading(g1, QDate(2026, 1, 10));
    addValue(jan, m1, 100);
    // 9990 is close to the top of a four-digit register, so a small later value such as 12 means a
    // roll-over: 10000 - 9990 + 12 = 22.
    addValue(jan, m2, 9990);
    apr = addReading(g1, QDate(2026, 4, 10));
    // M2 gets no row in April, which makes it the unread meter of the tests on that reading.
    addValue(apr, m1, 150);
    may = addReading(g2, QDate(2026, 5, 1));
}

// This body runs before the base fixture is destroyed, so the window goes while the fixture is
// still whole. It also runs after tests that have already deleted the window themselves.
ReadingWindowTest::~ReadingWindowTest() { delete windows.Loaded(QStringLiteral("frmHydLettura")); }

frmHydLettura& ReadingWindowTest::window() { return open<frmHydLettura>(QStringLiteral("frmHydLettura")); }

QString ReadingWindowTest::addGeneralMeter(const QString& condominium, const QString& number) {
    // Each call stores a supplier of its own, even though they all carry the same name. The meters
    // are therefore told apart by their user number, as in "ACEA UTENZA: U1 - ".
    const QString supplier = database.insert(QStringLiteral("Ana_Fornitore"),
                                             {QStringLiteral("Ragione sociale"), QStringLiteral("Fornitore")},
                                             {dao::Variant(QStringLiteral("ACEA")), dao::Variant(QStringLiteral("ACEA"))});
    database.insert(QStringLiteral("Hyd_Fornitore"), {QStringLiteral("Id Fornitore")}, {dao::Variant(supplier.toInt())});
    return database.insert(QStringLiteral("Hyd_Misuratore generale"),
                           {QStringLiteral("Id Condominio"), QStringLiteral("Id Fornitore"),
                            QStringLiteral("Numero di cifre intere"), QStringLiteral("Numero utente")},
                           {dao::Variant(condominium.toInt()), dao::Variant(supplier.toInt()), dao::Variant(4),
                            dao::Variant(number)});
}

QString ReadingWindowTest::addReading(const QString& generalMeter, const QDate& day) {
    // The text stored here is the first part of the window's header, as in "Lettura / 10 apr
    // 2026", and the service cost starts at 0.
    return database.insert(QStringLiteral("Hyd_Lettura"),
                           {QStringLiteral("Id Misuratore generale"), QStringLiteral("Data"), QStringLiteral("Lettura"),
                            QStringLiteral("Costo del servizio")},
                           {dao::Variant(generalMeter.toInt()), dao::Variant(day), dao::Variant(QStringLiteral("Lettura")),
                            dao::Variant(0)});
}

void ReadingWindowTest::addValue(const QString& reading, const QString& meter, std::optional<int> value) {
    // A nullopt still inserts a row. The difference matters, since a row holding Null already
    // locks the meter of its reading, while no row leaves it free.
    database.insert(QStringLiteral("Hyd_Consumo"),
                    {QStringLiteral("Id Lettura"), QStringLiteral("Id Misuratore"), QStringLiteral("Lettura attuale")},
                    {dao::Variant(reading.toInt()), dao::Variant(meter.toInt()),
                     value ? dao::Variant(*value) : dao::Variant::Null()});
}

QString ReadingWindowTest::addInvoice(const QString& generalMeter, const QString& reading) {
    return database.insert(QStringLiteral("Hyd_Fattura"),
                           {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Lettura"), QStringLiteral("Importo")},
                           {dao::Variant(generalMeter.toInt()), dao::Variant(reading.toInt()), dao::Variant(100)});
}

QString ReadingWindowTest::stored(const QString& reading, const QString& meter) const {
    // The rows are counted first because a missing row and a stored Null have to give different
    // answers, and the value query alone is not relied on to tell them apart.
    if (database.count(QStringLiteral("Hyd_Consumo"),
                       QStringLiteral("[Id Lettura]=%1 AND [Id Misuratore]=%2").arg(reading, meter)) == 0)
        return {};
    const dao::Variant value = database.value(
        QStringLiteral("SELECT [Lettura attuale] FROM Hyd_Consumo WHERE [Id Lettura]=%1 AND [Id Misuratore]=%2;")
            .arg(reading, meter));
    return value.isNull() ? QStringLiteral("null") : value.toString();
}

QString ReadingWindowTest::row(int index) const {
    // Reads the window already loaded and never opens one, so a test must have called window()
    // before.
    auto* form = dynamic_cast<frmHydLettura*>(windows.Loaded(QStringLiteral("frmHydLettura")));
    QStringList cells;
    for (int col : {frmHydLettura::ColLetturaPrecedente, frmHydLettura::ColLetturaAttuale, frmHydLettura::ColConsumo,
                    frmHydLettura::ColNota})
        cells << form->dbgConsumo->CellText(index, col);
    return cells.join(QLatin1Char('|'));
}
