#pragma once
#include "ReportFixture.h"

#include <QString>

// A condominium for the reading-sheet tests, built row by row: an
// administrator, a water supplier with its general meter, and the helpers
// that add buildings, staircases the meter serves, units, meters, owners,
// readings and the values read.
struct SheetData {
    ProgramDatabase db;
    QString admin;
    QString condominio;
    QString meter;  // the general meter of supplier "ACEA"

    SheetData();
    // A general meter of a supplier of that short name (Null for none).
    QString addGeneralMeter(const dao::Variant& fornitore, const dao::Variant& numeroUtente = dao::Variant::Null(),
                            const dao::Variant& matricola = dao::Variant::Null(),
                            const dao::Variant& ambiente = dao::Variant::Null());
    QString addAmbiente(const QString& name);
    QString addBuilding(const QString& code, const dao::Variant& name = dao::Variant::Null());
    // A staircase served by the general meter.
    QString addScala(const QString& building, const QString& code, const dao::Variant& name = dao::Variant::Null(),
                     const QString& generalMeter = QString());
    QString addUnit(const QString& scala, int progressivo, const dao::Variant& interno);
    QString addMeter(const QString& unit, const dao::Variant& matricola = dao::Variant::Null(),
                     const dao::Variant& ambiente = dao::Variant::Null());
    void addOwner(const QString& unit, const QString& name);
    // A reading of the general meter (the default one when none is given).
    QString addReading(const QString& date, const dao::Variant& name, const QString& generalMeter = QString());
    void setValue(const QString& reading, const QString& misuratore, const dao::Variant& value);
};
