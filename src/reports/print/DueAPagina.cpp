/*
 * Places items two to a sheet with a single counter, inPagina_: Stampa advances it, prints the
 * item, then either draws the divider for a lower item or marks the page full.
 */
#include "reports/print/DueAPagina.h"

#include "platform/printer/Document.h"

namespace reports::print {

namespace {
constexpr int kPuntini = 2;  // the dotted pen style
}

void DueAPagina::Stampa(bool primo, const std::function<void()>& stampa) {
    // A full page counts 2, so the next item makes 3 and wraps to 1; NuovaSerie brings about the
    // same wrap early.
    if (++inPagina_ > PerPagina) {
        inPagina_ = 1;
        if (!primo) doc_.NewPage();
    }
    // Taken before printing: an item that runs onto a new page may end high up there, which
    // CurrentY alone would not show.
    const int pagina = doc_.PageCount();
    stampa();
    if (inPagina_ >= PerPagina) return;
    const double meta = doc_.PageHeight() / PerPagina * inPagina_;
    if (doc_.PageCount() != pagina || doc_.CurrentY() > meta) {
        // Taller than its half: a second item would start inside it.
        inPagina_ = PerPagina;
        return;
    }
    Divisore();
}

void DueAPagina::Divisore() {
    const double meta = doc_.PageHeight() / PerPagina * inPagina_;
    const int stile = doc_.PenStyle();
    doc_.setPenStyle(kPuntini);
    const auto estensione = linea_ == Linea::AreaDiStampa ? doc_.OutputArea() : doc_.LastBlock();
    doc_.DrawLine(estensione.left(), meta, estensione.right(), meta);
    doc_.setCurrentY(meta + doc_.MarginTop());
    doc_.setPenStyle(stile);
}

}  // namespace reports::print
