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

// Characters outside the code page become "?".
QByteArray ToCp1252(QStringView text);

}  // namespace archive
