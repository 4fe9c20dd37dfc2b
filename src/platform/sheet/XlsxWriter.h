#pragma once
#include "platform/RunTimeError.h"
#include "platform/sheet/Workbook.h"

namespace sheet {

// A workbook that could not be written: the file's folder cannot be made or
// written, or the library refused the content.
class SheetError : public platform::RunTimeError {
public:
    using RunTimeError::RunTimeError;
};

// The number and text the user is shown for a file that cannot be written.
inline constexpr long kFileAccessError = 75;

// Writes the workbook as an .xlsx file at path (its folder is made when
// missing), replacing any file there, whole or not at all. Throws SheetError,
// or the disk's error of platform/files/WholeFile.h when the file cannot be
// written: any file there is then left as it was.
void WriteXlsx(const Workbook& book, const QString& path);

}  // namespace sheet
