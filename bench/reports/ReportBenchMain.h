#pragma once
#include "data/ui/MainForm.h"

// The main window as a report window asks it in a benchmark: the current
// condominium and the room the window sizes itself in.
class ReportBenchMain : public data::MainForm {
public:
    QString IdCondominio() const override { return idCondominio; }
    QSize ClientAreaSize() const override { return {1200, 800}; }
    QString idCondominio;
};
