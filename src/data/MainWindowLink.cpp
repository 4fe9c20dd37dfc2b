#include "data/MainWindowLink.h"

namespace data {

namespace {
MainWindowLink* installed = nullptr;
}

MainWindowLink& MainWindow() {
    static MainWindowLink none;
    return installed ? *installed : none;
}

MainWindowLink* SetMainWindow(MainWindowLink* link) {
    MainWindowLink* previous = installed;
    installed = link;
    return previous;
}

}  // namespace data
