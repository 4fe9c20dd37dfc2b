#include "data/ErrInfo.h"

#include "platform/dao/DaoError.h"

#include <QHash>
#include <new>

namespace data {

ProgramError::ProgramError(ErrInfo info)
    : std::runtime_error(QStringLiteral("%1: %2").arg(info.Number).arg(info.Description).toStdString()),
      info_(std::move(info)) {}

QString ErrorText(qint32 number) {
    static const QHash<qint32, QString> texts = {
        {errs::OutOfMemory, QStringLiteral("Memoria esaurita")},
        {errs::InternalError, QStringLiteral("Errore interno")},
        {errs::FileNotFound, QStringLiteral("Impossibile trovare il file")},
        {errs::FileAlreadyExists, QStringLiteral("File già esistente")},
        {errs::DiskFull, QStringLiteral("Disco pieno")},
        {errs::PermissionDenied, QStringLiteral("Autorizzazione negata")},
        {errs::PathFileAccessError, QStringLiteral("Errore di accesso al percorso/file")},
        {errs::PathNotFound, QStringLiteral("Impossibile trovare il percorso")},
    };
    return texts.value(number, QStringLiteral("Errore definito dall'applicazione o dall'oggetto"));
}

void Raise(qint32 number, const QString& detail) {
    QString text = ErrorText(number);
    if (!detail.isEmpty()) text += QStringLiteral(": ") + detail;
    throw ProgramError({number, text, kProgramSource, 0});
}

ErrInfo ErrorOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ProgramError& e) {
        return e.Info();
    } catch (const dao::DaoError& e) {
        return {static_cast<qint32>(e.Number()), e.Description(), e.Source(), 0};
    } catch (const std::bad_alloc&) {
        return {errs::OutOfMemory, ErrorText(errs::OutOfMemory), kProgramSource, 0};
    } catch (const std::exception& e) {
        return {errs::InternalError, QString::fromLocal8Bit(e.what()), kProgramSource, 0};
    } catch (...) {
        return {errs::InternalError, ErrorText(errs::InternalError), kProgramSource, 0};
    }
}

}  // namespace data
