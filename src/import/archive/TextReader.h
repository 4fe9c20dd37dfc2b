#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Sequential reading of the archives' text files, with one position for the
// two kinds of read the old files were written for:
//   NextItem  the next item: it ends at a comma or a line end (CR LF, LF or
//             CR); blanks and tabs around an unquoted item drop; an item that
//             starts with " runs to the next " (commas and line ends kept) and
//             whatever follows it up to the next comma or line end drops; a
//             line end right after the comma that ended an item ends nothing;
//             an empty line is one empty item.
//   NextLine  the rest of the current line, as it stands.
// Both answer nothing at the end of the file, which is not the empty item, and
// read control bytes as blanks (ArchiveText); NextItemBytes gives an item's
// bytes as they stand, and whether it was quoted, for a reader that must tell
// a blank from a control byte, or a blank kept in quotes from a dropped one.
//
//   archive::TextReader conf(archive::ReadArchiveFile(path));
//   while (auto item = conf.NextItem()) items << *item;
namespace archive {

// An item's bytes as they stand in the file, without its enclosing quotes.
struct ItemBytes {
    QByteArrayView bytes;
    bool quoted = false;
};

class TextReader {
public:
    explicit TextReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

    std::optional<QString> NextItem();
    // A view of the reader's own bytes, valid while the reader lives.
    std::optional<ItemBytes> NextItemBytes();
    std::optional<QString> NextLine();
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    // Bytes read so far.
    qsizetype Position() const { return pos_; }

private:
    bool AtLineEnd() const;
    bool AtItemEnd() const;
    void SkipLineEnd();
    void SkipItemEnd();
    void SkipBlanks();

    QByteArray bytes_;
    qsizetype pos_ = 0;
};

// A field of fixed width: cut to the width, or padded with blanks on the right.
QString Fixed(const QString& text, int width);

// The fixed field with its double quotes removed after the cut, padded again.
QString FixedWithoutQuotes(const QString& text, int width);

}  // namespace archive
