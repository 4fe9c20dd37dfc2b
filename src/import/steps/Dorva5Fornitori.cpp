/*
 * Brings the suppliers of FORNITOR into the registry and ties them to the condominium. Each
 * readable record is decoded, looked up by its identity, added if not found, then tied. The
 * registry row does not belong to one condominium, so one already there is not changed; the tie
 * carries the link and the origin key. The condominium must be written first, because the ties use
 * its key.
 */
#include "data/ChkCFPI.h"
#include "data/ValueQueries.h"
#include "import/archive/Layouts.h"
#include "import/steps/Condizione.h"
#include "import/steps/Danni.h"
#include "import/steps/Dorva5.h"
#include "import/steps/Dorva5Scheda.h"
#include "import/steps/FileCondominio.h"
#include "import/steps/Orologio.h"
#include "import/steps/Procedura.h"
#include "import/steps/Totali.h"
#include "platform/dao/Recordset.h"

#include <memory>
#include <optional>

namespace imports::dorva5 {

namespace {

using archive::FornitoreDorva5;

const QString kFornitore = QStringLiteral("Id Fornitore");
const QString kCondominio = QStringLiteral("Id Condominio");

struct Fornitore {
    Scheda scheda;
    QString PartitaIva;
    QString CodiceFiscale;

    // A record with only an address or a telephone number counts as empty too, as those do not
    // identify a supplier.
    bool Vuoto() const { return scheda.Nominativo.isEmpty() && PartitaIva.isEmpty() && CodiceFiscale.isEmpty(); }
    // How the registry knows it: by its codes, a blank one being Null there;
    // by its name when both are blank.
    Condizione Identita() const {
        // With both codes blank only the name is compared, so a registry row that does have codes
        // can match.
        if (PartitaIva.isEmpty() && CodiceFiscale.isEmpty())
            return Condizione().Testo(QStringLiteral("Ragione sociale"), scheda.Nominativo);
        // Both codes must agree: a record with a VAT number and no tax code meets only rows whose
        // tax code is Null.
        return Condizione()
            .Testo(QStringLiteral("Codice fiscale"), CodiceFiscale)
            .Testo(QStringLiteral("Partita IVA"), PartitaIva);
    }
};

Fornitore FornitoreDi(QByteArrayView record) {
    const archive::RecordView<FornitoreDorva5> v(record);
    // The values follow the order of Fornitore's fields, VAT number before tax code; both are
    // texts, so a swap would still compile.
    return {SchedaDi(v), v.Text<FornitoreDorva5::PartitaIva>().trimmed(),
            v.Text<FornitoreDorva5::CodiceFiscale>().trimmed()};
}

// The supplier found in the registry, not changed, or added; its key.
QString TrovaOAggiungi(const Fornitore& f) {
    auto rs = f.Identita().Apri(QStringLiteral("Ana_Fornitore"));
    if (!rs->Eof()) return rs->Value(kFornitore).toString();
    // The new row is still pending when the next number is asked for, so it does not count itself:
    // with 41 as the highest stored, it gets 42. Suppliers added from earlier records are stored
    // by then and do count.
    rs->AddNew();
    rs->setValue(QStringLiteral("Codice fornitore"),
                 dao::Variant(ProssimoNumero(QStringLiteral("Ana_Fornitore"), QStringLiteral("Codice fornitore"))));
    // Read before Update, while the record set still stands on the new row.
    const QString id = rs->Value(kFornitore).toString();
    rs->setValue(QStringLiteral("Fornitore"), dao::Variant(f.scheda.Nominativo));
    rs->setValue(QStringLiteral("Ragione sociale"), dao::Variant(f.scheda.Nominativo));
    ScriviScheda(*rs, f.scheda);
    if (data::ChkPartitaIva(f.PartitaIva)) rs->setValue(QStringLiteral("Partita IVA"), dao::Variant(f.PartitaIva));
    // The tax code field takes a value that passes either check.
    if (data::ChkCodiceFiscale(f.CodiceFiscale) || data::ChkPartitaIva(f.CodiceFiscale))
        rs->setValue(QStringLiteral("Codice fiscale"), dao::Variant(f.CodiceFiscale));
    Firma(*rs);
    rs->Update();
    return id;
}

// The supplier's tie to the condominium, unless it has one; its origin key
// bears the supplier's number in the file.
void Lega(const Importazione& imp, const QString& IdFornitore, int numero) {
    // A supplier that stands in the file as records 3 and 8 is tied once, and with code "ABC" its
    // key stays "ABC/3".
    auto rs = Condizione().Chiave(kCondominio, imp.IdCondominio).Chiave(kFornitore, IdFornitore)
                  .Apri(QStringLiteral("Ana_Fornitore/Condominio"));
    if (!rs->Eof()) return;
    rs->AddNew();
    rs->setValue(kCondominio, dao::Variant(imp.IdCondominio));
    rs->setValue(kFornitore, dao::Variant(IdFornitore));
    rs->setValue(QStringLiteral("SysD5Key"), dao::Variant(imp.Codice + QLatin1Char('/') + QString::number(numero)));
    Firma(*rs);
    rs->Update();
}

}  // namespace

bool Importa_Fornitore(Importazione& imp) {
    const auto file = FileCondominio(imp, QStringLiteral("FORNITOR"));
    if (!file) return true;
    Procedura p(QStringLiteral("Importa_Fornitore"));
    std::optional<archive::RecordFile> fornitori;
    int leggibili = 0;
    p.Passi({[&] { fornitori.emplace(archive::RecordFile::Open(*file, FornitoreDorva5::Length)); },
             [&] { Totale(imp, imp.righe.RigaFornitori, Di(fornitori).Promised()); }});
    // The second test matters when an error on opening was ignored: the procedure still goes on,
    // but there is no file to ask about damage.
    if (p.Riuscita() && fornitori) SegnalaDanno(p, imp, fornitori->CountDamage(), fornitori->Present(), fornitori->Count());
    p.Passi({[&] { leggibili = Di(fornitori).Readable(); }});
    // Records are numbered from 1, and the same number ends the origin key of the tie. If the
    // count could not be read, leggibili stays 0 and nothing is written.
    for (int n = 1; p.Riuscita() && n <= leggibili; ++n) {
        // Both are new for each record, so when a supplier is empty or its step fails, id is blank
        // and the tie is skipped instead of going to the previous supplier.
        Fornitore f;
        QString id;
        p.Passi({[&] { f = FornitoreDi(fornitori->Record(n)); },
                 [&] {
                     // A record with neither name nor codes names no supplier.
                     if (!f.Vuoto()) id = TrovaOAggiungi(f);
                 },
                 [&] {
                     if (!id.isEmpty()) Lega(imp, id, n);
                 },
                 [&] { imp.ReportRiga_Aggiorna(imp.righe.RigaFornitori); }});
    }
    return p.Riuscita();
}

}  // namespace imports::dorva5
