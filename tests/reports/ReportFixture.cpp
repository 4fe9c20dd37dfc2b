#include "ReportFixture.h"

#include "registry/state/CurrentIds.h"

// SetFrmMain returns the window it replaces, which is kept so that the destructor can put it back.
// Objects that overlap must therefore be destroyed in reverse order.
ReportMain::ReportMain() : previous_(data::SetFrmMain(this)) {}

ReportMain::~ReportMain() { data::SetFrmMain(previous_); }

ReportData::ReportData() {
    const QString admin = db.addAdministrator(1, QStringLiteral("Mario Rossi"));
    condominio = db.addCondominio(admin, QStringLiteral("C01"), QStringLiteral("Condominio Uno"));
    registry::frmAnaCondominio().IdCondominio = condominio;
    meter = db.addGeneralMeter(condominio);
    const QString building = db.addPalazzina(condominio, QStringLiteral("A"));
    // The code runs on across both staircases: A gets units 1 and 2, B gets 3 and 4.
    int code = 0;
    for (const QString& letter : {QStringLiteral("A"), QStringLiteral("B")}) {
        const QString scala = db.addScala(building, letter);
        scale << scala;
        // Links the staircase to the general meter, so both staircases belong to the same one.
        db.insert(QStringLiteral("Hyd_Misuratore generale/Scala"),
                  {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Scala")},
                  {dao::Variant(meter.toInt()), dao::Variant(scala.toInt())});
        for (int unit = 0; unit < 2; ++unit) {
            const QString idUnit = db.addUnit(scala, ++code);
            misuratori << db.insert(QStringLiteral("Hyd_Misuratore"), {QStringLiteral("Id Unità immobiliare")},
                                    {dao::Variant(idUnit.toInt())});
        }
    }
}

// Returns the id of the new reading, which has no amounts until addAmounts is called with it.
QString ReportData::addReading(const QString& date, const QString& description) {
    return db.insert(QStringLiteral("Hyd_Lettura"),
                     {QStringLiteral("Id Misuratore generale"), QStringLiteral("Data"), QStringLiteral("Lettura")},
                     {dao::Variant(meter.toInt()), dao::Variant(date), dao::Variant(description)});
}

// Gives every unit in the database an amount of 10, so the four units built above add up to 40.
// The id is written into the statement as text and must be a number.
void ReportData::addAmounts(const QString& reading) {
    db.db().Execute(QStringLiteral("INSERT INTO [Hyd_Ripartizione] ([Id Lettura], [Id Unità immobiliare], [Importo]) "
                                   "SELECT %1, [Id Unità immobiliare], 10 FROM [Ana_Unità immobiliare];")
                        .arg(reading));
}
