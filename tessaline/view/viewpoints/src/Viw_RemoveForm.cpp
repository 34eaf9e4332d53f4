#include "viewpoints/Viw_RemoveForm.h"

#include "view/ViewCommands.h"
#include "view/MenuItemStates.h"
#include "animation/AnimationState.h"
#include "fullscreen/DispModeSettingDlg.h"
#include "parts/PartsState.h"
#include "viewpoints/Viw_SectionForm.h"

#include "animation/MainWindow_timeline.h"
#include "animation/WalkState.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_viewcmds.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewPanes.h"
#include "view/ViewRequests.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "viewpoints/Viw_LinePath.h"
#include "viewpoints/Viw_NameForm.h"
#include "viewpoints/Viw_OtherForm.h"
#include "viewpoints/Viw_TwoPnt.h"

#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>
#include <qtforms/ListIndex.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_trap.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tessaline {

namespace {
const QByteArray kTourName = QByteArrayLiteral("一周まわす");
// &H50A0A0: red 160, green 160, blue 80.
constexpr int32_t kRouteColour = 0x50A0A0;

bool LevelTreeOpen() { return Lev_WindowForm::InstanceIfLoaded() != nullptr; }
} // namespace

Viw_RemoveForm::Viw_RemoveForm() : Form(QStringLiteral("Viw_RemoveForm")) {}

void Viw_RemoveForm::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    WalkNameList = new QListWidget(this);
    WalkNameList->setObjectName(QStringLiteral("WalkNameList"));
    layout->addWidget(WalkNameList);
    auto* row = new QHBoxLayout;
    RemoveCmd = new QPushButton(QStringLiteral("削除"), this);
    RemoveCmd->setObjectName(QStringLiteral("RemoveCmd"));
    CloseCmd = new QPushButton(QStringLiteral("閉じる"), this);
    CloseCmd->setObjectName(QStringLiteral("CloseCmd"));
    row->addStretch();
    row->addWidget(RemoveCmd);
    row->addWidget(CloseCmd);
    layout->addLayout(row);
    SetCancelButton(CloseCmd);
    rt::Connect(RemoveCmd, &QPushButton::clicked, this,
                QStringLiteral("Viw_RemoveForm.RemoveCmd_Click"), [this] { RemoveCmd_Click(); });
    rt::Connect(CloseCmd, &QPushButton::clicked, this,
                QStringLiteral("Viw_RemoveForm.CloseCmd_Click"), [this] { CloseCmd_Click(); });
    rt::Connect(WalkNameList, &QListWidget::currentRowChanged, this,
                QStringLiteral("Viw_RemoveForm.WalkNameList_Click"),
                [this](int) { WalkNameList_Click(); });
    // Ctrl with a click takes the selection off the chosen row: with no entry chosen there is
    // nothing to delete.
    rt::Connect(WalkNameList, &QListWidget::itemSelectionChanged, this,
                QStringLiteral("Viw_RemoveForm.WalkNameList_SelectionChanged"),
                [this] { RemoveCmd->setEnabled(rt::ListIndex(*WalkNameList) >= 0); });
}

void Viw_RemoveForm::Form_Load() {
    mode_ = View().RemoveForm.openingMode_;
    if (Lev_WindowForm* tree = Lev_WindowForm::InstanceIfLoaded())
        tree->SetWindowPos(-2);
    const int32_t list = mode_ == 0 ? 1 : 2;
    if (mode_ == 1)
        chosen_ = 2;
    char name[KX_TEXT_CAPACITY + 4] = {};
    QSignalBlocker quiet(WalkNameList);
    for (int32_t v = Kxi_GetViewNameTop(list, name); v >= 0; v = Kxi_GetViewNameNext(list, name)) {
        if (mode_ == 1 && kTourName == QByteArray(name))
            continue;
        auto* item = new QListWidgetItem(QString::fromUtf8(name), WalkNameList);
        item->setData(Qt::UserRole, v);
    }
    quiet.unblock();
    if (WalkNameList->count() > 0)
        WalkNameList->setCurrentRow(0);
    // With nothing chosen, "削除" would delete whatever the chosen index still holds.
    RemoveCmd->setEnabled(rt::ListIndex(*WalkNameList) >= 0);
}

void Viw_RemoveForm::WalkNameList_Click() {
    QListWidgetItem* item = WalkNameList->currentItem();
    if (!item)
        return;
    chosen_ = item->data(Qt::UserRole).toInt();
    if (mode_ == 0) {
        KxVec3 eye{}, dir{};
        float fov = 0, bank = 0, dist = 0;
        char name[KX_TEXT_CAPACITY + 4] = {};
        if (Kxi_GetView(1, chosen_, &eye, &dir, &fov, &bank, &dist, name) >= 0) {
            QW_UTIL::Vector3D e = QW_UTIL::FromKx(eye), d = QW_UTIL::FromKx(dir);
            QW_UTIL::SetViewByDirection(0, 0, e, d, fov, bank, dist, "現在の視点");
        }
        QW_MAIN::RedrawViewsByKind(3);
    } else {
        LoadRouteKeys();
        QW_MAIN::RedrawViewsByKind(4);
    }
}

namespace {
std::vector<KxVec3> ReadRouteKeys(int32_t lead) {
    std::vector<KxVec3> keys;
    const int32_t count = Kxi_GetLeadPointNum(lead);
    for (int32_t i = 0; i < count; ++i) {
        KxVec3 e{}, d{};
        float fov = 0, bank = 0, dist = 0;
        double duration = 0;
        Kxi_GetViewWithTime(lead, i, &e, &d, &fov, &bank, &dist, &duration);
        keys.push_back(e);
    }
    return keys;
}

using PanePlace = QPointF (*)(int16_t pane, const PictureBox& box, const std::array<float, 3>& p);

// A model point's window position as the engine gives it, in whole pixels.
QPointF EnginePlace(int16_t pane, const PictureBox&, const std::array<float, 3>& p) {
    const KxVec3 v{p[0], p[1], p[2]};
    float x = 0, y = 0;
    Kxi_GetPosInWindow(pane, &v, &x, &y);
    return QPointF(std::nearbyint(x), std::nearbyint(y));
}

// A model point on the pane's picture from the centre of the orthographic panes and the model
// size the pane shows. The back view and the other side show the model mirrored, and the route
// with it, so that it stays over the path it marks.
QPointF CentredPlace(int16_t pane, const PictureBox& box, const std::array<float, 3>& p) {
    KxVec3 c{};
    Kxi_GetTheCenter(&c);
    float vw = 0, vh = 0;
    Kxi_GetVirtualWindowSize(pane, &vw, &vh);
    const double w = box.width(), h = box.height();
    if (vw == 0 || vh == 0)
        return {w / 2, h / 2};
    const bool mirrored =
        (pane == 0 && View().FrontOrBack != 0) || (pane == 1 && View().RightOrLeft != 0);
    const double sign = mirrored ? -1 : 1;
    const double ph = pane == 1 ? p[1] : p[0], ch = pane == 1 ? c.y : c.x;
    const double pv = pane == 2 ? p[1] : p[2], cv = pane == 2 ? c.y : c.z;
    return {w / 2 + w * sign * (ph - ch) / vw, h / 2 - h * (pv - cv) / vh};
}

// The route's points on an orthographic pane, in the overlay colour.
void DrawRoutePoints(int16_t pane, const std::vector<std::array<float, 3>>& points,
                     PanePlace place) {
    PictureBox* box = view::Pane(pane);
    if (!box || pane < 0 || pane > 2 || points.size() < 2)
        return;
    auto at = [pane, box, place](const std::array<float, 3>& p) { return place(pane, *box, p); };
    // In XOR, so that drawing the same route again takes it off the pane.
    const int16_t mode = box->DrawMode();
    if (View().DrawLinesMode == 0)
        box->SetDrawMode(PictureBox::vbXorPen);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const QPointF a = at(points[i]), b = at(points[i + 1]);
        box->Line(float(a.x()), float(a.y()), float(b.x()), float(b.y()), kRouteColour);
    }
    box->SetDrawMode(mode);
    box->Refresh();
}
} // namespace

std::vector<std::array<float, 3>> Viw_RemoveForm::RoutePoints(int32_t lead) {
    return RoutePoints(ReadRouteKeys(lead), Kxi_GetLeadType(lead));
}

std::vector<std::array<float, 3>> Viw_RemoveForm::RoutePoints(const std::vector<KxVec3>& keys,
                                                              int32_t type) {
    std::vector<std::array<float, 3>> points;
    if (keys.size() < 2)
        return points;
    points.push_back({keys[0].x, keys[0].y, keys[0].z});
    const int last = int(keys.size()) - 1;
    for (int i = 0; i < last; ++i) {
        if (type == 1) {
            points.push_back({keys[size_t(i + 1)].x, keys[size_t(i + 1)].y, keys[size_t(i + 1)].z});
            continue;
        }
        auto key = [&](int k) { return &keys[size_t(std::clamp(k, 0, last))]; };
        for (int step = 1; step <= 5; ++step) {
            KxVec3 p{};
            Kxi_Complete(key(i - 1), key(i), key(i + 1), key(i + 2), float(step) * 0.2f, &p);
            points.push_back({p.x, p.y, p.z});
        }
    }
    return points;
}

void Viw_RemoveForm::LoadRouteKeys() {
    keyPoints_ = ReadRouteKeys(chosen_);
    keyCount_ = static_cast<int32_t>(keyPoints_.size());
}

void Viw_RemoveForm::drawRoute(int16_t pane) {
    if (mode_ != 1 || chosen_ < 2)
        return;
    // The keys read when the path was chosen, as many as the engine still counts.
    const int32_t count = std::min(Kxi_GetLeadPointNum(chosen_), keyCount_);
    if (count < 2)
        return;
    const std::vector<KxVec3> keys(keyPoints_.begin(), keyPoints_.begin() + count);
    DrawRoutePoints(pane, RoutePoints(keys, Kxi_GetLeadType(chosen_)), CentredPlace);
}

void Viw_RemoveForm::DrawRouteOnPane(int16_t pane, const std::vector<KxVec3>& keys, int32_t type) {
    DrawRoutePoints(pane, RoutePoints(keys, type), EnginePlace);
}

void Viw_RemoveForm::RemoveCmd_Click() {
    const int row = rt::ListIndex(*WalkNameList);
    if (row < 0)
        return;
    if (mode_ == 1) {
        const int32_t lead = chosen_;
        if (QComboBox* hidden = MainWindowForm::Instance().WalkNameCombo) {
            const int at = hidden->findData(lead);
            if (at >= 0) {
                // The list keeps no selection when its selected entry goes.
                const QSignalBlocker quiet(hidden);
                if (at == hidden->currentIndex())
                    hidden->setCurrentIndex(-1);
                hidden->removeItem(at);
            }
        }
        Kxi_DeleteLead(lead);
        if (LevelTreeOpen())
            LEV_PRT::RemoveWalkPathNodes(lead);
        // Refreshed keeping their selection.
        const auto refresh = view::WalkRequestsTable().RefreshCombBox;
        if (Shell().CommandMode == CommandMode::WalkThrough && refresh)
            refresh();
        delete WalkNameList->takeItem(row);
    } else {
        Kxi_DeleteView(1, chosen_);
        MainWindow::Mai_ViewPointToMenu();
        VIW_MAIN::RebuildViewpointCombo();
        if (LevelTreeOpen())
            LEV_PRT::RemoveViewNodes(chosen_);
    }
    MarkModified();
    QW_UICTL::SetToolbarSyncEnabled(false);
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    QW_UICTL::SetToolbarSyncEnabled(true);
    CloseCmd_Click();
}

void Viw_RemoveForm::Close() {
    if (closed_)
        return;
    closed_ = true;
    if (mode_ == 1) {
        const bool remain = WalkNameList->count() > 0;
        view::DecideEnabled(QStringLiteral("PlayWalkThrough"), -1, remain);
        MainWindowControls& c = MainWindow::Controls();
        for (QWidget* w : {static_cast<QWidget*>(c.PlayCmd), static_cast<QWidget*>(c.RewCmd),
                           static_cast<QWidget*>(c.CueCmd)})
            if (w)
                w->setEnabled(remain);
        if (!remain)
            view::DecideEnabled(QStringLiteral("LeadMenu"), 3, false);
        SetPathOverlayMode(0);
        // Drawn again in XOR, the route leaves the panes.
        for (int16_t pane = 0; pane <= 2; ++pane)
            drawRoute(pane);
    }
}

void Viw_RemoveForm::Form_Unload(int16_t&) {
    // The camera moves of the choices and the deletion end their undo step once the dialog is
    // gone.
    hide();
    if (mode_ == 0) {
        Undo().EndRecording();
        QW_UICTL::UpdateUndoMenus();
    }
    if (Lev_WindowForm* tree = Lev_WindowForm::InstanceIfLoaded())
        tree->SetWindowPos(-1);
}

void Viw_RemoveForm::CloseCmd_Click() {
    Close();
    hide();
    Unload();
}

void Viw_RemoveForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    Close();
}

void Viw_RemoveForm::Open(int16_t mode) {
    View().RemoveForm.openingMode_ = mode;
    Viw_RemoveForm& f = Instance();
    f.setWindowTitle(mode == 0 ? QStringLiteral("視点削除") : QStringLiteral("軌跡削除"));
    f.ShowModal(MainWindowForm::InstanceIfLoaded());
}

void Viw_RemoveForm::RemoveView() {
    Undo().BeginRecording(31, QStringLiteral("視点削除"),
                          QStringLiteral("視点削除:Viw_RemoveForm.RemoveView"));
    Open(0);
}

void Viw_RemoveForm::RemoveWalk() { Open(1); }

} // namespace tessaline

namespace tessaline::MainWindow {

void DeleteViewMenu_Click() {
    QW_UICTL::EnableTextureTiling(false);
    Viw_RemoveForm::RemoveView();
    QW_UICTL::SyncToolbarsWithMenus();
}

void LeadMenu_Click(int16_t index) {
    switch (index) {
    case 0: ToggleLinePathMode(); return;
    case 1: CreateTimelinePath(); return;
    case 2: EditTimelinePath(); return;
    case 3: DeleteWalkPath(); return;
    default: return;
    }
}

void DeleteWalkPath() {
    SetPathOverlayMode(4);
    Viw_LinePath::EndLinePathMode();
    Viw_RemoveForm::RemoveWalk();
    if (Kxi_GetPathNum() == 0) {
        for (const auto& [name, i] : {std::pair{"LeadMenu", int16_t(3)}, {"PlayWalkThrough", int16_t(-1)},
                                      {"AVIOutputMenu", int16_t(-1)}})
            view::DecideEnabled(QString::fromLatin1(name), i, false);
        if (ImageControl* av = Controls().AVCmd)
            av->LoadPicture(KxRegist().ProgramDir() + QStringLiteral("bitmap/palwalkD14.bmp"));
    }
}

void Mai_ViewPointToMenu() {
    char name[KX_TEXT_CAPACITY + 4] = {};
    int16_t n = 0;
    for (int32_t v = Kxi_GetViewNameTop(1, name); v >= 0; v = Kxi_GetViewNameNext(1, name)) {
        ++n;
        if (n <= 10)
            View().ViewDataTable[size_t(n - 1)] = v;
        if (n <= 10 && HasMenu(QStringLiteral("ViewData"), n)) {
            MenuItem& item = Menu(QStringLiteral("ViewData"), n);
            item.SetCaption(QString::fromUtf8(name));
            item.SetVisible(true);
            item.SetEnabled(true);
        }
    }
    // Entries left over from a longer list go; an empty list leaves no entry, nor the line
    // above the registered views, so that no view is offered that the model does not hold.
    for (int16_t i = std::max<int16_t>(n + 1, 1); i <= 10; ++i) {
        View().ViewDataTable[size_t(i - 1)] = -1;
        if (HasMenu(QStringLiteral("ViewData"), i)) {
            Menu(QStringLiteral("ViewData"), i).SetVisible(false);
            Menu(QStringLiteral("ViewData"), i).SetEnabled(false);
        }
    }
    if (HasMenu(QStringLiteral("Separator521")))
        Menu(QStringLiteral("Separator521")).SetVisible(n > 0);
    if (HasMenu(QStringLiteral("OtherViewData")))
        Menu(QStringLiteral("OtherViewData")).SetVisible(n > 10);
    if (HasMenu(QStringLiteral("DeleteViewMenu")))
        Menu(QStringLiteral("DeleteViewMenu")).SetEnabled(n > 0);
    // The walk-path lists are refilled by program: the path they keep is ready to play, but the
    // camera stays where it is (an opened model shows the view it was saved with).
    const int16_t events = Ui().ControlEventsEnabled;
    Ui().ControlEventsEnabled = 0;
    ReplaceCombBox(Animation().PlayPathIndex);
    Ui().ControlEventsEnabled = events;
}

int32_t WalkPathKeptOnRefresh(const QComboBox* hidden) {
    if (!hidden || hidden->count() < 2)
        return 0;
    const int i = hidden->currentIndex() >= 0 ? hidden->currentIndex() : hidden->count() - 1;
    return hidden->itemData(i).toInt();
}

void Ply_DrawPath(int16_t pane) {
    // With engine diagrams the engine draws its current walk path itself.
    if (View().DrawLinesMode == 1)
        return;
    // The keys the path selection read: none after a floor change cleared them, until the
    // path's own floor or the next playback reads them again.
    const auto& a = Animation();
    // No path chosen, no route: keys read for a path since let go are not drawn.
    if (a.PlayPathIndex < 2)
        return;
    const size_t count = size_t(std::clamp<int32_t>(a.PathPointCount, 0, int32_t(a.PathPoints.size())));
    std::vector<KxVec3> keys;
    keys.reserve(count);
    for (size_t i = 0; i < count; ++i)
        keys.push_back(QW_UTIL::ToKx(a.PathPoints[i]));
    Viw_RemoveForm::DrawRouteOnPane(pane, keys, a.PathType);
}

} // namespace tessaline::MainWindow
