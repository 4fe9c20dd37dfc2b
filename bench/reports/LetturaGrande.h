/*
 * Seeds the large reading into the program's own database and sets the current condominium, so
 * that both the window and plain SQL can work on it. The first call of Shared does all of this,
 * and must come before a window is built or the database path is used. The fixture then lives to
 * the end of the program. Its names are those of LetturaCinquecentoUnita.h, so a source file can
 * include only one of the two.
 */
#pragma once
// The reading of a general meter that serves 5,000 units in 100 staircases,
// one unit in five with a second meter, half of them with a stored
// commitment, three bands (the first committed), two fees, two invoices: the
// only reading ("[Id Lettura] = 1") of general meter 1 of condominium 1, in
// copies of the shipped databases opened as the program's. Shared by the
// benches of the apportionment and of the bills.
#include "ReportBenchMain.h"
#include "ShippedDatabase.h"
#include "platform/dao/Connection.h"
#include "registry/state/CurrentIds.h"
#include "reports/engine/Ripartizione.h"
#include "support/ProgramDatabase.h"

namespace {

constexpr int kUnits = 5000;
constexpr int kStaircases = 100;

struct Fixture {
    ProgramDatabase database;
    ReportBenchMain main;

    Fixture() {
        // Hands out the address of a member, so the fixture must stay where it is while the
        // program's main form is in use.
        data::SetFrmMain(&main);
        main.idCondominio = QStringLiteral("1");
        // The bills look up the condominium's address by this id, so it is set here as well as on
        // the main form.
        registry::frmAnaCondominio().IdCondominio = main.idCondominio;
        dao::Connection& c = database.db().connection();
        c.exec(QStringLiteral("BEGIN"));
        SeedGeneralMeter(c);
        // These become bands 1 to 3 by their order; the commitments below are tied to band 1.
        c.exec(QStringLiteral("INSERT INTO [Hyd_Fascia] ([Id Fornitore], Progressivo, Fascia, [Costo fascia], "
                              "[Richiesta di impegno], [Impegno minimo], Coefficiente) VALUES "
                              "(1, 1, 'Agevolata', 0.4, -1, 5, 0), (1, 2, 'Base', 1, 0, 0, 2), (1, 3, 'Eccedenza', 2.5, 0, 0, 0)"));
        c.exec(QStringLiteral("INSERT INTO [Hyd_Canone] ([Id Fornitore], Progressivo, Canone, [Costo canone]) VALUES "
                              "(1, 1, 'Fognatura', 0.05), (1, 2, 'Depurazione', 0.1)"));
        // The bills print the name and the date together, here "Giugno del 30/06/2024".
        c.exec(QStringLiteral("INSERT INTO [Hyd_Lettura] ([Id Misuratore generale], [Data], [Lettura], [Costo del servizio]) "
                              "VALUES (1, '2024-06-30 00:00:00', 'Giugno', 30)"));
        c.exec(QStringLiteral("INSERT INTO [Hyd_Fattura] ([Id Misuratore generale], [Id Lettura], [Importo]) "
                              "VALUES (1, 1, 15000), (1, 1, 6050.2)"));
        for (int s = 1; s <= kStaircases; ++s) {
            // The number is padded to three digits, so that codes sort as text in numeric order:
            // '001', '002', up to '100'.
            c.exec(QStringLiteral("INSERT INTO [Ana_Scala] ([Id Palazzina], [Codice scala], Scala) VALUES (1, '%1', 'Scala %1')")
                       .arg(s, 3, 10, QLatin1Char('0')));
            c.exec(QStringLiteral("INSERT INTO [Hyd_Misuratore generale/Scala] ([Id Misuratore generale], [Id Scala]) "
                                  "VALUES (1, %1)").arg(s));
        }
        int meter = 0;
        for (int u = 1; u <= kUnits; ++u) {
            // The unit's number also serves as its Interno, which tells the bills apart in print.
            c.exec(QStringLiteral("INSERT INTO [Ana_Unità immobiliare] ([Id Scala], [Codice unità immobiliare], "
                                  "Progressivo, Interno) VALUES (%1, %2, %2, '%2')")
                       .arg((u - 1) % kStaircases + 1)
                       .arg(u));
            // Units divisible by five fall only in staircases divisible by five, so 20 staircases
            // have two meters in every unit and the other 80 have one; 6,000 meters in all.
            for (int m = 0; m < (u % 5 == 0 ? 2 : 1); ++m) {
                c.exec(QStringLiteral("INSERT INTO [Hyd_Misuratore] ([Id Unità immobiliare], [Numero di cifre intere]) "
                                      "VALUES (%1, 4)").arg(u));
                ++meter;
                // There is no earlier reading to store. The figure stays between 30 and 968,
                // within the meter's four digits: unit 1000 gets 30 + 100 + 0 = 130.
                c.exec(QStringLiteral("INSERT INTO [Hyd_Consumo] ([Id Lettura], [Id Misuratore], [Lettura attuale]) "
                                      "VALUES (1, %1, %2)")
                           .arg(meter)
                           .arg(30 + u % 900 + u % 40));
            }
            // Even units store 0 to 6 (u % 7), against the band's own minimum of 5.
            if (u % 2 == 0)
                c.exec(QStringLiteral("INSERT INTO [Hyd_Impegno minimo] ([Id Unità immobiliare], [Id Fascia], "
                                      "[Id Misuratore generale], [Impegno minimo]) VALUES (%1, 1, 1, %2)")
                           .arg(u)
                           .arg(u % 7));
        }
        // Until this commit another connection to the file, such as the plain sqlite3 one, would
        // not see the rows.
        c.exec(QStringLiteral("COMMIT"));
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

}  // namespace
