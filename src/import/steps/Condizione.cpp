#include "import/steps/Condizione.h"

#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetText.h"
#include "platform/dao/Recordset.h"

namespace imports {

namespace {

// Ends each part of an Impronta.
constexpr QChar kSeparatore(0x1F);

}  // namespace

Condizione& Condizione::Testo(const QString& campo, const QString& valore) {
    if (valore.trimmed().isEmpty()) {
        parti_ << u'[' + campo + QStringLiteral("] Is Null");
        impronta_ += parti_.last() + kSeparatore;
        return *this;
    }
    parti_ << u'[' + campo + QStringLiteral("] = ?");
    parametri_.push_back(dao::Variant(valore));
    impronta_ += u'[' + campo + QStringLiteral("]=") + dao::jet::CollationKey(valore) + kSeparatore;
    return *this;
}

Condizione& Condizione::Chiave(const QString& campo, const QString& id) {
    parti_ << u'[' + campo + QStringLiteral("] = ?");
    parametri_.push_back(data::KeyParameter(id));
    chiavi_ << u'[' + campo + QStringLiteral("]=") + id;
    impronta_ += chiavi_.last() + kSeparatore;
    return *this;
}

QString Condizione::Sql() const { return parti_.join(QStringLiteral(" AND ")); }

std::unique_ptr<dao::Recordset> Condizione::Apri(const QString& tabella, int tipo, const QString& ordine) const {
    const QString ordinati = ordine.isEmpty() ? QString() : QStringLiteral(" ORDER BY [%1]").arg(ordine);
    return data::MainDatabase().OpenRecordset(
        QStringLiteral("SELECT * FROM [%1] WHERE %2%3;").arg(tabella, Sql(), ordinati), parametri_, tipo);
}

QString Condizione::Campo(const QString& tabella, const QString& campo) const {
    auto rs = data::MainDatabase().OpenRecordset(
        QStringLiteral("SELECT [%1] FROM [%2] WHERE %3;").arg(campo, tabella, Sql()), parametri_, dao::dbOpenSnapshot);
    return rs->Eof() ? QString() : rs->Value(campo).toString();
}

std::unique_ptr<dao::Recordset> ApriPerAggiungere(const QString& tabella, const QString& chiave) {
    return Condizione().Testo(chiave, QString()).Apri(tabella);
}

}  // namespace imports
