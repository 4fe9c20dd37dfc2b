// Writes a small demo archive of each kind, as the old products left them, for
// trying the import windows by hand:
//   hydrova_demo_archive <folder>    ->  <folder>/DORVA5 and <folder>/HYDROVA5
#include "support/ArchiveFixture.h"

#include <QDir>
#include <cstdio>

using namespace archive_fixture;

namespace {

// Builds one unit; the contact details are the same for every owner. An empty tenant leaves
// Inquilino as the type makes it. The second table gets half the first one's share, in whole
// numbers: 125000 gives 62500.
UnitaD5 Unita(const QString& interno, const QString& proprietario, const QString& inquilino, qint32 millesimi) {
    UnitaD5 u;
    u.Interno = interno;
    u.Proprietario = {proprietario, "Sig.", "02 1234567", "Via Roma 1", "", "20121 Milano MI", ""};
    if (!inquilino.isEmpty()) u.Inquilino = Persona{inquilino};
    u.Millesimi[0] = millesimi;
    u.Millesimi[1] = millesimi / 2;
    return u;
}

// Two condominiums: a full one, and one with as little filled in as possible, so that an import
// meets both.
Dorva5 DemoDorva5() {
    Dorva5 a;
    a.Amministratori = QStringList{"Studio Bianchi", "Rag. Verdi Paolo"};
    CondominioD5 aurora{.Codice = "ABC01", .Denominazione = "Condominio Aurora", .Indirizzo = "Via Roma 1",
                        .CapComuneProvincia = "20121 Milano MI", .CodiceFiscale = "80012345678", .NumeroAmministratore = "1"};
    aurora.ContoCorrente = "12345678";
    aurora.Intestazione = {"Condominio Aurora", "Via Roma 1", "20121 Milano"};
    aurora.Fornitori = QList<FornitoreD5>{
        {{"Acquedotto Lombardo S.p.A.", "", "02 555111", "Corso Italia 10", "", "20122 Milano MI", "Acqua"}, "", ""},
        {{"Pulizie Brillanti", "", "02 555222", "Via Po 3", "", "20100 Milano MI", ""}, "", ""}};
    // Two named tables and eighteen empty names make a list of twenty.
    aurora.Tabelle = QStringList{"Generale", "Scale"} + QStringList(18, "");
    // Staircases and buildings with and without a name, and one unit with a tenant beside its
    // owner.
    aurora.Palazzine = QList<PalazzinaD5>{
        {'A', "Palazzina Nord",
         {{'A', "Scala A", {Unita("1", "ROSSI Mario", "", 125000), Unita("2", "BIANCHI Anna", "NERI Luca", 98000)}},
          {'B', "", {Unita("3", "VERDI Giulia", "", 110000)}}}},
        {'B', "", {{'A', "Scala unica", {Unita("1", "GIALLI Carlo", "", 90000)}}}}};
    // The fiscal code and the names of its building and staircase are empty.
    CondominioD5 querce{.Codice = "DEF02", .Denominazione = "Residenza Le Querce", .Indirizzo = "Viale dei Tigli 8",
                        .CapComuneProvincia = "40121 Bologna BO", .CodiceFiscale = "", .NumeroAmministratore = "2"};
    querce.Palazzine = QList<PalazzinaD5>{{'A', "", {{'A', "", {Unita("1", "DE LUCA Anna", "", 500000)}}}}};
    a.Condomini = {aurora, querce};
    return a;
}

// The first condominium repeats ABC01 of DemoDorva5 with the same units and people, so the two
// archives can be imported one after the other over the same data; PIN07 is found only here.
Hydrova5 DemoHydrova5() {
    Hydrova5 a;
    a.Amministratore = QStringList{"Studio Bianchi", "Via Manzoni 5", "20121", "Milano", ""};
    CondominioH5 aurora{.Codice = "ABC01", .Denominazione = "Condominio Aurora", .Indirizzo = "Via Roma 1",
                        .CapComuneProvincia = "20121 Milano MI", .CodiceFiscale = "80012345678"};
    // The staircases form one flat list here instead of being nested in buildings: the pairs A A,
    // A B and B A match the letters of the buildings and staircases in DemoDorva5.
    aurora.Scale = {{'A', 'A', {{"1", "ROSSI Mario", "", 30, 0, 1200, 1350, 185000.0f}, {"2", "BIANCHI Anna", "NERI Luca", 30, 0, 800, 905, 121500.0f}}},
                    {'A', 'B', {{"3", "VERDI Giulia", "", 0, 0, 455, 530, 98000.0f}}},
                    {'B', 'A', {{"1", "GIALLI Carlo", "", 0, 0, 75, 140, 84700.0f}}}};
    CondominioH5 pini{.Codice = "PIN07", .Denominazione = "Condominio I Pini", .Indirizzo = "Via dei Pini 7",
                      .CapComuneProvincia = "00135 Roma RM", .CodiceFiscale = ""};
    pini.Scale = {{'A', 'A', {{"1", "ESPOSITO Gennaro", "", 0, 0, 10, 42, 51000.0f}}}};
    a.Condomini = {aurora, pini};
    return a;
}

}  // namespace

// Exits with 2 when the folder is not given, 1 when writing fails and 0 when both archives are
// written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s <cartella>\n", argv[0]);
        return 2;
    }
    // The argument comes in the system's own encoding, so a folder with accented letters is
    // decoded accordingly.
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The archives are written one after the other; if the second fails, the first stays in the
    // folder.
    try {
        Write(folder.filePath("DORVA5"), DemoDorva5());
        Write(folder.filePath("HYDROVA5"), DemoHydrova5());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
