/*
 * Reads the postal account from INTESCCP and hands the condominium to the writer shared by the
 * archives. That writer calls the reader back while its own row is pending, so the reader only
 * fills the structure it is given.
 */
#include "import/archive/Folders.h"
#include "import/archive/TextReader.h"
#include "import/steps/Dorva5.h"
#include "import/steps/FileCondominio.h"
#include "import/steps/Procedura.h"

#include <QStringList>

namespace imports::dorva5 {

namespace {

// Lines 6, 7 and 8 of the file: the filled ones, 6 and 7 each followed by CR LF.
QString Intestazione(const QStringList& righe) {
    QString intestazione;
    for (int i = 4; i < 7; ++i) {
        const QString riga = righe.value(i).trimmed();
        if (riga.isEmpty()) continue;
        intestazione += riga;
        if (i < 6) intestazione += QStringLiteral("\r\n");
    }
    return intestazione;
}

}  // namespace

bool Importa_CondominioCCP(Importazione& imp, ContoPostale& conto) {
    // Emptied first, so that a missing file, which counts as completed, leaves no earlier account
    // behind.
    conto = {};
    const auto file = FileCondominio(imp, QStringLiteral("INTESCCP"));
    if (!file) return true;
    Procedura p(QStringLiteral("Importa_CondominioCCP"));
    std::optional<archive::TextReader> testo;
    QStringList righe;
    p.Passi({[&] { testo.emplace(archive::ReadArchiveFile(*file)); },
             [&] {
                 // What lies beyond the end of the file stays empty.
                 conto.Numero = testo->NextItem().value_or(QString());
                 // Seven lines are needed to reach index 6. The quotes go before Intestazione
                 // trims, so blanks just inside them are trimmed too.
                 for (int i = 0; i < 7; ++i) righe << testo->NextLine().value_or(QString()).remove(QLatin1Char('"'));
                 conto.Intestazione = Intestazione(righe);
             }});
    return p.Riuscita();
}

bool Importa_Condominio(Importazione& imp) {
    // When the archive's list has no record for the code, DatiDi gives none and the row is still
    // written, without name, address or tax code.
    return imports::Importa_Condominio(imp, QStringLiteral("SysD5Key"),
                                       DatiDi(imp.Dati<ArchivioDorva5>().Condomini, imp.Codice), Importa_CondominioCCP);
}

}  // namespace imports::dorva5
