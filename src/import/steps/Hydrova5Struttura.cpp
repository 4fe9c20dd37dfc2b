#include "import/archive/Danno.h"
#include "import/archive/Layouts.h"
#include "import/readers/Hydrova5.h"
#include "import/steps/Aggiunte.h"
#include "import/steps/Anagrafica.h"
#include "import/steps/Hydrova5.h"
#include "import/steps/Procedura.h"
#include "import/steps/Struttura.h"
#include "import/steps/Totali.h"
#include "platform/ControlChars.h"
#include "platform/dao/DaoError.h"

#include <QHash>

#include <cmath>
#include <memory>

namespace imports::hydrova5 {

namespace {

using archive::UnitaHydrova5;

const QString kOrigine = QStringLiteral("SysH5Key");

// The commitments of the condominium's units (those other than 0, which ask
// for nothing) and those that found no band of the supplier to go to, told
// by the report once the units are written.
struct Impegni {
    int letti = 0;
    int persi = 0;
    int fasce = 2;  // the bands that ask for one, when fewer than two

    void Conta(qint16 impegno1, qint16 impegno2, int registrati) {
        const qint16 valori[] = {impegno1, impegno2};
        for (int k = 0; k < 2; ++k) {
            if (valori[k] == 0) continue;
            ++letti;
            if (k < registrati) continue;
            ++persi;
            fasce = registrati;
        }
    }
    void Segnala(Importazione& imp) const {
        if (persi == 0) return;
        imp.Segnala(QStringLiteral("Impegni minimi non registrati: ") +
                        (fasce == 0 ? QStringLiteral("nessuna fascia del fornitore richiede l'impegno")
                                    : QStringLiteral("una sola fascia del fornitore richiede l'impegno")),
                    persi, letti);
    }
};

// An amount that no amount field holds is the file's damage: the report
// names the file and the record (the header being record 1) before the
// amount's writer fails on it, and says in words what the amount is.
void SegnalaImporto(Importazione& imp, const QString& file, int numero, float lire) {
    if (ImportoRegistrabile(lire)) return;
    const QString detto = std::isnan(lire) ? QStringLiteral("non è un numero") : QStringLiteral("fuori scala");
    const archive::Danno danno{dao::err::NumericFieldOverflow, file, QStringLiteral("record %1").arg(numero + 1),
                               QStringLiteral("importo in lire non valido (%1)").arg(detto)};
    imp.Segnala(QStringLiteral("File danneggiato: ") + danno.Testo(), 0, 0);
}

// One unit of the file: its row, its label as read, blanks kept; then owner,
// tenant, commitments, water meter, register values and amount, in this
// order. False when one of them failed.
bool ScriviUnita(Procedura& p, Importazione& imp, Impegni& impegni, dao::RecordsetPtr& unita,
                 const Riga& scala, const QString& file, int numero, QByteArrayView record) {
    const archive::RecordView<UnitaHydrova5> u(record);
    QString id;
    p.Passi({[&] {
        id = AggiungiUnita(Di(unita), kOrigine, scala, numero, u.Text<UnitaHydrova5::Interno>(), AggiunteDi(imp));
    }});
    if (!p.Riuscita()) return false;
    const QString proprietario = u.Text<UnitaHydrova5::NominativoProprietario>().trimmed();
    const QString inquilino = u.Text<UnitaHydrova5::NominativoInquilino>().trimmed();
    QString misuratore;
    const float importo = u.Float32<UnitaHydrova5::Importo>();
    const qint16 impegno1 = u.Int16<UnitaHydrova5::ImpegnoMinimo1>();
    const qint16 impegno2 = u.Int16<UnitaHydrova5::ImpegnoMinimo2>();
    int fasce = 0;
    Aggiunte& aggiunte = AggiunteDi(imp);
    const auto impegno = [&] {
        const bool scritto = Importa_PalazzinaScala_ScriviUIImpegno(id, imp.IdFornitore, imp.IdMisuratoreGenerale,
                                                                    impegno1, impegno2, &fasce, &aggiunte);
        if (scritto) impegni.Conta(impegno1, impegno2, fasce);
        return scritto;
    };

    p.Esito(Importa_PalazzinaScala_ScriviUIAnagrafica(QStringLiteral("P"), inquilino.isEmpty(), imp.IdCondominio, id,
                                                      Scheda{.Nominativo = proprietario}, &aggiunte) &&
            (inquilino.isEmpty() || Importa_PalazzinaScala_ScriviUIAnagrafica(QStringLiteral("I"), true, imp.IdCondominio,
                                                                              id, Scheda{.Nominativo = inquilino},
                                                                              &aggiunte)) &&
            impegno() && ScriviMisuratore(aggiunte, id, misuratore) &&
            Importa_PalazzinaScala_ScriviUIConsumo(misuratore, imp.IdLetturaPrecedente, imp.IdLettura,
                                                   u.Int16<UnitaHydrova5::LetturaPrecedente>(),
                                                   u.Int16<UnitaHydrova5::LetturaAttuale>(), &aggiunte));
    if (!p.Riuscita()) return false;
    SegnalaImporto(imp, file, numero, importo);
    p.Esito(Importa_PalazzinaScala_ScriviUIRipartizione(id, imp.IdLettura, importo, &aggiunte));
    return p.Riuscita();
}

// The codes a unit file's name gives, ARC1<b><s>.<extension>: a control
// character reads as a blank.
QString CodiciLetti(const QString& nome) { return platform::BlankControls(nome.mid(4, 2)); }

// The files whose name holds no control character among its codes, by the
// codes they give, letter case aside.
QHash<QString, QString> FileSani(const QStringList& file) {
    QHash<QString, QString> sani;
    for (const QString& nome : file)
        if (!archive::NomeDanneggiato(nome, 4, 2)) sani.insert(CodiciLetti(nome).toUpper(), nome);
    return sani;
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
    Impegni impegni;
    // The staircases given their units so far, with the file each came from.
    QHash<QString, QString> riempite;
    p.Passi({[&] { condominio = RigaCondominio(imp.IdCondominio); }});
    const QStringList file = imp.Dati<ArchivioHydrova5>().FileArchivio;
    const QHash<QString, QString> sani = FileSani(file);
    for (const QString& nome : file) {
        if (!p.Riuscita() || imp.Check()) break;
        // ARC1<b><s>.<extension>; a control character there reads as a blank,
        // as in the archives' texts, and is told of.
        const auto danno = archive::NomeDanneggiato(nome, 4, 2);
        if (danno) imp.Segnala(QStringLiteral("File danneggiato: ") + danno->Testo(), 0, 0);
        const QString codici = CodiciLetti(nome);
        const QChar b = codici.at(0);
        const QChar s = codici.at(1);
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
        if (!p.Riuscita()) break;
        // A second file of the same codes (one read as a blank) would give the
        // staircase its units twice: it is left out. Of a damaged name and a
        // sound one, the sound one is taken, wherever it stands in the list.
        const QString nomeMostrato = archive::NomeMostrato(nome);
        QString primo = danno ? sani.value(codici.toUpper()) : QString();
        if (primo.isEmpty()) primo = riempite.value(scala.id);
        if (!primo.isEmpty()) {
            imp.Segnala(QStringLiteral("Scala non importata: ") + nomeMostrato + QStringLiteral(": ha gli stessi codici di ") +
                            primo,
                        0, 0);
            continue;
        }
        riempite.insert(scala.id, nomeMostrato);
        p.Passi({[&] { imp.ReportRiga_Aggiorna(imp.righe.RigaScale); }});
        if (!p.Riuscita() || imp.Check()) break;
        p.Esito(Importa_PalazzinaScala_ScriviUI(
            imp, nome.left(6), UnitaHydrova5::Length,
            [&](Procedura& q, dao::RecordsetPtr& unita, int numero, QByteArrayView record) {
                return ScriviUnita(q, imp, impegni, unita, scala, nomeMostrato, numero, record);
            }));
    }
    if (p.Riuscita()) impegni.Segnala(imp);
    return p.Riuscita();
}

}  // namespace imports::hydrova5
