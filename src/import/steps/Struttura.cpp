/*
 * Writes an imported condominium from the top down: buildings, then staircases, then units.
 * ScriviParte does the work for both upper levels, with a Parte giving it the table and columns,
 * and either looks for the row first or adds it outright. The Riga it hands back is the parent of
 * the next level: its id links the child row and its chiave begins the child's origin key. Units
 * come from a record file, one record at a time, through a callback that is given a recordset
 * opened once before the loop.
 */
#include "import/steps/Struttura.h"

#include "data/ValueQueries.h"
#include "import/archive/Records.h"
#include "import/steps/Aggiunte.h"
#include "import/steps/Condizione.h"
#include "import/steps/Danni.h"
#include "import/steps/FileCondominio.h"
#include "import/steps/Orologio.h"
#include "import/steps/Totali.h"
#include "platform/dao/Recordset.h"

#include <optional>

namespace imports {

namespace {

// What tells a building from a staircase.
struct Parte {
    // Name given to the Procedura; adding outright and looking first both run under it.
    QString procedura;
    QString tabella;
    QString campoId;
    QString campoPadre;
    QString campoCodice;
    QString campoNome;
};

const Parte& Palazzina() {
    static const Parte parte{QStringLiteral("Importa_PalazzinaScala_ScriviPalazzina"), QStringLiteral("Ana_Palazzina"),
                             QStringLiteral("Id Palazzina"), QStringLiteral("Id Condominio"),
                             QStringLiteral("Codice palazzina"), QStringLiteral("Palazzina")};
    return parte;
}

const Parte& Scala() {
    static const Parte parte{QStringLiteral("Importa_PalazzinaScala_ScriviScala"), QStringLiteral("Ana_Scala"),
                             QStringLiteral("Id Scala"), QStringLiteral("Id Palazzina"), QStringLiteral("Codice scala"),
                             QStringLiteral("Scala")};
    return parte;
}

void Aggiungi(dao::Recordset& r, const Parte& parte, const QString& CampoOrigine, const Riga& padre, QChar codice,
              const QString& nome, Riga& nuova) {
    r.AddNew();
    // Read between AddNew and Update, so the new row must already have its key at this point.
    nuova.id = r.Value(parte.campoId).toString();
    r.setValue(parte.campoPadre, dao::Variant(padre.id));
    // Null is the value the lookup of a blank code compares with (Is Null),
    // so that the next file of the same building finds it.
    r.setValue(parte.campoCodice, SenzaCodice(codice) ? dao::Variant::Null() : dao::Variant(QString(codice)));
    r.setValue(parte.campoNome, dao::Variant(nome));
    // Parent key "7" and code 'B' give "7/B". A blank code keeps its blank after the slash, though
    // the code column holds Null.
    nuova.chiave = padre.chiave + QLatin1Char('/') + QString(codice);
    r.setValue(CampoOrigine, dao::Variant(nuova.chiave));
    Firma(r);
    r.Update();
}

// Adds the row under its parent or, when cerca, takes the parent's row of
// that code as it is; trovata tells which.
bool ScriviParte(const Parte& parte, const QString& CampoOrigine, bool cerca, const Riga& padre, QChar codice,
                 const QString& nome, Riga& riga, bool& trovata) {
    Procedura p(parte.procedura);
    dao::RecordsetPtr rs;
    // Filled apart and copied to riga only on success, so a failed call leaves the caller's row as
    // it was.
    Riga nuova;
    trovata = false;
    p.Passi({[&] {
                 // The look-up set holds only the parent's rows of that code, and a missing row is
                 // added to that same set. Without cerca the set must open at its end, because the
                 // next step takes a row it stands on as found.
                 rs = cerca ? Condizione()
                                  .Chiave(parte.campoPadre, padre.id)
                                  .Testo(parte.campoCodice, QString(codice))
                                  .Apri(parte.tabella, dao::dbOpenDynaset, parte.campoId)
                            : ApriPerAggiungere(parte.tabella, parte.campoId);
             },
             [&] {
                 dao::Recordset& r = Di(rs);
                 trovata = !r.Eof();
                 // A found row hands back the origin key stored in it, not one built from this
                 // call's parent and code.
                 if (trovata)
                     nuova = {r.Value(parte.campoId).toString(), r.Value(CampoOrigine).toString()};
                 else
                     Aggiungi(r, parte, CampoOrigine, padre, codice, nome, nuova);
             }});
    data::CloseRecordset(rs);
    if (p.Riuscita()) riga = nuova;
    return p.Riuscita();
}

}  // namespace

bool SenzaCodice(QChar codice) { return QString(codice).trimmed().isEmpty(); }

// The root of the origin keys: with stored code "12", building A gets "12/A" and its staircase 1
// gets "12/A/1".
Riga RigaCondominio(const QString& IdCondominio) {
    return {IdCondominio, Condizione()
                              .Chiave(QStringLiteral("Id Condominio"), IdCondominio)
                              .Campo(QStringLiteral("Ana_Condominio"), QStringLiteral("Codice condominio"))};
}

bool Importa_PalazzinaScala_ScriviPalazzina(const QString& CampoOrigine, const Riga& condominio, QChar codice,
                                            const QString& nome, Riga& palazzina) {
    // Needs no value here: ScriviParte sets it before its first step, and an outright addition has
    // no use for it.
    bool trovata;
    return ScriviParte(Palazzina(), CampoOrigine, false, condominio, codice, nome, palazzina, trovata);
}

bool Importa_PalazzinaScala_ScriviScala(const QString& CampoOrigine, const Riga& palazzina, QChar codice,
                                        const QString& nome, Riga& scala) {
    bool trovata;
    return ScriviParte(Scala(), CampoOrigine, false, palazzina, codice, nome, scala, trovata);
}

bool Importa_PalazzinaScala_TrovaPalazzina(const QString& CampoOrigine, const Riga& condominio, QChar codice,
                                           const QString& nome, Riga& palazzina, bool& Aggiunta) {
    bool trovata = false;
    const bool riuscita = ScriviParte(Palazzina(), CampoOrigine, true, condominio, codice, nome, palazzina, trovata);
    // A failed call reports no addition, even though nothing was found either.
    Aggiunta = riuscita && !trovata;
    return riuscita;
}

bool Importa_PalazzinaScala_TrovaScala(const QString& CampoOrigine, const Riga& palazzina, QChar codice,
                                       const QString& nome, Riga& scala) {
    bool trovata;
    return ScriviParte(Scala(), CampoOrigine, true, palazzina, codice, nome, scala, trovata);
}

QString AggiungiUnita(dao::Recordset& rs, const QString& CampoOrigine, const Riga& scala, int numero,
                      const QString& interno, Aggiunte& aggiunte) {
    rs.AddNew();
    const QString id = rs.Value(QStringLiteral("Id Unità immobiliare")).toString();
    rs.setValue(QStringLiteral("Id Scala"), dao::Variant(scala.id));
    rs.setValue(QStringLiteral("Codice unità immobiliare"), dao::Variant(numero));
    rs.setValue(QStringLiteral("Progressivo"), dao::Variant(numero));
    rs.setValue(QStringLiteral("Interno"), dao::Variant(interno));
    // The last part is read back from the row, so the key ends with the code as the column holds
    // it: staircase "12/A/1" and unit 3 give "12/A/1/3".
    rs.setValue(CampoOrigine,
                dao::Variant(scala.chiave + QLatin1Char('/') + rs.Value(QStringLiteral("Codice unità immobiliare")).toString()));
    Firma(rs);
    rs.Update();
    // Told only after Update, once the row has been written.
    aggiunte.Aggiunta(QStringLiteral("Id Unità immobiliare"), id);
    return id;
}

bool Importa_PalazzinaScala_ScriviUI(Importazione& imp, const QString& nome, int lunghezza, const ScriviUnita& scrivi) {
    const auto file = FileCondominio(imp, nome);
    if (!file) return true;
    Procedura p(QStringLiteral("Importa_PalazzinaScala_ScriviUI"));
    dao::RecordsetPtr rs;
    std::optional<archive::RecordFile> unita;
    int leggibili = 0;
    p.Passi({[&] { rs = ApriPerAggiungere(QStringLiteral("Ana_Unità immobiliare"), QStringLiteral("Id Unità immobiliare")); },
             [&] { unita.emplace(archive::RecordFile::Open(*file, lunghezza)); },
             [&] { TotaleAggiungi(imp, imp.righe.RigaUnitaImmobiliari, Di(unita).Promised()); }});
    if (p.Riuscita() && unita) SegnalaDanno(p, imp, unita->CountDamage(), unita->Present(), unita->Count());
    // The report total grew by the promised count, but the loop runs to the readable one. If this
    // step does not get through, leggibili stays 0 and no unit is written.
    p.Passi({[&] { leggibili = Di(unita).Readable(); }});
    Aggiunte& aggiunte = AggiunteDi(imp);
    for (int n = 1; p.Riuscita() && n <= leggibili; ++n) {
        // An interruption leaves the loop without marking p as failed, so the function can still
        // return true.
        if (imp.Check()) break;
        aggiunte.InizioUnita();
        // The result is held back so that FineUnita closes the unit even after a failure. The
        // function returns p's outcome, not this one, so scrivi must record its failures in p.
        const bool scritta = scrivi(p, rs, n, unita->Record(n));
        aggiunte.FineUnita();
        if (!scritta) break;
        p.Passi({[&] { imp.ReportRiga_Aggiorna(imp.righe.RigaUnitaImmobiliari); }});
    }
    data::CloseRecordset(rs);
    aggiunte.Chiudi();
    return p.Riuscita();
}

}  // namespace imports
