#include "platform/forms/QtDesktopService.h"

#include "platform/settings/Paths.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QUrl>
#include <QWidget>
#include <algorithm>

namespace forms {

bool QtDesktopService::openFile(const QString& path) {
    // A missing file would only make the desktop's program report it.
    if (!QFileInfo(path).isFile()) return false;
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

bool QtDesktopService::openHelp(const QString& page) {
    return openFile(settings::JoinPath(settings::JoinPath(settings::ShareFolder(), QStringLiteral("help")), page));
}

}  // namespace forms
