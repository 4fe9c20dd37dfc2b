#include "import/steps/Anagrafica.h"

#include "data/ValueQueries.h"
#include "import/archive/ID5.h"
#include "import/steps/Campi.h"
#include "import/steps/Condizione.h"
#include "import/steps/Orologio.h"
#include "import/steps/Procedura.h"
#include "platform/dao/Recordset.h"

#include <memory>

namespace imports {

namespace {

const QString kPersona = QStringLiteral("Id Anagrafica");
const QString kUnita = QStringLiteral("Id Unità immobiliare");
const QString kCondominio = QStringLiteral("Id Condominio");

// A new person's fields; the surname is the words without a lower-case
// letter, or the whole name when there is none, and then no first name.
void ScriviPersona(dao::Recordset& rs, const QString& IdCondominio, const Scheda& scheda) {
    rs.setValue(kCondominio, dao::Variant(IdCondominio));
    rs.setValue(QStringLiteral("Codice anagrafica"),
                dao::Variant(ProssimoNumero(QStringLiteral("Ana_Anagrafica"), QStringLiteral("Codice anagrafica"),
                                            Condizione().Chiave(kCondominio, IdCondominio))));
    rs.setValue(QStringLiteral("Nominativo"), dao::Variant(scheda.Nominativo));
    const archive::NomeCognome split = archive::SplitNomeCognome(scheda.Nominativo);
    if (split.Cognome.isEmpty()) {
        rs.setValue(QStringLiteral("Cognome"), dao::Variant(scheda.Nominativo));
    } else {
        rs.setValue(QStringLiteral("Cognome"), dao::Variant(split.Cognome.trimmed()));
        rs.setValue(QStringLiteral("Nome"), dao::Variant(split.Nome.trimmed()));
    }
    ScriviScheda(rs, scheda);
}

void ScriviLegame(dao::Recordset& rs, bool Proprietario, bool Residente, const QString& IdUnita,
                  const QString& IdPersona) {
    rs.setValue(kUnita, dao::Variant(IdUnita));
    rs.setValue(kPersona, dao::Variant(IdPersona));
    rs.setValue(QStringLiteral("Proprietario"), dao::Variant(Proprietario));
    rs.setValue(QStringLiteral("Residente"), dao::Variant(Residente));
    rs.setValue(QStringLiteral("Percentuale di possesso"), dao::Variant(100));
    rs.setValue(QStringLiteral("Codice proprietario"),
                dao::Variant(ProssimoNumero(QStringLiteral("Ana_Proprietario"), QStringLiteral("Codice proprietario"),
                                            Condizione().Chiave(kUnita, IdUnita))));
}

}  // namespace

void ScriviScheda(dao::Recordset& rs, const Scheda& scheda) {
    rs.setValue(QStringLiteral("Titolo"), dao::Variant(scheda.Titolo));
    rs.setValue(QStringLiteral("Numero telefonico"), dao::Variant(scheda.Telefono));
    rs.setValue(QStringLiteral("Indirizzo"), dao::Variant(scheda.Indirizzo));
    rs.setValue(QStringLiteral("Indirizzo presso"), dao::Variant(scheda.Presso));
    ScriviCapComuneProvincia(rs, scheda.CapComuneProvincia);
    rs.setValue(QStringLiteral("Nota"), dao::Variant(scheda.Nota));
}

bool Importa_PalazzinaScala_ScriviUIAnagrafica(const QString& Tipo, bool Residente, const QString& IdCondominio,
                                               const QString& IdUnitaImmobiliare, const Scheda& scheda) {
    if (scheda.Nominativo.trimmed().isEmpty()) return true;
    Procedura p(QStringLiteral("Importa_PalazzinaScala_ScriviUIAnagrafica"));
    std::unique_ptr<dao::Recordset> rs;
    QString persona;
    p.Passi({[&] {
                 rs = Condizione()
                          .Testo(QStringLiteral("Nominativo"), scheda.Nominativo)
                          .Chiave(kCondominio, IdCondominio)
                          .Apri(QStringLiteral("Ana_Anagrafica"));
             },
             [&] {
                 dao::Recordset& r = Di(rs);
                 if (!r.Eof()) {
                     persona = r.Value(kPersona).toString();
                     return;
                 }
                 r.AddNew();
                 const QString nuova = r.Value(kPersona).toString();
                 ScriviPersona(r, IdCondominio, scheda);
                 Firma(r);
                 r.Update();
                 persona = nuova;
             },
             [&] { data::CloseRecordset(rs); },
             [&] {
                 rs = Condizione().Chiave(kUnita, IdUnitaImmobiliare).Chiave(kPersona, persona)
                          .Apri(QStringLiteral("Ana_Proprietario"));
             },
             [&] {
                 dao::Recordset& r = Di(rs);
                 if (!r.Eof()) return;
                 r.AddNew();
                 ScriviLegame(r, Tipo.compare(QStringLiteral("P"), Qt::CaseInsensitive) == 0, Residente,
                              IdUnitaImmobiliare, persona);
                 Firma(r);
                 r.Update();
             }});
    data::CloseRecordset(rs);
    return p.Riuscita();
}

}  // namespace imports
