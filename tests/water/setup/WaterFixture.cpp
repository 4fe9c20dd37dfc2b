/*
 * Puts the water set-up on top of the registry fixture and writes rows its tests need. The row
 * writers go straight to the database, so no window logic runs.
 */
#include "WaterFixture.h"

#include "water/setup/Install.h"

WaterTest::WaterTest() { water::setup::Install(); }

WaterTest::~WaterTest() {
    // Windows still loaded are deleted here, because this body runs before the base fixture and
    // its members are destroyed.
    for (const char* name : {"frmHydMisuratoreGenerale", "frmHydFornitore", "frmHydAmbiente", "frmHydCanoneDefault",
                             "frmHydFasciaDefault"})
        delete windows.Loaded(QString::fromUtf8(name));
}

QString WaterTest::addSupplier(const QString& name, const QString& condominium, bool water) {
    const QString id = database.insert(QStringLiteral("Ana_Fornitore"),
                                       {QStringLiteral("Ragione sociale"), QStringLiteral("Fornitore")},
                                       {dao::Variant(name), dao::Variant(name)});
    database.insert(QStringLiteral("Ana_Fornitore/Condominio"), {QStringLiteral("Id Condominio"), QStringLiteral("Id Fornitore")},
                    {dao::Variant(condominium.toInt()), dao::Variant(id.toInt())});
    if (water)
        database.insert(QStringLiteral("Hyd_Fornitore"), {QStringLiteral("Id Fornitore")}, {dao::Variant(id.toInt())});
    return id;
}

QString WaterTest::addStaircase(const QString& building, const QString& staircase) {
    const dao::Variant found = database.value(
        QStringLiteral("SELECT [Id Palazzina] FROM [Ana_Palazzina] WHERE [Codice palazzina]='%1' AND [Id Condominio]=%2;")
            .arg(building, condominio));
    // A null value means the condominium has no building of that code. A second call with the same
    // code reuses the building and asks only for another staircase.
    const QString palazzina = found.isNull() ? database.addPalazzina(condominio, building) : found.toString();
    return database.addScala(palazzina, staircase);
}
