#include "progress.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QVariant>
#include <QWidget>

#include "tlos/msgbox.h"

#include <utility>

namespace sceneconv {

namespace {

// The widget may live on another thread and may be gone by the time the call runs.
void SetWidgetProperty(QWidget* widget, const char* name, QVariant value) {
    if (!widget)
        return;
    QPointer<QWidget> guard(widget);
    QMetaObject::invokeMethod(
        widget,
        [guard, name, value = std::move(value)] {
            if (guard)
                guard->setProperty(name, value);
        },
        Qt::QueuedConnection);
}

void SetText(QWidget* widget, const std::string& text) {
    SetWidgetProperty(widget, "text", QString::fromStdString(text));
}

QWidget* Deref(QWidget** handle) {
    return handle ? *handle : nullptr;
}

// Only one progress thread starts at a time; the library's callers keep to that.
std::mutex gStartMutex;

} // namespace

ProgressThreadBase::ProgressThreadBase(QWidget** bar, QWidget** first, QWidget** second)
    : bar_(Deref(bar)), first_(Deref(first)), second_(Deref(second)) {}

ProgressThreadBase::~ProgressThreadBase() {
    Join();
}

void ProgressThreadBase::StartRunning() {
    std::lock_guard start(gStartMutex);
    std::unique_lock lock(mutex_);
    thread_ = std::thread([this] { Run(); });
    // No posted message may arrive before the queue runs.
    changed_.wait(lock, [this] { return running_; });
}

void ProgressThreadBase::Run() {
    {
        std::lock_guard lock(mutex_);
        running_ = true;
    }
    changed_.notify_all();
    for (;;) {
        Message m;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return !queue_.empty(); });
            m = std::move(queue_.front());
            queue_.pop_front();
        }
        if (!Handle(m.number, m.argument, m.text))
            break;
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
}

void ProgressThreadBase::Post(int message, int64_t argument, std::string text) {
    {
        std::lock_guard lock(mutex_);
        if (ended_)
            return;
        queue_.push_back({message, argument, std::move(text)});
    }
    changed_.notify_all();
}

bool ProgressThreadBase::EndedWithCancel() const {
    std::lock_guard lock(mutex_);
    return ended_ && exitCode_ == 1;
}

void ProgressThreadBase::Join() {
    if (thread_.joinable())
        thread_.join();
}

std::unique_ptr<CProgressThread> CProgressThread::Start(QWidget** bar, QWidget** fileText,
                                                        QWidget** percentText) {
    std::unique_ptr<CProgressThread> t(new CProgressThread(bar, fileText, percentText));
    t->SetBarRange(100, 1);
    t->StartRunning();
    return t;
}

CProgressThread::~CProgressThread() {
    // An owner that leaves early still ends the thread.
    Post(kMsg32873, 0);
    Join();
}

void CProgressThread::SetBarRange(int upper, int step) {
    upper_ = upper > 0 ? upper : 1;
    step_ = step;
    position_ = 0;
    SetWidgetProperty(bar_, "minimum", 0);
    SetWidgetProperty(bar_, "maximum", upper_);
    SetWidgetProperty(bar_, "value", 0);
}

int CProgressThread::BarClientWidth() const {
    return bar_ ? bar_->contentsRect().width() : 0;
}

bool CProgressThread::Handle(int message, int64_t argument, const std::string& text) {
    switch (message) {
    case kMsg32870:
        SetText(first_, text);
        break;
    case kMsg32871:
        SetText(second_, text);
        break;
    case kMsg32872:
        if (bar_) {
            // The position the work has reached, when given: a conversion of fewer steps than
            // the bar has pixels still ends with a full bar.
            position_ = std::min(argument > 0 ? std::max<int>(position_, static_cast<int>(argument))
                                              : position_ + step_,
                                 upper_);
            SetWidgetProperty(bar_, "value", position_);
            SetText(second_, std::to_string(
                                 static_cast<int>(static_cast<double>(position_) / upper_ * 100)));
        }
        break;
    case kMsg32873:
        exitCode_ = static_cast<int>(argument);
        return false;
    default:
        break;
    }
    return true;
}

std::unique_ptr<CUploadThread> CUploadThread::Start(QWidget** bar, QWidget** sentText,
                                                    QWidget** totalText) {
    std::unique_ptr<CUploadThread> t(new CUploadThread(bar, sentText, totalText));
    SetWidgetProperty(t->bar_, "minimum", 0);
    SetWidgetProperty(t->bar_, "maximum", 100);
    t->StartRunning();
    return t;
}

CUploadThread::~CUploadThread() {
    Post(kMsg32872, 0);
    Join();
}

bool CUploadThread::Handle(int message, int64_t argument, const std::string& text) {
    switch (message) {
    case kMsg32870:
        SetText(first_, text);
        break;
    case kMsg32871:
        SetWidgetProperty(bar_, "value", static_cast<int>(argument));
        break;
    case kMsg32872:
        exitCode_ = static_cast<int>(argument);
        return false;
    case kMsg32874:
        SetText(second_, text);
        break;
    default:
        break;
    }
    return true;
}

void ShowLibraryMessage(const std::string& text) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(
            app, [text] { platform::ShowMessageBox(text, 0, "Sceneconv"); }, Qt::QueuedConnection);
        return;
    }
    platform::ShowMessageBox(text, 0, "Sceneconv");
}

int ConversionProgress(int current, int total, int, void* context) {
    auto* thread = static_cast<CProgressThread*>(context);
    if (!thread)
        return 1;
    if (thread->EndedWithCancel())
        return 0;
    thread->Post(kMsg32872,
                 total > 0 ? static_cast<int64_t>(current) * thread->upper() / total : 0);
    return 1;
}

} // namespace sceneconv
