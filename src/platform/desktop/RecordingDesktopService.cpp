/*
 * Turns each desktop call into a Request and passes it to record, which stores it and gives the
 * common answer.
 */
#include "platform/desktop/RecordingDesktopService.h"

namespace desktop {

bool RecordingDesktopService::openFile(const QString& path) { return record({Kind::OpenFile, path, {}}); }

bool RecordingDesktopService::startDetached(const QString& program, const QStringList& arguments) {
    return record({Kind::StartDetached, program, arguments});
}

bool RecordingDesktopService::printWidget(QWidget& widget) { return record({Kind::PrintWidget, {}, {}, &widget}); }

bool RecordingDesktopService::openHelp(const QString& page) { return record({Kind::OpenHelp, page, {}}); }

bool RecordingDesktopService::record(Request request) {
    // Stored whatever the answer, so refused requests are listed too; succeeds is read at each
    // call and may change between requests.
    requests_.push_back(std::move(request));
    return succeeds;
}

}  // namespace desktop
