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

struct Stored {
    QString lettura;
    QString nota;
};

QString Text(dao::Recordset& rs, const QString& field) { return data::CnvNullInStr(rs.Value(field)); }

// The reading's own rows by meter, read through the reading's key.
QHash<QString, Stored> RigheDellaLettura(const dao::Variant& lettura) {
    QHash<QString, Stored> rows;
    std::unique_ptr<dao::Recordset> rs = data::MainDatabase().OpenRecordset(
        QStringLiteral("SELECT [Id Misuratore], [Lettura attuale], Nota FROM Hyd_Consumo WHERE [Id Lettura]=?;"),
        {lettura}, dao::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const dao::Variant value = rs->Value(QStringLiteral("Lettura attuale"));
        rows.insert(Text(*rs, QStringLiteral("Id Misuratore")),
                    {value.isNull() ? kNessunValore : value.toString(), Text(*rs, QStringLiteral("Nota"))});
    }
    data::CloseRecordset(rs);
    return rows;
}

}  // namespace

std::optional<QString> Consumo_DomandaGiro(const QString& Misuratore, const QString& Interno,
                                           const QString& LetturaPrecedente, const QString& LetturaAttuale,
                                           const QString& NumeroDiCifreIntere) {
    const auto number = [](const QString& text) -> std::optional<double> {
        const dao::Variant value(text);
        if (text.trimmed().isEmpty() || !value.isNumeric()) return std::nullopt;
        return value.toDouble();
    };
    const std::optional<double> precedente = number(LetturaPrecedente);
    const std::optional<double> attuale = number(LetturaAttuale);
    if (!precedente || !attuale || *precedente == 0 || *attuale >= *precedente) return std::nullopt;
    const double consumo = GetConsumo(*precedente, *attuale, number(NumeroDiCifreIntere).value_or(0));
    QString misuratore = QStringLiteral("Il misuratore");
    if (!Misuratore.trimmed().isEmpty()) misuratore += QStringLiteral(" ") + Misuratore.trimmed();
    if (!Interno.trimmed().isEmpty()) misuratore += QStringLiteral(" dell'interno ") + Interno.trimmed();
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
    if (LetturaAttuale.trimmed().isEmpty() || !dao::Variant(LetturaAttuale).isNumeric()) return {};
    return QString::number(
        GetConsumo(number(LetturaPrecedente), number(LetturaAttuale), number(NumeroDiCifreIntere)), 'g', 15);
}

std::vector<RigaConsumo> Consumo_Righe(const QString& IdLettura, const QString& IdScala) {
    std::vector<RigaConsumo> rows;
    if (IdLettura.trimmed().isEmpty() || IdScala.trimmed().isEmpty()) return rows;
    std::unique_ptr<dao::Recordset> lettura;
    std::unique_ptr<dao::Recordset> misuratori;
    QHash<QString, Stored> attuali;
    data::RunSteps(
        {QStringLiteral("Consumo_Refresh"), data::kDisplayDialog},
        {[&] {
             lettura = data::MainDatabase().OpenRecordset(
                 QStringLiteral("SELECT [Id Misuratore generale], Data FROM Hyd_Lettura WHERE [Id Lettura]=?;"),
                 {data::KeyParameter(IdLettura)}, dao::dbOpenSnapshot);
         },
         [&] {
             misuratori = data::MainDatabase().OpenRecordset(kMisuratori, {data::KeyParameter(IdScala)},
                                                             dao::dbOpenSnapshot);
         },
         [&] { attuali = RigheDellaLettura(data::KeyParameter(IdLettura)); },
         [&] {
             if (lettura->Eof()) return;
             const QString generale = Text(*lettura, QStringLiteral("Id Misuratore generale"));
             const dao::Variant giorno = lettura->Value(QStringLiteral("Data"));
             for (; !misuratori->Eof(); misuratori->MoveNext()) {
                 RigaConsumo row;
                 row.IdMisuratore = Text(*misuratori, QStringLiteral("Id Misuratore"));
                 row.Interno = Text(*misuratori, QStringLiteral("Interno"));
                 row.Misuratore = GetUbicazioneMisuratore(Text(*misuratori, QStringLiteral("Ambiente")),
                                                          Text(*misuratori, QStringLiteral("Matricola")));
                 row.NumeroDiCifreIntere = Text(*misuratori, QStringLiteral("Numero di cifre intere"));
                 const QString precedente =
                     GetLetturaPrecedente(generale, IdLettura, giorno, row.IdMisuratore, 0, false);
                 row.LetturaPrecedente = precedente.isEmpty() ? kNessunValore : precedente;
                 const Stored stored = attuali.value(row.IdMisuratore, {kNessunValore, QString()});
                 row.LetturaAttuale = stored.lettura;
                 row.Nota = stored.nota;
                 row.Consumo = Consumo_Calcola(row.LetturaPrecedente, row.LetturaAttuale, row.NumeroDiCifreIntere);
                 rows.push_back(row);
             }
         }});
    data::CloseRecordset(lettura);
    data::CloseRecordset(misuratori);
    return rows;
}

bool Consumo_Scrivi(const QString& IdLettura, const QString& IdMisuratore, const QString& LetturaAttuale,
                    const QString& Nota) {
    bool trapped = false;
    std::unique_ptr<dao::Recordset> rs;
    const data::Trap trap{QStringLiteral("Consumo_UpdateRow"), data::kDisplayDialog,
                          [&](const data::ErrInfo&) { trapped = true; }};
    const bool completed =
        data::RunSteps(trap,
                       {[&] {
                            rs = data::MainDatabase().OpenRecordset(
                                QStringLiteral("SELECT * FROM Hyd_Consumo WHERE [Id Lettura]=? AND [Id Misuratore]=?;"),
                                {data::KeyParameter(IdLettura), data::KeyParameter(IdMisuratore)});
                        },
                        [&] {
                            if (rs->Eof()) {
                                rs->AddNew();
                                rs->setValue(QStringLiteral("Id Lettura"), data::KeyParameter(IdLettura));
                                rs->setValue(QStringLiteral("Id Misuratore"), data::KeyParameter(IdMisuratore));
                            } else {
                                rs->Edit();
                            }
                        },
                        [&] {
                            rs->setValue(QStringLiteral("Lettura attuale"), data::CnvEmptyInNull(dao::Variant(LetturaAttuale)));
                            rs->setValue(QStringLiteral("Nota"), data::CnvEmptyInNull(dao::Variant(Nota)));
                            rs->setValue(QStringLiteral("SysUtente"), dao::Variant(data::DatabaseForm().Utente));
                            rs->setValue(QStringLiteral("SysDataOra"), dao::Variant(QDateTime::currentDateTime()));
                            rs->Update();
                        }}) == data::StepsEnd::Completed;
    // A row left half-written by Termina is dropped, never stored.
    if (rs && rs->EditMode() != dao::dbEditNone) rs->CancelUpdate();
    data::CloseRecordset(rs);
    return completed && !trapped;
}

}  // namespace water::readings
