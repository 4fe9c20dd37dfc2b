#pragma once
#include "reports/engine/Ripartizione.h"

#include <functional>

namespace printer {
class Document;
}

namespace reports {

// What the printing of an apportioned reading reads of its window besides
// the reading's records: the preview's document, the font scaling, the
// table-border menu's choice, the progress and the interruption.
struct ContestoStampa {
    printer::Document& doc;
    double FontSizePerc = 0;
    int BordoTabella = 7;
    engine::Avanzamento& avanzamento;
    // Lets the event loop run; true once the user chose to stop.
    std::function<bool()> Interrompi;

    // A font size scaled by FontSizePerc.
    float Punti(double size) const;
};

// The reading's row as the title blocks print it.
QString LineaGestore(const engine::RigaLettura& riga);
QString LineaLettura(const engine::RigaLettura& riga);

}  // namespace reports
