#pragma once
#include "platform/desktop/DesktopService.h"

namespace forms {

// The desktop service of the running program. No command line is ever built:
// files and help pages go to the desktop as local file URLs, programs are
// started with their arguments as a list, so no text can be read as a command.
class QtDesktopService : public desktop::DesktopService {
public:
    bool openFile(const QString& path) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
    bool printWidget(QWidget& widget) override;
    bool openHelp(const QString& page) override;
};

}  // namespace forms
