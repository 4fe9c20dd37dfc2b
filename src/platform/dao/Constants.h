#pragma once

// The engine's constants, with the values the program stores and compares.
namespace dao {

enum RecordsetType { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4, dbOpenForwardOnly = 8 };

// Options of OpenRecordset and Execute.
enum RecordsetOption { dbDenyWrite = 1, dbReadOnly = 4, dbAppendOnly = 8, dbFailOnError = 128, dbSeeChanges = 512 };

enum DataType {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,  // 16-bit
    dbLong = 4,
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbText = 10,
    dbMemo = 12,
};

enum FieldAttribute { dbFixedField = 1, dbVariableField = 2, dbAutoIncrField = 16, dbUpdatableField = 32 };

enum EditMode { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

}  // namespace dao
