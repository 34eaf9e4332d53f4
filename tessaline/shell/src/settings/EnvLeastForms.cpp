// The guide switches of the viewpoint tools ("Environment", 1 when missing and written so when
// read), which the tools and the environment dialog share, and the section view's state.
#include "shell/MainWindow_palettes.h"
#include "shell/qw_main/redraw.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "viewpoints/Viw_SectionForm.h"

#include <kx3d/kx3d.h>
#include <qtforms/CommonDialogs.h>

#include <QDir>

namespace tessaline {

namespace {
bool GuideSwitch(const char* name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    int32_t v = 1;
    if (Kxi_RegCheckValue(key, name) != 0 || Kxi_RegGetValueLong(key, name, &v) != 0) {
        v = 1;
        Kxi_RegSetValueLong(key, name, v);
    }
    Kxi_RegCloseKey(key);
    return v != 0;
}
void SetGuideSwitch(const char* name, bool show) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, name, show ? 1 : 0);
    Kxi_RegCloseKey(key);
}
} // namespace

bool Viw_TwoPnt::GetShowGuide() { return GuideSwitch("ShowTwoViewDialog"); }
void Viw_TwoPnt::SetShowGuide(bool show) { SetGuideSwitch("ShowTwoViewDialog", show); }
bool Viw_LinePath::GetShowGuide() { return GuideSwitch("ShowLinePathDialog"); }
void Viw_LinePath::SetShowGuide(bool show) { SetGuideSwitch("ShowLinePathDialog", show); }
bool Viw_SectionForm::GetShowGuide() { return GuideSwitch("ShowSectionDialog"); }
void Viw_SectionForm::SetShowGuide(bool show) { SetGuideSwitch("ShowSectionDialog", show); }

bool MainWindow::GetSectionViewMode() { return m_SectionView; }

} // namespace tessaline
