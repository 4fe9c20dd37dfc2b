/*
 * Inserts the rows of the plain SQLite side from parent to child: the condominium's key goes into
 * the building's insert, the building's into the staircase's, the staircase's into the unit's, and
 * the unit's into its persons and meter. Each key comes from the connection's last inserted row,
 * so it has to be taken before the next insert runs. The object owns its statements, also those
 * that callers bind themselves, and the connection must outlive it. Opening and committing the
 * transaction is left to the caller.
 */
#pragma once
#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <map>

// The references of the import benchmarks: the rows an import writes,
// inserted into the same schema with plain sqlite3, each statement prepared
// once and kept, each row bound and stepped. The origin key of the structure
// rows goes to the field given (SysD5Key or SysH5Key).
namespace import_bench {

class Inserimenti {
public:
    // The statements below come from Prepara, which uses db_, origine_ and preparati_; those three
    // must stay declared ahead of them, as members are built in the order of declaration.
    Inserimenti(sqlite3* db, const char* origine)
        : db_(db),
          origine_(origine),
          palazzina_(Prepara("INSERT INTO Ana_Palazzina ([Id Condominio], [Codice palazzina], Palazzina, %1) "
                             "VALUES (?1, ?2, 'Palazzina ' || ?2, 'ABC/' || ?2)")),
          scala_(Prepara("INSERT INTO Ana_Scala ([Id Palazzina], [Codice scala], Scala, %1) VALUES (?1, ?2, "
                         "'Scala ' || ?2, ?3)")),
          unita_(Prepara("INSERT INTO [Ana_Unità immobiliare] ([Id Scala], [Codice unità immobiliare], Progressivo, "
                         "Interno, %1) VALUES (?1, ?2, ?2, ?3, ?4)")),
          persona_(Prepara("INSERT INTO Ana_Anagrafica ([Id Condominio], [Codice anagrafica], Nominativo, Cognome) "
                           "VALUES (?1, ?2, ?3, ?3)")),
          legame_(Prepara("INSERT INTO Ana_Proprietario ([Id Unità immobiliare], [Id Anagrafica], Proprietario, "
                          "Residente, [Percentuale di possesso], [Codice proprietario]) VALUES (?1, ?2, ?3, ?4, 100, ?5)")),
          misuratore_(Prepara("INSERT INTO Hyd_Misuratore ([Id Unità immobiliare], [Numero di cifre intere]) "
                              "VALUES (?1, 4)")) {}
    // This also finalizes the statements callers got from Prepara, so a caller must neither
    // finalize them nor use them after this object.
    ~Inserimenti() {
        for (auto& [sql, s] : preparati_) sqlite3_finalize(s);
    }
    Inserimenti(const Inserimenti&) = delete;
    Inserimenti& operator=(const Inserimenti&) = delete;

    void Exec(const QByteArray& sql) { sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr); }

    // The statement of that text, prepared once, before the rows; "%1" stands for the origin field.
    sqlite3_stmt* Prepara(const char* testo) {
        QString testoSql = QString::fromUtf8(testo);
        const QByteArray sql = testoSql.replace(QStringLiteral("%1"), QString::fromUtf8(origine_)).toUtf8();
        // The final text is the key, so asking twice for one text returns the same statement, with
        // the values last bound still in it.
        auto& s = preparati_[sql];
        if (!s) sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr);
        return s;
    }
    // Steps and resets the statement; the key of the row it added.
    sqlite3_int64 Esegui(sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
        // The key comes from the connection: if the statement added no row, it is that of an
        // earlier insert. Bindings survive the reset.
        return sqlite3_last_insert_rowid(db_);
    }
    static void Testo(sqlite3_stmt* s, int n, const QByteArray& testo) {
        // SQLite copies the text at once, so a temporary may be passed.
        sqlite3_bind_text(s, n, testo.constData(), int(testo.size()), SQLITE_TRANSIENT);
    }

    sqlite3_int64 Condominio() {
        // ABC is the start of the structure's keys: ABC/A for building A, ABC/A/B for its
        // staircase B.
        Exec(QStringLiteral("INSERT INTO Ana_Condominio ([Id Amministratore], [Codice condominio], %1, Condominio) "
                            "VALUES (1, 'ABC', 'ABC', 'Bench')")
                 .arg(QString::fromUtf8(origine_))
                 .toUtf8());
        return sqlite3_last_insert_rowid(db_);
    }
    sqlite3_int64 Palazzina(sqlite3_int64 condominio, const QByteArray& codice) {
        sqlite3_stmt* s = palazzina_;
        sqlite3_bind_int64(s, 1, condominio);
        Testo(s, 2, codice);
        return Esegui(s);
    }
    sqlite3_int64 Scala(sqlite3_int64 palazzina, const QByteArray& codice, const QByteArray& chiave) {
        sqlite3_stmt* s = scala_;
        sqlite3_bind_int64(s, 1, palazzina);
        Testo(s, 2, codice);
        Testo(s, 3, chiave);
        return Esegui(s);
    }
    sqlite3_int64 Unita(sqlite3_int64 scala, int codice, const QByteArray& interno, const QByteArray& chiave) {
        sqlite3_stmt* s = unita_;
        sqlite3_bind_int64(s, 1, scala);
        sqlite3_bind_int(s, 2, codice);
        Testo(s, 3, interno);
        Testo(s, 4, chiave);
        return Esegui(s);
    }
    // A new person of the condominium, with the next code, tied to the unit.
    void Persona(sqlite3_int64 condominio, sqlite3_int64 unita, const QString& nome, bool proprietario, bool residente,
                 int codiceLegame) {
        sqlite3_bind_int64(persona_, 1, condominio);
        sqlite3_bind_int(persona_, 2, ++codicePersona_);
        Testo(persona_, 3, nome.toUtf8());
        sqlite3_bind_int64(legame_, 1, unita);
        // The person is inserted while the tie is being bound, since the tie needs the new key.
        // The persons' codes start at 1 and go on from unit to unit.
        sqlite3_bind_int64(legame_, 2, Esegui(persona_));
        // The yes/no fields take -1 for yes and 0 for no.
        sqlite3_bind_int(legame_, 3, proprietario ? -1 : 0);
        sqlite3_bind_int(legame_, 4, residente ? -1 : 0);
        sqlite3_bind_int(legame_, 5, codiceLegame);
        Esegui(legame_);
    }
    sqlite3_int64 Misuratore(sqlite3_int64 unita) {
        sqlite3_bind_int64(misuratore_, 1, unita);
        return Esegui(misuratore_);
    }

private:
    sqlite3* db_;
    const char* origine_;
    std::map<QByteArray, sqlite3_stmt*> preparati_;
    sqlite3_stmt* palazzina_;
    sqlite3_stmt* scala_;
    sqlite3_stmt* unita_;
    sqlite3_stmt* persona_;
    sqlite3_stmt* legame_;
    sqlite3_stmt* misuratore_;
    int codicePersona_ = 0;
};

}  // namespace import_bench
