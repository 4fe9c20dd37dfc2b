#pragma once
#include <functional>
#include <initializer_list>

class QColor;
namespace printer {
class Document;
}

namespace reports {

// A report's default page set-up: each setting in turn. One the printer
// refuses keeps its value, and the others still apply.
void ImpostaOgni(std::initializer_list<std::function<void()>> impostazioni);

// What every report's default set-up gives alike, setting by setting as above:
// A4, the window's colour behind the pages, Arial 8 without bold, italics,
// underline or strike-through, no space around paragraphs, no header or footer,
// a solid pen and every table border. Each report then sets its own
// orientation, margins and page border.
void ImpostaPaginaComune(printer::Document& doc, const QColor& sfondo);

}  // namespace reports
