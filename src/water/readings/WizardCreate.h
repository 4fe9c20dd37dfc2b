#pragma once
#include <QString>

#include <functional>
#include <vector>

// The writing half of the new-condominium wizard, apart from its window.
namespace water {

// A staircase row of the wizard: building and staircase codes, its number of
// units and whether those units have water meters.
struct ScalaRow {
    QString Palazzina;
    QString Scala;
    int UnitaImmobiliari = 0;
    bool Misuratori = true;
};

// A unit row: the key (building code and staircase code), its Interno and
// its owner's names.
struct UnitaRow {
    QString PalazzinaScala;
    int Interno = 0;
    QString Cognome;
    QString Nome;
};

// Everything the five steps collected.
struct NewCondominio {
    QString IdAmministratore;  // "" creates the administrator below
    QString Cognome;
    QString Nome;
    QString Amministratore;
    QString CodiceCondominio;
    QString Condominio;
    QString Indirizzo;
    QString IndirizzoPresso;
    QString Comune;
    QString Provincia;
    QString CAP;
    QString Stato;
    std::vector<ScalaRow> Scale;
    std::vector<UnitaRow> UnitaImmobiliari;
};

struct CreatedIds {
    QString IdAmministratore;
    QString IdCondominio;
};

// Creates, in one transaction of the database window's workspace, the
// administrator (when none is given, or the one with that short name), the
// condominium, its buildings, staircases and units, the owners as persons tied
// to their units, the unit meters of the staircases that have them, and the
// water supplier "ACEA" with one general meter serving every staircase. Every
// row is stamped with SysUtente and SysDataOra. step runs after each of the six
// stages. An error is reported under the name of the stage it arose in; when
// Riprova does not cure it, or a set-up writer reports failure, the whole
// creation is rolled back and false returned with ids untouched. A failure
// that made the engine drop the transaction (a full or failing disk) rolls it
// back too; Riprova then runs the whole creation again, except for a failure
// in the creation's own steps ("Wizard_AddNew"), which abandons it.
bool Wizard_AddNew(const NewCondominio& what, CreatedIds& ids, const std::function<void()>& step = {});

}  // namespace water
