#pragma once
#include "import/run/Importazione.h"
#include "import/steps/Condizione.h"
#include "import/steps/PerNome.h"
#include "platform/dao/RecordsetPtr.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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
//
// What is remembered under a unit is looked up only while the unit is
// written: once the unit is done (FineUnita), it is forgotten, and a later
// lookup under it asks the database, so that what an import keeps does not
// grow with every unit it writes.
namespace imports {

class Aggiunte {
public:
    Aggiunte();
    ~Aggiunte();
    Aggiunte(const Aggiunte&) = delete;
    Aggiunte& operator=(const Aggiunte&) = delete;

    // The row whose counter key `campo` is `id` was added by this import.
    void Aggiunta(const QString& campo, const QString& id);
    // Whether the row was added by this import and is still being written.
    bool Nuova(const QString& campo, const QString& id) const;
    // Whether every row that meets the condition is one this import wrote:
    // one of its keys is a row it added, and none a row it has done with.
    bool Conosce(const Condizione& condizione) const;

    // A unit and what belongs to it are written between these two: the rows
    // added in between are done with at FineUnita, and what was remembered
    // under them is forgotten.
    void InizioUnita();
    void FineUnita();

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
    // Where something was remembered: the map (scritte_, numeri_ or
    // elenchi_), the table (and, of numeri_, the field) and the condition's Impronta.
    struct Ricordo {
        enum Mappa { Scritte, Numeri, Elenchi } mappa;
        QString tabella;
        QString campo;
        QString impronta;
    };
    // A row added and not yet done with: whether it is one of a unit's and,
    // for a unit's, what was remembered under it (rows never done with keep
    // nothing to forget).
    struct RigaAggiunta {
        bool diUnita = false;
        QList<Ricordo> ricordi;
    };
    // The rows added of a counter field, by key: those being written, and
    // those done with, of which only the key is kept.
    struct Righe {
        QHash<qint64, RigaAggiunta> nuove;
        QSet<qint64> finite;
    };
    enum class Stato { Ignota, Nuova, Finita };
    Stato StatoDi(const QString& campo, qint64 n) const;

    // Each unit's row whose key the condition holds keeps the new entry, so
    // that it is forgotten when the row is done with.
    void Ricorda(const Condizione& condizione, Ricordo::Mappa mappa, const QString& tabella,
                 const QString& campo = QString());
    void Dimentica(const Ricordo& ricordo);

    // The rows added, by counter field.
    PerNome<Righe> righe_;
    // Those added since InizioUnita, while a unit is being written.
    std::optional<QList<std::pair<QString, qint64>>> unita_;
    // By table (and field), then by the condition's Impronta.
    PerNome<QHash<QString, QString>> scritte_;
    PerNome<PerNome<QHash<QString, long long>>> numeri_;
    PerNome<QHash<QString, QList<Valori>>> elenchi_;
    std::map<QString, dao::RecordsetPtr> perAggiungere_;
};

// What the import's steps have added so far.
Aggiunte& AggiunteDi(Importazione& imp);

// The unit's water meter (water::setup::Importa_PalazzinaScala_ScriviUIMisuratore):
// a unit the import added has none yet, so it is added without a lookup, and
// is itself a row the import added.
bool ScriviMisuratore(Aggiunte& aggiunte, const QString& IdUnitaImmobiliare, QString& IdMisuratore);

}  // namespace imports
