#pragma once
#include "import/run/Importazione.h"
#include "import/steps/Procedura.h"
#include "platform/dao/RecordsetPtr.h"

#include <QByteArrayView>
#include <QChar>
#include <QString>

#include <functional>
#include <memory>

namespace imports {
class Aggiunte;
}

// The buildings, staircases and units of an imported condominium, shared by
// both archives: each row carries the archive's origin key (CampoOrigine,
// "SysD5Key" or "SysH5Key"), its parent's key followed by "/" and its code.
namespace imports {

// A condominium, building or staircase row: its key and its origin key.
struct Riga {
    QString id;
    QString chiave;
};

// A blank code is no code: stored as Null, and looked up as Null.
bool SenzaCodice(QChar codice);

// The condominium's row with its stored code as origin key.
Riga RigaCondominio(const QString& IdCondominio);

// Adds the building of that code and name to the condominium.
bool Importa_PalazzinaScala_ScriviPalazzina(const QString& CampoOrigine, const Riga& condominio, QChar codice,
                                            const QString& nome, Riga& palazzina);
// Adds the staircase of that code and name to the building.
bool Importa_PalazzinaScala_ScriviScala(const QString& CampoOrigine, const Riga& palazzina, QChar codice,
                                        const QString& nome, Riga& scala);

// The same, looking first: the building (staircase) whose code equals the
// code, letter case aside, is taken as it is and nothing is written; Aggiunta
// tells whether a row was added. A blank code is stored and found as Null.
bool Importa_PalazzinaScala_TrovaPalazzina(const QString& CampoOrigine, const Riga& condominio, QChar codice,
                                           const QString& nome, Riga& palazzina, bool& Aggiunta);
bool Importa_PalazzinaScala_TrovaScala(const QString& CampoOrigine, const Riga& palazzina, QChar codice,
                                       const QString& nome, Riga& scala);

// One unit of a staircase's file: its row added to the open set, then what
// the archive writes for it; false when something failed.
using ScriviUnita =
    std::function<bool(Procedura& p, dao::RecordsetPtr& unita, int numero, QByteArrayView record)>;

// Adds the row of unit number `numero` of the staircase, Codice unità
// immobiliare and Progressivo that number, and returns its key, told to the
// import's Aggiunte.
QString AggiungiUnita(dao::Recordset& rs, const QString& CampoOrigine, const Riga& scala, int numero,
                      const QString& interno, Aggiunte& aggiunte);

// The units of a staircase from its record file `nome`.<Estensione>, records
// of `lunghezza` bytes after the count: the unit total grows by the count,
// then each unit, after a check, is written and counted. No file: no units.
// Stops once interrupted; false when a unit failed.
bool Importa_PalazzinaScala_ScriviUI(Importazione& imp, const QString& nome, int lunghezza, const ScriviUnita& scrivi);

}  // namespace imports
