#pragma once
#include "import/archive/Records.h"
#include "import/steps/Anagrafica.h"
#include "import/steps/Campi.h"

// A DORVA5 person card or supplier record, whose person fields lie at the same
// places, as the texts the steps write: each head and continuation joined as
// read, then trimmed.
namespace imports::dorva5 {

template <class Layout>
Scheda SchedaDi(const archive::RecordView<Layout>& v) {
    using L = Layout;
    return {Unisci(v.template Text<L::Nominativo>(), v.template Text<L::NominativoSegue>()),
            Unisci(v.template Text<L::Titolo>(), v.template Text<L::TitoloSegue>()),
            Unisci(v.template Text<L::Telefono>(), v.template Text<L::TelefonoSegue>()),
            v.template Text<L::Indirizzo>().trimmed(),
            v.template Text<L::Presso>().trimmed(),
            v.template Text<L::CapComuneProvincia>().trimmed(),
            Unisci(v.template Text<L::Nota>(), v.template Text<L::NotaSegue>())};
}

}  // namespace imports::dorva5
