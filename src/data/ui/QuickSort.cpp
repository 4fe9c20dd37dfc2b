/*
 * Reorders the records of the active data window by giving its data control a record source with
 * another ORDER BY. One command rewrites the direction of the fields already there; the other
 * takes the source that the sort window leaves on the form. Both work the new source out first,
 * then leave the record shown, and only then put the source in force and read the records again.
 * The steps of a command share its local variables, so a refusal in one step turns the later ones
 * into no-ops.
 */
#include "data/ui/QuickSort.h"

#include "data/Steps.h"
#include "data/ui/DataEvents.h"
#include "data/ui/DataForm.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/ListTools.h"
#include "data/ui/MainForm.h"
#include "platform/forms/DataControl.h"
#include "platform/dialogs/DialogService.h"

#include <QStringList>

namespace data {

namespace {

const QString kOrderBy = QStringLiteral("ORDER BY");

void Status(const QString& text) { frmMain().SetStatusMessage(text); }

// Takes the ChildForm rather than the DataForm, so the hourglass also works on a window that holds
// no data; null, with no window active, is ignored.
void Pointer(ChildForm* form, int pointer) {
    if (form) form->setMousePointer(pointer);
}

// The record shown is left before the records are read in the new order: the
// record set is closed, which asks to save what was typed as a move does. Sì
// saves and No drops it; Annulla, or a save the checks refuse, keeps the
// record as typed and the order as it was: false then.
bool RecordLeft(DataForm& form) {
    return DataAsked([&] { form.Data()->Close(); });
}

// The data control's new source in force, with its first record current.
void ApplySource(DataForm& form, const QString& source) {
    // Setting the source alone reads nothing: Refresh must follow it, and the position is shown
    // last, from the records just read.
    form.Data()->setRecordSource(source);
    form.Data()->Refresh();
    DataPosition_Refresh(form, false);
}

}  // namespace

void SortRefresh(const QString& kind) {
    ChildForm* active = frmMain().ActiveForm();
    auto* form = dynamic_cast<DataForm*>(active);
    const QString lower = kind.toLower();
    const QString upper = kind.toUpper();
    QString source;
    bool failed = false;
    bool kept = false;  // the user kept the record as typed: no sort
    RunSteps({QStringLiteral("SortRefresh")},
             {[&] { Pointer(active, dialogs::kPointerHourglass); },
              [&] {
                  if (!form) Status(QStringLiteral("Non è possibile eseguire l'ordinamento ") + lower);
              },
              [&] {
                  if (form) source = form->Data()->RecordSource();
              },
              [&] {
                  // Only the local copy of the source changes here, so a missing ORDER BY or an
                  // unknown kind leaves the form as it was.
                  if (!form) return;
                  if (upper == QStringLiteral("CRESCENTE")) SortChangeDirection(QString(), source, failed);
                  else if (upper == QStringLiteral("DECRESCENTE")) SortChangeDirection(QStringLiteral("DESC"), source, failed);
                  else failed = true;
              },
              [&] {
                  // Asked only once the new order is known, so that a sort that cannot be done
                  // never raises the save question.
                  if (form && !failed) kept = !RecordLeft(*form);
              },
              [&] {
                  if (form && !kept) Status(QStringLiteral("Ordinamento ") + lower + QStringLiteral(" in corso..."));
              },
              [&] {
                  if (form && !failed && !kept) ApplySource(*form, source);
              },
              [&] {
                  if (form && !kept) Status(QStringLiteral("Ordinamento ") + lower + QStringLiteral(" impostato"));
              }});
    // Outside the steps, so the hourglass goes even when a failure ends them early.
    Pointer(active, dialogs::kPointerDefault);
}

void SortSettingField() {
    ChildForm* active = frmMain().ActiveForm();
    auto* form = dynamic_cast<DataForm*>(active);
    SortForm& sort = Tools().frmOrdinamento();
    QString before;  // the source the sort window rewrites
    // A failure clears the status panel, which could otherwise go on saying that the sort is under
    // way.
    const Trap trap{QStringLiteral("SortSettingField"), kDisplayDialog, [](const ErrInfo&) { Status(QString()); }};
    RunSteps(trap, {[&] {
                        if (!form)
                            dialogs::MsgBox(QStringLiteral("Non è possibile impostare l'ordinamento"), dialogs::Buttons::Ok,
                                          dialogs::Icon::Critical);
                    },
                    [&] {
                        if (!form) return;
                        before = form->Data()->RecordSource();
                        sort.SourceForm = form;
                        sort.ShowModal();
                    },
                    [&] {
                        if (!form || !sort.SortOk) return;
                        // The order chosen holds only once the record is left.
                        const QString sorted = sort.SourceForm->Data()->RecordSource();
                        // The old source goes back before the record is left: if the user cancels,
                        // the return below finds the form with the order it had.
                        form->Data()->setRecordSource(before);
                        if (!RecordLeft(*form)) return;
                        form->setMousePointer(dialogs::kPointerHourglass);
                        Status(QStringLiteral("Ordinamento in corso..."));
                        ApplySource(*form, sorted);
                        Status(QStringLiteral("Ordinamento impostato"));
                        form->setMousePointer(dialogs::kPointerDefault);
                    }});
    // The sort window outlives this call, so it must not keep pointing at a form that may be
    // closed later.
    sort.SourceForm = nullptr;
    Pointer(active, dialogs::kPointerDefault);
}

// With "DESC", "SELECT * FROM T ORDER BY Nome ASC, Data;" gives the fields "Nome DESC" and "Data
// DESC", joined by a comma and closed by a semicolon.
void SortChangeDirection(const QString& direction, QString& recordSource, bool& failed) {
    failed = false;
    const int at = recordSource.indexOf(kOrderBy, 0, Qt::CaseInsensitive);
    if (at < 0) {
        dialogs::MsgBox(QStringLiteral("Impostare almeno un campo per l'ordinamento"), dialogs::Buttons::Ok,
                      dialogs::Icon::Information, QStringLiteral("Tipo Ordinamento"));
        failed = true;
        return;
    }
    const QString head = recordSource.left(at).trimmed();
    QString fields = recordSource.mid(at + kOrderBy.size()).trimmed();
    // The semicolon is cut here, with whatever follows it, because the loop writes its own after
    // the last field.
    const int semicolon = fields.indexOf(QLatin1Char(';'));
    if (semicolon >= 0) fields = fields.left(semicolon).trimmed();

    QString result = head + QStringLiteral(" ORDER BY ");
    const QStringList pieces = fields.split(QLatin1Char(','));
    for (int i = 0; i < pieces.size(); ++i) {
        QString piece = pieces[i].trimmed();
        // The old direction goes first, or a field already descending would end in "DESC DESC".
        RemoveSuffix(piece, QStringLiteral(" ASC"));
        RemoveSuffix(piece, QStringLiteral(" DESC"));
        result += QStringLiteral(" ") + piece + QStringLiteral(" ") + direction;
        result += i + 1 < pieces.size() ? QStringLiteral(",") : QStringLiteral(";");
    }
    recordSource = result;
}

void RemoveSuffix(QString& text, const QString& suffix) {
    text = text.trimmed();
    // The suffixes passed here begin with a space, so "Nome desc" becomes "Nome" while a field
    // called "Desc" stays whole.
    if (text.size() > suffix.size() && text.endsWith(suffix, Qt::CaseInsensitive)) text.chop(suffix.size());
}

}  // namespace data
