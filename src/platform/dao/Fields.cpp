/*
 * Gives access to the columns of a record set by position or by name. A Field holds just the
 * record set and an index and looks everything up when asked: descriptions come from the query's
 * columns, values go through the record set. It therefore must not outlive the record set.
 */
#include "platform/dao/Fields.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/Query.h"
#include "platform/dao/Recordset.h"

namespace dao {
namespace {

// Does not check the index; the two operator[] below do so before they build a Field.
const Column& ColumnOf(const std::shared_ptr<Query>& query, int index) { return query->columns()[std::size_t(index)]; }

}  // namespace

QString Field::Name() const { return ColumnOf(recordset_->query_, index_).info.name; }
Variant Field::Value() const { return recordset_->fieldValue(index_); }
void Field::setValue(const Variant& value) { recordset_->setFieldValue(index_, value); }
int Field::Type() const { return ColumnOf(recordset_->query_, index_).info.type; }
int Field::Size() const { return ColumnOf(recordset_->query_, index_).info.size; }
int Field::Attributes() const { return ColumnOf(recordset_->query_, index_).info.attributes; }
QString Field::SourceTable() const { return ColumnOf(recordset_->query_, index_).table; }
QString Field::SourceField() const { return ColumnOf(recordset_->query_, index_).origin; }

int Fields::Count() const { return int(recordset_->query_->columns().size()); }

int Fields::IndexOf(QAnyStringView name) const { return recordset_->query_->columnIndex(name); }

Field Fields::operator[](int index) const {
    // Tested before the Field is made, since its methods index the columns directly.
    if (index < 0 || index >= Count()) Raise(err::ItemNotFound, QStringLiteral("DAO.Fields"));
    return Field(recordset_, index);
}

Field Fields::operator[](QAnyStringView name) const {
    const int index = IndexOf(name);
    // Unlike the lookup by position, this error carries the name that was asked for.
    if (index < 0)
        throw DaoError(err::ItemNotFound, ErrorText(err::ItemNotFound) + QStringLiteral(" (%1)").arg(name.toString()),
                       QStringLiteral("DAO.Fields"));
    return Field(recordset_, index);
}

}  // namespace dao
