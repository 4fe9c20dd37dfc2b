/*
 * Reads and writes the values of a staircase's unit meters at one reading, and works out the
 * consumption shown beside them. Consumo_Righe reads the meters, the values stored at the reading
 * and those of earlier readings separately, then joins them in memory by meter id. A missing row
 * and a stored Null both become kNessunValore on the way, so the later code has a single case for
 * "no value". Consumo_Calcola and Consumo_DomandaGiro work on the texts alone, without the
 * database, and both leave the arithmetic to GetConsumo. Consumo_Scrivi stores one meter's value
 * and note.
 */
#include "water/readings/core/Consumi.h"

#include "data/Conversions.h"
#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "water/readings/core/DayParameter.h"
#include "water/readings/core/Hyd.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <memory>

namespace water::readings {

namespace {

// One join after the other: nested in brackets, a join is read as a
// subquery whose shared field names change.
const QString kMisuratori = QStringLiteral(
    "SELECT Hyd_Misuratore.[Id Misuratore], [Ana_Unità immobiliare].Interno, Hyd_Ambiente.Ambiente,"
    " Hyd_Misuratore.Matricola, Hyd_Misuratore.[Numero di cifre intere]"
    " FROM ([Ana_Unità immobiliare] INNER JOIN Hyd_Misuratore"
    " ON [Ana_Unità immobiliare].[Id Unità immobiliare] = Hyd_Misuratore.[Id Unità immobiliare])"
    " LEFT JOIN Hyd_Ambiente ON Hyd_Ambiente.[Id Ambiente] = Hyd_Misuratore.[Id Ambiente]"
    " WHERE [Ana_Unità immobiliare].[Id Scala]=?"
    " ORDER BY [Ana_Unità immobiliare].Progressivo, Hyd_Misuratore.[Id Misuratore];");

// The readings of a general meter other than one, dated on or before a day,
// newest first, and of two on the same day the later entered first: where
// each meter's previous value is looked for.
const QString kLettureAnteriori = QStringLiteral(
    "SELECT [Id Lettura] FROM Hyd_Lettura"
    " WHERE [Id Misuratore generale]=? AND Not [Id Lettura]=? AND Data <= ?"
    " ORDER BY Data DESC, [Id Lettura] DESC;");

// A reading's rows for the unit meters of one staircase.
const QString kRigheDellaScala = QStringLiteral(
    "SELECT Hyd_Consumo.[Id Misuratore], Hyd_Consumo.[Lettura attuale], Hyd_Consumo.Nota"
    " FROM (Hyd_Consumo INNER JOIN Hyd_Misuratore ON Hyd_Consumo.[Id Misuratore] = Hyd_Misuratore.[Id Misuratore])"
    " INNER JOIN [Ana_Unità immobiliare]"
    " ON Hyd_Misuratore.[Id Unità immobiliare] = [Ana_Unità immobiliare].[Id Unità immobiliare]"
    " WHERE Hyd_Consumo.[Id Lettura]=? AND [Ana_Unità immobiliare].[Id Scala]=?;");

// Holds the value as text, so that "no value" and a number can travel in the same field up to the
// grid row.
struct Stored {
    QString lettura;  // kNessunValore for a stored Null
    QString nota;
};

// Null reads as an empty string here, so a value for which Null has a meaning of its own must be
// tested before it is converted.
QString Text(dao::Recordset& rs, const QString& field) { return data::CnvNullInStr(rs.Value(field)); }

// A reading's rows for the staircase's meters, by meter.
QHash<QString, Stored> RigheDellaScala(const dao::Variant& lettura, const QString& IdScala) {
    QHash<QString, Stored> rows;
    dao::RecordsetPtr rs = data::MainDatabase().OpenRecordset(
        kRigheDellaScala, {lettura, data::KeyParameter(IdScala)}, dao::dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext()) {
        // Tested for Null directly instead of going through Text: LetturePrecedenti has to
        // recognise a row without a value in order to look further back.
        const dao::Variant value = rs->Value(QStringLiteral("Lettura attuale"));
        rows.insert(Text(*rs, QStringLiteral("Id Misuratore")),
                    {value.isNull() ? kNessunValore : value.toString(), Text(*rs, QStringLiteral("Nota"))});
    }
    data::CloseRecordset(rs);
    return rows;
}

// Each meter's previous value, as GetLetturaPrecedente gives it in value mode,
// for every meter of the staircase at once: the earlier readings are walked
// newest first and a meter takes the first value it has (a stored Null is no
// value), so that mostly the one reading before is all that is read. The walk
// ends once all `meters` have a value.
QHash<QString, QString> LetturePrecedenti(const QString& generale, const QString& IdLettura,
                                          const dao::Variant& giorno, const QString& IdScala, qsizetype meters) {
    QHash<QString, QString> values;
    dao::RecordsetPtr letture = data::MainDatabase().OpenRecordset(
        kLettureAnteriori,
        {data::KeyParameter(generale), data::KeyParameter(IdLettura), DayParameter(giorno)}, dao::dbOpenSnapshot);
    // Every pass opens one more recordset, so stopping early matters. A meter with no value in any
    // earlier reading, such as a newly fitted one, keeps the count below meters and makes the walk
    // go through the whole history.
    for (; !letture->Eof() && values.size() < meters; letture->MoveNext()) {
        const QHash<QString, Stored> rows = RigheDellaScala(letture->Value(QStringLiteral("Id Lettura")), IdScala);
        // The first value found is the newest, so it must not be replaced by an older one. If a
        // meter has Null in the latest earlier reading and 340 in the one before, it is left out
        // on the first pass and takes 340 on the second.
        for (auto row = rows.cbegin(); row != rows.cend(); ++row)
            if (row->lettura != kNessunValore && !values.contains(row.key())) values.insert(row.key(), row->lettura);
    }
    data::CloseRecordset(letture);
    return values;
}

}  // namespace

std::optional<QString> Consumo_DomandaGiro(const QString& Misuratore, const QString& Interno,
                                           const QString& LetturaPrecedente, const QString& LetturaAttuale,
                                           const QString& NumeroDiCifreIntere) {
    // Gives no number for blank or non-numeric text, unlike the helper in Consumo_Calcola, which
    // gives 0: here a missing value has to suppress the question.
    const auto number = [](const QString& text) -> std::optional<double> {
        const dao::Variant value(text);
        if (text.trimmed().isEmpty() || !value.isNumeric()) return std::nullopt;
        return value.toDouble();
    };
    const std::optional<double> precedente = number(LetturaPrecedente);
    const std::optional<double> attuale = number(LetturaAttuale);
    // From 99990 to 12 the question is asked; from 12 to 12, or from 0 to anything, it is not.
    if (!precedente || !attuale || *precedente == 0 || *attuale >= *precedente) return std::nullopt;
    const double consumo = GetConsumo(*precedente, *attuale, number(NumeroDiCifreIntere).value_or(0));
    QString misuratore = QStringLiteral("Il misuratore");
    if (!Misuratore.trimmed().isEmpty()) misuratore += QStringLiteral(" ") + Misuratore.trimmed();
    if (!Interno.trimmed().isEmpty()) misuratore += QStringLiteral(" dell'interno ") + Interno.trimmed();
    // The locale is fixed, so the figure is grouped the Italian way whatever the system's
    // settings: 12345 shows as "12.345", without decimals.
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    return misuratore + QStringLiteral(" è passato da ") + LetturaPrecedente.trimmed() + QStringLiteral(" a ") +
           LetturaAttuale.trimmed() + QStringLiteral(": consumo ") + italiano.toString(consumo, 'f', 0) +
           QStringLiteral(" m³ (giro del contatore). Confermi?");
}

QString Consumo_Calcola(const QString& LetturaPrecedente, const QString& LetturaAttuale,
                        const QString& NumeroDiCifreIntere) {
    const auto number = [](const QString& text) {
        const dao::Variant value(text);
        return !text.trimmed().isEmpty() && value.isNumeric() ? value.toDouble() : 0.0;
    };
    // Must come before the calculation: the helper above turns a blank current value into 0, and
    // an unread meter would be computed as if its register stood at 0.
    if (LetturaAttuale.trimmed().isEmpty() || !dao::Variant(LetturaAttuale).isNumeric()) return {};
    // Up to 15 significant digits keep fractions while hiding binary rounding: 12.5 stays "12.5",
    // and 0.1 + 0.2 gives "0.3".
    return QString::number(
        GetConsumo(number(LetturaPrecedente), number(LetturaAttuale), number(NumeroDiCifreIntere)), 'g', 15);
}

std::vector<RigaConsumo> Consumo_Righe(const QString& IdLettura, const QString& IdScala) {
    std::vector<RigaConsumo> rows;
    if (IdLettura.trimmed().isEmpty() || IdScala.trimmed().isEmpty()) return rows;
    dao::RecordsetPtr lettura;
    dao::RecordsetPtr misuratori;
    QHash<QString, Stored> attuali;
    QHash<QString, QString> precedenti;
    // Each step fills variables declared outside it that later steps read, so the order is fixed:
    // the meters need the reading and its stored values, and the previous values need the number
    // of meters.
    data::RunSteps(
        {QStringLiteral("Consumo_Refresh"), data::kDisplayDialog},
        {[&] {
             lettura = data::MainDatabase().OpenRecordset(
                 QStringLiteral("SELECT [Id Misuratore generale], Data FROM Hyd_Lettura WHERE [Id Lettura]=?;"),
                 {data::KeyParameter(IdLettura)}, dao::dbOpenSnapshot);
         },
         [&] {
             // The location is joined from the left, so a meter without one still gives a row.
             misuratori = data::MainDatabase().OpenRecordset(kMisuratori, {data::KeyParameter(IdScala)},
                                                             dao::dbOpenSnapshot);
         },
         [&] { attuali = RigheDellaScala(data::KeyParameter(IdLettura), IdScala); },
         [&] {
             // A reading that is not stored gives no rows, even though the staircase has meters.
             // The empty list then also stops the next step from reading fields of a record that
             // is not there.
             if (lettura->Eof()) return;
             for (; !misuratori->Eof(); misuratori->MoveNext()) {
                 RigaConsumo row;
                 row.IdMisuratore = Text(*misuratori, QStringLiteral("Id Misuratore"));
                 row.Interno = Text(*misuratori, QStringLiteral("Interno"));
                 row.Misuratore = GetUbicazioneMisuratore(Text(*misuratori, QStringLiteral("Ambiente")),
                                                          Text(*misuratori, QStringLiteral("Matricola")));
                 row.NumeroDiCifreIntere = Text(*misuratori, QStringLiteral("Numero di cifre intere"));
                 // A meter added to the staircase after the reading, or simply not read, has no
                 // stored row and gets the same mark as a stored Null, with an empty note.
                 const Stored stored = attuali.value(row.IdMisuratore, {kNessunValore, QString()});
                 row.LetturaAttuale = stored.lettura;
                 row.Nota = stored.nota;
                 // Added only once all its fields are read, so an error while reading them leaves
                 // no partial row in the list.
                 rows.push_back(row);
             }
         },
         [&] {
             if (rows.empty()) return;
             // The number of rows serves as the stopping count: with 8 meters, the walk back ends
             // as soon as 8 have a value.
             precedenti = LetturePrecedenti(Text(*lettura, QStringLiteral("Id Misuratore generale")), IdLettura,
                                            lettura->Value(QStringLiteral("Data")), IdScala, qsizetype(rows.size()));
         }});
    // Without a previous value, as when one could not be read, a row shows none.
    for (RigaConsumo& row : rows) {
        row.LetturaPrecedente = precedenti.value(row.IdMisuratore, kNessunValore);
        // Worked out outside the steps, so the rows built before a Termina get their figures too.
        // A first reading of 57 has "-" as its previous value, which Consumo_Calcola counts as 0,
        // so GetConsumo receives 0 and 57.
        row.Consumo = Consumo_Calcola(row.LetturaPrecedente, row.LetturaAttuale, row.NumeroDiCifreIntere);
    }
    data::CloseRecordset(lettura);
    data::CloseRecordset(misuratori);
    return rows;
}

bool Consumo_Scrivi(const QString& IdLettura, const QString& IdMisuratore, const QString& LetturaAttuale,
                    const QString& Nota) {
    // Only a write that went through stores the row: a step given up with
    // Ignora leaves it unwritten, one run again with Riprova writes it.
    bool scritta = false;
    dao::RecordsetPtr rs;
    const data::Trap trap{QStringLiteral("Consumo_UpdateRow")};
    const bool completed =
        data::RunSteps(trap,
                       {[&] {
                            rs = data::MainDatabase().OpenRecordset(
                                QStringLiteral("SELECT * FROM Hyd_Consumo WHERE [Id Lettura]=? AND [Id Misuratore]=?;"),
                                {data::KeyParameter(IdLettura), data::KeyParameter(IdMisuratore)});
                        },
                        [&] {
                            // The lookup by reading and meter decides between adding and editing,
                            // so writing the same meter again changes its row instead of adding a
                            // second. The two keys are set on a new row only, as a row found
                            // already holds them.
                            if (rs->Eof()) {
                                rs->AddNew();
                                rs->setValue(QStringLiteral("Id Lettura"), data::KeyParameter(IdLettura));
                                rs->setValue(QStringLiteral("Id Misuratore"), data::KeyParameter(IdMisuratore));
                            } else {
                                rs->Edit();
                            }
                        },
                        [&] {
                            // An emptied value is stored as Null, not as 0: RigheDellaScala reads
                            // it back as kNessunValore, and later readings pass over it when they
                            // look for a previous value.
                            rs->setValue(QStringLiteral("Lettura attuale"), data::CnvEmptyInNull(dao::Variant(LetturaAttuale)));
                            rs->setValue(QStringLiteral("Nota"), data::CnvEmptyInNull(dao::Variant(Nota)));
                            rs->setValue(QStringLiteral("SysUtente"), dao::Variant(data::DatabaseForm().Utente));
                            rs->setValue(QStringLiteral("SysDataOra"), dao::Variant(QDateTime::currentDateTime()));
                            rs->Update();
                            scritta = true;
                        }}) == data::StepsEnd::Completed;
    // A row left half-written by Termina is dropped, never stored.
    if (rs && rs->EditMode() != dao::dbEditNone) rs->CancelUpdate();
    data::CloseRecordset(rs);
    // Both are needed: the run's end alone does not tell whether Update was reached and succeeded.
    return completed && scritta;
}

}  // namespace water::readings
