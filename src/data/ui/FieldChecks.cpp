/*
 * Validates the text of a control and reports the outcome through the shared error state. Each
 * check returns at once while flagFieldError is set, reads its control, mostly through FieldValue,
 * and leaves the verdict to Check, which ends in FieldCheckFailed or FieldCheckPassed. That first
 * test of the flag matters because a pass clears the state, so a later check would otherwise wipe
 * out the first failure of the run. The length, range, date, number and tax code checks let blank
 * text through, so a mandatory field needs FieldRequired as well.
 */
#include "data/ui/FieldChecks.h"

#include "data/ChkCFPI.h"
#include "platform/dao/Variant.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/GridDropDown.h"
#include "platform/forms/GridColumn.h"

#include <QComboBox>
#include <QLineEdit>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace data {

namespace {

// Only the space character is removed, unlike QString::trimmed, which the checks use before
// parsing: a lone tab is not blank here and goes on to the parser.
QString TrimBlanks(const QString& text) {
    int start = 0;
    int end = int(text.size());
    while (start < end && text[start] == QLatin1Char(' ')) ++start;
    while (end > start && text[end - 1] == QLatin1Char(' ')) --end;
    // For text made of spaces only, start has reached end, so the result is empty.
    return text.mid(start, end - start);
}

bool IsBlank(const QString& text) { return TrimBlanks(text).isEmpty(); }

QString Upper(QObject* control, NameRule rule) { return FieldName(control, rule).toUpper(); }

QString NumberText(double value) { return dao::Variant(value).toString(); }

// Text that picks no entry of the list: none shows it, or several do and
// the user has to choose one of them.
QString NotInListText(QObject* list, NameRule rule, bool severalEntries) {
    return QStringLiteral("La voce digitata nell'elenco ") + Upper(list, rule) +
           (severalEntries ? QStringLiteral(" corrisponde a più voci: sceglierla dall'elenco")
                           : QStringLiteral(" non esiste"));
}

// Runs one check: nothing while a check has failed, else the failure or the pass.
void Check(bool failed, QObject* control, QWidget* window, const QString& message, const QString& defaultText,
           const Switches& switches) {
    // The flag is not tested here. The callers must have returned already when it is set, since
    // the pass branch would erase the earlier failure.
    if (failed) FieldCheckFailed(control, window, message.isEmpty() ? defaultText : message, switches);
    else FieldCheckPassed();
}

// The number at the start of a text, as the old Val read it: blanks ignored,
// "." the only decimal point, reading stops at the first character that cannot
// continue the number; no number reads as 0.
double LeadingNumber(const QString& text) {
    // Blanks go from inside the text too, so "1 234 kg" becomes "1234kg" and reads as 1234.
    QString compact;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')) compact += c;
    // The exponent counts only with digits after it: "5e" reads as 5, "-.5e2" as -50. A comma ends
    // the number, so "1,5" reads as 1.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(compact);
    return match.hasMatch() ? match.captured(0).toDouble() : 0.0;
}

}  // namespace

// The first cast that succeeds decides which text is read. A null control, or one of another kind,
// gives empty text, which fails FieldRequired and counts as blank in the other checks that test
// for it.
QString FieldValue(QObject* control) {
    if (auto* column = qobject_cast<forms::GridColumn*>(control)) return forms::TextOf(column->Value());
    if (auto* bound = dynamic_cast<forms::BoundControl*>(control)) return bound->DisplayText();
    if (auto* line = qobject_cast<QLineEdit*>(control)) return line->text();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) return plain->toPlainText();
    return QString();
}

// Combos and grid columns are tried before the general BoundControl case because only they depend
// on the rule. A null control gives an empty name.
QString FieldName(QObject* control, NameRule rule) {
    if (auto* combo = qobject_cast<forms::DbCombo*>(control)) return rule == NameRule::A ? combo->ListField() : combo->DataField();
    if (auto* column = qobject_cast<forms::GridColumn*>(control))
        return rule == NameRule::C ? column->DataField() : column->Caption();
    if (auto* bound = dynamic_cast<forms::BoundControl*>(control)) return bound->DataField();
    // A widget bound to no field is named as the user reads it, by its accessible name.
    if (auto* widget = qobject_cast<QWidget*>(control); widget && !widget->accessibleName().isEmpty())
        return widget->accessibleName();
    return control ? control->objectName() : QString();
}

void FieldRequired(QObject* control, QWidget* window, const QString& message, const Switches& switches) {
    if (flagFieldError) return;
    Check(IsBlank(FieldValue(control)), control, window, message,
          QStringLiteral(" Il campo ") + Upper(control, NameRule::A) + QStringLiteral(" è obbligatorio"), switches);
}

// The length is that of the whole text, outer spaces included: "abc" with two trailing spaces is 5
// long and fails a limit of 4. Text of spaces alone passes at any length.
void FieldMaxLength(QObject* control, int maxLength, QWidget* window, const QString& message, const Switches& switches) {
    if (flagFieldError) return;
    const QString value = FieldValue(control);
    Check(!IsBlank(value) && value.size() > maxLength, control, window, message,
          QStringLiteral(" Il campo ") + Upper(control, NameRule::A) + QStringLiteral(" non può contenere più di ") +
              QString::number(maxLength) + QStringLiteral(" caratteri"),
          switches);
}

// LeadingNumber is used only when ParseNumber refuses the whole text. Text with no number at its
// start then counts as 0, so FieldRange lets it pass when 0 lies within the limits; refusing such
// text is the work of FieldNumeric.
double RangeNumber(const QString& value) {
    double number = 0;
    if (!dao::ParseNumber(value.trimmed(), number)) number = LeadingNumber(value);
    return number;
}

void FieldRange(QObject* control, QWidget* window, double minimum, double maximum, const QString& message,
                const Switches& switches) {
    if (flagFieldError) return;
    const QString value = FieldValue(control);
    bool outside = false;
    if (!IsBlank(value)) {
        const double number = RangeNumber(value);
        // Both limits belong to the range: with 1 and 10, the values 1 and 10 pass.
        outside = number < minimum || number > maximum;
    }
    Check(outside, control, window, message,
          QStringLiteral(" Il valore del campo ") + Upper(control, NameRule::A) + QStringLiteral(" deve essere compreso tra ") +
              NumberText(minimum) + QStringLiteral(" e ") + NumberText(maximum),
          switches);
}

// ParseDate alone decides which forms are accepted, and the parsed date is discarded: the control
// keeps the text as typed.
void FieldDate(QObject* control, QWidget* window, const QString& message, const Switches& switches) {
    if (flagFieldError) return;
    const QString value = FieldValue(control);
    QDateTime date;
    Check(!IsBlank(value) && !dao::ParseDate(value.trimmed(), date), control, window, message,
          QStringLiteral(" Il campo ") + Upper(control, NameRule::B) + QStringLiteral(" deve essere in formato data GG/MM/AAAA"),
          switches);
}

// There is no fallback to LeadingNumber as in RangeNumber, so text that ParseNumber refuses fails
// even when it starts with digits.
void FieldNumeric(QObject* control, QWidget* window, const QString& message, const Switches& switches) {
    if (flagFieldError) return;
    const QString value = FieldValue(control);
    double number = 0;
    Check(!IsBlank(value) && !dao::ParseNumber(value.trimmed(), number), control, window, message,
          QStringLiteral(" Il campo ") + Upper(control, NameRule::B) + QStringLiteral(" deve essere numerico"), switches);
}

void FieldDateOrder(QObject* first, QObject* second, QWidget* window, const QString& message, const Switches& switches) {
    if (flagFieldError) return;
    QDateTime from;
    QDateTime to;
    // Returning before Check keeps a missing or unreadable date from counting as a pass, which
    // would clear the recorded state. Reporting a bad date is left to FieldDate.
    if (!dao::ParseDate(FieldValue(first).trimmed(), from) || !dao::ParseDate(FieldValue(second).trimmed(), to)) return;
    // Only the days are compared: 18:00 and 08:00 of the same day pass in either order.
    Check(to.date() < from.date(), first, window, message,
          Upper(second, NameRule::A) + QStringLiteral(" non può essere minore di ") + Upper(first, NameRule::A), switches);
}

// Blank text passes whatever MatchedWithList says. The bound value is emptied only after Check,
// once the flag shows that nothing failed.
void FieldMatchedWithList(forms::DbCombo* combo, QWidget* window, const QString& message, const Switches& switches) {
    if (flagFieldError) return;
    const bool blank = IsBlank(combo->Text());
    Check(!combo->MatchedWithList() && !blank, combo, window, message,
          NotInListText(combo, NameRule::A, combo->MatchesSeveralItems()), switches);
    // Only a value to empty is a change: a combo already empty stays unchanged,
    // so that a save refused by a later check leaves nothing pending.
    if (!flagFieldError && blank && !combo->BoundText().isEmpty()) combo->setBoundText(QString());
}

// Unlike the combo version, this one makes no exception for blank text and changes no value: the
// verdict is that of MatchedWithList alone.
void FieldMatchedWithList(forms::GridColumn* column, QWidget* window, const QString& message, const Switches& switches) {
    if (flagFieldError) return;
    const bool matched = column->MatchedWithList();
    // This only chooses the wording of the default message, not the verdict. A column without a
    // drop-down gets the "non esiste" text.
    const bool several = !matched && column->DropDown() && column->DropDown()->CountShowing(column->Text()) > 1;
    Check(!matched, column, window, message, NotInListText(column, NameRule::A, several), switches);
}

// Either kind of code is enough, so the check fails only when both tests refuse the trimmed text.
void FieldCodiceFiscale(QObject* control, QWidget* window, const QString& message, const Switches& switches) {
    if (flagFieldError) return;
    const QString value = FieldValue(control);
    const QString code = value.trimmed();
    Check(!IsBlank(value) && !ChkCodiceFiscale(code) && !ChkPartitaIva(code), control, window, message,
          QStringLiteral("Il CODICE FISCALE non è esatto"), switches);
}

// Stricter than FieldCodiceFiscale: a codice fiscale that is not also a valid partita IVA fails
// here.
void FieldPartitaIva(QObject* control, QWidget* window, const QString& message, const Switches& switches) {
    if (flagFieldError) return;
    const QString value = FieldValue(control);
    Check(!IsBlank(value) && !ChkPartitaIva(value.trimmed()), control, window, message,
          QStringLiteral("La PARITA IVA non è esatta"), switches);
}

}  // namespace data
