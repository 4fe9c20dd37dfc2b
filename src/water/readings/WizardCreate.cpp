/*
 * Creates a condominium with its administrator, buildings, staircases, units, owners and meters as
 * one unit of work. Wizard_AddNew runs the stages in order, and each uses keys left by earlier
 * ones in Creation's ids or in local variables. Within Creation, rows go through FindOrAdd, which
 * reuses a matching row, or Add, which does not look for one; both end in Store. A stage that
 * fails stops the chain, and the caller receives the new keys only once the unit reports that it
 * was written.
 */
#include "water/readings/WizardCreate.h"

#include "data/Conversions.h"
#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"
#include "data/Steps.h"
#include "data/UnitOfWork.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "platform/FittedText.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "water/setup/writers/SetupWriters.h"

#include <QDateTime>

#include <initializer_list>
#include <optional>
#include <utility>

namespace water {

namespace {

using Values = std::initializer_list<std::pair<QString, dao::Variant>>;

// One condition of an identity lookup: the field equals the value exactly, so
// that a typed "*" or "?" is a code and not a pattern; a blank text matches Null.
struct Match {
    QString field;
    dao::Variant value;
};
using Matches = std::initializer_list<Match>;

Match Text(const QString& field, const QString& text) { return {field, dao::Variant(text)}; }
Match Key(const QString& field, const QString& id) { return {field, data::KeyParameter(id)}; }

// The highest code of the rows the condition keeps, plus one (1 for none).
long NextCode(const QString& table, const QString& field, const QString& condition = {}) {
    return data::GetValueMax(table, field, condition).toLong() + 1;
}

// The rows of one creation, written in the caller's transaction.
class Creation {
public:
    // what is kept by reference and must outlive this object. User and time are read once, so that
    // all rows stored by one creation carry the same stamp, however long it takes.
    explicit Creation(const NewCondominio& what)
        : ids(CreatedIds{what.IdAmministratore, {}}),
          what_(what),
          user_(data::DatabaseForm().Utente),
          now_(QDateTime::currentDateTime()) {}

    void AddNewAmministratore() {
        // The values, with NextCode's query among them, are worked out before FindOrAdd looks for
        // the row. If the administrator already exists they are simply dropped and the stored code
        // stays.
        ids.IdAmministratore = FindOrAdd(
            QStringLiteral("Ana_Amministratore"), QStringLiteral("Id Amministratore"),
            {Text(QStringLiteral("Amministratore"), what_.Amministratore)},
            {{QStringLiteral("Codice amministratore"),
              dao::Variant(NextCode(QStringLiteral("Ana_Amministratore"), QStringLiteral("Codice amministratore")))},
             {QStringLiteral("Amministratore"), dao::Variant(what_.Amministratore)},
             {QStringLiteral("Cognome"), dao::Variant(what_.Cognome)},
             {QStringLiteral("Nome"), dao::Variant(what_.Nome)}});
    }

    void AddNewCondominio() {
        // No lookup comes first: each creation adds a condominium, even beside one of the same
        // name. The administrator's key must be set by now, either given by the caller or filled
        // by AddNewAmministratore.
        ids.IdCondominio = Add(QStringLiteral("Ana_Condominio"), QStringLiteral("Id Condominio"),
                               {{QStringLiteral("Id Amministratore"), dao::Variant(ids.IdAmministratore.toLong())},
                                {QStringLiteral("Codice condominio"), dao::Variant(what_.CodiceCondominio)},
                                {QStringLiteral("Condominio"), dao::Variant(what_.Condominio)},
                                {QStringLiteral("Indirizzo"), dao::Variant(what_.Indirizzo)},
                                {QStringLiteral("Indirizzo presso"), dao::Variant(what_.IndirizzoPresso)},
                                {QStringLiteral("Comune"), dao::Variant(what_.Comune)},
                                {QStringLiteral("CAP"), dao::Variant(what_.CAP)},
                                {QStringLiteral("Provincia"), dao::Variant(what_.Provincia)},
                                {QStringLiteral("Stato"), dao::Variant(what_.Stato)}});
    }

    // False when a unit meter could not be written (its writer reported why).
    bool AddNewPalazzineScale() {
        for (const ScalaRow& scala : what_.Scale) {
            // Rows of the same building meet here: with A/1 and A/2 the first adds building A and
            // the second finds it, so one building gets two staircases. The search is limited to
            // this condominium, as another may have its own A.
            const QString palazzina = FindOrAdd(
                QStringLiteral("Ana_Palazzina"), QStringLiteral("Id Palazzina"),
                {Text(QStringLiteral("Codice palazzina"), scala.Palazzina), InCondominio()},
                {{QStringLiteral("Id Condominio"), Condominio()},
                 {QStringLiteral("Codice palazzina"), dao::Variant(scala.Palazzina)},
                 {QStringLiteral("Palazzina"), dao::Variant(QStringLiteral("Palazzina ") + scala.Palazzina)}});
            // The staircase is searched within its building, so that code 1 can exist in both A
            // and B.
            const QString idScala = FindOrAdd(
                QStringLiteral("Ana_Scala"), QStringLiteral("Id Scala"),
                {Text(QStringLiteral("Codice scala"), scala.Scala), Key(QStringLiteral("Id Palazzina"), palazzina)},
                {{QStringLiteral("Id Palazzina"), dao::Variant(palazzina.toLong())},
                 {QStringLiteral("Codice scala"), dao::Variant(scala.Scala)},
                 {QStringLiteral("Scala"), dao::Variant(QStringLiteral("Scala ") + scala.Scala)}});
            // A unit names its place by the two codes run together: building "A" and staircase "1"
            // give "A1", which also takes a unit marked "a1".
            const QString key = scala.Palazzina + scala.Scala;
            for (const UnitaRow& unita : what_.UnitaImmobiliari)
                if (unita.PalazzinaScala.compare(key, Qt::CaseInsensitive) == 0 &&
                    !AddUnita(idScala, unita, scala.Misuratori))
                    return false;
        }
        return true;
    }

    CreatedIds ids;

private:
    bool AddUnita(const QString& idScala, const UnitaRow& unita, bool misuratori) {
        const dao::Variant interno(unita.Interno);
        // The number is stored as a number in the code and the sequence, but as text in Interno,
        // so the search has to compare text: unit 5 is looked up as "5".
        const QString idUnita = FindOrAdd(
            QStringLiteral("Ana_Unità immobiliare"), QStringLiteral("Id Unità immobiliare"),
            {Text(QStringLiteral("Interno"), QString::number(unita.Interno)), Key(QStringLiteral("Id Scala"), idScala)},
            {{QStringLiteral("Id Scala"), dao::Variant(idScala.toLong())},
             {QStringLiteral("Codice unità immobiliare"), interno},
             {QStringLiteral("Progressivo"), interno},
             {QStringLiteral("Interno"), dao::Variant(QString::number(unita.Interno))}});
        // Unit and person must both exist before the ownership row that joins their keys. That row
        // is searched by the pair, so a second pass over the same owner and unit adds nothing.
        const QString idAnagrafica = AddPersona(unita);
        const QString unitaCondition = QStringLiteral("[Id Unità immobiliare] = ") + idUnita;
        FindOrAdd(QStringLiteral("Ana_Proprietario"), QStringLiteral("Id Proprietario"),
                  {Key(QStringLiteral("Id Unità immobiliare"), idUnita), Key(QStringLiteral("Id Anagrafica"), idAnagrafica)},
                  {{QStringLiteral("Id Unità immobiliare"), dao::Variant(idUnita.toLong())},
                   {QStringLiteral("Id Anagrafica"), dao::Variant(idAnagrafica.toLong())},
                   {QStringLiteral("Proprietario"), dao::Variant(true)},
                   {QStringLiteral("Residente"), dao::Variant(true)},
                   {QStringLiteral("Percentuale di possesso"), dao::Variant(100.0)},
                   {QStringLiteral("Codice proprietario"),
                    dao::Variant(NextCode(QStringLiteral("Ana_Proprietario"), QStringLiteral("Codice proprietario"),
                                          unitaCondition))}});
        QString meter;
        // With no meters wanted for the staircase this is true at once and the writer is not
        // called. Otherwise a false from the writer ends AddNewPalazzineScale and with it the
        // creation.
        return !misuratori || setup::Importa_PalazzinaScala_ScriviUIMisuratore(idUnita, meter);
    }

    QString AddPersona(const UnitaRow& unita) {
        // Trimming removes the joining space when one part is missing: no surname and "Mario" give
        // "Mario".
        const QString nominativo = (unita.Cognome + QLatin1Char(' ') + unita.Nome).trimmed();
        // The person is sought by surname and name inside this condominium, so someone who owns
        // two units is stored once and linked by two ownership rows.
        return FindOrAdd(
            QStringLiteral("Ana_Anagrafica"), QStringLiteral("Id Anagrafica"),
            {Text(QStringLiteral("Cognome"), unita.Cognome), Text(QStringLiteral("Nome"), unita.Nome), InCondominio()},
            {{QStringLiteral("Id Condominio"), Condominio()},
             {QStringLiteral("Codice anagrafica"),
              dao::Variant(NextCode(QStringLiteral("Ana_Anagrafica"), QStringLiteral("Codice anagrafica"),
                                    QStringLiteral("[Id Condominio] = ") + ids.IdCondominio))},
             {QStringLiteral("Nominativo"), dao::Variant(nominativo)},
             {QStringLiteral("Cognome"), dao::Variant(unita.Cognome)},
             {QStringLiteral("Nome"), dao::Variant(unita.Nome)},
             {QStringLiteral("Indirizzo"), dao::Variant(what_.Indirizzo)},
             {QStringLiteral("Comune"), dao::Variant(what_.Comune)},
             {QStringLiteral("CAP"), dao::Variant(what_.CAP)},
             {QStringLiteral("Provincia"), dao::Variant(what_.Provincia)},
             {QStringLiteral("Stato"), dao::Variant(what_.Stato)}});
    }

    // The key is read at each call, so this and InCondominio are of use only after
    // AddNewCondominio has set it.
    dao::Variant Condominio() const { return dao::Variant(ids.IdCondominio.toLong()); }
    Match InCondominio() const { return Key(QStringLiteral("Id Condominio"), ids.IdCondominio); }

    // The counter of the first row that meets every condition, untouched; else
    // of a new row with the values. The values are bound, so that one
    // statement serves every row of a table.
    QString FindOrAdd(const QString& table, const QString& key, Matches matches, Values values) {
        // Placeholders and parameters must stay in step. Surname "Rossi" with a blank first name
        // gives "[Cognome] = ? AND [Nome] Is Null" and a single parameter; "= ?" with a Null would
        // match no row in SQL.
        QStringList conditions;
        std::vector<dao::Variant> parameters;
        for (const Match& match : matches) {
            const bool blank = data::CnvNullInStr(match.value).trimmed().isEmpty();
            conditions << QLatin1Char('[') + match.field + (blank ? QStringLiteral("] Is Null") : QStringLiteral("] = ?"));
            if (!blank) parameters.push_back(match.value);
        }
        // Sorting by the key makes the choice definite when several rows match: the lowest key is
        // taken. If none matches, the same empty record set is used to add the row.
        auto rs = data::MainDatabase().OpenRecordset(
            QStringLiteral("SELECT * FROM [%1] WHERE %2 ORDER BY [%3];")
                .arg(table, conditions.join(QStringLiteral(" AND ")), key),
            parameters);
        if (!rs->Eof()) return rs->Value(key).toString();
        return Store(*rs, key, values);
    }

    QString Add(const QString& table, const QString& key, Values values) {
        // The condition is false for every row, so the record set brings the table's fields for
        // AddNew without reading its data.
        auto rs = data::MainDatabase().OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE 1=0;").arg(table));
        return Store(*rs, key, values);
    }

    // A blank text is stored as Null by the record set. The boxes and cells
    // fit what is typed to its field; a text composed from them (a person's
    // short name) is cut to its field's size, and the status line says so.
    QString Store(dao::Recordset& rs, const QString& key, Values values) {
        rs.AddNew();
        for (const auto& [field, value] : values) {
            const dao::Field target = rs.Fields(field);
            // Only a text going into a text field is cut to size. Numbers, booleans and text for
            // other field types pass unchanged.
            const bool text = target.Type() == dao::dbText && value.type() == dao::VarType::String;
            rs.setValue(field, text ? dao::Variant(platform::FittedToField(value.toString(), target.Size())) : value);
        }
        rs.setValue(QStringLiteral("SysUtente"), user_);
        rs.setValue(QStringLiteral("SysDataOra"), now_);
        // The counter is read while the new row is still being edited. In DAO, Update does not
        // leave the record set on the added row, so reading it afterwards could give another row's
        // key.
        const QString id = rs.Value(key).toString();
        rs.Update();
        return id;
    }

    const NewCondominio& what_;
    dao::Variant user_;
    dao::Variant now_;
};

// A stage of the creation under its procedure's name; `own` names the unit
// when the stage is the creation's own step, not a procedure it calls.
bool Stage(const QString& name, const data::Step& step, const data::UnitOfWork* own = nullptr) {
    // True only when the step ran to its end; any other end counts as a failed stage.
    return data::RunStepsWhole(data::Trap{name, data::kDisplayDialog, {}, own}, {step}) == data::StepsEnd::Completed;
}

const QString kWizard = QStringLiteral("Wizard_AddNew");

}  // namespace

// The creation is one unit of work. Its own steps and its commit offer no
// Riprova: a failure there abandons it whatever the answer; a failure that
// lost it in a procedure it calls runs it again on Riprova.
bool Wizard_AddNew(const NewCondominio& what, CreatedIds& ids, const std::function<void()>& step) {
    // A creation begun again does not step the stages it passed already.
    int stepped = 0;
    // Filled again at each run of the unit, so that keys from an abandoned run do not reach the
    // next one.
    std::optional<Creation> creation;
    data::UnitOfWork unit{kWizard, {}};
    unit.OwnFailureEnds = true;
    unit.Work = [&] {
        // stage counts afresh in each run while stepped outlives them. If the first run passes
        // three stages and is begun again, stages 1 to 3 report nothing and the next step() call
        // comes at stage 4.
        int stage = 0;
        const auto done = [&](bool stageDone) {
            // The test on stageDone comes first, so a failed stage does not advance the count.
            if (stageDone && ++stage > stepped) {
                stepped = stage;
                if (step) step();
            }
            return stageDone;
        };
        creation.emplace(what);
        QString fornitore = QStringLiteral("ACEA");
        QString idFornitore;
        QString idMisuratoreGenerale;
        // Stage tells only whether the step completed. AddNewPalazzineScale can complete and still
        // return false, and this variable carries that answer into the chain.
        bool unitsWritten = false;
        // A reference, still empty when bound: AddNewCondominio fills the key it refers to, and
        // the later setup calls see it. It has to be bound after emplace, which replaces the
        // object it points into.
        const QString& condominio = creation->ids.IdCondominio;
        // The && chain runs the stages strictly in turn and skips the rest after the first false.
        // A given administrator needs no writing, but still counts as a stage, so the total is six
        // either way.
        return done(!what.IdAmministratore.isEmpty() ||
                    Stage(QStringLiteral("AddNewAmministratore"), [&] { creation->AddNewAmministratore(); })) &&
               done(Stage(QStringLiteral("AddNewCondominio"), [&] { creation->AddNewCondominio(); })) &&
               done(Stage(kWizard, [&] { unitsWritten = creation->AddNewPalazzineScale(); }, &unit) && unitsWritten) &&
               done(setup::Importa_Fornitore(fornitore, condominio, idFornitore)) &&
               done(setup::Importa_MisuratoreGenerale(condominio, idFornitore, idMisuratoreGenerale)) &&
               done(setup::Importa_MisuratoreGenerale_Scale(condominio, idMisuratoreGenerale));
    };
    bool created = false;
    // Stage's own result is not needed: if RunUnit does not return normally, created keeps its
    // false.
    Stage(kWizard, [&] { created = data::RunUnit(unit).Written(); });
    if (!created) return false;
    // Copied only after a written unit, so on failure the caller's ids keep what they held.
    ids = creation->ids;
    return true;
}

}  // namespace water
