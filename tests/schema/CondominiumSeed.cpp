#include "CondominiumSeed.h"

namespace schematest {
namespace {

QString Id(std::int64_t id) { return QString::number(id); }

}  // namespace

SharedRows SeedShared(SchemaDb& db) {
    SharedRows s;
    s.administrator = db.insert(QStringLiteral(
        "INSERT INTO [Ana_Amministratore] ([Codice amministratore], [Cognome], [Amministratore]) "
        "VALUES (1, 'Bianchi', 'Bianchi Studio')"));
    s.supplier = db.insert(QStringLiteral(
        "INSERT INTO [Ana_Fornitore] ([Codice fornitore], [Ragione sociale], [Fornitore]) "
        "VALUES (1, 'ACEA', 'ACEA')"));
    db.exec(QStringLiteral("INSERT INTO [Hyd_Fornitore] ([Id Fornitore]) VALUES (%1)").arg(s.supplier));
    s.fee = db.insert(QStringLiteral("INSERT INTO [Hyd_Canone] ([Id Fornitore], [Progressivo], [Canone], "
                                     "[Costo canone]) VALUES (%1, 1, 'Depurazione', 0.3)")
                          .arg(s.supplier));
    s.band = db.insert(QStringLiteral("INSERT INTO [Hyd_Fascia] ([Id Fornitore], [Progressivo], [Fascia], "
                                      "[Costo fascia], [Richiesta di impegno], [Impegno minimo]) "
                                      "VALUES (%1, 1, 'Agevolata', 0.5, -1, 10)")
                           .arg(s.supplier));
    s.location = db.insert(QStringLiteral("INSERT INTO [Hyd_Ambiente] ([Ambiente]) VALUES ('Cantina')"));
    s.cadastralGroup = db.insert(QStringLiteral(
        "INSERT INTO [Ana_Gruppo catastale] ([Codice Gruppo catastale], [Gruppo catastale]) "
        "VALUES ('A', 'Abitazioni')"));
    s.category = db.insert(QStringLiteral("INSERT INTO [Ana_Categoria catastale] ([Id Gruppo catastale], "
                                          "[Codice Categoria catastale], [Categoria catastale]) "
                                          "VALUES (%1, 2, 'Abitazione civile')")
                               .arg(s.cadastralGroup));
    return s;
}

CondominiumRows SeedCondominium(SchemaDb& db, const SharedRows& s, const QString& code) {
    CondominiumRows c;
    c.condominium = db.insert(QStringLiteral("INSERT INTO [Ana_Condominio] ([Codice condominio], [Condominio], "
                                             "[Id Amministratore]) VALUES ('%1', 'Condominio %1', %2)")
                                  .arg(code, Id(s.administrator)));
    const QString condo = Id(c.condominium);
    db.exec(QStringLiteral("INSERT INTO [Ana_Fornitore/Condominio] ([Id Condominio], [Id Fornitore], [SysD5Key]) "
                           "VALUES (%1, %2, '%3/1')")
                .arg(condo, Id(s.supplier), code));
    const auto table = db.insert(QStringLiteral("INSERT INTO [Ana_Tabella millesimale] ([Id Condominio], "
                                                "[Codice tabella millesimale], [Tabella millesimale]) "
                                                "VALUES (%1, 'A', 'Generale')")
                                     .arg(condo));
    c.generalMeter = db.insert(QStringLiteral("INSERT INTO [Hyd_Misuratore generale] ([Id Condominio], "
                                              "[Id Fornitore], [Id Ambiente], [Numero di cifre intere]) "
                                              "VALUES (%1, %2, %3, 4)")
                                   .arg(condo, Id(s.supplier), Id(s.location)));
    const QString meter = Id(c.generalMeter);
    c.reading = db.insert(QStringLiteral("INSERT INTO [Hyd_Lettura] ([Id Misuratore generale], [Lettura], [Data], "
                                         "[Costo del servizio], [Id Tipo ripartizione]) "
                                         "VALUES (%1, 'Lettura', '2024-03-01 00:00:00', 10.5, 1)")
                              .arg(meter));
    const QString reading = Id(c.reading);
    db.exec(QStringLiteral("INSERT INTO [Hyd_Lettura/Operazione] ([Id Lettura], [Progressivo], [Operazione], [Data]) "
                           "VALUES (%1, 1, 'Calcolo', '2024-03-02 10:00:00')")
                .arg(reading));
    db.exec(QStringLiteral("INSERT INTO [Hyd_Lettura/Fascia] ([Id Lettura], [Id Fascia], [Progressivo], [Fascia], "
                           "[Costo fascia], [Richiesta di impegno], [Impegno minimo]) "
                           "VALUES (%1, %2, 1, 'Agevolata', 0.5, -1, 10)")
                .arg(reading, Id(s.band)));
    db.exec(QStringLiteral("INSERT INTO [Hyd_Lettura/Canone] ([Id Lettura], [Id Canone], [Progressivo], [Canone], "
                           "[Costo canone]) VALUES (%1, %2, 1, 'Depurazione', 0.3)")
                .arg(reading, Id(s.fee)));
    c.linkedInvoice = db.insert(QStringLiteral("INSERT INTO [Hyd_Fattura] ([Id Misuratore generale], [Id Lettura], "
                                               "[Fattura], [Importo]) VALUES (%1, %2, 'Fattura', 120)")
                                    .arg(meter, reading));
    db.exec(QStringLiteral("INSERT INTO [Hyd_Fattura] ([Id Misuratore generale], [Fattura], [Importo]) "
                           "VALUES (%1, 'Fattura', 80)")
                .arg(meter));

    for (const QString& building : {QStringLiteral("A"), QStringLiteral("B")}) {
        const auto buildingId = db.insert(QStringLiteral("INSERT INTO [Ana_Palazzina] ([Id Condominio], "
                                                         "[Codice palazzina], [Palazzina], [SysD5Key]) "
                                                         "VALUES (%1, '%2', 'Palazzina %2', '%3/%2')")
                                              .arg(condo, building, code));
        for (const QString& stair : {QStringLiteral("A"), QStringLiteral("B")}) {
            const auto stairId = db.insert(QStringLiteral("INSERT INTO [Ana_Scala] ([Id Palazzina], [Codice scala], "
                                                          "[Scala]) VALUES (%1, '%2', 'Scala %2')")
                                               .arg(Id(buildingId), stair));
            db.exec(QStringLiteral("INSERT INTO [Hyd_Misuratore generale/Scala] ([Id Misuratore generale], "
                                   "[Id Scala]) VALUES (%1, %2)")
                        .arg(meter, Id(stairId)));
            for (int n = 1; n <= 3; ++n) {
                const QString label = building + stair + QString::number(n);
                const auto unit = db.insert(QStringLiteral("INSERT INTO [Ana_Unità immobiliare] ([Id Scala], "
                                                           "[Codice unità immobiliare], [Interno], [Progressivo], "
                                                           "[Id Categoria catastale]) VALUES (%1, %2, '%3', %2, %4)")
                                                .arg(Id(stairId), QString::number(n), label, Id(s.category)));
                const auto person = db.insert(QStringLiteral("INSERT INTO [Ana_Anagrafica] ([Id Condominio], "
                                                             "[Codice anagrafica], [Cognome], [Nominativo]) "
                                                             "VALUES (%1, %2, 'Rossi %3', 'Rossi %3')")
                                                  .arg(condo, Id(unit), label));
                if (c.firstUnit == 0) {
                    c.firstUnit = unit;
                    c.firstPerson = person;
                }
                db.exec(QStringLiteral("INSERT INTO [Ana_Proprietario] ([Id Unità immobiliare], [Id Anagrafica], "
                                       "[Codice proprietario], [Proprietario], [Residente], "
                                       "[Percentuale di possesso]) VALUES (%1, %2, 1, -1, -1, 100)")
                            .arg(Id(unit), Id(person)));
                db.exec(QStringLiteral("INSERT INTO [Ana_Millesimo] ([Id Unità immobiliare], "
                                       "[Id Tabella millesimale], [Valore]) VALUES (%1, %2, 83.3333)")
                            .arg(Id(unit), Id(table)));
                const auto unitMeter = db.insert(QStringLiteral("INSERT INTO [Hyd_Misuratore] "
                                                                "([Id Unità immobiliare], [Id Ambiente], "
                                                                "[Numero di cifre intere]) VALUES (%1, %2, 4)")
                                                     .arg(Id(unit), Id(s.location)));
                db.exec(QStringLiteral("INSERT INTO [Hyd_Consumo] ([Id Lettura], [Id Misuratore], "
                                       "[Lettura attuale]) VALUES (%1, %2, %3)")
                            .arg(reading, Id(unitMeter), QString::number(120 + n)));
                db.exec(QStringLiteral("INSERT INTO [Hyd_Impegno minimo] ([Id Unità immobiliare], [Id Fascia], "
                                       "[Id Misuratore generale], [Impegno minimo]) VALUES (%1, %2, %3, 12)")
                            .arg(Id(unit), Id(s.band), meter));
                db.exec(QStringLiteral("INSERT INTO [Hyd_Ripartizione] ([Id Lettura], [Id Unità immobiliare], "
                                       "[Importo]) VALUES (%1, %2, 20.5)")
                            .arg(reading, Id(unit)));
            }
        }
    }
    c.tenant = db.insert(QStringLiteral("INSERT INTO [Ana_Anagrafica] ([Id Condominio], [Codice anagrafica], "
                                        "[Cognome], [Nominativo]) VALUES (%1, 99, 'Verdi', 'Verdi')")
                             .arg(condo));
    db.exec(QStringLiteral("INSERT INTO [Ana_Proprietario] ([Id Unità immobiliare], [Id Anagrafica], "
                           "[Codice proprietario], [Proprietario], [Residente]) VALUES (%1, %2, 2, 0, -1)")
                .arg(Id(c.firstUnit), Id(c.tenant)));
    return c;
}

}  // namespace schematest
