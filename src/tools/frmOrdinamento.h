#pragma once
#include "data/ui/ListTools.h"

#include <QDialog>
#include <QList>

class QLabel;
class QListWidget;
class QPushButton;

namespace tools {

// The sort window "Imposta Ordinamento", one instance for the program: it lists
// the fields of SourceForm's record set (bracketed, never the audit fields)
// and the terms of its record source's ORDER BY as chosen; "&OK" writes the
// record source back ordered by the chosen fields, all ascending
// (SortSource.h), and sets SortOk. It never refreshes the data control: the
// caller does. "&Annulla", Esc and the close box change nothing.
class frmOrdinamento : public QDialog, public data::SortForm {
public:
    explicit frmOrdinamento(QWidget* parent = nullptr);

    void ShowModal() override;

    QLabel* LblSort[3];
    QListWidget* LstCampiDisponibili;
    QListWidget* LstCampiSelezionati;
    QPushButton* CmdSelField[4];  // ">", ">>", "<", "<<"
    QPushButton* CmdAnnulla;
    QPushButton* CmdOk;

private:
    // One field of the record set: its normalised name ("" when never offered)
    // and whether it is in the chosen list.
    struct Entry {
        QString name;
        bool marked = false;
    };

    void Form_Load();
    void CmdSelField_Click(int index);
    void CmdOk_Click();
    // Shows the entries with a name and no mark, in field order.
    void FillAvailable();
    // Switches the mark of the entry of that name (any letter case).
    void SwitchMark(const QString& name);
    void Choose(const QList<int>& rows);
    void Remove(const QList<int>& rows);

    QList<Entry> fields_;
};

}  // namespace tools
