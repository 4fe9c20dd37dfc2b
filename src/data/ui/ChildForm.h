#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// The contract of every child window of the main window: the data windows, the
// report windows, the tree windows and the main-menu panel.
namespace data {

class ChildForm : public QWidget {
    Q_OBJECT
public:
    explicit ChildForm(QWidget* parent = nullptr);
    ~ChildForm() override;

    // Text of status panel 1 while this window is not active: saved when it
    // loses the activation, written back when it regains it.
    QString StatusBar_Msg;
    // Set when the user confirmed a save while leaving a changed record; the
    // unload step then runs the window's DataUpdateAfter. Never set on windows
    // without data.
    bool QueryUnload_SavePlus = false;

    // The window's own changes to the main window's menus, called by the main
    // window's Menu_Activate after it has set them for this window.
    virtual void Menu_Activate() {}

    // Runs the window's Form_Load the first time it is called, never again:
    // the main window calls it each time it shows the window, before the
    // window shows.
    void Load();
    bool IsLoaded() const { return loaded_; }
    // What the main window calls when the window becomes, or stops being, its
    // active child, and when the program asks every window before it closes.
    // No failure leaves them: whatever the window's own steps did not trap goes
    // to the program's error handler under the window's caption (Riprova runs
    // the whole activation again), and a close request that failed does not
    // keep the window open.
    void Activate();
    void Deactivate();
    bool QueryUnload();

    // Called by the main window when this window becomes its active child
    // (another child, or none, was active before) and when it stops being it.
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    // A close request of this window or of the program: true refuses it.
    virtual bool Form_QueryUnload() { return false; }
    // The window closes for good; the default runs the common unload step.
    virtual void Form_Unload();
    // Closes the window (its frame in the main window, when it has one) after
    // its Form_QueryUnload has already agreed, without asking again: the
    // program's shut-down asks every window before it unloads any.
    bool CloseAgreed();
    // Closes the window as its close box would, frame included, asking
    // Form_QueryUnload first; closing the window alone left its empty frame.
    bool CloseWindow();

    // A window of fixed size in a fixed border: the main window frames it
    // without minimise or maximise box and never maximises it.
    virtual bool FixedBorder() const { return false; }
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    // The control that has the focus in this window, or had it last; none when
    // no control of the window ever had it. A grid being typed in is the active
    // control while its cell editor has the focus. Tests may set it.
    QWidget* ActiveControl() const;
    void setActiveControl(QWidget* control);
    // A window shown for the first time takes the keys on its first control in
    // tab order that can have them, unless its load chose a shown control.
    void FocusFirstControl();
    // The window's mouse pointer: 11 the hourglass, 0 the default.
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);

protected:
    // What the window does once, when it is first shown.
    virtual void Form_Load() {}
    // A close asks Form_QueryUnload, then runs Form_Unload.
    void closeEvent(QCloseEvent* event) override;

private:
    void Guarded(const QString& procedure, const std::function<void()>& body);

    int mousePointer_ = 0;
    QPointer<QWidget> activeOverride_;
    bool agreed_ = false;
    bool loaded_ = false;
};

}  // namespace data
