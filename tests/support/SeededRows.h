#pragma once
#include <QString>

class ProgramFixture;

// Rows a test writes beside the seeded condominium (ProgramFixture::SeedCondominium)
// into the open main database, before the program starts.

// The reading "Lettura 1" of the general meter, of 10/01/2026, the service
// costing 10; returns its id.
QString AddReading(const ProgramFixture& program);
// The general meter's invoice "F-1" of 05/01/2026 for 100, linked to the reading.
void AddReadingInvoice(const ProgramFixture& program, const QString& reading);
// A current reading of 100 for every unit meter in the reading.
void AddConsumptions(const ProgramFixture& program, const QString& reading);
// The supplier's band "Eccedenza", costing 1.5 and asking a minimum
// commitment of 10, and the first unit's commitment of 12 to it on the
// general meter.
void AddCommitment(const ProgramFixture& program);
// The condominium's millesimal table "GEN", "Generale", with the value 250 for its first unit.
void AddMillesimalValue(const ProgramFixture& program);
// The cadastral group "A", "Abitazioni"; returns its id.
QString AddCadastralGroup(const ProgramFixture& program);
// The group's cadastral category 2, "Abitazione civile".
void AddCadastralCategory(const ProgramFixture& program, const QString& group);
// The supplier's fee "Depurazione", costing 2.
void AddFee(const ProgramFixture& program);
// The water settings' default bands "Soglia 1" and "Soglia 2", default fees
// "Lettura 1" and "Lettura 2", and the location "Soffitta".
void AddSettingsRows(const ProgramFixture& program);
// The staircase "C", "Scala C", of the building, with nothing in it (nor served by the general meter).
void AddEmptyStaircase(const ProgramFixture& program);
// The building "Z", "Palazzina Z", with nothing in it: the last of the condominium's by code.
void AddLastBuilding(const ProgramFixture& program);
// The person "Zanella Zoe", owner of no unit: the last of the condominium's by name.
void AddLastPerson(const ProgramFixture& program);
