#pragma once
#include "import/readers/Dorva5.h"
#include "import/readers/Hydrova5.h"

#include <QList>
#include <QString>

#include <variant>

// One old archive as its import window lists it. The two kinds differ in
// their files and records; the window and the run see them through this.
namespace imports {

enum class Tipo { Dorva5, Hydrova5 };

class Archivio {
public:
    explicit Archivio(Tipo tipo);

    Tipo tipo() const { return tipo_; }
    Percorsi& percorsi();
    const Percorsi& percorsi() const;

    bool ReadPath(bool ShowMessage);
    bool ReadUser(bool ShowMessage);
    bool ReadCondo();

    // A row of the list: the code as read (8 characters), the address and the
    // administrator's name.
    struct Riga {
        QString Codice;
        QString Indirizzo;
        QString Amministratore;
    };
    // One row per condominium, in the order of the archive's condominiums.
    QList<Riga> Elenco() const;

    // What the steps of one kind read: Dati<dorva5::ArchivioDorva5>() or
    // Dati<hydrova5::ArchivioHydrova5>().
    template <class A>
    A& Dati() { return std::get<A>(dati_); }
    template <class A>
    const A& Dati() const { return std::get<A>(dati_); }

private:
    Tipo tipo_;
    std::variant<dorva5::ArchivioDorva5, hydrova5::ArchivioHydrova5> dati_;
};

}  // namespace imports
