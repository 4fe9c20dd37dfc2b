#pragma once
#include "reports/engine/Avanzamento.h"
#include "reports/sheets/core/Riepilogo.h"

#include <QString>

#include <functional>
#include <optional>

// Reading the stored amounts of one root node of a summary's selection tree
// into a RiepMisuratore, without widgets. The node keys are those of the
// shipped trees: a root selects a general meter (and a year); a leaf is a
// staircase of that year ("Year([Data]) = y AND [Hyd_Misuratore
// generale].[Id Misuratore generale] = m AND [Id Scala] = s") or a reading
// ("[Hyd_Lettura].[Id Lettura] = r").
//
// Each procedure traps its errors under its own name: Termina in
// Riepilogo_Anno or Riepilogo_ASelezione drops that meter's summary, lower
// down it ends only that procedure and the summary goes on with what was read.
namespace reports::sheets {

enum class Raggruppamento { PerAnno, ASelezione };

// The tick of the selection tree's node of that key; no value when the tree
// has no such node, which the reading reports as an error.
using Spunta = std::function<std::optional<bool>(const QString& chiave)>;

// Prints one summary; its errors are reported under the summary's procedure.
using Stampa = std::function<void(const RiepMisuratore&)>;

struct Contesto {
    Raggruppamento Modo = Raggruppamento::PerAnno;
    QString IdCondominio;
    Spunta Tick;
    engine::Avanzamento* Avanzamento = nullptr;  // optional
};

// Builds the summary of the root node of that key and hands it to stampa.
// Nothing is printed when the key selects no meter of the condominium, or
// when none of a meter's readings is ticked (chosen readings).
void Riepilogo_Anno(const Contesto& contesto, const QString& chiave, const Stampa& stampa);
void Riepilogo_ASelezione(const Contesto& contesto, const QString& chiave, const Stampa& stampa);

// The unit, staircase and general totals over every staircase with units,
// printed or not.
void Riepilogo_Totali(RiepMisuratore& riepilogo);

}  // namespace reports::sheets
