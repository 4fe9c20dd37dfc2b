#pragma once
#include "support/ProgramDatabase.h"

#include <QMap>
#include <QString>

// Two condominiums. The current one has two general meters:
//   M1 ("Acqua Spa", user U1, serial MAT1, in "Cantina") serves staircases
//      A/A (units 1, 2, 3), A/B (units 4, 5) and A/C (no units);
//      readings r0 1 Mar 2001 (no amounts), r1 15 Jan 2001, r2 15 Jul 2001,
//      r3 15 Jan 2002 (amounts for A/A only);
//   M2 ("Idro Srl", nothing else) serves B/A (units 6, 7); reading r4 1 Feb 2001.
// Amounts (r1, r2, r3): unit 1: 10.5, 1234.5, 7; unit 2: 20, 1, 7;
// unit 3: Null, 2, 7; unit 4: 5, 3, -; unit 5 none; r4: unit 6 100, unit 7 200.
// Unit 1 is owned by "Rossi Mario". The other condominium has a meter of its
// own with a reading and amounts ("other").
struct RiepilogoData {
    ProgramDatabase db;
    QString condominio;
    QString m1, m2, otherMeter;
    QMap<QString, QString> scale;    // "AA", "AB", "AC", "BA" -> id
    QMap<QString, QString> letture;  // "r0" .. "r4", "other" -> id
    QStringList units;               // units 1 to 7, then the other condominium's
    QString palazzinaA;

    RiepilogoData();

    // A staircase of that building served by the meter, with count units.
    QString addStaircase(const QString& building, const QString& code, const QString& meter, int count);
    // A reading ("yyyy-mm-dd") and a stored amount.
    QString reading(const QString& meter, const QString& date);
    void amount(const QString& reading, const QString& unit, const dao::Variant& importo);

    // Node keys of the shipped trees.
    QString annoKey(int year, const QString& meter) const;
    QString scalaKey(int year, const QString& meter, const QString& scala) const;
    QString meterKey(const QString& meter) const;
    QString letturaKey(const QString& name) const;

private:
    QString meter(const QString& condominio, const QString& supplier);
};
