#include "SupplierFixture.h"

#include "registry/suppliers/SupplierRemoval.h"

namespace {

using registry::suppliers::DataDeleteBefore_Fornitore;
using registry::suppliers::Removal;

struct RemovalCase {
    const char* name;
    bool linkedElsewhere;
    Removal result;
};

void PrintTo(const RemovalCase& c, std::ostream* out) { *out << c.name; }

class SupplierRemovalTest : public SupplierTest, public ::testing::WithParamInterface<RemovalCase> {};

// The link to the current condominium always goes; the supplier row goes only
// with its last link, and the other condominium's link is never touched.
TEST_P(SupplierRemovalTest, TheSupplierGoesWithItsLastLink) {
    const QString id = addSupplier(7, QStringLiteral("Acque Srl"), {condominio});
    if (GetParam().linkedElsewhere) link(altro, id);
    const QString untouched = addSupplier(8, QStringLiteral("Gas Spa"), {condominio, altro});

    EXPECT_EQ(DataDeleteBefore_Fornitore(id), GetParam().result);
    EXPECT_EQ(links(id, condominio), 0);
    EXPECT_EQ(links(id, altro), GetParam().linkedElsewhere ? 1 : 0);
    EXPECT_EQ(exists(id), GetParam().linkedElsewhere);
    EXPECT_EQ(links(untouched), 2);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Links, SupplierRemovalTest,
                         ::testing::Values(RemovalCase{"LinkedHereAndElsewhere", true, Removal::LinkRemoved},
                                           RemovalCase{"LinkedOnlyHere", false, Removal::SupplierRemoved}),
                         [](const auto& info) { return std::string(info.param.name); });

// The supplier's row refuses to go after its link went: the link comes back,
// the failure is reported once under the procedure's name.
TEST_F(SupplierTest, AFailureBetweenTheTwoDeletesRollsBothBack) {
    const QString id = addSupplier(7, QStringLiteral("Acque Srl"), {condominio});
    database.db().connection().exec(QStringLiteral(
        "CREATE TRIGGER [refuse] BEFORE DELETE ON [Ana_Fornitore] BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    dialogs.answer(dialogs::Answer::Abort);

    EXPECT_EQ(DataDeleteBefore_Fornitore(id), Removal::Failed);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().contains(QStringLiteral("DataDeleteBefore_Fornitore")));
    EXPECT_EQ(links(id, condominio), 1);
    EXPECT_TRUE(exists(id));
    EXPECT_EQ(database.db().connection().transactionDepth(), 0);
}

}  // namespace
