#pragma once
#include <QString>

// What both imports learn first of an archive: the three folders its
// configuration file names, mapped under the folder the user chose.
namespace imports {

struct Percorsi {
    QString PathDati;
    QString PathProgramma;   // before ReadPath: the folder the user chose
    QString PathAusiliario;
};

// The ReadPath of both imports: reads the three items of the configuration file `nome` in PathProgramma into
// the three folders; an item the file lacks leaves its folder at the chosen one. A missing
// file shows "ATTENZIONE!" and "Non è stato possibile individuare il file" with
// `manca` when ShowMessage is set. False when the file is missing or when the
// user ends a failing read with "Termina"; a missing file changes nothing.
bool LeggiPercorsi(Percorsi& percorsi, const QString& nome, const QString& manca, bool ShowMessage);

// The box of a missing archive file: critical, with the program's title.
void FileMancante(const QString& manca);

}  // namespace imports
