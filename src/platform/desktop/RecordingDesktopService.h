#pragma once
#include "platform/Installable.h"
#include "platform/desktop/DesktopService.h"

#include <vector>

namespace desktop {

// The desktop service of the tests. It takes the program's service's place while
// it lives, records every request in order and does nothing on the desktop; each
// request is answered with succeeds (true unless the test says otherwise).
class RecordingDesktopService : public DesktopService {
public:
    enum class Kind { OpenFile, StartDetached, PrintWidget, OpenHelp };

    struct Request {
        Kind kind;
        QString target;  // the file, program or help page
        QStringList arguments;
        const QWidget* widget = nullptr;  // the window printed

        bool operator==(const Request&) const = default;
    };

    bool openFile(const QString& path) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
    bool printWidget(QWidget& widget) override;
    bool openHelp(const QString& page) override;

    const std::vector<Request>& requests() const { return requests_; }

    bool succeeds = true;

private:
    bool record(Request request);

    std::vector<Request> requests_;
    platform::Installation<DesktopService> installation_{SetDesktop, this};
};

}  // namespace desktop
