// The program's collation, like() and Jet functions as a loadable extension of
// the stock sqlite3 tool, so that the program's files can be read, counted and
// checked there: every text column is declared with the collation, which no
// other tool knows.
//
//   sqlite3 -cmd '.load build/bin/hydtext' ~/calvira/Hydrova.MDB
//
// The same registration the program runs on each of its connections runs here.
#include "platform/dao/SqlFunctions.h"

#include <sqlite3.h>

namespace {

// Taken before sqlite3ext.h turns every SQLite name into a call through the
// host's table: this is the SQLite library the registration code calls.
int (*const kLinkedLibrary)() = &sqlite3_libversion_number;

}  // namespace

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

extern "C" int sqlite3_hydtext_init(sqlite3* db, char** error, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    // The registration code calls the system's SQLite library directly. A host
    // built with a SQLite of its own (statically linked) would get functions
    // that work on the wrong library's structures: refuse to load there.
    if (api->libversion_number != kLinkedLibrary) {
        *error = sqlite3_mprintf("hydtext: this program does not use the system SQLite library");
        return SQLITE_ERROR;
    }
    dao::RegisterSqlFunctions(db);
    return SQLITE_OK;
}
