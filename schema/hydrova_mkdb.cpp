// hydrova_mkdb <database> <file.sql>...
// Creates the database from the SQL files, run in the order given.
#include "schema/SchemaBuild.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <database> <file.sql>...\n", argv[0]);
        return 2;
    }
    QStringList files;
    for (int i = 2; i < argc; ++i) files << QString::fromLocal8Bit(argv[i]);
    try {
        schema::BuildDatabase(QString::fromLocal8Bit(argv[1]), files);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
