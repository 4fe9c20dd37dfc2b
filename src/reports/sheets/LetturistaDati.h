#pragma once
#include "platform/dao/Variant.h"

#include <QString>
#include <vector>

// What the reading sheet and the reading receipts read: the staircases of the
// readings of a root of the selection tree, the unit meters of a staircase,
// and the values printed for a meter. The run only reads.
namespace reports::sheets {

// One reading of a general meter of the condominium and one staircase that
// meter serves.
struct RigaScala {
    QString IdMisuratoreGenerale;
    QString IdLettura;
    QString IdScala;
    dao::Variant Fornitore, NumeroUtente, Matricola, Ambiente;  // of the general meter
    dao::Variant Lettura, Data;
    dao::Variant CodicePalazzina, Palazzina, CodiceScala, Scala;
};

// The lines every water report prints of a staircase row: the supplier with
// the general meter, the reading with its date, the staircase.
QString TestoGestore(const RigaScala& scala);
QString TestoLettura(const RigaScala& scala);
QString DescrizioneScala(const RigaScala& scala);

// A unit meter of a staircase.
struct RigaMisuratore {
    QString IdMisuratore;
    QString IdUnitaImmobiliare;
    dao::Variant Interno, Matricola, Ambiente;
};

// The staircase rows of the readings that the root key selects ("[Id Lettura]
// = 7", a condition on Hyd_Lettura without the table's name), in supplier,
// reading date, building code, staircase code order. A general meter counts
// only when its supplier has its registry and water records.
std::vector<RigaScala> LeggiScale(const QString& IdCondominio, const QString& chiave);

// The unit meters of a staircase in the units' order, every meter of one unit
// next to the others even when two units share their order number.
std::vector<RigaMisuratore> LeggiMisuratori(const QString& IdScala);

// The key of a unit meter's leaf in the selection tree.
QString ChiaveMisuratore(const RigaScala& scala, const RigaMisuratore& misuratore);

// The meter's value at the reading before this one, "#,##0" in the Italian
// form: the latest value the meter holds, as the reading window and the
// apportionment take it, "0" when it has none.
QString LetturaPrecedente(const RigaScala& scala, const RigaMisuratore& misuratore);

}  // namespace reports::sheets
