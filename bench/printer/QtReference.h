#pragma once

#include <QString>

// The same reports as the samples, laid out and printed to PDF by Qt's own
// rich-text engine (QTextDocument + QPrinter): the reference the benchmark
// compares our layer with.
namespace reference {

// Each returns the pages of the PDF it wrote.
int BillsPdf(int count, const QString& path);
int SummaryPdf(int pages, const QString& path);

}  // namespace reference
