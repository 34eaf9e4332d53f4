#include "viewpoints/Viw_OtherForm.h"

#include "OkCancelRow.h"

#include "viewpoints/Viw_NameForm.h"

#include "parts/Lev_WindowForm.h"
#include "shell/MainWindowForm.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewState.h"
#include "view/clsVidiviViews.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/ListIndex.h>
#include <qtforms/rt_trap.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaline {

namespace {
const char* const kCurrentView = "現在の視点";
} // namespace

struct OtherFormValues {
    // The list is being filled by the load (one dialog at a time: it is modal).
    bool gFilling = false;
    // The mouse press now under way chose a new line (and so previewed it).
    bool gPressChose = false;
};

namespace {
OtherFormValues& Other() {
    return Made(View().OtherForm);
}

void SetCurrent(const KxVec3& eye, const KxVec3& dir, float fov, float bank, float dist) {
    QW_UTIL::Vector3D e = QW_UTIL::FromKx(eye), d = QW_UTIL::FromKx(dir);
    QW_UTIL::SetViewByDirection(0, 0, e, d, fov, bank, dist, kCurrentView);
}

void ShowPerspective() {
    QW_MAIN::RedrawViewsByKind(3);
    QW_MAIN::DrawCameraMarks();
}

// The line the list has chosen. A line only current is none: Ctrl with a click takes the choice
// off a line and leaves it current.
QListWidgetItem* ChosenLine(const QListWidget& list) {
    const int row = rt::ListIndex(list);
    return row >= 0 ? list.item(row) : nullptr;
}
} // namespace

Viw_OtherForm::Viw_OtherForm() : Form(QStringLiteral("Viw_OtherForm")) {}

void Viw_OtherForm::CreateControls() {
    setWindowTitle(QStringLiteral("その他の視点"));
    auto* layout = new QVBoxLayout(this);
    ViewNameList = new QListWidget(this);
    ViewNameList->setObjectName(QStringLiteral("ViewNameList"));
    layout->addWidget(ViewNameList);
    viewpoints::AddOkCancelRow(
        *this, layout, OKCmd, CancelCmd, [this] { OKCmd_Click(); }, [this] { CancelCmd_Click(); });
    // A line chosen with the arrow keys previews as a click does; the first line that the
    // load selects previews nothing. A click previews also the line already chosen (the one
    // the load selected): the click on a new line previewed it when the press chose it.
    rt::Connect(ViewNameList, &QListWidget::itemSelectionChanged, this,
                QStringLiteral("Viw_OtherForm.ViewNameList_Click"), [this] {
                    if (Other().gFilling)
                        return;
                    Other().gPressChose = true;
                    ViewNameList_Click();
                });
    ViewNameList->viewport()->installEventFilter(this);
    rt::Connect(ViewNameList, &QListWidget::itemClicked, this,
                QStringLiteral("Viw_OtherForm.ViewNameList_Click"), [this] {
                    if (!Other().gPressChose)
                        ViewNameList_Click();
                });
    rt::Connect(ViewNameList, &QListWidget::itemDoubleClicked, this,
                QStringLiteral("Viw_OtherForm.ViewNameList_DblClick"), [this] { OKCmd_Click(); });
}

void Viw_OtherForm::Form_Load() {
    KxVec3 eye{}, dir{};
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &eye, &dir, &kept_.fov, &kept_.bank, &kept_.dist, name);
    kept_.eye[0] = eye.x, kept_.eye[1] = eye.y, kept_.eye[2] = eye.z;
    kept_.dir[0] = dir.x, kept_.dir[1] = dir.y, kept_.dir[2] = dir.z;
    Other().gFilling = true;
    auto add = [this](const QString& text, int32_t data) {
        auto* item = new QListWidgetItem(text, ViewNameList);
        item->setData(Qt::UserRole, data);
    };
    for (int32_t v = Kxi_GetViewNameTop(1, name); v >= 0; v = Kxi_GetViewNameNext(1, name))
        add(QString::fromUtf8(name), v);
    if (ViewNameList->count() > 0)
        ViewNameList->setCurrentRow(0);
    const bool front = View().DirectionMode == PaneNaming::TopAndFront;
    const QStringList presets{QStringLiteral("保存時の視点"),
                              QStringLiteral("真上から"),
                              front ? QStringLiteral("正面から20°") : QStringLiteral("東側から"),
                              front ? QStringLiteral("背面から20°") : QStringLiteral("西側から"),
                              front ? QStringLiteral("左側から20°") : QStringLiteral("南側から"),
                              front ? QStringLiteral("右側から20°") : QStringLiteral("北側から"),
                              QStringLiteral("斜め左から45°"),
                              QStringLiteral("斜め右から45°")};
    for (int i = 0; i < presets.size(); ++i)
        add(presets[i], -(i + 1));
    Other().gFilling = false;
    if (Lev_WindowForm* tree = Lev_WindowForm::InstanceIfLoaded())
        tree->SetWindowPos(-2);
}

QVector<int32_t> Viw_OtherForm::ItemData() const {
    QVector<int32_t> data;
    for (int i = 0; i < ViewNameList->count(); ++i)
        data << ViewNameList->item(i)->data(Qt::UserRole).toInt();
    return data;
}

void Viw_OtherForm::ViewNameList_Click() {
    QListWidgetItem* item = ChosenLine(*ViewNameList);
    if (!item)
        return;
    const int32_t d = item->data(Qt::UserRole).toInt();
    if (d >= 0) {
        KxVec3 eye{}, dir{};
        float fov = 0, bank = 0, dist = 0;
        char name[KX_TEXT_CAPACITY + 4] = {};
        if (Kxi_GetView(1, d, &eye, &dir, &fov, &bank, &dist, name) >= 0)
            SetCurrent(eye, dir, fov, bank, dist);
    } else {
        int16_t preset = static_cast<int16_t>(-d);
        if (View().DirectionMode != PaneNaming::TopAndFront && preset >= 3 && preset <= 6)
            preset = static_cast<int16_t>(preset + 7);
        MainWindow::Mai_FixedViewChange(preset);
    }
    ShowPerspective();
}

void Viw_OtherForm::OKCmd_Click() {
    // The choice goes through the toolbar combo, whose selection applies it with its undo step;
    // the list closes after that.
    if (QListWidgetItem* item = ChosenLine(*ViewNameList)) {
        const int32_t d = item->data(Qt::UserRole).toInt();
        MainWindow::SelectViewComboEntry(
            static_cast<int16_t>(d < 0 ? -d : d + 9 + clsVidiviViews::Count()));
    }
    hide();
    Unload();
}

void Viw_OtherForm::CancelCmd_Click() {
    const KxVec3 eye{kept_.eye[0], kept_.eye[1], kept_.eye[2]};
    const KxVec3 dir{kept_.dir[0], kept_.dir[1], kept_.dir[2]};
    SetCurrent(eye, dir, kept_.fov, kept_.bank, kept_.dist);
    ShowPerspective();
    hide();
    Unload();
}

bool Viw_OtherForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && ViewNameList &&
        watched == ViewNameList->viewport())
        Other().gPressChose = false;
    return Form::eventFilter(watched, event);
}

void Viw_OtherForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    if (Lev_WindowForm* tree = Lev_WindowForm::InstanceIfLoaded())
        tree->SetWindowPos(-1);
}

} // namespace tessaline

namespace tessaline::MainWindow {
void OtherViewData_Click() { Viw_OtherForm::Instance().ShowModal(MainWindowForm::InstanceIfLoaded()); }
} // namespace tessaline::MainWindow

template <>
void tessaline::StateDeleter<tessaline::OtherFormValues>::operator()(
    tessaline::OtherFormValues* p) const {
    delete p;
}
