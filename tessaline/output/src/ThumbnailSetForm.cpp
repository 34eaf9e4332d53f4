#include "output/ThumbnailSetForm.h"

#include "lighting/LIT_MAIN.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindowForm.h"
#include "shell/UndoInfo.h"
#include "shell/qw_main/redraw.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_view.h"
#include "view/ViewPanes.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <vector>

namespace tessaline {

namespace {
const char* kCameraCaptions[4] = {"斜め右前から見る(仰角:16度、方向:-60度、画角:40度)",
                                  "斜め左前から見る(仰角:16度、方向:240度、画角:40度)",
                                  "正面から見る(仰角:0度、方向:-90度、画角:40度)",
                                  "下から見る(仰角:-25度、方向:-30度、画角:40度)"};
const char* kBackCaptions[2] = {"アニメーションなし用 RGB(128,128,255)",
                                "アニメーションあり用 RGB(0,128,192)"};
// The engine gives the camera's angles back through its direction vector, so a preset set
// exactly comes back within rounding, and a direction of 240 degrees as -120.
bool SameAngle(float a, float b, bool wrap) {
    double d = std::fabs(double(a) - b);
    if (wrap)
        d = std::fmod(d, 360.0), d = std::min(d, 360.0 - d);
    return d < 0.01;
}
int32_t ThumbnailPart() {
    const CurrentSelectionState& s = CurrentSelection();
    return s.SelectedPart != -1 ? s.SelectedPart : s.LevelPart;
}
} // namespace

ThumbnailSetForm::ThumbnailSetForm()
    : Form(QStringLiteral("ThumbnailSetForm")), CameraView(QStringLiteral("CameraView")),
      anime(QStringLiteral("anime")) {}

void ThumbnailSetForm::CreateControls() {
    setWindowTitle(QStringLiteral("サムネイル用一括設定"));
    setFixedSize(470, 400);
    Label1 = new QLabel(this);
    Label1->setGeometry(12, 8, 446, 20);
    int y = 36;
    auto check = [this, &y](QCheckBox*& c, const char* name) {
        c = new QCheckBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(12, y, 446, 20);
        y += 24;
    };
    check(SizeCheck, "SizeCheck");
    check(CameraCheck, "CameraCheck");
    for (int16_t i = 0; i < 4; ++i) {
        CameraView.Add(i, new QRadioButton(this))->setGeometry(36, y, 420, 20);
        y += 22;
    }
    check(BkColCheck, "BkColCheck");
    auto* group = new QWidget(this);
    group->setGeometry(36, y, 420, 46);
    for (int16_t i = 0; i < 2; ++i)
        anime.Add(i, new QRadioButton(group))->setGeometry(0, 22 * i, 420, 20);
    y += 48;
    check(Light1stCheck, "Light1stCheck");
    check(LightOnCheck, "LightOnCheck");
    OKCmd = new QPushButton(QStringLiteral("OK"), this);
    OKCmd->setObjectName(QStringLiteral("OKCmd"));
    OKCmd->setGeometry(250, y + 10, 100, 28);
    CancelCmd = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    CancelCmd->setGeometry(358, y + 10, 100, 28);
    rt::Connect(OKCmd, &QPushButton::clicked, this, QStringLiteral("ThumbnailSetForm.OKCmd_Click"),
                [this] {
                    confirmed_ = true;
                    done(1);
                    hide();
                });
    rt::Connect(CancelCmd, &QPushButton::clicked, this,
                QStringLiteral("ThumbnailSetForm.CancelCmd_Click"), [this] {
                    done(2);
                    hide();
                });
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
}

void ThumbnailSetForm::InitPresets() {
    Label1->setText(QStringLiteral("パーツ保存時に、サムネイルをちゃんと撮るための、設定を行います。"));
    SizeCheck->setText(QStringLiteral("パース図のサイズを、100x63ピクセルの倍数になるように調整する"));
    CameraCheck->setText(QStringLiteral("カメラを変更する"));
    BkColCheck->setText(QStringLiteral("背景色を変更する"));
    Light1stCheck->setText(QStringLiteral("光源を初期化する"));
    LightOnCheck->setText(QStringLiteral("パーツの光源を点灯する"));
    for (int16_t i = 0; i < 4; ++i)
        CameraView(i).setText(QString::fromUtf8(kCameraCaptions[i]));
    for (int16_t i = 0; i < 2; ++i)
        anime(i).setText(QString::fromUtf8(kBackCaptions[i]));
    confirmed_ = false;
}

void ThumbnailSetForm::LoadCurrentSettings() {
    const int32_t w = view::PaneWidth(3), h = view::PaneHeight(3);
    if (PictureBox* pane = view::Pane(3); pane && pane->isVisible())
        QW_UICTL::SetStatusMessage(QStringLiteral("パース図の現在のサイズ w,h=(%1,%2)").arg(w).arg(h));
    SizeCheck->setChecked(false);
    SizeCheck->setEnabled(!(w % 100 == 0 && h % 63 == 0 && w / 100 == h / 63));
    float tilt = 0, heading = 0, fov = 0, bank = 0, dist = 0;
    KxVec3 target{};
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView2(0, 0, &tilt, &heading, &target, &fov, &bank, &dist, name);
    CameraCheck->setChecked(true);
    CameraView(0).setChecked(true);
    initialCamera_ = 99;
    for (int16_t i = 0; i < 4; ++i)
        if (SameAngle(kCameras[i].elevation, tilt, false) &&
            SameAngle(kCameras[i].direction, heading, true) && SameAngle(kCameras[i].fov, fov, false)) {
            CameraView(i).setChecked(true);
            initialCamera_ = i;
        }
    int32_t kind = 0, mode = 0, colour = 0;
    char path[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetBackInfo(&kind, &mode, path);
    Kxi_GetBackColor(3, &colour);
    BkColCheck->setChecked(true);
    anime(0).setChecked(true);
    initialBack_ = 99;
    if (kind == 0)
        for (int16_t i = 0; i < 2; ++i)
            if (kBackColors[i] == colour) {
                anime(i).setChecked(true);
                initialBack_ = i;
            }
    Light1stCheck->setChecked(false);
    LightOnCheck->setEnabled(false);
    LightOnCheck->setCheckState(Qt::PartiallyChecked);
    lightPart_ = initialSwitch_ = -1;
    const int32_t part = ThumbnailPart();
    if (part < 0)
        return;
    int32_t withLight = Kxi_GetPartsLightIndex(part) >= 0 ? part : -1;
    for (int32_t k = 0; withLight < 0 && k < Kxi_GetChildPartsNum(part); ++k) {
        const int32_t child = Kxi_GetChildPartsIndex(part, k);
        if (Kxi_GetPartsLightIndex(child) >= 0)
            withLight = child;
    }
    if (withLight < 0)
        return;
    LightOnCheck->setEnabled(true);
    initialSwitch_ = Kxi_GetLightPartsSwitch(withLight);
    LightOnCheck->setCheckState(initialSwitch_ == 1 ? Qt::Checked : Qt::Unchecked);
    lightPart_ = withLight;
}

bool ThumbnailSetForm::ApplySize() {
    if (!SizeCheck->isEnabled() || !SizeCheck->isChecked())
        return false;
    MainWindow::ReSizeDrawArea();
    return true;
}

bool ThumbnailSetForm::ApplyCamera() {
    if (!CameraCheck->isChecked())
        return false;
    int16_t chosen = -1;
    for (int16_t i = 0; i < 4 && chosen < 0; ++i)
        if (CameraView(i).isChecked())
            chosen = i;
    if (chosen < 0 || chosen == initialCamera_)
        return false;
    KxVec3 eye{}, dir{}, lo{}, hi{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, name);
    Kxi_GetCurrentBoundary(&lo, &hi);
    const KxVec3 c{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f};
    const double dd = double(dir.x) * dir.x + double(dir.y) * dir.y + double(dir.z) * dir.z;
    const double t = dd > 0 ? ((c.x - eye.x) * dir.x + (c.y - eye.y) * dir.y + (c.z - eye.z) * dir.z) / dd : 0;
    const KxVec3 pivot{float(eye.x + t * dir.x), float(eye.y + t * dir.y), float(eye.z + t * dir.z)};
    const CameraPreset& p = kCameras[chosen];
    Kxi_RotateViewAgainstSelection2(&eye, &dir, dist, &pivot, p.elevation, p.direction, p.fov);
    return true;
}

bool ThumbnailSetForm::ApplyBackColor() {
    if (!BkColCheck->isChecked())
        return false;
    const int16_t chosen = anime(1).isChecked() ? 1 : 0;
    if (chosen == initialBack_)
        return false;
    int32_t kind = 0, mode = 0;
    char path[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetBackInfo(&kind, &mode, path);
    Kxi_SetBackInfo(0, mode, path);
    Kxi_SetBackColor(3, kBackColors[chosen]);
    return true;
}

bool ThumbnailSetForm::ResetLights() {
    if (!Light1stCheck->isChecked())
        return false;
    Kxi_OffAllLights();
    Kxi_TurnLights(0);
    char name[KX_TEXT_CAPACITY + 4] = {};
    const int32_t first = Kxi_GetTopLightIndex(name);
    LIT_MAIN::ResetDefaultLight();
    std::vector<int32_t> others;
    for (int32_t l = Kxi_GetNextLightIndex(name); l >= 1; l = Kxi_GetNextLightIndex(name))
        others.push_back(l);
    for (int32_t l : others) {
        if (const int32_t part = Kxi_GetLightParts(l); part >= 0) {
            Kxi_ClearLightPartsLink(part);
            Kxi_SetPartsLightIndex(part, -1);
        }
        Kxi_DelLight(l);
    }
    const int32_t sub = LIT_MAIN::CreateSubLight(-1), sub2 = LIT_MAIN::CreateSubLight2(-1);
    int32_t top = 0;
    LIT_MAIN::RefreshPartsLights(top, true);
    for (int32_t l : {first, sub, sub2})
        if (l >= 0)
            LIT_MAIN::SwitchLight(l, 1, true);
    Kxi_SetCurrentLight(-1);
    return true;
}

bool ThumbnailSetForm::ApplyPartsLight() {
    if (lightPart_ < 0)
        return false;
    const int32_t wanted = LightOnCheck->checkState() == Qt::Checked ? 1 : 0;
    if (wanted == initialSwitch_)
        return false;
    Kxi_SetLightPartsSwitch(lightPart_, wanted);
    if (Kxi_GetPartsLightStatus() == 1) {
        const int32_t light = Kxi_GetPartsLightIndex(lightPart_);
        if (wanted)
            Kxi_OnLight(light);
        else
            Kxi_OffLight(light);
    }
    Kxi_SetCurrentLight(-1);
    return true;
}

bool ThumbnailSetForm::ApplySettings() {
    bool changed = ApplySize();
    changed = ApplyCamera() || changed;
    changed = ApplyBackColor() || changed;
    changed = ResetLights() || changed;
    changed = ApplyPartsLight() || changed;
    if (changed) {
        QW_MAIN::RedrawView(3, false);
        QW_MAIN::RedrawAllViews();
    }
    return changed;
}

void ThumbnailSetForm::Execute() {
    ThumbnailSetForm& f = Instance();
    f.Load();
    f.InitPresets();
    f.LoadCurrentSettings();
    Undo().BeginRecording(32767, QStringLiteral("サムネイル用一括設定"),
                          QStringLiteral("サムネイル用一括設定:ThumbnailSetForm.Execute"));
    f.ShowModal(MainWindowForm::InstanceIfLoaded());
    if (f.confirmed_) {
        f.ApplySettings();
        Undo().EndRecording();
    } else {
        Undo().CancelRecording();
    }
    f.UnloadWithMode(vbFormCode, false);
    QW_UICTL::UpdateUndoMenus();
    QW_MAIN::RefreshAllViews();
}

} // namespace tessaline

namespace tessaline::MainWindow {
void ThumbnailMenu_Click() {
    ThumbnailSetForm::Execute();
}
} // namespace tessaline::MainWindow
