/*
 * Asks the user how the perspective pane should take on the proportions of a palette thumbnail,
 * and whether the camera and the background colour change with it. Execute loads the shared form,
 * fills in the pictures, has Prepare set the ThumbSet and the controls to the same defaults, and
 * then hands two callbacks to RunThumbnailDialog. The button handlers record the answer in result_
 * and close the form. The user's choices stay in the controls until the second callback copies
 * them into the ThumbSet and applies them.
 */
#include "output/ThumbnailUserSet.h"

#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/UndoInfo.h"
#include "shell/qw_main/pictures.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/ViewPanes.h"
#include "view/qw_main/redraw.h"

#include <qtforms/PictureBox.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tessaline {

namespace {
// The position is the camera option itself: entry 2 labels the button for CameraViewOption 2 and
// stands under the picture ThumbSet3.bmp.
const char* const kCaptions[4] = {"斜め右前から", "斜め左前から", "正面から", "下から"};
} // namespace

ThumbnailUserSet::ThumbnailUserSet()
    : Form(QStringLiteral("ThumbnailUserSet")), CameraView(QStringLiteral("CameraView")),
      CameraImage(QStringLiteral("CameraImage")) {}

void ThumbnailUserSet::CreateControls() {
    setFixedSize(480, 330);
    Label1 = new QLabel(QStringLiteral("パース図をパレットのサムネイルの比率に切り替えます。"), this);
    Label1->setGeometry(12, 8, 456, 18);
    Label2 = new QLabel(QStringLiteral("同時にカメラの視点、パース図の背景色も変更できます。"), this);
    Label2->setGeometry(12, 28, 456, 18);
    PalImage = new QLabel(this);
    PalImage->setObjectName(QStringLiteral("PalImage"));
    PalImage->setGeometry(12, 52, 100, 63);
    CameraCheck = new QCheckBox(QStringLiteral("カメラの視点も変更する"), this);
    CameraCheck->setObjectName(QStringLiteral("CameraCheck"));
    CameraCheck->setGeometry(12, 124, 300, 20);
    // The four radio buttons need a parent in common: Qt makes sibling radio buttons exclusive, so
    // checking one clears the others.
    auto* group = new QWidget(this);
    group->setGeometry(12, 148, 456, 110);
    for (int16_t i = 0; i < 4; ++i) {
        auto* img = CameraImage.Add(i, new PictureBox(group));
        // Columns start at 0, 114, 228 and 342; the last button, 110 wide, ends at 452, inside the
        // group's 456.
        img->setGeometry(114 * i, 0, 100, 63);
        rt::Connect(img, &PictureBox::MouseDown, this, QStringLiteral("ThumbnailUserSet.CameraImage_Click"),
                    [this, i](int16_t, int16_t, float, float) { CameraImage_Click(i); });
        CameraView.Add(i, new QRadioButton(QString::fromUtf8(kCaptions[i]), group))
            ->setGeometry(114 * i, 68, 110, 20);
    }
    BkColCheck = new QCheckBox(QStringLiteral("背景色も変更する"), this);
    BkColCheck->setObjectName(QStringLiteral("BkColCheck"));
    BkColCheck->setGeometry(12, 262, 300, 20);
    OkCmd = new QPushButton(QStringLiteral("OK"), this);
    OkCmd->setObjectName(QStringLiteral("OkCmd"));
    OkCmd->setGeometry(260, 292, 100, 28);
    CancelCmd = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    CancelCmd->setGeometry(368, 292, 100, 28);
    rt::Connect(OkCmd, &QPushButton::clicked, this, QStringLiteral("ThumbnailUserSet.OKCmd_Click"),
                [this] { OKCmd_Click(); });
    rt::Connect(CancelCmd, &QPushButton::clicked, this,
                QStringLiteral("ThumbnailUserSet.CancelCmd_Click"), [this] { CancelCmd_Click(); });
    SetDefaultButton(OkCmd);
    SetCancelButton(CancelCmd);
}

// Any nonzero result_ counts as accepted in Execute. It is set before the form closes, so that it
// is in place when the dialog's end is handled.
void ThumbnailUserSet::OKCmd_Click() {
    result_ = -1;
    done(1);
    hide();
}

void ThumbnailUserSet::CancelCmd_Click() {
    result_ = 0;
    done(2);
    hide();
}

// A picture acts as a larger target for its radio button; CameraCheck is left as it is.
void ThumbnailUserSet::CameraImage_Click(int16_t index) {
    CameraView(index).setChecked(true);
}

// Sets the ThumbSet and the controls side by side. A default changed in one must be changed in the
// other, or the dialog shows something else than the set holds.
void ThumbnailUserSet::Prepare(ThumbSet& set) {
    const int32_t part = ThumbSet::ThumbnailPart();
    const int32_t w = view::PaneWidth(3), h = view::PaneHeight(3);
    if (PictureBox* pane = view::Pane(3); pane && pane->isVisible())
        QW_UICTL::SetStatusMessage(QStringLiteral("パース図の現在のサイズ w,h=(%1,%2)").arg(w).arg(h));
    set.Init(part, w, h);
    set.SizeChangeChecked = true;
    set.CameraChangeChecked = true;
    set.BackColorChangeChecked = false;
    set.BackColorOption = 0;
    CameraCheck->setChecked(true);
    // Option 0 is the fallback when there is no current camera. Otherwise CameraViewOption serves
    // as the index and must lie in 0 to 3, the buttons that exist.
    CameraView(0).setChecked(true);
    if (set.CurrentCamera() != ThumbSet::kNone)
        CameraView(int16_t(set.CameraViewOption)).setChecked(true);
    BkColCheck->setChecked(false);
}

int16_t ThumbnailUserSet::Execute() {
    ThumbSet set;
    ThumbnailUserSet& f = Instance();
    f.Load();
    // The instance is shared between calls, so an earlier OK would otherwise still be standing
    // here.
    f.result_ = 0;
    f.setWindowTitle(QStringLiteral("パース図をサムネイルの比率にする"));
    const QString folder = KxRegist().ProgramDir() + QStringLiteral("bitmap/");
    f.PalImage->setPixmap(QW_MAIN::LoadPictureIfExists(folder + QStringLiteral("ThumbSet0.bmp")));
    for (int16_t i = 0; i < 4; ++i) {
        const QPixmap p = QW_MAIN::LoadPictureIfExists(folder + QStringLiteral("ThumbSet%1.bmp").arg(i + 1));
        // A picture that could not be loaded leaves the box's image untouched.
        if (!p.isNull())
            f.CameraImage(i).Image() = p.toImage();
    }
    f.Prepare(set);
    int16_t result = 0;
    // Both callbacks capture locals of this function by reference, so they must not be called
    // after it returns.
    RunThumbnailDialog(
        f, QStringLiteral("ThumbnailUserSet.Execute"),
        [&] {
            result = f.result_;
            return result != 0;
        },
        [&] {
            set.CameraChangeChecked = f.CameraCheck->isChecked();
            // Option i is the first checked button; with none checked, the set keeps the option it
            // had.
            for (int16_t i = 0; i < 4; ++i)
                if (f.CameraView(i).isChecked()) {
                    set.CameraViewOption = i;
                    break;
                }
            set.BackColorChangeChecked = f.BkColCheck->isChecked();
            set.ApplySettings();
        });
    return result;
}

} // namespace tessaline
