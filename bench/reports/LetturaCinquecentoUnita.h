/*
 * Builds the reading in a temporary database once per program, for the benches to open by its
 * path. The Fixture constructor fills the tables in one transaction and closes its connection, so
 * that only the folder and the path remain. The rows are inserted without ids and later ones refer
 * to them by number, so the order of the inserts matters. Finestra stands in for the window and
 * lets an apportionment run with nobody to answer it.
 */
#pragma once
// One reading of 500 units in ten staircases, one in five with a second
// meter, half of them with a stored commitment, three bands (the first
// committed), two fees, two invoices: reading 2 ("[Id Lettura] = 2") of
// general meter 1 in a copy of the shipped database. Shared by the benches
// of the apportionment and of its printing.
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "reports/engine/Ripartizione.h"

#include "ShippedDatabase.h"

#include <QTemporaryDir>

namespace {

constexpr int kUnits = 500;
constexpr int kStaircases = 10;

// The path is computed from dir, so dir has to be declared first; its folder is deleted with the
// fixture.
struct Fixture {
    QTemporaryDir dir;
    QString path = ShippedDatabaseCopy(dir);

    Fixture() {
        auto db = dao::Database::Open(path);
        dao::Connection& c = db->connection();
        // One transaction for the thousands of inserts, which would otherwise each be committed to
        // disk alone.
        c.exec(QStringLiteral("BEGIN"));
        SeedGeneralMeter(c);
        // The committed band must stay the first row, because the stored commitments below refer
        // to it as band 1.
        c.exec(QStringLiteral("INSERT INTO [Hyd_Fascia] ([Id Fornitore], Progressivo, Fascia, [Costo fascia], "
                              "[Richiesta di impegno], [Impegno minimo], Coefficiente) VALUES "
                              "(1, 1, 'Agevolata', 0.4, -1, 5, 0), (1, 2, 'Base', 1, 0, 0, 2), (1, 3, 'Eccedenza', 2.5, 0, 0, 0)"));
        c.exec(QStringLiteral("INSERT INTO [Hyd_Canone] ([Id Fornitore], Progressivo, Canone, [Costo canone]) VALUES "
                              "(1, 1, 'Fognatura', 0.05), (1, 2, 'Depurazione', 0.1)"));
        // Reading 1 only supplies the earlier figures; the service cost and the invoices, 210.52
        // in all, belong to reading 2.
        c.exec(QStringLiteral("INSERT INTO [Hyd_Lettura] ([Id Misuratore generale], [Data]) VALUES (1, '2024-01-10 00:00:00')"));
        c.exec(QStringLiteral("INSERT INTO [Hyd_Lettura] ([Id Misuratore generale], [Data], [Costo del servizio]) "
                              "VALUES (1, '2024-06-30 00:00:00', 30)"));
        c.exec(QStringLiteral("INSERT INTO [Hyd_Fattura] ([Id Misuratore generale], [Id Lettura], [Importo]) "
                              "VALUES (1, 2, 150), (1, 2, 60.52)"));
        for (int s = 1; s <= kStaircases; ++s) {
            // The codes run from 'A' to 'J' for ten staircases.
            c.exec(QStringLiteral("INSERT INTO [Ana_Scala] ([Id Palazzina], [Codice scala]) VALUES (1, '%1')")
                       .arg(QChar(u'A' + s - 1)));
            c.exec(QStringLiteral("INSERT INTO [Hyd_Misuratore generale/Scala] ([Id Misuratore generale], [Id Scala]) "
                                  "VALUES (1, %1)").arg(s));
        }
        int meter = 0;
        for (int u = 1; u <= kUnits; ++u) {
            // Units are dealt out in turn, 50 to a staircase: unit 10 goes to staircase 10, unit
            // 11 to staircase 1.
            c.exec(QStringLiteral("INSERT INTO [Ana_Unità immobiliare] ([Id Scala], [Codice unità immobiliare], "
                                  "Progressivo) VALUES (%1, %2, %2)")
                       .arg((u - 1) % kStaircases + 1)
                       .arg(u));
            // With ten staircases the units divisible by five all fall in staircases 5 and 10, so
            // the second meters are gathered there; there are 600 meters in all.
            for (int m = 0; m < (u % 5 == 0 ? 2 : 1); ++m) {
                c.exec(QStringLiteral("INSERT INTO [Hyd_Misuratore] ([Id Unità immobiliare], [Numero di cifre intere]) "
                                      "VALUES (%1, 4)").arg(u));
                // Counts along with the ids the database gives the meters, which must therefore
                // start at 1.
                ++meter;
                // Consumption is 30 + u % 40, from 30 to 69: unit 45 goes from 145 to 180, which
                // is 35. Both meters of a unit get the same figures.
                c.exec(QStringLiteral("INSERT INTO [Hyd_Consumo] ([Id Lettura], [Id Misuratore], [Lettura attuale]) "
                                      "VALUES (1, %1, %2), (2, %1, %3)")
                           .arg(meter)
                           .arg(100 + u)
                           .arg(130 + u + u % 40));
            }
            // The commitment runs from 0 to 6, so some units, such as 14, have a stored row of
            // zero.
            if (u % 2 == 0)
                c.exec(QStringLiteral("INSERT INTO [Hyd_Impegno minimo] ([Id Unità immobiliare], [Id Fascia], "
                                      "[Id Misuratore generale], [Impegno minimo]) VALUES (%1, 1, 1, %2)")
                           .arg(u)
                           .arg(u % 7));
        }
        c.exec(QStringLiteral("COMMIT"));
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// Answers every question of the engine with yes: each reading may be computed, each node is ticked
// and each confirmation is given.
class Finestra : public reports::engine::FinestraRipartizione {
public:
    bool Ripartizione_LetturaOk(const QString&) override { return true; }
    reports::engine::Tick Tvw_Tick(const QString&) const override { return reports::engine::Tick::Ticked; }
    bool Conferma(const QString&, const QString&) override { return true; }
};

}  // namespace
