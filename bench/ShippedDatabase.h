#pragma once
#include "data/frmDatabase.h"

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
