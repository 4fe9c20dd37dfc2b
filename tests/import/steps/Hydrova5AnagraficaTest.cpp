/*
 * Checks how the owner and tenant names of the units become persons, ties and split names. Each
 * test writes one staircase of units with Scrivi, runs the import and queries the result; kLegami
 * lists the ties with their owner and resident marks. Persons are shared between units, so the
 * number of persons is lower than the number of names in the archive.
 */
#include "StepsFixture.h"

using archive_fixture::UnitaH5;

namespace {

// Leaving out the tenant gives an empty name, which the import takes as nobody.
UnitaH5 Unita(const QString& interno, const QString& proprietario, const QString& inquilino = {}) {
    return {.Interno = interno, .NominativoProprietario = proprietario, .NominativoInquilino = inquilino};
}

// Every tie as "interno|name|owner|resident", by unit and tie code.
const char* kLegami =
    "SELECT Trim(Interno) & '|' & Nominativo & '|' & IIf(Proprietario, 'P', 'I') & '|' & IIf(Residente, 'R', '-') "
    "FROM ([Ana_Unità immobiliare] INNER JOIN Ana_Proprietario ON [Ana_Unità immobiliare].[Id Unità immobiliare] = "
    "Ana_Proprietario.[Id Unità immobiliare]) INNER JOIN Ana_Anagrafica ON Ana_Proprietario.[Id Anagrafica] = "
    "Ana_Anagrafica.[Id Anagrafica] ORDER BY Progressivo, [Codice proprietario]";

}  // namespace

// A person is the name alone, trimmed, letter case aside; a blank name is
// nobody and brings up no box.
TEST_F(Hydrova5Test, OwnersAndTenantsArePersonsByNameAndABlankNameIsNobody) {
    Scrivi({UnaScala({Unita("1", "ROSSI Mario"), Unita("2", "  rossi MARIO", "VERDI Ugo"),
                      Unita("3", "VERDI Ugo", "verdi ugo"), Unita("4", "", "BIANCHI Anna"), Unita("5", "")})});
    Importa({"ABC"});
    EXPECT_TRUE(dialogs.shown().empty());
    // The owner is resident where no tenant is named, as in unit 1, and not in unit 2, where the
    // tenant is. Unit 3 names one person in both roles and keeps a single tie, as owner. Unit 5
    // has no names and so no row.
    EXPECT_EQ(Righe(kLegami), (QStringList{"1|ROSSI Mario|P|R", "2|ROSSI Mario|P|-", "2|VERDI Ugo|I|R", "3|VERDI Ugo|P|-",
                                       "4|BIANCHI Anna|I|R"}));
    EXPECT_EQ(db.count("Ana_Anagrafica"), 3);
    EXPECT_EQ(db.count("Ana_Anagrafica", "Titolo Is Null AND [Numero telefonico] Is Null AND Indirizzo Is Null AND "
                                         "[Indirizzo presso] Is Null AND CAP Is Null AND Comune Is Null AND "
                                         "Provincia Is Null AND Nota Is Null"),
              3);
}

namespace {

struct CasoNome {
    const char* nome;
    QString Nominativo;
    QString Cognome, Nome;  // "" for Null
};

void PrintTo(const CasoNome& c, std::ostream* out) { *out << c.nome; }

class NomeH5Test : public Hydrova5Test, public ::testing::WithParamInterface<CasoNome> {};

}  // namespace

TEST_P(NomeH5Test, TheNameSplitsIntoSurnameAndFirstNames) {
    Scrivi({UnaScala({Unita("1", GetParam().Nominativo)})});
    Importa({"ABC"});
    // One unit with one owner gives one person, so the first row of the table is the one under
    // test.
    EXPECT_EQ(Valore("SELECT Cognome FROM Ana_Anagrafica"), GetParam().Cognome);
    EXPECT_EQ(Valore("SELECT Nome FROM Ana_Anagrafica"), GetParam().Nome);
}

// The two names differ only in letter case: a first word in capitals is split off as the surname,
// otherwise the whole name goes into Cognome and Nome stays Null.
INSTANTIATE_TEST_SUITE_P(Cases, NomeH5Test,
                         ::testing::Values(CasoNome{"SurnameAndName", "ROSSI Mario", "ROSSI", "Mario"},
                                           CasoNome{"NoSurname", "Rossi Mario", "Rossi Mario", ""}),
                         [](const auto& info) { return std::string(info.param.nome); });
