#pragma once
#include "ReportFixture.h"
#include "engine/EngineFixture.h"

#include "platform/printer/Document.h"
#include "reports/frmHydRptRipartizione.h"

#include <QStringList>
#include <memory>

// The apportionment window over the engine's two-unit condominium: the
// window's tree lists its readings, every leaf ticked.
class RipartizioneFixture : public DueUnitaFixture {
public:
    RipartizioneFixture();

    // A loaded window of the mode whose tree shows every reading.
    template <typename Window = reports::frmHydRptRipartizione>
    std::unique_ptr<Window> apri(bool tabulato = true) {
        auto window = std::make_unique<Window>(reports::frmHydRptRipartizioneState{tabulato, !tabulato});
        carica(*window);
        return window;
    }
    static printer::Document& doc(reports::frmHydRptRipartizione& window);
    // Every text of the document, page by page in reading order.
    static QStringList testi(reports::frmHydRptRipartizione& window);
    static void spunta(reports::frmHydRptRipartizione& window, const QString& chiave, bool spuntata);
    // A second staircase "B" with one unit read at l0 and l1 (5, then 9): its meter.
    QString scalaB();
    // The reading line of a reading of the fixture ("Lettura del dd/mm/yyyy").
    static QString riga(const QDate& giorno);

    ReportMain main;

private:
    void carica(reports::frmHydRptRipartizione& window);
};
