/*
 * Builds the descriptions of damaged archive content and raises them as run-time errors. The two
 * checks look for the first control character in a run of codes and return a Danno naming the
 * place and the character's decimal value, or nothing. They do not throw themselves; Solleva does
 * that.
 */
#include "import/archive/Danno.h"

#include "data/ErrInfo.h"
#include "import/archive/Cp1252.h"
#include "platform/ControlChars.h"

#include <algorithm>

namespace archive {

QString Danno::Testo() const {
    // Without a file name the place stands alone, with no leading comma.
    const QString luogo = File.isEmpty() ? Dove : File + QStringLiteral(", ") + Dove;
    return luogo + QStringLiteral(": ") + Motivo;
}

void Danno::Solleva() const {
    // The old run time's "invalid file format" is the archives' own error: the program raises it nowhere else.
    const QString testo = Numero == kFormatoNonValido ? QStringLiteral("Formato di file non valido") : data::ErrorText(Numero);
    throw data::ProgramError({Numero, testo + QStringLiteral(": ") + Testo(), data::kProgramSource, 0});
}

std::optional<Danno> CodiciDanneggiati(QByteArrayView codici, const QString& file, int voce) {
    const QString testo = FromCp1252(codici);
    // Runs on the decoded text, so byte 0x81 is reported as 129.
    const auto controllo = std::find_if(testo.begin(), testo.end(), platform::IsControl);
    if (controllo == testo.end()) return std::nullopt;
    return Danno{kFormatoNonValido, file, QStringLiteral("voce %1").arg(voce),
                 QStringLiteral("codice con il carattere di controllo %1").arg(controllo->unicode())};
}

// Character 1 is "1" in hex, padded to "01".
QString NomeMostrato(const QString& nome) {
    QString mostrato;
    for (const QChar c : nome)
        mostrato += platform::IsControl(c)
                        ? QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0')
                        : QString(c);
    return mostrato;
}

std::optional<Danno> NomeDanneggiato(const QString& nome, qsizetype da, qsizetype quanti) {
    // In ARC1AA.ABC, 4 and 2 pick out "AA"; a control character elsewhere in the name passes.
    const QStringView codici = QStringView(nome).mid(da, quanti);
    const auto controllo = std::find_if(codici.begin(), codici.end(), platform::IsControl);
    if (controllo == codici.end()) return std::nullopt;
    return Danno{kFormatoNonValido, NomeMostrato(nome), QStringLiteral("nome del file"),
                 QStringLiteral("codice con il carattere di controllo %1").arg(controllo->unicode())};
}

}  // namespace archive
