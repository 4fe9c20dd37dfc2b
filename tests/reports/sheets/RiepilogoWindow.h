#pragma once
#include "ReportFixture.h"
#include "RiepilogoFixture.h"

#include "platform/forms/TreeView.h"
#include "platform/printer/Document.h"
#include "platform/printer/Preview.h"
#include "reports/ReportStyles.h"
#include "reports/sheets/frmHydRptRiepilogo.h"

#include <QDir>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include <memory>

// The summaries window of either mode over the summaries' fixture, with no
// style file, so that it opens with its default page set-up.
class RiepilogoWindowTest : public ::testing::Test {
protected:
    ReportMain main;
    RiepilogoData data;
    ScriptedDialogs dialogs;

    void SetUp() override {
        QDir(reports::StylesFolder()).removeRecursively();
        main.idCondominio = data.condominio;
    }
    static std::unique_ptr<reports::sheets::frmHydRptRiepilogo> open(bool perAnno) {
        auto window = std::make_unique<reports::sheets::frmHydRptRiepilogo>(
            reports::sheets::frmHydRptRiepilogoState{perAnno, !perAnno});
        window->Load();
        window->show();
        return window;
    }
    static printer::Document& doc(reports::sheets::frmHydRptRiepilogo& window) { return window.vspRpt()->document(); }
    // Ticks exactly the nodes whose keys are given (all others unticked).
    static void tickOnly(forms::TreeView& tree, const QStringList& keys) {
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            forms::TreeView::SetChecked(**it, keys.contains(forms::TreeView::Key(**it)));
    }
};
