#pragma once
#include "data/ui/ReportForm.h"
#include "data/ui/TreeForm.h"
#include "data/ui/WindowRegistry.h"
#include "platform/printer/Preview.h"

#include <QList>
#include <QString>
#include <QTreeWidget>

#include <functional>

// Stand-ins of the window contracts that record what the main window asks of
// them. Tests that use them link hydrova_data_ui.

// A report window: counts its rebuilds, default settings and font loads. A
// rebuild writes a one-line document into the preview (and so into its export
// file, when one is set).
class ReportDouble : public data::ReportForm {
public:
    ReportDouble() { setCaption(QStringLiteral("Ripartizione")); }
    void Anteprima() override {
        ++rebuilds;
        printer::Document& document = vspRpt()->document();
        document.StartDoc();
        document.Paragraph(Caption());
        document.EndDoc();
    }
    void Anteprima_Predefinita() override { ++defaults; }
    void Anteprima_LoadFonts() override { ++fontLoads; }
    int rebuilds = 0;
    int defaults = 0;
    int fontLoads = 0;
};

// A tree window with one root node linked to a data window, and a child.
class TreeDouble : public data::TreeForm {
public:
    TreeDouble() {
        setCaption(QStringLiteral("Condominio"));
        root = new QTreeWidgetItem(TreeView(), {QStringLiteral("Palazzina A")});
        SetLink(*root, {QStringLiteral("frmAnaPalazzina"), QStringLiteral("[Id Palazzina] = 3")});
        new QTreeWidgetItem(root, {QStringLiteral("Scala A")});
    }
    void Ricostruisci() override { ++reloads; }
    QTreeWidgetItem* root;
    int reloads = 0;
};

// A window shown modally: it records that it ran and leaves.
class ModalDouble : public QWidget, public data::ModalForm {
public:
    explicit ModalDouble(int& shown) : shown_(shown) {}
    void ShowModal() override { ++shown_; }

private:
    int& shown_;
};

// A window class for the registry: every instance it makes is a plain child
// window; the presets it takes are kept per instance, as a window's state object would.
struct WindowClassDouble {
    struct State {
        QList<data::Preset> presets;
    };
    State state[2];
    int created = 0;
    // The presets the last instance found in its state when it was made.
    QList<data::Preset> seenAtLoad;
    std::function<QWidget*()> make = [] { return new data::ChildForm; };

    data::WindowClass Class() {
        return {[this](data::Instance which) {
                    ++created;
                    seenAtLoad = state[which == data::Instance::Default ? 0 : 1].presets;
                    return make();
                },
                [this](data::Instance which, const data::Preset& preset) {
                    state[which == data::Instance::Default ? 0 : 1].presets.append(preset);
                    return true;
                }};
    }
};
