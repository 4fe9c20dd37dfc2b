/*
 * Keeps a record set and the controls bound to it in step. An operation asks validate first, acts
 * on the record set, and mostly ends in reposition, which loads the controls and then raises the
 * signal. Typed values go the other way through writeBoundValues, which takes the controls marked
 * DataChanged. Both directions find fields through positions_, which resolveFields must rebuild
 * whenever the record set or a field name changes. Refresh has to open a record set before the
 * moves and updates can work. Clicks on the bar run the same moves through userMove, which reports
 * database errors instead of throwing them.
 */
#include "platform/forms/DataControl.h"

#include "platform/dao/Database.h"
#include "platform/dao/DaoError.h"
#include "platform/forms/BoundControl.h"
#include "platform/dialogs/DialogService.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace forms {

namespace {

enum FindDirection { FindFirstRecord, FindLastRecord, FindNextRecord, FindPreviousRecord };

// The caption between the buttons: a caption wider than the room it has loses
// its middle, so that both the table's name and the count "(n di m)" stay in
// sight instead of a centred text cut at both ends.
class CaptionLabel : public QLabel {
    static constexpr int kMargin = 2;

public:
    using QLabel::QLabel;
    // Room at least for an ellipsis and the count.
    QSize minimumSizeHint() const override {
        // The last parenthesis is taken as the start of the count, so a table name may hold one
        // too: "Clienti (A) (3 di 12)" asks for the width of "…(3 di 12)". A caption without one,
        // or starting with it, asks for its full width.
        const QString caption = text();
        const qsizetype count = caption.lastIndexOf(u'(');
        const QString kept = count > 0 ? QStringLiteral("\u2026") + caption.mid(count) : caption;
        return {fontMetrics().horizontalAdvance(kept) + 2 * kMargin + 2 * frameWidth(), QLabel::minimumSizeHint().height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        drawFrame(&painter);
        const QRect room = contentsRect().adjusted(kMargin, 0, -kMargin, 0);
        painter.drawText(room, Qt::AlignCenter, fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width()));
    }
};

bool HasCurrentRecord(dao::Recordset& rs) {
    // A record being added counts as current even while the table is empty and the record set
    // stands at no row.
    return rs.EditMode() == dao::dbEditAdd || (!rs.Bof() && !rs.Eof() && rs.RecordCount() > 0);
}

}  // namespace

DataControl::DataControl(QWidget* parent) : QWidget(parent) {}

// The bar is built when the control is first polished to be shown, shown,
// or asked its size: a control that only serves as a record source, hidden
// from the start, never builds it.
void DataControl::ensureBar() const {
    // The label doubles as the mark that the bar is built, so later calls do nothing. The size
    // hints are const and build it too, hence the const_cast.
    if (captionLabel_) return;
    auto* self = const_cast<DataControl*>(this);
    self->captionLabel_ = new CaptionLabel(self);
    auto* layout = new QHBoxLayout(self);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const char* arrows[4] = {"|<", "<", ">", ">|"};
    const int actions[4] = {vbDataActionMoveFirst, vbDataActionMovePrevious, vbDataActionMoveNext,
                            vbDataActionMoveLast};
    for (int i = 0; i < 4; ++i) {
        self->buttons_[i] = new QToolButton(self);
        buttons_[i]->setText(QString::fromLatin1(arrows[i]));
        // A click on the bar leaves the keyboard focus in the box the user was typing in.
        buttons_[i]->setFocusPolicy(Qt::NoFocus);
        const int action = actions[i];
        // The buttons go through userMove and not the public moves, so that a DaoError does not
        // escape into Qt's event loop.
        connect(buttons_[i], &QToolButton::clicked, self, [self, action] { self->userMove(action); });
    }
    captionLabel_->setAlignment(Qt::AlignCenter);
    captionLabel_->setFrameShape(QFrame::StyledPanel);
    // Caption and tool tip may have been set before the bar existed.
    captionLabel_->setText(caption_);
    captionLabel_->setToolTip(toolTip());
    layout->addWidget(buttons_[0]);
    layout->addWidget(buttons_[1]);
    layout->addWidget(captionLabel_, 1);
    layout->addWidget(buttons_[2]);
    layout->addWidget(buttons_[3]);
}

bool DataControl::event(QEvent* event) {
    // A child shown along with its window gets no setVisible call of its own, so polishing is
    // where its bar is built. A control hidden explicitly is passed over.
    if (event->type() == QEvent::Polish && !isHidden()) ensureBar();
    return QWidget::event(event);
}

void DataControl::setVisible(bool visible) {
    if (visible) ensureBar();
    QWidget::setVisible(visible);
}

QSize DataControl::sizeHint() const {
    ensureBar();
    // The size comes from the bar's layout; without it a plain QWidget has no size to offer.
    return QWidget::sizeHint();
}

QSize DataControl::minimumSizeHint() const {
    ensureBar();
    return QWidget::minimumSizeHint();
}

DataControl::~DataControl() {
    // Bound controls may outlive this one, and their destructors would otherwise call detach on a
    // dead object.
    for (BoundControl* control : bound_) control->dataSource_ = nullptr;
}

void DataControl::setCaption(const QString& caption) {
    caption_ = caption;
    if (captionLabel_) captionLabel_->setText(caption);
}

void DataControl::setToolTipText(const QString& text) {
    setToolTip(text);
    if (captionLabel_) captionLabel_->setToolTip(text);
}

int DataControl::EditMode() const { return recordset_ ? recordset_->EditMode() : dao::dbEditNone; }

std::shared_ptr<dao::Database> DataControl::database() {
    // A changed DatabaseName takes effect here, at the next Refresh; until then the record set
    // stays on the old database.
    if (!database_ || database_->Name() != databaseName_) database_ = dao::Database::Open(databaseName_);
    return database_;
}

void DataControl::attach(BoundControl* control) {
    // Binding finds the field's position but loads no value: the control shows the record from the
    // next Refresh, move or UpdateControls on.
    if (!bound_.contains(control)) bound_.append(control);
    resolveFields();
}

void DataControl::detach(BoundControl* control) {
    bound_.removeAll(control);
    positions_.remove(control);
}

bool DataControl::BoundDataChanged() const {
    for (BoundControl* control : bound_)
        if (control->DataChanged()) return true;
    return false;
}

QString DataControl::readFrom() const {
    // The zero character keeps neighbouring parts apart: "ab" with "c" does not read the same as
    // "a" with "bc".
    return QStringList{databaseName_, recordSource_, updateTable_, QString::number(readOnly_),
                       QString::number(recordsetType_)}
        .join(QChar(0));
}

void DataControl::Refresh() {
    // A blank source is no error: the record set is dropped and the bound controls go blank below.
    if (recordSource_.trimmed().isEmpty()) {
        recordset_.reset();
    } else {
        const int options = readOnly_ ? dao::dbReadOnly : 0;
        try {
            // Read into a local first, so that a failure here leaves recordset_ as it was for the
            // catch below to judge.
            dao::RecordsetPtr read = database()->OpenRecordset(recordSource_, recordsetType_, options, updateTable_);
            // On the first record without reading on through the others: a grid
            // bound to the control reads them as it walks them, while the record
            // set has their values at hand, instead of by their keys afterwards.
            if (!read->Eof()) read->MoveFirst();
            recordset_ = std::move(read);
            readFrom_ = readFrom();
        } catch (const dao::DaoError&) {
            // The same rows, which the database refused to read again (a disk
            // that fails, a lock), stay as they were read last: the window goes
            // on showing them and acting on them once the database is healed.
            // Rows of another source are not what the window asked for.
            if (readFrom_ != readFrom()) recordset_.reset();
            // Nothing is raised or reloaded on this path, so the controls go on showing what they
            // showed.
            throw;
        }
    }
    // Positions belong to the old record set until now, so they are found again before handlers or
    // loadControls read a field.
    resolveFields();
    emit RecordsetChanged();
    if (recordset_) reposition();
    else loadControls();
}

// Raises Validate; true when the operation goes on. Pending bound values are
// written first when the handler leaves Save set.
bool DataControl::validate(int action) {
    int code = action;
    bool save = BoundDataChanged();
    emit Validate(code, save);
    // Setting the action to 0 is the one change of it that counts; with another number the
    // original operation still goes on.
    if (code == vbDataActionCancel) return false;
    // Update writes the bound values itself after this returns, and Delete has no use for them.
    const bool writes = action != vbDataActionUpdate && action != vbDataActionDelete;
    if (save && writes && recordset_ && HasCurrentRecord(*recordset_)) {
        writeBoundValues();
        recordset_->Update();
    } else if (!save && writes && recordset_ && recordset_->EditMode() != dao::dbEditNone) {
        // This also drops an Edit or AddNew begun through Recordset() when no bound control
        // changed, because Save then starts false. A handler that wants it kept must set Save to
        // true.
        recordset_->CancelUpdate();
    }
    return true;
}

void DataControl::writeBoundValues() {
    dao::Recordset& rs = *recordset_;
    for (BoundControl* control : bound_) {
        // Unchanged controls are skipped, so a formatted or rounded display is not written back
        // over the stored value.
        if (!control->DataChanged() || control->DataField().trimmed().isEmpty()) continue;
        // Edit starts at the first changed value, so with nothing changed the record is not
        // touched. During an AddNew the mode is already set and Edit is not called.
        if (rs.EditMode() == dao::dbEditNone) rs.Edit();
        // Blank text is stored as Null by the field's own coercion.
        const int at = positions_.value(control, -1);
        if (at >= 0) rs.Fields(at).setValue(control->BoundValue());
        else rs.setValue(control->DataField().trimmed(), control->BoundValue());  // an unknown name: 3265
    }
}

void DataControl::resolveFields() {
    positions_.clear();
    if (!recordset_) return;
    for (BoundControl* control : bound_) {
        const QString field = control->DataField().trimmed();
        // -1 stands for a control without a field and for a name the record set does not have.
        // Loading shows the latter as blank, while writing it raises an error.
        positions_.insert(control, field.isEmpty() ? -1 : recordset_->Fields().IndexOf(field));
    }
}

void DataControl::loadControls() {
    dao::Recordset* rs = recordset_.get();
    const bool current = rs && HasCurrentRecord(*rs);
    for (BoundControl* control : bound_) {
        // A control with no DataField keeps its own content; loading does not blank it.
        if (control->DataField().trimmed().isEmpty()) continue;
        const int at = positions_.value(control, -1);
        control->LoadValue(current && at >= 0 ? rs->Fields(at).Value() : dao::Variant::Null());
    }
}

void DataControl::reposition() {
    // The controls are loaded before the signal, so a handler finds the new record's values in
    // them and DataChanged false.
    loadControls();
    emit Reposition();
}

void DataControl::UpdateRecord() {
    dao::Recordset& rs = *recordset_;
    if (!HasCurrentRecord(rs)) dao::Raise(dao::err::NoCurrentRecord, QStringLiteral("Data"));
    writeBoundValues();
    // With no changed value and no edit under way there is nothing to save, and Update is not
    // called.
    if (rs.EditMode() != dao::dbEditNone) rs.Update();
    // The controls are not loaded again here, so their marks are cleared by hand; otherwise the
    // next move would save the same values again.
    for (BoundControl* control : bound_) control->setDataChanged(false);
}

void DataControl::UpdateControls() { loadControls(); }

// The four moves, AddNew and setBookmark share one shape. validate settles pending values while
// the old record is still current, then the record set moves, then the new record is shown. Moving
// first would write the typed values into the wrong record.
void DataControl::MoveFirst() {
    dao::Recordset& rs = *recordset_;
    if (!validate(vbDataActionMoveFirst)) dao::Raise(dao::err::ActionCancelled, QStringLiteral("Data"));
    rs.MoveFirst();
    reposition();
}

void DataControl::MovePrevious() {
    dao::Recordset& rs = *recordset_;
    if (!validate(vbDataActionMovePrevious)) dao::Raise(dao::err::ActionCancelled, QStringLiteral("Data"));
    rs.MovePrevious();
    reposition();
}

void DataControl::MoveNext() {
    dao::Recordset& rs = *recordset_;
    if (!validate(vbDataActionMoveNext)) dao::Raise(dao::err::ActionCancelled, QStringLiteral("Data"));
    rs.MoveNext();
    reposition();
}

void DataControl::MoveLast() {
    dao::Recordset& rs = *recordset_;
    if (!validate(vbDataActionMoveLast)) dao::Raise(dao::err::ActionCancelled, QStringLiteral("Data"));
    rs.MoveLast();
    reposition();
}

void DataControl::AddNew() {
    dao::Recordset& rs = *recordset_;
    if (!validate(vbDataActionAddNew)) dao::Raise(dao::err::ActionCancelled, QStringLiteral("Data"));
    // From here the edit mode is adding, so reposition shows the new record's own field values
    // even in an empty table.
    rs.AddNew();
    reposition();
}

void DataControl::Update() {
    dao::Recordset& rs = *recordset_;
    if (!validate(vbDataActionUpdate)) dao::Raise(dao::err::ActionCancelled, QStringLiteral("Data"));
    // Asked before Update, which ends the adding mode.
    const bool adding = rs.EditMode() == dao::dbEditAdd;
    writeBoundValues();
    rs.Update();
    for (BoundControl* control : bound_) control->setDataChanged(false);
    // Reads the values back, so the controls show what was stored, in their DataFormat, and not
    // what was typed.
    loadControls();
    if (adding) emit RowsChanged();
}

void DataControl::Delete() {
    dao::Recordset& rs = *recordset_;
    if (!validate(vbDataActionDelete)) dao::Raise(dao::err::ActionCancelled, QStringLiteral("Data"));
    rs.Delete();
    // What was typed belonged to the deleted record; left marked, it would be written into the
    // next current one.
    for (BoundControl* control : bound_) control->setDataChanged(false);
    emit RowsChanged();
}

void DataControl::find(int direction, const QString& criteria) {
    dao::Recordset& rs = *recordset_;
    if (!validate(vbDataActionFind)) dao::Raise(dao::err::ActionCancelled, QStringLiteral("Data"));
    switch (direction) {
    case FindFirstRecord: rs.FindFirst(criteria); break;
    case FindLastRecord: rs.FindLast(criteria); break;
    case FindNextRecord: rs.FindNext(criteria); break;
    default: rs.FindPrevious(criteria); break;
    }
    // After a search without a match the controls are not reloaded and Reposition is not raised,
    // though Validate has been.
    if (!rs.NoMatch()) reposition();
}

void DataControl::FindFirst(const QString& criteria) { find(FindFirstRecord, criteria); }
void DataControl::FindLast(const QString& criteria) { find(FindLastRecord, criteria); }
void DataControl::FindNext(const QString& criteria) { find(FindNextRecord, criteria); }
void DataControl::FindPrevious(const QString& criteria) { find(FindPreviousRecord, criteria); }

void DataControl::setBookmark(const dao::Bookmark& bookmark) {
    dao::Recordset& rs = *recordset_;
    if (!validate(vbDataActionBookmark)) dao::Raise(dao::err::ActionCancelled, QStringLiteral("Data"));
    rs.setBookmark(bookmark);
    reposition();
}

void DataControl::ShowWritten(const dao::Bookmark& bookmark) {
    recordset_->setBookmark(bookmark);
    reposition();
}

void DataControl::CancelUpdate() {
    dao::Recordset& rs = *recordset_;
    // The pending edit goes first, so that the load reads the stored values and not those of the
    // edit.
    if (rs.EditMode() != dao::dbEditNone) rs.CancelUpdate();
    loadControls();
}

void DataControl::Close() {
    if (!recordset_) return;
    if (!validate(vbDataActionClose)) dao::Raise(dao::err::ActionCancelled, QStringLiteral("Data"));
    // The bound controls are not loaded again and keep the text they last showed.
    recordset_.reset();
    emit RecordsetChanged();
}

bool DataControl::QueryUnload() {
    if (!recordset_) return true;
    try {
        // The database error stops here, so a window's close gets a plain yes or no and can stay
        // open.
        return validate(vbDataActionUnload);
    } catch (const dao::DaoError& e) {
        reportError(e);
        return false;
    }
}

bool DataControl::Unload() {
    if (!QueryUnload()) return false;
    // Unlike Close, this raises no RecordsetChanged.
    recordset_.reset();
    return true;
}

// A move asked from the navigation bar: a move past either end stays on the
// end record, and errors go to the Error event.
void DataControl::userMove(int action) {
    if (!recordset_) return;
    try {
        dao::Recordset& rs = *recordset_;
        const int count = rs.RecordCount();
        const int position = rs.AbsolutePosition();
        if (count <= 0) return;
        // Positions count from 0: with 3 records, Next at position 2 and Previous at position 0
        // return before Validate is raised. First and Last have no such test and go through
        // Validate even on their own record.
        if (action == vbDataActionMovePrevious && position == 0) return;
        if (action == vbDataActionMoveNext && position == count - 1) return;
        switch (action) {
        case vbDataActionMoveFirst: MoveFirst(); break;
        case vbDataActionMovePrevious: MovePrevious(); break;
        case vbDataActionMoveNext: MoveNext(); break;
        default: MoveLast(); break;
        }
    } catch (const dao::DaoError& e) {
        // A cancel was the Validate handler's own decision, so no message follows it.
        if (e.Number() != dao::err::ActionCancelled) reportError(e);
    }
}

void DataControl::reportError(const dao::DaoError& error) {
    // Without a handler the message is shown; a handler silences it by setting the response to 0.
    int response = vbDataErrDisplay;
    emit Error(int(error.Number()), response);
    if (response != vbDataErrContinue) dialogs::MsgBox(error.Description(), dialogs::Buttons::Ok, dialogs::Icon::Critical);
}

}  // namespace forms
