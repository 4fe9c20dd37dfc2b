#pragma once
#include "data/PrimaryKey.h"
#include "data/ui/ChildForm.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QLabel;

namespace forms {
class DataControl;
class DbGrid;
class Label;
}  // namespace forms

namespace data {

// What a registered grid's own write or delete of a row does when it fails.
enum class RowFailures {
    // Said by the error handler under the window's caption and the grid's
    // name, the row kept as typed or as stored (TrapGridRows): what every
    // grid that writes through a data control gets without asking.
    Said,
    // Left to the grid's Error event: a window whose grid must not have the
    // error handler's box says so when it registers the grid.
    GridsOwn,
};

// The contract of every data window: a child window bound to one data control
// Data on the main database, driven by the record engine. The engine reads and
// writes the public variables below and calls the operations by name at fixed
// points; a window overrides the ones it needs. The constructor creates Data (a
// child of the window, which may move it into its own layout) and forwards its
// Validate, Reposition and Error events to the engine.
//
// A window declares its table, its query when it is more than the whole table,
// its controls and its checks; the contract does the rest:
//
//   frmAnaPalazzina::frmAnaPalazzina() {
//       DataTableName = "Ana_Palazzina";
//       txtPalazzina->setDataField("Palazzina");
//       txtPalazzina->setDataSource(Data());
//       setDbgData(dbgScala);
//       setTestata(picTestata, lblTestata);
//   }
//   QString frmAnaPalazzina::DataRecordSource() const { return "SELECT ... ORDER BY [Codice palazzina];"; }
//   bool frmAnaPalazzina::DataCheckError() { flagFieldError = false; ...; return flagFieldError; }
//
// The main window's ShowChild runs Form_Load once (hourglass, resizer,
// placement, key table, caption, data, field limits), then activates the
// window. Form_Activate runs the activation sequence (status text, key table
// with the key values of the record shown, pending source set-up and find,
// the main window's Menu_Activate, the key values, a pending new record); a
// window that refreshes lookups on activation overrides it and calls this one
// first. Form_Deactivate saves the status text. Form_QueryUnload raises Data's
// Validate 11, so a close (the close box, "Chiudi", the program's shut-down)
// goes through the save prompt: "Annulla", or a save the checks refuse, keeps
// the window open.
class DataForm : public ChildForm {
    Q_OBJECT
public:
    explicit DataForm(QWidget* parent = nullptr);
    ~DataForm() override;

    // The public variables of the contract, in their order (StatusBar_Msg and
    // QueryUnload_SavePlus are ChildForm's).
    QString DataTableName;           // the table, or several joined by ";"
    bool DataReposition = false;     // true while the engine handles a Reposition
    bool DataDeleteRefresh = false;  // set by DataDeleteBefore when it changed the data itself
    bool DataDeleteDone = false;     // set by DataDeleteBefore when it removed the record itself
    bool FormDeactivate = false;     // false while active
    bool flagDataInitialize = false; // true: rebuild the source at the next activation
    QString DataFindFirstCriteria;   // found and cleared at the next activation
    // Puts back the window's own state (filters, current ids) as it stood
    // before the opener that asked for the pending find wrote it; run when the
    // user gives the find up, so that the window stays where it stands. Empty
    // when the opener changed nothing of it.
    std::function<void()> DataFindFirstGivenUp;
    bool DataAddNew = false;         // true: start a new record at the next activation
    std::int16_t CurrentAction = 0;  // the action code of the latest Validate

    // The controls the engine and the main window rely on, as the window
    // declares them (never looked up by name). Data is the window's own.
    forms::DataControl* Data() const { return data_; }
    // The window's main grid: its Error event goes to the engine like Data's,
    // the main window sets its rights, SetMaxLength its column widths. None
    // for a window without one. It is registered as RegisterGrid says.
    forms::DbGrid* dbgData() const;
    void setDbgData(forms::DbGrid* grid, RowFailures failures = RowFailures::Said);
    // Every further grid of the window takes part in the save prompt through
    // its DataChanged, so a window registers each one (a pending row
    // registers its grid itself). A registered grid asks DataDeleteCancel of
    // the window before it deletes a row, unless the window gave the grid a
    // delete question of its own; its own write or delete of a row that
    // fails is said as `failures` says, whatever window registers it.
    void RegisterGrid(forms::DbGrid* grid, RowFailures failures = RowFailures::Said);
    // The window's grids: dbgData and the registered ones, in their order.
    QList<forms::DbGrid*> Grids() const;
    // The data controls behind the window's lookups, cleared with Data by DataInitialize.
    void RegisterDataControl(forms::DataControl* data);
    // Data and the registered data controls.
    QList<forms::DataControl*> DataControls() const;
    // The header: the picture box at the top of the window and the label in
    // it that SetTestata writes. None until the window declares them.
    QWidget* picTestata() const;
    QLabel* lblTestata() const;
    void setTestata(QWidget* picture, QLabel* label);
    // The parts of the header line SetTestata wrote last, so that the line
    // can be fitted again to another width.
    const QStringList& TestataParts() const { return testataParts_; }
    void setTestataParts(const QStringList& parts) { testataParts_ = parts; }
    // The label bound to "SysDataOra" that shows the record's last write; none
    // in a window without one.
    forms::Label* txtSysDataOra() const;
    void setTxtSysDataOra(forms::Label* label);

    // The operations of the contract, in the order of the method table.
    // A new, empty record became current (Data's EditMode is 2): defaults, codes, focus.
    virtual void DataAddNewAfter() {}
    // Before a new record starts; false stops the command silently.
    virtual bool DataAddNewBefore() { return true; }
    // The window's field checks; true when one failed and the save must not happen.
    virtual bool DataCheckError() { return false; }
    virtual void DataDeleteAfter() {}
    // After the user confirmed a delete; setting Action to 0 cancels the data
    // control's own delete (the window did the work itself).
    virtual void DataDeleteBefore(int& Action) { (void)Action; }
    // Before the delete prompt: true, once the user has been told why, keeps
    // the record without asking (a record the database would refuse to delete).
    virtual bool DataDeleteRefused() { return false; }
    // An existing record became current.
    virtual void DataRepositionAfter() {}
    // Before a move, find or bookmark change.
    virtual void DataRepositionBefore() {}
    // After a save, and on close when a save was confirmed while closing.
    virtual void DataUpdateAfter() {}
    // Called from DataUpdateAfter when a follow-up write failed (after it
    // reported itself): the engine rolls the whole save back and leaves what
    // was typed on screen (RecordAsTyped.h).
    void DataUpdateFailed() { updateFailed_ = true; }
    // True once a follow-up of the save under way failed.
    bool UpdateFailed() const { return updateFailed_; }
    // After the checks passed and before the values are written.
    virtual void DataUpdateBefore(int& Action, bool& Save) {
        (void)Action;
        (void)Save;
    }
    // Another data window saved a record (the writer's DataTableName names
    // what it wrote): a window that shows rows of the same tables shows what
    // was written. Nothing by default.
    virtual void DataSavedElsewhere(const DataForm& writer) { (void)writer; }
    // Tells every other data window that the writer saved (DataSavedElsewhere).
    static void NotifySaved(const DataForm& writer);

    // What the window computes from its record only to show it (a
    // consumption, a total): run after every repositioning, after
    // DataRepositionAfter on a stored record and after DataAddNewAfter on a
    // new one, so that a new record never shows what the previous one gave.
    virtual void DataShownRefresh() {}

    // The query of the window's data control; the whole of DataTableName
    // unless the window reads it otherwise (filters, order, several tables).
    virtual QString DataRecordSource() const;
    // The window's data initialisation: Data on the main database with
    // DataRecordSource, Refresh, then flagDataInitialize = false. Run at load
    // and again at an activation while flagDataInitialize is true. A window
    // that first clears its lookups or moves to the last record overrides it.
    virtual void DataSourceInitialize();

    // True for a window that keeps its design caption at load instead of the
    // caption of its table.
    bool KeepDesignCaption = false;

    void Form_Activate() override;
    void Form_Deactivate() override;
    bool Form_QueryUnload() override;

    // True during the activation that follows the load at once, from the
    // base Form_Activate on: what the load read is what the database holds,
    // so a window may leave out reading it again. Every later activation (the
    // user back from another window, where the data may have changed) is false.
    bool FirstActivation() const { return firstActivation_; }

protected:
    // The load, run once before the window first shows: the hourglass, the
    // resizer, the main window's Initialize, FormPosition, the key table, the
    // caption of the table (unless KeepDesignCaption), DataSourceInitialize,
    // SetMaxLength, the default pointer. A failing step is reported as
    // "Form_Load" and, on "Termina", ends the load with the pointer restored.
    // A window with more to do at load overrides it and calls it first.
    void Form_Load() override;

    // Where the data control's events go: the engine's DataEvent_Validate,
    // DataEvent_Reposition and DataEvent_Error. A window that is not edited
    // through the engine (the pick list) replaces them.
    virtual void OnValidate(int& Action, bool& Save);
    virtual void OnReposition();
    virtual void OnError(int DataErr, int& Response);

private:
    friend class RecordAsTyped;
    // DataSourceInitialize, done again at the next activation when a failure
    // cut it short: what it did not reach (a list's database, the window's
    // own source) is never set up otherwise, and the window could read
    // nothing once the disk heals.
    void InitializeSource();
    bool updateFailed_ = false;
    bool unactivated_ = false;  // loaded, not yet activated
    bool firstActivation_ = false;
    // The key values of the record the window last stood on while active.
    std::vector<PrimaryKeyField> keptKey_;
    forms::DataControl* data_;
    QPointer<forms::DbGrid> dbgData_;
    QPointer<QWidget> picTestata_;
    QPointer<QLabel> lblTestata_;
    QStringList testataParts_;
    QPointer<forms::Label> txtSysDataOra_;
    QList<QPointer<forms::DbGrid>> grids_;
    QList<QPointer<forms::DataControl>> dataControls_;
};

}  // namespace data
