#pragma once
#include "data/ui/DataForm.h"

#include <QString>
#include <QStringList>

#include <functional>

class QFrame;
class QLabel;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;

namespace forms {
class DataControl;
class DbGrid;
class Label;
class TextBox;
}  // namespace forms

// The one way every registry window implements the data-form contract. A
// window builds its fields into Body(), under the blue header (picTestata with
// lblTestata) and above the bar with the data control and the last-write label;
// it overrides the engine's callbacks and uses the helpers below for what the
// registry windows share: their record sources, the next code of a scope, the
// short-name rule, the header, duplicate checks that choose between adding and
// editing, the checks of tab 0 before those of tab 1, and the Record items
// they hide.
//
//   class frmAnaScala : public RegistryForm {
//       frmAnaScala() : RegistryForm("Ana_Scala", "Scala", {7485, 2880}, "fldSysUtente") { ... }
//       bool DataCheckError() override {
//           data::flagFieldError = false;
//           data::FieldRequired(txtCodiceScala, this);
//           UniqueKey("[Codice scala] = ..." , txtCodiceScala, message);
//           return data::flagFieldError;
//       }
//   };
namespace registry {

// The design size of a window in twips.
struct TwipsSize {
    int width = 0;
    int height = 0;
};

class RegistryForm : public data::DataForm {
    Q_OBJECT
public:
    // The window's table, its caption when the per-installation database has
    // none for it, its design size and the name of its last-write label.
    RegistryForm(const QString& tableName, const QString& caption, TwipsSize size,
                 const QString& lastWriteName = QStringLiteral("txtSysDataOra"), QWidget* parent = nullptr);
    ~RegistryForm() override;

    // The criterion of a filter variable on a long-number field: "Like '*'"
    // for "*", "= <id>" for an id (so that the field's index serves it),
    // "Is Null" (no row) for "".
    static QString Filter(const QString& value);
    // The criterion that finds a typed value exactly, without regard to case;
    // quotes in it are doubled.
    static QString Same(const QString& value);
    // The number after the largest of the field among the rows kept by the
    // condition (all rows when it is empty), 1 for the first.
    static QString NextNumber(const QString& table, const QString& field, const QString& condition = QString());

    // The tabbed panel of a window that has one; none otherwise.
    QTabWidget* SSTab = nullptr;

protected:
    QWidget* Body() const { return body_; }
    QLabel* Testata() const { return lblTestata_; }
    forms::Label* LastWrite() const { return lastWrite_; }

    // True while the data control is adding a new record.
    bool Adding() const;
    // The short name becomes surname, blank, first name (trimmed) when it is
    // blank and the surname is not, as far as its field holds; a typed short
    // name stays.
    static void ShortNameRule(forms::TextBox& shortName, const forms::TextBox& cognome, const forms::TextBox& nome);
    // The header line from its parts.
    void Testata_Refresh(const QStringList& parts);
    // True when the record the window stands on is the one it stood on (a
    // save reads again the record it wrote, the only one, say) and a row is
    // typed in the grid of its rows: the row is written after the record, not
    // dropped by reading the grid again.
    static bool KeepsTypedRow(const QString& shown, const QString& before, const forms::DbGrid& grid);

    // The duplicate check while adding, or while editing with the record itself
    // left out; the source defaults to the window's table.
    void UniqueKey(const QString& criteria, QObject* control, const QString& message, const QString& source = {});
    // The tabbed panel SSTab in the body, with tab 0 "Dati essenziali" for
    // the essential fields and tab 1 "altri dati..." for the others.
    struct TabPages {
        QWidget* essential;
        QWidget* others;
    };
    TabPages AddTabs();
    // The checks of a tabbed window: those of tab 0 first, and when one failed
    // tab 0 is shown and those of tab 1 do not run; a failure among those of
    // tab 1 shows tab 1. The failing field has the focus on its tab. True
    // when a check failed.
    bool CheckTabs(const std::function<void()>& tab0, const std::function<void()>& tab1);

    // A tabbed window loads with tab 0 shown, and every window as tall as
    // its fields need within the main window's client area.
    void Form_Load() override;
    // The header is fitted again to the width the window has now.
    void resizeEvent(QResizeEvent* event) override;
    // The main window's client area changed its size.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // True, after showing the message, while a row of the table still refers
    // to the record by the key field: the database would refuse the deletion.
    static bool RefuseDeleteInUse(const QString& table, const QString& keyField, const QString& id,
                                  const QString& message);

    // The Record menu items this window hides while it is active.
    static void HideRecordItems(std::initializer_list<int> items);
    // Opens the unit record over the staircase's units, on that unit when one is given.
    static void ApriUnitaImmobiliare(const QString& idScala, const QString& idUnita);
    // Called from Menu_Activate by a window in which no record may be
    // started: the insert right is withdrawn while the window is active and
    // given back when another window becomes active or this one closes.
    void WithdrawInsert();
    // The first activation reads the rows the window opens on: its grids'
    // columns, widened to their figures, may want the window wider still.
    void Form_Activate() override;
    void Form_Deactivate() override;

    // A hidden, read-only data control behind one of the window's lists,
    // registered with the window; its tag names the table it reads.
    forms::DataControl* AddLookup(const QString& name, const QString& tag);

private:
    void GiveInsertBack();
    void FitToRoom();
    void KeepInside();

    QFrame* picTestata_;
    QLabel* lblTestata_;
    QWidget* body_;
    QWidget* picData_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    forms::Label* lastWrite_;
    bool withdrawnInsert_ = false;
    bool activated_ = false;
};

}  // namespace registry
