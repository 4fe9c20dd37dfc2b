/*
 * Asks for a save path in three trapped steps: fill the request, show the dialog, remember the
 * folder. The steps share request and result by reference, so each relies on what the one before
 * it stored.
 */
#include "data/ShowSaveFile.h"

#include "data/Steps.h"
#include "platform/dialogs/DialogService.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Store.h"

#include <QFileInfo>

namespace data {

namespace {

const QString kNewName = QStringLiteral("Nuovo");

QString Filter(const QString& extension) {
    if (extension.isEmpty()) return QStringLiteral("Tutti i file (*.*)");
    return QStringLiteral("File (*.%1)").arg(extension);
}

}  // namespace

QString ShowSaveFile(const QString& name, const QString& extension) {
    // The extension is part of the key, so each kind of file remembers its own folder.
    const QString key = settings::keys::ShowSaveFile + extension;
    QString result;
    dialogs::FileRequest request;
    // For C:/Dati/a.pdf the last step cuts the 5 characters of a.pdf and one separator, storing
    // C:/Dati.
    RunSteps({QStringLiteral("ShowSaveFile")},
             {[&] {
                  request.folder = settings::GetSetting(key);
                  request.fileName = name.isEmpty() ? kNewName : name;
                  request.defaultSuffix = extension;
                  request.filter = Filter(extension);
              },
              [&] { result = dialogs::Dialogs().saveFile(request); },
              [&] {
                  // The path less its last part and the separator before it.
                  if (!result.isEmpty())
                      settings::SaveSetting(key, result.left(result.size() - QFileInfo(result).fileName().size() - 1));
              }});
    return result;
}

}  // namespace data
