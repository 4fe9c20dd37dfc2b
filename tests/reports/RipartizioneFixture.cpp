/*
 * Prepares the apportionment window over the engine's test condominium and reads back what it
 * printed. The condominium has to be current before a window is loaded, because the tree is filled
 * from it. Tests then tick or untick leaves by key, run the build and compare the texts of the
 * pages.
 */
#include "RipartizioneFixture.h"

#include "platform/forms/TreeView.h"
#include "support/PageText.h"
#include "platform/printer/Preview.h"
#include "registry/state/CurrentIds.h"
#include "reports/SelectionTree.h"

using namespace reports;

RipartizioneFixture::RipartizioneFixture() {
    main.idCondominio = condominio;
    // The current condominium is held in two places, the main window and the registry's form
    // state, and both must name the same one.
    registry::frmAnaCondominio().IdCondominio = condominio;
}

void RipartizioneFixture::carica(frmHydRptRipartizione& window) {
    window.Load();
    window.show();
    Tvw_Load(window, true, false, true, false);
    window.TipoRipartizione_Refresh();  // as after the criteria combo's reload
}

printer::Document& RipartizioneFixture::doc(frmHydRptRipartizione& window) { return window.vspRpt()->document(); }

QStringList RipartizioneFixture::testi(frmHydRptRipartizione& window) {
    QStringList out;
    for (int p = 0; p < doc(window).PageCount(); ++p) out << pagetext::texts(doc(window), p);
    return out;
}

void RipartizioneFixture::spunta(frmHydRptRipartizione& window, const QString& chiave, bool spuntata) {
    QTreeWidgetItem* nodo = window.tvwRpt->Node(chiave);
    // A failed assertion leaves only this helper; the calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(nodo) << chiave.toStdString();
    forms::TreeView::SetChecked(*nodo, spuntata);
}

// Call it before opening a window, so that the tree lists the new meter. Reading 5 and then 9, the
// unit consumes 4.
QString RipartizioneFixture::scalaB() {
    const QString m = misuratore(unita(scala(QStringLiteral("B"), QStringLiteral("B")), 1));
    valore(l0, m, 5);
    valore(l1, m, 9);
    return m;
}

QString RipartizioneFixture::riga(const QDate& giorno) {
    return QStringLiteral("Lettura del ") + giorno.toString(QStringLiteral("dd/MM/yyyy"));
}
