#pragma once
#include <QString>

#include <optional>
#include <vector>

// The register values of the unit meters of one staircase at one reading, as
// the reading window's consumption grid shows them and as the apportionment
// computes them: each meter's previous value is its own previous reading
// (what GetLetturaPrecedente gives in value mode, read for every meter of the
// staircase at once), so a meter missing from the latest reading takes the
// one before, and a meter not read shows "-" with no consumption instead of a
// roll-over figure.
namespace water::readings {

// What a meter shows when it has no value: no previous reading, or not read yet here.
inline const QString kNessunValore = QStringLiteral("-");

struct RigaConsumo {
    QString IdMisuratore;
    QString Interno;
    QString Misuratore;         // GetUbicazioneMisuratore of its location and serial
    QString LetturaPrecedente;  // kNessunValore when there is none
    QString LetturaAttuale;     // kNessunValore without a row, or with a stored Null
    QString Consumo;            // "" while LetturaAttuale is not a number
    QString Nota;
    QString NumeroDiCifreIntere;  // "" for a meter without one
};

// One row per unit meter of the staircase, in the units' order (a unit with
// two meters gives two rows, a unit without one none), at the reading given;
// none for an empty reading or staircase. The reading's general meter and day
// are read from its stored row. Errors are reported as "Consumo_Refresh"; on
// Termina the rows built so far.
std::vector<RigaConsumo> Consumo_Righe(const QString& IdLettura, const QString& IdScala);

// The consumption shown for a row: "" when the current value is not a number;
// else GetConsumo of the previous value (0 when it is none), the current value
// and the meter's digits (0 when it has none).
QString Consumo_Calcola(const QString& LetturaPrecedente, const QString& LetturaAttuale,
                        const QString& NumeroDiCifreIntere);

// The question asked before a value lower than the meter's previous one is
// written, since a slip of the keys would be billed as a roll-over: "Il
// misuratore <meter> dell'interno <unit> è passato da <previous> a <current>:
// consumo <consumption> m³ (giro del contatore). Confermi?", the consumption
// as GetConsumo gives it, "#,##0". None when the current value is not lower,
// or either value is not a number, or there is no previous value (0 counts
// as none, as GetConsumo has it).
std::optional<QString> Consumo_DomandaGiro(const QString& Misuratore, const QString& Interno,
                                           const QString& LetturaPrecedente, const QString& LetturaAttuale,
                                           const QString& NumeroDiCifreIntere);

// The meter's row at the reading, found by its key or added, with the value
// and note as typed (a blank note stored as Null), stamped with the user and
// now: one write. False, with nothing written, when the write did not go
// through (an error reported as "Consumo_UpdateRow" and answered Termina or
// Ignora); an error answered Riprova whose write then goes through is true.
// The reading and the meter are the caller's to have found still stored.
bool Consumo_Scrivi(const QString& IdLettura, const QString& IdMisuratore, const QString& LetturaAttuale,
                    const QString& Nota);

}  // namespace water::readings
