#pragma once
#include "reports/ContestoStampa.h"
#include "reports/print/TabellaRipetuta.h"

#include <QString>

namespace reports {

// The apportionment table of the readings of a run: per printed staircase a
// title block, the three header tables, a row per selected unit meter, the
// staircase's partial totals and the reading's grand totals; then, when the
// difference is not charged, the summary of what is left of the invoices.
// A staircase table that runs over a page starts the next with its header
// tables again (the window's new-page answer calls NuovaPagina).
class TabulatoRipartizione {
public:
    TabulatoRipartizione(ContestoStampa& contesto, bool& flagFineTabella);

    void Ripartizione_Stampa(const engine::Risultato& lettura);
    void Ripartizione_StampaRiepilogo(const engine::Risultato& lettura);
    void NuovaPagina() { tabella_.NuovaPagina(); }

    // True until the first title block of the run is printed: that one stays
    // on the page the document started with.
    bool PrimaIntestazione = true;
    QString ScalaCorrente;
    QString FormatoTabella;

private:
    void Ripartizione_StampaTitolo(const engine::RigaLettura& riga, bool first);
    void Ripartizione_StampaIntestazioneTabella();
    void Ripartizione_StampaImpostaCorpo();
    bool Differenza() const;
    void Grassetto(int col1, int col2);

    ContestoStampa& c_;
    print::TabellaRipetuta tabella_;
    const engine::Risultato* lettura_ = nullptr;  // the reading being printed
};

}  // namespace reports
