#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The text of a settings file, read and changed key by key, in the INI form
// the earlier versions of the program wrote: "[section]" lines, "key=value"
// lines, values quoted and escaped as that form has it ("\n", "\"", "\\",
// "\x1" and a value in quotes when it holds ";", "," or "=" or begins or ends
// with a blank), a ";" beginning a comment.
//
// The user may edit the file by hand, in an editor that writes Latin-1: a value
// whose bytes are not UTF-8 is read as Latin-1. A change touches only the bytes
// of the value it writes (written in UTF-8); every other byte of the file, the
// user's comments, order, line ends and encoding, stays as it was.
namespace settings {

// The value of the key in the section; none when the file has no such key
// (the last one counts when the key is there twice).
std::optional<QString> IniValue(QByteArrayView file, const QString& section, const QString& key);

// The file with the key set to the value, or without the key when there is
// no value. A new key goes after the section's last key, a new section at the
// end of the file.
QByteArray IniWithValue(const QByteArray& file, const QString& section, const QString& key,
                        const std::optional<QString>& value);

}  // namespace settings
