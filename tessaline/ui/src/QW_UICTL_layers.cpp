#include "ui/QW_UICTL_layers.h"

#include "ui/FeatureSteps.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/UiState.h"

#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>

#include <tlos/acp.h>

#include <QDir>
#include <QFile>

namespace tessaline::QW_UICTL {

void EnableNaviImages(bool enabled) {
    if (Ui().LayerControlsLocked)
        return;
    MainWindowForm* w = MainWindowForm::InstanceIfLoaded();
    if (!w || !w->ShellControls)
        return;
    auto& images = w->ShellControls->NaviImage;
    for (int16_t i = images.LBound(); i <= images.UBound(); ++i)
        if (images.Exists(i))
            images(i).setEnabled(enabled);
    // Without the floor-plan program or its parts there is no floor plan to go back to.
    if (enabled && ((MainWindow::ChannelQueriesTable().GetModuleDisabled &&
                     MainWindow::ChannelQueriesTable().GetModuleDisabled(2)) ||
                    Kxi_GetWizardPartsNumEx(2) <= 0))
        MainWindow::MenuItemSettersTable().Mai_SetVidiviMenuEnabled(false);
}

void ReleaseLayerControlsLock() {
    Ui().LayerControlsLocked = false;
}

void LockLayerControls() {
    EnableNaviImages(false);
    EnableFloorTabs(false);
    Ui().LayerControlsLocked = true;
}

void UnlockLayerControls() {
    Ui().LayerControlsLocked = false;
    EnableNaviImages(true);
    EnableFloorTabs(true);
}

void RemoveLayerComboItem(int32_t, int32_t) {
    // The lists are rebuilt from the model, which no longer lists the part.
    RefreshLayerComboQuiet();
}

QString GetProductPageBase() {
    QFile f(QDir(KxRegist().InstallDir()).filePath(QStringLiteral("Product")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString line = QString::fromStdString(acp::Decode(f.readLine().toStdString())).trimmed();
    // One delimited item: a quoted item runs to its closing quote, a bare one to the comma.
    if (line.startsWith(u'"')) {
        const qsizetype end = line.indexOf(u'"', 1);
        return end < 0 ? line.mid(1) : line.mid(1, end - 1);
    }
    return line.section(u',', 0, 0).trimmed();
}


} // namespace tessaline::QW_UICTL

namespace tessaline::MainWindow {
void Mai_PartsLayerListToMenu() {}
} // namespace tessaline::MainWindow
