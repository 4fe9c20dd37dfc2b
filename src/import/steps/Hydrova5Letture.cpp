#include "data/Conversions.h"
#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"
#include "data/ValueQueries.h"
#include "import/steps/Aggiunte.h"
#include "import/steps/Condizione.h"
#include "import/steps/Hydrova5.h"
#include "import/steps/Orologio.h"
#include "import/steps/Procedura.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QDate>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace imports::hydrova5 {

namespace {

using Chiavi = std::initializer_list<std::pair<QString, QString>>;

// Writes the field of the row of these keys: the row found is edited, else a
// row holding the keys is added, so that a write tried again never doubles it.
// A row the import knows it has not written yet is added without a lookup.
// The value is a step of its own: a value the field cannot hold fails there,
// and Ignora saves the row without it.
void ScriviPerChiavi(Procedura& p, const QString& tabella, Chiavi chiavi, const QString& campo,
                     const dao::Variant& valore, Aggiunte& aggiunte) {
    Condizione condizione;
    for (const auto& [nome, id] : chiavi) condizione.Chiave(nome, id);
    dao::RecordsetPtr trovate;
    dao::Recordset* rs = nullptr;
    p.Passi({[&] {
                 const bool nuova = aggiunte.Conosce(condizione) && !aggiunte.Presente(tabella, condizione);
                 if (!nuova) trovate = condizione.Apri(tabella);
                 // The import's set of none of the table's rows: no row holds Null in a key.
                 rs = nuova ? &aggiunte.PerAggiungere(tabella, chiavi.begin()->first) : trovate.get();
                 if (nuova || rs->Eof()) {
                     rs->AddNew();
                     for (const auto& [nome, id] : chiavi) rs->setValue(nome, dao::Variant(id));
                 } else {
                     rs->Edit();
                 }
             },
             [&] { Di(rs).setValue(campo, valore); },
             [&] {
                 Firma(Di(rs));
                 Di(rs).Update();
                 aggiunte.Scritta(tabella, condizione);
             }});
}

// Adds a placeholder reading of the general meter and returns its key.
QString ScriviLettura(dao::Recordset& rs, const QString& IdMisuratoreGenerale, const QString& Lettura, const QDate& Data,
                      const QString& Nota) {
    rs.AddNew();
    const QString id = rs.Value(QStringLiteral("Id Lettura")).toString();
    rs.setValue(QStringLiteral("Id Misuratore generale"), dao::Variant(IdMisuratoreGenerale));
    rs.setValue(QStringLiteral("Lettura"), dao::Variant(Lettura));
    rs.setValue(QStringLiteral("Data"), dao::Variant(Data));
    rs.setValue(QStringLiteral("Costo del servizio"), dao::Variant(0));
    rs.setValue(QStringLiteral("Nota"), dao::Variant(Nota));
    Firma(rs);
    rs.Update();
    return id;
}

// The bands of the supplier that ask for a commitment, in their order; of two
// with the same Progressivo the one added first comes first.
QStringList FasceConImpegno(const QString& IdFornitore) {
    const auto rs = data::MainDatabase().OpenRecordset(
        QStringLiteral("SELECT [Id Fascia] FROM Hyd_Fascia WHERE [Id Fornitore] = ? AND [Richiesta di impegno] = True "
                       "ORDER BY Progressivo, [Id Fascia];"),
        {data::KeyParameter(IdFornitore)}, dao::dbOpenSnapshot);
    QStringList fasce;
    for (; !rs->Eof(); rs->MoveNext()) fasce << rs->Value(QStringLiteral("Id Fascia")).toString();
    return fasce;
}

// An amount in lire read from the archive, in euro; a value that is no
// number, infinite or too large stays as it is, for the amount field to refuse.
dao::Variant Euro(float lire) { return data::CnvLireInEuro(dao::Variant(double(lire))); }

}  // namespace

bool ImportoRegistrabile(float lire) {
    // The amount field's own conversion decides.
    try {
        Euro(lire).toCurrency();
        return true;
    } catch (const dao::DaoError&) {
        return false;
    }
}

bool Importa_Lettura(Importazione& imp) {
    Procedura p(QStringLiteral("Importa_Lettura"));
    dao::RecordsetPtr rs;
    QString precedente;
    QString attuale;
    const QDate oggi = Adesso().date();
    p.Passi({[&] { rs = ApriPerAggiungere(QStringLiteral("Hyd_Lettura"), QStringLiteral("Id Lettura")); },
             [&] {
                 precedente = ScriviLettura(Di(rs), imp.IdMisuratoreGenerale, QStringLiteral("Lettura precedente"),
                                            oggi.addDays(-1),
                                            QStringLiteral("Lettura fittizia a cui agganciare i consumi precedenti"));
             },
             [&] {
                 attuale = ScriviLettura(Di(rs), imp.IdMisuratoreGenerale, QStringLiteral("Lettura"), oggi,
                                         QStringLiteral("Lettura fittizia a cui agganciare i consumi attuali"));
             }});
    data::CloseRecordset(rs);
    if (!p.Riuscita()) return false;
    imp.IdLetturaPrecedente = precedente;
    imp.IdLettura = attuale;
    return true;
}

bool Importa_PalazzinaScala_ScriviUIImpegno(const QString& IdUnitaImmobiliare, const QString& IdFornitore,
                                            const QString& IdMisuratoreGenerale, qint16 Impegno1, qint16 Impegno2,
                                            int* Fasce, Aggiunte* aggiunte) {
    Procedura p(QStringLiteral("Importa_PalazzinaScala_ScriviUIImpegno"));
    std::optional<Aggiunte> nessuna;
    Aggiunte& a = aggiunte ? *aggiunte : nessuna.emplace();
    QStringList fasce;
    p.Passi({[&] { fasce = FasceConImpegno(IdFornitore).mid(0, 2); }});
    if (Fasce) *Fasce = int(fasce.size());
    for (qsizetype k = 0; k < fasce.size(); ++k)
        ScriviPerChiavi(p, QStringLiteral("Hyd_Impegno minimo"),
                        {{QStringLiteral("Id Fascia"), fasce.at(k)},
                         {QStringLiteral("Id Misuratore generale"), IdMisuratoreGenerale},
                         {QStringLiteral("Id Unità immobiliare"), IdUnitaImmobiliare}},
                        QStringLiteral("Impegno minimo"), dao::Variant(int(k == 0 ? Impegno1 : Impegno2)), a);
    return p.Riuscita();
}

bool Importa_PalazzinaScala_ScriviUIConsumo(const QString& IdMisuratore, const QString& IdLetturaPrecedente,
                                            const QString& IdLettura, qint16 LetturaPrecedente, qint16 LetturaAttuale,
                                            Aggiunte* aggiunte) {
    Procedura p(QStringLiteral("Importa_PalazzinaScala_ScriviUIConsumo"));
    std::optional<Aggiunte> nessuna;
    Aggiunte& a = aggiunte ? *aggiunte : nessuna.emplace();
    const auto scrivi = [&](const QString& lettura, qint16 valore) {
        ScriviPerChiavi(p, QStringLiteral("Hyd_Consumo"),
                        {{QStringLiteral("Id Misuratore"), IdMisuratore}, {QStringLiteral("Id Lettura"), lettura}},
                        QStringLiteral("Lettura attuale"), dao::Variant(int(valore)), a);
    };
    scrivi(IdLetturaPrecedente, LetturaPrecedente);
    scrivi(IdLettura, LetturaAttuale);
    return p.Riuscita();
}

bool Importa_PalazzinaScala_ScriviUIRipartizione(const QString& IdUnitaImmobiliare, const QString& IdLettura,
                                                 float Importo, Aggiunte* aggiunte) {
    Procedura p(QStringLiteral("Importa_PalazzinaScala_ScriviUIRipartizione"));
    std::optional<Aggiunte> nessuna;
    Aggiunte& a = aggiunte ? *aggiunte : nessuna.emplace();
    ScriviPerChiavi(p, QStringLiteral("Hyd_Ripartizione"),
                    {{QStringLiteral("Id Unità immobiliare"), IdUnitaImmobiliare}, {QStringLiteral("Id Lettura"), IdLettura}},
                    QStringLiteral("Importo"), Euro(Importo), a);
    return p.Riuscita();
}

}  // namespace imports::hydrova5
