/*
 * Builds the property tree that readings hang from and inserts meters, readings and register
 * values straight into their tables. The ids of inserted rows come back as text and are turned
 * into numbers again when a later row refers to them, so a meter and a reading have to be added
 * before a value can join them.
 */
#include "ReadingsFixture.h"

ReadingsFixture::ReadingsFixture() {
    condominio = database.addCondominio(database.addAdministrator(1, QStringLiteral("Rossi")), QStringLiteral("C01"));
    scala = database.addScala(database.addPalazzina(condominio, QStringLiteral("A")), QStringLiteral("A"));
    g1 = database.addGeneralMeter(condominio);
    g2 = database.addGeneralMeter(condominio);
}

QString ReadingsFixture::addMeter(const dao::Variant& digits, const QString& matricola) {
    // Being static, the counter runs on across fixtures in one process: the unit number of a
    // test's first meter depends on the tests run before it.
    static int unit = 0;
    return database.insert(QStringLiteral("Hyd_Misuratore"),
                           {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Numero di cifre intere"),
                            QStringLiteral("Matricola")},
                           {dao::Variant(database.addUnit(scala, ++unit).toInt()), digits,
                            matricola.isEmpty() ? dao::Variant::Null() : dao::Variant(matricola)});
}

QString ReadingsFixture::addReading(const QString& generalMeter, const QDate& day) {
    return database.insert(QStringLiteral("Hyd_Lettura"), {QStringLiteral("Id Misuratore generale"), QStringLiteral("Data")},
                           {dao::Variant(generalMeter.toInt()), dao::Variant(day)});
}

void ReadingsFixture::addValue(const QString& reading, const QString& meter, std::optional<int> value) {
    database.insert(QStringLiteral("Hyd_Consumo"),
                    {QStringLiteral("Id Lettura"), QStringLiteral("Id Misuratore"), QStringLiteral("Lettura attuale")},
                    {dao::Variant(reading.toInt()), dao::Variant(meter.toInt()),
                     value ? dao::Variant(*value) : dao::Variant::Null()});
}
