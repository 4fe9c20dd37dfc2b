#pragma once
#include "registry/RegistryFixture.h"

#include <QDate>
#include <QString>

#include <optional>

namespace water::readings {
class frmHydLettura;
}

// The reading window on the registry fixture's condominium: building A with
// staircases A and B; general meter G1 ("ACEA UTENZA: U1 - ") serving both and
// G2 ("ACEA UTENZA: U2 - ") serving A; unit meters M1 and M2 (4 digits) in
// staircase A and M3 in B; readings of G1 on 10 January (M1 100, M2 9990) and
// 10 April (M1 150), and of G2 on 1 May.
class ReadingWindowTest : public RegistryTest {
protected:
    ReadingWindowTest();
    ~ReadingWindowTest() override;

    water::readings::frmHydLettura& window();
    QString addGeneralMeter(const QString& condominium, const QString& number);
    QString addReading(const QString& generalMeter, const QDate& day);
    // A register value of the unit meter at the reading; nullopt stores Null.
    void addValue(const QString& reading, const QString& meter, std::optional<int> value);
    QString addInvoice(const QString& generalMeter, const QString& reading);
    // The stored register value, "" for no row and "null" for a stored Null.
    QString stored(const QString& reading, const QString& meter) const;
    // The grid's row of the meter as "previous|current|consumption|note".
    QString row(int index) const;

    static const QString kG1;
    static const QString kG2;
    QString scalaA, scalaB, g1, g2, m1, m2, m3, jan, apr, may;
};
