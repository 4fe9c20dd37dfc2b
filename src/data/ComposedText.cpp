/*
 * Cuts a composed text to its field's size and announces the cut through the main window.
 */
#include "data/ComposedText.h"

#include "data/MainWindowLink.h"

namespace data {

QString FittedToField(const QString& composed, int size) {
    if (size <= 0 || composed.size() <= size) return composed;
    MainWindow().ShowCutNotice(platform::TextCutNotice(size));
    return composed.left(size);
}

}  // namespace data
