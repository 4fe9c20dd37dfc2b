#include "import/archive/Layouts.h"
#include "import/readers/Hydrova5.h"
#include "import/steps/Anagrafica.h"
#include "import/steps/Hydrova5.h"
#include "import/steps/Procedura.h"
#include "import/steps/Struttura.h"
#include "import/steps/Totali.h"
#include "water/setup/writers/SetupWriters.h"

#include <memory>

namespace imports::hydrova5 {

namespace {

using archive::UnitaHydrova5;

const QString kOrigine = QStringLiteral("SysH5Key");

// One unit: its row, its label as read, blanks kept; then owner, tenant,
// commitments, water meter, register values and amount, in this order.
// False when one of them failed.
bool ScriviUnita(Procedura& p, Importazione& imp, std::unique_ptr<dao::Recordset>& unita, const Riga& scala,
                 int numero, QByteArrayView record) {
    const archive::RecordView<UnitaHydrova5> u(record);
    QString id;
    p.Passi({[&] { id = AggiungiUnita(Di(unita), kOrigine, scala, numero, u.Text<UnitaHydrova5::Interno>()); }});
    if (!p.Riuscita()) return false;
    const QString proprietario = u.Text<UnitaHydrova5::NominativoProprietario>().trimmed();
    const QString inquilino = u.Text<UnitaHydrova5::NominativoInquilino>().trimmed();
    QString misuratore;
    p.Esito(Importa_PalazzinaScala_ScriviUIAnagrafica(QStringLiteral("P"), inquilino.isEmpty(), imp.IdCondominio, id,
                                                      Scheda{.Nominativo = proprietario}) &&
            (inquilino.isEmpty() || Importa_PalazzinaScala_ScriviUIAnagrafica(QStringLiteral("I"), true, imp.IdCondominio,
                                                                              id, Scheda{.Nominativo = inquilino})) &&
            Importa_PalazzinaScala_ScriviUIImpegno(id, imp.IdFornitore, imp.IdMisuratoreGenerale,
                                                   u.Int16<UnitaHydrova5::ImpegnoMinimo1>(),
                                                   u.Int16<UnitaHydrova5::ImpegnoMinimo2>()) &&
            water::setup::Importa_PalazzinaScala_ScriviUIMisuratore(id, misuratore) &&
            Importa_PalazzinaScala_ScriviUIConsumo(misuratore, imp.IdLetturaPrecedente, imp.IdLettura,
                                                   u.Int16<UnitaHydrova5::LetturaPrecedente>(),
                                                   u.Int16<UnitaHydrova5::LetturaAttuale>()) &&
            Importa_PalazzinaScala_ScriviUIRipartizione(id, imp.IdLettura, u.Float32<UnitaHydrova5::Importo>()));
    return p.Riuscita();
}

}  // namespace

bool Importa_PalazzinaScala(Importazione& imp) {
    Procedura p(QStringLiteral("Importa_PalazzinaScala"));
    bool trovati = false;
    p.Passi({[&] { trovati = ScanArchivioUI(imp.Dati<ArchivioHydrova5>(), imp.Codice); }});
    if (!p.Riuscita()) return false;
    return !trovati || Importa_PalazzinaScala_FileArchivio(imp);
}

bool Importa_PalazzinaScala_FileArchivio(Importazione& imp) {
    Procedura p(QStringLiteral("Importa_PalazzinaScala"));
    Riga condominio;
    p.Passi({[&] { condominio = RigaCondominio(imp.IdCondominio); }});
    const QStringList file = imp.Dati<ArchivioHydrova5>().FileArchivio;
    for (const QString& nome : file) {
        if (!p.Riuscita() || imp.Check()) break;
        // ARC1<b><s>.<extension>
        const QChar b = nome.at(4);
        const QChar s = nome.at(5);
        Riga palazzina;
        bool aggiunta = false;
        p.Esito(Importa_PalazzinaScala_TrovaPalazzina(kOrigine, condominio, b, QStringLiteral("Palazzina ") + b, palazzina,
                                                      aggiunta));
        // A building found again is not counted again.
        if (aggiunta)
            p.Passi({[&] { TotaleAggiungi(imp, imp.righe.RigaPalazzine, 1); },
                     [&] { imp.ReportRiga_Aggiorna(imp.righe.RigaPalazzine); }});
        p.Passi({[&] { TotaleAggiungi(imp, imp.righe.RigaScale, 1); }});
        if (!p.Riuscita() || imp.Check()) break;
        Riga scala;
        p.Esito(Importa_PalazzinaScala_TrovaScala(kOrigine, palazzina, s, QStringLiteral("Scala ") + s, scala));
        p.Passi({[&] { imp.ReportRiga_Aggiorna(imp.righe.RigaScale); }});
        if (!p.Riuscita() || imp.Check()) break;
        p.Esito(Importa_PalazzinaScala_ScriviUI(
            imp, QStringLiteral("ARC1") + b + s, UnitaHydrova5::Length,
            [&](Procedura& q, std::unique_ptr<dao::Recordset>& unita, int numero, QByteArrayView record) {
                return ScriviUnita(q, imp, unita, scala, numero, record);
            }));
    }
    return p.Riuscita();
}

}  // namespace imports::hydrova5
