#include "data/ValueQueries.h"
#include "import/archive/Folders.h"
#include "import/archive/TextReader.h"
#include "import/steps/Condizione.h"
#include "import/steps/Dorva5.h"
#include "import/steps/FileCondominio.h"
#include "import/steps/Orologio.h"
#include "import/steps/Procedura.h"
#include "import/steps/Totali.h"
#include "platform/dao/Recordset.h"

#include <QSet>

#include <memory>
#include <optional>

namespace imports::dorva5 {

namespace {

const QString kTabelle = QStringLiteral("Ana_Tabella millesimale");
const QString kTabella = QStringLiteral("Id Tabella millesimale");
const QString kCodice = QStringLiteral("Codice tabella millesimale");
const QString kCondominio = QStringLiteral("Id Condominio");
const QString kUnita = QStringLiteral("Id Unità immobiliare");
constexpr int kTabelleDorva5 = 20;

void AggiungiTabella(dao::Recordset& rs, const Importazione& imp, QChar lettera, const QString& nome) {
    rs.AddNew();
    rs.setValue(kCondominio, dao::Variant(imp.IdCondominio));
    rs.setValue(kCodice, dao::Variant(QString(lettera)));
    rs.setValue(QStringLiteral("Tabella millesimale"), dao::Variant(nome));
    rs.setValue(QStringLiteral("SysD5Key"), dao::Variant(imp.Codice + QLatin1Char('/') + rs.Value(kCodice).toString()));
    Firma(rs);
    rs.Update();
}

// The tables the unit has a value for.
QSet<QString> TabelleConValore(const QString& IdUnita) {
    QSet<QString> tabelle;
    for (auto rs = Condizione().Chiave(kUnita, IdUnita).Apri(QStringLiteral("Ana_Millesimo"), dao::dbOpenSnapshot);
         !rs->Eof(); rs->MoveNext())
        tabelle << rs->Value(kTabella).toString();
    return tabelle;
}

}  // namespace

bool Importa_TabellaMillesimale(Importazione& imp) {
    const auto file = FileCondominio(imp, QStringLiteral("INTESTA"));
    if (!file) return true;
    Procedura p(QStringLiteral("Importa_TabellaMillesimale"));
    std::unique_ptr<dao::Recordset> rs;
    std::optional<archive::TextReader> nomi;
    p.Passi({[&] { rs = ApriPerAggiungere(kTabelle, kTabella); },
             [&] { Totale(imp, imp.righe.RigaTabelleMillesimali, kTabelleDorva5); },
             [&] { nomi.emplace(archive::ReadArchiveFile(*file)); }});
    for (int i = 0; p.Riuscita() && i < kTabelleDorva5; ++i) {
        QString nome;
        // Items beyond the end of the file are blank: no table.
        p.Passi({[&] { nome = Di(nomi).NextItem().value_or(QString()).trimmed(); },
                 [&] {
                     if (nome.isEmpty()) return;
                     AggiungiTabella(Di(rs), imp, QChar(u'A' + i), nome);
                     imp.ReportRiga_Aggiorna(imp.righe.RigaTabelleMillesimali);
                 }});
    }
    data::CloseRecordset(rs);
    return p.Riuscita();
}

bool Importa_PalazzinaScala_ScriviUIMillesimi(const QString& IdCondominio, const QString& IdUnitaImmobiliare,
                                              const std::array<qint32, 20>& Millesimi) {
    Procedura p(QStringLiteral("Importa_PalazzinaScala_ScriviUIMillesimi"));
    std::unique_ptr<dao::Recordset> tabelle;
    std::unique_ptr<dao::Recordset> valori;
    QSet<QString> presenti;
    p.Passi({[&] { tabelle = Condizione().Chiave(kCondominio, IdCondominio).Apri(kTabelle, dao::dbOpenSnapshot, kCodice); },
             [&] { valori = ApriPerAggiungere(QStringLiteral("Ana_Millesimo"), kUnita); },
             [&] { presenti = TabelleConValore(IdUnitaImmobiliare); }});
    for (; p.Riuscita() && tabelle && !tabelle->Eof(); tabelle->MoveNext()) {
        p.Passi({[&] {
            const QString tabella = tabelle->Value(kTabella).toString();
            if (presenti.contains(tabella)) return;
            // Table "A" holds value 1, "T" value 20.
            const int k = tabelle->Value(kCodice).toString().at(0).unicode() - u'A';
            dao::Recordset& rs = Di(valori);
            rs.AddNew();
            rs.setValue(kUnita, dao::Variant(IdUnitaImmobiliare));
            rs.setValue(kTabella, dao::Variant(tabella));
            rs.setValue(QStringLiteral("Valore"), dao::Variant(double(Millesimi.at(k)) / 10000));
            Firma(rs);
            rs.Update();
        }});
    }
    data::CloseRecordset(tabelle);
    data::CloseRecordset(valori);
    return p.Riuscita();
}

}  // namespace imports::dorva5
