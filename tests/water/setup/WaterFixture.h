#pragma once
#include "registry/RegistryFixture.h"

#include <QString>

// The registry's and the water set-up's windows installed on the registry
// fixture's database, with writers of suppliers and staircases.
class WaterTest : public RegistryTest {
protected:
    WaterTest();
    ~WaterTest() override;

    // A registry supplier linked to the condominium, with a water record unless told not to.
    QString addSupplier(const QString& name, const QString& condominium, bool water = true);
    // A staircase of the condominium's building of that code (made when missing).
    QString addStaircase(const QString& building, const QString& staircase);
};
