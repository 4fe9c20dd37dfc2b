#pragma once
#include <QString>

// The commands of the menu "Ordinamento rapido" on the active data window:
// rewriting the ORDER BY of its data control's record source.
namespace data {

// Kind "CRESCENTE" or "DECRESCENTE" (any letter case): every field of the
// current ORDER BY ascending or descending.
void SortRefresh(const QString& kind);
// The fields chosen in the sort window.
void SortSettingField();

// Rewrites the ORDER BY of a record source with the direction ("" or "DESC");
// without an ORDER BY shows "Impostare almeno un campo per l'ordinamento",
// sets failed and leaves the source alone.
void SortChangeDirection(const QString& direction, QString& recordSource, bool& failed);
// Trims the text and cuts the suffix (any letter case) from its end when the
// text is longer than it.
void RemoveSuffix(QString& text, const QString& suffix);

}  // namespace data
