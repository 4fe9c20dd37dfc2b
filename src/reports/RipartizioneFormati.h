#pragma once
#include "reports/engine/Calcolo.h"

#include <QString>
#include <QStringList>

#include <vector>

// The formats and cells of the apportionment table and of the bills, built
// apart from the printing so that each can be read as it is: a format is the
// layer's column text ("<1.3 cm|..."), a row the list of its cells (data cells
// reach the layer one by one, so a ";" or "|" in a name prints as typed).
// Figures are written the Italian way whatever the system's language.
namespace reports {

// Readings and consumptions "#,##0", amounts "#,##0.00", band quantities and
// band prices as plain number text.
QString CifraLettura(double value);
QString CifraImporto(double value);
QString CifraNumero(double value);

// The band columns of a table: per frozen band a centred group column over
// its quantity and amount columns. The table's bands are 2.2 cm wide (0.9 and
// 1.3), the bills' 3.0 cm (1.3 and 1.7).
struct ColonneFasce {
    QString FormatoGruppi;       // "^+2.2 cm|^+2.2 cm"
    QStringList TitoliGruppi;    // "<Fascia> (<Costo fascia>)" per band
    QString FormatoColonne;      // ">~0.9 cm|>~1.3 cm|..."
    QStringList TitoliColonne;   // "Mc.", "Costo" per band
    double Larghezza = 0;        // of all bands, in centimetres
};
ColonneFasce Anteprima_Tariffe_StartTable(const std::vector<engine::FasciaCongelata>& fasce, bool bollette);

// The quantity and the amount of every band; both empty when blank.
QStringList Ripartizione_RigaFasce(const std::vector<engine::RipFascia>& fasce, bool blank);

// The three header tables of a staircase table: the staircase's caption over
// the whole width, the group captions, the column captions. Without a type
// the difference is not charged and its column is left out.
struct IntestazioneTabella {
    QString FormatoScala;
    QString FormatoGruppi;
    QStringList Gruppi;
    QString FormatoTabella;  // the body's format as well
    QStringList Colonne;
};
IntestazioneTabella Ripartizione_IntestazioneTabella(const ColonneFasce& fasce, bool differenza);

// Body rows. Each ends with one cell holding a blank, beyond the format's columns.
QStringList Ripartizione_RigaMisuratore(const engine::RipMisuratore& riga, bool differenza);
QStringList Ripartizione_RigaTotali(const QString& titolo, double consumo, const engine::RipImporti& totali,
                                    bool differenza);

// The summary of a reading whose difference is not charged: label, amount,
// sign, and whether the row is a result (bold, set off by a rule).
struct RigaRiepilogo {
    QString Etichetta;
    QString Importo;
    QString Segno;
    bool Risultato = false;
};
std::vector<RigaRiepilogo> Ripartizione_Riepilogo(const engine::RipLettura& lettura);

}  // namespace reports
