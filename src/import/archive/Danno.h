#pragma once
#include <QByteArrayView>
#include <QString>

#include <optional>

// Content of an archive file outside what its format allows, as the imports
// report it: in their report grid, and through the error handler, whose
// answer decides what follows (Riprova, Termina, Ignora).
namespace archive {

// The run-time error of a code that no archive could hold.
inline constexpr qint32 kFormatoNonValido = 321;

struct Danno {
    qint32 Numero = 0;  // the run-time error it raises: 62 a count beyond the file, 321 an invalid code
    QString File;       // the file's name, without its folder
    QString Dove;       // "record 9" (the header being record 1) or "voce 2"
    QString Motivo;

    // "ARC1AA.ABC, record 9: 10 record indicati, 7 presenti"
    QString Testo() const;
    // Raises Numero with its standard text, ": " and Testo().
    [[noreturn]] void Solleva() const;
};

// An item of codes, one character each, holding a control byte (below 32,
// 127, or one the code page leaves unassigned), which no code typed on the
// old system could hold; nothing for a sound item.
std::optional<Danno> CodiciDanneggiati(QByteArrayView codici, const QString& file, int voce);

// A file's name as the report shows it: each control character written as
// \x and its two hex digits ("ARC1\x01A.ABC"), so that it is not taken for
// the name with a blank in its place.
QString NomeMostrato(const QString& nome);

// A file whose name holds a control character among its codes (the
// `quanti` characters from `da`), which no name made on the old system could
// hold; the name is told as NomeMostrato shows it.
std::optional<Danno> NomeDanneggiato(const QString& nome, qsizetype da, qsizetype quanti);

}  // namespace archive
