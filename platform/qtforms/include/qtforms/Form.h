// The forms life cycle on Qt widgets: default instance, Initialize, Load, Show, Activate,
// Resize, QueryUnload and Unload, and the Forms collection in load order.
//
//   class Mdl_CubeForm : public Form, public DefaultInstance<Mdl_CubeForm> {
//   public:
//       Mdl_CubeForm() : Form("Mdl_CubeForm") {}
//   protected:
//       void CreateControls() override; void Form_Load() override; ...
//   };
//   Mdl_CubeForm::Instance().Show();
//
// Forms live on the heap: Unload deletes them (deferred) and resets the default instance.
#pragma once

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace ui {
int RunModal(QDialog& dialog);
}

// The unload modes handed to Form_QueryUnload.
constexpr int16_t vbFormControlMenu = 0; // closed by the user
constexpr int16_t vbFormCode = 1;        // Unload from code
constexpr int16_t vbAppWindows = 2;      // the session ends
constexpr int16_t vbAppTaskManager = 3;  // the process is asked to terminate

class FormBase {
public:
    virtual ~FormBase();
    FormBase(const FormBase&) = delete;
    FormBase& operator=(const FormBase&) = delete;

    // The given form name ("MainWindow", "ScheduleForm"), also the widget's objectName.
    const QString& Name() const { return name_; }
    virtual QWidget* Widget() = 0;
    bool Loaded() const { return loaded_; }

    // CreateControls then Form_Load, once.
    void Load();
    // QueryUnload (mode 1), Form_Unload, hide, delete later. False when cancelled.
    bool Unload();
    // Unload with a given mode; ask = false skips QueryUnload (already asked).
    bool UnloadWithMode(int16_t mode, bool ask = true);
    // Asks Form_QueryUnload; true when the form may go.
    bool QueryUnload(int16_t mode);

    // Called by the factory right after construction.
    void Initialize() { Form_Initialize(); }

    // With key preview the form's Form_KeyDown, Form_KeyUp and Form_KeyPress see every key of
    // its window before the focused control; setting the code to 0 swallows the key.
    void SetKeyPreview(bool on);
    bool KeyPreview() const { return keyFilter_ != nullptr; }

protected:
    explicit FormBase(const QString& name);

    virtual void Form_Initialize() {}
    virtual void CreateControls() {}
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
        (void)Cancel;
        (void)UnloadMode;
    }
    virtual void Form_Unload(int16_t& Cancel) { (void)Cancel; }
    virtual void Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
        (void)KeyCode;
        (void)Shift;
    }
    virtual void Form_KeyUp(int16_t& KeyCode, int16_t Shift) {
        (void)KeyCode;
        (void)Shift;
    }
    virtual void Form_KeyPress(int32_t& KeyAscii) { (void)KeyAscii; }

    // For FormT's event handlers.
    bool HandleClose(); // closeEvent: true to accept
    // The given button drawn as the default while the focus is on no button, and none drawn
    // when there is none, so the button drawn is the one Enter presses (a focused push button
    // takes the look and the key).
    static void DrawDefaultButton(QWidget& form, QAbstractButton* defaultButton);
    bool Unloading() const { return unloading_; }
    void NotifyActivate() { Form_Activate(); }
    void NotifyResize() {
        if (loaded_)
            Form_Resize();
    }

private:
    template <class> friend class DefaultInstance;
    friend class FormKeyFilter;
    QString name_;
    bool loaded_ = false;
    bool unloading_ = false;
    bool inUnloadHandlers_ = false;
    std::function<void()> resetDefault_;
    std::unique_ptr<QObject> keyFilter_;
};

template <class QtBase> class FormT : public QtBase, public FormBase {
    static_assert(std::is_base_of_v<QWidget, QtBase>);

public:
    explicit FormT(const QString& name, QWidget* parent = nullptr)
        : QtBase(parent), FormBase(name) {
        this->setObjectName(name);
    }
    QWidget* Widget() override { return this; }

    // Modeless; with an owner it is a separate window kept above the owner.
    void Show(QWidget* owner = nullptr) {
        Load();
        if (owner && this->parentWidget() != owner)
            this->setParent(owner, this->windowFlags() | Qt::Window);
        // A window shown anew comes up on top; one already shown is brought forward. Either
        // way it becomes the active window and takes the keys, as a form that is shown does.
        if (this->isVisible())
            this->raise();
        else
            this->show();
        this->activateWindow();
    }

    // Modal, through ui::RunModal; returns its code.
    int ShowModal(QWidget* owner = nullptr) requires std::is_base_of_v<QDialog, QtBase> {
        Load();
        if (owner && this->parentWidget() != owner)
            this->setParent(owner, this->windowFlags() | Qt::Dialog);
        this->setWindowModality(Qt::ApplicationModal);
        return ui::RunModal(*this);
    }

    // Topmost windows stay above the others. Changing the flag hides a shown window, so it is
    // shown again.
    void SetTopmost(bool on) {
        bool shown = this->isVisible();
        this->setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (shown)
            this->show();
    }
    bool Topmost() const { return this->windowFlags() & Qt::WindowStaysOnTopHint; }

    // Esc presses the cancel button, Enter the default button; without them nothing closes.
    void SetCancelButton(QAbstractButton* b) { cancelButton_ = b; }
    void SetDefaultButton(QAbstractButton* b) {
        defaultButton_ = b;
        if constexpr (std::is_base_of_v<QDialog, QtBase>)
            DrawDefaultButton(*this, b);
    }
    QAbstractButton* DefaultButton() const { return defaultButton_; }

    // Before the dialog would make its first button the default as it shows.
    void setVisible(bool visible) override {
        if constexpr (std::is_base_of_v<QDialog, QtBase>)
            if (visible)
                DrawDefaultButton(*this, defaultButton_);
        QtBase::setVisible(visible);
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowActivate)
            NotifyActivate();
        return QtBase::event(e);
    }
    void resizeEvent(QResizeEvent* e) override {
        QtBase::resizeEvent(e);
        NotifyResize();
    }
    void closeEvent(QCloseEvent* e) override {
        if (HandleClose())
            e->accept();
        else
            e->ignore();
    }
    void keyPressEvent(QKeyEvent* e) override {
        const bool plain = e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
        if constexpr (std::is_base_of_v<QDialog, QtBase>) {
            int k = e->key();
            if (plain) {
                if (k == Qt::Key_Escape) {
                    if (cancelButton_ && cancelButton_->isEnabled())
                        cancelButton_->click();
                    return;
                }
                if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                    if (defaultButton_ && defaultButton_->isEnabled())
                        defaultButton_->click();
                    return;
                }
            }
            // QDialog would reject on Esc and press its own default on Enter.
            QWidget::keyPressEvent(e);
        } else {
            QtBase::keyPressEvent(e);
        }
    }

private:
    QPointer<QAbstractButton> cancelButton_, defaultButton_;
};

using Form = FormT<QDialog>;

// The default instance of a form class: created on demand, reset when the form unloads.
template <class Derived> class DefaultInstance {
public:
    static Derived& Instance() {
        if (!instance_) {
            Derived* f = new Derived();
            instance_ = f;
            static_cast<FormBase*>(f)->resetDefault_ = [f] {
                if (instance_ == f)
                    instance_ = nullptr;
            };
            f->Initialize();
        }
        return *instance_;
    }
    static bool IsLoaded() { return instance_ && static_cast<FormBase*>(instance_)->Loaded(); }
    // The default instance when it is loaded, else null; never loads it.
    static Derived* InstanceIfLoaded() { return IsLoaded() ? instance_ : nullptr; }

private:
    static inline Derived* instance_ = nullptr;
};

// A form created apart from its default instance (the runtime's New).
template <class T, class... A> T* NewForm(A&&... args) {
    T* f = new T(std::forward<A>(args)...);
    f->Initialize();
    return f;
}

namespace Forms {
// Loaded forms in load order.
std::vector<FormBase*> All();
// The loaded form of that name, or null.
FormBase* Find(const QString& name);
// Ends the session in `mode` (2 session end, 3 terminate): asks every form's QueryUnload, and
// when none cancels, unloads them all. False when a form cancelled.
bool EndSession(int16_t mode);
// When set, the event loop ends once the last loaded form unloads (the Application sets it).
void SetQuitWhenEmpty(bool on);
// Ends the event loop now when the collection is empty and that is set.
void QuitIfEmpty();
// From then on a push button pressed by its access key (Alt and its underlined letter) takes
// the focus first, as a click on it does, so the control it leaves runs its leave check; it is
// pressed only when it still has the focus then. Every form and the Application set it up.
void TakeFocusOnButtonAccessKeys();
} // namespace Forms
