/*
 * Reports a damaged file in one step and raises its error in the next; without damage the
 * procedure is untouched.
 */
#include "import/steps/Danni.h"

namespace imports {

void SegnalaDanno(Procedura& p, Importazione& imp, const std::optional<archive::Danno>& danno, int fatti, int totale) {
    if (!danno) return;
    p.Passi({[&] { imp.Segnala(QStringLiteral("File danneggiato: ") + danno->Testo(), fatti, totale); },
             [&] { danno->Solleva(); }});
}

}  // namespace imports
