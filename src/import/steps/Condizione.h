#pragma once
#include "platform/dao/Constants.h"
#include "platform/dao/RecordsetPtr.h"
#include "platform/dao/Variant.h"

#include <QString>

#include <memory>
#include <vector>

// The conditions of the imports' lookups: every one decides identity, so it
// compares exactly, ignoring letter case (the text collation), with bound
// values: a "*", "?", "#" or "[" read from an archive is an ordinary
// character, and a blank text (NUL included, once read) is Is Null.
//
//   auto rs = imports::Condizione()
//                 .Testo(QStringLiteral("Nominativo"), nome)
//                 .Chiave(QStringLiteral("Id Condominio"), imp.IdCondominio)
//                 .Apri(QStringLiteral("Ana_Anagrafica"));
namespace imports {

class Condizione {
public:
    // [campo] = the text, or [campo] Is Null when it is blank once trimmed.
    Condizione& Testo(const QString& campo, const QString& valore);
    // [campo] = the key held as text (13, type mismatch, for anything but digits).
    Condizione& Chiave(const QString& campo, const QString& id);

    // The conditions joined by AND, with "?" for each value.
    QString Sql() const;
    const std::vector<dao::Variant>& Parametri() const { return parametri_; }
    // The conditions with their values, each text as the text collation tells
    // texts apart: two conditions that the same rows meet give the same text.
    const QString& Impronta() const { return impronta_; }

    // One condition: [campo] Is Null, [campo] = the text, or [campo] = the key.
    struct Parte {
        enum Tipo { Nullo, Testo, Chiave };
        QString campo;
        Tipo tipo;
        QString valore;
        qint64 chiave = 0;  // of a Chiave, the key as the number it is
    };
    const std::vector<Parte>& Parti() const { return parti_; }

    // An updatable record set of the table's rows that meet the conditions,
    // in the order of the fields given.
    dao::RecordsetPtr Apri(const QString& tabella, int tipo = dao::dbOpenDynaset,
                                         const QString& ordine = QString()) const;
    // The field of the first row that meets the conditions, as text; "" for none.
    QString Campo(const QString& tabella, const QString& campo) const;

private:
    std::vector<Parte> parti_;
    std::vector<dao::Variant> parametri_;
    QString impronta_;
};

// An updatable record set of none of the table's rows, to add rows to: the
// rows whose counter key is Null.
dao::RecordsetPtr ApriPerAggiungere(const QString& tabella, const QString& chiave);

}  // namespace imports
