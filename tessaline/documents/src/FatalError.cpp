// The last-resort handler of the trapped procedures: tells the user, offers one save under a
// chosen name, shuts down in order and ends the process.
#include "documents/MainWindow_docs.h"
#include "channel/ChannelRequests.h"
#include "documents/qw_main_docs.h"
#include "shell/MainWindowForm.h"

#include <qtforms/rt_error.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>

namespace tessaline::QW_MAIN {

int32_t ShowFatalErrorMessage(int32_t number, const QString& description, const QString& place) {
    if (rt::Err.Number == 0)
        return 0;
    const QChar cr(13);
    const QString text = QStringLiteral("エラー番号 ") + QString::number(number) +
                         QStringLiteral(" でエラーが発生しました。 ") + cr + description + u'[' +
                         place + u']' + cr + cr +
                         QStringLiteral("現在作業中のファイルを保存後、強制終了します。") + cr +
                         QStringLiteral("(致命的なエラーの場合は保存できない場合があります)");
    return rt::MsgBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION,
                      QStringLiteral("エラー"));
}

void HandleFatalError(const QString& place) {
    const int32_t number = rt::Err.Number;
    const QString description = rt::Err.Description;
    ShowFatalErrorMessage(number, description, place);
    // Each step traps its own failures; the process ends whatever they report. The changes are
    // kept first without a question, since the save below may be cancelled or fail in turn.
    rt::IgnoreErrors([] {
        if (MainWindowForm::IsLoaded())
            WriteRecoveryCopy();
    });
    rt::IgnoreErrors([] {
        if (MainWindowForm::IsLoaded()) {
            int16_t mode = MainWindow::kSaveAs;
            MainWindow::Mai_WriteQwFile(mode, true);
        }
    });
    rt::IgnoreErrors([] {
        if (MainWindowForm::IsLoaded())
            channel::StartupRequestsTable().Mai_ExecuteQuit(QString());
    });
    rt::End(1);
}

} // namespace tessaline::QW_MAIN
