#pragma once
#include "import/readers/Configurazione.h"

#include <QList>
#include <QString>

// The DORVA5 archive as its import window lists it: the configuration "CONF",
// the administrators of "USER" and a condominium per subfolder of the data
// folder with its "DORDATI" file. Every reader answers whether it read: false
// for a missing file and whenever the user ended a failing read with "Termina".
namespace imports::dorva5 {

struct UtenteDorva5 {
    QString Nominativo;  // 40 characters, blank-padded
};

// Fixed-width texts: Codice 8, Denominazione, Indirizzo and CapComuneProvincia
// 40, CodiceFiscale 16, NumeroAmministratore 2.
struct CondominioDorva5 {
    QString Codice;
    QString Denominazione;
    QString Indirizzo;
    QString CapComuneProvincia;
    QString CodiceFiscale;
    QString NumeroAmministratore;
};

struct ArchivioDorva5 {
    imports::Percorsi Percorsi;
    QList<UtenteDorva5> Utenti = {UtenteDorva5{}};  // element n is administrator n; 0 is blank
    QList<CondominioDorva5> Condomini;
};

bool ReadPath(ArchivioDorva5& archivio, bool ShowMessage);
bool ReadUser(ArchivioDorva5& archivio, bool ShowMessage);
bool ReadCondo(ArchivioDorva5& archivio);

// The name the list shows for the condominium's administrator: blank when its
// number is not a number or names no administrator read.
QString Amministratore(const ArchivioDorva5& archivio, const CondominioDorva5& condominio);

}  // namespace imports::dorva5
