#pragma once
#include "reports/engine/Avanzamento.h"
#include "reports/engine/Rip.h"

#include <QHash>
#include <QPair>
#include <QString>

#include <optional>
#include <vector>

// The computation of one reading once its data are loaded: the band walk, the
// fees, the split of the difference and of the service cost, the rounding and
// the totals. It works on the records alone and touches no database.
namespace reports::engine {

// The ways of splitting the invoice difference, by their stored id.
enum class TipoRipartizione { NonAddebitata = 0, Proporzionale = 1, PartiUguali = 2 };

// A band of the tariff frozen for the reading, in Progressivo order.
struct FasciaCongelata {
    QString IdFascia;
    QString Fascia;
    double CostoFascia = 0;
    bool RichiestaDiImpegno = false;
    double ImpegnoMinimo = 0;  // the default commitment per invoice
    double Coefficiente = 0;
};

// The commitments stored for the reading's general meter, by unit and band;
// a stored Null is an empty value.
using Impegni = QHash<QPair<QString, QString>, std::optional<double>>;

class Calcolo {
public:
    explicit Calcolo(Avanzamento& avanzamento) : avanzamento_(avanzamento) {}

    RipLettura LetturaCorrente;
    std::vector<RipScala> Scale;
    int NumeroUnita = 0;
    int NumeroFatture = 1;
    TipoRipartizione Tipo = TipoRipartizione::NonAddebitata;
    std::vector<FasciaCongelata> Fasce;  // NumeroFasce is their count
    std::vector<double> CostiCanoni;     // Costo canone of each frozen fee
    Impegni ImpegniMinimi;

    int NumeroFasce() const { return static_cast<int>(Fasce.size()); }

    // Per staircase, once its meter rows are in.
    void Ripartizione_ConsumoUnita(RipScala& scala);
    void Ripartizione_Fasce(RipScala& scala);
    double Ripartizione_ImpegnoMinimo(const QString& IdFascia, const QString& IdUnitaImmobiliare,
                                      double predefinito) const;
    void Ripartizione_Canoni(RipScala& scala);

    // Per reading, once every staircase is in.
    void Ripartizione_SommaImporti();
    int Ripartizione_NumeroUnita() const;
    void Ripartizione_Differenza();
    void Ripartizione_Arrotonda();
    void Ripartizione_Totali();
    void Ripartizione_ScaleDaStampare();

    // From the sums on: the difference, the split, the rounding, the totals
    // and what is printed.
    void Completa();

private:
    void Cammina(RipMisuratore& riga) const;
    Avanzamento& avanzamento_;
};

}  // namespace reports::engine
