#pragma once
#include "support/GridTyping.h"
#include "../RegistryFixture.h"

// The registry with the millesimal windows, on the shipped database holding
// the current condominium "C01": building A with staircase A (units 1, 2 and
// 5) and staircase B (unit 3), building B with staircase A (unit 4), and the
// millesimal tables "G" and "S"; unit 1 has two owners.
class MillesimalTest : public RegistryTest {
protected:
    MillesimalTest();
    ~MillesimalTest() override;

    QString addTable(const QString& idCondominio, const QString& code);
    void store(const QString& unit, const QString& table, double value);
    // The stored value, Null when the unit has no row in the table.
    dao::Variant stored(const QString& unit, const QString& table) const;
    int rows(const QString& table = {}) const;

    QString buildingA, buildingB;
    QString staircaseAA, staircaseAB, staircaseBA;
    QString unit1, unit2, unit3, unit4, unit5;
    QString tableG, tableS;
};
