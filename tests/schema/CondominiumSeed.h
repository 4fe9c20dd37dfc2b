#pragma once

#include "SchemaDb.h"

#include <cstdint>

namespace schematest {

// Rows that belong to no condominium: the administrator, a water supplier with
// a fee and a band that asks for a commitment, a meter location and a
// cadastral category.
struct SharedRows {
    std::int64_t administrator = 0;
    std::int64_t supplier = 0;
    std::int64_t fee = 0;
    std::int64_t band = 0;
    std::int64_t location = 0;
    std::int64_t cadastralGroup = 0;
    std::int64_t category = 0;
};

// A whole condominium: 2 buildings of 2 staircases of 3 units, an owner for
// every unit and a tenant in the first, a millesimal table with a value for
// every unit, the supplier linked, a general meter serving every staircase, a
// meter per unit, one reading with every unit's register value, its log,
// frozen tariff and stored amounts, commitments, and two invoices (one linked
// to the reading).
struct CondominiumRows {
    std::int64_t condominium = 0;
    std::int64_t generalMeter = 0;
    std::int64_t reading = 0;
    std::int64_t linkedInvoice = 0;
    std::int64_t firstUnit = 0;
    std::int64_t firstPerson = 0;
    std::int64_t tenant = 0;
};

SharedRows SeedShared(SchemaDb& db);
CondominiumRows SeedCondominium(SchemaDb& db, const SharedRows& shared, const QString& code);

}  // namespace schematest
