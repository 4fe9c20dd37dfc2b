#pragma once
#include <functional>

namespace printer {
class Document;
}

namespace reports::print {

// Items (bills, reading receipts) printed two to a sheet, one above the
// other, with a dotted line across the middle of the sheet under the upper
// one. An item that does not end above the middle of its page gets no line
// across it, and the next item starts a new page, so nothing is ever printed
// over an item however tall it grows.
//
//   DueAPagina pagina(doc);                  // once per run
//   pagina.NuovaSerie();                     // each staircase starts a page
//   pagina.Stampa(primo, [&] { StampaBolletta(riga); });
class DueAPagina {
public:
    // Where the divider runs: between the margins of the output area, or
    // across the block the item printed last.
    enum class Linea { AreaDiStampa, UltimoBlocco };

    static constexpr int PerPagina = 2;

    explicit DueAPagina(printer::Document& doc, Linea linea = Linea::AreaDiStampa) : doc_(doc), linea_(linea) {}

    // The next item starts a new page.
    void NuovaSerie() { inPagina_ = PerPagina; }

    // Prints one item through `stampa`: in the lower half of the page when
    // the upper item left room, else at the top of a new page. `primo` (the
    // run's very first item) stays on the page the document stands on. After
    // an upper item the dotted line is drawn at half the sheet height, with
    // the pen style restored, and the print position moved to the line plus
    // the top margin, where the lower item starts as the upper one did.
    void Stampa(bool primo, const std::function<void()>& stampa);

    // Items on the current page, the last one included (1 or 2).
    int InPagina() const { return inPagina_; }

private:
    void Divisore();

    printer::Document& doc_;
    Linea linea_;
    int inPagina_ = PerPagina;
};

}  // namespace reports::print
