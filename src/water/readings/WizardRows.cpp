/*
 * Keeps the wizard's unit rows in step with its staircase rows, and turns both arrays into the
 * structures the creation takes. The two arrays are tied by text alone: each unit row carries the
 * building code followed by the staircase code. RebuildUnitaImmobiliari matches them one run of
 * units at a time and leaves the units sorted, which is what its next call builds on. ScaleRows
 * and UnitaRows only read the result.
 */
#include "water/readings/WizardRows.h"

#include "data/ui/FieldChecks.h"

#include <algorithm>
#include <functional>

namespace water {

namespace {

QString Text(const forms::XArray& array, int row, int col) {
    const dao::Variant& value = array.Value(row, col);
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

// The number of units of a staircase, read as the step's range check read it.
int NumeroUnita(const forms::XArray& scale, int row) { return int(data::RangeNumber(Text(scale, row, ColNumeroUnita))); }

QString Key(const forms::XArray& scale, int row) { return Text(scale, row, ColPalazzina) + Text(scale, row, ColScala); }

// Sorts the rows of the array in place by the order given.
void SortRows(forms::XArray& array, const std::function<bool(int, int)>& before) {
    // Row numbers are sorted first, not the rows: the order given reads the array itself, so the
    // array must stay unchanged until the sort is over. Rows that compare equal keep their order.
    std::vector<int> order(std::size_t(array.rows()));
    for (int row = 0; row < array.rows(); ++row) order[std::size_t(row)] = row;
    std::stable_sort(order.begin(), order.end(), before);
    forms::XArray sorted = array;
    for (int row = 0; row < array.rows(); ++row)
        for (int col = 0; col < array.columns(); ++col)
            sorted.setValue(row, col, array.Value(order[std::size_t(row)], col));
    array = sorted;
}

bool SameKey(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void SetUnita(forms::XArray& unita, int row, const QString& key, int interno) {
    unita.setValue(row, ColPalazzinaScala, dao::Variant(key));
    unita.setValue(row, ColInterno, dao::Variant(interno));
    unita.setValue(row, ColCognome, dao::Variant(QStringLiteral("Proprietario ") + key + QString::number(interno)));
    unita.setValue(row, ColNome, dao::Variant(QString()));
}

// Only the first unbroken run of the key is seen, so its rows must be adjacent. With units 1 and 2
// present and 4 wanted, units 3 and 4 go in right after them; a key without a run is numbered from
// 1 at the end of the array.
void FitRun(forms::XArray& unita, const QString& key, int wanted) {
    int first = 0;
    while (first < unita.rows() && !SameKey(Text(unita, first, ColPalazzinaScala), key)) ++first;
    int present = 0;
    while (first + present < unita.rows() && SameKey(Text(unita, first + present, ColPalazzinaScala), key)) ++present;
    // The cut is made at the end of the run, so the first units keep their owners' names; 0 wanted
    // removes the whole run.
    if (wanted < present) unita.DeleteRows(first + wanted, present - wanted);
    if (present >= wanted) return;
    const int from = present > 0 ? Text(unita, first + present - 1, ColInterno).toInt() + 1 : 1;
    const int at = present > 0 ? first + present : unita.rows();
    unita.InsertRows(at, wanted - present);
    for (int k = 0; k < wanted - present; ++k) SetUnita(unita, at + k, key, from + k);
}

// The key's first character is held against the building code and its last against the staircase
// code, so a match needs codes of one character each.
bool HasStaircase(const forms::XArray& scale, const QString& key) {
    for (int row = 0; row < scale.rows(); ++row)
        if (SameKey(Text(scale, row, ColPalazzina), key.left(1)) && SameKey(Text(scale, row, ColScala), key.right(1)))
            return true;
    return false;
}

}  // namespace

void InitializeScale(forms::XArray& scale) {
    scale.ReDim(0, 0, 0, ScalaColumns - 1);
    scale.setValue(0, ColPalazzina, dao::Variant(QStringLiteral("A")));
    scale.setValue(0, ColScala, dao::Variant(QStringLiteral("A")));
    scale.setValue(0, ColNumeroUnita, dao::Variant(QString()));
    scale.setValue(0, ColMisuratori, dao::Variant(true));
}

void RebuildUnitaImmobiliari(forms::XArray& scale, forms::XArray& unita) {
    // Set up only when the unit columns are not there yet: a later call must keep the rows, since
    // they hold the names typed.
    if (unita.columns() != UnitaColumns) unita.ReDim(0, -1, 0, UnitaColumns - 1);
    SortRows(scale, [&](int a, int b) {
        const QString pa = Text(scale, a, ColPalazzina);
        const QString pb = Text(scale, b, ColPalazzina);
        return pa != pb ? pa < pb : Text(scale, a, ColScala) < Text(scale, b, ColScala);
    });
    // Two staircase rows with the same key share one run, which ends up fitted to the later row's
    // number.
    for (int row = 0; row < scale.rows(); ++row)
        FitRun(unita, Key(scale, row), NumeroUnita(scale, row));
    // Walked backwards, since a deletion moves up the rows after it and a forward walk would skip
    // one.
    for (int row = unita.rows() - 1; row >= 0; --row)
        if (!HasStaircase(scale, Text(unita, row, ColPalazzinaScala))) unita.DeleteRows(row);
    // Within a key, Interno is compared as a number, so that 10 comes after 9.
    SortRows(unita, [&](int a, int b) {
        const QString ka = Text(unita, a, ColPalazzinaScala);
        const QString kb = Text(unita, b, ColPalazzinaScala);
        return ka != kb ? ka < kb : Text(unita, a, ColInterno).toInt() < Text(unita, b, ColInterno).toInt();
    });
}

std::vector<ScalaRow> ScaleRows(const forms::XArray& scale) {
    std::vector<ScalaRow> rows;
    for (int row = 0; row < scale.rows(); ++row)
        rows.push_back({Text(scale, row, ColPalazzina), Text(scale, row, ColScala), NumeroUnita(scale, row),
                        scale.Value(row, ColMisuratori).toBool()});
    return rows;
}

std::vector<UnitaRow> UnitaRows(const forms::XArray& unita) {
    std::vector<UnitaRow> rows;
    for (int row = 0; row < unita.rows(); ++row)
        rows.push_back({Text(unita, row, ColPalazzinaScala), Text(unita, row, ColInterno).toInt(),
                        Text(unita, row, ColCognome), Text(unita, row, ColNome)});
    return rows;
}

}  // namespace water
