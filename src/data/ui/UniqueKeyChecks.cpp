/*
 * Refuses a value that would repeat one already stored, either in a table or in the rows of a
 * grid. The table checks join their criteria, turn Like into "=", search a snapshot and hand a
 * three-way result to Report, which passes or fails the field. The grid check compares rows as
 * text and hands its result to the same Report. The checks that report do nothing while
 * flagFieldError is set, so an earlier failure stands and no further search is run.
 */
#include "data/ui/UniqueKeyChecks.h"

#include "data/DefaultDatabase.h"
#include "data/ErrInfo.h"
#include "data/Errore.h"
#include "data/PrimaryKey.h"
#include "data/ui/DataForm.h"
#include "data/ui/FieldChecks.h"
#include "platform/dao/Database.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/XArray.h"

#include <QStringList>
#include <QWidget>

#include <exception>
#include <memory>

namespace data {

namespace {

// Failed is kept apart from Yes because both refuse the value but need different texts.
enum class Found { No, Yes, Failed };

// A source given by the caller wins over the window's own table. A window that is no DataForm, or
// none at all, gives an empty name.
QString TableOf(QWidget* window, const QString& source) {
    if (!source.isEmpty()) return source;
    auto* form = dynamic_cast<DataForm*>(window);
    return form ? form->DataTableName : QString();
}

// Searches the source, opened as a snapshot of the main database, for the first
// record matching the criteria; a failure goes to the log (silent) under the context.
Found Search(const QString& source, const QString& criteria, QWidget* window, const QString& procedure) {
    dao::RecordsetPtr snapshot;
    // Starts as Failed, so an exception at any step below leaves that result standing.
    Found found = Found::Failed;
    try {
        snapshot = DatabaseOrMain(nullptr).OpenRecordset(source, dao::dbOpenSnapshot);
        snapshot->FindFirst(ExactCriteria(criteria));
        found = snapshot->NoMatch() ? Found::No : Found::Yes;
    } catch (...) {
        const QString caption = window ? window->windowTitle() : QString();
        ObjErrore().Intercetta(caption + QStringLiteral(" - ") + procedure, kDisplaySilent, QString(),
                               ErrorOf(std::current_exception()));
    }
    // The snapshot is declared outside the try so that it is closed here even when the search in
    // it threw. It is still null when opening failed.
    if (snapshot) snapshot->Close();
    return found;
}

QString DuplicateText(QObject* control) {
    return QStringLiteral(" Il valore nel campo ") + FieldName(control, NameRule::C).toUpper() +
           QStringLiteral(" già esiste (non può esserci un duplicato)");
}

QString UncheckedText(QObject* control) {
    return QStringLiteral(" Impossibile verificare se il valore nel campo ") + FieldName(control, NameRule::C).toUpper() +
           QStringLiteral(" esiste già");
}

// The caller's message is used only for a real match. After a failed search it could claim a
// duplicate that nobody found, so the "cannot verify" text takes its place.
void Report(Found found, QObject* control, QWidget* window, const QString& message, const Switches& switches) {
    if (found == Found::No) return FieldCheckPassed();
    const QString text = found == Found::Failed ? UncheckedText(control)
                                                : (message.isEmpty() ? DuplicateText(control) : message);
    FieldCheckFailed(control, window, text, switches);
}

// Wraps the current record's key so that the search passes over it: [Id] = 5 becomes ([Id] = 5) =
// False. Without a key the result is empty, and CriteriaAnd then leaves the criteria as they are.
QString Exclusion(const QString& keyCriteria) {
    const QString key = keyCriteria.isEmpty() ? PrimaryKey_GetCriteria(QStringLiteral("=")) : keyCriteria;
    return key.isEmpty() ? QString() : QStringLiteral("(") + key + QStringLiteral(") = False");
}

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Joins the listed cells into one comparable text. The label counts positions in the list, not
// grid columns: for columns 3 and 5 holding A and B the key is "Colonna0=A;Colonna1=B;".
QString RowKey(const QStringList& columns, const std::function<QString(int)>& cell) {
    QString key;
    for (int k = 0; k < columns.size(); ++k)
        key += QStringLiteral("Colonna%1=").arg(k) + cell(columns[k].trimmed().toInt()) + QLatin1Char(';');
    return key;
}

}  // namespace

QString CriteriaAnd(const QString& a, const QString& b) {
    if (!a.isEmpty() && !b.isEmpty()) return b + QStringLiteral(" AND ") + a;
    if (!a.isEmpty()) return a;
    return b;
}

// Copies the text from left to right, passing over literals and bracketed names whole. For
// example, [Like] Like "a""b*" becomes [Like] = "a""b*": the field name and the literal stay as
// they are and only the operator changes.
QString ExactCriteria(const QString& criteria) {
    QString result;
    const int n = int(criteria.size());
    for (int i = 0; i < n;) {
        const QChar c = criteria[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('[') || c == QLatin1Char('#')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            while (j < n) {
                if (criteria[j] == close) {
                    // A doubled quote stands for one quote inside the literal, so the scan goes on
                    // past both. Brackets and # have no such doubling and end at the first closing
                    // character.
                    if (close != QLatin1Char(']') && close != QLatin1Char('#') && j + 1 < n && criteria[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // When the closing character is missing, j equals n: mid() takes the rest of the text
            // and the loop ends.
            result += criteria.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        // Both neighbours are tested so that only the whole word counts: Unlike and Like_1 stay
        // unchanged.
        const bool wordStart = i == 0 || !IsWordChar(criteria[i - 1]);
        if (wordStart && criteria.mid(i, 4).compare(QLatin1String("like"), Qt::CaseInsensitive) == 0 &&
            (i + 4 >= n || !IsWordChar(criteria[i + 4]))) {
            result += QLatin1Char('=');
            i += 4;
            continue;
        }
        result += c;
        ++i;
    }
    return result;
}

void FieldUniqueKey(const QString& criteria, QObject* control, QWidget* window, const QString& message,
                    const Switches& switches, const QString& source) {
    if (flagFieldError) return;
    Report(Search(TableOf(window, source), criteria, window, QStringLiteral("FieldUniqueKey")), control, window,
           message, switches);
}

void FieldUniqueKeyOnSet(const QString& criteria, QObject* control, QWidget* window, const QString& message,
                         const Switches& switches, const QString& source, const QString& keyCriteria) {
    if (flagFieldError) return;
    // The exclusion goes in as the first argument, so it ends up after the criteria in the joined
    // text.
    const QString all = CriteriaAnd(Exclusion(keyCriteria), criteria);
    Report(Search(TableOf(window, source), all, window, QStringLiteral("FieldUniqueKeyOnSet_Match")), control, window,
           message, switches);
}

bool FieldUniqueKeyOnSet_Match(const QString& exclusion, const QString& criteria, QWidget* window, const QString& source) {
    return Search(TableOf(window, source), CriteriaAnd(exclusion, criteria), window,
                  QStringLiteral("FieldUniqueKeyOnSet_Match")) != Found::No;
}

bool FieldUniqueKeyOnGrid_Match(forms::DbGrid* grid, const forms::XArray& array, int row, const QString& columns) {
    const QStringList list = columns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // The grid and the array number their rows separately: current is the grid's row, while row is
    // the index of the same record in the array.
    const int current = grid->Row();
    const QString edited = RowKey(list, [&](int n) { return forms::TextOf(grid->CellValue(current, n)); });
    for (int i = array.LowerBound(1); i <= array.UpperBound(1); ++i) {
        // The record must not be compared with itself. With array rows 0 to 2 and row 1, only 0
        // and 2 are compared.
        if (i == row) continue;
        const QString other = RowKey(list, [&](int n) {
            // A listed column beyond the array's width counts as empty text instead of being read.
            return n < array.columns() ? forms::TextOf(array.Value(i, n)) : QString();
        });
        if (other.compare(edited, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

void FieldUniqueKeyOnGrid(forms::DbGrid* grid, const forms::XArray& array, int row, const QString& columns,
                          QObject* control, QWidget* window, const QString& message, const Switches& switches) {
    if (flagFieldError) return;
    // This comparison opens no source, so Failed cannot arise here.
    Report(FieldUniqueKeyOnGrid_Match(grid, array, row, columns) ? Found::Yes : Found::No, control, window, message,
           switches);
}

}  // namespace data
