#pragma once
#include "import/run/Archivio.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// The report of an import run: one row per step of each condominium imported,
// with the count of the step's items done and the total expected, and a
// notice for what a step could not import as it stands (a damaged file,
// commitments with no band to go to), so that nothing is dropped silently. The
// window's grid shows it (the "Condominio" column centred, and bold in the
// window; the two counts right-aligned); the steps write to it through
// ReportRiga_Aggiorna.
namespace imports {

// The report rows of the condominium being imported; -1 for a row its archive
// does not have.
struct Righe {
    int RigaCondominio = -1;
    int RigaFornitori = -1;
    int RigaFornitore = -1;
    int RigaTabelleMillesimali = -1;
    int RigaPalazzine = -1;
    int RigaScale = -1;
    int RigaUnitaImmobiliari = -1;
};

class Report : public QAbstractTableModel {
public:
    // The unnamed mark column, "Condominio", "Descrizione", "Conteggio", "Totale".
    enum Colonna { Segno, Condominio, Descrizione, Conteggio, Totale, Colonne };
    // The mark of the rows of a condominium whose import failed and was undone.
    static inline const QString kFallito = QStringLiteral("!");
    // What the mark says when the pointer rests on it.
    static inline const QString kFallitoSpiegazione =
        QStringLiteral("Importazione annullata: nessun dato del condominio è stato scritto");

    // Appends the rows of one condominium, each reading: no mark, the code,
    // the step's title, 0, 0.
    Righe ReportRighe_Aggiungi(Tipo tipo, const QString& Codice);
    // Appends a notice on the condominium being imported, after its rows:
    // no mark, the code, the text, and the two counts it gives.
    void Avviso(const QString& Codice, const QString& testo, int fatti, int totale);
    // Marks the rows of one condominium as failed: none of its items is
    // written, so each "Conteggio" becomes 0; "Totale" stays.
    void Segna(const Righe& righe);
    // Takes away the rows from riga on: those of an attempt that is made again.
    void Ritira(int riga);
    void Svuota();

    int Fatti(int riga) const { return righe_.at(riga).fatti; }
    int Totali(int riga) const { return righe_.at(riga).totale; }
    // Sets a row's counts; the grid is told of them by Mostra, since telling
    // it of every item of a long step would cost more than the items.
    void Imposta(int riga, int fatti, int totale);
    // Tells the grid of the counts set since the last call.
    void Mostra();
    QString Testo(int riga, Colonna colonna) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Riga {
        QString segno;
        QString codice;
        QString titolo;
        int fatti = 0;
        int totale = 0;
    };
    QList<Riga> righe_;
    // The rows whose counts the grid has not been told of; -1 for none.
    int primaDaMostrare_ = -1;
    int ultimaDaMostrare_ = -1;
};

}  // namespace imports
