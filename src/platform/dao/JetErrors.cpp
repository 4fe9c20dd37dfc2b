/*
 * Raises the errors for SQL that cannot be translated, as DaoError exceptions with a number, an
 * Italian message and one common source. Each function fills in its own text and hands it to
 * Throw, and none returns to its caller.
 */
#include "platform/dao/JetErrors.h"

#include "platform/dao/DaoError.h"

namespace dao::jet {
namespace {

const QString kSource = QStringLiteral("DAO.Database");

// Being noreturn, it lets the functions below keep the same promise; FunctionCall relies on it
// when it uses a mapping right after the test for null.
[[noreturn]] void Throw(long number, const QString& description) {
    throw DaoError(number, description, kSource);
}

}  // namespace

void ThrowSyntaxError(const QString& expression) {
    // The number alone does not tell the cause: 3075 also stands for a bad date and a wrong
    // argument count, so only the message separates them.
    Throw(3075, QStringLiteral("Errore di sintassi (operatore mancante) nell'espressione della query '%1'.")
                    .arg(expression));
}

void ThrowDateSyntaxError(const QString& expression) {
    Throw(3075, QStringLiteral("Errore di sintassi nella data nell'espressione della query '%1'.").arg(expression));
}

void ThrowUndefinedFunction(const QString& name) {
    Throw(3085, QStringLiteral("Funzione '%1' non definita nell'espressione.").arg(name));
}

void ThrowWrongArgumentCount(const QString& function) {
    Throw(3075, QStringLiteral("Numero di argomenti errato nella chiamata della funzione '%1' "
                               "nell'espressione della query.").arg(function));
}

void ThrowInvalidStatement() {
    Throw(3129, QStringLiteral("Istruzione SQL non valida. Prevista 'DELETE', 'INSERT', 'PROCEDURE', "
                               "'SELECT' o 'UPDATE'."));
}

void ThrowFromClauseError() {
    Throw(3131, QStringLiteral("Errore di sintassi nella clausola FROM."));
}

void ThrowTextAfterEnd() {
    Throw(3142, QStringLiteral("Caratteri trovati dopo la fine dell'istruzione SQL."));
}

void ThrowNotSupported(const QString& construct) {
    Throw(3251, QStringLiteral("Operazione non supportata per questo tipo di oggetto: %1.").arg(construct));
}

void ThrowTooComplex() {
    Throw(3360, QStringLiteral("Query troppo complessa."));
}

}  // namespace dao::jet
