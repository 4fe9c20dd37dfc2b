// Writing through a record set: AddNew, Edit, Update, CancelUpdate, Delete.
#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/Keyset.h"
#include "platform/dao/Query.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Statement.h"

#include <sqlite3.h>

namespace dao {
namespace {

const QString kSource = QStringLiteral("DAO.Recordset");

}  // namespace

void Recordset::requireUpdatable() const {
    if (closed_) Raise(err::ObjectClosed, kSource);
    if (!Updatable()) Raise(err::ReadOnly, kSource);
}

void Recordset::leaveEdit() {
    if (editMode_ != dbEditNone) CancelUpdate();
}

void Recordset::AddNew() {
    requireUpdatable();
    leaveEdit();
    // The position is saved after leaveEdit, since cancelling an earlier add puts where_ and slot_
    // back first. Update and CancelUpdate both return to the saved position.
    savedWhere_ = where_;
    savedSlot_ = slot_;
    buffer_.clear();
    for (const Column& c : query_->columns()) buffer_.push_back(c.writable ? c.defaultValue : Variant::Null());
    // The defaults in the buffer do not count as given: a mark is set only by setFieldValue, and
    // insertOf receives these marks when the INSERT is chosen.
    dirty_.assign(query_->columns().size(), 0);
    if (!query_->counterName().isEmpty()) {
        // The counter is known before the row exists, as callers read it right after AddNew.
        reservedCounter_ = query_->connection().reserveCounter(query_->counter());
        // With a negative index the counter has no field to show it, and its number travels in
        // reservedCounter_ alone.
        if (query_->counterColumn() >= 0)
            buffer_[std::size_t(query_->counterColumn())] = Variant(static_cast<long long>(reservedCounter_));
    }
    editMode_ = dbEditAdd;
}

void Recordset::Edit() {
    requireUpdatable();
    leaveEdit();
    requireLiveRow();
    buffer_ = set_->rowValues(slot_);
    dirty_.assign(buffer_.size(), 0);
    editMode_ = dbEditInProgress;
}

void Recordset::setFieldValue(int column, const Variant& value) {
    if (editMode_ == dbEditNone) Raise(err::UpdateWithoutEdit, kSource);
    const Column& c = query_->columns()[std::size_t(column)];
    if (!c.writable) Raise(err::FieldNotUpdatable, QStringLiteral("DAO.Field"));
    buffer_[std::size_t(column)] = CoerceForField(value, c.info);
    dirty_[std::size_t(column)] = 1;
}

std::int64_t Recordset::insertBuffer() {
    // plan.columns lists field indexes in parameter order, and a negative index stands for the
    // reserved counter. SQLite numbers parameters from 1, so parameter is raised before each bind.
    const InsertStatement& plan = query_->insertOf(dirty_, reservedCounter_ > 0);
    Connection& connection = query_->connection();
    Statement insert(connection, plan.sql);
    int parameter = 0;
    for (int column : plan.columns) {
        ++parameter;
        if (column < 0)
            insert.bindInt64(parameter, reservedCounter_);
        else
            BindStored(insert, parameter, buffer_[std::size_t(column)]);
    }
    // Read before the insert runs, so that counterStored gets the generation from before this
    // write.
    const std::uint64_t before = connection.generation();
    insert.run();
    if (reservedCounter_ > 0) connection.counterStored(query_->counter(), reservedCounter_, before);
    return sqlite3_last_insert_rowid(connection.handle());
}

// Writes just the marked fields. With fields 0 and 2 marked, values grows to 1 and then 2, which
// numbers them ?1 and ?2, and the row's key is bound last as ?3.
void Recordset::updateBuffer() {
    QStringList assignments;
    std::vector<Variant> values;
    const auto& columns = query_->columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!dirty_[i]) continue;
        values.push_back(buffer_[i]);
        assignments << QStringLiteral("%1 = ?%2").arg(QuotedName(columns[i].origin)).arg(values.size());
    }
    if (values.empty()) return;
    KeysetRow& row = set_->row(slot_);
    Statement update(query_->connection(), QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                               .arg(QuotedName(query_->baseTable()),
                                                    assignments.join(QStringLiteral(", ")))
                                               .arg(values.size() + 1));
    BindAll(update, values);
    update.bindInt64(int(values.size()) + 1, row.key);
    // No row changed means the key is no longer in the table. The raise leaves Update before it
    // resets editMode_, so the edit stays pending until it is cancelled.
    if (update.run() == 0) {
        row.state = KeysetRow::Gone;
        Raise(err::RecordDeleted, kSource);
    }
    row.generation = 0;
}

void Recordset::Update() {
    if (closed_) Raise(err::ObjectClosed, kSource);
    if (editMode_ == dbEditNone) Raise(err::UpdateWithoutEdit, kSource);
    if (editMode_ == dbEditAdd) {
        KeysetRow row;
        // The insert comes first: if it raises, the keyset, the position and the edit mode are
        // untouched and the add is still pending.
        row.key = insertBuffer();
        row.keyed = true;
        // The new row shows what the file holds once it is used: the values
        // written, the schema's for the others, the joined tables' columns.
        lastModified_ = std::ptrdiff_t(set_->append(row));
        // A positive number means reserved but not yet stored, which insertBuffer and CancelUpdate
        // test, so it is cleared once the row is in.
        reservedCounter_ = 0;
        where_ = savedWhere_;
        slot_ = savedSlot_;
    } else {
        updateBuffer();
        lastModified_ = std::ptrdiff_t(slot_);
    }
    editMode_ = dbEditNone;
    buffer_.clear();
}

void Recordset::CancelUpdate() {
    if (editMode_ == dbEditNone) Raise(err::UpdateWithoutEdit, kSource);
    const bool adding = editMode_ == dbEditAdd;
    editMode_ = dbEditNone;
    buffer_.clear();
    // Edit neither moved the position nor reserved a number, so there is nothing more to undo.
    if (!adding) return;
    where_ = savedWhere_;
    slot_ = savedSlot_;
    if (reservedCounter_ > 0) {
        // A cancelled add uses up its number, as the engine does.
        query_->connection().burnCounter(query_->counter(), reservedCounter_);
        reservedCounter_ = 0;
    }
}

void Recordset::Delete() {
    requireUpdatable();
    leaveEdit();
    requireCurrent();
    KeysetRow& row = set_->row(slot_);
    if (row.state != KeysetRow::Live) Raise(err::RecordDeleted, kSource);
    Statement remove(query_->connection(),
                     QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(QuotedName(query_->baseTable())));
    remove.bindInt64(1, row.key);
    if (remove.run() == 0) {
        row.state = KeysetRow::Gone;
        Raise(err::RecordDeleted, kSource);
    }
    // Deleted marks a row removed here, Gone one that a write found missing. The position stays on
    // the slot, so a second Delete raises RecordDeleted until the program moves.
    row.state = KeysetRow::Deleted;
    ++set_->deleted;
}

}  // namespace dao
