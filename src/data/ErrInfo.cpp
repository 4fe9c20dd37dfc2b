/*
 * Builds the program's run-time errors and reads them back. Raise takes the text from ErrorText
 * and throws a ProgramError around a full ErrInfo; ErrorOf goes the other way, sorting a caught
 * exception by type into an ErrInfo that can be shown and logged.
 */
#include "data/ErrInfo.h"

#include <QHash>
#include <new>

namespace data {

// The base class is initialised before info_, so it reads the fields before info is moved from.
// Line is not passed to the base and is reachable only through Info().
ProgramError::ProgramError(ErrInfo info)
    : RunTimeError(info.Number, info.Description, info.Source, info.Detail), info_(std::move(info)) {}

QString ErrorText(qint32 number) {
    static const QHash<qint32, QString> texts = {
        {errs::InvalidProcedureCall, QStringLiteral("Chiamata di routine o argomento non validi")},
        {errs::Overflow, QStringLiteral("Overflow")},
        {errs::OutOfMemory, QStringLiteral("Memoria esaurita")},
        {errs::DivisionByZero, QStringLiteral("Divisione per zero")},
        {errs::InternalError, QStringLiteral("Errore interno")},
        {errs::FileNotFound, QStringLiteral("Impossibile trovare il file")},
        {errs::FileAlreadyExists, QStringLiteral("File già esistente")},
        {errs::DiskFull, QStringLiteral("Disco pieno")},
        {errs::InputPastEndOfFile, QStringLiteral("Input oltre la fine del file")},
        {errs::PermissionDenied, QStringLiteral("Autorizzazione negata")},
        {errs::PathFileAccessError, QStringLiteral("Errore di accesso al percorso/file")},
        {errs::PathNotFound, QStringLiteral("Impossibile trovare il percorso")},
        {errs::ObjectVariableNotSet, platform::ObjectVariableNotSetText()},
    };
    // A number that is not in the table gets the general application-defined text, not an empty
    // one.
    return texts.value(number, QStringLiteral("Errore definito dall'applicazione o dall'oggetto"));
}

void Raise(qint32 number, const QString& detail) {
    QString text = ErrorText(number);
    // Number 53 with detail "a.txt" reads "Impossibile trovare il file: a.txt".
    if (!detail.isEmpty()) text += QStringLiteral(": ") + detail;
    throw ProgramError({number, text, kProgramSource, 0});
}

ErrInfo ErrorOf(std::exception_ptr error) {
    try {
        // The pointer must not be null, as rethrowing a null one is undefined. ProgramError is
        // caught before its base RunTimeError, which would lose the line, and bad_alloc before
        // std::exception, which would turn it into an internal error.
        std::rethrow_exception(error);
    } catch (const ProgramError& e) {
        return e.Info();
    } catch (const platform::RunTimeError& e) {
        return {static_cast<qint32>(e.Number()), e.Description(), e.Source(), 0, e.Detail()};
    } catch (const std::bad_alloc&) {
        return {errs::OutOfMemory, ErrorText(errs::OutOfMemory), kProgramSource, 0};
    } catch (const std::exception& e) {
        // The library's words (often English) are for the log; the user reads the number's text.
        return {errs::InternalError, ErrorText(errs::InternalError), kProgramSource, 0, QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return {errs::InternalError, ErrorText(errs::InternalError), kProgramSource, 0};
    }
}

}  // namespace data
