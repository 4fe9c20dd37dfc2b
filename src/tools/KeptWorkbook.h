#pragma once
#include "platform/sheet/Workbook.h"

#include <QString>

#include <memory>

namespace tools {

// The workbook of the spreadsheet exports, kept for the whole run: the first
// export makes it, each later one adds a sheet and writes the whole book to a
// new file of Folder; an interrupted or failed export drops it.
struct KeptWorkbook {
    std::unique_ptr<sheet::Workbook> ObjExcelSheet;
    QString Folder;
};

// The per-user folder the exports are written to: "Esportazioni" in the program folder.
QString DefaultExportFolder();

// A file name in the folder that no file bears yet, after the program and the time.
QString NewExportFile(const QString& folder);

}  // namespace tools
