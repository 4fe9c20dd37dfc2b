/*
 * Opens windows by name through a registry and checks, for each OpenKind, whether a window is made
 * or reused and which presets reach it. The fixture registers one class whose double records every
 * creation: seenAtLoad gathers the presets found at load across windows, while state holds the
 * present ones by order of creation. A test may replace windowClass.make to supply its own window,
 * and must do so before the Open that needs it.
 */
#include "EngineFixture.h"

#include "data/ui/WindowRegistry.h"
#include "platform/Installable.h"
#include "support/WindowDoubles.h"

using data::Instance;
using data::OpenKind;
using data::Preset;

namespace {

const QString kName = QStringLiteral("frmAnaPalazzina");
const Preset kAll{QStringLiteral("IdPalazzina"), QStringLiteral("*")};
const Preset kOne{QStringLiteral("IdPalazzina"), QStringLiteral("3")};

// A registry of its own for each test, with one window class registered.
class WindowRegistryTest : public EngineTest {
protected:
    WindowRegistryTest() { registry.Register(kName, windowClass.Class()); }
    ~WindowRegistryTest() override {
        // Frees the windows while the registry still exists, since members go after this body; a
        // slot with no window gives null, which delete accepts.
        for (QWidget* window : {registry.Loaded(kName), registry.Loaded(kName, Instance::Second)}) delete window;
    }

    data::WindowRegistry registry;
    // Declared after the registry, so it is destroyed before the object it points to.
    const platform::Installation<data::WindowRegistry> installed{data::SetWindows, &registry};
    WindowClassDouble windowClass;
};

TEST_F(WindowRegistryTest, OpenOrFocusPresetsOnlyAWindowNotLoaded) {
    EXPECT_TRUE(registry.Open(kName, OpenKind::OpenOrFocus, {kAll}));
    QWidget* window = registry.Loaded(kName);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(windowClass.seenAtLoad, QList<Preset>({kAll}));

    // Open again: brought to the front, its filter kept.
    EXPECT_TRUE(registry.Open(kName, OpenKind::OpenOrFocus, {kOne}));
    EXPECT_EQ(registry.Loaded(kName), window);
    EXPECT_EQ(windowClass.created, 1);
    // The second call's kOne is dropped: a loaded window keeps kAll.
    EXPECT_EQ(windowClass.state[0].presets, QList<Preset>({kAll}));

    // Closed and opened again: a new load with the presets.
    delete window;
    // Deleting the window empties its slot, so the next Open can't return a dead pointer.
    EXPECT_EQ(registry.Loaded(kName), nullptr);
    registry.Open(kName, OpenKind::OpenOrFocus, {kOne});
    EXPECT_EQ(windowClass.created, 2);
    EXPECT_EQ(windowClass.seenAtLoad, QList<Preset>({kAll, kOne}));
}

TEST_F(WindowRegistryTest, ShowDirectWritesThePresetsAlsoOnALoadedWindow) {
    registry.Open(kName, OpenKind::ShowDirect);
    QWidget* window = registry.Loaded(kName);
    // Unlike OpenOrFocus, this kind writes kOne into the window already loaded, without creating
    // another.
    registry.Open(kName, OpenKind::ShowDirect, {kOne});
    EXPECT_EQ(registry.Loaded(kName), window);
    EXPECT_EQ(windowClass.created, 1);
    EXPECT_EQ(windowClass.state[0].presets, QList<Preset>({kOne}));
}

TEST_F(WindowRegistryTest, SecondInstanceLivesBesideTheDefaultOne) {
    registry.Open(kName, OpenKind::OpenOrFocus, {kAll});
    registry.Open(kName, OpenKind::SecondInstance, {kOne});
    QWidget* second = registry.Loaded(kName, Instance::Second);
    ASSERT_TRUE(second);
    EXPECT_NE(second, registry.Loaded(kName));
    // Index 0 is the default window and 1 the second one; each keeps its own presets.
    EXPECT_EQ(windowClass.state[1].presets, QList<Preset>({kOne}));
    EXPECT_EQ(windowClass.state[0].presets, QList<Preset>({kAll}));

    // The second slot is reused as well, so the count of created windows stays at 2.
    registry.Open(kName, OpenKind::SecondInstance, {kAll});
    EXPECT_EQ(registry.Loaded(kName, Instance::Second), second);
    EXPECT_EQ(windowClass.created, 2);
}

TEST_F(WindowRegistryTest, NewEachTimeMakesAFurtherWindowAtEveryCall) {
    QList<QWidget*> made;
    windowClass.make = [&made] {
        // Pointers are kept here because the fixture's destructor frees only the default and
        // second windows; these are deleted at the end of the test.
        made.append(new data::ChildForm);
        return made.last();
    };
    registry.Open(kName, OpenKind::NewEachTime, {kAll});
    registry.Open(kName, OpenKind::NewEachTime, {kAll});
    ASSERT_EQ(made.size(), 2);
    EXPECT_NE(made[0], made[1]);
    EXPECT_TRUE(made[0]->isVisible() && made[1]->isVisible());
    qDeleteAll(made);
}

TEST_F(WindowRegistryTest, ModalWindowsRunAndGoAndOnlyOneKindReopensTheCondominium) {
    int shown = 0;
    // Turns null when the window is destroyed, which shows below that a modal window is gone once
    // Open returns.
    QPointer<QWidget> last;
    windowClass.make = [&] {
        last = new ModalDouble(shown);
        return last.data();
    };
    registry.Open(kName, OpenKind::Modal, {kAll});
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(last.isNull());
    EXPECT_EQ(windowClass.seenAtLoad, QList<Preset>({kAll}));
    EXPECT_EQ(main.reopenings, 0);

    registry.Open(kName, OpenKind::ModalThenOpenUltimoCondominio);
    // The count of reopenings stays 0 after plain Modal and rises to 1 only with this kind.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(main.reopenings, 1);
}

TEST_F(WindowRegistryTest, CriteriaGoToTheDataWindowItselfAndNamesIgnoreCase) {
    windowClass.make = [] { return new TestWindow; };
    const Preset criteria{data::kDataFindFirstCriteria, QStringLiteral("[Id Palazzina] = 3")};
    EXPECT_TRUE(registry.Open(kName.toUpper(), OpenKind::ShowDirect, {kAll, criteria}));
    auto* window = dynamic_cast<data::DataForm*>(registry.Loaded(QStringLiteral("frmanapalazzina")));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->DataFindFirstCriteria, "[Id Palazzina] = 3");
    // The criteria went to the form's own member, so only kAll is left among the presets.
    EXPECT_EQ(windowClass.state[0].presets, QList<Preset>({kAll}));
}

TEST_F(WindowRegistryTest, UnregisteredNamesOpenNothingAndChangesAreAnnounced) {
    int changed = 0;
    QObject::connect(&registry, &data::WindowRegistry::Changed, [&changed] { ++changed; });
    EXPECT_FALSE(registry.Open(QStringLiteral("frmAnaScala"), OpenKind::OpenOrFocus));
    EXPECT_FALSE(registry.IsRegistered(QStringLiteral("frmAnaScala")));
    registry.Register(QStringLiteral("frmAnaScala"), windowClass.Class());
    EXPECT_TRUE(registry.IsRegistered(QStringLiteral("FRMANASCALA")));
    registry.Unregister(QStringLiteral("frmAnaScala"));
    EXPECT_FALSE(registry.IsRegistered(QStringLiteral("frmAnaScala")));
    // Register and Unregister announce one change each, 1 + 1 = 2; the refused Open adds none.
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(windowClass.created, 0);
}

}  // namespace
