/*
 * Builds the equality conditions that the lookups run, and runs them on the main database. Each
 * condition added goes into up to three records kept in step: the parts, from which the SQL text
 * is made; the bound values, in the order of their "?"; and the Impronta. The adding calls return
 * the object itself, so that they chain and end in a query.
 */
#include "import/steps/Condizione.h"

#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetText.h"
#include "platform/dao/Recordset.h"

#include <QStringBuilder>
#include <QStringList>

namespace imports {

namespace {

// Ends each part of an Impronta.
constexpr QChar kSeparatore(0x1F);

}  // namespace

// A blank text adds a part but no bound value, because Is Null has no "?"; an "= ?" bound to Null
// would match no row. A text that is not blank is bound untrimmed.
Condizione& Condizione::Testo(const QString& campo, const QString& valore) {
    if (valore.trimmed().isEmpty()) {
        parti_.push_back({campo, Parte::Nullo, QString()});
        impronta_ += campo % kSeparatore % kSeparatore;
        return *this;
    }
    parametri_.push_back(dao::Variant(valore));
    parti_.push_back({campo, Parte::Testo, valore});
    // The collation key stands here in place of the text, so that "Abc" and "ABC", which meet the
    // same rows, give one Impronta.
    impronta_ += campo % u'=' % dao::jet::CollationKey(valore) % kSeparatore;
    return *this;
}

// The value is bound first: an id that raises leaves the parts and the Impronta as they were, and
// the part takes its number from the value just bound.
Condizione& Condizione::Chiave(const QString& campo, const QString& id) {
    parametri_.push_back(data::KeyParameter(id));
    parti_.push_back({campo, Parte::Chiave, id, parametri_.back().toInt64()});
    impronta_ += campo % u'=' % id % kSeparatore;
    return *this;
}

// The parts must stay in the order of the bound values. A blank Testo on "Partita IVA" and then
// Chiave 7 on "Id Condominio" give "[Partita IVA] Is Null AND [Id Condominio] = ?", with 7 as the
// one value. Apri and Campo need at least one condition, since an empty text would leave WHERE
// with nothing after it.
QString Condizione::Sql() const {
    QStringList sql;
    for (const Parte& parte : parti_)
        sql << u'[' + parte.campo + (parte.tipo == Parte::Nullo ? QStringLiteral("] Is Null") : QStringLiteral("] = ?"));
    return sql.join(QStringLiteral(" AND "));
}

dao::RecordsetPtr Condizione::Apri(const QString& tabella, int tipo, const QString& ordine) const {
    // The brackets go around the whole text, so it names a single field.
    const QString ordinati = ordine.isEmpty() ? QString() : QStringLiteral(" ORDER BY [%1]").arg(ordine);
    return data::MainDatabase().OpenRecordset(
        QStringLiteral("SELECT * FROM [%1] WHERE %2%3;").arg(tabella, Sql(), ordinati), parametri_, tipo);
}

// No order is asked for, so when several rows match, which one answers is up to the database.
QString Condizione::Campo(const QString& tabella, const QString& campo) const {
    auto rs = data::MainDatabase().OpenRecordset(
        QStringLiteral("SELECT [%1] FROM [%2] WHERE %3;").arg(campo, tabella, Sql()), parametri_, dao::dbOpenSnapshot);
    return rs->Eof() ? QString() : rs->Value(campo).toString();
}

dao::RecordsetPtr ApriPerAggiungere(const QString& tabella, const QString& chiave) {
    // A blank Testo becomes Is Null, which no counter key meets, so the set opens without loading
    // rows.
    return Condizione().Testo(chiave, QString()).Apri(tabella);
}

}  // namespace imports
