#pragma once
#include <QRectF>
#include <QString>

namespace printer {
class Preview;
}

// Find in the preview: one search at a time for the whole program, whatever
// report window it runs in. Each hit is framed in red on its page.
namespace reports {

struct FindState {
    // The text searched; "" when no search is active.
    QString Anteprima_TrovaStringa;
    // The page of the last hit (from 1; 0 or less when there is none) and its
    // rectangle, where the next search goes on in reading order.
    int page = 0;
    QRectF hit;
};

FindState& Anteprima_Trova_State();

// The first occurrence from the start of the document, framed; else the
// not-found message.
void Anteprima_Trova(printer::Preview& preview);
// The next occurrence after the last hit (a second hit on the same line
// included), framed; past the last, "La ricerca è terminata a fine documento"
// and the next search starts from the beginning again.
void Anteprima_TrovaSuccessivo(printer::Preview& preview);
// Every key ends the search; Esc (27) also removes the frame of the last hit.
void Anteprima_TrovaReset(int charCode, printer::Preview& preview);

}  // namespace reports
