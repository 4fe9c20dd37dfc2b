#pragma once
#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <QTextDocument>

// The reference the report benches measure against: the same content as HTML,
// laid out by Qt's rich-text engine and written to a PDF file.
inline void PrintHtml(const QString& html, const QString& path, const QPageLayout& layout) {
    QTextDocument doc;
    doc.setHtml(html);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(layout);
    doc.print(&printer);
}
