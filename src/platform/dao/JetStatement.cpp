/*
 * Parses the tokens by recursive descent and writes SQLite text on the way: a method consumes the
 * tokens of its clause and returns the translated piece. Select pushes a scope onto scopes_, which
 * the readers of the list, FROM and ORDER BY fill with items, fields, tables and pending sums, and
 * consults it before popping it. Because the select list comes before the tables, a sum is first
 * written as a marker, and ResolveSums puts in the function name at the end. The SELECT that takes
 * recording_ also notes where its clauses start, and those offsets have to follow later changes to
 * the text.
 */
#include "platform/dao/JetTranslator.h"

#include "platform/dao/JetErrors.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

// The statements: SELECT (with DISTINCTROW, TOP, joins in parentheses,
// UNION), INSERT INTO ... SELECT / VALUES, UPDATE T SET T.f = ..., and
// DELETE with Jet's field list between DELETE and FROM.
namespace dao::jet {
namespace {

// The first clause after the FROM and WHERE part ends it.
int EndOfWhere(SelectShape& shape, int clause) {
    // The earliest clause wins, so callers may report UNION, ORDER BY and LIMIT in turn without
    // checking what came before. The offset is handed back so that ORDER BY can store it as well.
    if (shape.whereEnd < 0) shape.whereEnd = clause;
    return clause;
}

// Text written at offset grew by delta: the clauses after it move with it.
void Shift(SelectShape& shape, qsizetype offset, qsizetype delta) {
    // A clause that starts at or before the replaced text stays put. If an 8-character marker at 7
    // becomes "sum", delta is -5 and a FROM at 20 moves to 15. The end is not in the list because
    // ResolveSums sets it after the last replacement.
    for (int* clause : {&shape.listStart, &shape.fromStart, &shape.whereStart, &shape.whereEnd, &shape.orderStart})
        if (*clause > offset) *clause += int(delta);
}

}  // namespace

QString Translator::Select() {
    Nesting nesting(*this);
    // Only the statement's own SELECT tells where its clauses stand.
    SelectShape* const shape = std::exchange(recording_, nullptr);
    scopes_.emplace_back();
    // An index stays good while subqueries push and pop scopes of their own; a reference might
    // not.
    const std::size_t scope = scopes_.size() - 1;
    QString out;
    QString limit;
    QString core;  // FROM to HAVING of the SELECT that TOP limits
    bool distinct = false;
    bool united = false;
    std::vector<int> sumItems;
    do {
        ExpectWord(u"SELECT");
        out += u"SELECT "_qs;
        bool distinctRow = false;
        const bool distinctWritten = TakeWord(u"DISTINCT");
        if (distinctWritten) {
            out += u"DISTINCT "_qs;
            distinct = true;
        } else if (TakeWord(u"DISTINCTROW")) {
            distinctRow = true;
        } else {
            TakeWord(u"ALL");
        }
        if (TakeWord(u"TOP")) {
            // TOP is accepted only in a statement without UNION: this refuses it in a later
            // SELECT, and the check after UNION refuses it in the first. TopWithTies relies on
            // that, as it ranks the rows of a single core.
            if (united || !limit.isEmpty() || Peek().kind != TokenKind::Number) Fail();
            bool whole = false;
            limit = Take().text;
            // The conversion only checks that the text is a whole number; the limit goes into the
            // SQL as it was written.
            limit.toULongLong(&whole);
            if (!whole || TakeWord(u"PERCENT")) Fail();
        }
        // The SELECTs of a UNION share one scope. Tables and sums go on accumulating in it, while
        // the list's own data starts over for each SELECT, so firstTable marks where the tables of
        // this one begin.
        const std::size_t firstTable = scopes_[scope].tables.size();
        scopes_[scope].listColumns.clear();
        scopes_[scope].items.clear();
        scopes_[scope].listHasStar = scopes_[scope].listHasAggregate = false;
        scopes_[scope].inList = true;
        const qsizetype listStart = out.size();
        // A literal of the select list names its column: it stays as written.
        ++unlifted_;
        out += SelectList();
        --unlifted_;
        scopes_[scope].inList = false;
        const bool aggregate = scopes_[scope].listHasAggregate;
        // Taken for the first SELECT only, before a later one clears the items. It holds indexes
        // of sums rather than money flags, since FROM has not been read yet and the column types
        // are unknown.
        if (shape && !united) sumItems = SumItems();
        QString from;
        QString where;
        QString group;
        QString having;
        if (TakeWord(u"FROM")) from = u" FROM "_qs + From(nullptr);
        if (TakeWord(u"WHERE")) where = u" WHERE "_qs + Expression(Context::Condition);
        if (TakeWord(u"GROUP")) {
            ExpectWord(u"BY");
            ++unlifted_;  // a number there is a position
            group = u" GROUP BY "_qs + ValueList();
            --unlifted_;
        }
        if (TakeWord(u"HAVING")) having = u" HAVING "_qs + Expression(Context::Condition);
        if (distinctRow) {
            // Has to wait for FROM, which supplies the tables. Overwriting group loses nothing:
            // DistinctRowKeys throws rather than return keys for a query that is already grouped.
            const QString keys = DistinctRowKeys(firstTable, !group.isEmpty() || !having.isEmpty());
            if (!keys.isEmpty()) {
                group = u" GROUP BY "_qs + keys;
                distinct = true;
            }
        }
        if (shape && !united) {
            // Each clause written begins with a blank before its keyword.
            const int at = int(out.size());
            // The shape reports only a DISTINCT that stands in the text; the rowid grouping made
            // for DISTINCTROW shows up as grouped instead.
            shape->distinct = distinctWritten;
            shape->listStart = int(listStart);
            // With "SELECT a" in out, at is 8; " FROM T" adds 7 characters, so FROM starts at 9
            // and WHERE at 8 + 7 + 1 = 16.
            if (!from.isEmpty()) shape->fromStart = at + 1;
            if (!where.isEmpty()) shape->whereStart = at + int(from.size()) + 1;
            shape->grouped = aggregate || !group.isEmpty() || !having.isEmpty();
            if (!group.isEmpty() || !having.isEmpty()) shape->whereEnd = at + int(from.size() + where.size()) + 1;
            for (const TableRef& table : scopes_[scope].tables) shape->tables.push_back({table.table, table.qualifier});
        }
        core = from + where + group + having;
        out += core;
        if (!TakeWord(u"UNION")) break;
        if (!limit.isEmpty()) Fail();
        if (shape && !united) {
            shape->compound = true;
            EndOfWhere(*shape, int(out.size()) + 1);
        }
        united = true;
        out += TakeWord(u"ALL") ? u" UNION ALL "_qs : u" UNION "_qs;
    } while (true);
    std::vector<OrderTerm> order;
    if (TakeWord(u"ORDER")) {
        ExpectWord(u"BY");
        ++unlifted_;
        order = OrderList();
        --unlifted_;
        QStringList terms;
        for (const OrderTerm& term : order) terms << term.sql + (term.descending ? u" DESC"_qs : QString());
        // The offset is taken before the clause is appended; the 1 skips the blank in front of
        // ORDER.
        if (shape) shape->orderStart = EndOfWhere(*shape, int(out.size()) + 1);
        out += u" ORDER BY "_qs + terms.join(u", "_qs);
    }
    if (shape && !limit.isEmpty()) {
        shape->limited = true;
        // Changes nothing after an ORDER BY, GROUP BY or HAVING, which has already ended the WHERE
        // part.
        EndOfWhere(*shape, int(out.size()) + 1);
    }
    if (!limit.isEmpty() && order.empty()) out += u" LIMIT "_qs + limit;
    if (!limit.isEmpty() && !order.empty()) {
        // The count in TopWithTies ranks the rows of core with their duplicates, so under DISTINCT
        // it would not be a count of the rows returned.
        if (distinct) ThrowNotSupported(u"TOP"_qs);
        out += TopWithTies(limit, order, core);
    }
    // Runs after TopWithTies, which copies core and the sort terms with their markers into the
    // LIMIT subquery, and before the scope with the sums is popped.
    out = ResolveSums(out, shape, sumItems);
    scopes_.pop_back();
    return out;
}

// Jet's TOP n keeps every row that ties with the n-th on the sort order: the
// limit counts the rows that rank within the first n.
QString Translator::TopWithTies(const QString& limit, const std::vector<OrderTerm>& order, const QString& core) {
    // For TOP 2 over the sort values 10, 20, 20, 30 the ranks are 1, 2, 2, 4. Three rows rank
    // within 2, so the subquery yields LIMIT 3 and both 20s stay.
    QStringList terms;
    for (const OrderTerm& term : order) terms << term.window + (term.descending ? u" DESC"_qs : QString());
    return u" LIMIT (SELECT count(*) FROM (SELECT rank() OVER (ORDER BY "_qs + terms.join(u", "_qs) +
           u") AS \"hyd_rank\""_qs + core + u") WHERE \"hyd_rank\" <= "_qs + limit + u')';
}

// DISTINCTROW keeps one row for each combination of records of the tables
// whose fields the SELECT shows; it changes nothing when it shows fields of
// every table. Whatever it cannot place is refused rather than answered wrong.
QString Translator::DistinctRowKeys(std::size_t firstTable, bool grouped) {
    const Scope& scope = scopes_.back();
    const std::size_t count = scope.tables.size() - firstTable;
    // A single table needs no keys, as its rows are its records, and a bare "*" shows the fields
    // of all the tables.
    if (count < 2 || scope.listHasStar) return {};
    std::vector<bool> shown(count, false);
    for (const ColumnUse& use : scope.listColumns) {
        bool placed = false;
        for (std::size_t k = 0; k < count; ++k) {
            const TableRef& table = scope.tables[firstTable + k];
            // A field without a qualifier is placed through the schema, and marks every table that
            // has such a column. Without a schema it cannot be placed, and is refused below.
            const bool here = use.qualifier.isEmpty()
                                  ? !table.table.isEmpty() && schema_ && schema_->ColumnType(table.table, use.column)
                                  : table.qualifier.compare(use.qualifier, Qt::CaseInsensitive) == 0;
            if (here) shown[k] = placed = true;
        }
        if (!placed && use.qualifier.isEmpty()) ThrowNotSupported(u"DISTINCTROW"_qs);
    }
    if (std::all_of(shown.begin(), shown.end(), [](bool b) { return b; })) return {};
    if (grouped || scope.listHasAggregate || std::none_of(shown.begin(), shown.end(), [](bool b) { return b; }))
        ThrowNotSupported(u"DISTINCTROW"_qs);
    QStringList keys;
    for (std::size_t k = 0; k < count; ++k) {
        if (!shown[k]) continue;
        const TableRef& table = scope.tables[firstTable + k];
        // A subquery has no table name here, and so no rowid to group by.
        if (table.table.isEmpty()) ThrowNotSupported(u"DISTINCTROW"_qs);
        // With A joined to B and only fields of A shown, the query gets GROUP BY on A's rowid: a
        // record of A that joins three of B comes out once.
        keys << QuotedName(table.qualifier) + u".rowid"_qs;
    }
    return keys.join(u", "_qs);
}

const Translator::TableRef* Translator::FindTable(const ColumnUse& use) const {
    // Goes from the innermost scope outwards, so a subquery's own table hides one of the same name
    // outside; within a scope the first match wins. An unqualified field reads schema_ unchecked:
    // the caller must make sure there is one, as IsMoney does.
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
        for (const TableRef& table : scope->tables) {
            if (use.qualifier.isEmpty() ? !table.table.isEmpty() && schema_->ColumnType(table.table, use.column)
                                        : table.qualifier.compare(use.qualifier, Qt::CaseInsensitive) == 0)
                return &table;
        }
    }
    return nullptr;
}

bool Translator::IsMoney(const ColumnUse& use) const {
    if (!schema_) return false;
    const TableRef* table = FindTable(use);
    // A column of a subquery has no declared type to look up, so its sum counts as a sum of
    // numbers.
    if (!table || table->table.isEmpty()) return false;
    const std::optional<QString> type = schema_->ColumnType(table->table, use.column);
    return type && type->trimmed().compare(u"CURRENCY", Qt::CaseInsensitive) == 0;
}

// Each sum of the SELECT becomes a sum of money or of numbers, now that its
// tables are known; the clauses of shape move with the text.
QString Translator::ResolveSums(QString sql, SelectShape* shape, const std::vector<int>& sumItems) {
    const std::vector<PendingSum>& sums = scopes_.back().sums;
    std::vector<bool> money(sums.size());
    for (std::size_t k = 0; k < sums.size(); ++k) {
        money[k] = IsMoney(sums[k].column);
        const QString name = money[k] ? u"hyd_cursum"_qs : u"sum"_qs;
        const qsizetype size = sums[k].marker.size();
        // A marker can occur more than once, because TOP repeats core and the sort expressions.
        // Each search resumes behind the name just written, and the shape is shifted once per
        // replacement, while its offsets still fit the text.
        for (qsizetype at = sql.indexOf(sums[k].marker); at >= 0; at = sql.indexOf(sums[k].marker, at + name.size())) {
            sql.replace(at, size, name);
            if (shape) Shift(*shape, at, name.size() - size);
        }
    }
    if (!shape) return sql;
    // From here on the length of the text is final, so clauses that never came can be set to the
    // end.
    shape->end = int(sql.size());
    if (shape->whereEnd < 0) shape->whereEnd = shape->end;
    if (shape->orderStart < 0) shape->orderStart = shape->end;
    for (int item : sumItems) shape->moneySums.push_back(item >= 0 && money[std::size_t(item)]);
    return sql;
}

// For each item of the select list just read, the pending sum that is the
// whole item, or -1.
std::vector<int> Translator::SumItems() const {
    const Scope& scope = scopes_.back();
    std::vector<int> items;
    items.reserve(scope.items.size());
    for (const ListItem& item : scope.items) {
        int sum = -1;
        // Only an item that is exactly the text of one sum gets its index; a sum with 1 added to
        // it gives -1, and so does not read back as exact money.
        for (std::size_t k = 0; k < scope.sums.size() && sum < 0; ++k)
            if (scope.sums[k].call == item.sql) sum = int(k);
        items.push_back(sum);
    }
    return items;
}

QString Translator::SelectList() {
    QString out = SelectItem();
    while (TakeSymbol(u",")) out += u", "_qs + SelectItem();
    return out;
}

QString Translator::SelectItem() {
    // Used only before Expression is called: a subquery inside the expression pushes a scope of
    // its own, so scopes_.back() is looked up again afterwards.
    Scope& scope = scopes_.back();
    if (TakeSymbol(u"*")) {
        scope.listHasStar = true;
        scope.items.push_back({u"*"_qs, QString()});
        return u"*"_qs;
    }
    if (AtName() && (Peek(1).IsSymbol(u".") || Peek(1).IsSymbol(u"!")) && Peek(2).IsSymbol(u"*")) {
        const QString table = Take().text;
        pos_ += 2;
        // The empty column name still carries the qualifier, which is enough for DistinctRowKeys
        // to count the table as shown.
        scope.listColumns.push_back({table, QString()});
        scope.items.push_back({QuotedName(table) + u".*"_qs, QString()});
        return QuotedName(table) + u".*"_qs;
    }
    const QString value = Expression(Context::Value);
    if (!TakeWord(u"AS")) {
        scopes_.back().items.push_back({value, QString()});
        return value;
    }
    const QString alias = TakeName();
    scopes_.back().items.push_back({value, alias});
    return value + u" AS "_qs + QuotedName(alias);
}

// Commas bind more loosely than joins: each part between them is a whole chain of joins. The
// tables argument may be null; Delete alone passes a list, to learn the names.
QString Translator::From(QStringList* tables) {
    QString out = JoinedTables(tables);
    while (TakeSymbol(u",")) out += u", "_qs + JoinedTables(tables);
    return out;
}

QString Translator::JoinedTables(QStringList* tables) {
    Nesting nesting(*this);
    QString out = TablePrimary(tables);
    for (;;) {
        QString join;
        if (TakeWord(u"INNER")) join = u" INNER JOIN "_qs;
        else if (TakeWord(u"LEFT")) join = u" LEFT JOIN "_qs;
        else if (TakeWord(u"RIGHT")) join = u" RIGHT JOIN "_qs;
        else return out;
        // OUTER is optional after LEFT and RIGHT; after INNER it is left unread, and the test for
        // JOIN then refuses it.
        if (join != u" INNER JOIN ") TakeWord(u"OUTER");
        if (!TakeWord(u"JOIN")) ThrowFromClauseError();
        const QString right = TablePrimary(tables);
        if (!TakeWord(u"ON")) ThrowFromClauseError();
        out += join + right + u" ON "_qs + Expression(Context::Condition);
    }
}

QString Translator::TablePrimary(QStringList* tables) {
    if (TakeSymbol(u"(")) {
        // Joins in parentheses add their tables to the current scope, where the outer clauses can
        // reach them. A subquery keeps its tables in a scope that is gone when Select returns, and
        // leaves only its alias.
        const bool subquery = Peek().IsWord(u"SELECT");
        const QString inner = subquery ? Select() : JoinedTables(tables);
        if (!TakeSymbol(u")")) ThrowFromClauseError();
        if (!subquery) return u'(' + inner + u')';
        const QString alias = OptionalAlias();
        if (!scopes_.empty()) scopes_.back().tables.push_back({QString(), alias});
        return u'(' + inner + u')' + (alias.isEmpty() ? QString() : u" AS "_qs + QuotedName(alias));
    }
    if (!AtName()) ThrowFromClauseError();
    const QString table = Take().text;
    if (tables) tables->append(table);
    const QString alias = OptionalAlias();
    // Delete reads its FROM clause without having pushed a scope, hence the test. A table without
    // an alias is reached by its own name.
    if (!scopes_.empty()) scopes_.back().tables.push_back({table, alias.isEmpty() ? table : alias});
    return QuotedName(table) + (alias.isEmpty() ? QString() : u" AS "_qs + QuotedName(alias));
}

QString Translator::OptionalAlias() {
    if (TakeWord(u"AS")) return TakeName();
    if (AtName()) return Take().text;
    return {};
}

std::vector<Translator::OrderTerm> Translator::OrderList() {
    std::vector<OrderTerm> terms;
    do {
        // A position or an alias of the select list: the sort of TOP's ties
        // needs the expression itself.
        const Token first = Peek();
        // Looked at before Expression consumes the tokens: only a term made of one token can be a
        // position or an alias, so "2 + 1" or "a + b" is taken as an expression.
        const bool alone = Peek(1).IsSymbol(u",") || Peek(1).IsWord(u"ASC") || Peek(1).IsWord(u"DESC") ||
                           Peek(1).IsSymbol(u";") || Peek(1).IsSymbol(u")") || Peek(1).kind == TokenKind::End;
        OrderTerm term;
        // Both start out equal. The ORDER BY clause keeps sql as written, while window, which goes
        // into the OVER clause, is replaced by the item's expression where the term only points at
        // one.
        term.sql = term.window = Expression(Context::Value);
        const std::vector<ListItem>& items = scopes_.back().items;
        if (alone && first.kind == TokenKind::Number) {
            bool whole = false;
            const qulonglong position = first.text.toULongLong(&whole);
            // Positions count from 1: ORDER BY 2 takes items[1]. A number outside the list is left
            // as it is.
            if (whole && position >= 1 && position <= items.size()) term.window = items[position - 1].sql;
        } else if (alone && (first.kind == TokenKind::Name || first.kind == TokenKind::Word)) {
            for (const ListItem& item : items)
                if (!item.alias.isEmpty() && item.alias.compare(first.text, Qt::CaseInsensitive) == 0) term.window = item.sql;
        }
        term.descending = TakeWord(u"DESC");
        if (!term.descending) TakeWord(u"ASC");
        terms.push_back(term);
    } while (TakeSymbol(u","));
    return terms;
}

QString Translator::ValueList() {
    QString out = Expression(Context::Value);
    while (TakeSymbol(u",")) out += u", "_qs + Expression(Context::Value);
    return out;
}

QString Translator::Insert() {
    ExpectWord(u"INSERT");
    ExpectWord(u"INTO");
    QString out = u"INSERT INTO "_qs + QuotedName(TakeName());
    if (TakeSymbol(u"(")) {
        QStringList columns;
        do {
            // A qualified column keeps only its last part, so T.f is listed as f.
            QString column = TakeName();
            while (TakeSymbol(u".") || TakeSymbol(u"!")) column = TakeName();
            columns << QuotedName(column);
        } while (TakeSymbol(u","));
        ExpectSymbol(u")");
        out += u" ("_qs + columns.join(u", "_qs) + u')';
    }
    // The rows of a SELECT follow directly, without VALUES; that SELECT opens its own scope.
    if (Peek().IsWord(u"SELECT")) return out + u' ' + Select();
    ExpectWord(u"VALUES");
    ExpectSymbol(u"(");
    out += u" VALUES ("_qs + ValueList() + u')';
    ExpectSymbol(u")");
    return out;
}

QString Translator::Update() {
    ExpectWord(u"UPDATE");
    QString out = u"UPDATE "_qs + QuotedName(TakeName());
    ExpectWord(u"SET");
    QStringList assignments;
    do {
        // SQLite names the column alone where Jet writes "T.[f]".
        QString column = TakeName();
        while (TakeSymbol(u".") || TakeSymbol(u"!")) column = TakeName();
        ExpectSymbol(u"=");
        assignments << QuotedName(column) + u" = "_qs + Expression(Context::Value);
    } while (TakeSymbol(u","));
    out += u" SET "_qs + assignments.join(u", "_qs);
    if (TakeWord(u"WHERE")) out += u" WHERE "_qs + Expression(Context::Condition);
    return out;
}

QString Translator::Delete() {
    ExpectWord(u"DELETE");
    // Jet names fields or "T.*" before FROM; only the table of "T.*" matters.
    QString target;
    while (!Peek().IsWord(u"FROM")) {
        if (TakeSymbol(u"*")) {
            // A star needs a comma behind it unless FROM comes next, so "DELETE * FROM T" passes
            // with target still empty.
            if (!Peek().IsWord(u"FROM")) ExpectSymbol(u",");
            continue;
        }
        const QString name = TakeName();
        if (TakeSymbol(u".") || TakeSymbol(u"!")) {
            // With several "T.*" the last one decides; single fields are read and dropped, since
            // whole rows are deleted.
            if (TakeSymbol(u"*")) target = name;
            else TakeName();
        }
        if (!Peek().IsWord(u"FROM")) ExpectSymbol(u",");
    }
    ExpectWord(u"FROM");
    QStringList tables;
    const QString from = From(&tables);
    const QString where = TakeWord(u"WHERE") ? Expression(Context::Condition) : QString();
    const QString condition = where.isEmpty() ? QString() : u" WHERE "_qs + where;
    // Comparing the text as well as the count rules out an alias, parentheses or an added
    // subquery, none of which fit the plain form of DELETE.
    if (tables.size() == 1 && from == QuotedName(tables.first())) return u"DELETE FROM "_qs + from + condition;
    // Several tables: delete the rows of the named one that the joined rows select.
    if (target.isEmpty() || !tables.contains(target)) ThrowFromClauseError();
    // DELETE A.* FROM A INNER JOIN B becomes a DELETE on A whose rowid is among those the join
    // selects. A row of A that joins several of B is listed several times but deleted once.
    return u"DELETE FROM "_qs + QuotedName(target) + u" WHERE rowid IN (SELECT "_qs + QuotedName(target) +
           u".rowid FROM "_qs + from + condition + u')';
}

}  // namespace dao::jet
