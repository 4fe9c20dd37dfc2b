#include "import/steps/Aggiunte.h"

#include "data/ValueQueries.h"
#include "import/steps/Campi.h"
#include "platform/dao/Recordset.h"

#include <algorithm>

namespace imports {

Aggiunte::Aggiunte() = default;

Aggiunte::~Aggiunte() { Chiudi(); }

void Aggiunte::Aggiunta(const QString& campo, const QString& id) { nuove_.insert(u'[' + campo + QStringLiteral("]=") + id); }

bool Aggiunte::Nuova(const QString& campo, const QString& id) const { return nuove_.contains(u'[' + campo + QStringLiteral("]=") + id); }

bool Aggiunte::Conosce(const Condizione& condizione) const {
    const QStringList& chiavi = condizione.Chiavi();
    return std::any_of(chiavi.begin(), chiavi.end(), [&](const QString& chiave) { return nuove_.contains(chiave); });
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

}  // namespace imports
