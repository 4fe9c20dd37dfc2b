#include "platform/dao/Statement.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/SqliteError.h"

#include <QStringEncoder>

#include <sqlite3.h>

namespace dao {
namespace {

// Most texts are ASCII, whose UTF-8 is one byte per unit: copied so, without
// the encoder. The end of the copy, or null when the text is not ASCII.
char* AsciiCopy(const QString& text, char* out) {
    const QChar* const in = text.constData();
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (in[k].unicode() >= 0x80) return nullptr;
        out[k] = char(in[k].unicode());
    }
    return out + text.size();
}

// The UTF-8 of any other text; null for one with a broken surrogate pair.
char* Utf8Copy(const QString& text, char* out) {
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    char* const end = encoder.appendToBuffer(out, text);
    return encoder.hasError() ? nullptr : end;
}

}  // namespace

Statement::Statement(Connection& connection, const QString& sql)
    : connection_(connection), sql_(sql), stmt_(connection.acquire(sql)) {
    if (sqlite3_stmt_readonly(stmt_)) return;
    writes_ = true;
    connection_.noteWrite();
    try {
        connection_.beforeWrite();
    } catch (const DaoError&) {
        connection_.release(sql_, stmt_);
        throw;
    }
}

Statement::~Statement() { connection_.release(sql_, stmt_); }

void Statement::noteWrite() { connection_.noteWrite(); }

bool Statement::ended(int rc) {
    if (rc == SQLITE_DONE) return false;
    sqlite3_reset(stmt_);
    ThrowSqlite(connection_.handle(), rc, QStringLiteral("DAO.Database"), sql_);
}

int Statement::run() {
    while (step()) {
    }
    return sqlite3_changes(connection_.handle());
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    textsUsed_ = 0;
}

void Statement::bindNull(int index) { sqlite3_bind_null(stmt_, index); }
void Statement::bindInt64(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
void Statement::bindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }

void Statement::bindText(int index, const QString& value) {
    // At most three bytes of UTF-8 for each UTF-16 unit. A text with a broken
    // surrogate pair is left to toUtf8, which writes '?' for it.
    if (std::size_t(value.size()) * 3 <= texts_.size() - textsUsed_) {
        char* const start = texts_.data() + textsUsed_;
        char* end = AsciiCopy(value, start);
        if (!end) end = Utf8Copy(value, start);
        if (end) {
            textsUsed_ += std::size_t(end - start);
            sqlite3_bind_text(stmt_, index, start, int(end - start), SQLITE_STATIC);
            return;
        }
    }
    const QByteArray utf8 = value.toUtf8();
    sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }
bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
std::int64_t Statement::int64(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

QString Statement::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(stmt_, column));
}

}  // namespace dao
