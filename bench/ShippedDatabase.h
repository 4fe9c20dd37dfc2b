#pragma once
#include "data/frmDatabase.h"
#include "platform/dao/Connection.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// A writable copy of the shipped main database in the folder given. The run
// stops when HYDROVA_SHARE_DIR does not name the folder of the shipped files.
inline QString ShippedDatabaseCopy(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("Hydrova.MDB"));
    if (!QFile::copy(data::frmDatabase::ShippedDb(), path)) {
        std::fprintf(stderr, "No shipped database at %s: set HYDROVA_SHARE_DIR\n",
                     qPrintable(data::frmDatabase::ShippedDb()));
        std::exit(1);
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// Administrator 1, condominium 1 with building 1 ("A"), and general meter 1 of
// supplier 1 ("ACEA"): what every bench over a condominium's water data needs first.
inline void SeedGeneralMeter(dao::Connection& c) {
    c.exec(QStringLiteral("INSERT INTO [Ana_Amministratore] ([Codice amministratore]) VALUES (1)"));
    c.exec(QStringLiteral("INSERT INTO [Ana_Condominio] ([Id Amministratore], [Codice condominio]) VALUES (1, 'C01')"));
    c.exec(QStringLiteral("INSERT INTO [Ana_Palazzina] ([Id Condominio], [Codice palazzina]) VALUES (1, 'A')"));
    c.exec(QStringLiteral("INSERT INTO [Ana_Fornitore] ([Ragione sociale], [Fornitore]) VALUES ('ACEA', 'ACEA')"));
    c.exec(QStringLiteral("INSERT INTO [Hyd_Fornitore] ([Id Fornitore]) VALUES (1)"));
    c.exec(QStringLiteral("INSERT INTO [Hyd_Misuratore generale] ([Id Condominio], [Id Fornitore]) VALUES (1, 1)"));
}
