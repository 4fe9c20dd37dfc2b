#pragma once
#include "reports/ContestoStampa.h"
#include "reports/print/DueAPagina.h"

#include <QString>

namespace reports {

// One bill per unit of the readings of a run, two to a sheet: the address
// blocks, the supplier and the reading, the staircase, unit and owner, the
// readings of the unit's meters, its consumption in each band, its totals and
// the footer note. Every staircase starts a new sheet.
class BolletteRipartizione {
public:
    struct Testi {
        QString IndirizzoCondominio;
        QString IndirizzoAmministratore;
        QString NotaPiePagina;
    };
    BolletteRipartizione(ContestoStampa& contesto, Testi testi);

    void Ripartizione_StampaBollette(const engine::Risultato& lettura);

    // True until the first bill of the run is printed: it stays on the page
    // the document started with.
    bool PrimaIntestazione = true;
    QString ScalaCorrente;

private:
    void Ripartizione_StampaBollettaIntestazione(const engine::RigaLettura& riga, const QString& interno,
                                                 const QString& proprietario);
    void Ripartizione_StampaBollettaLetture(const engine::RipScala& scala, std::size_t k);
    void Ripartizione_StampaBollettaConsumi(const engine::RipMisuratore& riga);
    void Ripartizione_StampaBollettaTotali(const engine::RipMisuratore& riga);
    void Sezione(const QString& titolo, const QString& formato);
    void Carattere(bool bold, double size);

    ContestoStampa& c_;
    Testi testi_;
    print::DueAPagina pagina_;
    const engine::Risultato* lettura_ = nullptr;
};

}  // namespace reports
