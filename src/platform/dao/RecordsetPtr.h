#pragma once
#include "platform/ObjectPtr.h"

namespace dao {

class Recordset;

// What OpenRecordset and Clone return: owns the record set, and raises 91 when
// used while none was opened into it.
using RecordsetPtr = platform::ObjectPtr<Recordset>;

}  // namespace dao
