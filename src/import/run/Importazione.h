#pragma once
#include "import/run/Archivio.h"
#include "import/run/Report.h"

#include <QString>

#include <memory>
#include <optional>

// What the steps of an import read and write while one condominium is being
// imported: the archive, the condominium's code and file extension, the keys
// that earlier steps found or created, the report rows, and the window's
// interruption. A step reports through ReportRiga_Aggiorna and, when long,
// calls Check between its items and cuts its work short once it answers true.
//
//   bool Importa_PalazzinaScala(imports::Importazione& imp) {
//       const auto& archivio = imp.Dati<imports::dorva5::ArchivioDorva5>();
//       imp.ReportRiga_Aggiorna(imp.righe.RigaScale, true, {}, {}, scale.size());
//       for (const Scala& scala : scale) {
//           if (imp.Check()) break;
//           ...
//           imp.ReportRiga_Aggiorna(imp.righe.RigaScale);
//       }
//       return true;    // false: the condominium's import is undone
//   }
namespace imports {

// What the import window does for the run and its steps.
class Finestra {
public:
    virtual ~Finestra() = default;
    // Lets the window process its pending events (so that "Interrompi" can be
    // pressed); true once the user has confirmed the interruption.
    virtual bool Check() = 0;
    virtual bool flagInterrompi() const = 0;
    // Redraws the report's grid and, when given, shows the detail bar at that value.
    virtual void Aggiorna(std::optional<int> dettaglio) = 0;
};

class Aggiunte;

class Importazione {
public:
    Importazione(Archivio& archivio, Report& report, Finestra& finestra);

    // The code of the condominium, trimmed, and the extension of its files.
    QString Codice;
    QString Estensione;
    Righe righe;
    // The keys the steps pass on, as text; "" until a step yields them.
    QString IdCondominio;
    QString IdFornitore;
    QString IdMisuratoreGenerale;
    QString IdLetturaPrecedente;
    QString IdLettura;
    // What the steps have added so far (import/steps/Aggiunte.h), made by the
    // first step that needs it.
    std::shared_ptr<Aggiunte> aggiunte;
    // The water supplier named to the water set-up's Importa_Fornitore:
    // "ACEA" for DORVA5, the window's supplier box trimmed for HYDROVA5.
    QString Fornitore;

    Archivio& archivio() { return archivio_; }
    // The archive's data folder.
    QString PathDati() const { return archivio_.percorsi().PathDati; }
    template <class A>
    A& Dati() { return archivio_.Dati<A>(); }

    bool flagInterrompi() const { return finestra_.flagInterrompi(); }
    bool Check() { return finestra_.Check(); }

    // The only way a step writes to the report, on the row Riga:
    //   unless NoIncremento, "Conteggio" becomes Fatti, or grows by 1;
    //   Totale sets "Totale", TotaleAggiungi adds to it;
    //   unless NoProgresso, the detail bar shows 100 x Conteggio \ Totale,
    //   a "Totale" of 0 raising division by zero (11) to the step.
    // A step first sets the total (NoIncremento), then counts each item done.
    void ReportRiga_Aggiorna(int Riga, bool NoIncremento = false, std::optional<int> Fatti = {},
                             std::optional<int> Totale = {}, std::optional<int> TotaleAggiungi = {},
                             bool NoProgresso = false);

    // Adds a notice on the condominium to the report, after its rows (Report::Avviso).
    void Segnala(const QString& testo, int fatti, int totale);

private:
    Archivio& archivio_;
    Report& report_;
    Finestra& finestra_;
};

}  // namespace imports
