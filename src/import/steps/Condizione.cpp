#include "import/steps/Condizione.h"

#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace imports {

Condizione& Condizione::Testo(const QString& campo, const QString& valore) {
    if (valore.trimmed().isEmpty()) {
        parti_ << QStringLiteral("[%1] Is Null").arg(campo);
        return *this;
    }
    parti_ << QStringLiteral("[%1] = ?").arg(campo);
    parametri_.push_back(dao::Variant(valore));
    return *this;
}

Condizione& Condizione::Chiave(const QString& campo, const QString& id) {
    parti_ << QStringLiteral("[%1] = ?").arg(campo);
    parametri_.push_back(data::KeyParameter(id));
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
