/*
 * Writes supplier rows, their condominium links and water records straight into the database, and
 * counts them back so tests can compare what a command left behind. Construction adds a second
 * administrator and condominium to the data the base fixture set up. Ids travel as strings, which
 * the counting conditions append as they are, and become integers only when a row is written.
 */
#include "SupplierFixture.h"

#include "registry/suppliers/Install.h"

#include <QDateTime>

SupplierTest::SupplierTest() {
    registry::suppliers::Install();
    bianchi = database.addAdministrator(2, QStringLiteral("Bianchi"));
    altro = database.addCondominio(bianchi, QStringLiteral("C02"));
}

// Runs before the base fixture is torn down, so a supplier window still loaded goes while the
// database still exists.
SupplierTest::~SupplierTest() { delete windows.Loaded(QStringLiteral("frmAnaFornitore")); }

QString SupplierTest::addSupplier(int code, const QString& ragioneSociale, const QStringList& condominiums) {
    const QString id = database.insert(QStringLiteral("Ana_Fornitore"),
                                       {QStringLiteral("Codice fornitore"), QStringLiteral("Ragione sociale"),
                                        QStringLiteral("Fornitore")},
                                       {dao::Variant(code), dao::Variant(ragioneSociale), dao::Variant(ragioneSociale)});
    for (const QString& condominio : condominiums) link(condominio, id);
    return id;
}

void SupplierTest::link(const QString& idCondominio, const QString& idFornitore) {
    // User "seed" and the 2020 date are fixed marks: a link the window has stamped carries another
    // user, an untouched one still carries these.
    database.insert(QStringLiteral("Ana_Fornitore/Condominio"),
                    {QStringLiteral("Id Condominio"), QStringLiteral("Id Fornitore"), QStringLiteral("SysUtente"),
                     QStringLiteral("SysDataOra")},
                    {dao::Variant(idCondominio.toInt()), dao::Variant(idFornitore.toInt()), dao::Variant(QStringLiteral("seed")),
                     dao::Variant(QDateTime(QDate(2020, 1, 1), QTime(8, 0)))});
}

void SupplierTest::makeWaterSupplier(const QString& idFornitore) {
    database.insert(QStringLiteral("Hyd_Fornitore"), {QStringLiteral("Id Fornitore")}, {dao::Variant(idFornitore.toInt())});
}

int SupplierTest::links(const QString& idFornitore, const QString& idCondominio) const {
    QString where = QStringLiteral("[Id Fornitore] = ") + idFornitore;
    // With no condominium given, the count takes in the supplier's links everywhere.
    if (!idCondominio.isEmpty()) where += QStringLiteral(" AND [Id Condominio] = ") + idCondominio;
    return database.count(QStringLiteral("Ana_Fornitore/Condominio"), where);
}

bool SupplierTest::exists(const QString& idFornitore) const {
    return database.count(QStringLiteral("Ana_Fornitore"), QStringLiteral("[Id Fornitore] = ") + idFornitore) == 1;
}
