/*
 * Checks how the owners and tenants on the unit cards become persons in Ana_Anagrafica and ties in
 * Ana_Proprietario. Unita and ConUnita build the units of one staircase, Scrivi writes them as an
 * archive and reads its list, Importa runs the import, and queries then read the rows. A person is
 * shared by the units that carry the same name, so persons and ties are counted separately.
 */
#include "StepsFixture.h"

using archive_fixture::CondominioD5;
using archive_fixture::Persona;
using archive_fixture::UnitaD5;

namespace {

CondominioD5 ConUnita(const QList<UnitaD5>& unita) {
    return {.Codice = "ABC",
            .Palazzine = QList<archive_fixture::PalazzinaD5>{{.Codice = 'A', .Scale = {{.Codice = 'A', .Unita = unita}}}}};
}

UnitaD5 Unita(const QString& proprietario, std::optional<QString> inquilino = std::nullopt) {
    UnitaD5 u{.Proprietario = {.Nominativo = proprietario}};
    if (inquilino) u.Inquilino = Persona{.Nominativo = *inquilino};
    return u;
}

struct CasoNome {
    const char* nome;
    QString Nominativo;
    QString Cognome, Nome;  // "" for Null
};

void PrintTo(const CasoNome& c, std::ostream* out) { *out << c.nome; }

class NomeTest : public Dorva5Test, public ::testing::WithParamInterface<CasoNome> {};

}  // namespace

// A leading word in capitals is the surname: ROSSI Mario gives ROSSI and Mario. Without one, the
// whole name goes to Cognome and Nome stays empty.
TEST_P(NomeTest, TheNameSplitsIntoSurnameAndFirstNames) {
    Scrivi({ConUnita({Unita(GetParam().Nominativo)})});
    Importa({"ABC"});
    EXPECT_EQ(Valore("SELECT Nominativo FROM Ana_Anagrafica"), GetParam().Nominativo);
    EXPECT_EQ(Valore("SELECT Cognome FROM Ana_Anagrafica"), GetParam().Cognome);
    EXPECT_EQ(Valore("SELECT Nome FROM Ana_Anagrafica"), GetParam().Nome);
}

INSTANTIATE_TEST_SUITE_P(Cases, NomeTest,
                         ::testing::Values(CasoNome{"SurnameAndName", "ROSSI Mario", "ROSSI", "Mario"},
                                           CasoNome{"SurnameAlone", "ROSSI", "ROSSI", ""},
                                           CasoNome{"NoSurname", "Rossi Mario", "Rossi Mario", ""}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Dorva5Test, OneNameInAnyCaseIsOnePersonWithTheFirstCardsData) {
    UnitaD5 prima = Unita("ROSSI Mario");
    prima.Proprietario = {.Nominativo = "ROSSI Mario", .Titolo = "Sig.", .Telefono = "06 123", .Indirizzo = "Via Po 2",
                          .CapComuneProvincia = "00100 Roma RM", .Nota = "Prima"};
    // The name matches the first card's without regard to case, so Dott. must not replace Sig.,
    // while the unit still gets its own tie.
    UnitaD5 seconda = Unita("rossi mario");
    seconda.Proprietario.Titolo = "Dott.";
    Scrivi({ConUnita({prima, seconda})});
    Importa({"ABC"});
    EXPECT_EQ(Valore("SELECT [Codice anagrafica] & '|' & Nominativo & '|' & Titolo & '|' & [Numero telefonico] & '|' & "
                     "Indirizzo & '|' & CAP & '|' & Comune & '|' & Provincia & '|' & Nota FROM Ana_Anagrafica"),
              "1|ROSSI Mario|Sig.|06 123|Via Po 2|00100|Roma|RM|Prima");
    EXPECT_EQ(db.count("Ana_Anagrafica"), 1);
    EXPECT_EQ(db.count("Ana_Proprietario", "Proprietario = True AND Residente = True AND [Percentuale di possesso] = 100 "
                                           "AND [Codice proprietario] = 1"),
              2);
}

TEST_F(Dorva5Test, OwnerAndTenantTiesFollowTheTenantsCard) {
    // Thirty blanks come before the text, and the card must count as having no tenant: NERI Anna
    // stays resident and no fifth person appears.
    Persona soloSegue{.Nominativo = QString(30, ' ') + "VERDI"};
    UnitaD5 senzaInquilino = Unita("NERI Anna");
    senzaInquilino.Inquilino = soloSegue;
    Scrivi({ConUnita({Unita("ROSSI Mario", "BIANCHI Luca"), Unita("VERDI Ugo", "verdi ugo"), senzaInquilino})});
    Importa({"ABC"});
    // Gives owner, resident and owner code, then # and the number of ties; True reads as -1. So
    // -1|0|1#1 is one tie of a non-resident owner.
    const auto legami = [&](const QString& nominativo) {
        return Valore("SELECT Max(Proprietario & '|' & Residente & '|' & [Codice proprietario]) FROM Ana_Proprietario "
                      "INNER JOIN Ana_Anagrafica ON Ana_Proprietario.[Id Anagrafica] = Ana_Anagrafica.[Id Anagrafica] "
                      "WHERE Nominativo = '" + nominativo + "'") +
               "#" + QString::number(db.count("Ana_Proprietario", "[Id Anagrafica] IN (SELECT [Id Anagrafica] FROM "
                                                                  "Ana_Anagrafica WHERE Nominativo = '" + nominativo + "')"));
    };
    EXPECT_EQ(legami("ROSSI Mario"), "-1|0|1#1");
    EXPECT_EQ(legami("BIANCHI Luca"), "0|-1|2#1");
    // Owner and tenant are one person here, so a single tie remains, as owner and not resident.
    EXPECT_EQ(legami("VERDI Ugo"), "-1|0|1#1");
    EXPECT_EQ(legami("NERI Anna"), "-1|-1|1#1");
    EXPECT_EQ(db.count("Ana_Anagrafica"), 4);
}

TEST_F(Dorva5Test, NamesArePersonsByExactTextAndABlankNameIsNobody) {
    Scrivi({ConUnita({Unita("ROSSI [EREDI]"), Unita("ROSSI [EREDI]"), Unita("ROSSI E"), Unita("ROSSI*"),
                      Unita("ROSSI MARIO"), Unita(""), Unita("  ", "GIALLI Eva")})});
    Importa({"ABC"});
    EXPECT_TRUE(dialogs.shown().empty());
    // As Access Like patterns, ROSSI [EREDI] would match ROSSI E and ROSSI* would match ROSSI
    // MARIO; compared as text they stay apart, and with GIALLI Eva they make five.
    EXPECT_EQ(db.count("Ana_Anagrafica"), 5);
    EXPECT_EQ(db.count("Ana_Anagrafica", "Nominativo = 'ROSSI [EREDI]'"), 1);
    // Two ties for ROSSI [EREDI], one for each of the other three ROSSI names and one for the
    // tenant GIALLI Eva; the blank owners have none.
    EXPECT_EQ(db.count("Ana_Proprietario"), 6);
    EXPECT_EQ(db.count("Ana_Proprietario", "Proprietario = False"), 1);
    EXPECT_EQ(db.count("Ana_Unità immobiliare"), 7);
}
