/*
 * Searches a preview for a text and marks the hit with a rectangle on the page's overlay. One
 * static FindState carries the text, page and rectangle from call to call: both searches end in
 * Answer, which stores the result, and the next search goes on from it. The text must be in the
 * state before either search is called; when it is empty they do nothing.
 */
#include "reports/PreviewFind.h"

#include "platform/dialogs/DialogService.h"
#include "platform/printer/Document.h"
#include "platform/printer/Preview.h"

namespace reports {

namespace {

constexpr int kRed = 255;
constexpr int kSolid = 0;
constexpr int kTransparentBrush = 1;
constexpr int kEsc = 27;

void Frame(printer::Preview& preview, int page, const QRectF& rect) {
    printer::Document& doc = preview.document();
    // Has to come before setPreviewPage: until then PreviewPage() still names the page on show,
    // whose old frame must go before the new one is drawn.
    doc.ClearOverlay(preview.PreviewPage());
    doc.StartOverlay(page, false);
    // With a filling brush the rectangle would cover the text it is meant to point out.
    doc.setBrushStyle(kTransparentBrush);
    // The pen belongs to the whole document, so its colour and style are kept here and put back at
    // the end; otherwise later drawing would come out in red.
    const int penColor = doc.PenColor();
    const int penStyle = doc.PenStyle();
    doc.setPenColor(kRed);
    doc.setPenStyle(kSolid);
    doc.DrawRectangle(rect.left(), rect.top(), rect.right(), rect.bottom());
    doc.EndOverlay();
    preview.setPreviewPage(page);
    preview.ScrollIntoView(rect);
    doc.setPenColor(penColor);
    doc.setPenStyle(penStyle);
}

// Keeps the answer of a search; frames a hit or shows `message`.
void Answer(printer::Preview& preview, int page, const QString& message) {
    FindState& state = Anteprima_Trova_State();
    state.page = page;
    if (page > 0) {
        state.hit = preview.document().FoundRect();
        Frame(preview, page, state.hit);
    } else {
        state.hit = {};
        dialogs::MsgBox(message, dialogs::Buttons::Ok, dialogs::Icon::Information);
    }
}

}  // namespace

FindState& Anteprima_Trova_State() {
    static FindState state;
    return state;
}

void Anteprima_Trova(printer::Preview& preview) {
    const QString text = Anteprima_Trova_State().Anteprima_TrovaStringa;
    if (text.isEmpty()) return;
    Answer(preview, preview.document().FindText(text, 0, 0),
           QStringLiteral("Impossibile trovare la stringa  <") + text + QStringLiteral("> nel documento."));
}

void Anteprima_TrovaSuccessivo(printer::Preview& preview) {
    const FindState& state = Anteprima_Trova_State();
    if (state.Anteprima_TrovaStringa.isEmpty()) return;
    printer::Document& doc = preview.document();
    // With hits on pages 2 and 5, the calls give 2, then 5, then the message with page set to 0 or
    // less, and the call after that starts over and finds page 2 again.
    const int page = state.page > 0 ? doc.FindNext(state.Anteprima_TrovaStringa, state.page, state.hit)
                                    : doc.FindText(state.Anteprima_TrovaStringa, 0, 0);
    Answer(preview, page, QStringLiteral("La ricerca è terminata a fine documento"));
}

void Anteprima_TrovaReset(int charCode, printer::Preview& preview) {
    FindState& state = Anteprima_Trova_State();
    // The document may have been rebuilt since the hit: a hit on page 7 of a document that now has
    // 5 pages has no overlay to clear.
    if (charCode == kEsc && !state.Anteprima_TrovaStringa.isEmpty() && state.page > 0 &&
        state.page <= preview.document().PageCount()) {
        preview.document().ClearOverlay(state.page);
        preview.Refresh();
    }
    // Only the text is emptied; page and hit stay until the next search overwrites them.
    state.Anteprima_TrovaStringa.clear();
}

}  // namespace reports
