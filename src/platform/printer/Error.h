#pragma once

#include "platform/RunTimeError.h"

#include <QString>

namespace printer {

// A failure of the report-document layer, with the number the callers' error
// handler shows (380 invalid property value, 5 invalid call, 75 file access).
class Error : public platform::RunTimeError {
public:
    Error(int number, const QString& description, const QString& source = QStringLiteral("Printer"))
        : RunTimeError(number, description, source) {}
};

enum ErrorNumber { InvalidCall = 5, FileAccess = 75, InvalidValue = 380 };

}  // namespace printer
