#pragma once

#include <QString>

// The same reports as the samples, laid out and printed to PDF by Qt's own
// rich-text engine (QTextDocument + QPrinter): the reference the benchmark
// compares our layer with.
namespace reference {

void BillsPdf(int count, const QString& path);
void SummaryPdf(int pages, const QString& path);

// The pages of a PDF written, read back from the file: outside the timed
// work, so that the reference is timed for laying out and writing only.
int PdfPages(const QString& path);

}  // namespace reference
