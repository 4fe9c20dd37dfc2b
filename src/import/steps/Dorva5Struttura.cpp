#include "import/archive/Cp1252.h"
#include "import/archive/Danno.h"
#include "import/archive/Folders.h"
#include "import/archive/Layouts.h"
#include "import/archive/TextReader.h"
#include "import/steps/Aggiunte.h"
#include "import/steps/Danni.h"
#include "import/steps/Dorva5.h"
#include "import/steps/Dorva5Scheda.h"
#include "import/steps/FileCondominio.h"
#include "import/steps/Procedura.h"
#include "import/steps/Struttura.h"
#include "import/steps/Totali.h"
#include "platform/dao/Recordset.h"

#include <QFileInfo>
#include <QSet>

#include <memory>
#include <optional>

namespace imports::dorva5 {

namespace {

using archive::SchedaDorva5;

const QString kOrigine = QStringLiteral("SysD5Key");

std::array<qint32, 20> Millesimi(const archive::RecordView<SchedaDorva5>& proprietario) {
    std::array<qint32, 20> valori{};
    for (int k = 0; k < SchedaDorva5::MillesimiCount; ++k) valori[k] = proprietario.Int32<SchedaDorva5::Millesimi>(k);
    return valori;
}

// One unit: its row, then its values, owner, tenant and water meter; false
// when one of them failed.
bool ScriviUnita(Procedura& p, Importazione& imp, dao::RecordsetPtr& unita, const Riga& scala,
                 int numero, QByteArrayView record) {
    const archive::RecordView<SchedaDorva5> proprietario = archive::SchedaProprietario(record);
    const archive::RecordView<SchedaDorva5> inquilino = archive::SchedaInquilino(record);
    QString id;
    p.Passi({[&] {
        id = AggiungiUnita(Di(unita), kOrigine, scala, numero,
                           Unisci(proprietario.Text<SchedaDorva5::Interno>(), proprietario.Text<SchedaDorva5::InternoSegue>()),
                           AggiunteDi(imp));
    }});
    if (!p.Riuscita()) return false;
    // The tenant's name is its first 30 characters only.
    const bool inquilinoPresente = !inquilino.Text<SchedaDorva5::Nominativo>().trimmed().isEmpty();
    QString misuratore;
    Aggiunte& aggiunte = AggiunteDi(imp);
    p.Esito(Importa_PalazzinaScala_ScriviUIMillesimi(imp.IdCondominio, id, Millesimi(proprietario), &aggiunte) &&
            Importa_PalazzinaScala_ScriviUIAnagrafica(QStringLiteral("P"), !inquilinoPresente, imp.IdCondominio, id,
                                                      SchedaDi(proprietario), &aggiunte) &&
            (!inquilinoPresente ||
             Importa_PalazzinaScala_ScriviUIAnagrafica(QStringLiteral("I"), true, imp.IdCondominio, id,
                                                       SchedaDi(inquilino), &aggiunte)) &&
            ScriviMisuratore(aggiunte, id, misuratore));
    return p.Riuscita();
}

// The units of one staircase, from its SCALA- file; none without it.
bool Importa_PalazzinaScala_ScriviUI(Importazione& imp, const Riga& scala, const QString& palazzinaScala) {
    return imports::Importa_PalazzinaScala_ScriviUI(
        imp, QStringLiteral("SCALA-") + palazzinaScala, archive::kUnitaDorva5Length,
        [&](Procedura& p, dao::RecordsetPtr& unita, int numero, QByteArrayView record) {
            return ScriviUnita(p, imp, unita, scala, numero, record);
        });
}

// FRAME read item by item; what lies beyond its end is blank. Its items are
// counted, so that a damaged one can be named.
class Frame {
public:
    Frame(QByteArray bytes, QString nome) : reader_(std::move(bytes)), nome_(std::move(nome)) {}

    QString Voce() {
        ++voce_;
        return reader_.NextItem().value_or(QString()).trimmed();
    }
    // An item of one-character codes; danno tells of a control byte in it,
    // which reads as a blank like any other. Quotes keep every code in its
    // place, a blank one too; an unquoted item loses the blanks at its ends.
    QString Codici(std::optional<archive::Danno>& danno) {
        const auto codici = reader_.NextItemBytes();
        danno = archive::CodiciDanneggiati(codici ? codici->bytes : QByteArrayView(), nome_, ++voce_);
        if (!codici) return {};
        const QString testo = archive::ArchiveText(codici->bytes);
        return codici->quoted ? testo : testo.trimmed();
    }
    // Where the last item read stands: "FRAME.ABC, voce 4".
    QString Dove() const { return nome_ + QStringLiteral(", voce %1").arg(voce_); }

private:
    archive::TextReader reader_;
    QString nome_;
    int voce_ = 0;
};

QString NomeOppure(const QString& nome, const QString& predefinito, QChar codice) {
    return nome.isEmpty() ? (predefinito + codice).trimmed() : nome;
}

// Two parts of one level with the same code (two blanks, or "A" twice, letter
// case aside) would share their unit files and their origin key: the first is
// imported, a later one is not, so that no unit is imported twice. True for
// such a later one; `visti` holds the codes of the level seen so far.
bool CodiceRipetuto(QChar codice, QSet<QChar>& visti) {
    const QChar chiave = SenzaCodice(codice) ? QChar(u' ') : codice.toUpper();
    if (visti.contains(chiave)) return true;
    visti.insert(chiave);
    return false;
}

// Why a later part of a repeated code is left out: "è la seconda palazzina
// senza codice" or "con il codice A".
QString Ripetuta(const QString& nome, const QString& parte, QChar codice) {
    return nome + QStringLiteral(" è la seconda ") + parte +
           (SenzaCodice(codice) ? QStringLiteral(" senza codice") : QStringLiteral(" con il codice ") + codice);
}

// The report names a part left out by where its name stands in FRAME.
void Tralascia(Importazione& imp, const Frame& frame, const QString& parte, const QString& motivo) {
    imp.Segnala(parte + QStringLiteral(" non importata: ") + frame.Dove() + QStringLiteral(": ") + motivo, 0, 0);
}

}  // namespace

bool Importa_PalazzinaScala(Importazione& imp) {
    const auto file = FileCondominio(imp, QStringLiteral("FRAME"));
    if (!file) return true;
    Procedura p(QStringLiteral("Importa_PalazzinaScala"));
    std::optional<Frame> frame;
    std::optional<archive::Danno> danno;
    QString palazzine;
    Riga condominio;
    p.Passi({[&] { condominio = RigaCondominio(imp.IdCondominio); },
             [&] { frame.emplace(archive::ReadArchiveFile(*file), QFileInfo(*file).fileName()); },
             [&] { palazzine = Di(frame).Codici(danno); }});
    SegnalaDanno(p, imp, danno);
    p.Passi({[&] { Totale(imp, imp.righe.RigaPalazzine, int(palazzine.size())); }});
    QSet<QChar> codiciPalazzine;
    for (qsizetype b = 0; p.Riuscita() && b < palazzine.size(); ++b) {
        const QChar codice = palazzine.at(b);
        QString scale;
        QString nome;
        danno.reset();
        p.Passi({[&] { scale = Di(frame).Codici(danno); }});
        SegnalaDanno(p, imp, danno);
        p.Passi({[&] { nome = NomeOppure(Di(frame).Voce(), QStringLiteral("Palazzina "), codice); }});
        if (!p.Riuscita() || imp.Check()) break;
        if (CodiceRipetuto(codice, codiciPalazzine)) {
            p.Passi({[&] {
                         Tralascia(imp, Di(frame), QStringLiteral("Palazzina"),
                                   Ripetuta(nome, QStringLiteral("palazzina"), codice) + QStringLiteral(" del condominio"));
                     },
                     [&] { TotaleAggiungi(imp, imp.righe.RigaScale, int(scale.size())); },
                     [&] {
                         for (qsizetype s = 0; s < scale.size(); ++s) Di(frame).Voce();
                     }});
            continue;
        }
        Riga palazzina;
        p.Esito(Importa_PalazzinaScala_ScriviPalazzina(kOrigine, condominio, codice, nome, palazzina));
        p.Passi({[&] { imp.ReportRiga_Aggiorna(imp.righe.RigaPalazzine); },
                 [&] { TotaleAggiungi(imp, imp.righe.RigaScale, int(scale.size())); }});
        QSet<QChar> codiciScale;
        for (qsizetype s = 0; p.Riuscita() && s < scale.size(); ++s) {
            const QChar codiceScala = scale.at(s);
            QString nomeScala;
            p.Passi({[&] { nomeScala = NomeOppure(Di(frame).Voce(), QStringLiteral("Scala "), codiceScala); }});
            if (!p.Riuscita() || imp.Check()) break;
            if (CodiceRipetuto(codiceScala, codiciScale)) {
                p.Passi({[&] {
                    Tralascia(imp, Di(frame), QStringLiteral("Scala"),
                              Ripetuta(nomeScala, QStringLiteral("scala"), codiceScala) + QStringLiteral(" di ") + nome);
                }});
                continue;
            }
            Riga riga;
            p.Esito(Importa_PalazzinaScala_ScriviScala(kOrigine, palazzina, codiceScala, nomeScala, riga));
            if (!p.Riuscita() || imp.Check()) break;
            p.Esito(Importa_PalazzinaScala_ScriviUI(imp, riga, QString(codice) + codiceScala));
            p.Passi({[&] { imp.ReportRiga_Aggiorna(imp.righe.RigaScale); }});
        }
    }
    return p.Riuscita();
}

}  // namespace imports::dorva5
