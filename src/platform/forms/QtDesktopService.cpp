#include "platform/forms/QtDesktopService.h"

#include "platform/forms/HelpWindow.h"
#include "platform/settings/Paths.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>
#include <algorithm>

namespace forms {

namespace {

// Whether the desktop has a program for the file's type, asked as the
// desktop's opener asks it. The opener itself starts in the background and
// says nothing when no program takes the file, so the question comes first;
// with no way to ask, the opener's own answer stands.
bool DesktopHasProgramFor(const QString& path) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return true;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QMimeDatabase().mimeTypeForFile(path).name()});
    if (!query.waitForFinished(5000)) return true;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

bool QtDesktopService::openFile(const QString& path) {
    // A missing file would only make the desktop's program report it.
    if (!QFileInfo(path).isFile() || !DesktopHasProgramFor(path)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktopService::startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

bool QtDesktopService::printWidget(QWidget& widget) {
    if (printFile_.isEmpty() && QPrinterInfo::defaultPrinter().isNull()) return false;
    QPrinter printer(QPrinter::HighResolution);
    if (!printFile_.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile_);
    }
    const QPixmap image = widget.grab();
    QPainter painter;
    if (image.isNull() || !painter.begin(&printer)) return false;
    // The window at its size on screen, shrunk only when the page is smaller.
    const QRect page = painter.viewport();
    const double scale = std::min({printer.resolution() / double(widget.logicalDpiX()),
                                   page.width() / double(image.width()), page.height() / double(image.height())});
    painter.scale(scale, scale);
    painter.drawPixmap(0, 0, image);
    return painter.end();
}

// The help is shown by the program itself: it needs no desktop browser.
bool QtDesktopService::openHelp(const QString& page) {
    const QString file = settings::JoinPath(settings::JoinPath(settings::ShareFolder(), QStringLiteral("help")), page);
    return QFileInfo(file).isFile() && ProgramHelpWindow().ShowPage(file);
}

}  // namespace forms
