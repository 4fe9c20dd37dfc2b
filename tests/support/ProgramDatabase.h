#pragma once
#include "platform/dao/Database.h"
#include "platform/dao/Variant.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// Fresh copies of the shipped Hydrova.MDB and HydrovaU.Mdb, opened as the
// program's main and per-installation databases, the main one also in the
// program's workspace (with every right, the data
// folder theirs) for as long as the object lives, and small writers that seed
// the condominium structure row by row.
class ProgramDatabase {
public:
    ProgramDatabase();
    ~ProgramDatabase();
    ProgramDatabase(const ProgramDatabase&) = delete;
    ProgramDatabase& operator=(const ProgramDatabase&) = delete;

    const QString& path() const { return path_; }
    dao::Database& db() const { return *db_; }
    const std::shared_ptr<dao::Database>& shared() const { return db_; }

    // Runs an INSERT with "?" parameters and returns the new row's counter as text.
    QString insert(const QString& table, const QStringList& fields, const std::vector<dao::Variant>& values);
    // The first field of the first row, Null when there is none.
    dao::Variant value(const QString& sql) const;
    int count(const QString& table, const QString& where = QString()) const;

    QString addAdministrator(int code, const QString& shortName);
    QString addCondominio(const QString& idAmministratore, const QString& code, const QString& name = QString());
    QString addPalazzina(const QString& idCondominio, const QString& code);
    QString addScala(const QString& idPalazzina, const QString& code);
    QString addUnit(const QString& idScala, int code);
    // A person of the condominium; no first name when it is empty.
    QString addPerson(const QString& idCondominio, int code, const QString& cognome, const QString& nome = QString());
    // A person's tie to a unit as owner and/or resident, with its share (Null
    // for none) and its period (a null date for an open end).
    QString addTie(const QString& idUnita, const QString& idAnagrafica, bool owner, bool resident,
                   const dao::Variant& share, const QDate& start = {}, const QDate& end = {});
    // A general meter of the condominium, with a water supplier of its own.
    QString addGeneralMeter(const QString& idCondominio);

private:
    QTemporaryDir dir_;
    QString path_;
    std::shared_ptr<dao::Database> db_;
    QString previousFolder_;
};
