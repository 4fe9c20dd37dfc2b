#include "data/ValueQueries.h"
#include "import/archive/Folders.h"
#include "import/archive/Layouts.h"
#include "import/archive/TextReader.h"
#include "import/steps/Condizione.h"
#include "import/steps/Dorva5.h"
#include "import/steps/Dorva5Scheda.h"
#include "import/steps/FileCondominio.h"
#include "import/steps/Orologio.h"
#include "import/steps/Procedura.h"
#include "import/steps/Totali.h"
#include "platform/dao/Recordset.h"
#include "water/setup/writers/SetupWriters.h"

#include <memory>
#include <optional>

namespace imports::dorva5 {

namespace {

using archive::SchedaDorva5;

// A building or staircase row and its origin key, the parent's with its code.
struct Riga {
    QString id;
    QString chiave;
};

// Adds the row of a building or staircase under its parent.
bool ScriviParte(const QString& procedura, const QString& tabella, const QString& campoId, const QString& campoPadre,
                 const QString& campoCodice, const QString& campoNome, const Riga& padre, QChar codice,
                 const QString& nome, Riga& riga) {
    Procedura p(procedura);
    std::unique_ptr<dao::Recordset> rs;
    Riga nuova;
    p.Passi({[&] { rs = ApriPerAggiungere(tabella, campoId); },
             [&] {
                 dao::Recordset& r = Di(rs);
                 r.AddNew();
                 nuova.id = r.Value(campoId).toString();
                 r.setValue(campoPadre, dao::Variant(padre.id));
                 r.setValue(campoCodice, dao::Variant(QString(codice)));
                 r.setValue(campoNome, dao::Variant(nome));
                 nuova.chiave = padre.chiave + QLatin1Char('/') + QString(codice);
                 r.setValue(QStringLiteral("SysD5Key"), dao::Variant(nuova.chiave));
                 Firma(r);
                 r.Update();
             }});
    data::CloseRecordset(rs);
    if (p.Riuscita()) riga = nuova;
    return p.Riuscita();
}

bool Importa_PalazzinaScala_ScriviPalazzina(const Riga& condominio, QChar codice, const QString& nome, Riga& palazzina) {
    return ScriviParte(QStringLiteral("Importa_PalazzinaScala_ScriviPalazzina"), QStringLiteral("Ana_Palazzina"),
                       QStringLiteral("Id Palazzina"), QStringLiteral("Id Condominio"),
                       QStringLiteral("Codice palazzina"), QStringLiteral("Palazzina"), condominio, codice, nome,
                       palazzina);
}

bool Importa_PalazzinaScala_ScriviScala(const Riga& palazzina, QChar codice, const QString& nome, Riga& scala) {
    return ScriviParte(QStringLiteral("Importa_PalazzinaScala_ScriviScala"), QStringLiteral("Ana_Scala"),
                       QStringLiteral("Id Scala"), QStringLiteral("Id Palazzina"), QStringLiteral("Codice scala"),
                       QStringLiteral("Scala"), palazzina, codice, nome, scala);
}

std::array<qint32, 20> Millesimi(const archive::RecordView<SchedaDorva5>& proprietario) {
    std::array<qint32, 20> valori{};
    for (int k = 0; k < SchedaDorva5::MillesimiCount; ++k) valori[k] = proprietario.Int32<SchedaDorva5::Millesimi>(k);
    return valori;
}

// One unit: its row, then its values, owner, tenant and water meter; false
// when one of them failed.
bool ScriviUnita(Procedura& p, Importazione& imp, std::unique_ptr<dao::Recordset>& unita, const Riga& scala,
                 int numero, QByteArrayView record) {
    const archive::RecordView<SchedaDorva5> proprietario = archive::SchedaProprietario(record);
    const archive::RecordView<SchedaDorva5> inquilino = archive::SchedaInquilino(record);
    QString id;
    p.Passi({[&] {
        dao::Recordset& rs = Di(unita);
        rs.AddNew();
        id = rs.Value(QStringLiteral("Id Unità immobiliare")).toString();
        rs.setValue(QStringLiteral("Id Scala"), dao::Variant(scala.id));
        rs.setValue(QStringLiteral("Codice unità immobiliare"), dao::Variant(numero));
        rs.setValue(QStringLiteral("Progressivo"), dao::Variant(numero));
        rs.setValue(QStringLiteral("Interno"), dao::Variant(Unisci(proprietario.Text<SchedaDorva5::Interno>(),
                                                                   proprietario.Text<SchedaDorva5::InternoSegue>())));
        rs.setValue(QStringLiteral("SysD5Key"),
                    dao::Variant(scala.chiave + QLatin1Char('/') + rs.Value(QStringLiteral("Codice unità immobiliare")).toString()));
        Firma(rs);
        rs.Update();
    }});
    if (!p.Riuscita()) return false;
    // The tenant's name is its first 30 characters only.
    const bool inquilinoPresente = !inquilino.Text<SchedaDorva5::Nominativo>().trimmed().isEmpty();
    QString misuratore;
    p.Esito(Importa_PalazzinaScala_ScriviUIMillesimi(imp.IdCondominio, id, Millesimi(proprietario)) &&
            Importa_PalazzinaScala_ScriviUIAnagrafica(QStringLiteral("P"), !inquilinoPresente, imp.IdCondominio, id,
                                                      SchedaDi(proprietario)) &&
            (!inquilinoPresente ||
             Importa_PalazzinaScala_ScriviUIAnagrafica(QStringLiteral("I"), true, imp.IdCondominio, id,
                                                       SchedaDi(inquilino))) &&
            water::setup::Importa_PalazzinaScala_ScriviUIMisuratore(id, misuratore));
    return p.Riuscita();
}

// The units of one staircase, from its SCALA- file; none without it.
bool Importa_PalazzinaScala_ScriviUI(Importazione& imp, const Riga& scala, const QString& palazzinaScala) {
    const auto file = FileCondominio(imp, QStringLiteral("SCALA-") + palazzinaScala);
    if (!file) return true;
    Procedura p(QStringLiteral("Importa_PalazzinaScala_ScriviUI"));
    std::unique_ptr<dao::Recordset> rs;
    std::optional<archive::RecordFile> unita;
    int leggibili = 0;
    p.Passi({[&] { rs = ApriPerAggiungere(QStringLiteral("Ana_Unità immobiliare"), QStringLiteral("Id Unità immobiliare")); },
             [&] { unita.emplace(archive::RecordFile::Open(*file, archive::kUnitaDorva5Length)); },
             [&] { TotaleAggiungi(imp, imp.righe.RigaUnitaImmobiliari, Di(unita).Count()); },
             [&] { Di(unita).CheckCount(); },
             [&] { leggibili = Di(unita).Readable(); }});
    for (int n = 1; p.Riuscita() && n <= leggibili; ++n) {
        if (imp.Check()) break;
        if (!ScriviUnita(p, imp, rs, scala, n, unita->Record(n))) break;
        p.Passi({[&] { imp.ReportRiga_Aggiorna(imp.righe.RigaUnitaImmobiliari); }});
    }
    data::CloseRecordset(rs);
    return p.Riuscita();
}

// The next item of FRAME; what lies beyond its end is blank.
QString Voce(std::optional<archive::TextReader>& frame) { return Di(frame).NextItem().value_or(QString()).trimmed(); }

QString NomeOppure(const QString& nome, const QString& predefinito, QChar codice) {
    return nome.isEmpty() ? predefinito + codice : nome;
}

}  // namespace

bool Importa_PalazzinaScala(Importazione& imp) {
    const auto file = FileCondominio(imp, QStringLiteral("FRAME"));
    if (!file) return true;
    Procedura p(QStringLiteral("Importa_PalazzinaScala"));
    std::optional<archive::TextReader> frame;
    QString palazzine;
    Riga condominio{imp.IdCondominio, {}};
    p.Passi({[&] {
                 condominio.chiave = Condizione().Chiave(QStringLiteral("Id Condominio"), imp.IdCondominio)
                                         .Campo(QStringLiteral("Ana_Condominio"), QStringLiteral("Codice condominio"));
             },
             [&] { frame.emplace(archive::ReadArchiveFile(*file)); },
             [&] { palazzine = Voce(frame); },
             [&] { Totale(imp, imp.righe.RigaPalazzine, int(palazzine.size())); }});
    for (qsizetype b = 0; p.Riuscita() && b < palazzine.size(); ++b) {
        const QChar codice = palazzine.at(b);
        QString scale;
        QString nome;
        p.Passi({[&] { scale = Voce(frame); }, [&] { nome = NomeOppure(Voce(frame), QStringLiteral("Palazzina "), codice); }});
        if (!p.Riuscita() || imp.Check()) break;
        Riga palazzina;
        p.Esito(Importa_PalazzinaScala_ScriviPalazzina(condominio, codice, nome, palazzina));
        p.Passi({[&] { imp.ReportRiga_Aggiorna(imp.righe.RigaPalazzine); },
                 [&] { TotaleAggiungi(imp, imp.righe.RigaScale, int(scale.size())); }});
        for (qsizetype s = 0; p.Riuscita() && s < scale.size(); ++s) {
            const QChar codiceScala = scale.at(s);
            QString nomeScala;
            p.Passi({[&] { nomeScala = NomeOppure(Voce(frame), QStringLiteral("Scala "), codiceScala); }});
            if (!p.Riuscita() || imp.Check()) break;
            Riga riga;
            p.Esito(Importa_PalazzinaScala_ScriviScala(palazzina, codiceScala, nomeScala, riga));
            if (!p.Riuscita() || imp.Check()) break;
            p.Esito(Importa_PalazzinaScala_ScriviUI(imp, riga, QString(codice) + codiceScala));
            p.Passi({[&] { imp.ReportRiga_Aggiorna(imp.righe.RigaScale); }});
        }
    }
    return p.Riuscita();
}

}  // namespace imports::dorva5
