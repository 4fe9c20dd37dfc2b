/*
 * Lays down the fixed order in which a condominium is imported, one list per kind of archive, and
 * derives the other answers from it. The number of bar steps and the set of required steps are
 * counted off the same list that the run walks, so an entry added there changes them too. Completi
 * then compares the required steps with the functions registered in a PassiImportazione.
 */
#include "import/run/Tabella.h"

#include "import/run/Importazione.h"

#include <algorithm>

namespace imports {

namespace {

constexpr Voce kCheck{Voce::Check};
constexpr Voce kBar{Voce::Bar};
constexpr Voce kEstensione{Voce::Estensione};
constexpr Voce kRighe{Voce::Righe};
constexpr Voce kElimina{Voce::Elimina};
constexpr Voce Esegui(Passo passo) { return {Voce::Esegui, passo}; }

}  // namespace

const QList<Voce>& Tabella(Tipo tipo) {
    // The last three steps have no Bar entry of their own, so the count for this list is 4,
    // although it runs seven steps.
    static const QList<Voce> dorva5 = {
        kEstensione, kCheck,
        kRighe,
        kElimina,
        kCheck,
        Esegui(Passo::Importa_Condominio), kBar,
        kCheck,
        Esegui(Passo::Importa_Fornitore), kBar,
        kCheck,
        Esegui(Passo::Importa_TabellaMillesimale), kBar,
        kCheck,
        Esegui(Passo::Importa_PalazzinaScala), kBar,
        Esegui(Passo::Hyd_Importa_Fornitore),
        Esegui(Passo::Importa_MisuratoreGenerale),
        Esegui(Passo::Importa_MisuratoreGenerale_Scale),
    };
    // Here Estensione comes only after Importa_Condominio, and each of the six steps is followed
    // by a Bar, which gives 6.
    static const QList<Voce> hydrova5 = {
        kCheck,
        kRighe,
        kElimina,
        kCheck,
        Esegui(Passo::Importa_Condominio), kBar,
        kEstensione, kCheck,
        Esegui(Passo::Hyd_Importa_Fornitore), kBar,
        kCheck,
        Esegui(Passo::Importa_MisuratoreGenerale), kBar,
        kCheck,
        Esegui(Passo::Importa_Lettura), kBar,
        kCheck,
        Esegui(Passo::Importa_PalazzinaScala), kBar,
        kCheck,
        Esegui(Passo::Importa_MisuratoreGenerale_Scale), kBar,
    };
    return tipo == Tipo::Dorva5 ? dorva5 : hydrova5;
}

int PassiPerCondominio(Tipo tipo) {
    const QList<Voce>& tabella = Tabella(tipo);
    return int(std::count_if(tabella.begin(), tabella.end(), [](const Voce& v) { return v.cosa == Voce::Bar; }));
}

// Pointers to members let the caller test the keys on whichever Importazione it holds. An empty
// list means that the step has no key to be judged by.
QList<QString Importazione::*> Chiavi(Passo passo) {
    switch (passo) {
    case Passo::Importa_Condominio: return {&Importazione::IdCondominio};
    case Passo::Hyd_Importa_Fornitore: return {&Importazione::IdFornitore};
    case Passo::Importa_MisuratoreGenerale: return {&Importazione::IdMisuratoreGenerale};
    case Passo::Importa_Lettura: return {&Importazione::IdLetturaPrecedente, &Importazione::IdLettura};
    default: return {};
    }
}

QList<Passo> PassiRichiesti(Tipo tipo) {
    QList<Passo> passi;
    for (const Voce& v : Tabella(tipo))
        if (v.cosa == Voce::Esegui) passi << v.passo;
    return passi;
}

bool Completi(Tipo tipo, const PassiImportazione& passi) {
    if (!passi.ChkExist_Condominio) return false;
    for (Passo p : PassiRichiesti(tipo)) {
        // Looked up with find because the map is const; a step that is absent and one registered
        // with an empty function both make the set incomplete.
        const auto found = passi.Passi.find(p);
        if (found == passi.Passi.end() || !found->second) return false;
    }
    return true;
}

// Both supplier steps give the same text, so a name does not identify a step. A value outside the
// enumeration gives an empty string.
QString NomePasso(Passo passo) {
    switch (passo) {
    case Passo::Importa_Condominio: return QStringLiteral("Importa_Condominio");
    case Passo::Importa_Fornitore: return QStringLiteral("Importa_Fornitore");
    case Passo::Importa_TabellaMillesimale: return QStringLiteral("Importa_TabellaMillesimale");
    case Passo::Importa_Lettura: return QStringLiteral("Importa_Lettura");
    case Passo::Importa_PalazzinaScala: return QStringLiteral("Importa_PalazzinaScala");
    case Passo::Hyd_Importa_Fornitore: return QStringLiteral("Importa_Fornitore");
    case Passo::Importa_MisuratoreGenerale: return QStringLiteral("Importa_MisuratoreGenerale");
    case Passo::Importa_MisuratoreGenerale_Scale: return QStringLiteral("Importa_MisuratoreGenerale_Scale");
    }
    return {};
}

}  // namespace imports
