// The progress threads of the long operations: a conversion (CProgressThread) and a transfer
// (CUploadThread). The working thread only posts messages; the progress thread owns the updates
// of the caller's three widgets and hands each one to the widget's own thread as a queued call.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class QWidget;

namespace sceneconv {

enum ProgressMessage : int {
    kMsgNothing = 32869,
    kMsg32870 = 32870,
    kMsg32871 = 32871,
    kMsg32872 = 32872,
    kMsg32873 = 32873,
    kMsg32874 = 32874,
};

class ProgressThreadBase {
public:
    virtual ~ProgressThreadBase();
    ProgressThreadBase(const ProgressThreadBase&) = delete;
    ProgressThreadBase& operator=(const ProgressThreadBase&) = delete;

    // Post (message number, integer argument or exit code, text or release flag).
    void Post(int message, int64_t argument = 0, std::string text = {});
    // True when the thread has ended with exit code 1.
    bool EndedWithCancel() const;
    // Waits until the thread has worked through its messages and ended.
    void Join();

protected:
    ProgressThreadBase(QWidget** bar, QWidget** first, QWidget** second);
    void Run();
    // Handles one message; false ends the thread with `exitCode`.
    virtual bool Handle(int message, int64_t argument, const std::string& text) = 0;
    void StartRunning();

    QWidget* bar_ = nullptr;
    QWidget* first_ = nullptr;
    QWidget* second_ = nullptr;
    int exitCode_ = 0;

private:
    struct Message {
        int number;
        int64_t argument;
        std::string text;
    };
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Message> queue_;
    bool running_ = false;
    bool ended_ = false;
    std::thread thread_;
};

// Widgets: progress bar, file-name text, percentage text.
class CProgressThread : public ProgressThreadBase {
public:
    // Started and running when it returns.
    static std::unique_ptr<CProgressThread> Start(QWidget** bar, QWidget** fileText,
                                                  QWidget** percentText);
    ~CProgressThread() override;
    // The range 0..upper and the step the conversion gives the bar before the work starts.
    void SetBarRange(int upper, int step);
    bool HasBar() const { return bar_ != nullptr; }
    // The bar's width in pixels (0 without a bar).
    int BarClientWidth() const;
    int upper() const { return upper_; }

protected:
    bool Handle(int message, int64_t argument, const std::string& text) override;

private:
    using ProgressThreadBase::ProgressThreadBase;
    int upper_ = 100, step_ = 1, position_ = 0;
};

// Widgets: progress bar, sent-bytes text, total-size text.
class CUploadThread : public ProgressThreadBase {
public:
    static std::unique_ptr<CUploadThread> Start(QWidget** bar, QWidget** sentText,
                                                QWidget** totalText);
    ~CUploadThread() override;

protected:
    bool Handle(int message, int64_t argument, const std::string& text) override;

private:
    using ProgressThreadBase::ProgressThreadBase;
};

// The library's message boxes. A request on a worker thread hands its box to the application's
// thread and goes on (the box only informs); on that thread, or without an application, it is
// shown at once.
void ShowLibraryMessage(const std::string& text);

// The converter's progress callback: 1 goes on, 0 stops. Context is the CProgressThread or null.
int ConversionProgress(int current, int total, int phase, void* context);

} // namespace sceneconv
