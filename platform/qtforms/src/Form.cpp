#include "qtforms/Form.h"

#include "qtforms/EventAdapters.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QShortcutEvent>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {
struct Registry {
    std::vector<FormBase*> loaded;
    bool quitWhenEmpty = false;
};
Registry& R() {
    static Registry r;
    return r;
}

// Ends the event loop once the collection is empty. exit() outside a running loop would stop
// the next loop before it starts, so without one the check waits for the loop.
void QuitWhenEmpty() {
    if (!R().loaded.empty() || !R().quitWhenEmpty)
        return;
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
    else
        QTimer::singleShot(0, qApp, &QuitWhenEmpty);
}

void Forget(FormBase* f) {
    auto& v = R().loaded;
    auto it = std::find(v.begin(), v.end(), f);
    if (it == v.end())
        return;
    v.erase(it);
    if (v.empty())
        QuitWhenEmpty();
}
// Qt presses a button on its access key without moving the focus, so a field that reads what
// was typed into it when the focus leaves it would go unread, and the button would act on the
// old value. Here the key moves the focus to the button first, as a click on it does; a leave
// check that refused the value and put the focus back into its field keeps the button unpressed.
// Enter and Esc press the default and cancel buttons through the dialog, not as access keys,
// and a button that a click does not focus keeps Qt's own press.
class ButtonAccessKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->isEnabled() || !(button->focusPolicy() & Qt::ClickFocus))
            return false;
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        const QKeySequence accessKey = QKeySequence::mnemonic(button->text());
        if (shortcut->isAmbiguous() || accessKey.isEmpty() || shortcut->key() != accessKey)
            return false;
        QPointer<QPushButton> pressed = button;
        button->setFocus(Qt::ShortcutFocusReason);
        if (pressed && pressed->isVisible() && pressed->isEnabled() &&
            pressed->window()->focusWidget() == pressed)
            pressed->click();
        return true;
    }
};
} // namespace

// Sees the keys of the form's window before the focused control. A key that a control
// ignores travels on to its parents with the same event; it is previewed once.
class FormKeyFilter : public QObject {
public:
    explicit FormKeyFilter(FormBase* form) : form_(form) {}

    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
            return false;
        if (!obj->isWidgetType())
            return false;
        QWidget* w = static_cast<QWidget*>(obj);
        if (w->window() != form_->Widget())
            return false;
        if (e == last_ && lastReceiver_ && w == lastReceiver_->parentWidget()) {
            lastReceiver_ = w;
            return false;
        }
        last_ = e;
        lastReceiver_ = w;
        auto* k = static_cast<QKeyEvent*>(e);
        int16_t code = rt::VirtualKeyOf(*k);
        int16_t shift = rt::KeyShiftBits(*k);
        // Keys without a virtual-key code raise no KeyDown or KeyUp.
        if (e->type() == QEvent::KeyRelease) {
            if (code == 0)
                return false;
            form_->Form_KeyUp(code, shift);
            return code == 0;
        }
        if (code != 0) {
            form_->Form_KeyDown(code, shift);
            if (code == 0)
                return true;
        }
        if (int32_t ascii = rt::KeyAsciiOf(*k)) {
            form_->Form_KeyPress(ascii);
            if (ascii == 0)
                return true;
        }
        return false;
    }

private:
    FormBase* form_;
    const QEvent* last_ = nullptr;
    QPointer<QWidget> lastReceiver_;
};

FormBase::FormBase(const QString& name) : name_(name) {
    Forms::TakeFocusOnButtonAccessKeys();
}

void FormBase::SetKeyPreview(bool on) {
    if (on == KeyPreview())
        return;
    if (on) {
        keyFilter_ = std::make_unique<FormKeyFilter>(this);
        qApp->installEventFilter(keyFilter_.get());
    } else {
        keyFilter_.reset();
    }
}

FormBase::~FormBase() {
    if (resetDefault_)
        resetDefault_();
    Forget(this);
}

void FormBase::Load() {
    if (loaded_)
        return;
    loaded_ = true;
    R().loaded.push_back(this);
    CreateControls();
    Form_Load();
}

bool FormBase::QueryUnload(int16_t mode) {
    int16_t cancel = 0;
    Form_QueryUnload(cancel, mode);
    return cancel == 0;
}

bool FormBase::Unload() {
    return UnloadWithMode(vbFormCode);
}

bool FormBase::UnloadWithMode(int16_t mode, bool ask) {
    if (unloading_)
        return true;
    // An unload asked for from the form's own unload handlers changes nothing.
    if (inUnloadHandlers_)
        return false;
    if (loaded_) {
        inUnloadHandlers_ = true;
        int16_t cancel = 0;
        if (!ask || QueryUnload(mode))
            Form_Unload(cancel);
        else
            cancel = -1;
        inUnloadHandlers_ = false;
        if (cancel)
            return false;
    }
    unloading_ = true;
    loaded_ = false;
    if (resetDefault_)
        resetDefault_();
    resetDefault_ = nullptr;
    Forget(this);
    QWidget* w = Widget();
    w->hide();
    w->deleteLater();
    return true;
}

bool FormBase::HandleClose() {
    if (unloading_)
        return true;
    // Closing a form that was never loaded only hides it.
    if (!loaded_)
        return true;
    return UnloadWithMode(vbFormControlMenu);
}

namespace Forms {

std::vector<FormBase*> All() {
    return R().loaded;
}

FormBase* Find(const QString& name) {
    for (FormBase* f : R().loaded)
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

bool EndSession(int16_t mode) {
    std::vector<FormBase*> forms = All();
    for (FormBase* f : forms)
        if (!f->QueryUnload(mode))
            return false;
    bool all = true;
    // A form unloaded by another form's handler is gone from the collection by now.
    for (FormBase* f : forms) {
        auto& v = R().loaded;
        if (std::find(v.begin(), v.end(), f) == v.end())
            continue;
        all = f->UnloadWithMode(mode, false) && all;
    }
    return all;
}

void SetQuitWhenEmpty(bool on) {
    R().quitWhenEmpty = on;
}

void QuitIfEmpty() {
    QuitWhenEmpty();
}

void TakeFocusOnButtonAccessKeys() {
    // One filter for the application; a new application gets its own.
    static QPointer<ButtonAccessKeys> filter;
    if (filter || !qApp)
        return;
    filter = new ButtonAccessKeys(qApp);
    qApp->installEventFilter(filter);
}

} // namespace Forms

void FormBase::DrawDefaultButton(QWidget& form, QAbstractButton* defaultButton) {
    auto* button = qobject_cast<QPushButton*>(defaultButton);
    if (!button || button->window() != &form) {
        // Without a default of its own a dialog draws its first button so, and a button that
        // took the focus would stay so: a hidden button holds the dialog's default instead.
        static const QString kHolder = QStringLiteral("DefaultButtonHolder");
        button = form.findChild<QPushButton*>(kHolder, Qt::FindDirectChildrenOnly);
        if (!button) {
            button = new QPushButton(&form);
            button->setObjectName(kHolder);
            button->setFocusPolicy(Qt::NoFocus);
            button->setFixedSize(0, 0);
            button->hide();
        }
    }
    // A focused button already counts as the default without being the dialog's own: set it
    // afresh so the dialog takes it as its default too.
    button->setDefault(false);
    button->setDefault(true);
}
