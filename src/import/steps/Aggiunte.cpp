/*
 * Keeps, in memory, the rows an import has added and what it has written under them, so that
 * lookups can be answered without the database. Aggiunta registers a row's key; Conosce then tells
 * whether a condition can be answered from here, and Scritta, Elencata and Numerata feed the
 * answers. Between InizioUnita and FineUnita each remembered entry is also noted on the unit's
 * rows it depends on, which is how FineUnita finds what to drop. Separately, it holds one open
 * record set per table for adding rows, until Chiudi.
 */
#include "import/steps/Aggiunte.h"

#include "data/ValueQueries.h"
#include "import/steps/Campi.h"
#include "platform/dao/PlainWhole.h"
#include "platform/dao/Recordset.h"
#include "water/setup/writers/SetupWriters.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace imports {

Aggiunte::Aggiunte() = default;

Aggiunte::~Aggiunte() { Chiudi(); }

namespace {

// A counter key as the number it is; none for a text that is no number, which no row added has.
std::optional<qint64> Numero(const QString& id) {
    if (const auto n = dao::PlainWhole(id)) return n;
    bool numero = false;
    const qint64 n = id.toLongLong(&numero);
    return numero ? std::optional<qint64>(n) : std::nullopt;
}

}  // namespace

void Aggiunte::Aggiunta(const QString& campo, const QString& id) {
    const std::optional<qint64> n = Numero(id);
    if (!n) return;
    Righe& righe = righe_[campo];
    // A key counts as either new or done with; registering it again makes it new, with no entries
    // noted under it yet.
    righe.finite.remove(*n);
    righe.nuove.insert(*n, RigaAggiunta{.diUnita = unita_.has_value(), .ricordi = {}});
    if (unita_) unita_->append({campo, *n});
}

Aggiunte::Stato Aggiunte::StatoDi(const QString& campo, qint64 n) const {
    const Righe* righe = righe_.Trova(campo);
    if (!righe) return Stato::Ignota;
    // The rows still being written are tried first; a key in neither set is unknown, and its
    // conditions go to the database.
    if (righe->nuove.contains(n)) return Stato::Nuova;
    return righe->finite.contains(n) ? Stato::Finita : Stato::Ignota;
}

bool Aggiunte::Nuova(const QString& campo, const QString& id) const {
    const std::optional<qint64> n = Numero(id);
    return n && StatoDi(campo, *n) == Stato::Nuova;
}

// One new key is enough, because no older row can refer to it: a new unit with a person from the
// database is known. A finished key outweighs a new one, so the loop must not stop at the first
// new key. A condition without keys is never known.
bool Aggiunte::Conosce(const Condizione& condizione) const {
    bool nuova = false;
    for (const Condizione::Parte& parte : condizione.Parti()) {
        if (parte.tipo != Condizione::Parte::Chiave) continue;
        const Stato stato = StatoDi(parte.campo, parte.chiave);
        // What was remembered under a row done with is forgotten.
        if (stato == Stato::Finita) return false;
        nuova = nuova || stato == Stato::Nuova;
    }
    return nuova;
}

void Aggiunte::InizioUnita() { unita_.emplace(); }

void Aggiunte::FineUnita() {
    if (!unita_) return;
    // Each row is taken out of the new ones, its entries are dropped and its key is kept as
    // finished. An entry noted under two rows of the unit is dropped twice, which is harmless
    // since removing an absent key does nothing.
    for (const auto& [campo, n] : std::as_const(*unita_)) {
        Righe& righe = righe_[campo];
        const RigaAggiunta riga = righe.nuove.take(n);
        for (const Ricordo& ricordo : riga.ricordi) Dimentica(ricordo);
        righe.finite.insert(n);
    }
    unita_.reset();
}

void Aggiunte::Ricorda(const Condizione& condizione, Ricordo::Mappa mappa, const QString& tabella,
                       const QString& campo) {
    for (const Condizione::Parte& parte : condizione.Parti()) {
        if (parte.tipo != Condizione::Parte::Chiave) continue;
        Righe* righe = righe_.Trova(parte.campo);
        if (!righe) continue;
        const auto riga = righe->nuove.find(parte.chiave);
        // Rows added outside a unit stay new, so noting entries on them would only use memory.
        if (riga != righe->nuove.end() && riga->diUnita) riga->ricordi.append({mappa, tabella, campo, condizione.Impronta()});
    }
}

void Aggiunte::Dimentica(const Ricordo& ricordo) {
    switch (ricordo.mappa) {
    case Ricordo::Scritte: scritte_[ricordo.tabella].remove(ricordo.impronta); return;
    case Ricordo::Numeri: numeri_[ricordo.tabella][ricordo.campo].remove(ricordo.impronta); return;
    case Ricordo::Elenchi: elenchi_[ricordo.tabella].remove(ricordo.impronta); return;
    }
}

bool Aggiunte::Presente(const QString& tabella, const Condizione& condizione) const {
    const QHash<QString, QString>* righe = scritte_.Trova(tabella);
    return righe && righe->contains(condizione.Impronta());
}

QString Aggiunte::Trovata(const QString& tabella, const Condizione& condizione) const {
    const QHash<QString, QString>* righe = scritte_.Trova(tabella);
    return righe ? righe->value(condizione.Impronta()) : QString();
}

void Aggiunte::Scritta(const QString& tabella, const Condizione& condizione, const QString& id) {
    QHash<QString, QString>& righe = scritte_[tabella];
    // An entry already present was noted on its rows when first inserted; only its key is
    // replaced, so that the rows do not collect duplicates.
    if (const auto riga = righe.find(condizione.Impronta()); riga != righe.end()) {
        *riga = id;
        return;
    }
    righe.insert(condizione.Impronta(), id);
    Ricorda(condizione, Ricordo::Scritte, tabella);
}

const QList<Aggiunte::Valori>& Aggiunte::Elenco(const QString& tabella, const Condizione& condizione) const {
    // Gives the function something lasting to refer to when nothing is found. The reference to a
    // real list holds only until the lists are next changed, by Elencata or FineUnita.
    static const QList<Valori> nessuno;
    const QHash<QString, QList<Valori>>* righe = elenchi_.Trova(tabella);
    if (!righe) return nessuno;
    const auto elenco = righe->constFind(condizione.Impronta());
    return elenco == righe->cend() ? nessuno : *elenco;
}

void Aggiunte::Elencata(const QString& tabella, const Condizione& condizione, Valori valori) {
    QHash<QString, QList<Valori>>& elenchi = elenchi_[tabella];
    // Tested before the append, which creates the list; the list is noted once, however many rows
    // it gathers.
    const bool primo = !elenchi.contains(condizione.Impronta());
    elenchi[condizione.Impronta()].append(std::move(valori));
    if (primo) Ricorda(condizione, Ricordo::Elenchi, tabella);
}

long long Aggiunte::ProssimoNumero(const QString& tabella, const QString& campo, const Condizione& condizione) const {
    // The qualified name reaches the free function that asks the database, which this method would
    // otherwise hide.
    if (!Conosce(condizione)) return imports::ProssimoNumero(tabella, campo, condizione);
    const PerNome<QHash<QString, long long>>* campi = numeri_.Trova(tabella);
    const QHash<QString, long long>* numeri = campi ? campi->Trova(campo) : nullptr;
    // With nothing numbered yet the value is 0 and the answer 1; after 1 and 2 were written it is
    // 3.
    return (numeri ? numeri->value(condizione.Impronta()) : 0) + 1;
}

void Aggiunte::Numerata(const QString& tabella, const QString& campo, const Condizione& condizione, long long numero) {
    QHash<QString, long long>& numeri = numeri_[tabella][campo];
    // Keeps the highest number and not the latest: after 7 and then 3, the next is still 8.
    if (const auto massimo = numeri.find(condizione.Impronta()); massimo != numeri.end()) {
        *massimo = std::max(*massimo, numero);
        return;
    }
    numeri.insert(condizione.Impronta(), numero);
    Ricorda(condizione, Ricordo::Numeri, tabella, campo);
}

dao::Recordset& Aggiunte::PerAggiungere(const QString& tabella, const QString& chiave) {
    dao::RecordsetPtr& rs = perAggiungere_[tabella];
    // Opened on first use and then shared by all later additions to the table, so chiave matters
    // only on that first call.
    if (!rs) rs = ApriPerAggiungere(tabella, chiave);
    return *rs;
}

void Aggiunte::Chiudi() {
    for (auto& [tabella, rs] : perAggiungere_) data::CloseRecordset(rs);
    perAggiungere_.clear();
}

Aggiunte& AggiunteDi(Importazione& imp) {
    if (!imp.aggiunte) imp.aggiunte = std::make_shared<Aggiunte>();
    return *imp.aggiunte;
}

bool ScriviMisuratore(Aggiunte& aggiunte, const QString& IdUnitaImmobiliare, QString& IdMisuratore) {
    const QString unita = QStringLiteral("Id Unità immobiliare");
    const QString chiave = QStringLiteral("Id Misuratore");
    // A unit not known as new may already have a meter, so the writer is called without a record
    // set, and the meter is not registered as added.
    if (!aggiunte.Nuova(unita, IdUnitaImmobiliare))
        return water::setup::Importa_PalazzinaScala_ScriviUIMisuratore(IdUnitaImmobiliare, IdMisuratore);
    if (!water::setup::Importa_PalazzinaScala_ScriviUIMisuratore(
            IdUnitaImmobiliare, IdMisuratore,
            [&]() -> dao::Recordset& { return aggiunte.PerAggiungere(QStringLiteral("Hyd_Misuratore"), chiave); }))
        return false;
    // Registered so that conditions on this meter's key are known too; if a unit is being written,
    // the meter is done with together with it.
    aggiunte.Aggiunta(chiave, IdMisuratore);
    return true;
}

}  // namespace imports
