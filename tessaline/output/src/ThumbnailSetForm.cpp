/*
 * Shows the dialog for the thumbnail settings and carries its choices over to a ThumbSet. Execute
 * fills the controls from the current view, then hands RunThumbnailDialog one callback that tells
 * whether OK was pressed and one that applies the choices. The form's Apply methods copy the
 * controls into set_ and let it do the work, except for the part's light, which the form switches
 * itself.
 */
#include "output/ThumbnailSetForm.h"

#include "shell/MainWindowForm.h"
#include "shell/UndoInfo.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/ViewPanes.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>


namespace tessaline {

namespace {
// The position of a caption is the option number handed to ThumbSet, so the order must stay in
// step with the camera presets. The same holds for the background captions and colours.
const char* const kCameraCaptions[4] = {"斜め右前から見る(仰角:16度、方向:-60度、画角:40度)",
                                        "斜め左前から見る(仰角:16度、方向:240度、画角:40度)",
                                        "正面から見る(仰角:0度、方向:-90度、画角:40度)",
                                        "下から見る(仰角:-25度、方向:-30度、画角:40度)"};
const char* const kBackCaptions[2] = {"アニメーションなし用 RGB(128,128,255)",
                                      "アニメーションあり用 RGB(0,128,192)"};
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
    // Takes the pointer by reference to fill the member, and moves y on by 24. The boxes start at
    // y = 36 and 60; after four radio buttons of 22 each, the background box lands at 172.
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
    // Qt makes radio buttons with the same parent exclude each other. The colours need a parent of
    // their own, or choosing one would clear the camera choice.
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
                    // Nothing else sets this flag, so leaving the dialog by Cancel or by closing
                    // the window counts as not confirmed.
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
    // Cleared on every Execute, so that an OK from an earlier run cannot confirm this one.
    confirmed_ = false;
}

void ThumbnailSetForm::LoadCurrentSettings() {
    const int32_t w = view::PaneWidth(3), h = view::PaneHeight(3);
    if (PictureBox* pane = view::Pane(3); pane && pane->isVisible())
        QW_UICTL::SetStatusMessage(QStringLiteral("パース図の現在のサイズ w,h=(%1,%2)").arg(w).arg(h));
    // Starts from a fresh ThumbSet, so no option or match from an earlier run is carried over.
    set_ = ThumbSet{};
    set_.Init(ThumbSet::ThumbnailPart(), w, h);
    SizeCheck->setChecked(false);
    // A size that already fits leaves the box disabled, and ApplySize then passes false whatever
    // its tick.
    SizeCheck->setEnabled(set_.NeedSizeChange());
    CameraCheck->setChecked(true);
    // Preset 0 is the default and a recognised view overrides it. With the camera box ticked by
    // default, plain OK leaves a view on a preset alone and moves any other to preset 0.
    CameraView(0).setChecked(true);
    if (set_.CurrentCamera() != ThumbSet::kNone)
        CameraView(int16_t(set_.CurrentCamera())).setChecked(true);
    BkColCheck->setChecked(true);
    anime(0).setChecked(true);
    if (set_.CurrentColor() != ThumbSet::kNone)
        anime(int16_t(set_.CurrentColor())).setChecked(true);
    Light1stCheck->setChecked(false);
    LightOnCheck->setEnabled(set_.IsLightParts());
    // The partial state marks that there is no part light to switch; otherwise the box shows the
    // switch found by Init.
    LightOnCheck->setCheckState(!set_.IsLightParts() ? Qt::PartiallyChecked
                                : set_.CurrentSwitch() == 1 ? Qt::Checked
                                                            : Qt::Unchecked);
}

bool ThumbnailSetForm::ApplySize() {
    set_.SizeChangeChecked = SizeCheck->isEnabled() && SizeCheck->isChecked();
    return set_.ApplySize();
}

bool ThumbnailSetForm::ApplyCamera() {
    set_.CameraChangeChecked = CameraCheck->isChecked();
    // Stays -1 if no button is checked, which ThumbSet::ApplyCamera refuses. The loop ends at the
    // first checked button.
    set_.CameraViewOption = -1;
    for (int16_t i = 0; i < 4 && set_.CameraViewOption < 0; ++i)
        if (CameraView(i).isChecked())
            set_.CameraViewOption = i;
    return set_.ApplyCamera(kCameras);
}

bool ThumbnailSetForm::ApplyBackColor() {
    set_.BackColorChangeChecked = BkColCheck->isChecked();
    // Falls back to colour 0 unless the second button is checked, so the option is always a valid
    // index.
    set_.BackColorOption = anime(1).isChecked() ? 1 : 0;
    return set_.ApplyBackColor();
}

bool ThumbnailSetForm::ResetLights() {
    set_.InitLightChecked = Light1stCheck->isChecked();
    return set_.ResetLights();
}

// The part's own switch is set; its light follows at once only while part lights are in force.
bool ThumbnailSetForm::ApplyPartsLight() {
    const int32_t part = set_.LightPart();
    if (part < 0)
        return false;
    // A partial tick counts as off. With switch 0 and the box ticked, wanted is 1 and the switch
    // is written; with the box clear, the method returns without a change.
    const int32_t wanted = LightOnCheck->checkState() == Qt::Checked ? 1 : 0;
    if (wanted == set_.CurrentSwitch())
        return false;
    Kxi_SetLightPartsSwitch(part, wanted);
    if (Kxi_GetPartsLightStatus() == 1) {
        // Looked up after ResetLights has run, because that step can change which light belongs to
        // the part.
        const int32_t light = Kxi_GetPartsLightIndex(part);
        if (wanted == 1)
            Kxi_OnLight(light);
        else
            Kxi_OffLight(light);
    }
    Kxi_SetCurrentLight(-1);
    return true;
}

bool ThumbnailSetForm::ApplySettings() {
    // Keeps the order of ThumbSet::ApplySettings: the lights are reset before the part's light is
    // switched, so the reset cannot undo the choice made here.
    bool changed = ApplySize();
    changed = ApplyCamera() || changed;
    changed = ApplyBackColor() || changed;
    changed = ResetLights() || changed;
    changed = ApplyPartsLight() || changed;
    ThumbSet::RedrawWhenChanged(changed);
    return changed;
}

void ThumbnailSetForm::Execute() {
    ThumbnailSetForm& f = Instance();
    // The controls must exist before the two calls below write to them. LoadCurrentSettings comes
    // last of the three so that its ticks reflect the view as the dialog opens.
    f.Load();
    f.InitPresets();
    f.LoadCurrentSettings();
    RunThumbnailDialog(
        f, QStringLiteral("ThumbnailSetForm.Execute"), [&f] { return f.confirmed_; },
        [&f] { f.ApplySettings(); });
}

} // namespace tessaline

namespace tessaline::MainWindow {
void ThumbnailMenu_Click() {
    ThumbnailSetForm::Execute();
}
} // namespace tessaline::MainWindow
