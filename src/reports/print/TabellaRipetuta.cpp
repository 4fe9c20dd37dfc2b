/*
 * Prints a header at once, collects rows behind it, then lays them out while a shared flag lets
 * the new-page callback print the header again.
 */
#include "reports/print/TabellaRipetuta.h"

#include "platform/printer/Document.h"

namespace reports::print {

TabellaRipetuta::TabellaRipetuta(printer::Document& doc, bool& flagFineTabella, std::function<void()> intestazione,
                                 std::function<void()> corpo)
    : doc_(doc), flagFineTabella_(flagFineTabella), intestazione_(std::move(intestazione)), corpo_(std::move(corpo)) {}

void TabellaRipetuta::Inizia() {
    intestazione_();
    corpo_();
    // Opened only after both callbacks have run, so what they print stays outside the collected
    // rows.
    doc_.StartTable();
}

void TabellaRipetuta::Chiudi() {
    // Has to come before EndTable, which lays out the rows with the attributes they hold by then.
    doc_.TableCell(printer::TableAttr::ShrinkToFit, 0, 1, doc_.TableRows(), 2, true);
    // Set only while the rows are laid out, also when the layout throws.
    struct Fine {
        bool& flag;
        explicit Fine(bool& f) : flag(f) { flag = true; }
        ~Fine() { flag = false; }
    } fine(flagFineTabella_);
    doc_.EndTable();
}

void TabellaRipetuta::NuovaPagina() {
    if (!flagFineTabella_) return;
    intestazione_();
    corpo_();
}

}  // namespace reports::print
