#pragma once
#include "import/run/Passi.h"

#include <QList>

// The order of the steps of one condominium, as the run walks it (the table
// in Passi.h).
namespace imports {

struct Voce {
    enum Cosa {
        Check,       // the window processes its events; the run stops once interrupted
        Bar,         // one step of the general bar
        Estensione,  // the extension of the condominium's files
        Righe,       // the condominium's report rows
        Elimina,     // the earlier copy deleted, then the pause
        Esegui,      // a registered step
    };
    Cosa cosa;
    Passo passo = Passo::Importa_Condominio;
};

const QList<Voce>& Tabella(Tipo tipo);
// The bar steps of one condominium: 4 for DORVA5, 6 for HYDROVA5.
int PassiPerCondominio(Tipo tipo);
// The keys a step yields; a step that leaves one of them empty has failed.
QList<QString Importazione::*> Chiavi(Passo passo);

}  // namespace imports
