#pragma once
#include "import/run/Importazione.h"
#include "import/steps/Condizione.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace dao {
class Recordset;
}

// What one condominium's import has added, so that its lookups under a row it
// added itself ask the database nothing. Such a row's counter key was handed
// out just then: no row of any table refers to it but those this import has
// written since, and every one of those is remembered here by the condition
// it is looked up by. A condition none of whose keys is such a row is asked
// of the database as before.
//
//   const Condizione legame = Condizione().Chiave(kUnita, unita).Chiave(kPersona, persona);
//   if (aggiunte.Conosce(legame) ? !aggiunte.Presente(tabella, legame) : legame.Apri(tabella)->Eof()) {
//       ... add the row, then:
//       aggiunte.Scritta(tabella, legame, id);
//   }
namespace imports {

class Aggiunte {
public:
    Aggiunte();
    ~Aggiunte();
    Aggiunte(const Aggiunte&) = delete;
    Aggiunte& operator=(const Aggiunte&) = delete;

    // The row whose counter key `campo` is `id` was added by this import.
    void Aggiunta(const QString& campo, const QString& id);
    bool Nuova(const QString& campo, const QString& id) const;
    // Whether every row that meets the condition is one this import wrote:
    // one of its keys is a row it added.
    bool Conosce(const Condizione& condizione) const;

    // Whether this import wrote a row of the table that meets the condition,
    // and its key ("" for none, or for a table without a counter key).
    bool Presente(const QString& tabella, const Condizione& condizione) const;
    QString Trovata(const QString& tabella, const Condizione& condizione) const;
    // The row of the table just written, meeting the condition, and its key.
    void Scritta(const QString& tabella, const Condizione& condizione, const QString& id = QString());

    // The rows of the table this import wrote that meet the condition, in the
    // order written, each as the values its writer listed.
    using Valori = std::vector<dao::Variant>;
    const QList<Valori>& Elenco(const QString& tabella, const Condizione& condizione) const;
    void Elencata(const QString& tabella, const Condizione& condizione, Valori valori);

    // The highest number of the field over the table's rows that meet the
    // condition, plus 1 (ProssimoNumero): from what was written when the
    // condition is known, else asked of the database.
    long long ProssimoNumero(const QString& tabella, const QString& campo, const Condizione& condizione) const;
    // The number just written into the field of a row meeting the condition.
    void Numerata(const QString& tabella, const QString& campo, const Condizione& condizione, long long numero);

    // An updatable record set of none of the table's rows (ApriPerAggiungere),
    // kept open to add rows to until Chiudi.
    dao::Recordset& PerAggiungere(const QString& tabella, const QString& chiave);
    // Closes the record sets kept open; what was remembered stays.
    void Chiudi();

private:
    // The keys of the rows added, by counter field.
    QHash<QString, QSet<QString>> nuove_;
    // By table (and field), then by the condition's Impronta.
    QHash<QString, QHash<QString, QString>> scritte_;
    QHash<QString, QHash<QString, long long>> numeri_;
    QHash<QString, QHash<QString, QList<Valori>>> elenchi_;
    std::map<QString, std::unique_ptr<dao::Recordset>> perAggiungere_;
};

// What the import's steps have added so far.
Aggiunte& AggiunteDi(Importazione& imp);

// The unit's water meter (water::setup::Importa_PalazzinaScala_ScriviUIMisuratore):
// a unit the import added has none yet, so it is added without a lookup, and
// is itself a row the import added.
bool ScriviMisuratore(Aggiunte& aggiunte, const QString& IdUnitaImmobiliare, QString& IdMisuratore);

}  // namespace imports
