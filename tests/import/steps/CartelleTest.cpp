#include "StepsFixture.h"

using archive_fixture::CondominioD5;
using archive_fixture::CondominioH5;

namespace {

// Two condominium folders whose names differ only in letter case, each with
// its own name and address; the one imported and what its row must read.
struct CasoCartella {
    const char* nome;
    ArchivioDiProva archivio;
    QString codice;
    QString riga;  // "Condominio|Indirizzo"
};

void PrintTo(const CasoCartella& c, std::ostream* out) { *out << c.nome; }

class CartellaTest : public StepsTest, public ::testing::WithParamInterface<CasoCartella> {
protected:
    CartellaTest() : StepsTest(TipoDi(GetParam().archivio)) {}
};

archive_fixture::Dorva5 D5() {
    return {.Condomini = {CondominioD5{.Codice = "CASE1", .Denominazione = "Maiuscolo", .Indirizzo = "Via Alta"},
                          CondominioD5{.Codice = "case1", .Denominazione = "Minuscolo", .Indirizzo = "Via Bassa"}}};
}

archive_fixture::Hydrova5 H5() {
    return {.Condomini = {CondominioH5{.Codice = "CASE1", .Denominazione = "Maiuscolo", .Indirizzo = "Via Alta"},
                          CondominioH5{.Codice = "case1", .Denominazione = "Minuscolo", .Indirizzo = "Via Bassa"}}};
}

}  // namespace

// The folder of exactly the code gives the condominium's name and address, as
// it gives its files: letter case aside only when no folder matches exactly.
TEST_P(CartellaTest, TheFolderOfExactlyTheCodeGivesTheNameAndAddress) {
    Scrivi(GetParam().archivio);
    Importa({GetParam().codice});
    EXPECT_EQ(Righe("SELECT Condominio & '|' & Indirizzo FROM Ana_Condominio"), QStringList{GetParam().riga});
}

INSTANTIATE_TEST_SUITE_P(Cases, CartellaTest,
                         ::testing::Values(CasoCartella{"Dorva5Lower", D5(), "case1", "Minuscolo|Via Bassa"},
                                           CasoCartella{"Dorva5Upper", D5(), "CASE1", "Maiuscolo|Via Alta"},
                                           CasoCartella{"Hydrova5Lower", H5(), "case1", "Minuscolo|Via Bassa"},
                                           CasoCartella{"Hydrova5Upper", H5(), "CASE1", "Maiuscolo|Via Alta"}),
                         [](const auto& info) { return std::string(info.param.nome); });
