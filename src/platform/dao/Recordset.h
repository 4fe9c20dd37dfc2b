#pragma once

#include "platform/dao/Constants.h"
#include "platform/dao/Fields.h"
#include "platform/dao/KeysetFind.h"
#include "platform/dao/RecordsetPtr.h"
#include "platform/dao/Variant.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace dao {

class Query;
class Keyset;
struct LiftedSql;

// Marks one record of a record set and of its clones.
using Bookmark = QByteArray;

// A record set over a table or a SELECT. A dynaset holds the keys of its rows
// in query order: it reads them as they are reached (all of them before
// anything is written to the file, or when the program waits for the user),
// takes the values of a row from the running query, and reads a row again by
// its key when it is revisited or reached after anything was written, so it
// sees what other record sets and statements wrote; a row deleted meanwhile
// raises 3167 when it is used; rows added through AddNew stay at the end until
// Requery. A snapshot keeps the values it read. A forward-only record set
// keeps only its current row: it moves forward only (3251 otherwise) and
// counts the rows read so far. Over a join, AddNew/Edit/Delete write the one
// base table named at opening; the other columns are read-only. Record sets
// are made by Database::OpenRecordset, Clone and OpenRecordset.
class Recordset {
public:
    Recordset(std::shared_ptr<Query> query, int type, int options);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    int Type() const { return type_; }
    bool Updatable() const;
    QString UpdateTable() const;

    dao::Fields& Fields() { return fields_; }
    Field Fields(QAnyStringView name) { return fields_[name]; }
    Field Fields(int index) { return fields_[index]; }
    // Shorthand for Fields(name).Value() and Fields(name).setValue(value).
    Variant Value(QAnyStringView name);
    void setValue(QAnyStringView name, const Variant& value) { fields_[name].setValue(value); }

    bool Bof() const;
    bool Eof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // Moves by rows from the current record; Move(0) reads the current record again.
    void Move(int rows);
    // Moves by rows from the record of a bookmark (Move 0 from LastModified).
    void Move(int rows, const dao::Bookmark& start);

    // Jet criteria against the record set's own field names. On no match
    // NoMatch is true and the current record stays where it was.
    void FindFirst(const QString& criteria);
    void FindLast(const QString& criteria);
    void FindNext(const QString& criteria);
    void FindPrevious(const QString& criteria);
    bool NoMatch() const { return noMatch_; }

    // The filter that the next OpenRecordset applies, keeping this set's order.
    const QString& Filter() const { return filter_; }
    void setFilter(const QString& criteria) { filter_ = criteria; }
    RecordsetPtr OpenRecordset(int type = dbOpenDynaset);

    // A second cursor over the same records, sharing bookmarks; it has no
    // current record until it moves or takes a bookmark.
    RecordsetPtr Clone();
    dao::Bookmark Bookmark() const;
    void setBookmark(const dao::Bookmark& bookmark);
    dao::Bookmark LastModified() const;

    int RecordCount() const;
    // Zero-based position of the current record; -1 with none or while adding.
    int AbsolutePosition() const;
    void setAbsolutePosition(int position);

    // Whether the current record is one this set or a clone of it deleted:
    // gone by the program's own hand, not behind its back.
    bool CurrentDeletedHere() const;

    int EditMode() const { return editMode_; }
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();

    void Requery();
    void Close();

private:
    friend class dao::Fields;
    friend class Field;
    enum class Where { Row, BeforeFirst, AfterLast, Nowhere };
    enum class Direction { First, Last, Next, Previous };

    Recordset(std::shared_ptr<Query> query, int type, int options, std::shared_ptr<Keyset> shared);
    void step(std::ptrdiff_t from, int direction, int count);
    void requireLiveRow();
    bool liveNow() const;
    void checkLiveRow();
    void markLive();
    Variant fieldValue(int column);
    Variant currentValue(int column);
    [[gnu::noinline]] Variant valueByField(QAnyStringView name);
    void setFieldValue(int column, const Variant& value);
    void refresh(std::size_t slot);
    void find(const QString& criteria, Direction direction);
    std::ptrdiff_t findFrom(const QString& criteria, std::ptrdiff_t from, Walk walk);
    std::ptrdiff_t lastSlot();
    // The slots whose rows meet the condition, in order: by their keys, or
    // in a record set without keys by their own values.
    std::vector<std::size_t> keyedMatches(const LiftedSql& condition);
    std::vector<std::size_t> matchingSlots(const QString& criteria);
    void moveTo(Where where, std::size_t slot = 0);
    void leaveEdit();
    void requireCurrent() const;
    void requireUpdatable() const;
    void requireScrolling() const;
    std::int64_t insertBuffer();
    void updateBuffer();
    bool isLive(std::size_t slot) const;
    int liveBefore(std::size_t slot) const;

    std::shared_ptr<Query> query_;
    std::shared_ptr<Keyset> set_;
    int type_;
    int options_;
    dao::Fields fields_;
    Where where_ = Where::Nowhere;
    std::size_t slot_ = 0;
    bool noMatch_ = false;
    QString filter_;
    int editMode_ = dbEditNone;
    std::vector<Variant> buffer_;
    std::vector<std::uint8_t> dirty_;  // one mark per field, nonzero once it is given a value
    std::int64_t reservedCounter_ = 0;
    Where savedWhere_ = Where::Nowhere;
    std::size_t savedSlot_ = 0;
    std::ptrdiff_t lastModified_ = -1;
    bool closed_ = false;
    // The current record was found live after this many writes on the
    // connection and at this reading of the set.
    bool liveChecked_ = false;
    std::uint64_t liveWrites_ = 0;
    std::uint64_t liveReadings_ = 0;
};

}  // namespace dao
