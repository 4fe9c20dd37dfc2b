/*
 * Fills one ArchivioHydrova5 from the archive's text files and folders. ReadPath comes first,
 * because the other readers look under the program and data folders kept in Percorsi. ReadCondo
 * passes Nuovo and LeggiDorva to the shared condominium reader, and ScanArchivioUI then lists the
 * files of a single condominium.
 */
#include "import/readers/Hydrova5.h"

#include "data/Steps.h"
#include "import/readers/Condomini.h"
#include "import/archive/Folders.h"
#include "import/archive/TextReader.h"

#include <optional>

namespace imports::hydrova5 {
namespace {

constexpr int kCodice = 8;
constexpr int kTesto = 25;

// Every text starts as 25 blanks, so the record keeps its fixed widths even where DORVA gives no
// item.
CondominioHydrova5 Nuovo(const QString& cartella) {
    using archive::Fixed;
    return {Fixed(cartella, kCodice), Fixed({}, kTesto), Fixed({}, kTesto), Fixed({}, kTesto), Fixed({}, kTesto)};
}

// DORVA: four items, each cut to its width.
void LeggiDorva(const QString& file, CondominioHydrova5& c) {
    archive::TextReader voci(archive::ReadArchiveFile(file));
    // The order of the fields is the order of the items in the file. An item that is not there
    // leaves its field as it was.
    for (QString* campo : {&c.Denominazione, &c.Indirizzo, &c.CapComuneProvincia, &c.CodiceFiscale})
        if (const auto voce = voci.NextItem()) *campo = archive::Fixed(*voce, kTesto);
}

}  // namespace

bool ReadPath(ArchivioHydrova5& archivio, bool ShowMessage) {
    return LeggiPercorsi(archivio.Percorsi, QStringLiteral("CONF.YH"),
                         QStringLiteral(" di configurazione del programma HYDROVA5"), ShowMessage);
}

bool ReadUser(ArchivioHydrova5& archivio, bool ShowMessage) {
    const auto file = archive::FindFile(archivio.Percorsi.PathProgramma, QStringLiteral("CONF.OP"));
    if (!file) {
        if (ShowMessage) FileMancante(QStringLiteral(" degli utenti (amministratori)"));
        return false;
    }
    // Of the five lines only the first, the administrator's name, is used.
    return data::RunSteps({QStringLiteral("ReadUser")}, {[&] {
                              archive::TextReader righe(archive::ReadArchiveFile(*file));
                              // An empty file still counts as read and gives a name of 40 blanks.
                              archivio.AmministratoreArchivio.Nominativo = archive::FixedWithoutQuotes(righe.NextLine().value_or(QString()), 40);
                          }})
        == data::StepsEnd::Completed;
}

bool ReadCondo(ArchivioHydrova5& archivio) {
    return LeggiCondomini(archivio.Percorsi.PathDati, QStringLiteral("DORVA"), archivio.Condomini, Nuovo, LeggiDorva);
}

bool ScanArchivioUI(ArchivioHydrova5& archivio, const QString& Codice) {
    const auto cartella = archive::FindFolder(archivio.Percorsi.PathDati, Codice.trimmed());
    // A folder that is not found empties the list, so the files of the condominium scanned before
    // do not linger.
    archivio.FileArchivio = cartella ? archive::UnitFiles(*cartella, archive::Estensione(Codice)) : QStringList();
    return !archivio.FileArchivio.isEmpty();
}

}  // namespace imports::hydrova5
