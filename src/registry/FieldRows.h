#pragma once
#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

namespace forms {
class DataControl;
class MultiLineTextBox;
class TextBox;
}  // namespace forms

// Lays out the bound fields of a registry window, one labelled row each, in
// a panel (a tab, a frame or the window's body). Every text box is bound to
// the field of the same meaning on the window's data control.
namespace registry {

// The address frame of the registry windows, with its key filters.
struct AddressFields {
    forms::TextBox* txtIndirizzo;
    forms::TextBox* txtIndirizzoPresso;
    forms::TextBox* txtComune;
    forms::TextBox* txtProvincia;
    forms::TextBox* txtCAP;
    forms::TextBox* txtStato;
};

// The contacts frame of the registry windows.
struct ContactFields {
    forms::TextBox* txtNumeroTelefonico;
    forms::TextBox* txtNumeroCellulare;
    forms::TextBox* txtNumeroFax;
    forms::TextBox* txtCercaPersone;
    forms::TextBox* txtEMail;
    forms::TextBox* txtPaginaWeb;
};

// The tax numbers of a person or a firm, typed in upper case.
struct TaxFields {
    forms::TextBox* txtPartitaIva;
    forms::TextBox* txtCodiceFiscale;
};

class FieldRows {
public:
    FieldRows(QWidget& panel, forms::DataControl& data);

    // A text box named `name` bound to `field`; a bold label marks a field that must be filled.
    forms::TextBox* Text(const QString& name, const QString& label, const QString& field, const QString& tip = {},
                         bool bold = false);
    forms::MultiLineTextBox* Memo(const QString& name, const QString& label, const QString& field);
    // Any control, with its label.
    void Add(const QString& label, QWidget* control, bool bold = false);
    // A control across the whole width of a row, without a label (a list's frame).
    void AddWide(QWidget* control);
    // A frame of rows of its own, taking a row here.
    FieldRows Frame(const QString& title);
    // The frame "Indirizzo" and the frame "Recapiti vari...".
    AddressFields Address();
    ContactFields Contacts();
    // "Partita IVA:" and "Codice fiscale:".
    TaxFields Tax();
    // A hidden, locked text box holding a key; the window reads and writes ids through it.
    forms::TextBox* HiddenId(const QString& name, const QString& field);
    // Fills what is left of the panel's height.
    void Stretch();

private:
    QLabel* NewLabel(const QString& text, bool bold);

    QWidget& panel_;
    forms::DataControl& data_;
    QGridLayout* grid_;
};

}  // namespace registry
