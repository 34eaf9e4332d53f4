// The upload progress window and the upload worker thread it runs. The window is modal over its
// owner while one job runs: an animation, a status text, a progress bar and a Cancel button,
// which the worker drives through window messages to the window's token (the job's
// `progressWindow`); the worker's last act is the job-finished message, on which the window waits
// for the thread, remembers the registrant of an ended job as the nickname and closes.
#pragma once

#include <string>

class QWidget;

namespace colexport {

struct UploadJob;

// The worker thread routine: one converter runs the whole job. Returns 0.
int UploadWorkerThread(UploadJob* job);

// Shows the window for the job until the job has finished; `owner` is disabled meanwhile.
// Returns 0.
int ShowProgressWindow(QWidget* owner, const std::string& title, UploadJob& job);

} // namespace colexport
