#pragma once
#include "data/Steps.h"
#include "import/archive/ConfigPath.h"
#include "import/archive/Folders.h"

#include <QList>
#include <QString>

namespace imports {

// The ReadCondo of both imports: a condominium per subfolder of the data
// folder, made by `nuovo` from the folder's name, whose file `nome`.<extension>
// in that folder `leggi` reads when it is there. False when the user ends a
// failing read with "Termina".
template <class Condominio>
bool LeggiCondomini(const QString& dati, const QString& nome, QList<Condominio>& condomini,
                    Condominio (*nuovo)(const QString&), void (*leggi)(const QString&, Condominio&)) {
    condomini.clear();
    for (const QString& cartella : archive::Subfolders(dati)) condomini << nuovo(cartella);
    for (Condominio& c : condomini) {
        const auto cartella = archive::FindFolder(dati, c.Codice.trimmed());
        const auto file = cartella ? archive::FindFile(*cartella, nome + QLatin1Char('.') + archive::Estensione(c.Codice))
                                   : std::nullopt;
        if (file && data::RunSteps({QStringLiteral("ReadCondo")}, {[&] { leggi(*file, c); }}) == data::StepsEnd::Left)
            return false;
    }
    return true;
}

}  // namespace imports
