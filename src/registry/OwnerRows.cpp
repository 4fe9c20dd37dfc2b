/*
 * Works on one grid row, addressed by caption, that ties a person to a unit: it looks for a
 * repeated tie, defaults the kind and the share, finds or writes the person, and picks the row's
 * paint. The repeat check and the person lookup build their name search with the same helper, so
 * both mean the same person. The person's id is returned to the caller and not put into the row. A
 * write passed through WriteRowKeptAsTyped gets the row's cells back when its unit is rolled back.
 */
#include "registry/OwnerRows.h"

#include "data/Conversions.h"
#include "data/Criteria.h"
#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "data/UnitOfWork.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/FieldError.h"
#include "data/ui/UniqueKeyChecks.h"
#include "platform/FittedText.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/XArray.h"
#include "registry/RegistryForm.h"
#include "registry/state/CurrentIds.h"

#include <QDateTime>

#include <memory>
#include <vector>

namespace registry {

namespace {

const QString kAnagrafica = QStringLiteral("Ana_Anagrafica");
const QString kProprietario = QStringLiteral("Ana_Proprietario");

// Read again on every call, so searches and new persons follow the condominium that is current at
// that moment.
QString Condominio() { return registry::frmAnaCondominio().IdCondominio; }

// The result carries the comparison operator as well as the literal, so callers put only the
// column name and a space before it.
QString Equal(const QString& value, std::int16_t type) { return data::GetCriteriaEqual(dao::Variant(value), type); }

// The persons of the current condominium with exactly that surname and
// first name, letter case aside; a blank first name is a person without one.
QString SameName(const QString& cognome, const QString& nome) {
    return QStringLiteral("[Id Condominio] ") + Equal(Condominio(), dao::dbLong) + QStringLiteral(" AND [Cognome] ") +
           Equal(cognome, dao::dbText) + QStringLiteral(" AND [Nome] ") + Equal(nome, dao::dbText);
}

// Ordering by id picks the lowest id among namesakes, the same person DBGrid_GetIdAnagrafica takes
// from its own ordered query.
QString FirstPersonNamed(const QString& cognome, const QString& nome) {
    return data::GetValueField(kAnagrafica, QStringLiteral("Id Anagrafica"), SameName(cognome, nome),
                               QStringLiteral("[Id Anagrafica]"));
}

// The unit of the row: its own id, or, in a grid that names units by
// staircase and "Interno", the stored unit of that staircase with that label.
QString UnitOf(const OwnerRow& row) {
    // The id cell alone answers when it is filled or when the grid lacks either search column; the
    // answer may then be "". A blank staircase also gives "", without a query.
    if (!row.IsBlank(col::IdUnitaImmobiliare) || !row.Column(col::IdScala) || !row.Column(col::Interno))
        return row.Text(col::IdUnitaImmobiliare);
    if (row.IsBlank(col::IdScala)) return {};
    return data::GetValueField(QStringLiteral("Ana_Unità immobiliare"), QStringLiteral("Id Unità immobiliare"),
                               QStringLiteral("[Id Scala] ") + Equal(row.Text(col::IdScala), dao::dbLong) +
                                   QStringLiteral(" AND [Interno] ") + Equal(row.Text(col::Interno), dao::dbText),
                               QString());
}

// A day as the inside of a Jet date literal.
QString SqlDay(const QDate& day) { return QStringLiteral("#") + data::CnvDataInSql(dao::Variant(day)) + QStringLiteral("#"); }

// The day on which the row's tie starts: its start date, or today.
QDate StartOf(const OwnerRow& row) {
    // Text that does not parse as a date counts like a blank cell and gives today. Any time of day
    // is dropped, since shares are compared by whole days.
    QDateTime start;
    if (!row.IsBlank(col::DataDiInizio) && dao::ParseDate(row.Text(col::DataDiInizio), start)) return start.date();
    return QDate::currentDate();
}

// Used for new and for corrected persons alike, so both carry the user and time of the write. A
// blank name is stored as Null, not as "".
void SetNames(dao::Recordset& rs, const OwnerRow& row) {
    rs.setValue(QStringLiteral("Cognome"), data::CnvEmptyInNull(dao::Variant(row.Text(col::Cognome))));
    rs.setValue(QStringLiteral("Nome"), data::CnvEmptyInNull(dao::Variant(row.Text(col::Nome))));
    rs.setValue(QStringLiteral("SysUtente"), dao::Variant(data::DatabaseForm().Utente));
    rs.setValue(QStringLiteral("SysDataOra"), dao::Variant(QDateTime::currentDateTime()));
}

// A person created from a grid row lives at the condominium's address (not
// its care-of line).
void NewPerson(dao::Recordset& rs, const OwnerRow& row) {
    // Expects a record already started with AddNew and leaves the Update to the caller.
    rs.setValue(QStringLiteral("Id Condominio"), dao::Variant(Condominio()));
    // Numbers run within the condominium, not across the whole table.
    rs.setValue(QStringLiteral("Codice anagrafica"),
                dao::Variant(RegistryForm::NextNumber(kAnagrafica, QStringLiteral("Codice anagrafica"),
                                                      QStringLiteral("[Id Condominio] ") +
                                                          Equal(Condominio(), dao::dbLong))));
    const QString nominativo = QStringLiteral("Nominativo");
    // Surname and first name joined can be longer than the field, so the text is fitted to its
    // size. Trimming removes the space left over when one of them is blank.
    rs.setValue(nominativo, dao::Variant(platform::FittedToField(
                                (row.Text(col::Cognome) + QStringLiteral(" ") + row.Text(col::Nome)).trimmed(),
                                rs.Fields(nominativo).Size())));
    SetNames(rs, row);
    const QString condominio = QStringLiteral("[Id Condominio] ") + Equal(Condominio(), dao::dbLong);
    // These columns have the same names in both tables, so one name serves for reading and
    // writing.
    for (const char* field : {"Indirizzo", "Comune", "CAP", "Provincia", "Stato"}) {
        const QString name = QString::fromUtf8(field);
        rs.setValue(name, data::CnvEmptyInNull(dao::Variant(
                              data::GetValueField(QStringLiteral("Ana_Condominio"), name, condominio, QString()))));
    }
}

// A blank cell gives an invalid QDateTime, which the caller must test for before comparing.
QDateTime DateOf(const dao::Variant& value) {
    QDateTime date;
    if (value.isDate()) return value.toDate();
    const QString text = forms::TextOf(value).trimmed();
    if (!text.isEmpty()) dao::ParseDate(text, date);
    return date;
}

// Only the stored side is trimmed, because `typed` comes from OwnerRow::Text, already trimmed.
// Case is ignored, so "ANNA" typed over a stored "Anna" is no correction and causes no write.
bool SameText(const dao::Variant& stored, const QString& typed) {
    return forms::TextOf(stored).trimmed().compare(typed, Qt::CaseInsensitive) == 0;
}

}  // namespace

forms::GridColumn* OwnerRow::Column(const QString& caption) const { return grid_.Columns(caption); }

dao::Variant OwnerRow::Value(const QString& caption) const {
    const forms::GridColumn* column = Column(caption);
    return column ? grid_.CellValue(row_, column->ColIndex()) : dao::Variant();
}

QString OwnerRow::Text(const QString& caption) const { return forms::TextOf(Value(caption)).trimmed(); }

void OwnerRow::setValue(const QString& caption, const dao::Variant& value) {
    if (const forms::GridColumn* column = Column(caption)) grid_.setCellValue(row_, column->ColIndex(), value);
}

bool OwnerRow::Ticked(const QString& caption) const {
    const dao::Variant value = Value(caption);
    // A cell holding "" is neither Empty nor Null, so its text is tested too before it is read as
    // a number.
    if (value.isEmpty() || value.isNull() || Text(caption).isEmpty()) return false;
    return value.toDouble() != 0;
}

void Proprietario_CheckNominativo(QWidget& window, const OwnerRow& row) {
    if (data::flagFieldError) return;
    const QString cognome = row.Text(col::Cognome);
    const QString nome = row.Text(col::Nome);
    QString person = row.Text(col::IdAnagrafica);
    // A row without an id may still name a stored person, so the name is searched. If that finds
    // no one the person is new and cannot have a tie yet.
    if (person.isEmpty()) person = FirstPersonNamed(cognome, nome);
    if (person.isEmpty()) return;
    // A unit not stored yet has no tie to repeat; its search could not run.
    const QString unit = UnitOf(row);
    if (unit.isEmpty()) return;
    const QString criteria = QStringLiteral("[Id Anagrafica] ") + Equal(person, dao::dbLong) +
                             QStringLiteral(" AND [Id Unità immobiliare] ") + Equal(unit, dao::dbLong);
    const QString message =
        QStringLiteral("Il NOMINATIVO  -> ") + cognome + QStringLiteral(" ") + nome + QStringLiteral(" <-   è già presente");
    // The person's surname is the cell the user corrects.
    forms::GridColumn* field = row.Column(col::Cognome);
    const QString tie = row.Text(col::IdProprietario);
    // A tie already stored would match itself, so its own record is left out of the search; for a
    // new tie any match is a repeat.
    if (tie.isEmpty()) data::FieldUniqueKey(criteria, field, &window, message, {}, kProprietario);
    else
        data::FieldUniqueKeyOnSet(criteria, field, &window, message, {}, kProprietario,
                                  QStringLiteral("[Id Proprietario] ") + Equal(tie, dao::dbLong));
}

bool Proprietario_DefaultTipo(OwnerRow& row) {
    // In a grid without the owner column this write does nothing, and the function then returns
    // false.
    if (!row.Ticked(col::Proprietario) && !row.Ticked(col::Residente)) row.setValue(col::Proprietario, dao::Variant(-1));
    return row.Ticked(col::Proprietario);
}

void Proprietario_DefaultPossesso(OwnerRow& row) {
    if (!row.IsBlank(col::Possesso)) return;
    // With neither box ticked the row counts as an owner's, as Proprietario_DefaultTipo would make
    // it, so the share comes out the same whichever runs first. With both ticked it is measured
    // against the owners.
    const bool owner = row.Ticked(col::Proprietario) || !row.Ticked(col::Residente);
    const QDate day = StartOf(row);
    // A missing date leaves that end of the period open. For 10 March the start must lie before 11
    // March, so a start at 15:00 on the 10th still counts, and the end must not lie before 10
    // March.
    QString criteria = QStringLiteral("[Id Unità immobiliare] ") + Equal(row.Text(col::IdUnitaImmobiliare), dao::dbLong) +
                       (owner ? QStringLiteral(" AND [Proprietario]=True") : QStringLiteral(" AND [Residente]=True")) +
                       QStringLiteral(" AND ([Data di inizio] Is Null OR [Data di inizio] < ") + SqlDay(day.addDays(1)) +
                       QStringLiteral(") AND ([Data di fine] Is Null OR [Data di fine] >= ") + SqlDay(day) +
                       QStringLiteral(")");
    // The row's own stored tie is being replaced by what the row holds now.
    if (!row.IsBlank(col::IdProprietario))
        criteria += QStringLiteral(" AND [Id Proprietario] <> ") + data::SqlNumber(dao::Variant(row.Text(col::IdProprietario)));
    // With no other tie the sum counts as 0 and the share is 100. Others of 60 and 25 leave 15;
    // others adding up to 110 give -10, which becomes 0.
    double share = 100 - data::CnvNullInDbl(
                             data::GetValueSum(kProprietario, QStringLiteral("Percentuale di possesso"), criteria));
    if (share < 0 || share > 100) share = 0;
    row.setValue(col::Possesso, dao::Variant(share));
}

// Opens the person by id or by name, then keeps, corrects or adds it, and last refreshes the list
// if something was stored. `result` starts as the row's own id, which remains the answer when the
// stored names agree.
dao::Variant DBGrid_GetIdAnagrafica(OwnerRowsWindow& window, OwnerRow& row) {
    dao::Variant result = row.Value(col::IdAnagrafica);
    dao::RecordsetPtr rs;
    const QString id = row.Text(col::IdAnagrafica);
    const QString cognome = row.Text(col::Cognome);
    const QString nome = row.Text(col::Nome);
    bool written = false;
    const data::Trap trap{QStringLiteral("DBGrid_GetIdAnagrafica")};
    const data::StepsEnd end = data::RunSteps(
        trap,
        {[&] {
             // The condominium is part of the condition even with an id, so the id of another
             // condominium's person finds nothing.
             const QString criteria =
                 id.isEmpty() ? SameName(cognome, nome)
                              : QStringLiteral("[Id Condominio] ") + Equal(Condominio(), dao::dbLong) +
                                    QStringLiteral(" AND [Id Anagrafica] ") + Equal(id, dao::dbLong);
             rs = data::MainDatabase().OpenRecordset(QStringLiteral("SELECT * FROM [Ana_Anagrafica] WHERE ") + criteria +
                                                     QStringLiteral(" ORDER BY [Id Anagrafica];"));
         },
         [&] {
             if (rs->Eof()) {
                 // An id that finds nobody is refused with Null and not turned into a new person.
                 if (!id.isEmpty()) {
                     result = dao::Variant::Null();
                     return;
                 }
                 rs->AddNew();
                 NewPerson(*rs, row);
             } else if (id.isEmpty()) {
                 // Found by these very names, so there is nothing to correct.
                 result = rs->Value(QStringLiteral("Id Anagrafica"));
                 return;
             } else if (SameText(rs->Value(QStringLiteral("Cognome")), cognome) &&
                        SameText(rs->Value(QStringLiteral("Nome")), nome)) {
                 return;
             } else {
                 rs->Edit();
                 SetNames(*rs, row);
             }
             // The person's id is known only once it is stored: after a write
             // skipped with Ignora the row has no person to tie.
             const dao::Variant stored = rs->Value(QStringLiteral("Id Anagrafica"));
             // In DAO an added record is not the current one after Update, which is why its id is
             // read first.
             rs->Update();
             result = stored;
             written = true;
         },
         [&] {
             if (written) window.Anagrafica_Refresh();
         }});
    data::CloseRecordset(rs);
    // Left gives Null even if the second step had already stored a person, so the caller does not
    // go on to write the tie.
    return end == data::StepsEnd::Left ? dao::Variant::Null() : result;
}

void TieRowStyle(const OwnerRow& row, forms::RowStyle& style) {
    style.Italic = !row.Ticked(col::Proprietario);
    // Asked for every cell drawn or measured: the clock read once a second.
    const QDateTime now = dao::jet::Now();
    const QDateTime start = DateOf(row.Value(col::DataDiInizio));
    const QDateTime end = DateOf(row.Value(col::DataDiFine));
    // An invalid date leaves its side of the period open, so a row without dates is never red.
    if ((start.isValid() && start > now) || (end.isValid() && end < now)) style.ForeColor = QColor(255, 0, 0);
}

void ReadRows(dao::Recordset& rs, forms::XArray& array, int columns) {
    // The set counts its records up front, so each value goes straight into its cell.
    array.ReDim(0, rs.RecordCount() - 1, 0, columns - 1);
    // The set must have at least `columns` fields. Three records fill rows 0 to 2; for an empty
    // set the upper bound is -1 and the loop does not run.
    for (int row = 0; !rs.Eof(); rs.MoveNext(), ++row)
        for (int c = 0; c < columns; ++c) array.setValue(row, c, rs.Fields(c).Value());
}

bool WriteRowKeptAsTyped(OwnerRowsWindow& window, OwnerRow& row, const QString& Contesto, const std::function<bool()>& write) {
    forms::DbGrid& grid = row.Grid();
    std::vector<dao::Variant> before;
    // Copied before the unit starts, so values the write itself puts into cells, such as a
    // defaulted share, are undone as well.
    for (int c = 0; c < grid.ColumnCount(); ++c) before.push_back(grid.CellValue(row.Index(), c));
    const QObject* owner = &window.Window();
    // The list refresh is registered before `write` runs, so it is in place if that stores a
    // person and then fails. It captures only the window, not this function's locals, because an
    // enclosing save may be rolled back after this function has returned.
    const auto written = [&] {
        // A person written before a failure is gone again.
        data::PutBackOnRollback(owner, [&window] { window.Anagrafica_Refresh(); }, data::PutBackOf::List);
        return write();
    };
    return data::RunUnit({Contesto, written,
                          [&] {
                              // Cells go back by position, so the grid must still have the columns
                              // it had when they were copied.
                              for (int c = 0; c < grid.ColumnCount(); ++c)
                                  grid.setCellValue(row.Index(), c, before[std::size_t(c)]);
                          },
                          false, owner})
        .Written();
}

}  // namespace registry
