#pragma once
#include "reports/engine/Calcolo.h"
#include "reports/engine/Domande.h"
#include "reports/engine/Ripartizione.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// What the computation reads of a reading, each with one query whose ids are
// bound. Nothing here traps: a failure reaches the procedure that called it.
namespace reports::engine {

// The reading of the condominium whose root key is chiave (the only query the
// key itself runs in), with its general meter and supplier; false when the
// condominium has no such reading.
bool LeggiLettura(const QString& chiave, const QString& IdCondominio, RigaLettura& riga);

// The invoices linked to the reading: their exact total and their number.
double ImportoFatture(const QString& IdLettura);
int NumeroFatture(const QString& IdLettura);

// The bands and the fees' prices frozen for the reading, in Progressivo order.
std::vector<FasciaCongelata> FasceCongelate(const QString& IdLettura);
std::vector<double> CanoniCongelati(const QString& IdLettura);

// The commitments of the units in the bands of the general meter.
Impegni ImpegniDi(const QString& IdMisuratoreGenerale);

// Per unit meter, the value of its previous reading: the latest other reading
// of the general meter, dated on or before Data, that holds a value for it.
QHash<QString, double> LetturePrecedenti(const QString& IdMisuratoreGenerale, const QString& IdLettura,
                                         const dao::Variant& Data);

// The first owner valid today of every unit of the staircases the general
// meter serves, by unit: its name, or none when two owners share the largest
// share (the database's order then decides, as one unit's lookup has it).
// A unit without an owner today is not listed.
QHash<QString, std::optional<QString>> PrimiProprietari(const QString& IdMisuratoreGenerale);

// A staircase served by the general meter, in building then staircase code order.
struct ScalaServita {
    QString IdScala;
    QString Descrizione;
};
std::vector<ScalaServita> ScaleServite(const QString& IdMisuratoreGenerale);

// A unit meter of the staircase as listed for the reading: with its value at
// the reading, or, never read, once without one.
struct MisuratoreLetto {
    QString IdMisuratore;
    QString IdUnitaImmobiliare;
    QString Interno;
    QString Ambiente;
    QString Matricola;
    dao::Variant LetturaAttuale;
    double Cifre = 0;
};
std::vector<MisuratoreLetto> MisuratoriDi(const QString& IdScala, const QString& IdLettura);

// Every unit with a meter in the staircases the general meter serves, in the
// units' order within each staircase, without its owner.
std::vector<UnitaServita> UnitaServite(const QString& IdMisuratoreGenerale);

// The amounts stored for the reading, by unit.
QHash<QString, double> ImportiMemorizzati(const QString& IdLettura);

}  // namespace reports::engine
