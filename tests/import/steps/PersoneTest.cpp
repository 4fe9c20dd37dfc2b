/*
 * Imports the same persons from a DORVA5 and a HYDROVA5 archive, then compares persons, ties and
 * table counts after a first and a second import. D5 and H5 build matching condominiums in the two
 * formats, so one set of expected rows serves both. The second import needs its dialog answers
 * queued before it starts.
 */
#include "StepsFixture.h"

using archive_fixture::CondominioD5;
using archive_fixture::CondominioH5;
using dialogs::Answer;

namespace {

// Two condominiums of one archive whose units name the same persons, the
// second unit's owner in other letter case.
struct CasoPersone {
    const char* nome;
    ArchivioDiProva archivio;
};

// Without this, GoogleTest would print a failing case as raw bytes.
void PrintTo(const CasoPersone& c, std::ostream* out) { *out << c.nome; }

class PersoneTest : public StepsTest, public ::testing::WithParamInterface<CasoPersone> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can already
    // choose the archive type, which is const afterwards.
    PersoneTest() : StepsTest(TipoDi(GetParam().archivio)) {}
};

// Two units name three people but only two persons: the second owner differs from the first in
// letter case alone.
CondominioD5 D5(const QString& codice) {
    archive_fixture::UnitaD5 prima{.Proprietario = {.Nominativo = "ROSSI Mario"}};
    prima.Inquilino = archive_fixture::Persona{.Nominativo = "BIANCHI Luca"};
    const archive_fixture::UnitaD5 seconda{.Proprietario = {.Nominativo = "rossi mario"}};
    return {.Codice = codice,
            .Palazzine = QList<archive_fixture::PalazzinaD5>{{.Codice = 'A', .Scale = {{.Codice = 'A', .Unita = {prima, seconda}}}}}};
}

CondominioH5 H5(const QString& codice) {
    return {.Codice = codice,
            .Scale = {{.Palazzina = 'A',
                       .Scala = 'A',
                       .Unita = {{.Interno = "1", .NominativoProprietario = "ROSSI Mario", .NominativoInquilino = "BIANCHI Luca"},
                                 {.Interno = "2", .NominativoProprietario = "rossi mario"}}}}};
}

// Every person as "condominium|code|name", and every tie as "condominium of
// the unit|unit code|condominium of the person|tie code".
const char* const kPersone =
    "SELECT [Codice condominio] & '|' & [Codice anagrafica] & '|' & Nominativo FROM Ana_Anagrafica INNER JOIN "
    "Ana_Condominio ON Ana_Anagrafica.[Id Condominio] = Ana_Condominio.[Id Condominio] "
    "ORDER BY [Codice condominio], [Codice anagrafica]";
// Ana_Condominio is joined twice: U is reached from the unit through staircase and building, A
// from the person. A tie to the other condominium's person would therefore show as two different
// codes in one row, such as "DEF|1|ABC|1".
const char* const kLegami =
    "SELECT U.[Codice condominio] & '|' & [Codice unità immobiliare] & '|' & A.[Codice condominio] & '|' & "
    "[Codice proprietario] FROM ((((Ana_Proprietario INNER JOIN [Ana_Unità immobiliare] ON "
    "Ana_Proprietario.[Id Unità immobiliare] = [Ana_Unità immobiliare].[Id Unità immobiliare]) INNER JOIN Ana_Scala ON "
    "[Ana_Unità immobiliare].[Id Scala] = Ana_Scala.[Id Scala]) INNER JOIN Ana_Palazzina ON Ana_Scala.[Id Palazzina] = "
    "Ana_Palazzina.[Id Palazzina]) INNER JOIN Ana_Condominio AS U ON Ana_Palazzina.[Id Condominio] = U.[Id Condominio]) "
    "INNER JOIN (Ana_Anagrafica INNER JOIN Ana_Condominio AS A ON Ana_Anagrafica.[Id Condominio] = A.[Id Condominio]) ON "
    "Ana_Proprietario.[Id Anagrafica] = Ana_Anagrafica.[Id Anagrafica] "
    "ORDER BY U.[Codice condominio], [Codice unità immobiliare], [Codice proprietario]";

}  // namespace

// A person is one within its condominium: the same name in another
// condominium of the archive is another person, numbered from 1 there too;
// the archive imported again replaces both condominiums with the same rows.
TEST_P(PersoneTest, EachCondominiumHasItsOwnPersonsAndAnImportAgainGivesTheSameRows) {
    Scrivi(GetParam().archivio);
    Importa({"ABC", "DEF"});
    // The spelling met first is kept: "rossi mario" adds no row.
    const QStringList persone{"ABC|1|ROSSI Mario", "ABC|2|BIANCHI Luca", "DEF|1|ROSSI Mario", "DEF|2|BIANCHI Luca"};
    // Unit 1 has two ties, code 1 for the owner and 2 for the tenant; unit 2 has its owner only.
    const QStringList legami{"ABC|1|ABC|1", "ABC|1|ABC|2", "ABC|2|ABC|1", "DEF|1|DEF|1", "DEF|1|DEF|2", "DEF|2|DEF|1"};
    EXPECT_EQ(Righe(kPersone), persone);
    EXPECT_EQ(Righe(kLegami), legami);
    // Counts over all the import's tables catch leftover or doubled rows in those that the two
    // queries don't read.
    const QList<int> conteggi = Conteggi();

    // One Yes for each condominium, as both are now in the database and the import asks about
    // each.
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Yes);
    Importa({"ABC", "DEF"});
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(Righe(kPersone), persone);
    EXPECT_EQ(Righe(kLegami), legami);
    EXPECT_EQ(Conteggi(), conteggi);
}

INSTANTIATE_TEST_SUITE_P(Cases, PersoneTest,
                         ::testing::Values(CasoPersone{"Dorva5", archive_fixture::Dorva5{.Condomini = {D5("ABC"), D5("DEF")}}},
                                           CasoPersone{"Hydrova5", archive_fixture::Hydrova5{.Condomini = {H5("ABC"), H5("DEF")}}}),
                         [](const auto& info) { return std::string(info.param.nome); });
