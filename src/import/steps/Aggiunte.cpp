#include "import/steps/Aggiunte.h"

#include "data/ValueQueries.h"
#include "import/steps/Campi.h"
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
    bool numero = false;
    const qint64 n = id.toLongLong(&numero);
    return numero ? std::optional<qint64>(n) : std::nullopt;
}

}  // namespace

void Aggiunte::Aggiunta(const QString& campo, const QString& id) {
    const std::optional<qint64> n = Numero(id);
    if (!n) return;
    Righe& righe = righe_[campo];
    righe.finite.remove(*n);
    righe.nuove.insert(*n, RigaAggiunta{.diUnita = unita_.has_value(), .ricordi = {}});
    if (unita_) unita_->append({campo, *n});
}

Aggiunte::Stato Aggiunte::StatoDi(const QString& campo, const QString& id) const {
    const auto righe = righe_.constFind(campo);
    if (righe == righe_.cend()) return Stato::Ignota;
    const std::optional<qint64> n = Numero(id);
    if (!n) return Stato::Ignota;
    if (righe->nuove.contains(*n)) return Stato::Nuova;
    return righe->finite.contains(*n) ? Stato::Finita : Stato::Ignota;
}

bool Aggiunte::Nuova(const QString& campo, const QString& id) const { return StatoDi(campo, id) == Stato::Nuova; }

bool Aggiunte::Conosce(const Condizione& condizione) const {
    bool nuova = false;
    for (const Condizione::Parte& parte : condizione.Parti()) {
        if (parte.tipo != Condizione::Parte::Chiave) continue;
        const Stato stato = StatoDi(parte.campo, parte.valore);
        // What was remembered under a row done with is forgotten.
        if (stato == Stato::Finita) return false;
        nuova = nuova || stato == Stato::Nuova;
    }
    return nuova;
}

void Aggiunte::InizioUnita() { unita_.emplace(); }

void Aggiunte::FineUnita() {
    if (!unita_) return;
    for (const auto& [campo, n] : std::as_const(*unita_)) {
        Righe& righe = righe_[campo];
        const RigaAggiunta riga = righe.nuove.take(n);
        for (const Ricordo& ricordo : riga.ricordi) Dimentica(ricordo);
        righe.finite.insert(n);
    }
    unita_.reset();
}

void Aggiunte::Ricorda(const Condizione& condizione, Ricordo::Mappa mappa, const QString& tabella) {
    for (const Condizione::Parte& parte : condizione.Parti()) {
        if (parte.tipo != Condizione::Parte::Chiave) continue;
        const auto righe = righe_.find(parte.campo);
        if (righe == righe_.end()) continue;
        const std::optional<qint64> n = Numero(parte.valore);
        if (!n) continue;
        const auto riga = righe->nuove.find(*n);
        if (riga != righe->nuove.end() && riga->diUnita) riga->ricordi.append({mappa, tabella, condizione.Impronta()});
    }
}

void Aggiunte::Dimentica(const Ricordo& ricordo) {
    switch (ricordo.mappa) {
    case Ricordo::Scritte: scritte_[ricordo.tabella].remove(ricordo.impronta); return;
    case Ricordo::Numeri: numeri_[ricordo.tabella].remove(ricordo.impronta); return;
    case Ricordo::Elenchi: elenchi_[ricordo.tabella].remove(ricordo.impronta); return;
    }
}

bool Aggiunte::Presente(const QString& tabella, const Condizione& condizione) const {
    const auto righe = scritte_.constFind(tabella);
    return righe != scritte_.cend() && righe->contains(condizione.Impronta());
}

QString Aggiunte::Trovata(const QString& tabella, const Condizione& condizione) const {
    const auto righe = scritte_.constFind(tabella);
    return righe == scritte_.cend() ? QString() : righe->value(condizione.Impronta());
}

void Aggiunte::Scritta(const QString& tabella, const Condizione& condizione, const QString& id) {
    QHash<QString, QString>& righe = scritte_[tabella];
    if (const auto riga = righe.find(condizione.Impronta()); riga != righe.end()) {
        *riga = id;
        return;
    }
    righe.insert(condizione.Impronta(), id);
    Ricorda(condizione, Ricordo::Scritte, tabella);
}

const QList<Aggiunte::Valori>& Aggiunte::Elenco(const QString& tabella, const Condizione& condizione) const {
    static const QList<Valori> nessuno;
    const auto righe = elenchi_.constFind(tabella);
    if (righe == elenchi_.cend()) return nessuno;
    const auto elenco = righe->constFind(condizione.Impronta());
    return elenco == righe->cend() ? nessuno : *elenco;
}

void Aggiunte::Elencata(const QString& tabella, const Condizione& condizione, Valori valori) {
    QHash<QString, QList<Valori>>& elenchi = elenchi_[tabella];
    const bool primo = !elenchi.contains(condizione.Impronta());
    elenchi[condizione.Impronta()].append(std::move(valori));
    if (primo) Ricorda(condizione, Ricordo::Elenchi, tabella);
}

long long Aggiunte::ProssimoNumero(const QString& tabella, const QString& campo, const Condizione& condizione) const {
    if (!Conosce(condizione)) return imports::ProssimoNumero(tabella, campo, condizione);
    return numeri_.value(tabella + u'|' + campo).value(condizione.Impronta()) + 1;
}

void Aggiunte::Numerata(const QString& tabella, const QString& campo, const Condizione& condizione, long long numero) {
    const QString chiave = tabella + u'|' + campo;
    QHash<QString, long long>& numeri = numeri_[chiave];
    if (const auto massimo = numeri.find(condizione.Impronta()); massimo != numeri.end()) {
        *massimo = std::max(*massimo, numero);
        return;
    }
    numeri.insert(condizione.Impronta(), numero);
    Ricorda(condizione, Ricordo::Numeri, chiave);
}

dao::Recordset& Aggiunte::PerAggiungere(const QString& tabella, const QString& chiave) {
    std::unique_ptr<dao::Recordset>& rs = perAggiungere_[tabella];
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
    if (!aggiunte.Nuova(unita, IdUnitaImmobiliare))
        return water::setup::Importa_PalazzinaScala_ScriviUIMisuratore(IdUnitaImmobiliare, IdMisuratore);
    if (!water::setup::Importa_PalazzinaScala_ScriviUIMisuratore(
            IdUnitaImmobiliare, IdMisuratore,
            [&]() -> dao::Recordset& { return aggiunte.PerAggiungere(QStringLiteral("Hyd_Misuratore"), chiave); }))
        return false;
    aggiunte.Aggiunta(chiave, IdMisuratore);
    return true;
}

}  // namespace imports
