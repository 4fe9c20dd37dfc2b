#pragma once

#include "platform/dao/Constants.h"

#include <vector>

// The tables of the two shipped databases as the program uses them: every
// field it reads or writes, the kind of value the field holds, the text sizes
// that windows, the wizard and the imports depend on, and the keys.
namespace schematest {

enum class Kind {
    Counter,  // long, filled by the database, never reused
    Long,     // a long, mostly another table's key
    Integer,  // 16-bit whole number
    Whole,    // a whole number of either size
    Double,
    Decimal,  // a number with decimals
    Money,
    Number,   // any number
    Text,     // text of a fixed maximum size
    AnyText,  // text or memo
    Memo,     // text of several lines
    YesNo,
    Date,
};

struct ExpectedField {
    const char* name;
    Kind kind;
    int size = 0;     // text: the exact size, when it is fixed
    int atLeast = 0;  // text: what the wizard or the imports write into it
};

struct ExpectedTable {
    const char* name;
    std::vector<const char*> key;     // primary key fields, in order
    std::vector<ExpectedField> fields;
    std::vector<const char*> unique;  // a further unique pair, when there is one
};

const std::vector<ExpectedTable>& MainTables();          // Hydrova.MDB
const std::vector<ExpectedTable>& InstallationTables();  // HydrovaU.Mdb

// Whether a field of the given DAO type has the expected kind.
bool KindAccepts(Kind kind, int daoType, bool autoIncrement);

}  // namespace schematest
