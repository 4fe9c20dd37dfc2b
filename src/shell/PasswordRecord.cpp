/*
 * Makes and checks stored passwords with libsodium's Argon2id string functions. Making and
 * checking fold the password the same way, so letter case does not count, and a check also accepts
 * values stored as plain text.
 */
#include "shell/PasswordRecord.h"

#include <sodium.h>

#include <QByteArray>

namespace shell {

namespace {

const QString kRecordStart = QStringLiteral("$argon2id$");
// A plain password has at most 20 characters; a record has far more.
constexpr int kPlainMaxLength = 20;

bool SodiumReady() {
    // sodium_init returns 1 when already initialised, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Changing this folding would make existing records stop matching.
QByteArray Folded(const QString& password) { return password.toUpper().toUtf8(); }

}  // namespace

QString PasswordRecord(const QString& password, PasswordCost cost) {
    if (!SodiumReady()) return {};
    const QByteArray text = Folded(password);
    const bool least = cost == PasswordCost::Minimum;
    // Holds the whole record with its closing zero.
    char record[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(record, text.constData(), static_cast<unsigned long long>(text.size()),
                              least ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              least ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return QString::fromLatin1(record);
}

bool IsPasswordRecord(const QString& stored) {
    // The start alone is 10 characters, so a plain password could begin with it; the length tells
    // them apart.
    return stored.startsWith(kRecordStart) && stored.size() > kPlainMaxLength;
}

bool PasswordMatches(const QString& typed, const QString& stored) {
    if (stored.isEmpty()) return false;
    if (!IsPasswordRecord(stored)) return typed.compare(stored, Qt::CaseInsensitive) == 0;
    // Without the library a record matches nothing.
    if (!SodiumReady()) return false;
    const QByteArray record = stored.toLatin1();
    const QByteArray text = Folded(typed);
    return crypto_pwhash_str_verify(record.constData(), text.constData(),
                                    static_cast<unsigned long long>(text.size())) == 0;
}

}  // namespace shell
