/*
 * Composes the header and footer of a print preview from the database, the current ids and the
 * clock. ImpostaPaginaStampa styles the header font, then fills the left, middle and right text of
 * each band. The two address getters differ only in the table, key field and name field they hand
 * to AddressBlock, which runs one query and joins the lines that have text. The ids are read at
 * the time of the call, so a change of condominium reaches the header only when it is set again.
 */
#include "reports/PageHeader.h"

#include "data/Conversions.h"
#include "data/DefaultDatabase.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/printer/Document.h"
#include "platform/printer/TextWrap.h"
#include "registry/state/CurrentIds.h"

#include <QDateTime>

namespace reports {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Each null field drops out together with its blank or brackets: CAP "20100", Comune "Milano" and
// Provincia "MI" give "20100 Milano (MI)". With a null CAP the line would begin with a blank,
// which trimmed() removes.
QString PostalLine(dao::Recordset& row) {
    QString line;
    if (!row.Value("CAP").isNull()) line = data::CnvNullInStr(row.Value("CAP"));
    if (!row.Value("Comune").isNull()) line += u' ' + data::CnvNullInStr(row.Value("Comune"));
    if (!row.Value("Provincia").isNull()) line += QStringLiteral(" (") + data::CnvNullInStr(row.Value("Provincia")) + u')';
    return line.trimmed();
}

// The block of the row of `table` whose key field equals id, with nameField as its first line.
QString AddressBlock(const QString& table, const QString& keyField, const QString& nameField, const QString& id) {
    bool isNumber = false;
    const long key = id.trimmed().toLong(&isNumber);
    // An empty id or one that is not a whole number ends here with an empty block, before any
    // query is made.
    if (!isNumber) return {};
    // Table and field names cannot be bound as SQL parameters, so they are put into the text from
    // the constants of the two getters; the key value is bound to the "?".
    auto row = data::MainDatabase().OpenRecordset(
        QStringLiteral("SELECT [%1], Indirizzo, [Indirizzo presso], CAP, Comune, Provincia FROM [%2] WHERE [%3] = ?;")
            .arg(nameField, table, keyField),
        {dao::Variant(key)}, dao::dbOpenSnapshot);
    if (row->Eof()) return {};
    QString block = data::CnvNullInStr(row->Value(nameField));
    // The break goes before a line and only when that line has text, so the block has no blank
    // lines from missing fields and no break at its end.
    for (const QString& line : {data::CnvNullInStr(row->Value("Indirizzo")), data::CnvNullInStr(row->Value("Indirizzo presso")),
                                PostalLine(*row)})
        if (!line.isEmpty()) block += kCrLf + line;
    return block;
}

}  // namespace

void ImpostaPaginaStampa(printer::Document& preview, const QString& note) {
    preview.setHdrFontName(preview.FontName());
    preview.setHdrFontSize(10);
    preview.setHdrFontBold(true);
    preview.setHdrFontItalic(false);
    preview.setHdrFontUnderline(false);
    preview.setHdrFontStrikethru(false);
    preview.setHeader(printer::BandText(GetIndirizzoCondominio(), QString(), GetIndirizzoAmministratore()));
    // "%d" is handed on literally: the page number is not known here and takes its place when the
    // footer is printed.
    preview.setFooter(printer::BandText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")), note,
                                        QStringLiteral("%d")));
}

QString GetIndirizzoCondominio() {
    return AddressBlock(QStringLiteral("Ana_Condominio"), QStringLiteral("Id Condominio"), QStringLiteral("Condominio"),
                        registry::frmAnaCondominio().IdCondominio);
}

QString GetIndirizzoAmministratore() {
    return AddressBlock(QStringLiteral("Ana_Amministratore"), QStringLiteral("Id Amministratore"),
                        QStringLiteral("Amministratore"), registry::frmAnaAmministratore().IdAmministratore);
}

// A negative perc shrinks the size: (10, -20) gives -2 + 10 = 8.
double AumentaPercentuale(double size, double perc) { return perc / 100 * size + size; }

}  // namespace reports
