/*
 * Builds labelled rows in a two-column grid laid over a panel. Rows are appended at the grid's
 * current row count, so the order of the calls is the order on screen. Text and Memo create a
 * bound box and hand it to Add; Address and Contacts do the same in a nested frame that shares the
 * data control, while Tax adds to the panel itself. The widgets belong to their Qt parents, so the
 * returned pointers must not be deleted by the caller.
 */
#include "registry/FieldRows.h"

#include "platform/forms/DataControl.h"
#include "platform/forms/TextBox.h"
#include "registry/FieldBehaviour.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace registry {

namespace {

template <typename Box>
Box* Bound(QWidget& panel, forms::DataControl& data, const QString& name, const QString& field) {
    auto* box = new Box(&panel);
    box->setObjectName(name);
    box->setDataField(field);
    box->setDataSource(&data);
    return box;
}

}  // namespace

// The grid installs itself as the panel's layout, and a widget takes only one, so a panel gets a
// single FieldRows built this way.
FieldRows::FieldRows(QWidget& panel, forms::DataControl& data)
    : panel_(panel), data_(data), grid_(new QGridLayout(&panel)) {
    // Only the controls' column takes spare width; the captions keep theirs.
    grid_->setColumnStretch(1, 1);
}

QLabel* FieldRows::NewLabel(const QString& text, bool bold) {
    auto* label = new QLabel(text, &panel_);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

void FieldRows::Add(const QString& label, QWidget* control, bool bold) {
    // Read once for both cells, because adding the caption raises the count. An empty QGridLayout
    // already counts 1 row, so the first pair goes to row 1; a second reading would give 2 and put
    // the control below its caption.
    const int row = grid_->rowCount();
    QLabel* caption = NewLabel(label, bold);
    caption->setBuddy(control);
    grid_->addWidget(caption, row, 0);
    grid_->addWidget(control, row, 1);
}

void FieldRows::AddWide(QWidget* control) { grid_->addWidget(control, grid_->rowCount(), 0, 1, 2); }

forms::TextBox* FieldRows::Text(const QString& name, const QString& label, const QString& field, const QString& tip,
                                bool bold) {
    auto* box = Bound<forms::TextBox>(panel_, data_, name, field);
    box->setToolTip(tip);
    Add(label, box, bold);
    return box;
}

forms::MultiLineTextBox* FieldRows::Memo(const QString& name, const QString& label, const QString& field) {
    auto* box = Bound<forms::MultiLineTextBox>(panel_, data_, name, field);
    Add(label, box);
    return box;
}

FieldRows FieldRows::Frame(const QString& title) {
    auto* frame = new QGroupBox(title, &panel_);
    grid_->addWidget(frame, grid_->rowCount(), 0, 1, 2);
    // The result holds just references and the grid's pointer, so it may go out of scope once its
    // rows are added; the group box stays with the panel.
    return FieldRows(*frame, data_);
}

AddressFields FieldRows::Address() {
    FieldRows frame = Frame(QStringLiteral("Indirizzo"));
    const auto field = [&](const char* name, const char* label, const char* dataField) {
        return frame.Text(QString::fromUtf8(name), QString::fromUtf8(label), QString::fromUtf8(dataField),
                          QString::fromUtf8(dataField));
    };
    // Braces evaluate left to right, which fixes the order of the rows. The members share one
    // type, so a changed order in AddressFields would compile and hand out the wrong boxes.
    const AddressFields address{field("txtIndirizzo", "Indirizzo:", "Indirizzo"),
                                field("txtIndirizzoPresso", "Indirizzo presso:", "Indirizzo presso"),
                                field("txtComune", "Comune:", "Comune"), field("txtProvincia", "Provincia:", "Provincia"),
                                field("txtCAP", "CAP:", "CAP"), field("txtStato", "Stato:", "Stato")};
    SetKeyFilter(*address.txtProvincia, KeyFilter::UpperCase);
    SetKeyFilter(*address.txtCAP, KeyFilter::Digits);
    SetKeyFilter(*address.txtStato, KeyFilter::UpperCase);
    return address;
}

ContactFields FieldRows::Contacts() {
    FieldRows frame = Frame(QStringLiteral("Recapiti vari..."));
    const auto field = [&](const char* name, const char* label, const char* dataField) {
        return frame.Text(QString::fromUtf8(name), QString::fromUtf8(label), QString::fromUtf8(dataField));
    };
    // The same left-to-right order applies here. No key filter is set, so a telephone number can
    // be typed with "+" and spaces.
    return {field("txtNumeroTelefonico", "Numero telefonico:", "Numero telefonico"),
            field("txtNumeroCellulare", "Numero cellulare:", "Numero cellulare"),
            field("txtNumeroFax", "Numero fax:", "Numero Fax"), field("txtCercaPersone", "Cerca persone:", "Cerca persone"),
            field("txtEMail", "E-Mail:", "E-Mail"), field("txtPaginaWeb", "Pagina Web:", "Pagina Web")};
}

TaxFields FieldRows::Tax() {
    const TaxFields tax{Text(QStringLiteral("txtPartitaIva"), QStringLiteral("Partita IVA:"), QStringLiteral("Partita IVA")),
                        Text(QStringLiteral("txtCodiceFiscale"), QStringLiteral("Codice fiscale:"),
                             QStringLiteral("Codice fiscale"))};
    SetKeyFilter(*tax.txtPartitaIva, KeyFilter::UpperCase);
    SetKeyFilter(*tax.txtCodiceFiscale, KeyFilter::UpperCase);
    return tax;
}

// The box is not added to the grid, so it takes no row and has no label, yet it is bound like the
// visible ones.
forms::TextBox* FieldRows::HiddenId(const QString& name, const QString& field) {
    auto* box = Bound<forms::TextBox>(panel_, data_, name, field);
    box->setLocked(true);
    box->setVisible(false);
    return box;
}

// Call this last: the stretch goes to the first unused row and makes it count. With a row count of
// 4, row 4 stretches and a control added later lands in row 5, under the gap.
void FieldRows::Stretch() { grid_->setRowStretch(grid_->rowCount(), 1); }

}  // namespace registry
