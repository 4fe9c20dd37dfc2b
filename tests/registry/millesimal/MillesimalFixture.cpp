/*
 * Builds the condominium that the millesimal tests run on and gives them helpers to write, read
 * and count stored values. The constructor works from the top down, because each building,
 * staircase and unit needs the id returned for its parent. It creates two tables but no values, so
 * a test starts empty and calls store for what it needs. All ids are kept as text, turned into
 * numbers for inserts and joined as they are into SQL conditions.
 */
#include "MillesimalFixture.h"

#include "registry/millesimal/Install.h"

namespace {

// The person goes in first, because the ownership row links the unit to the person by the id just
// returned.
void addOwner(ProgramDatabase& database, const QString& condominio, const QString& unit, const QString& name,
              double share) {
    const QString person = database.insert(QStringLiteral("Ana_Anagrafica"),
                                           {QStringLiteral("Id Condominio"), QStringLiteral("Nominativo")},
                                           {dao::Variant(condominio.toInt()), dao::Variant(name)});
    database.insert(QStringLiteral("Ana_Proprietario"),
                    {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Id Anagrafica"), QStringLiteral("Proprietario"),
                     QStringLiteral("Percentuale di possesso")},
                    {dao::Variant(unit.toInt()), dao::Variant(person.toInt()), dao::Variant(-1), dao::Variant(share)});
}

}  // namespace

// Unit numbers do not follow the staircases: 1, 2 and 5 share the first, while 3 and 4 have one
// each. Unit 5 is also inserted before 3 and 4, so order by id differs from order by number.
MillesimalTest::MillesimalTest() {
    registry::millesimal::Install();
    buildingA = database.addPalazzina(condominio, QStringLiteral("A"));
    buildingB = database.addPalazzina(condominio, QStringLiteral("B"));
    staircaseAA = database.addScala(buildingA, QStringLiteral("A"));
    staircaseAB = database.addScala(buildingA, QStringLiteral("B"));
    staircaseBA = database.addScala(buildingB, QStringLiteral("A"));
    unit1 = database.addUnit(staircaseAA, 1);
    unit2 = database.addUnit(staircaseAA, 2);
    unit5 = database.addUnit(staircaseAA, 5);
    unit3 = database.addUnit(staircaseAB, 3);
    unit4 = database.addUnit(staircaseBA, 4);
    tableG = addTable(condominio, QStringLiteral("G"));
    tableS = addTable(condominio, QStringLiteral("S"));
    // Unit 1 gets two owners whose shares, 40 and 60, add up to 100; the smaller share is stored
    // first. The other units have no owner.
    addOwner(database, condominio, unit1, QStringLiteral("Verdi Anna"), 40);
    addOwner(database, condominio, unit1, QStringLiteral("Neri Luca"), 60);
}

// Runs before the base fixture is destroyed, so open windows are deleted while the database is
// still there.
MillesimalTest::~MillesimalTest() {
    for (const char* name : {"frmAnaMillesimi", "frmAnaTabellaMillesimale"}) delete windows.Loaded(QString::fromUtf8(name));
}

// The name is derived from the code: "G" becomes "Tabella G".
QString MillesimalTest::addTable(const QString& idCondominio, const QString& code) {
    return database.insert(QStringLiteral("Ana_Tabella millesimale"),
                           {QStringLiteral("Id Condominio"), QStringLiteral("Codice tabella millesimale"),
                            QStringLiteral("Tabella millesimale")},
                           {dao::Variant(idCondominio.toInt()), dao::Variant(code), dao::Variant(QStringLiteral("Tabella ") + code)});
}

// Adds a row each time and does not look for an existing value of the same unit and table.
void MillesimalTest::store(const QString& unit, const QString& table, double value) {
    database.insert(QStringLiteral("Ana_Millesimo"),
                    {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Id Tabella millesimale"), QStringLiteral("Valore")},
                    {dao::Variant(unit.toInt()), dao::Variant(table.toInt()), dao::Variant(value)});
}

dao::Variant MillesimalTest::stored(const QString& unit, const QString& table) const {
    return database.value(QStringLiteral("SELECT [Valore] FROM [Ana_Millesimo] WHERE [Id Unità immobiliare] = ") + unit +
                          QStringLiteral(" AND [Id Tabella millesimale] = ") + table);
}

// An empty table id passes an empty condition, which counts the values of all tables together.
int MillesimalTest::rows(const QString& table) const {
    return database.count(QStringLiteral("Ana_Millesimo"),
                          table.isEmpty() ? QString() : QStringLiteral("[Id Tabella millesimale] = ") + table);
}
