#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The old archives hold single-byte text in Windows-1252. The mapping is our
// own table rather than the system's converters, so that every one of the 256
// bytes reads as one character and writes back as the same byte: the five
// bytes the code page leaves unassigned read as the control characters of the
// same value.
namespace archive {

QString FromCp1252(QByteArrayView bytes);

// The archives' text as the program keeps it: FromCp1252 with every control
// character (NUL and the other bytes below 32, 127, and the unassigned bytes
// that read as controls) made a blank, so that none reaches the database
// (platform::BlankControls, which also serves what is read from elsewhere, a
// file's name).
QString ArchiveText(QByteArrayView bytes);

// Characters outside the code page become "?".
QByteArray ToCp1252(QStringView text);

}  // namespace archive
