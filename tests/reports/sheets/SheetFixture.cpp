#include "SheetFixture.h"

#include "registry/state/CurrentIds.h"

namespace {

dao::Variant Id(const QString& id) { return dao::Variant(id.toInt()); }

}  // namespace

SheetData::SheetData() {
    admin = db.addAdministrator(1, QStringLiteral("Mario Rossi"));
    condominio = db.addCondominio(admin, QStringLiteral("C01"), QStringLiteral("Condominio Uno"));
    registry::frmAnaAmministratore().IdAmministratore = admin;
    registry::frmAnaCondominio().IdCondominio = condominio;
    meter = addGeneralMeter(QStringLiteral("ACEA"));
}

QString SheetData::addGeneralMeter(const dao::Variant& fornitore, const dao::Variant& numeroUtente,
                                   const dao::Variant& matricola, const dao::Variant& ambiente) {
    const QString supplier = db.insert(QStringLiteral("Ana_Fornitore"),
                                       {QStringLiteral("Ragione sociale"), QStringLiteral("Fornitore")},
                                       {dao::Variant(QStringLiteral("Società delle acque")), fornitore});
    db.insert(QStringLiteral("Hyd_Fornitore"), {QStringLiteral("Id Fornitore")}, {Id(supplier)});
    return db.insert(QStringLiteral("Hyd_Misuratore generale"),
                     {QStringLiteral("Id Condominio"), QStringLiteral("Id Fornitore"), QStringLiteral("Numero utente"),
                      QStringLiteral("Matricola"), QStringLiteral("Id Ambiente"), QStringLiteral("Numero di cifre intere")},
                     {Id(condominio), Id(supplier), numeroUtente, matricola,
                      ambiente.isNull() ? ambiente : Id(addAmbiente(ambiente.toString())), dao::Variant(5)});
}

QString SheetData::addAmbiente(const QString& name) {
    return db.insert(QStringLiteral("Hyd_Ambiente"), {QStringLiteral("Ambiente")}, {dao::Variant(name)});
}

QString SheetData::addBuilding(const QString& code, const dao::Variant& name) {
    return db.insert(QStringLiteral("Ana_Palazzina"),
                     {QStringLiteral("Id Condominio"), QStringLiteral("Codice palazzina"), QStringLiteral("Palazzina")},
                     {Id(condominio), dao::Variant(code), name});
}

QString SheetData::addScala(const QString& building, const QString& code, const dao::Variant& name,
                            const QString& generalMeter) {
    const QString scala = db.insert(QStringLiteral("Ana_Scala"),
                                    {QStringLiteral("Id Palazzina"), QStringLiteral("Codice scala"), QStringLiteral("Scala")},
                                    {Id(building), dao::Variant(code), name});
    db.insert(QStringLiteral("Hyd_Misuratore generale/Scala"),
              {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Scala")},
              {Id(generalMeter.isEmpty() ? meter : generalMeter), Id(scala)});
    return scala;
}

QString SheetData::addUnit(const QString& scala, int progressivo, const dao::Variant& interno) {
    return db.insert(QStringLiteral("Ana_Unità immobiliare"),
                     {QStringLiteral("Id Scala"), QStringLiteral("Codice unità immobiliare"), QStringLiteral("Progressivo"),
                      QStringLiteral("Interno")},
                     {Id(scala), dao::Variant(progressivo), dao::Variant(progressivo), interno});
}

QString SheetData::addMeter(const QString& unit, const dao::Variant& matricola, const dao::Variant& ambiente) {
    return db.insert(QStringLiteral("Hyd_Misuratore"),
                     {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Matricola"), QStringLiteral("Id Ambiente"),
                      QStringLiteral("Numero di cifre intere")},
                     {Id(unit), matricola, ambiente.isNull() ? ambiente : Id(addAmbiente(ambiente.toString())),
                      dao::Variant(5)});
}

void SheetData::addOwner(const QString& unit, const QString& name) {
    const int code = db.count(QStringLiteral("Ana_Anagrafica")) + 1;
    const QString person = db.insert(QStringLiteral("Ana_Anagrafica"),
                                     {QStringLiteral("Id Condominio"), QStringLiteral("Codice anagrafica"),
                                      QStringLiteral("Nominativo")},
                                     {Id(condominio), dao::Variant(code), dao::Variant(name)});
    db.addTie(unit, person, true, false, dao::Variant(100));
}

QString SheetData::addReading(const QString& date, const dao::Variant& name, const QString& generalMeter) {
    return db.insert(QStringLiteral("Hyd_Lettura"),
                     {QStringLiteral("Id Misuratore generale"), QStringLiteral("Data"), QStringLiteral("Lettura")},
                     {Id(generalMeter.isEmpty() ? meter : generalMeter), dao::Variant(date), name});
}

void SheetData::setValue(const QString& reading, const QString& misuratore, const dao::Variant& value) {
    db.insert(QStringLiteral("Hyd_Consumo"),
              {QStringLiteral("Id Lettura"), QStringLiteral("Id Misuratore"), QStringLiteral("Lettura attuale")},
              {Id(reading), Id(misuratore), value});
}
