#include "viewpoints/Viw_NumericForm.h"
#include "parts/MenuItemStates.h"

#include "viewpoints/Viw_NameForm.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "shell/FollowsMainWindow.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "ui/FormPlacement.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UICTL_openforms.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_viewcmds.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main_camera.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/TypedCombo.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tessaline {

namespace {
const QString kAngleFormat = QStringLiteral("#####0.00");
const QString kCheckFormat = QStringLiteral("####0.00");
constexpr float kLengthLimit = 10000000000.0f;

float Check(QLineEdit& box, float current, float lo, float hi, const QString& format) {
    QString f = format;
    uint32_t owner = 0;
    return QW_MAIN::CheckSingleInput(box, current, lo, hi, f, owner);
}
float Length(const QW_UTIL::Vector3D& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
} // namespace

Viw_NumericForm::Viw_NumericForm() : Form(QStringLiteral("Viw_NumericForm")) {}

void Viw_NumericForm::CreateControls() {
    setWindowTitle(QStringLiteral("視点数値設定"));
    auto* layout = new QVBoxLayout(this);
    DatabaseFrame = new QGroupBox(QStringLiteral("視点ＤＢ"), this);
    DatabaseFrame->setObjectName(QStringLiteral("DatabaseFrame"));
    auto* db = new QHBoxLayout(DatabaseFrame);
    db->addWidget(new QLabel(QStringLiteral("視点名"), DatabaseFrame));
    ViewNameCombo = new QComboBox(DatabaseFrame);
    ViewNameCombo->setObjectName(QStringLiteral("ViewNameCombo"));
    // A name typed here names the view to register and recalls no view of its own.
    rt::MakeTypedCombo(*ViewNameCombo, this, QStringLiteral("Viw_NumericForm.ViewNameCombo_Click"),
                       [this] { ViewNameCombo_Click(); });
    db->addWidget(ViewNameCombo, 1);
    RegisterCmd = new QPushButton(QStringLiteral("登録"), DatabaseFrame);
    RegisterCmd->setObjectName(QStringLiteral("RegisterCmd"));
    DeleteCmd = new QPushButton(QStringLiteral("削除"), DatabaseFrame);
    DeleteCmd->setObjectName(QStringLiteral("DeleteCmd"));
    db->addWidget(RegisterCmd);
    db->addWidget(DeleteCmd);
    layout->addWidget(DatabaseFrame);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("視点"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("注視点"), this), 0, 3);
    const QString axes[] = {QStringLiteral("Ｘ"), QStringLiteral("Ｙ"), QStringLiteral("Ｚ")};
    // Each field is named by its column's heading and its own caption, as a user reads the grid.
    const auto field = [&](int16_t i, const QString& caption, const QString& name, int row,
                           int column) {
        auto* box = ViewDataText.Add(i, new QLineEdit(this));
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        box->setAccessibleName(name);
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1);
    };
    for (int16_t i = 0; i < 6; ++i) {
        const QString heading = i < 3 ? QStringLiteral("視点") : QStringLiteral("注視点");
        field(i, axes[i % 3], heading + QLatin1Char(' ') + axes[i % 3], 1 + i % 3, i < 3 ? 0 : 2);
        ViewDataText(i).installEventFilter(this);
    }
    field(6, QStringLiteral("画角"), QStringLiteral("画角"), 4, 0);
    field(7, QStringLiteral("傾き"), QStringLiteral("傾き"), 4, 2);
    ViewDataText(6).installEventFilter(this);
    ViewDataText(7).installEventFilter(this);
    layout->addLayout(grid);
    CameraModeCheck = new QCheckBox(QStringLiteral("カメラをドラッグできるようにする"), this);
    CameraModeCheck->setObjectName(QStringLiteral("CameraModeCheck"));
    layout->addWidget(CameraModeCheck);

    auto* buttons = new QHBoxLayout;
    OKCmd = new QPushButton(QStringLiteral("ＯＫ"), this);
    OKCmd->setObjectName(QStringLiteral("OKCmd"));
    PreviewCmd = new QPushButton(QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), this);
    PreviewCmd->setObjectName(QStringLiteral("PreviewCmd"));
    CancelCmd = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    buttons->addStretch();
    buttons->addWidget(OKCmd);
    buttons->addWidget(PreviewCmd);
    buttons->addWidget(CancelCmd);
    layout->addLayout(buttons);
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);

    const QString f = QStringLiteral("Viw_NumericForm.");
    rt::Connect(OKCmd, &QPushButton::clicked, this, f + "OKCmd_Click", [this] { OKCmd_Click(); });
    rt::Connect(PreviewCmd, &QPushButton::clicked, this, f + "PreviewCmd_Click",
                [this] { PreviewCmd_Click(); });
    rt::Connect(CancelCmd, &QPushButton::clicked, this, f + "CancelCmd_Click",
                [this] { CancelCmd_Click(); });
    rt::Connect(RegisterCmd, &QPushButton::clicked, this, f + "RegisterCmd_Click",
                [this] { RegisterCmd_Click(); });
    rt::Connect(DeleteCmd, &QPushButton::clicked, this, f + "DeleteCmd_Click",
                [this] { DeleteCmd_Click(); });
    rt::Connect(ViewNameCombo, &QComboBox::editTextChanged, this, f + "ViewNameCombo_Change",
                [this] { ViewNameCombo_Change(); });
    rt::Connect(CameraModeCheck, &QCheckBox::clicked, this, f + "CameraModeCheck_Click",
                [this] { CameraModeCheck_Click(); });
}

// Enter in a field checks the numbers instead of pressing OK; leaving a field checks them too.
bool Viw_NumericForm::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut)) {
        int16_t index = -1;
        for (int16_t i = 0; i < 8; ++i)
            if (ViewDataText.Exists(i) && &ViewDataText(i) == box)
                index = i;
        if (index >= 0 && event->type() == QEvent::FocusOut) {
            // A field left as the dialog closes is thrown away with the dialog, unchecked.
            if (!finished_)
                ViewDataText_LostFocus(index);
        } else if (index >= 0) {
            const auto* key = static_cast<QKeyEvent*>(event);
            SetDefaultButton(nullptr);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                ViewDataText_LostFocus(index);
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

void Viw_NumericForm::Form_Load() {
    FollowMainWindowMinimise(*this, [] { return Parts().OpenViewDialogKind == 1; });
    QW_MAIN::SetWindowZOrder(this, QW_MAIN::kHwndTopmost);
    Kxi_GetTheCenter(&centre_);
    Kxi_GetUnitFactor(&zoom_);
    Kxi_ViewWholeOrthogonal(1);
    QW_MAIN::RedrawOrthoViews();
    FillViewNameCombo();
    KxVec3 e{}, d{};
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &e, &d, &openFov_, &openBank_, &openDist_, name);
    openEye_ = QW_UTIL::FromKx(e);
    openDir_ = QW_UTIL::FromKx(d);
    openName_ = name;
    setViewData(openEye_.x, openEye_.y, openEye_.z, openDir_.x, openDir_.y, openDir_.z, openFov_,
                openBank_, openDist_);
    ShowViewData();
    DeleteCmd->setEnabled(false);
    const bool top = CurrentSelection().LevelPart < 1;
    RegisterCmd->setEnabled(top);
    ViewNameCombo->setEnabled(top);
    CameraModeCheck->setChecked(View().CameraDragMode != 0);
}

void Viw_NumericForm::setViewData(float& camerax, float& cameray, float& cameraz, float& dirx,
                                  float& diry, float& dirz, float& fovy1, float& bank1,
                                  float& dist1) {
    // The engine hands out unit directions: the look-at point lies the distance along it.
    eye_ = {camerax, cameray, cameraz};
    target_ = {camerax + dirx * dist1, cameray + diry * dist1, cameraz + dirz * dist1};
    fov_ = fovy1;
    bank_ = bank1;
    dist_ = dist1;
}

void Viw_NumericForm::getViewData(float& camerax, float& cameray, float& cameraz, float& dirx,
                                  float& diry, float& dirz, float& fovy1, float& bank1,
                                  float& dist1) const {
    camerax = eye_.x;
    cameray = eye_.y;
    cameraz = eye_.z;
    const QW_UTIL::Vector3D d{target_.x - eye_.x, target_.y - eye_.y, target_.z - eye_.z};
    const float l = Length(d);
    dirx = l > 0 ? d.x / l : 0;
    diry = l > 0 ? d.y / l : 0;
    dirz = l > 0 ? d.z / l : 0;
    fovy1 = fov_;
    bank1 = bank_;
    dist1 = l;
}

void Viw_NumericForm::ShowViewData() {
    const float values[6] = {eye_.x, eye_.y, eye_.z, target_.x, target_.y, target_.z};
    for (int16_t i = 0; i < 6; ++i)
        ViewDataText(i).setText(rt::Format(values[i], Shell().UnitFormat));
    ViewDataText(6).setText(rt::Format(fov_, kAngleFormat));
    ViewDataText(7).setText(rt::Format(bank_, kAngleFormat));
}

void Viw_NumericForm::FillViewNameCombo() {
    ViewNameCombo->blockSignals(true);
    ViewNameCombo->clear();
    char name[KX_TEXT_CAPACITY + 4] = {};
    const int32_t current = Kxi_GetViewNameTop(0, name);
    ViewNameCombo->addItem(QString::fromUtf8(name), current);
    ViewNameCombo->setCurrentIndex(0);
    ViewNameCombo->blockSignals(false);
    ViewNameCombo_Click();
    ViewNameCombo->blockSignals(true);
    for (int32_t v = Kxi_GetViewNameTop(1, name); v != -1; v = Kxi_GetViewNameNext(1, name))
        ViewNameCombo->addItem(QString::fromUtf8(name), v);
    ViewNameCombo->blockSignals(false);
}

void Viw_NumericForm::ViewNameCombo_Click() {
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    if (ViewNameCombo->currentIndex() >= 1) {
        Kxi_GetView(1, ViewNameCombo->currentData().toInt(), &e, &d, &fov, &bank, &dist, name);
        QW_UTIL::Vector3D eye = QW_UTIL::FromKx(e), dir = QW_UTIL::FromKx(d);
        QW_UTIL::SetViewByDirection(0, 0, eye, dir, fov, bank, dist, "現在の視点");
        QW_MAIN::RedrawAllViews();
        DeleteCmd->setEnabled(true);
    } else {
        Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
        DeleteCmd->setEnabled(false);
    }
    setViewData(e.x, e.y, e.z, d.x, d.y, d.z, fov, bank, dist);
    ShowViewData();
}

void Viw_NumericForm::ViewNameCombo_Change() {
    DeleteCmd->setEnabled(ViewNameCombo->currentIndex() >= 1 &&
                          ViewNameCombo->currentText() == ViewNameCombo->itemText(ViewNameCombo->currentIndex()));
}

void Viw_NumericForm::ReadFields() {
    float* eye[3] = {&eye_.x, &eye_.y, &eye_.z};
    float* at[3] = {&target_.x, &target_.y, &target_.z};
    for (int16_t i = 0; i < 3; ++i)
        *eye[i] = Check(ViewDataText(i), *eye[i], -kLengthLimit, kLengthLimit, Shell().UnitFormat);
    for (int16_t i = 0; i < 3; ++i)
        *at[i] = Check(ViewDataText(int16_t(3 + i)), *at[i], -kLengthLimit, kLengthLimit,
                       Shell().UnitFormat);
    fov_ = Check(ViewDataText(6), fov_, 1, 179, kCheckFormat);
    bank_ = Check(ViewDataText(7), bank_, -90, 90, kCheckFormat);
}

void Viw_NumericForm::ViewDataText_LostFocus(int16_t) {
    ReadFields();
    SetDefaultButton(OKCmd);
}

void Viw_NumericForm::ApplyEdited() {
    ReadFields();
    dir_ = {target_.x - eye_.x, target_.y - eye_.y, target_.z - eye_.z};
    dist_ = Length(dir_);
    // An eye on its look-at point has no direction: the camera keeps looking where it did.
    if (dist_ <= 0)
        return;
    QW_UTIL::SetViewByDirection(0, 0, eye_, dir_, fov_, bank_, dist_, "現在の視点");
}

void Viw_NumericForm::PreviewCmd_Click() {
    ApplyEdited();
    Kxi_ViewWholeOrthogonal(1);
    QW_MAIN::RedrawAllViews();
}

void Viw_NumericForm::Finish() {
    finished_ = true;
    hide();
    Unload();
    GiveBackOnClose();
}

void Viw_NumericForm::GiveBackOnClose() {
    QW_UICTL::SetOpenViewDialogKind(0);
    Kxi_SetCameraMode(0);
    MainWindow::EnableViewEasySetItem(true);
    Kxi_SetTheCenter(&centre_);
    Kxi_SetUnitFactor(zoom_);
}

void Viw_NumericForm::OKCmd_Click() {
    ApplyEdited();
    Finish();
    QW_MAIN::RefreshAllViews();
    MarkModified();
    RecordCommandMode(CommandMode::Idle);
    QW_UICTL::SetCommandMode(CommandMode::Idle);
}

void Viw_NumericForm::CancelCmd_Click() {
    QW_UTIL::SetViewByDirection(0, 0, openEye_, openDir_, openFov_, openBank_, openDist_, openName_);
    Finish();
    RecordCommandMode(CommandMode::Idle);
    QW_UICTL::SetCommandMode(CommandMode::Idle);
    QW_MAIN::RefreshAllViews();
}

void Viw_NumericForm::CloseWindow() { CancelCmd_Click(); }

void Viw_NumericForm::ShowForm() {
    QW_UICTL::SetOpenViewDialogKind(1);
    Viw_NumericForm& f = Instance();
    f.finished_ = false;
    f.Show(MainWindowForm::InstanceIfLoaded());
}

void Viw_NumericForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    (void)Cancel;
    QW_MAIN::SetWindowZOrder(this, QW_MAIN::kHwndNoTopmost);
    if (UnloadMode == vbFormControlMenu && !finished_) {
        QW_UTIL::SetViewByDirection(0, 0, openEye_, openDir_, openFov_, openBank_, openDist_,
                                    openName_);
        finished_ = true;
        GiveBackOnClose();
        RecordCommandMode(CommandMode::Idle);
        QW_UICTL::SetCommandMode(CommandMode::Idle);
        QW_MAIN::RefreshAllViews();
    }
    Lev_WindowForm::SetWindowPosWhileOpen(-1);
}

void Viw_NumericForm::RegisterCmd_Click() {
    ReadFields();
    Viw_NameForm::Execute(ViewNameCombo->currentText());
    FillViewNameCombo();
    MainWindow::Mai_ViewPointToMenu();
    VIW_MAIN::RebuildViewpointCombo();
}

void Viw_NumericForm::DeleteCmd_Click() {
    const int row = ViewNameCombo->currentIndex();
    if (row < 1)
        return;
    Kxi_DeleteView(1, ViewNameCombo->itemData(row).toInt());
    ViewNameCombo->setCurrentIndex(row - 1);
    ViewNameCombo_Click();
    ViewNameCombo->removeItem(row);
    ViewNameCombo_Click();
    FillViewNameCombo();
    MainWindow::Mai_ViewPointToMenu();
    VIW_MAIN::RebuildViewpointCombo();
    MarkModified();
}

void Viw_NumericForm::CameraModeCheck_Click() {
    VIW_MAIN::SetCameraDragMode(CameraModeCheck->isChecked() ? -1 : 0, 1);
}

} // namespace tessaline
