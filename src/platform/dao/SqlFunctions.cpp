#include "platform/dao/SqlFunctions.h"

#include "platform/dao/JetText.h"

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
}

}  // namespace dao
