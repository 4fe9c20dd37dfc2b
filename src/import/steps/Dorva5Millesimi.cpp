/*
 * Writes the condominium's millesimal tables from the names in INTESTA, and later the value of a
 * unit in each of them. The table's letter links the two: it comes from the place of the name in
 * the file and gives the place of the value in the unit's array. Rows written are also noted in
 * Aggiunte, from which later calls learn the tables and values without a query, so each Update
 * here needs its note after it.
 */
#include "data/ValueQueries.h"
#include "import/archive/Folders.h"
#include "import/archive/TextReader.h"
#include "import/steps/Aggiunte.h"
#include "import/steps/Condizione.h"
#include "import/steps/Dorva5.h"
#include "import/steps/FileCondominio.h"
#include "import/steps/Orologio.h"
#include "import/steps/Procedura.h"
#include "import/steps/Totali.h"
#include "platform/dao/JetText.h"
#include "platform/dao/Recordset.h"

#include <QSet>

#include <algorithm>

#include <memory>
#include <optional>

namespace imports::dorva5 {

namespace {

const QString kTabelle = QStringLiteral("Ana_Tabella millesimale");
const QString kTabella = QStringLiteral("Id Tabella millesimale");
const QString kCodice = QStringLiteral("Codice tabella millesimale");
const QString kCondominio = QStringLiteral("Id Condominio");
const QString kUnita = QStringLiteral("Id Unità immobiliare");
const QString kValori = QStringLiteral("Ana_Millesimo");
// One table for each of the 20 values of a unit, hence the letters "A" to "T".
constexpr int kTabelleDorva5 = 20;

Condizione DelCondominio(const QString& IdCondominio) { return Condizione().Chiave(kCondominio, IdCondominio); }

void AggiungiTabella(dao::Recordset& rs, Importazione& imp, QChar lettera, const QString& nome) {
    const Condizione condominio = DelCondominio(imp.IdCondominio);
    rs.AddNew();
    // Taken before Update, while the record set stands on the new row; the note in Aggiunte needs
    // it afterwards.
    const dao::Variant id = rs.Value(kTabella);
    rs.setValue(kCondominio, dao::Variant(imp.IdCondominio));
    rs.setValue(kCodice, dao::Variant(QString(lettera)));
    rs.setValue(QStringLiteral("Tabella millesimale"), dao::Variant(nome));
    // The code is read back from the pending row, so it must be set before this line; table "C" of
    // condominium "ABC" gets "ABC/C".
    rs.setValue(QStringLiteral("SysD5Key"), dao::Variant(imp.Codice + QLatin1Char('/') + rs.Value(kCodice).toString()));
    Firma(rs);
    rs.Update();
    // Key first, then code: TabelleDi and the writing of the values reach them as items 0 and 1.
    AggiunteDi(imp).Elencata(kTabelle, condominio, {id, dao::Variant(QString(lettera))});
}

// The condominium's tables by code, each as its key and code: for a
// condominium the import added, those it wrote.
QList<Aggiunte::Valori> TabelleDi(const Aggiunte& aggiunte, const QString& IdCondominio) {
    const Condizione condominio = DelCondominio(IdCondominio);
    if (aggiunte.Conosce(condominio)) {
        QList<Aggiunte::Valori> tabelle = aggiunte.Elenco(kTabelle, condominio);
        // The noted tables are sorted by the database's own text comparison, so that both ways
        // give the order of the ORDER BY below; equal codes keep the order they were written in.
        std::stable_sort(tabelle.begin(), tabelle.end(), [](const Aggiunte::Valori& a, const Aggiunte::Valori& b) {
            return dao::jet::CompareText(a[1].toString().toStdString(), b[1].toString().toStdString()) < 0;
        });
        return tabelle;
    }
    QList<Aggiunte::Valori> tabelle;
    for (auto rs = condominio.Apri(kTabelle, dao::dbOpenSnapshot, kCodice); !rs->Eof(); rs->MoveNext())
        tabelle.append({rs->Value(kTabella), rs->Value(kCodice)});
    return tabelle;
}

// Whether the unit has a value in the table: known when the import added the
// unit, else asked once for all the unit's tables.
class Valori {
public:
    // For a unit the import did not add, one query loads the tables that already have a value, in
    // place of one query for each table. The object keeps a reference to the Aggiunte, which must
    // outlive it.
    Valori(Aggiunte& aggiunte, const QString& IdUnita) : aggiunte_(aggiunte), unita_(Condizione().Chiave(kUnita, IdUnita)) {
        if (aggiunte_.Conosce(unita_)) return;
        for (auto rs = unita_.Apri(kValori, dao::dbOpenSnapshot); !rs->Eof(); rs->MoveNext())
            presenti_ << rs->Value(kTabella).toString();
    }
    bool Presente(const QString& tabella) const {
        return aggiunte_.Conosce(unita_) ? aggiunte_.Presente(kValori, Valore(tabella)) : presenti_.contains(tabella);
    }
    // Extends a copy, so unita_ stays a condition on the unit alone. Asking and noting both go
    // through here, so that they name a value by the same condition.
    Condizione Valore(const QString& tabella) const { return Condizione(unita_).Chiave(kTabella, tabella); }

private:
    Aggiunte& aggiunte_;
    Condizione unita_;
    QSet<QString> presenti_;
};

}  // namespace

bool Importa_TabellaMillesimale(Importazione& imp) {
    const auto file = FileCondominio(imp, QStringLiteral("INTESTA"));
    if (!file) return true;
    Procedura p(QStringLiteral("Importa_TabellaMillesimale"));
    dao::RecordsetPtr rs;
    std::optional<archive::TextReader> nomi;
    // The set opens empty and serves only to add: tables already there are not looked up.
    p.Passi({[&] { rs = ApriPerAggiungere(kTabelle, kTabella); },
             [&] { Totale(imp, imp.righe.RigaTabelleMillesimali, kTabelleDorva5); },
             [&] { nomi.emplace(archive::ReadArchiveFile(*file)); }});
    // A blank name still uses up its letter, which keeps letters and values aligned: the names
    // "X", blank, "Y" give tables "A" and "C".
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

// Goes through the condominium's tables and adds the values the unit lacks; one already there
// keeps its amount.
bool Importa_PalazzinaScala_ScriviUIMillesimi(const QString& IdCondominio, const QString& IdUnitaImmobiliare,
                                              const std::array<qint32, 20>& Millesimi, Aggiunte* aggiunte) {
    Procedura p(QStringLiteral("Importa_PalazzinaScala_ScriviUIMillesimi"));
    // Stands in when the caller gives no Aggiunte, so that the rest runs the same way and asks the
    // database. It is declared before valori and presenti, which refer into it, so that it is
    // destroyed after them.
    std::optional<Aggiunte> nessuna;
    Aggiunte& a = aggiunte ? *aggiunte : nessuna.emplace();
    QList<Aggiunte::Valori> tabelle;
    // Borrowed from the Aggiunte, so it is not closed here.
    dao::Recordset* valori = nullptr;
    std::optional<Valori> presenti;
    p.Passi({[&] { tabelle = TabelleDi(a, IdCondominio); },
             [&] { valori = &a.PerAggiungere(kValori, kUnita); },
             [&] { presenti.emplace(a, IdUnitaImmobiliare); }});
    for (qsizetype t = 0; p.Riuscita() && t < tabelle.size(); ++t) {
        p.Passi({[&] {
            const QString tabella = tabelle[t][0].toString();
            if (Di(presenti).Presente(tabella)) return;
            // Table "A" holds value 1, "T" value 20.
            const int k = tabelle[t][1].toString().at(0).unicode() - u'A';
            dao::Recordset& rs = Di(valori);
            rs.AddNew();
            rs.setValue(kUnita, dao::Variant(IdUnitaImmobiliare));
            rs.setValue(kTabella, dao::Variant(tabella));
            // The file's whole number counts ten-thousandths: 1234567 becomes 123.4567. Code "C"
            // takes index 2; a code past "T", such as "U" with index 20, makes at() throw before
            // Update, so no row is stored with a wrong value.
            rs.setValue(QStringLiteral("Valore"), dao::Variant(double(Millesimi.at(k)) / 10000));
            Firma(rs);
            rs.Update();
            // Noted only once stored, so that a value whose writing failed is not taken for
            // present.
            a.Scritta(kValori, presenti->Valore(tabella));
        }});
    }
    return p.Riuscita();
}

}  // namespace imports::dorva5
