/*
 * Finds the picture of a toolbar key by looking the key up in one table that holds a theme icon
 * name, a fallback glyph and a colour. ToolbarIcon() settles the icon theme first, draws the
 * fallback, and then lets the theme's icon take precedence over it. The table and the theme choice
 * are made on first use and kept for the rest of the run.
 */
#include "shell/ToolbarIcons.h"

#include "shell/ToolbarDefs.h"

#include <QDir>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace shell {

namespace {

struct Picture {
    const char* themeName;
    const char* glyph;  // drawn when the theme has no such icon
    // Written as 0xRRGGBB without an alpha part: QColor built from a QRgb ignores alpha and is
    // opaque.
    QRgb color;
};

// The lookup is case-sensitive, so a key must be spelled as in the toolbar's table
// ("Albero.Espandi Tutto" with its capital T), or the button falls back to its initial. Returning
// a reference to one static hash also lets callers compare an iterator from one call with cend()
// from another.
const QHash<QString, Picture>& Pictures() {
    static const QHash<QString, Picture> pictures = {
        {QStringLiteral("File.Anteprima di stampa"), {"document-print-preview", "\u2637", 0x2f5f8f}},
        {QStringLiteral("File.Stampa"), {"document-print", "\u2399", 0x2f5f8f}},
        {QStringLiteral("Record.Nuovo"), {"document-new", "+", 0x2e7d32}},
        {QStringLiteral("Record.Salva"), {"document-save", "\u2713", 0x2e7d32}},
        {QStringLiteral("Record.Elimina"), {"edit-delete", "\u2715", 0xc62828}},
        {QStringLiteral("Record.Annulla"), {"edit-undo", "\u21b6", 0xc62828}},
        {QStringLiteral("Record.Vai al primo"), {"go-first", "\u23ee", 0x1565c0}},
        {QStringLiteral("Record.Vai al precedente"), {"go-previous", "\u25c0", 0x1565c0}},
        {QStringLiteral("Record.Vai al successivo"), {"go-next", "\u25b6", 0x1565c0}},
        {QStringLiteral("Record.Vai all'ultimo"), {"go-last", "\u23ed", 0x1565c0}},
        {QStringLiteral("Record.Trova"), {"edit-find", "?", 0x6a1b9a}},
        {QStringLiteral("Record.Visualizza elenco"), {"view-list", "\u2261", 0x6a1b9a}},
        {QStringLiteral("Record.Invia a Excel"), {"x-office-spreadsheet", "\u25a6", 0x2e7d32}},
        {QStringLiteral("Ordinamento rapido.Imposta campi"), {"preferences-system", "\u2699", 0x455a64}},
        {QStringLiteral("Ordinamento rapido.Crescente"), {"view-sort-ascending", "\u2191", 0x455a64}},
        {QStringLiteral("Ordinamento rapido.Decrescente"), {"view-sort-descending", "\u2193", 0x455a64}},
        {QStringLiteral("Albero.Ricostruisci"), {"view-refresh", "\u21bb", 0x00695c}},
        {QStringLiteral("Albero.Espandi un livello"), {"list-add", "+", 0x00695c}},
        {QStringLiteral("Albero.Espandi ramo"), {"go-down", "\u2193", 0x00695c}},
        {QStringLiteral("Albero.Espandi Tutto"), {"view-fullscreen", "\u21f5", 0x00695c}},
        {QStringLiteral("Albero.Comprimi un livello"), {"list-remove", "\u2212", 0x00695c}},
        {QStringLiteral("Albero.Taglia"), {"edit-cut", "\u2702", 0x455a64}},
        {QStringLiteral("Albero.Copia"), {"edit-copy", "\u2750", 0x455a64}},
        {QStringLiteral("Albero.Incolla"), {"edit-paste", "\u2398", 0x455a64}},
        {QStringLiteral("Albero.Elimina"), {"edit-delete", "\u2715", 0xc62828}},
        {QStringLiteral("Albero.Richiama maschera dati"), {"go-jump", "\u21aa", 0x00695c}},
        {QStringLiteral("Anteprima.Ingrandisci carattere"), {"zoom-in", "A+", 0x4e342e}},
        {QStringLiteral("Anteprima.Riduci carattere"), {"zoom-out", "A\u2212", 0x4e342e}},
        {QStringLiteral("Anteprima.Colore testo"), {"format-text-color", "A", 0xad1457}},
        {QStringLiteral("Anteprima.Colore intestazione e pi\u00e8 di pagina"), {"color-select", "\u25a4", 0xad1457}},
        {QStringLiteral("Anteprima.Trova"), {"edit-find", "?", 0x6a1b9a}},
    };
    return pictures;
}

// The desktop names no icon theme outside a desktop session: take the one
// Debian installs with its desktops when it is there.
void EnsureTheme() {
    // The initialiser of a static runs once, so the theme is examined at the first icon request
    // and not again, even if the desktop's theme changes later.
    static const bool done = [] {
        // "hicolor" is the bare fallback theme of the freedesktop standard, so it counts as no
        // theme chosen. A theme that the desktop does name is left alone.
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
            for (const QString& path : QIcon::themeSearchPaths())
                if (QDir(path + QStringLiteral("/Adwaita")).exists()) {
                    QIcon::setThemeName(QStringLiteral("Adwaita"));
                    break;
                }
        return true;
    }();
    (void)done;
}

QPixmap Pictogram(const QString& glyph, QColor color, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // One pixel stays free on each side for the smoothed edge: at size 16 the square is 14 wide
    // with corners of radius 3.2.
    painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
    QFont font = painter.font();
    font.setBold(true);
    // Two characters such as "A+" need a smaller font to fit the width. At size 24 the integer
    // division gives 10 pixels for them and 15 for a single character.
    font.setPixelSize(glyph.size() > 1 ? size * 9 / 20 : size * 13 / 20);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
    return pixmap;
}

}  // namespace

QIcon DrawnToolbarIcon(const QString& Key) {
    const auto found = Pictures().constFind(Key);
    // A key outside the table shows the first letter of its caption, so "Record.Salva" would give
    // "S".
    const QString glyph = found != Pictures().cend() ? QString::fromUtf8(found->glyph)
                                                     : Toolbar_GetCaption(Key).left(1).toUpper();
    const QColor color = found != Pictures().cend() ? QColor(found->color) : QColor(0x455a64);
    QIcon icon;
    // Three sizes are drawn separately, so that QIcon can pick a sharp one instead of scaling.
    for (int size : {16, 24, 32}) icon.addPixmap(Pictogram(glyph, color, size));
    return icon;
}

QIcon ToolbarIcon(const QString& Key) {
    EnsureTheme();
    const auto found = Pictures().constFind(Key);
    const QIcon drawn = DrawnToolbarIcon(Key);
    if (found == Pictures().cend()) return drawn;
    // fromTheme() returns the drawn icon when the current theme lacks the name, which is why
    // EnsureTheme() has to run before this.
    return QIcon::fromTheme(QString::fromUtf8(found->themeName), drawn);
}

}  // namespace shell
