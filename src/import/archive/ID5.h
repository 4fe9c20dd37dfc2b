#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>

// The text helpers of the imports: splitting an address line into postcode,
// town and province, and a name into first names and surname, with the small
// text functions they are built on. Unlike the rest of the program they
// compare characters exactly (letter case counts). Positions count from 1,
// positions and counts are 16-bit (6, overflow, beyond); a word is a run of
// characters other than the blank, and only the blank (32) separates or is
// trimmed. InStrNotInSet lives with the data layer's checks (data/TextSets.h).
namespace archive {

// Non-overlapping occurrences of Cerca in Testo, left to right; 0 for an empty Cerca.
std::int16_t ContaStringa(const QString& Testo, const QString& Cerca);

// Testo with every run of Separatore reduced to one (5 for an empty Separatore).
QString TogliDoppi(const QString& Testo, const QString& Separatore);

// The position of the first character of Testo that occurs in Insieme; 0 when
// none does or either text is empty.
std::int16_t InStrInSet(const QString& Testo, const QString& Insieme);

// The index (from 1) of the first word of exactly Lunghezza characters, all of
// them in Insieme; 0 when none.
std::int16_t CercaParolaInInsieme(const QStringList& parole, std::int16_t Lunghezza, const QString& Insieme);

// The index (from 1) of the first word of exactly Lunghezza characters that,
// with its first character in upper case and the rest in lower case, occurs in
// Elenco; 0 when none.
std::int16_t CercaProvincia(const QStringList& parole, std::int16_t Lunghezza, const QString& Elenco);

// The 103 province codes of 1995 back to back in alphabetical order, each as
// "Ag": Forlì is Fo, Pesaro e Urbino Ps; later codes (FC, PU, BT) are not there.
const QString& ElencoProvince();

struct CapComuneProvincia {
    QString CAP;
    QString Comune;
    QString Provincia;
    bool Ok = false;  // both a postcode and a province were found
};

// "CAP Comune PR": the first five-digit word is the postcode, the first other
// two-letter word that is a province code in any case is the province (as
// written), the remaining words are the town.
CapComuneProvincia SplitCapComuneProvincia(const QString& Testo);

struct NomeCognome {
    QString Nome;
    QString Cognome;
};

// Words holding a lower-case letter a to z are first names, the others the
// surname. A blank text raises 5.
NomeCognome SplitNomeCognome(const QString& Testo);

}  // namespace archive
