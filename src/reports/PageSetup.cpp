/*
 * Applies print settings one by one, so that one the printer rejects does not stop those after it.
 * ImpostaPaginaComune wraps each setting in a lambda and ImpostaOgni runs them in list order.
 */
#include "reports/PageSetup.h"

#include "platform/printer/Document.h"
#include "platform/printer/Error.h"

#include <QColor>

namespace reports {

void ImpostaOgni(std::initializer_list<std::function<void()>> impostazioni) {
    for (const auto& impostazione : impostazioni) {
        // The try stands inside the loop, so a throw ends only the current setting. An exception
        // other than printer::Error still leaves the loop and skips the rest.
        try {
            impostazione();
        } catch (const printer::Error&) {
            // Refused by the printer: the setting keeps its value.
        }
    }
}

void ImpostaPaginaComune(printer::Document& doc, const QColor& sfondo) {
    // The lambdas hold doc and sfondo by reference, which is enough because ImpostaOgni runs them
    // before it returns and keeps none.
    ImpostaOgni({
        [&] { doc.setPaperSize(printer::PaperA4); },
        [&] { doc.setBackColor(printer::FromRgb(sfondo.rgb())); },
        [&] { doc.setFontName(QStringLiteral("Arial")); },
        [&] { doc.setFontSize(8); },
        [&] { doc.setFontBold(false); },
        [&] { doc.setFontItalic(false); },
        [&] { doc.setFontUnderline(false); },
        [&] { doc.setFontStrikethru(false); },
        [&] { doc.setSpaceBefore(0.0); },
        [&] { doc.setSpaceAfter(0.0); },
        [&] { doc.setHeader(QString()); },
        [&] { doc.setFooter(QString()); },
        [&] { doc.setPenStyle(0); },
        [&] { doc.setTableBorder(7); },
    });
}

}  // namespace reports
