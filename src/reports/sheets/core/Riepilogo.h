#pragma once
#include <QDate>
#include <QString>

#include <vector>

// The summary of the amounts stored for the units of one general meter: one
// column per reading, a row per unit grouped by staircase, with the totals.
// Column k of every array belongs to reading k; readings go by date.
namespace reports::sheets {

// Most reading columns of a summary of chosen readings.
inline constexpr int MaxLetture = 12;

struct RiepLettura {
    QString IdLettura;
    QDate Data;
};

struct RiepUnita {
    QString IdUnitaImmobiliare;
    QString Interno;
    QString Proprietario;
    std::vector<double> Importi;  // 0 where nothing is stored
    double Totale = 0;
};

struct RiepScala {
    bool Esclusa = false;  // no units: neither printed nor totalled
    bool DaStampare = false;
    QString IdScala;
    // The parts of the staircase's caption, Null as empty text.
    QString Palazzina;
    QString Scala;
    QString CodicePalazzina;
    QString CodiceScala;
    std::vector<double> Importi;
    double Totale = 0;
    std::vector<RiepUnita> UnitaImmobiliari;
};

struct RiepMisuratore {
    QString Anno;  // empty for chosen readings
    QString IdMisuratoreGenerale;
    QString Fornitore;
    QString NumeroUtente;
    QString Matricola;
    QString Ambiente;
    std::vector<RiepLettura> Letture;
    std::vector<double> Totali;
    double Totale = 0;
    std::vector<RiepScala> Scale;

    int UltimaLettura() const { return int(Letture.size()) - 1; }
};

}  // namespace reports::sheets
