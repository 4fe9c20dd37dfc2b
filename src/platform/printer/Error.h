#pragma once

#include <QString>
#include <stdexcept>

namespace printer {

// A failure of the report-document layer, with the number the callers' error
// handler shows (380 invalid property value, 5 invalid call, 75 file access).
class Error : public std::runtime_error {
public:
    Error(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

    int number() const { return number_; }
    QString description() const { return description_; }

private:
    int number_;
    QString description_;
};

enum ErrorNumber { InvalidCall = 5, FileAccess = 75, InvalidValue = 380 };

}  // namespace printer
