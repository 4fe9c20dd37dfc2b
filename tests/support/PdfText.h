#pragma once
#include <QString>

// The text of a PDF file as pdftotext reads it back, as another program reads
// the file; a failure of the reader fails the running test and gives "".
QString ReadPdfText(const QString& path);
