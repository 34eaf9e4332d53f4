// The page sequence of "フルスクリーン表示／3Dテレビ出力(&F)..." on the real window: Back from the
// full-screen dialog returns to the display page without the 3D mode and to the stereoscopic
// page with it; Cancel on any page ends with the main window shown.
#include "RealWindow.h"

#include "fullscreen/DispModeSetting3D.h"
#include "fullscreen/DispModeSettingDlg.h"
#include "fullscreen/DisplaySelectForm.h"
#include "fullscreen/FullScreenOutput.h"
#include "shell/MainWindowForm.h"

#include <qtforms/RunModal.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

using namespace tessaline;

namespace {

TEST(FullScreenPages, BackAndCancelFollowThe3DMode) {
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    auto& w = MainWindowForm::Instance();
    struct Case {
        bool threeD;
        std::vector<QString> expected;
    } cases[] = {
        {false, {"DisplaySelectForm", "DispModeSettingDlg", "DisplaySelectForm"}},
        {true, {"DisplaySelectForm", "DispModeSetting3D", "DispModeSettingDlg", "DispModeSetting3D"}},
    };
    for (const Case& c : cases) {
        std::vector<QString> pages;
        bool hiddenWhileRunning = false;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            pages.push_back(d.objectName());
            const size_t n = pages.size();
            if (auto* f = dynamic_cast<DisplaySelectForm*>(&d)) {
                if (n > 1) {
                    f->Btn_Cancel->click();
                    return 0;
                }
                f->Chk_Enable3DView->setChecked(c.threeD);
                f->Btn_Next->click();
            } else if (auto* s = dynamic_cast<DispModeSetting3D*>(&d)) {
                (n > 2 ? s->CancelButton : s->NextButton)->click();
            } else if (auto* r = dynamic_cast<DispModeSettingDlg*>(&d)) {
                hiddenWhileRunning = !w.isVisible();
                r->BackButton->click();
            }
            return 0;
        });
        MainWindow::RunFullScreenOutput();
        EXPECT_EQ(pages, c.expected) << "3D " << c.threeD;
        EXPECT_TRUE(hiddenWhileRunning);
        EXPECT_TRUE(w.isVisible());
    }
    e2e::QuitRealWindow();
}

} // namespace
