/*
 * Builds a condominium's caption from up to four single-field reads. The administrator's id comes
 * first because the name is looked up by it. A read that comes back as nullopt ends the function
 * at once, so a caption is either whole or absent.
 */
#include "shell/CondominiumCaption.h"

#include "data/ValueQueries.h"

namespace shell {

std::optional<CondominiumCaption> ReadCondominiumCaption(const QString& idCondominio) {
    // toLongLong gives 0 for text that is not a number, so the condition stays well formed
    // whatever the id holds.
    const QString condition = QStringLiteral("[Id Condominio]=") + QString::number(idCondominio.toLongLong());
    const QString table = QStringLiteral("Ana_Condominio");
    const std::optional<QString> administrator =
        data::ReadValueField(table, QStringLiteral("Id Amministratore"), condition, QString());
    if (!administrator) return std::nullopt;
    // Starts as an engaged empty string, not nullopt: without an administrator the lookup is
    // skipped and the check below still passes.
    std::optional<QString> name = QString();
    if (!administrator->isEmpty())
        name = data::ReadValueField(QStringLiteral("Ana_Amministratore"), QStringLiteral("Amministratore"),
                                    QStringLiteral("[Id Amministratore]=") + *administrator, QString());
    if (!name) return std::nullopt;
    const std::optional<QString> code = data::ReadValueField(table, QStringLiteral("Codice condominio"), condition, QString());
    if (!code) return std::nullopt;
    const std::optional<QString> address = data::ReadValueField(table, QStringLiteral("Indirizzo"), condition, QString());
    if (!address) return std::nullopt;
    QString text = *name;
    if (!text.isEmpty()) text += QStringLiteral(" - ");
    text += *code + QLatin1Char(' ') + *address;
    return CondominiumCaption{*administrator, text};
}

}  // namespace shell
