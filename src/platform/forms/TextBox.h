#pragma once
#include "platform/forms/BoundControl.h"
#include "platform/forms/TypedText.h"

#include <QLineEdit>

namespace forms {

// A text box, bound or not. `MaxLength` limits what the user types or pastes
// (0: no limit; of a paste that does not fit, the characters that fit go in
// and the status line says so); text set by the program is never cut. A box
// without a MaxLength of its own that is bound to a whole-number field takes
// as many characters as the field always holds digits (`FieldDigits`); its
// MaxLength stays 0, which some windows read as "no length known yet".
// Such a box, and one the window marks `DigitsOnly`, takes typed or pasted
// input only when it is all digits.
// `Locked` lets the user read and select but not change the text.
class TextBox : public QLineEdit, public BoundControl {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void setText(const QString& text) { QLineEdit::setText(text); }
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length; }
    int FieldDigits() const { return fieldDigits_; }
    void setFieldDigits(int digits) { fieldDigits_ = digits; }
    bool DigitsOnly() const { return digitsOnly_ || fieldDigits_ > 0; }
    void setDigitsOnly(bool digitsOnly) { digitsOnly_ = digitsOnly; }
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) override { setReadOnly(locked); }

    dao::Variant BoundValue() const override { return dao::Variant(text()); }
    QString DisplayText() const override { return text(); }
    QWidget* Widget() override { return this; }

signals:
    // A typed character: set the code to 0 to drop it, or to another code to type that.
    void KeyPress(int& KeyAscii);
    // The text changed, by the user or by the program.
    void Change();

protected:
    void ShowValue(const dao::Variant& value) override { QLineEdit::setText(TextOf(value)); }
    void keyPressEvent(QKeyEvent* event) override;

private:
    int maxLength_ = 0;
    int fieldDigits_ = 0;
    bool digitsOnly_ = false;
};

// A text box of several lines. Its text uses CR LF between lines, as stored;
// its MaxLength limits the user as a TextBox's does.
class MultiLineTextBox : public SeveralLinesText, public BoundControl {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);

    QString Text() const;
    void setText(const QString& text);
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) override { setReadOnly(locked); }

    dao::Variant BoundValue() const override { return dao::Variant(Text()); }
    QString DisplayText() const override { return Text(); }
    QWidget* Widget() override { return this; }

signals:
    void KeyPress(int& KeyAscii);
    void Change();

protected:
    void ShowValue(const dao::Variant& value) override { setText(TextOf(value)); }
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace forms
