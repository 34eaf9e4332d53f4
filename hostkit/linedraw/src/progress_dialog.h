// The progress dialog of long computations. Widgets live on the GUI thread, so the roles of the
// two threads are swapped against a dialog with a thread of its own: the dialog runs on the GUI
// thread's event loop, and the computation runs on a worker thread. Everything the worker asks
// of the dialog is posted to it and handled there in order; the worker shares only the cancelled
// flag and the ready and end events with it, and never waits for an update.
#pragma once

#include <classlib/TemplateDialog.h>

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class CProgressThreadDlg : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 108;
    static constexpr int IDC_PROGRESS = 1500;
    static constexpr int IDC_STATUS = 1501;
    static constexpr int IDC_PROGRESS_TEST = 2136;

    explicit CProgressThreadDlg(std::atomic<int>* cancelled);
    void UpdateProgress(uint32_t current, uint32_t total);

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    static classlib::DialogTemplate Template();
    std::atomic<int>* cancelled_;
};

class CProgressWinThread {
public:
    CProgressWinThread();
    ~CProgressWinThread();

    // Start and end of the dialog's run, on the GUI thread.
    void InitInstance();
    void ExitInstance();

    // Queues fn for the GUI thread behind what was posted before; false when nothing can take it.
    bool Post(std::function<void()> fn);

    std::unique_ptr<CProgressThreadDlg> dialog; // GUI thread only
    std::atomic<int> cancelled{0};
    std::unique_ptr<QObject> relay; // lives on the GUI thread; posted work is delivered to it
    bool resumed = false;

    std::mutex m;
    std::condition_variable cv;
    bool ready = false; // the dialog is up
    bool ended = false; // the dialog's run is over
};

// Runs work beside the progress dialog: on the GUI thread the work moves to a worker thread that
// shows the dialog and reports through the callback while this thread runs the dialog's loop;
// elsewhere it shows the dialog and runs the work in place.
void RunWithProgress(CProgressWinThread* thread, const std::function<void()>& work);
