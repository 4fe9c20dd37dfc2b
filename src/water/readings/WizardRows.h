#pragma once
#include "platform/forms/XArray.h"
#include "water/readings/WizardCreate.h"

// The wizard's two arrays: the staircases (building code, staircase code,
// number of units, meters flag) and the units (key, Interno, Cognome, Nome),
// both counted from row 0.
namespace water {

enum ScalaColumn { ColPalazzina, ColScala, ColNumeroUnita, ColMisuratori, ScalaColumns };
enum UnitaColumn { ColPalazzinaScala, ColInterno, ColCognome, ColNome, UnitaColumns };

// One row "A", "A", no number, with meters.
void InitializeScale(forms::XArray& scale);

// Brings the units in line with the staircases: the staircases sorted by their
// codes; each staircase's run of units cut or extended to its number (new rows
// numbered on and named "Proprietario " & key & number); the rows of keys no
// staircase holds dropped; the units sorted by key and Interno. The rows that
// stay keep their names.
void RebuildUnitaImmobiliari(forms::XArray& scale, forms::XArray& unita);

// The rows of both arrays as the creation takes them.
std::vector<ScalaRow> ScaleRows(const forms::XArray& scale);
std::vector<UnitaRow> UnitaRows(const forms::XArray& unita);

}  // namespace water
