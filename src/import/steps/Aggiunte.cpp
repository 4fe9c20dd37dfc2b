#include "import/steps/Aggiunte.h"

#include "data/ValueQueries.h"
#include "import/steps/Campi.h"
#include "platform/dao/Recordset.h"
#include "water/setup/writers/SetupWriters.h"

#include <algorithm>
#include <utility>

namespace imports {

Aggiunte::Aggiunte() = default;

Aggiunte::~Aggiunte() { Chiudi(); }

void Aggiunte::Aggiunta(const QString& campo, const QString& id) { nuove_[campo].insert(id); }

bool Aggiunte::Nuova(const QString& campo, const QString& id) const {
    const auto chiavi = nuove_.constFind(campo);
    return chiavi != nuove_.cend() && chiavi->contains(id);
}

bool Aggiunte::Conosce(const Condizione& condizione) const {
    const auto& parti = condizione.Parti();
    return std::any_of(parti.begin(), parti.end(), [&](const Condizione::Parte& parte) {
        return parte.tipo == Condizione::Parte::Chiave && Nuova(parte.campo, parte.valore);
    });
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
    scritte_[tabella].insert(condizione.Impronta(), id);
}

const QList<Aggiunte::Valori>& Aggiunte::Elenco(const QString& tabella, const Condizione& condizione) const {
    static const QList<Valori> nessuno;
    const auto righe = elenchi_.constFind(tabella);
    if (righe == elenchi_.cend()) return nessuno;
    const auto elenco = righe->constFind(condizione.Impronta());
    return elenco == righe->cend() ? nessuno : *elenco;
}

void Aggiunte::Elencata(const QString& tabella, const Condizione& condizione, Valori valori) {
    elenchi_[tabella][condizione.Impronta()].append(std::move(valori));
}

long long Aggiunte::ProssimoNumero(const QString& tabella, const QString& campo, const Condizione& condizione) const {
    if (!Conosce(condizione)) return imports::ProssimoNumero(tabella, campo, condizione);
    return numeri_.value(tabella + u'|' + campo).value(condizione.Impronta()) + 1;
}

void Aggiunte::Numerata(const QString& tabella, const QString& campo, const Condizione& condizione, long long numero) {
    long long& massimo = numeri_[tabella + u'|' + campo][condizione.Impronta()];
    massimo = std::max(massimo, numero);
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
