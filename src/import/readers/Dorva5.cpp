/*
 * Fills the archive in stages: the configuration gives the folders, the program folder then gives
 * the administrators and the data folder the condominiums. ReadPath therefore has to come before
 * the other two, which look in the folders it sets. The administrator's name is looked up only on
 * request, by the number a condominium carries.
 */
#include "import/readers/Dorva5.h"

#include "data/Steps.h"
#include "import/readers/Condomini.h"
#include "import/archive/Folders.h"
#include "import/archive/Layouts.h"
#include "import/archive/TextReader.h"

#include <optional>

namespace imports::dorva5 {
namespace {

constexpr int kCodice = 8;

CondominioDorva5 Nuovo(const QString& cartella) {
    using archive::Fixed;
    // The values follow the order of the struct's fields. Each starts as blanks of full width, so
    // a condominium without its file still has texts of the expected length.
    return {Fixed(cartella, kCodice), Fixed({}, 40), Fixed({}, 40), Fixed({}, 40), Fixed({}, 16), Fixed({}, 2)};
}

// DORDATI: one line per field, each cut to its width before its quotes go.
void LeggiDordati(const QString& file, CondominioDorva5& c) {
    archive::TextReader righe(archive::ReadArchiveFile(file));
    // The table's order is the order of the lines in the file. When the file ends early, the
    // remaining fields keep their blanks.
    const std::pair<QString*, int> campi[] = {
        {&c.Denominazione, 40}, {&c.Indirizzo, 40}, {&c.CapComuneProvincia, 40}, {&c.CodiceFiscale, 16}, {&c.NumeroAmministratore, 2}};
    for (const auto& [campo, larghezza] : campi)
        if (const auto riga = righe.NextLine()) *campo = archive::FixedWithoutQuotes(*riga, larghezza);
}

}  // namespace

bool ReadPath(ArchivioDorva5& archivio, bool ShowMessage) {
    return LeggiPercorsi(archivio.Percorsi, QStringLiteral("CONF"), QStringLiteral(" di configurazione del programma DORVA5"),
                         ShowMessage);
}

bool ReadUser(ArchivioDorva5& archivio, bool ShowMessage) {
    // Reset before the file is looked for, so a missing file leaves no administrators of an
    // earlier archive. The blank first element makes record n land at index n.
    archivio.Utenti = {UtenteDorva5{}};
    const auto file = archive::FindFile(archivio.Percorsi.PathProgramma, QStringLiteral("USER"));
    if (!file) {
        if (ShowMessage) FileMancante(QStringLiteral(" degli utenti (amministratori)"));
        return false;
    }
    std::optional<archive::RecordFile> user;
    return data::RunSteps({QStringLiteral("ReadUser")},
                          {[&] { user.emplace(archive::RecordFile::Open(*file, archive::UserDorva5::Length)); },
                           [&] {
                               // The reader is empty when opening failed. The check is a step
                               // apart from the reading, which is bounded by the records present
                               // and not by the header's count alone.
                               if (user) user->CheckCount();
                           },
                           [&] {
                               for (int n = 1; user && n <= user->Readable(); ++n)
                                   archivio.Utenti << UtenteDorva5{archive::RecordView<archive::UserDorva5>(user->Record(n))
                                                                       .Text<archive::UserDorva5::Nominativo>()};
                           }})
        == data::StepsEnd::Completed;
}

bool ReadCondo(ArchivioDorva5& archivio) {
    return LeggiCondomini(archivio.Percorsi.PathDati, QStringLiteral("DORDATI"), archivio.Condomini, Nuovo, LeggiDordati);
}

QString Amministratore(const ArchivioDorva5& archivio, const CondominioDorva5& condominio) {
    bool numero = false;
    const int n = condominio.NumeroAmministratore.trimmed().toInt(&numero);
    // Index 0 is the blank entry and no administrator. With three administrators read the list has
    // four elements, so "3 " finds the last one and "4 " gives an empty name.
    if (!numero || n < 1 || n >= archivio.Utenti.size()) return {};
    return archivio.Utenti[n].Nominativo;
}

}  // namespace imports::dorva5
