/*
 * Maps a picture key to an icon through one fixed table, which pairs a desktop theme name with a
 * standard picture of the current style.
 */
#include "tools/ToolIcons.h"

#include <QApplication>
#include <QHash>
#include <QStyle>

namespace tools {

namespace {

struct Picture {
    const char* themeName;
    QStyle::StandardPixmap fallback;
};

const QHash<QString, Picture>& Pictures() {
    // Built on the first call and then shared. Some keys deliberately lead to the same picture, so
    // a key cannot be recovered from its icon.
    static const QHash<QString, Picture> pictures = {
        {QStringLiteral("Chiudi"), {"window-close", QStyle::SP_DialogCloseButton}},
        {QStringLiteral("SpostaGiu"), {"go-down", QStyle::SP_ArrowDown}},
        {QStringLiteral("SpostaSu"), {"go-up", QStyle::SP_ArrowUp}},
        {QStringLiteral("Conferma"), {"dialog-question", QStyle::SP_MessageBoxQuestion}},
        {QStringLiteral("Chiuso"), {"folder", QStyle::SP_DirClosedIcon}},
        {QStringLiteral("Aperto"), {"folder-open", QStyle::SP_DirOpenIcon}},
        {QStringLiteral("Chiuso con maschera"), {"folder-documents", QStyle::SP_DirLinkIcon}},
        {QStringLiteral("Aperto con maschera"), {"document-open", QStyle::SP_DirLinkOpenIcon}},
        {QStringLiteral("Aperto con maschera (sostituita)"), {"document-open", QStyle::SP_DirLinkOpenIcon}},
        {QStringLiteral("Dati"), {"text-x-generic", QStyle::SP_FileIcon}},
        {QStringLiteral("Dati con maschera"), {"x-office-document", QStyle::SP_FileLinkIcon}},
        {QStringLiteral("Selezionata con maschera"), {"go-jump", QStyle::SP_ArrowForward}},
    };
    return pictures;
}

}  // namespace

// The key must match exactly, letter case included; an unknown key gives a null icon. The style is
// asked for its picture on each call, even when the theme has the icon, so a QApplication must
// exist by then.
QIcon ToolIcon(const QString& key) {
    const auto found = Pictures().constFind(key);
    if (found == Pictures().cend()) return {};
    return QIcon::fromTheme(QString::fromLatin1(found->themeName),
                            QApplication::style()->standardIcon(found->fallback));
}

}  // namespace tools
