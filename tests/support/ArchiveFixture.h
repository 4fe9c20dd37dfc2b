#pragma once
#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Writes DORVA5 and HYDROVA5 archives for tests and demos. Every field is put
// at its offset here, from the file layouts, never through the readers' own
// tables, so that a wrong offset in a reader shows. Options make the usual
// troubles of real archives: names in another case, unquoted items, NUL
// padding, record files cut short or promising more records than they hold,
// and configuration paths written on the old system.
//
//   archive_fixture::Dorva5 a;
//   a.Condomini = {{.Codice = "ABC01", .Denominazione = "Condominio Aurora"}};
//   archive_fixture::Write(dir.filePath("DORVA5"), a);
namespace archive_fixture {

struct Options {
    bool lowerCaseNames = false;  // file names in lower case ("dordati.abc")
    bool quoteItems = true;       // items of the sequential files in double quotes
    char pad = ' ';               // filler of text fields in records: ' ' or '\0'
    int extraCount = 0;           // added to the header count of every record file
    int cutBytes = 0;             // bytes cut from the end of every record file
    bool windowsPaths = true;     // configuration written as "C:\DORVA5\DATI\" rather than as absolute paths
    QByteArray lineEnd = "\r\n";
};

// The texts of a DORVA5 person card or supplier record, whole: the writer puts
// each into its head field and its continuation ("Segue") field.
struct Persona {
    QString Nominativo{};          // up to 40: 30 + 10
    QString Titolo{};              // up to 20: 10 + 10
    QString Telefono{};            // up to 40: 20 + 20
    QString Indirizzo{};
    QString Presso{};
    QString CapComuneProvincia{};
    QString Nota{};                // up to 120: 40 + 80
};

struct FornitoreD5 {
    Persona Dati{};
    QString PartitaIva{};
    QString CodiceFiscale{};
};

struct UnitaD5 {
    QString Interno{};  // up to 10: 8 + 2
    Persona Proprietario{};
    std::optional<Persona> Inquilino{};
    std::array<qint32, 20> Millesimi{};
};

struct ScalaD5 {
    QChar Codice{};
    QString Nome{};
    QList<UnitaD5> Unita{};
    bool file = true;  // false: no SCALA- file
};

struct PalazzinaD5 {
    QChar Codice{};
    QString Nome{};
    QList<ScalaD5> Scale{};
};

struct CondominioD5 {
    QString Codice{};  // the subfolder's name
    QString Denominazione{}, Indirizzo{}, CapComuneProvincia{}, CodiceFiscale{}, NumeroAmministratore{};
    bool dordati = true;
    std::optional<QString> ContoCorrente{};  // INTESCCP written when set
    QStringList Intestazione{};            // lines 6 to 8 of INTESCCP
    std::optional<QList<FornitoreD5>> Fornitori{};
    std::optional<QStringList> Tabelle{};   // INTESTA items 1 to 20
    std::optional<QList<PalazzinaD5>> Palazzine{};  // FRAME and SCALA- files
};

struct Dorva5 {
    std::optional<QStringList> Amministratori = QStringList{};  // USER; nullopt: no file
    QList<CondominioD5> Condomini;
};

struct UnitaH5 {
    QString Interno{};  // 5
    QString NominativoProprietario{}, NominativoInquilino{};  // 25 each
    qint16 ImpegnoMinimo1 = 0, ImpegnoMinimo2 = 0, LetturaPrecedente = 0, LetturaAttuale = 0;
    float Importo = 0;
};

struct ScalaH5 {
    QChar Palazzina{}, Scala{};
    QList<UnitaH5> Unita{};
};

struct CondominioH5 {
    QString Codice{};
    QString Denominazione{}, Indirizzo{}, CapComuneProvincia{}, CodiceFiscale{};
    bool dorva = true;
    QList<ScalaH5> Scale{};  // one ARC1 file each
};

struct Hydrova5 {
    std::optional<QStringList> Amministratore = QStringList{};  // the lines of CONF.OP; nullopt: no file
    QList<CondominioH5> Condomini;
};

// Writes the archive into `root`, the folder a user would choose: its
// configuration there, the data in root/DATI.
void Write(const QString& root, const Dorva5& archive, const Options& options = {});
void Write(const QString& root, const Hydrova5& archive, const Options& options = {});

// One record file: a header counting `records` (plus the options' extra), the
// records, then the options' cut.
QByteArray RecordFileBytes(int length, const QList<QByteArray>& records, const Options& options = {});

// Records placed by hand.
QByteArray UserRecord(const QString& nominativo, char pad = ' ');
QByteArray FornitoreRecord(const FornitoreD5& fornitore, char pad = ' ');
QByteArray SchedaRecord(const Persona& persona, const QString& interno, const std::array<qint32, 20>& millesimi, char pad = ' ');
QByteArray UnitaH5Record(const UnitaH5& unita, char pad = ' ');

}  // namespace archive_fixture
