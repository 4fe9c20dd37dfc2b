/*
 * Writes a card's person into the condominium and ties that person to a unit, creating only what
 * is not found. Each half follows the same path: Cerca looks the row up, PerAggiungere picks the
 * record set to add it to, the row is filled, signed and updated, and Aggiunte is told of it. Both
 * halves use one record set variable in turn, and the person's key from the first half feeds the
 * condition of the second. ScriviScheda holds the card's fields other than the name.
 */
#include "import/steps/Anagrafica.h"

#include "data/ValueQueries.h"
#include "import/archive/ID5.h"
#include "import/steps/Aggiunte.h"
#include "import/steps/Campi.h"
#include "import/steps/Condizione.h"
#include "import/steps/Orologio.h"
#include "import/steps/Procedura.h"
#include "platform/dao/Recordset.h"

#include <memory>
#include <optional>

namespace imports {

namespace {

// These are column names and also the names under which Aggiunte files added rows, so a condition
// is known only if its key has the same name as the one given to Aggiunta.
const QString kPersona = QStringLiteral("Id Anagrafica");
const QString kUnita = QStringLiteral("Id Unità immobiliare");
const QString kCondominio = QStringLiteral("Id Condominio");

const QString kPersone = QStringLiteral("Ana_Anagrafica");
const QString kLegami = QStringLiteral("Ana_Proprietario");
const QString kLegame = QStringLiteral("Id Proprietario");
const QString kCodicePersona = QStringLiteral("Codice anagrafica");
const QString kCodiceLegame = QStringLiteral("Codice proprietario");

// A new person's fields; the surname is the words without a lower-case
// letter, or the whole name when there is none, and then no first name.
void ScriviPersona(dao::Recordset& rs, const QString& IdCondominio, long long codice, const Scheda& scheda) {
    rs.setValue(kCondominio, dao::Variant(IdCondominio));
    rs.setValue(kCodicePersona, dao::Variant(codice));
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
                  const QString& IdPersona, long long codice) {
    rs.setValue(kUnita, dao::Variant(IdUnita));
    rs.setValue(kPersona, dao::Variant(IdPersona));
    rs.setValue(QStringLiteral("Proprietario"), dao::Variant(Proprietario));
    rs.setValue(QStringLiteral("Residente"), dao::Variant(Residente));
    rs.setValue(QStringLiteral("Percentuale di possesso"), dao::Variant(100));
    rs.setValue(kCodiceLegame, dao::Variant(codice));
}

// The key of the table's row that meets the condition, "" for none: from
// what this import wrote when it knows, else from the record set opened on
// the condition, kept in rs to add the row to.
QString Cerca(Aggiunte& aggiunte, const QString& tabella, const QString& chiave, const Condizione& condizione,
              dao::RecordsetPtr& rs) {
    // When the answer comes from memory rs is not opened, and PerAggiungere must then not use it.
    if (aggiunte.Conosce(condizione)) return aggiunte.Trovata(tabella, condizione);
    rs = condizione.Apri(tabella);
    return rs->Eof() ? QString() : rs->Value(chiave).toString();
}

// The record set to add the table's row to after a lookup by the condition:
// the import's own when it knew, else the one the lookup opened.
dao::Recordset& PerAggiungere(Aggiunte& aggiunte, const QString& tabella, const QString& chiave,
                              const Condizione& condizione, dao::RecordsetPtr& rs) {
    // Relies on Conosce answering as it did in Cerca, so no row may be registered or finished
    // between the two calls.
    return aggiunte.Conosce(condizione) ? aggiunte.PerAggiungere(tabella, chiave) : Di(rs);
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
                                               const QString& IdUnitaImmobiliare, const Scheda& scheda,
                                               Aggiunte* aggiunte) {
    if (scheda.Nominativo.trimmed().isEmpty()) return true;
    // Without the import's Aggiunte a fresh one stands in: it has no added rows, so each lookup
    // asks the database. It is declared at function level because the steps refer to it until the
    // end.
    std::optional<Aggiunte> nessuna;
    Aggiunte& a = aggiunte ? *aggiunte : nessuna.emplace();
    Procedura p(QStringLiteral("Importa_PalazzinaScala_ScriviUIAnagrafica"));
    // What one step finds and the next one needs is held out here, since the steps share it by
    // reference.
    dao::RecordsetPtr rs;
    Condizione chi;
    QString persona;
    Condizione legame;
    bool legato = false;
    p.Passi({[&] {
                 chi = Condizione().Testo(QStringLiteral("Nominativo"), scheda.Nominativo).Chiave(kCondominio, IdCondominio);
                 persona = Cerca(a, kPersone, kPersona, chi, rs);
             },
             [&] {
                 if (!persona.isEmpty()) return;
                 const Condizione condominio = Condizione().Chiave(kCondominio, IdCondominio);
                 dao::Recordset& r = PerAggiungere(a, kPersone, kPersona, chi, rs);
                 r.AddNew();
                 // The key is read while the new row is being edited; in DAO, Update does not make
                 // the added row the current one.
                 const QString nuova = r.Value(kPersona).toString();
                 // Codes run per condominium, so the number is sought by a condition on the
                 // condominium alone, without the name.
                 const long long codice = a.ProssimoNumero(kPersone, kCodicePersona, condominio);
                 ScriviPersona(r, IdCondominio, codice, scheda);
                 Firma(r);
                 r.Update();
                 // Told only after Update, so a write that throws leaves neither a row nor a
                 // number remembered that the table does not have.
                 a.Scritta(kPersone, chi, nuova);
                 a.Numerata(kPersone, kCodicePersona, condominio, codice);
                 persona = nuova;
             },
             [&] { data::CloseRecordset(rs); },
             [&] {
                 legame = Condizione().Chiave(kUnita, IdUnitaImmobiliare).Chiave(kPersona, persona);
                 // Only emptiness counts: from memory Cerca gives the tie's own key, from the
                 // database the person's key, and either one means that the tie exists.
                 legato = !Cerca(a, kLegami, kPersona, legame, rs).isEmpty();
             },
             [&] {
                 if (legato) return;
                 const Condizione unita = Condizione().Chiave(kUnita, IdUnitaImmobiliare);
                 dao::Recordset& r = PerAggiungere(a, kLegami, kLegame, legame, rs);
                 r.AddNew();
                 const QString nuovo = r.Value(kLegame).toString();
                 // Tie codes run per unit: if the highest code of the unit is 2, this tie gets 3,
                 // whoever the person is.
                 const long long codice = a.ProssimoNumero(kLegami, kCodiceLegame, unita);
                 // "P" and "p" give an owner; any other text, an empty one included, gives a
                 // tenant.
                 ScriviLegame(r, Tipo.compare(QStringLiteral("P"), Qt::CaseInsensitive) == 0, Residente,
                              IdUnitaImmobiliare, persona, codice);
                 Firma(r);
                 r.Update();
                 a.Scritta(kLegami, legame, nuovo);
                 a.Numerata(kLegami, kCodiceLegame, unita, codice);
             }});
    // Closes the set opened for the tie, or the person's set if the steps ended before closing it.
    data::CloseRecordset(rs);
    return p.Riuscita();
}

}  // namespace imports
