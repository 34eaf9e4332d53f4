#include "shell/MainWindow_startfile.h"

#include "shell/MainWindowForm.h"
#include "shell/globals.h"
#include "shell/qw_main/redraw.h"
#include "shell/qw_main/view_targets.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_msgbox.h>

#include <QFile>
#include <QLayout>

namespace tessaline::MainWindow {

namespace {
constexpr int32_t vbInformation = 64;
constexpr int32_t kReplaceScene = -1;
} // namespace

bool Mai_OpenStartFile(const QString& file) {
    const QByteArray path = QFile::encodeName(file);
    // A model file may start with its picture; the body is read from behind it.
    int32_t width = 0, height = 0, bits = 0, length = 0;
    if (Kxi_GetBmpSize(path.constData(), &width, &height, &bits, &length) != 0 || length < 0)
        length = 0;
    char comment[260] = {};
    int32_t saveOption = 0;
    const bool script = file.endsWith(QStringLiteral(".qws"), Qt::CaseInsensitive);
    const int32_t status =
        script ? Kxi_LoadScript(0, path.constData(), 0)
               : Kxi_LoadFile(kReplaceScene, path.constData(), comment, length, &saveOption);
    if (status != 0) {
        rt::MsgBox(QStringLiteral("ファイルを読み込めませんでした。") + QChar(10) + file,
                   vbInformation, AppProductName);
        return false;
    }
    EditFlag = 0;
    Kxi_TurnLights(1);
    // The fit follows the panes' shapes: lay the window out and tell the engine their sizes.
    auto& window = form();
    if (QLayout* layout = window.layout())
        layout->activate();
    if (window.PaneLayout)
        window.PaneLayout();
    QW_MAIN::UpdateViewClipSizes();
    Kxi_ViewWholePerspective(1, 0, 1.0f);
    Kxi_ViewWholeOrthogonal(1);
    QW_MAIN::RedrawAllViews();
    return true;
}

} // namespace tessaline::MainWindow
