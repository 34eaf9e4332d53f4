/*
 * Runs the board output for the program the user picks, with the main window disabled meanwhile.
 * The chosen number is kept in the channel state, where RunXQVApp reads it later. After a good
 * output, control either passes to the command form under command type 6, which leaves the request
 * open, or the board program starts at once and the request is closed here.
 */
#include "channel/CommandForm_board.h"

#include "channel/ChannelState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_pending.h"
#include "channel/CommandForm_requests.h"
#include "channel/ChannelRequests.h"
#include "shell/MainWindowForm.h"

#include <boardflyer/boardflyer.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/msgbox.h>

#include <QApplication>

#include <array>

namespace tessaline::CommandForm {

namespace {

constexpr int32_t kBufferSize = 260;
constexpr int32_t kNamedDataProgram = 2;

} // namespace

void BeginUserRequest() {
    if (QWidget* w = MainWindowForm::InstanceIfLoaded())
        w->setEnabled(false);
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Qt stacks override cursors, so each BeginUserRequest needs one matching call here or the wait
// cursor stays.
void EndUserRequest() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
    if (QWidget* w = MainWindowForm::InstanceIfLoaded())
        w->setEnabled(true);
}

bool RunXQVApp() {
    return RPC_RunApplication(Channel().m_XQVSelectedApp, "/T") == 0;
}

bool XQV3D() {
    BeginUserRequest();
    std::array<char, kBufferSize> folderBuffer{}, nameBuffer{};
    const int32_t number =
        RPC_SelectApplication(folderBuffer.data(), kBufferSize, nameBuffer.data(), kBufferSize, 0);
    Channel().m_XQVSelectedApp = number;
    // The number is stored before this test, so a rejected choice such as -1 also remains in
    // m_XQVSelectedApp.
    if (number < 0 || number > 2) {
        EndUserRequest();
        return false;
    }
    folderBuffer.back() = nameBuffer.back() = '\0';
    const QString folder = QString::fromUtf8(folderBuffer.data());
    const QString name =
        number == kNamedDataProgram ? QString::fromUtf8(nameBuffer.data()) : QString();
    // Program 2 gives flags 1; programs 0 and 1 give 1 | 2 = 3 and leave the name empty.
    const int32_t flags = number == kNamedDataProgram ? 1 : 1 | 2;
    // An output entry that is not set counts as a failed output.
    const bool result = channel::OutputRequestsTable().XQVOutput &&
                        channel::OutputRequestsTable().XQVOutput(folder, -1, -1, -1, -1, flags);
    if (!result) {
        rt::MsgBox(QStringLiteral("プレゼンボード出力に失敗しました。"),
                   platform::MB_OK | platform::MB_ICONEXCLAMATION, QStringLiteral("エラー"));
    } else {
        const int32_t plan = FindWizardIndex(2, -1);
        // Without the floor-plan program there is nobody to take the house: the board
        // program is told at once, as for a model without one.
        if (plan != -1 && !GetModuleDisabled(kPeerVidivi)) {
            // This path returns with the window still disabled and the wait cursor still pushed.
            Channel().m_CmdType = 6;
            Channel().m_PartsIndex = plan;
            Channel().m_XQVVidiviName = name;
            ShowCommandFrm();
            return true;
        }
        RunXQVApp();
    }
    EndUserRequest();
    SetIdle();
    return result;
}

} // namespace tessaline::CommandForm
