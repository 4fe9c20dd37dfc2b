#include "DaoFixture.h"

#include "platform/ObjectPtr.h"

#include <utility>

namespace {

using RecordsetPtr = DaoFixture;

// What a use of the handle raises: number, text and source, or 0 for none.
platform::RunTimeError Raised(const std::function<void()>& use) {
    try {
        use();
    } catch (const platform::RunTimeError& e) {
        return e;
    }
    return platform::RunTimeError(0, QString(), QString());
}

// A record set never opened, one moved out of its variable and one reset
// raise 91 at their first use, through -> and * alike, as the run time
// answers an object variable that was never set; the one opened works.
TEST_F(RecordsetPtr, AHandleWithNoRecordSetRaises91AtItsUse) {
    dao::RecordsetPtr opened = db_->OpenRecordset("Condominio");
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->Eof());

    dao::RecordsetPtr never;
    dao::RecordsetPtr moved = std::move(opened);
    dao::RecordsetPtr reset = db_->OpenRecordset("Palazzina");
    reset.reset();
    EXPECT_TRUE(moved);
    EXPECT_FALSE(moved->Eof());
    for (dao::RecordsetPtr* empty : {&never, &opened, &reset}) {
        EXPECT_FALSE(*empty);
        EXPECT_EQ(empty->get(), nullptr);
        for (const auto& use : std::initializer_list<std::function<void()>>{
                 [&] { (*empty)->MoveNext(); }, [&] { (void)(**empty).Eof(); }}) {
            const platform::RunTimeError error = Raised(use);
            EXPECT_EQ(error.Number(), 91);
            EXPECT_EQ(error.Description(), QString("Variabile oggetto o variabile del blocco With non impostata"));
            EXPECT_EQ(error.Source(), QString("Hydrova"));
        }
    }
}

}  // namespace
