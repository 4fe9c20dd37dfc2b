/*
 * Stores in the database what an apportionment leaves behind, as SQL statements and recordset
 * writes split into steps that data::RunStepsWhole runs under a trap. The deletion must come
 * before the tariff copy, since it clears the very bands and fees that the copy inserts; amounts
 * and type follow once the apportionment is computed. Each procedure answers true only when its
 * steps completed. None of them opens or ends a transaction, so after a false the rows already
 * written stay until the caller rolls back.
 */
#include "reports/engine/Risultati.h"

#include "data/Conversions.h"
#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "water/readings/core/Hyd.h"

#include <QDateTime>
#include <QHash>

namespace reports::engine {

namespace {

// dbFailOnError turns a statement that cannot be carried out in full into an error that the step
// around it can trap; without it DAO passes over the rows it could not write.
void Esegui(const QString& sql, const std::vector<dao::Variant>& parametri) {
    data::MainDatabase().Execute(sql, parametri, dao::dbFailOnError);
}

// The amounts already stored for the reading, by unit.
QHash<QString, dao::Bookmark> Righe(dao::Recordset& rs) {
    // Keyed by unit, so that each amount finds its row without a search. If two rows carry the
    // same unit, the one read later replaces the earlier in the hash.
    QHash<QString, dao::Bookmark> righe;
    for (; !rs.Eof(); rs.MoveNext())
        righe.insert(data::CnvNullInStr(rs.Value(QStringLiteral("Id Unità immobiliare"))), rs.Bookmark());
    return righe;
}

}  // namespace

bool Ripartizione_EliminaRisultati(const data::Trap& trap, const QString& IdLettura) {
    // Table and key names are put into the text because a parameter cannot stand for an
    // identifier. The inner lambda captures by value: tabella and chiave are parameters of the
    // outer one and are gone when the step runs.
    const auto elimina = [&](const char* tabella, const char* chiave) {
        return [=] {
            Esegui(QStringLiteral("DELETE *, [%1] FROM [%2] WHERE [Id Lettura] = ?;")
                       .arg(QLatin1String(chiave), QLatin1String(tabella)),
                   {data::KeyParameter(IdLettura)});
        };
    };
    return data::RunStepsWhole(trap, {elimina("Hyd_Lettura/Operazione", "Id Lettura"),
                                      elimina("Hyd_Lettura/Fascia", "Id Lettura/Fascia"),
                                      elimina("Hyd_Lettura/Canone", "Id Lettura/Canone"),
                                      elimina("Hyd_Ripartizione", "Id Ripartizione")}) == data::StepsEnd::Completed;
}

bool Ripartizione_CopiaFasceCanoni(const data::Trap& trap, const QString& IdLettura, const QString& IdFornitore) {
    // Parameters are bound by position: the first ? is the reading, repeated in each copied row,
    // the second the supplier whose rows are read. A supplier without bands or fees copies
    // nothing, which is no failure.
    const auto copia = [&](const QString& sql) {
        return [=] { Esegui(sql, {data::KeyParameter(IdLettura), data::KeyParameter(IdFornitore)}); };
    };
    return data::RunStepsWhole(
               trap,
               {copia(QStringLiteral(
                    "INSERT INTO [Hyd_Lettura/Fascia] ([Id Lettura], [Id Fascia], Progressivo, Fascia, [Costo fascia], "
                    "[Richiesta di impegno], [Impegno minimo], Coefficiente, SysUtente, SysDataOra)"
                    " SELECT ? AS IdLettura, [Id Fascia], Progressivo, Fascia, [Costo fascia], [Richiesta di impegno], "
                    "[Impegno minimo], Coefficiente, SysUtente, SysDataOra"
                    " FROM Hyd_Fascia WHERE [Id Fornitore] = ? ORDER BY Progressivo;")),
                copia(QStringLiteral(
                    "INSERT INTO [Hyd_Lettura/Canone] ([Id Lettura], [Id Canone], Progressivo, Canone, [Costo canone], "
                    "SysUtente, SysDataOra)"
                    " SELECT ? AS IdLettura, [Id Canone], Progressivo, Canone, [Costo canone], SysUtente, SysDataOra"
                    " FROM Hyd_Canone WHERE [Id Fornitore] = ? ORDER BY Progressivo;"))}) == data::StepsEnd::Completed;
}

bool Ripartizione_SalvaImporti(const Calcolo& calcolo) {
    const QString& IdLettura = calcolo.LetturaCorrente.IdLettura;
    dao::RecordsetPtr rs;
    QHash<QString, dao::Bookmark> righe;
    // Taken once, so that all rows of one saving carry the same time.
    const dao::Variant adesso(QDateTime::currentDateTime());
    const auto scrivi = [&](const RipMisuratore& unita) {
        // A step run again after a failed Update may find the record still in edit; that attempt
        // is dropped before a new one begins.
        if (rs->EditMode() != dao::dbEditNone) rs->CancelUpdate();
        const auto riga = righe.constFind(unita.IdUnitaImmobiliare);
        if (riga == righe.constEnd()) {
            rs->AddNew();
        } else {
            rs->setBookmark(*riga);
            rs->Edit();
        }
        rs->setValue(QStringLiteral("Id Lettura"), data::KeyParameter(IdLettura));
        rs->setValue(QStringLiteral("Id Unità immobiliare"), data::KeyParameter(unita.IdUnitaImmobiliare));
        rs->setValue(QStringLiteral("Importo"), dao::Variant(unita.DaPagare));
        rs->setValue(QStringLiteral("SysUtente"), dao::Variant(data::DatabaseForm().Utente));
        rs->setValue(QStringLiteral("SysDataOra"), adesso);
        rs->Update();
    };
    const data::Trap trap{QStringLiteral("Ripartizione_SalvaImporti")};
    // Bookmarks are valid only for the recordset they came from, so opening it and filling the
    // hash form one step: a repeat renews both together.
    bool completa = data::RunStepsWhole(trap, {[&] {
                                            rs = data::MainDatabase().OpenRecordset(
                                                QStringLiteral("SELECT * FROM [Hyd_Ripartizione] WHERE [Id Lettura] = ?;"),
                                                {data::KeyParameter(IdLettura)});
                                            righe = Righe(*rs);
                                        }}) == data::StepsEnd::Completed;
    for (const RipScala& scala : calcolo.Scale) {
        // The break below leaves only the inner loop; testing completa here is what passes over
        // the remaining staircases.
        if (!completa || scala.Esclusa) continue;
        for (const RipMisuratore& unita : scala.Misuratori) {
            if (unita.AltroMisuratore) continue;
            // One step per unit, so running a failed step again repeats that unit alone and not
            // those already written.
            completa = data::RunStepsWhole(trap, {[&] { scrivi(unita); }}) == data::StepsEnd::Completed;
            if (!completa) break;
        }
    }
    // Reached after a failure too: rs is null when the opening itself failed, and an edit left
    // pending by a failed unit is given up before closing.
    if (rs && rs->EditMode() != dao::dbEditNone) rs->CancelUpdate();
    data::CloseRecordset(rs);
    return completa;
}

bool Ripartizione_ScriviTipoRipartizione(const QString& IdLettura, TipoRipartizione tipo) {
    QString caption;
    bool trovata = false;
    const data::Trap trap{QStringLiteral("Ripartizione_ScriviTipoRipartizione")};
    const auto passi = data::RunStepsWhole(
        trap, {[&] {
                   trovata = data::MainDatabase().Execute(
                                 QStringLiteral("UPDATE Hyd_Lettura SET [Id Tipo ripartizione] = ? WHERE [Id Lettura] = ?;"),
                                 {dao::Variant::Integer(std::int16_t(tipo)), data::KeyParameter(IdLettura)},
                                 dao::dbFailOnError) > 0;
               },
               [&] {
                   auto rs = data::MainDatabase().OpenRecordset(
                       QStringLiteral("SELECT [Tipo ripartizione] FROM [Hyd_Tipo ripartizione] WHERE [Id Tipo ripartizione] = ?;"),
                       {dao::Variant(int(tipo))}, dao::dbOpenForwardOnly);
                   // A type that is not in the table gives an empty caption, not an error.
                   caption = rs->Eof() ? QString() : data::CnvNullInStr(rs->Value(QStringLiteral("Tipo ripartizione")));
               }});
    if (passi != data::StepsEnd::Completed) return false;
    // A reading that vanished meanwhile is passed over without a word.
    return !trovata || water::readings::ScriviOperazione(IdLettura, caption);
}

}  // namespace reports::engine
