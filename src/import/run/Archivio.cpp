/*
 * Holds the data of one archive kind in a variant and sends each call to that kind's own readers.
 * The constructor settles the kind, and std::visit picks the matching branch from then on. Elenco
 * only reshapes what ReadUser and ReadCondo have stored, so both come before it.
 */
#include "import/run/Archivio.h"

namespace imports {

namespace {

// Joins several lambdas into one visitor. An archive kind added to the variant without its own
// lambda does not compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

Archivio::Archivio(Tipo tipo) : tipo_(tipo) {
    // A new variant already holds its first alternative, the DORVA5 one, so only HYDROVA5 needs
    // assigning. tipo_ and dati_ have to agree, since Dati throws when asked for the other kind.
    if (tipo == Tipo::Hydrova5) dati_ = hydrova5::ArchivioHydrova5{};
}

Percorsi& Archivio::percorsi() {
    return std::visit([](auto& a) -> Percorsi& { return a.Percorsi; }, dati_);
}

const Percorsi& Archivio::percorsi() const {
    // The return type is spelled out because a deduced one would copy the Percorsi, and the
    // reference handed back would outlive that copy.
    return std::visit([](const auto& a) -> const Percorsi& { return a.Percorsi; }, dati_);
}

bool Archivio::ReadPath(bool ShowMessage) {
    return std::visit(Overloaded{[&](dorva5::ArchivioDorva5& a) { return dorva5::ReadPath(a, ShowMessage); },
                                 [&](hydrova5::ArchivioHydrova5& a) { return hydrova5::ReadPath(a, ShowMessage); }},
                      dati_);
}

bool Archivio::ReadUser(bool ShowMessage) {
    return std::visit(Overloaded{[&](dorva5::ArchivioDorva5& a) { return dorva5::ReadUser(a, ShowMessage); },
                                 [&](hydrova5::ArchivioHydrova5& a) { return hydrova5::ReadUser(a, ShowMessage); }},
                      dati_);
}

bool Archivio::ReadCondo() {
    return std::visit(Overloaded{[](dorva5::ArchivioDorva5& a) { return dorva5::ReadCondo(a); },
                                 [](hydrova5::ArchivioHydrova5& a) { return hydrova5::ReadCondo(a); }},
                      dati_);
}

QList<Archivio::Riga> Archivio::Elenco() const {
    QList<Riga> righe;
    // DORVA5 finds the administrator for each condominium, while HYDROVA5 repeats its single name
    // on every row.
    std::visit(Overloaded{[&](const dorva5::ArchivioDorva5& a) {
                              for (const auto& c : a.Condomini)
                                  righe << Riga{c.Codice, c.Indirizzo, dorva5::Amministratore(a, c)};
                          },
                          [&](const hydrova5::ArchivioHydrova5& a) {
                              for (const auto& c : a.Condomini)
                                  righe << Riga{c.Codice, c.Indirizzo, a.AmministratoreArchivio.Nominativo};
                          }},
               dati_);
    return righe;
}

}  // namespace imports
