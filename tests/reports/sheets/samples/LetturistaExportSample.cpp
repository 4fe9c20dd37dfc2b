// Writes a reading sheet and reading receipts, built by the window from a small
// condominium, as PDF, RTF and HTML into the folder given, for
// scripts/check-exports to open with programs outside ours. Two staircases of
// three units; one owner's name holds ";" and the note "|" and ";", which must
// print as typed. Run with HYDROVA_SHARE_DIR naming the shipped databases.
#include "SheetFixture.h"

#include "data/ui/MainForm.h"
#include "platform/printer/Preview.h"
#include "platform/printer/Settings.h"
#include "reports/sheets/frmHydRptLetturista.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>

namespace {

class SampleMain : public data::MainForm {
public:
    QString IdCondominio() const override { return idCondominio; }
    QSize ClientAreaSize() const override { return {1200, 800}; }
    // The table-border menu as the preview's default set-up checks it: all borders.
    std::int16_t Menu_GetChecked(data::CheckedMenu menu) const override {
        return menu == data::CheckedMenu::mnAnteprimaBordoTabellaItem ? 7 : 0;
    }
    QString idCondominio;
};

void Seed(SheetData& data) {
    data.db.db().Execute(QStringLiteral("UPDATE [Ana_Condominio] SET [Indirizzo] = 'Via Roma 12', [CAP] = '20100', "
                                        "[Comune] = 'Milano', [Provincia] = 'MI';"));
    data.db.db().Execute(QStringLiteral("UPDATE [Ana_Amministratore] SET [Indirizzo] = 'Corso Italia 3', [CAP] = '20122', "
                                        "[Comune] = 'Milano', [Provincia] = 'MI';"));
    const QString building = data.addBuilding(QStringLiteral("A"), QStringLiteral("Palazzina A"));
    const QString earlier = data.addReading(QStringLiteral("2024-01-31 00:00:00"), QStringLiteral("Lettura di gennaio"));
    const QStringList owners = {QStringLiteral("Rossi; Bianchi"), QStringLiteral("Verdi Anna"), QStringLiteral("Neri Luca")};
    int value = 40718;
    for (const QString& code : {QStringLiteral("A"), QStringLiteral("B")}) {
        const QString scala = data.addScala(building, code, QStringLiteral("Scala ") + code);
        for (int progressivo = 1; progressivo <= 3; ++progressivo) {
            const QString unit = data.addUnit(scala, progressivo, QString::number(progressivo));
            data.addOwner(unit, owners[progressivo - 1]);
            const QString meter = data.addMeter(unit, QStringLiteral("MT%1%2").arg(code).arg(progressivo), QStringLiteral("Bagno"));
            data.setValue(earlier, meter, dao::Variant(value++));
        }
    }
    data.addReading(QStringLiteral("2024-06-30 00:00:00"), QStringLiteral("Lettura di giugno"));
}

void Write(bool ricevute, const QString& name, const QDir& out) {
    reports::sheets::frmHydRptLetturista window(reports::sheets::frmHydRptLetturistaState{ricevute, !ricevute});
    window.Load();
    window.txtNota->setPlainText(QStringLiteral("Nota di prova | con segni; vari"));
    window.Anteprima();
    printer::Document& doc = window.vspRpt()->document();
    doc.SavePdf(out.filePath(name + QStringLiteral(".pdf")));
    doc.Export(out.filePath(name + QStringLiteral(".rtf")), printer::FormatRtf);
    doc.Export(out.filePath(name + QStringLiteral(".htm")), printer::FormatHtml);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    SampleMain main;
    data::SetFrmMain(&main);
    SheetData data;
    main.idCondominio = data.condominio;
    Seed(data);
    Write(false, QStringLiteral("sheet"), out);
    Write(true, QStringLiteral("receipts"), out);
    data::SetFrmMain(nullptr);
    return 0;
}
