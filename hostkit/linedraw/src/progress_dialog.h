// The progress dialog of long computations. Widgets live on the GUI thread, so the "thread" of
// the exports is an object on the caller's thread: its dialog is shown application-modal, and
// the progress callback updates it and handles pending events (at most every 50 ms), so that
// Cancel is seen while the caller's thread computes.
#pragma once

#include <classlib/TemplateDialog.h>

#include <QElapsedTimer>

#include <cstdint>
#include <memory>

class CProgressThreadDlg : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 108;
    static constexpr int IDC_PROGRESS = 1500;
    static constexpr int IDC_STATUS = 1501;
    static constexpr int IDC_PROGRESS_TEST = 2136;

    CProgressThreadDlg(int* cancelled);
    void UpdateProgress(uint32_t current, uint32_t total);

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    static classlib::DialogTemplate Template();
    int* cancelled_;
};

class CProgressWinThread {
public:
    std::unique_ptr<CProgressThreadDlg> dialog;
    int cancelled = 0;
    uint32_t current = 0, total = 0;
    QElapsedTimer lastPump;
};
