#pragma once
// The one public header of the Trovalist library.

#include <QWidget>

#include <memory>

#if defined(TROVALIST_LIBRARY)
#define TROVALIST_EXPORT Q_DECL_EXPORT
#else
#define TROVALIST_EXPORT Q_DECL_IMPORT
#endif

class QObject;

// A one-line search box that a host window places beside a list it owns and
// fills. The user types a text and presses "&Trova": the first row whose text,
// in any column, contains the typed text (ignoring case) is selected, and the
// button turns into "&Continua", which selects the next such row after the
// selected one. Typing in the box starts again from the first row.
//
// The control only reads the list and moves its selection and focus.
// Its parts carry the names txtTrova, cmdTrova0 ("&Trova") and
// cmdTrova1 ("&Continua"); exactly one of the two buttons is visible.
class TROVALIST_EXPORT ctlTrovalist : public QWidget {
    Q_OBJECT

public:
    explicit ctlTrovalist(QWidget* parent = nullptr);
    ~ctlTrovalist() override;

    // The list to search, kept by reference and never owned: it reads as none
    // once the object is destroyed. Any object is accepted; only an item view
    // showing a flat list of rows is searched (every model column, hidden ones
    // too, in the order the rows are shown). A view whose rows have child rows
    // is accepted as a tree and never yields a hit. Anything else leaves the
    // buttons doing nothing. A view with the dynamic property "HideSelection"
    // set to true receives the focus on a hit, so that its selection shows.
    // Setting the list changes neither the search text nor the mode.
    void setLvw(QObject* L);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
