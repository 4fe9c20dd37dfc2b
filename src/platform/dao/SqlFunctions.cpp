#include "platform/dao/SqlFunctions.h"

#include "platform/dao/JetText.h"
#include "platform/dao/SqlFunctionsValues.h"

#include <sqlite3.h>

#include <string_view>

namespace dao {
namespace {

int CompareHydText(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return jet::CompareText(std::string_view(static_cast<const char*>(a), std::size_t(lengthA)),
                            std::string_view(static_cast<const char*>(b), std::size_t(lengthB)));
}

}  // namespace

void RegisterSqlFunctions(sqlite3* db) {
    sqlite3_create_collation(db, kTextCollation, SQLITE_UTF8, nullptr, CompareHydText);
    // Translated SQL quotes every name in double quotes: a misspelt name must
    // fail as an unknown column, never read back as a string.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlfn::RegisterTextFunctions(db);
    sqlfn::RegisterDateFunctions(db);
    sqlfn::RegisterNumberFunctions(db);
    sqlfn::RegisterFormatFunction(db);
    sqlfn::RegisterArithmeticFunctions(db);
}

}  // namespace dao
