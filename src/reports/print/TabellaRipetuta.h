#pragma once
#include <functional>

namespace printer {
class Document;
}

namespace reports::print {

// A staircase table whose header rows come again at the top of every page
// its body runs onto, followed by the body's font and border; the title block
// above the header is not repeated. The rows are collected between Inizia and
// Chiudi and laid out by Chiudi; the window's new-page answer calls
// NuovaPagina, which acts only while Chiudi lays the rows out, so page breaks
// elsewhere (a title's new page) repeat nothing.
//
//   TabellaRipetuta tabella(doc, flagFineTabella, [&] { StampaIntestazioneTabella(); },
//                           [&] { StampaImpostaCorpo(); });
//   tabella.Inizia();  doc.AddRow(formato, celle); ...  tabella.Chiudi();
//   void NuovaPagina() override { if (StampaTabulato) tabella.NuovaPagina(); }
class TabellaRipetuta {
public:
    // intestazione prints the header rows (and sets the body's format);
    // corpo sets the body's font and table border. flagFineTabella is the
    // window's flag, true only while the table is being laid out.
    TabellaRipetuta(printer::Document& doc, bool& flagFineTabella, std::function<void()> intestazione,
                    std::function<void()> corpo);

    // The header rows, the body's settings, and an open table for the rows.
    void Inizia();
    // Keeps the first two columns (unit and owner) on one line by shrinking
    // their text, then lays the table out.
    void Chiudi();
    // The new-page answer: while the table is being laid out, the header
    // rows and the body's settings again.
    void NuovaPagina();

private:
    printer::Document& doc_;
    bool& flagFineTabella_;
    std::function<void()> intestazione_;
    std::function<void()> corpo_;
};

}  // namespace reports::print
