#include "registry/state/CodeSeries.h"

#include "data/Criteria.h"
#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <optional>

namespace registry {

namespace {

// The highest code of the codes that fall between first and last, if any.
std::optional<QChar> Highest(const QStringList& codes, QChar first, QChar last) {
    std::optional<QChar> highest;
    for (const QString& code : codes) {
        const QString trimmed = code.trimmed().toUpper();
        if (trimmed.size() != 1) continue;
        const QChar c = trimmed.front();
        if (c < first || c > last) continue;
        if (!highest || c > *highest) highest = c;
    }
    return highest;
}

QString After(QChar c) { return QString(QChar(c.unicode() + 1)); }

QString NextDigit(const QStringList& codes) {
    const std::optional<QChar> digit = Highest(codes, u'0', u'9');
    if (!digit) return QStringLiteral("0");
    return *digit == u'9' ? QString() : After(*digit);
}

bool IsStoredId(const QString& id) {
    bool ok = false;
    id.toLongLong(&ok);
    return ok;
}

// The codes of one field of the rows whose parent key is the id.
QString NextCodeOf(const QString& context, const QString& table, const QString& field, const QString& parentKey,
                   const QString& id) {
    if (!IsStoredId(id)) return {};
    QStringList codes;
    // Codes half read, or not read when Ignora skipped the reading, give no
    // next code: one taken from them could be a code already in use.
    bool read = false;
    data::RunSteps(
        {context}, {[&] {
            codes.clear();
            auto rs = data::MainDatabase().OpenRecordset(
                QStringLiteral("SELECT [%1] FROM [%2] WHERE [%3] %4;")
                    .arg(field, table, parentKey, data::GetCriteriaEqual(dao::Variant(id), dao::dbLong)),
                dao::dbOpenSnapshot);
            for (; !rs->Eof(); rs->MoveNext())
                if (const dao::Variant code = rs->Value(field); !code.isNull()) codes << code.toString();
            read = true;
        }});
    return read ? NextCode(codes) : QString();
}

}  // namespace

QString NextCode(const QStringList& codes) {
    const std::optional<QChar> letter = Highest(codes, u'A', u'Z');
    if (!letter) return Highest(codes, u'0', u'9') ? NextDigit(codes) : QStringLiteral("A");
    return *letter == u'Z' ? NextDigit(codes) : After(*letter);
}

QString GetCodicePalazzina(const QString& IdCondominio) {
    return NextCodeOf(QStringLiteral("GetCodicePalazzina"), QStringLiteral("Ana_Palazzina"),
                      QStringLiteral("Codice palazzina"), QStringLiteral("Id Condominio"), IdCondominio);
}

QString GetCodiceScala(const QString& myIdPalazzina) {
    return NextCodeOf(QStringLiteral("GetCodiceScala"), QStringLiteral("Ana_Scala"), QStringLiteral("Codice scala"),
                      QStringLiteral("Id Palazzina"), myIdPalazzina);
}

}  // namespace registry
