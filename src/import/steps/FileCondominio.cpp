/*
 * Finds the folder by the import's Codice first, then the file inside it; without a folder no file
 * is looked for.
 */
#include "import/steps/FileCondominio.h"

#include "import/archive/Folders.h"

namespace imports {

std::optional<QString> FileCondominio(const Importazione& imp, const QString& nome) {
    const auto cartella = archive::FindFolder(imp.PathDati(), imp.Codice);
    if (!cartella) return std::nullopt;
    return archive::FindFile(*cartella, nome + QLatin1Char('.') + imp.Estensione);
}

}  // namespace imports
