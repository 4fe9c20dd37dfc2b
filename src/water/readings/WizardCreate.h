#pragma once
#include <QString>

// The writing half of the new-condominium wizard, apart from its window.
namespace water {

struct NewCondominio {
    QString IdAmministratore;  // "" creates the administrator below
    QString Amministratore;
    QString CodiceCondominio;
    QString Condominio;
    QString Indirizzo;
};

struct CreatedIds {
    QString IdAmministratore;
    QString IdCondominio;
};

// Creates the administrator (when none is given) and the condominium in one
// transaction of the database window's workspace, stamping SysUtente and
// SysDataOra; a failure rolls the whole creation back and raises. Without the
// program's databases open it raises 3420 and writes nothing.
CreatedIds Wizard_AddNew(const NewCondominio& what);

}  // namespace water
