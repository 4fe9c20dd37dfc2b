/*
 * Runs pdftotext on a file and returns what it writes to standard output, decoded as UTF-8.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <gtest/gtest.h>

QString ReadPdfText(const QString& path) {
    QProcess reader;
    reader.start(QStringLiteral(HYDROVA_PDFTOTEXT), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                                      QStringLiteral("-")});
    // A reader that never started also ends up here, since waitForFinished then returns false; the
    // limit is one minute.
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext " << path.toStdString() << ": " << reader.errorString().toStdString() << " "
                      << reader.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}
