#pragma once
#include "platform/dao/Recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QToolButton;

namespace dao {
class Database;
class DaoError;
}

namespace forms {

class BoundControl;

// The operation a data control is about to perform, as its Validate event reports it.
enum DataAction {
    vbDataActionCancel = 0,
    vbDataActionMoveFirst = 1,
    vbDataActionMovePrevious = 2,
    vbDataActionMoveNext = 3,
    vbDataActionMoveLast = 4,
    vbDataActionAddNew = 5,
    vbDataActionUpdate = 6,
    vbDataActionDelete = 7,
    vbDataActionFind = 8,
    vbDataActionBookmark = 9,
    vbDataActionClose = 10,
    vbDataActionUnload = 11,
};

// What an Error handler sets Response to: 0 continue silently, 1 let the control show the message.
inline constexpr int vbDataErrContinue = 0;
inline constexpr int vbDataErrDisplay = 1;

// The data control: a record set of a database (`DatabaseName`, `RecordSource`)
// and the controls bound to its current record, with a navigation bar (first,
// previous, next, last) that shows `Caption`.
//
// Every operation that leaves or changes the current record goes through the
// control, which raises Validate before it (the engine may cancel it by setting
// Action to 0, or drop the pending changes by setting Save to false; Save starts
// true when a bound control's DataChanged is set) and Reposition after a record
// became current:
//   MoveFirst 1, MovePrevious 2, MoveNext 3, MoveLast 4   Validate, move, Reposition
//   AddNew 5      Validate, AddNew, Reposition on the new record (EditMode 2)
//   Update 6      Validate, the bound values written, Update; no Reposition
//   Delete 7      Validate, Delete; no Reposition (the caller repositions)
//   FindFirst/Last/Next/Previous 8   Validate, search, Reposition when found
//   setBookmark 9 Validate, move to the bookmark, Reposition
//   Close 10, Unload 11   Validate, then the record set is closed
//   QueryUnload 11        Validate; the record set stays open (the window's close asks first)
// Refresh reopens the record source without Validate (no save prompt), then
// raises Reposition; when the same source cannot be read again, the record
// set read last stays (one of another source does not). UpdateRecord writes
// the bound values without Validate.
// When Validate leaves Save true on an operation other than Update and Delete,
// the bound values are written into the current record first.
// An operation cancelled by Validate raises DaoError 3426 to its caller; one
// started from the navigation bar reports its errors through the Error event
// instead (Response 1, the default, shows the engine's message; 0 shows nothing).
//
// The handlers of the three signals must be connected directly (the default for
// objects of the one user-interface thread): Action, Save and Response are
// passed by reference.
//
// The record set is reached through Recordset() for reading fields, Edit and
// field writes, Clone, Bookmark, LastModified, RecordCount and the like; moves,
// AddNew, Update and Delete go through the control so that its events are raised.
class DataControl : public QWidget {
    Q_OBJECT
public:
    explicit DataControl(QWidget* parent = nullptr);
    ~DataControl() override;

    void setVisible(bool visible) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QString DatabaseName() const { return databaseName_; }
    void setDatabaseName(const QString& path) { databaseName_ = path; }
    // SQL (Jet) or a bare table name.
    QString RecordSource() const { return recordSource_; }
    void setRecordSource(const QString& source) { recordSource_ = source; }
    // The base table that a record source joining several tables writes.
    QString UpdateTable() const { return updateTable_; }
    void setUpdateTable(const QString& table) { updateTable_ = table; }
    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // dbOpenDynaset (the default) or dbOpenSnapshot.
    int RecordsetType() const { return recordsetType_; }
    void setRecordsetType(int type) { recordsetType_ = type; }

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& text);

    // None before the first Refresh and after Close: used then, like any
    // object variable left empty, it raises 91 to the step that uses it.
    const dao::RecordsetPtr& Recordset() const { return recordset_; }
    // The record set's edit mode: 0 none, 1 editing, 2 adding; 0 without a record set.
    int EditMode() const;

    void Refresh();
    void UpdateRecord();
    // Shows the current record's values again in the bound controls, dropping what was typed.
    void UpdateControls();

    void MoveFirst();
    void MovePrevious();
    void MoveNext();
    void MoveLast();
    void AddNew();
    void Update();
    void Delete();
    void FindFirst(const QString& criteria);
    void FindLast(const QString& criteria);
    void FindNext(const QString& criteria);
    void FindPrevious(const QString& criteria);
    void setBookmark(const dao::Bookmark& bookmark);
    // Moves onto the record of the bookmark without raising Validate: the
    // save's own move onto the record it has just written, whose pending rows
    // the same save writes next, so that nothing is asked about them.
    void ShowWritten(const dao::Bookmark& bookmark);
    // Cancels a pending AddNew or Edit of the record set and shows the record again.
    void CancelUpdate();
    void Close();
    // The close of the window that holds the control: raises Validate 11, then
    // writes or drops the pending values as the handler decided; the record
    // set stays open. False when the handler cancelled or the write failed (the
    // failure goes to the Error event as for the navigation bar), and the
    // window then stays open with what was typed.
    bool QueryUnload();
    // QueryUnload, then the record set is closed; false when the close was refused.
    bool Unload();

    // True when a bound control's DataChanged is set.
    bool BoundDataChanged() const;
    const QList<BoundControl*>& BoundControls() const { return bound_; }

    // Used by BoundControl::setDataSource.
    void attach(BoundControl* control);
    void detach(BoundControl* control);
    // Finds each bound field's place among the record set's fields: when the
    // record set is opened again and when a control is bound or its DataField
    // changes, never at every read.
    void resolveFields();

signals:
    void Validate(int& Action, bool& Save);
    void Reposition();
    void Error(int DataErr, int& Response);
    // The record set was opened again or closed: lists and grids over it reload.
    void RecordsetChanged();
    // Rows were added or deleted through the control.
    void RowsChanged();

protected:
    bool event(QEvent* event) override;

private:
    bool validate(int action);
    void writeBoundValues();
    void loadControls();
    void reposition();
    void find(int direction, const QString& criteria);
    void userMove(int action);
    void reportError(const dao::DaoError& error);
    std::shared_ptr<dao::Database> database();
    void ensureBar() const;
    // What a record set is read from: the database, the source and how it is opened.
    QString readFrom() const;

    QString databaseName_;
    QString recordSource_;
    QString updateTable_;
    bool readOnly_ = false;
    int recordsetType_ = 2;
    QString caption_;
    QString tag_;
    std::shared_ptr<dao::Database> database_;
    dao::RecordsetPtr recordset_;
    // What the record set there is was read from (readFrom()).
    QString readFrom_;
    QList<BoundControl*> bound_;
    QHash<const BoundControl*, int> positions_;
    // The navigation bar, once built.
    QLabel* captionLabel_ = nullptr;
    QToolButton* buttons_[4] = {};
};

}  // namespace forms
