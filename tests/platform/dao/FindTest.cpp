#include "DaoFixture.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>

// Finds over a few hundred records whose names repeat in other cases and are
// sometimes missing, in orders where equal names tie: each find must give the
// record the record set itself reaches first (or last) in its own order.
namespace {

constexpr int kRecords = 300;

// The name of the i-th record added: the same few names, spelled in several cases, and Null.
std::optional<QString> NameOf(int i) {
    static const char* const names[] = {"Borgo", "borgo", "Cedri", nullptr, "BORGO", "cedri nord", "Àurora", "àurora"};
    const char* name = names[(i * 7) % 8];
    if (!name) return std::nullopt;
    return QString::fromUtf8(name);
}

struct Record {
    long id;
    std::optional<QString> name;
    long number;
};

struct Criteria {
    const char* label;
    const char* text;
    std::function<bool(const Record&)> meets;
};

void PrintTo(const Criteria& c, std::ostream* out) { *out << c.label; }

bool NamedAs(const Record& r, const char* name) {
    return r.name && r.name->compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0;
}

const Criteria kCriteria[] = {
    {"EqualTextInAnyCase", "[Nome] = 'borgo'", [](const Record& r) { return NamedAs(r, "borgo"); }},
    {"AccentedText", "[Nome] = 'àurora'", [](const Record& r) { return NamedAs(r, "àurora"); }},
    {"LikePattern", "[Nome] Like 'c*'",
     [](const Record& r) { return r.name && r.name->startsWith(QLatin1String("c"), Qt::CaseInsensitive); }},
    {"NullText", "[Nome] Is Null", [](const Record& r) { return !r.name; }},
    {"DifferentTextLeavesNullOut", "[Nome] <> 'borgo'", [](const Record& r) { return r.name && !NamedAs(r, "borgo"); }},
    {"TextAndNumber", "[Nome] = 'cedri' AND [Numero] > 150",
     [](const Record& r) { return NamedAs(r, "cedri") && r.number > 150; }},
    // The counter narrows the rows SQLite reads: found by key rather than in order.
    {"CounterAndText", "[Id Condominio] > 150 AND [Nome] = 'borgo'",
     [](const Record& r) { return r.id > 150 && NamedAs(r, "borgo"); }},
    {"NoRecord", "[Nome] = 'Nessuno'", [](const Record&) { return false; }},
};

struct Order {
    const char* label;
    const char* source;
};

void PrintTo(const Order& c, std::ostream* out) { *out << c.label; }

const Order kOrders[] = {
    {"ByCounter", "SELECT * FROM [Condominio] ORDER BY [Id Condominio]"},
    {"ByCounterDescending", "SELECT * FROM [Condominio] ORDER BY [Id Condominio] DESC"},
    {"ByNameWithTies", "SELECT * FROM [Condominio] ORDER BY [Nome]"},
    {"ByNameDescendingThenNumber", "SELECT * FROM [Condominio] ORDER BY [Nome] DESC, [Numero]"},
    {"ByNumberOfSome", "SELECT * FROM [Condominio] WHERE [Numero] >= 40 ORDER BY [Numero]"},
    {"TableOrder", "Condominio"},
};

class FindInOrder : public DaoFixture, public ::testing::WithParamInterface<std::tuple<Order, Criteria>> {
protected:
    void SetUp() override {
        DaoFixture::SetUp();
        // The numbers are a shuffle of the counters, so an order by number is no order by counter.
        workspace_.BeginTrans();
        auto rs = db_->OpenRecordset("Condominio");
        for (int i = 0; i < kRecords; ++i) {
            rs->AddNew();
            if (const auto name = NameOf(i)) rs->setValue("Nome", *name);
            rs->setValue("Numero", (i * 37) % kRecords);
            rs->Update();
        }
        workspace_.CommitTrans();
    }

    static Record Current(dao::Recordset& rs) {
        const dao::Variant name = rs.Value("Nome");
        return {rs.Value("Id Condominio").toLong(), name.isNull() ? std::nullopt : std::optional<QString>(name.toString()),
                rs.Value("Numero").toLong()};
    }

    // The counters of the records that meet the criteria, in the record set's own order.
    static QList<long> Expected(dao::Recordset& rs, const Criteria& criteria) {
        auto walk = rs.Clone();
        QList<long> ids;
        for (walk->MoveFirst(); !walk->Eof(); walk->MoveNext())
            if (criteria.meets(Current(*walk))) ids << walk->Value("Id Condominio").toLong();
        return ids;
    }

    // The counters a find and its repetitions reach, until nothing more matches.
    static QList<long> Reached(dao::Recordset& rs, const Criteria& criteria, bool forward) {
        QList<long> ids;
        forward ? rs.FindFirst(criteria.text) : rs.FindLast(criteria.text);
        while (!rs.NoMatch()) {
            ids << rs.Value("Id Condominio").toLong();
            forward ? rs.FindNext(criteria.text) : rs.FindPrevious(criteria.text);
        }
        return ids;
    }
};

TEST_P(FindInOrder, FindsFollowTheRecordSetsOwnOrder) {
    const auto& [order, criteria] = GetParam();
    // The first find runs on a record set still reading its rows.
    auto rs = db_->OpenRecordset(order.source);
    rs->FindFirst(criteria.text);
    const std::optional<long> first = rs->NoMatch() ? std::nullopt : std::optional<long>(rs->Value("Id Condominio").toLong());
    QList<long> expected = Expected(*rs, criteria);
    ASSERT_EQ(first, expected.isEmpty() ? std::nullopt : std::optional<long>(expected.front()));

    EXPECT_EQ(Reached(*rs, criteria, true), expected);
    QList<long> backwards = Reached(*rs, criteria, false);
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(backwards, expected);
    if (expected.isEmpty()) return;

    // A record deleted through the record set keeps its place and is found no more.
    rs->FindFirst(criteria.text);
    rs->Delete();
    expected.removeFirst();
    EXPECT_EQ(Reached(*rs, criteria, true), expected);
    backwards = Reached(*rs, criteria, false);
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(backwards, expected);
}

INSTANTIATE_TEST_SUITE_P(Finds, FindInOrder, ::testing::Combine(::testing::ValuesIn(kOrders), ::testing::ValuesIn(kCriteria)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
                         });

}  // namespace
