#pragma once
// The apportionment window as a user runs it: loaded, shown (offscreen), its
// tree of every reading ticked, the split in proportion and "Calcolo e
// stampa " chosen; each run is the window's own build, its progress bar
// moving, the gate's question before a reading computed again answered Yes.
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/forms/TreeView.h"
#include "platform/printer/Preview.h"
#include "reports/SelectionTree.h"
#include "reports/frmHydRptRipartizione.h"

#include <QRadioButton>

#include <cstdio>

namespace {

class FinestraInCorsa {
public:
    // The window of the mode, made at its first use and kept to the end of
    // the program (its repetitions find the readings logged); never
    // destroyed, since the application goes first.
    static FinestraInCorsa& Di(bool bollette) {
        static auto* finestra = new FinestraInCorsa(bollette);
        return *finestra;
    }

    // A window of its own, for as long as it lives.
    explicit FinestraInCorsa(bool bollette)
        : dialogs_([this](const QString& what) { fallita_ = what; }),
          window_(reports::frmHydRptRipartizioneState{!bollette, bollette}) {
        window_.Load();
        window_.resize(1200, 800);
        window_.show();
        reports::Tvw_Load(window_, true, false, true, false);
        window_.TipoRipartizione_Refresh();
        // The split first: picking the one a reading was computed with
        // chooses "Solo stampa", as it would for the user.
        window_.optionTipoRipartizione[2]->click();
        window_.optionTipoOperazione[0]->click();
        // After a first run the readings are logged: every later run asks the
        // gate's question once for each (the first asks it only when another
        // benchmark computed them before).
        Esegui();
    }

public:
    // One run; false when it did not go as a user's would. A Yes is ready
    // for each reading; one left unasked waits for the next run.
    bool Esegui() {
        while (dialogs_.pending() < window_.tvwRpt->topLevelItemCount()) dialogs_.answer(dialogs::Answer::Yes);
        window_.Anteprima();
        return fallita_.isEmpty() && Documento().PageCount() > 0;
    }
    const QString& Fallita() const { return fallita_; }
    printer::Document& Documento() { return window_.vspRpt()->document(); }

private:
    QString fallita_;
    dialogs::ScriptedDialogService dialogs_;
    reports::frmHydRptRipartizione window_;
};

}  // namespace
