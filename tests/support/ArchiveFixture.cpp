/*
 * Builds binary records and text files byte by byte and writes them as a whole archive folder. The
 * two Write() functions lay down the configuration and the optional administrator file, then one
 * folder per condominium under DATI. The record functions fill a block with the filler and place
 * each field at a fixed offset, and RecordFileBytes() puts the header before them. Names and
 * quoting follow the options in Folder, counts and cuts in RecordFileBytes().
 */
#include "support/ArchiveFixture.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstring>
#include <stdexcept>

namespace archive_fixture {
namespace {

// A text field: the text's first `width` characters at `offset`, then the filler.
void PutText(QByteArray& record, int offset, int width, const QString& text, char pad) {
    QByteArray bytes = text.left(width).toLatin1();
    // Filled to exactly width, so replace() keeps the record's length and the fields behind stay
    // at their offsets.
    bytes.append(QByteArray(width - bytes.size(), pad));
    record.replace(offset, width, bytes);
}

template <typename T>
void PutNumber(QByteArray& record, int offset, T value) {
    // The type of value sets how many bytes are written, two for qint16 and four for qint32, so
    // callers must pass the field's exact type and an offset that leaves room.
    qToLittleEndian(value, record.data() + offset);
}

void PutFloat(QByteArray& record, int offset, float value) {
    quint32 bits;
    // The bit pattern is copied into an integer of the same size so that PutNumber() can order its
    // bytes.
    std::memcpy(&bits, &value, sizeof bits);
    PutNumber(record, offset, bits);
}

// The person's texts at the offsets the card and the supplier record share;
// each text longer than its head field goes on in its continuation field.
void PutPersona(QByteArray& record, const Persona& p, char pad) {
    PutText(record, 8, 30, p.Nominativo, pad);
    PutText(record, 38, 10, p.Titolo, pad);
    PutText(record, 48, 20, p.Telefono, pad);
    PutText(record, 68, 40, p.Indirizzo, pad);
    PutText(record, 108, 40, p.Presso, pad);
    PutText(record, 148, 40, p.CapComuneProvincia, pad);
    PutText(record, 188, 40, p.Nota, pad);
    // A name of 35 characters leaves 5 for this field, filled up to 10; a name of 30 or fewer
    // leaves nothing and the field is all filler.
    PutText(record, 338, 10, p.Nominativo.mid(30), pad);
    PutText(record, 348, 10, p.Titolo.mid(10), pad);
    PutText(record, 358, 20, p.Telefono.mid(20), pad);
    PutText(record, 378, 80, p.Nota.mid(40), pad);
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

class Folder {
public:
    Folder(QString path, const Options& options) : path_(std::move(path)), options_(options) {}

    // Only file names are lowered; DATI and the condominium folders keep their case.
    QString Name(const QString& name) const { return options_.lowerCaseNames ? name.toLower() : name; }
    void File(const QString& name, const QByteArray& bytes) const { WriteFile(QDir(path_).filePath(Name(name)), bytes); }

    QByteArray Item(const QString& text) const {
        const QByteArray bytes = text.toLatin1();
        return (options_.quoteItems ? '"' + bytes + '"' : bytes) + options_.lineEnd;
    }
    QByteArray Items(const QStringList& texts) const {
        QByteArray bytes;
        for (const QString& t : texts) bytes += Item(t);
        return bytes;
    }
    QByteArray Lines(const QStringList& lines) const {
        QByteArray bytes;
        for (const QString& l : lines) bytes += l.toLatin1() + options_.lineEnd;
        return bytes;
    }

private:
    QString path_;
    // Held by reference: the options must outlive the Folder.
    const Options& options_;
};

// "ABC01" gives "ABC", hence names such as DORDATI.ABC.
QString Extension(const QString& codice) { return codice.trimmed().left(3); }

// CONF and CONF.YH: the data folder, the program folder, the auxiliary folder.
QStringList Configuration(const QString& root, const QString& product, const Options& options) {
    // These paths do not follow root, where the files are really written, so a reader has to look
    // under the chosen folder instead.
    if (options.windowsPaths)
        return {"C:\\" + product + "\\DATI\\", "C:\\" + product, "C:\\" + product + "\\AUSILIARIO\\"};
    return {root + "/DATI/", root, root + "/AUSILIARIO"};
}

QByteArray Frame(const Folder& f, const QList<PalazzinaD5>& palazzine) {
    // Codes come before names: building A with stairs 1 and 2 gives the items A, 12, the name of
    // A, the name of 1, the name of 2. The length of a code item tells how many names follow.
    QString codes;
    for (const PalazzinaD5& p : palazzine) codes += p.Codice;
    QByteArray bytes = f.Item(codes);
    for (const PalazzinaD5& p : palazzine) {
        QString scale;
        for (const ScalaD5& s : p.Scale) scale += s.Codice;
        bytes += f.Item(scale) + f.Item(p.Nome);
        for (const ScalaD5& s : p.Scale) bytes += f.Item(s.Nome);
    }
    return bytes;
}

void WriteCondominio(const QString& dati, const CondominioD5& c, const Options& options) {
    const Folder f(QDir(dati).filePath(c.Codice), options);
    // Made here too, as a condominium with no file to write would otherwise have no folder.
    QDir().mkpath(QDir(dati).filePath(c.Codice));
    const QString ext = "." + Extension(c.Codice);
    if (c.dordati)
        f.File("DORDATI" + ext, f.Lines({c.Denominazione, c.Indirizzo, c.CapComuneProvincia, c.CodiceFiscale, c.NumeroAmministratore}));
    if (c.ContoCorrente)
        f.File("INTESCCP" + ext, f.Item(*c.ContoCorrente) + f.Lines(QStringList{"", "", "", ""} + c.Intestazione));
    if (c.Fornitori) {
        QList<QByteArray> records;
        for (const FornitoreD5& s : *c.Fornitori) records << FornitoreRecord(s, options.pad);
        f.File("FORNITOR" + ext, RecordFileBytes(1024, records, options));
    }
    if (c.Tabelle) f.File("INTESTA" + ext, f.Items(*c.Tabelle));
    if (!c.Palazzine) return;
    f.File("FRAME" + ext, Frame(f, *c.Palazzine));
    for (const PalazzinaD5& p : *c.Palazzine)
        for (const ScalaD5& s : p.Scale) {
            // The stair is already listed in FRAME, so the archive then names a stair whose file
            // is missing.
            if (!s.file) continue;
            QList<QByteArray> records;
            // One unit takes one record of 1024 bytes: the owner's card of 512, then the tenant's
            // of 512. Without a tenant the second card has blank texts and zero millesimi.
            for (const UnitaD5& u : s.Unita)
                records << SchedaRecord(u.Proprietario, u.Interno, u.Millesimi, options.pad)
                               + SchedaRecord(u.Inquilino.value_or(Persona{}), {}, {}, options.pad);
            f.File(QStringLiteral("SCALA-") + p.Codice + s.Codice + ext, RecordFileBytes(1024, records, options));
        }
}

}  // namespace

QByteArray RecordFileBytes(int length, const QList<QByteArray>& records, const Options& options) {
    QByteArray header(length, '\0');
    // Only the count takes extraCount. Two records of 128 bytes with extraCount 1 and cutBytes 10
    // give a header count of 3 and 128 + 256 - 10 = 374 bytes.
    PutNumber(header, 0, qint16(records.size() + options.extraCount));
    QByteArray bytes = header;
    for (const QByteArray& r : records) bytes += r;
    bytes.chop(options.cutBytes);
    return bytes;
}

QByteArray UserRecord(const QString& nominativo, char pad) {
    QByteArray record(128, pad);
    PutText(record, 0, 40, nominativo, pad);
    // Written outright, as two filler spaces here would read as 8224.
    PutNumber(record, 104, qint16(0));
    return record;
}

QByteArray FornitoreRecord(const FornitoreD5& fornitore, char pad) {
    QByteArray record(1024, pad);
    PutPersona(record, fornitore.Dati, pad);
    PutText(record, 458, 11, fornitore.PartitaIva, pad);
    PutText(record, 469, 16, fornitore.CodiceFiscale, pad);
    return record;
}

QByteArray SchedaRecord(const Persona& persona, const QString& interno, const std::array<qint32, 20>& millesimi, char pad) {
    QByteArray record(512, pad);
    PutText(record, 0, 8, interno, pad);
    PutPersona(record, persona, pad);
    // Twenty numbers of 4 bytes fill 256 to 335, right up to the rest of interno at 336.
    for (int k = 0; k < 20; ++k) PutNumber(record, 256 + 4 * k, millesimi[k]);
    PutText(record, 336, 2, interno.mid(8), pad);
    return record;
}

QByteArray UnitaH5Record(const UnitaH5& u, char pad) {
    QByteArray record(67, pad);
    PutText(record, 0, 5, u.Interno, pad);
    PutText(record, 5, 25, u.NominativoProprietario, pad);
    PutText(record, 30, 25, u.NominativoInquilino, pad);
    // The members' types give the widths: four qint16 fill 55 to 62, and the float at 63 ends the
    // record at 67.
    PutNumber(record, 55, u.ImpegnoMinimo1);
    PutNumber(record, 57, u.ImpegnoMinimo2);
    PutNumber(record, 59, u.LetturaPrecedente);
    PutNumber(record, 61, u.LetturaAttuale);
    PutFloat(record, 63, u.Importo);
    return record;
}

void Write(const QString& root, const Dorva5& archive, const Options& options) {
    const Folder f(root, options);
    f.File("CONF", f.Items(Configuration(root, "DORVA5", options)));
    if (archive.Amministratori) {
        QList<QByteArray> records;
        for (const QString& a : *archive.Amministratori) records << UserRecord(a, options.pad);
        f.File("USER", RecordFileBytes(128, records, options));
    }
    const QString dati = QDir(root).filePath("DATI");
    // Made even with no condominium, so that the archive still has its data folder.
    QDir().mkpath(dati);
    for (const CondominioD5& c : archive.Condomini) WriteCondominio(dati, c, options);
}

void Write(const QString& root, const Hydrova5& archive, const Options& options) {
    const Folder f(root, options);
    f.File("CONF.YH", f.Items(Configuration(root, "HYDROVA5", options)));
    if (archive.Amministratore) f.File("CONF.OP", f.Lines(*archive.Amministratore));
    const QString dati = QDir(root).filePath("DATI");
    QDir().mkpath(dati);
    for (const CondominioH5& c : archive.Condomini) {
        QDir().mkpath(QDir(dati).filePath(c.Codice));
        const Folder cf(QDir(dati).filePath(c.Codice), options);
        const QString ext = "." + Extension(c.Codice);
        if (c.dorva) cf.File("DORVA" + ext, cf.Items({c.Denominazione, c.Indirizzo, c.CapComuneProvincia, c.CodiceFiscale}));
        for (const ScalaH5& s : c.Scale) {
            QList<QByteArray> records;
            for (const UnitaH5& u : s.Unita) records << UnitaH5Record(u, options.pad);
            cf.File(QStringLiteral("ARC1") + s.Palazzina + s.Scala + ext, RecordFileBytes(67, records, options));
        }
    }
}

}  // namespace archive_fixture
