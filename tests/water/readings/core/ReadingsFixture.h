#pragma once
#include "support/ProgramDatabase.h"
#include "support/ScriptedDialogs.h"

#include <QDate>
#include <QString>

#include <optional>

// A condominium with two general meters and three unit meters, and writers of
// readings and register values, for the reading helpers.
class ReadingsFixture {
public:
    ReadingsFixture();

    // A unit meter of the staircase, on a unit of its own after the others,
    // with its integer digits (Null: none) and serial.
    QString addMeter(const dao::Variant& digits = dao::Variant::Null(), const QString& matricola = QString());
    QString addReading(const QString& generalMeter, const QDate& day);
    // A register value of the unit meter at the reading; nullopt stores Null.
    void addValue(const QString& reading, const QString& meter, std::optional<int> value);

    ScriptedDialogs dialogs;
    ProgramDatabase database;
    QString condominio;
    QString scala;
    QString g1;
    QString g2;
};
