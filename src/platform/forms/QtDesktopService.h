#pragma once
#include "platform/desktop/DesktopService.h"

#include <utility>

namespace forms {

// The desktop service of the running program. No command line is ever built:
// files and help pages go to the desktop as local file URLs, programs are
// started with their arguments as a list, so no text can be read as a command.
class QtDesktopService : public desktop::DesktopService {
public:
    // Printing goes to the default printer, or, when a file is given, into
    // that PDF file instead (where a test looks at what was printed).
    explicit QtDesktopService(QString printFile = {}) : printFile_(std::move(printFile)) {}

    bool openFile(const QString& path) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
    bool printWidget(QWidget& widget) override;
    bool openHelp(const QString& page) override;

private:
    QString printFile_;
};

}  // namespace forms
