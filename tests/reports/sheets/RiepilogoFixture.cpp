/*
 * Fills a new program database with two condominiums and builds the node keys under which the
 * tests find its rows. The constructor works from the top down, because each row needs the id of
 * the one above: condominium, meters, staircases with their units, readings, amounts. Units are
 * kept in order of creation and amounts are assigned by position in that list, so adding a
 * staircase earlier would move amounts to other units. Rows are inserted out of order in places,
 * so that a summary sorted by id does not pass for one sorted by date or code.
 */
#include "RiepilogoFixture.h"

#include "registry/state/CurrentIds.h"

namespace {

// Ids travel as strings but are bound as numbers. Text that is not a number becomes 0 without any
// error.
dao::Variant Id(const QString& id) { return dao::Variant(id.toInt()); }

}  // namespace

// The supplier is reached through the meter's own row and renamed there. This relies on each meter
// having a supplier row to itself; a shared one would take the last name given.
QString RiepilogoData::meter(const QString& idCondominio, const QString& supplier) {
    const QString id = db.addGeneralMeter(idCondominio);
    db.db().Execute(
        QStringLiteral("UPDATE [Ana_Fornitore] SET [Fornitore] = ? WHERE [Id Fornitore] = "
                       "(SELECT [Id Fornitore] FROM [Hyd_Misuratore generale] WHERE [Id Misuratore generale] = ?);"),
        {dao::Variant(supplier), Id(id)});
    return id;
}

QString RiepilogoData::reading(const QString& idMeter, const QString& date) {
    return db.insert(QStringLiteral("Hyd_Lettura"), {QStringLiteral("Id Misuratore generale"), QStringLiteral("Data")},
                     {Id(idMeter), dao::Variant(date + QStringLiteral(" 00:00:00"))});
}

// A Null amount still makes a row, which is not the same as no row: unit 3 has a Null in r1, while
// unit 5 has no row for any reading.
void RiepilogoData::amount(const QString& idReading, const QString& unit, const dao::Variant& importo) {
    db.insert(QStringLiteral("Hyd_Ripartizione"),
              {QStringLiteral("Id Lettura"), QStringLiteral("Id Unità immobiliare"), QStringLiteral("Importo")},
              {Id(idReading), Id(unit), importo});
}

RiepilogoData::RiepilogoData() {
    const QString admin = db.addAdministrator(1, QStringLiteral("Mario Rossi"));
    condominio = db.addCondominio(admin, QStringLiteral("C01"), QStringLiteral("Condominio Uno"));
    // Makes the first condominium the current one for code that reads it from the registry. It is
    // not changed when the second one is added below.
    registry::frmAnaCondominio().IdCondominio = condominio;
    m1 = meter(condominio, QStringLiteral("Acqua Spa"));
    db.db().Execute(QStringLiteral("INSERT INTO [Hyd_Ambiente] ([Ambiente]) VALUES ('Cantina');"));
    // The highest id is that of the row inserted just above.
    db.db().Execute(QStringLiteral("UPDATE [Hyd_Misuratore generale] SET [Numero utente] = 'U1', [Matricola] = 'MAT1', "
                                   "[Id Ambiente] = (SELECT MAX([Id Ambiente]) FROM [Hyd_Ambiente]) "
                                   "WHERE [Id Misuratore generale] = ?;"),
                    {Id(m1)});
    m2 = meter(condominio, QStringLiteral("Idro Srl"));

    const QString a = palazzinaA = db.addPalazzina(condominio, QStringLiteral("A"));
    const QString b = db.addPalazzina(condominio, QStringLiteral("B"));
    // AC is added before AB, so the order of ids differs from the order of codes. Having no units,
    // it does not disturb the numbering: AA takes units 1 to 3, AB 4 and 5, BA 6 and 7.
    scale[QStringLiteral("AA")] = addStaircase(a, QStringLiteral("A"), m1, 3);
    scale[QStringLiteral("AC")] = addStaircase(a, QStringLiteral("C"), m1, 0);
    scale[QStringLiteral("AB")] = addStaircase(a, QStringLiteral("B"), m1, 2);
    scale[QStringLiteral("BA")] = addStaircase(b, QStringLiteral("A"), m2, 2);
    const QString rossi = db.addPerson(condominio, 1, QStringLiteral("Rossi"), QStringLiteral("Mario"));
    db.addTie(units[0], rossi, true, true, dao::Variant(100));

    // Entered out of date order, so that the ids do not follow the dates.
    letture[QStringLiteral("r2")] = reading(m1, QStringLiteral("2001-07-15"));
    letture[QStringLiteral("r1")] = reading(m1, QStringLiteral("2001-01-15"));
    letture[QStringLiteral("r0")] = reading(m1, QStringLiteral("2001-03-01"));
    letture[QStringLiteral("r3")] = reading(m1, QStringLiteral("2002-01-15"));
    letture[QStringLiteral("r4")] = reading(m2, QStringLiteral("2001-02-01"));
    // Values go to units by position, the first to unit 1. The list for r3 stops after three, so
    // staircase AB has no rows in 2002.
    const QList<QPair<QString, QList<dao::Variant>>> amounts = {
        {QStringLiteral("r1"), {10.5, 20, dao::Variant::Null(), 5}},
        {QStringLiteral("r2"), {1234.5, 1, 2, 3}},
        {QStringLiteral("r3"), {7, 7, 7}},
    };
    for (const auto& [name, values] : amounts)
        for (int n = 0; n < values.size(); ++n) amount(letture[name], units[n], values[n]);
    amount(letture[QStringLiteral("r4")], units[5], 100);
    amount(letture[QStringLiteral("r4")], units[6], 200);

    // Comes last so that its unit is the eighth in the list and positions 0 to 6 stay with the
    // current condominium.
    const QString other = db.addCondominio(admin, QStringLiteral("C02"), QStringLiteral("Condominio Due"));
    otherMeter = meter(other, QStringLiteral("Altra Acqua"));
    addStaircase(db.addPalazzina(other, QStringLiteral("A")), QStringLiteral("A"), otherMeter, 1);
    letture[QStringLiteral("other")] = reading(otherMeter, QStringLiteral("2001-05-01"));
    amount(letture[QStringLiteral("other")], units.last(), 50);
}

QString RiepilogoData::addStaircase(const QString& building, const QString& code, const QString& served, int count) {
    const QString id = db.addScala(building, code);
    db.insert(QStringLiteral("Hyd_Misuratore generale/Scala"),
              {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Scala")}, {Id(served), Id(id)});
    // The number is taken before the unit is appended: with three units stored, the next one is
    // number 4.
    for (int n = 0; n < count; ++n) units << db.addUnit(id, int(units.size()) + 1);
    return id;
}

// Keys are compared as plain text, so spaces and brackets must match the tree's own keys exactly.
// Year 2001 and meter id 1 give "Year([Data]) = 2001 AND [Hyd_Misuratore generale].[Id Misuratore
// generale] = 1".
QString RiepilogoData::annoKey(int year, const QString& idMeter) const {
    return QStringLiteral("Year([Data]) = %1 AND [Hyd_Misuratore generale].[Id Misuratore generale] = %2")
        .arg(year)
        .arg(idMeter);
}

QString RiepilogoData::scalaKey(int year, const QString& idMeter, const QString& scala) const {
    // In a const method an unknown name yields an empty string and adds nothing to the map, so a
    // misspelt staircase gives a key without an id instead of an error.
    return annoKey(year, idMeter) + QStringLiteral(" AND [Id Scala] = ") + scale[scala];
}

QString RiepilogoData::meterKey(const QString& idMeter) const {
    return QStringLiteral("[Hyd_Misuratore generale].[Id Misuratore generale] = ") + idMeter;
}

QString RiepilogoData::letturaKey(const QString& name) const {
    return QStringLiteral("[Hyd_Lettura].[Id Lettura] = ") + letture[name];
}
