#pragma once
#include <QString>

#include <vector>

// The records of one reading's apportionment. The computation fills them, the
// apportionment table and the bills print them; they stay filled until the
// next reading overwrites them.
namespace reports::engine {

// A unit's, a staircase's or the reading's share of one frozen band.
struct RipFascia {
    double Quantita = 0;       // cubic metres charged in the band, never rounded
    double ImportoFascia = 0;  // Quantita x Costo fascia, rounded to cents on the unit rows
    double Riservato = 0;      // cleared with the element, used by nobody
};

// The money of a unit row, of a staircase's total and of the reading's.
struct RipImporti {
    std::vector<RipFascia> Fasce;  // one element per frozen band, in Progressivo order
    double ImportoFasce = 0;
    double ImportoCanoni = 0;
    double Differenza = 0;
    double Servizi = 0;
    double DaPagare = 0;
};

// One unit meter of a staircase; a unit with several meters has several
// rows, and its money sits on the first of them.
struct RipMisuratore : RipImporti {
    bool Selezionato = false;     // its leaf is ticked in the selection tree
    bool AltroMisuratore = false; // same unit as the row before it
    QString IdUnitaImmobiliare;
    QString Interno;
    QString Proprietario;
    QString IdMisuratore;
    QString Ambiente;
    QString Matricola;
    double LetturaPrecedente = 0;
    double LetturaAttuale = 0;
    bool Letto = true;       // false: no value at the reading (LetturaAttuale 0 stands for none)
    double Consumo = 0;      // this meter's
    double ConsumoUnita = 0; // the whole unit's, on its first row only
};

// One staircase served by the reading's general meter; its totals cover only
// its selected units.
struct RipScala : RipImporti {
    bool Esclusa = false;    // no unit-meter row: neither counted, stored nor printed
    bool DaStampare = true;
    QString IdScala;
    QString Descrizione;
    double Consumo = 0;  // of its selected meters
    std::vector<RipMisuratore> Misuratori;
};

// The reading; its totals cover every unit, selected or not. Before the
// totals its ImportoFasce and ImportoCanoni are the unrounded sums, its
// Differenza the invoices minus those, its Servizi the service cost; after
// them, each is the sum of the units' rounded amounts.
struct RipLettura : RipImporti {
    QString IdLettura;
    double Consumo = 0;
    double ImportoFattura = 0;
};

}  // namespace reports::engine
