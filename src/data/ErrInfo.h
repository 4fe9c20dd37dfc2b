#pragma once
#include "platform/ObjectPtr.h"

#include <QString>

#include <exception>

// What a trapping procedure knows of the run-time error it is handling.
namespace data {

struct ErrInfo {
    qint32 Number = 0;
    QString Description;
    QString Source;  // the component that raised it: "DAO.Workspace", or the program itself
    qint32 Line = 0; // the failing line when known, else 0
    QString Detail{};  // what the library underneath said: written to the log, never shown
};

// The source of errors the program raises itself.
inline const QString& kProgramSource = platform::kProgramSource;

// The run-time errors of the program's own file and folder work, numbered and
// worded as the old run time numbered them.
namespace errs {
inline constexpr qint32 InvalidProcedureCall = 5;
inline constexpr qint32 Overflow = 6;
inline constexpr qint32 OutOfMemory = 7;
inline constexpr qint32 DivisionByZero = 11;
inline constexpr qint32 InternalError = 51;
inline constexpr qint32 FileNotFound = 53;
inline constexpr qint32 FileAlreadyExists = 58;
inline constexpr qint32 DiskFull = 61;
inline constexpr qint32 InputPastEndOfFile = 62;
inline constexpr qint32 PermissionDenied = 70;
inline constexpr qint32 PathFileAccessError = 75;
inline constexpr qint32 PathNotFound = 76;
inline constexpr qint32 ObjectVariableNotSet = platform::kObjectVariableNotSet;
}  // namespace errs

// An error the program raises itself, carrying its number, text and source.
class ProgramError : public platform::RunTimeError {
public:
    explicit ProgramError(ErrInfo info);
    const ErrInfo& Info() const { return info_; }

private:
    ErrInfo info_;
};

// Raises a program error with the standard text of its number.
[[noreturn]] void Raise(qint32 number, const QString& detail = {});

// The standard text of a program error number ("Impossibile trovare il file").
QString ErrorText(qint32 number);

// What an exception in flight carries: every run-time error of the program's
// layers (data, report, the program's own) keeps its number, description,
// source and detail; anything else becomes an internal error with its message.
ErrInfo ErrorOf(std::exception_ptr error);

}  // namespace data
