// Writes summaries to files for a look at their pages: a copy of the shipped
// database seeded by an SQL script, the yearly summary of its first root and
// the summary of its first 12 readings, in A4 portrait (the default set-up)
// and in A3 landscape, as PDF, RTF and HTML.
//   hydrova_riepilogo_look <seed.sql> <output folder>
#include "ReportFixture.h"

#include "platform/dao/Connection.h"
#include "platform/forms/Install.h"
#include "platform/forms/TreeView.h"
#include "platform/printer/Preview.h"
#include "registry/state/CurrentIds.h"
#include "reports/sheets/frmHydRptRiepilogo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTreeWidgetItemIterator>

#include <cstdio>

using reports::sheets::frmHydRptRiepilogo;
using reports::sheets::frmHydRptRiepilogoState;

namespace {

// Ticks the first `leaves` leaves of the tree and nothing else.
void TickFirst(forms::TreeView& tree, int leaves) {
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        const bool leaf = (*it)->childCount() == 0;
        forms::TreeView::SetChecked(**it, leaf && leaves-- > 0);
    }
}

void Write(frmHydRptRiepilogo& window, const QString& folder, const QString& name, bool a3) {
    printer::Document& doc = window.vspRpt()->document();
    doc.setPaperSize(a3 ? 8 : 9);
    doc.setOrientation(a3 ? 1 : 0);
    window.Anteprima();
    const QString base = QDir(folder).filePath(name);
    doc.SavePdf(base + QStringLiteral(".pdf"));
    doc.ExportRtf(base + QStringLiteral(".rtf"));
    doc.ExportHtml(base + QStringLiteral(".htm"));
    std::printf("%s: %d pages\n", qPrintable(name), doc.PageCount());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: hydrova_riepilogo_look <seed.sql> <output folder>\n");
        return 2;
    }
    forms::Install();
    ReportMain main;
    ProgramDatabase db;
    QFile seed(QString::fromLocal8Bit(argv[1]));
    if (!seed.open(QIODevice::ReadOnly)) return 1;
    db.db().connection().exec(QString::fromUtf8(seed.readAll()));
    main.idCondominio = db.value(QStringLiteral("SELECT MIN([Id Condominio]) FROM Ana_Condominio")).toString();
    registry::frmAnaCondominio().IdCondominio = main.idCondominio;
    registry::frmAnaAmministratore().IdAmministratore =
        db.value(QStringLiteral("SELECT MIN([Id Amministratore]) FROM Ana_Amministratore")).toString();
    main.tableBorder = 7;
    const QString folder = QString::fromLocal8Bit(argv[2]);

    frmHydRptRiepilogo yearly(frmHydRptRiepilogoState{true, false});
    yearly.Load();
    yearly.cmbCriteri->setCurrentIndex(1);
    emit yearly.cmbCriteri->activated(1);
    Write(yearly, folder, QStringLiteral("anno_a4"), false);

    frmHydRptRiepilogo chosen(frmHydRptRiepilogoState{false, true});
    chosen.Load();
    TickFirst(*chosen.tvwRpt, reports::sheets::MaxLetture);
    Write(chosen, folder, QStringLiteral("selezione12_a4"), false);
    Write(chosen, folder, QStringLiteral("selezione12_a3"), true);
    return 0;
}
