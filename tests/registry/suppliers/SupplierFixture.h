#pragma once
#include "../RegistryFixture.h"
#include "platform/dao/Connection.h"

// The registry and the supplier windows installed, on the shipped database
// with two small condominiums: "C01" of Rossi, the current one, and "C02"
// of Bianchi.
class SupplierTest : public RegistryTest {
protected:
    SupplierTest();
    ~SupplierTest() override;

    // A supplier row with its code and company name, linked to the condominiums given.
    QString addSupplier(int code, const QString& ragioneSociale, const QStringList& condominiums = {});
    void link(const QString& idCondominio, const QString& idFornitore);
    // The water module's record of a supplier.
    void makeWaterSupplier(const QString& idFornitore);
    int links(const QString& idFornitore, const QString& idCondominio = {}) const;
    bool exists(const QString& idFornitore) const;

    QString bianchi;
    QString altro;
};
