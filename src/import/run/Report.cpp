/*
 * Keeps the import report as a flat table model that views follow through Qt's signals.
 * ReportRighe_Aggiungi adds a condominium's rows and returns their numbers, by which Imposta and
 * Segna find them again. Added, removed and marked rows are signalled at once, but Imposta only
 * widens a range of changed rows that Mostra announces later. The numbers are plain positions, so
 * those of rows taken away by Ritira or Svuota must not be used again.
 */
#include "import/run/Report.h"

#include <algorithm>

namespace imports {

namespace {

// Pairs a row's title with the member of Righe that receives its row number.
struct Titolo {
    const char* testo;
    int Righe::*riga;
};

// The steps of each archive that report, in the order of their rows.
const QList<Titolo>& Titoli(Tipo tipo) {
    // The lists are static, so the reference returned stays valid after the call.
    static const QList<Titolo> dorva5 = {{"Condominio", &Righe::RigaCondominio},
                                         {"Fornitori", &Righe::RigaFornitori},
                                         {"Tabelle millesimali", &Righe::RigaTabelleMillesimali},
                                         {"Palazzine", &Righe::RigaPalazzine},
                                         {"Scale", &Righe::RigaScale},
                                         {"Unità immobiliari", &Righe::RigaUnitaImmobiliari}};
    static const QList<Titolo> hydrova5 = {{"Condominio", &Righe::RigaCondominio},
                                           {"Fornitore", &Righe::RigaFornitore},
                                           {"Palazzine", &Righe::RigaPalazzine},
                                           {"Scale", &Righe::RigaScale},
                                           {"Unità immobiliari", &Righe::RigaUnitaImmobiliari}};
    return tipo == Tipo::Dorva5 ? dorva5 : hydrova5;
}

// The code centred; the two figures, count and total, right-aligned, each
// under its header.
QVariant Allineamento(int colonna) {
    if (colonna == Report::Condominio) return int(Qt::AlignCenter);
    if (colonna == Report::Conteggio || colonna == Report::Totale) return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

}  // namespace

Righe Report::ReportRighe_Aggiungi(Tipo tipo, const QString& Codice) {
    const QList<Titolo>& titoli = Titoli(tipo);
    Righe righe;
    // Qt wants the last new row, not the one after it: with 4 rows present, DORVA5's six titles
    // take rows 4 to 9. The call has to precede the appends.
    beginInsertRows({}, int(righe_.size()), int(righe_.size() + titoli.size() - 1));
    for (const Titolo& t : titoli) {
        // Taken before the append, the size is the number the new row is about to get.
        righe.*(t.riga) = int(righe_.size());
        righe_.append({QString(), Codice, QString::fromUtf8(t.testo)});
    }
    endInsertRows();
    return righe;
}

// The notice's row number is not kept in any Righe, so Segna never marks it. Ritira does remove it
// when it lies at or after the given row.
void Report::Avviso(const QString& Codice, const QString& testo, int fatti, int totale) {
    const int riga = int(righe_.size());
    beginInsertRows({}, riga, riga);
    righe_.append({QString(), Codice, testo, fatti, totale});
    endInsertRows();
}

void Report::Segna(const Righe& righe) {
    for (int riga : {righe.RigaCondominio, righe.RigaFornitori, righe.RigaFornitore, righe.RigaTabelleMillesimali,
                     righe.RigaPalazzine, righe.RigaScale, righe.RigaUnitaImmobiliari}) {
        // A negative number stands for a row that this archive kind does not report.
        if (riga < 0) continue;
        righe_[riga].segno = kFallito;
        // Nothing of it stays written; what the archive held stays told.
        righe_[riga].fatti = 0;
        emit dataChanged(index(riga, Segno), index(riga, Totale));
    }
}

// Drops this row and all after it. A first attempt passes the current row count and so removes
// nothing; a repeated one clears what the attempt before it added.
void Report::Ritira(int riga) {
    if (riga >= righe_.size()) return;
    beginRemoveRows({}, riga, int(righe_.size()) - 1);
    righe_.resize(riga);
    endRemoveRows();
    // The range still to be announced must not reach rows that are gone. Cutting at 5 turns a
    // pending 3 to 8 into 3 to 4, and forgets a pending 6 to 8. With nothing pending both ends
    // stay at -1.
    if (primaDaMostrare_ >= riga) primaDaMostrare_ = ultimaDaMostrare_ = -1;
    else ultimaDaMostrare_ = std::min(ultimaDaMostrare_, riga - 1);
}

void Report::Svuota() {
    beginResetModel();
    righe_.clear();
    primaDaMostrare_ = ultimaDaMostrare_ = -1;
    endResetModel();
}

// Changes the figures without telling the views, which learn of them at the next Mostra. The row
// must exist.
void Report::Imposta(int riga, int fatti, int totale) {
    righe_[riga].fatti = fatti;
    righe_[riga].totale = totale;
    // One range covers all changes: rows 2 and 5 make it 2 to 5, unchanged rows between them
    // included. The -1 that means no range needs its own case here, as std::min would keep it.
    primaDaMostrare_ = primaDaMostrare_ < 0 ? riga : std::min(primaDaMostrare_, riga);
    ultimaDaMostrare_ = std::max(ultimaDaMostrare_, riga);
}

void Report::Mostra() {
    if (primaDaMostrare_ < 0) return;
    const int prima = primaDaMostrare_, ultima = ultimaDaMostrare_;
    // Cleared before the signal, so a change made by a slot that reacts to it opens a new range
    // instead of being lost.
    primaDaMostrare_ = ultimaDaMostrare_ = -1;
    emit dataChanged(index(prima, Conteggio), index(ultima, Totale));
}

QString Report::Testo(int riga, Colonna colonna) const {
    const Riga& r = righe_.at(riga);
    switch (colonna) {
    case Segno: return r.segno;
    case Condominio: return r.codice;
    case Descrizione: return r.titolo;
    case Conteggio: return QString::number(r.fatti);
    case Totale: return QString::number(r.totale);
    case Colonne: break;
    }
    return {};
}

// The table has no nested rows, so a valid parent, which is a cell, has no children.
int Report::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(righe_.size()); }

int Report::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Colonne; }

QVariant Report::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto colonna = static_cast<Colonna>(index.column());
    switch (role) {
    case Qt::DisplayRole: return Testo(index.row(), colonna);
    case Qt::TextAlignmentRole: return Allineamento(colonna);
    case Qt::ToolTipRole:
        // The explanation appears only over the mark of a failed row.
        if (colonna == Segno && righe_.at(index.row()).segno == kFallito) return kFallitoSpiegazione;
        return {};
    default: return {};
    }
}

QVariant Report::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    // Indexed by column number, so the titles must keep the order of Colonna.
    static const char* const intestazioni[Colonne] = {"", "Condominio", "Descrizione", "Conteggio", "Totale"};
    switch (role) {
    // A section past the last column gets an empty value instead of reading beyond the array.
    case Qt::DisplayRole: return section < Colonne ? QString::fromUtf8(intestazioni[section]) : QVariant();
    case Qt::TextAlignmentRole: return Allineamento(section);
    default: return {};
    }
}

}  // namespace imports
