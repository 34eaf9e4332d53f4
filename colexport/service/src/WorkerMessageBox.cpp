/*
 * Shows a message box on the application's thread and hands the answer back to the thread that
 * asked.
 */
#include "colexport/WorkerMessageBox.h"

#include <tlos/msgbox.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace colexport {

int32_t WorkerMessageBox(const std::string& text, int32_t style, const std::string& caption,
                         uint32_t owner) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return platform::ShowMessageBox(text, style, caption, owner);
    int32_t result = 0;
    // The lambda may capture locals by reference because the caller is blocked until it has run.
    QMetaObject::invokeMethod(
        app, [&] { result = platform::ShowMessageBox(text, style, caption, owner); },
        Qt::BlockingQueuedConnection);
    return result;
}

} // namespace colexport
