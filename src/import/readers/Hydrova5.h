#pragma once
#include "import/readers/Configurazione.h"

#include <QList>
#include <QString>
#include <QStringList>

// The HYDROVA5 archive as its import window lists it: the configuration
// "CONF.YH", the one administrator of "CONF.OP", a condominium per subfolder
// of the data folder with its "DORVA" file, and a condominium's unit files.
// Every reader answers whether it read: false for a missing file and whenever
// the user ended a failing read with "Termina".
namespace imports::hydrova5 {

struct AmministratoreHydrova5 {
    QString Nominativo;  // 40 characters, blank-padded
};

// Codice 8 characters, the four texts 25, blank-padded.
struct CondominioHydrova5 {
    QString Codice;
    QString Denominazione;
    QString Indirizzo;
    QString CapComuneProvincia;
    QString CodiceFiscale;
};

struct ArchivioHydrova5 {
    imports::Percorsi Percorsi;
    AmministratoreHydrova5 AmministratoreArchivio;
    QList<CondominioHydrova5> Condomini;
    QStringList FileArchivio;  // the unit files of the condominium being imported
};

bool ReadPath(ArchivioHydrova5& archivio, bool ShowMessage);
// A missing CONF.OP leaves the administrator as it was.
bool ReadUser(ArchivioHydrova5& archivio, bool ShowMessage);
bool ReadCondo(ArchivioHydrova5& archivio);
// Lists the condominium's unit files ARC1??.<extension>; true when there is one.
bool ScanArchivioUI(ArchivioHydrova5& archivio, const QString& Codice);

}  // namespace imports::hydrova5
