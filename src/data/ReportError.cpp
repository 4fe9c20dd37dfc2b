/*
 * Hands the unpacked exception to the shared handler in dialog mode, with no extra message.
 */
#include "data/ReportError.h"

#include "data/ErrInfo.h"
#include "data/Errore.h"

namespace data {

short ReportError(const QString& Contesto, std::exception_ptr error) {
    return ObjErrore().Intercetta(Contesto, kDisplayDialog, QString(), ErrorOf(error));
}

}  // namespace data
