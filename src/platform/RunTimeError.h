#pragma once
#include <QString>

#include <stdexcept>

namespace platform {

// The source of the errors the program raises itself.
inline const QString kProgramSource = QStringLiteral("Hydrova");

// The one family of run-time errors of every layer (the data layer, the report
// layer, the program itself): a number, the Italian text the user is shown,
// the component that raised it, and what the library underneath said, which
// is for the error log only ("UNIQUE constraint failed: ...").
class RunTimeError : public std::runtime_error {
public:
    RunTimeError(long number, const QString& description, const QString& source, const QString& detail = {})
        : std::runtime_error(QStringLiteral("%1: %2").arg(number).arg(description).toStdString()),
          number_(number), description_(description), source_(source), detail_(detail) {}

    long Number() const { return number_; }
    const QString& Description() const { return description_; }
    const QString& Source() const { return source_; }
    const QString& Detail() const { return detail_; }

private:
    long number_;
    QString description_;
    QString source_;
    QString detail_;
};

}  // namespace platform
