/*
 * Finds the configuration file in the chosen folder and turns its items into the three folders of
 * the archive. The reads share one reader, so the order of the steps is the order of the items in
 * the file: data, program, auxiliary.
 */
#include "import/readers/Configurazione.h"

#include "data/Steps.h"
#include "import/archive/ConfigPath.h"
#include "import/archive/Folders.h"
#include "import/archive/TextReader.h"
#include "platform/dialogs/DialogService.h"

#include <optional>

namespace imports {

void FileMancante(const QString& manca) {
    dialogs::MsgBox(QStringLiteral("ATTENZIONE!\nNon è stato possibile individuare il file") + manca, dialogs::Buttons::Ok,
                    dialogs::Icon::Critical);
}

bool LeggiPercorsi(Percorsi& percorsi, const QString& nome, const QString& manca, bool ShowMessage) {
    // A copy is needed because PathProgramma is overwritten by the second item, while the third
    // must still be mapped under the chosen folder.
    const QString scelta = percorsi.PathProgramma;
    const auto file = archive::FindFile(scelta, nome);
    if (!file) {
        if (ShowMessage) FileMancante(manca);
        return false;
    }
    // Every folder starts again from the chosen one: an item the file lacks
    // must not leave a folder of the archive read before.
    percorsi = {scelta, scelta, scelta};
    std::optional<archive::TextReader> conf;
    const auto read = [&](QString& path) {
        // The reader exists only once the first step has succeeded; without it the folder keeps
        // the chosen one.
        if (!conf) return;
        if (const auto item = conf->NextItem()) path = archive::ConfigFolder(*item, scelta);
    };
    return data::RunSteps({QStringLiteral("ReadPath")},
                          {[&] { conf.emplace(archive::ReadArchiveFile(*file)); }, [&] { read(percorsi.PathDati); },
                           [&] { read(percorsi.PathProgramma); }, [&] { read(percorsi.PathAusiliario); }})
        == data::StepsEnd::Completed;
}

}  // namespace imports
