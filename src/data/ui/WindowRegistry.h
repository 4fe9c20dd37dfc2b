#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;

// The program's windows by name. Each subsystem registers its window classes
// when it is installed; the menus, the tree links and the windows' own buttons
// open them by name, so that no window needs to know another's class and
// nothing below the shell links the shell.
namespace data {

// How a window is opened.
enum class OpenKind {
    // The default instance: brought to the front when loaded (keeping its
    // filters), otherwise shown with the presets.
    OpenOrFocus,
    // The default instance: the presets written, then shown and brought to
    // the front whether or not it was loaded.
    ShowDirect,
    // A second instance that the program keeps beside the default one:
    // brought to the front when loaded, otherwise shown with the presets.
    SecondInstance,
    // A new instance with the presets, shown modally; the caller goes on when it closed.
    Modal,
    // As Modal, then the current condominium is established again (the window
    // may have changed the data folder or recreated condominiums).
    ModalThenOpenUltimoCondominio,
    // A further instance at every call.
    NewEachTime,
};

// Which of a window class's instances a preset is meant for.
enum class Instance { Default, Second };

// A public variable set before a window is shown: its name and value.
struct Preset {
    QString Name;
    QVariant Value;
    friend bool operator==(const Preset&, const Preset&) = default;
};
using Presets = QList<Preset>;

// The criteria a data window finds on its next activation; a preset of this
// name goes to the window object itself (made when needed), not to its state.
inline const QString kDataFindFirstCriteria = QStringLiteral("DataFindFirstCriteria");

// What the registry knows of a window class.
struct WindowClass {
    // Makes an instance; it reads its presets from its state while it loads.
    // A class that opens a further instance at every call may refuse one
    // (after telling the user why) by returning none.
    std::function<QWidget*(Instance)> Create;
    // Writes a preset into the state object of an instance; false for a name
    // the window does not have. May be empty for a window without presets.
    std::function<bool(Instance, const Preset&)> SetPreset;
    // Reads the state variable a preset names, as it stands; none for a name
    // the window does not have. With it, a loaded window that is shown with a
    // find gets its state back when its user gives the find up. May be empty.
    std::function<std::optional<QVariant>(Instance, const QString&)> GetPreset = {};
};

// A window shown modally: it runs its own modal loop and returns when closed.
class ModalForm {
public:
    virtual ~ModalForm() = default;
    virtual void ShowModal() = 0;
};

class WindowRegistry : public QObject {
    Q_OBJECT
public:
    // Registers a window class under its name (letter case ignored), replacing one of that name.
    void Register(const QString& name, WindowClass windowClass);
    void Unregister(const QString& name);
    bool IsRegistered(const QString& name) const;
    // Every registered name as it was registered, sorted.
    QStringList Names() const;

    // Opens the window as the kind says; false (nothing opened) when no
    // window of that name is registered.
    bool Open(const QString& name, OpenKind kind, const Presets& presets = {});

    // The loaded instance of a window, none when it is not loaded.
    QWidget* Loaded(const QString& name, Instance which = Instance::Default) const;

signals:
    // A window class was registered or unregistered.
    void Changed();

private:
    struct Entry {
        QString name;
        WindowClass windowClass;
        QPointer<QWidget> instances[2];
    };

    Entry* Find(const QString& name);
    QWidget* InstanceOf(Entry& entry, Instance which);
    void WriteState(Entry& entry, Instance which, const Presets& presets) const;
    // The state variables the presets name, as they stand in the instance.
    Presets StateOf(const Entry& entry, Instance which, const Presets& presets) const;
    // The find of the presets; `putBack` writes the window's earlier state
    // again should its user give the find up.
    void WriteCriteria(QWidget& window, const Presets& presets, std::function<void()> putBack = {}) const;
    void OpenModal(Entry& entry, const Presets& presets, bool reopen) const;

    QHash<QString, Entry> entries_;
};

// The registry in use; the program's own unless a test installs another.
WindowRegistry& Windows();
// Installs a registry (nullptr goes back to the program's) and returns the previous one.
WindowRegistry* SetWindows(WindowRegistry* registry);

}  // namespace data
