#include "animation/ScheduleForm.h"

#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "shell/MainWindowForm.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/overlays.h"
#include "shell/qw_main/redraw.h"
#include "ui/FormPlacement.h"
#include "ui/QW_UICTL_modes.h"
#include "view/QW_UTIL_vectors.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>

#include <cmath>

namespace tessaline {

namespace {
const QString kBuiltinWalk = QStringLiteral("一周まわす");
constexpr int32_t kMsgOkCancel = 1, kMsgYesNoCancel = 3, kMsgYesNo = 4;
constexpr int32_t kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7;

QRect Twips(int left, int top, int width, int height) {
    constexpr int t = rt::TwipsPerPixel;
    return {left / t, top / t, width / t, height / t};
}
QWidget* Owner() {
    return MainWindowForm::InstanceIfLoaded();
}
} // namespace

void ScheduleForm::ActionLists::Dim(int32_t n) {
    Count = n;
    const size_t size = size_t(std::max(n, 0)) + 1;
    TimePos.resize(size, 0.f);
    RowY.resize(size, 0);
    Part.resize(size, -1);
    Id.resize(size, -1);
}

ScheduleForm::ScheduleForm()
    : Form(QStringLiteral("ScheduleForm")), PagePicture(QStringLiteral("PagePicture")),
      RoutePicture(QStringLiteral("RoutePicture")), LocateText(QStringLiteral("LocateText")),
      RotateText(QStringLiteral("RotateText")), SizeText(QStringLiteral("SizeText")) {}

MenuItem& ScheduleForm::Item(const QString& name) const {
    const auto it = items_.find(name);
    if (it == items_.end())
        throw rt::Error(340, name);
    return *it->second;
}

void ScheduleForm::CreateControls() {
    setWindowTitle(QStringLiteral("軌跡・動作設定"));
    setFixedSize(9600 / rt::TwipsPerPixel, 5400 / rt::TwipsPerPixel);
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    MenuBar->setNativeMenuBar(false);
    MenuBar->setGeometry(0, 0, width(), 22);
    auto top = [this](const char* name, const char* caption) {
        QMenu* m = MenuBar->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromLatin1(name));
        items_[QString::fromLatin1(name)] =
            new MenuItem(m, QString::fromLatin1(name), QString::fromUtf8(caption), MenuItem::TopMenu);
        return m;
    };
    auto item = [this](QWidget* menu, const char* name, const char* caption, auto handler) {
        auto* i = new MenuItem(menu, QString::fromLatin1(name), QString::fromUtf8(caption));
        items_[QString::fromLatin1(name)] = i;
        connect(i, &MenuItem::Click, this, [this, handler, name] {
            rt::TrapFatal(QStringLiteral("ScheduleForm.") + QString::fromLatin1(name) +
                              QStringLiteral("_Click"),
                          [&] { (this->*handler)(); });
        });
        return i;
    };
    auto plain = [this](QWidget* menu, const char* name, const char* caption) {
        auto* i = new MenuItem(menu, QString::fromLatin1(name), QString::fromUtf8(caption));
        items_[QString::fromLatin1(name)] = i;
        return i;
    };
    QMenu* edit = top("EditMenu", "編集(&E)");
    plain(edit, "EditKey", "編集")->SetTabText(QStringLiteral("Ctrl+E"));
    plain(edit, "AddKey", "追加")->SetTabText(QStringLiteral("Ctrl+A"));
    plain(edit, "CutKey", "切り取り")->SetTabText(QStringLiteral("Ctrl+X"));
    plain(edit, "CopyKey", "ｺﾋﾟｰ")->SetTabText(QStringLiteral("Ctrl+C"));
    plain(edit, "PasteKey", "貼り付け")->SetTabText(QStringLiteral("Ctrl+V"));
    item(edit, "DeleteKey", "削除", &ScheduleForm::DeleteMenu_Click);
    plain(edit, "ShiftKey", "ｼﾌﾄ")->SetTabText(QStringLiteral("Ctrl+S"));
    plain(edit, "separator1", "-");
    item(edit, "DeleteAll", "軌跡削除", &ScheduleForm::DeleteAll_Click);
    item(edit, "ClosePanel", "設定終了", &ScheduleForm::ClosePanel_Click);
    QMenu* settings = top("SettingMenu", "設定(&S)");
    QMenu* frames = settings->addMenu(QStringLiteral("ﾌﾚｰﾑ"));
    frames->setObjectName(QStringLiteral("FrameMenu"));
    items_[QStringLiteral("FrameMenu")] =
        new MenuItem(frames, QStringLiteral("FrameMenu"), QStringLiteral("ﾌﾚｰﾑ"), MenuItem::TopMenu);
    plain(frames, "Frame4", "4ﾌﾚｰﾑ/秒");
    plain(frames, "Frame10", "10ﾌﾚｰﾑ/秒");
    plain(frames, "Frame20", "20ﾌﾚｰﾑ/秒");
    plain(settings, "ShowRouteMenu", "軌跡表示");
    plain(settings, "UpdateWhileEditing", "編集中に画面を更新");
    plain(settings, "UpdateViews", "画面を更新");
    plain(settings, "SoundOnMenu", "効果音あり");
    plain(settings, "SoundSetMenu", "効果音設定...");
    item(MenuBar, "SetTrace", "軌跡設定(&T)!", &ScheduleForm::SetTrace_Click);
    item(MenuBar, "SetMove", "動作設定(&M)!", &ScheduleForm::SetMove_Click);

    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Pages->setGeometry(Twips(0, 360, 9600, 4200));
    for (int16_t p = 0; p < 2; ++p) {
        auto* page = PagePicture.Add(p, new PictureBox(Pages));
        Pages->addWidget(page);
    }
    PictureBox* path = &PagePicture(0);
    PictureBox* motion = &PagePicture(1);
    auto picture = [](PictureBox* parent, QRect at) {
        auto* p = new PictureBox(parent);
        p->setGeometry(at);
        p->setFocusPolicy(Qt::StrongFocus);
        return p;
    };
    (new QLabel(QStringLiteral("軌跡"), path))->setGeometry(Twips(120, 300, 1000, 270));
    WalkNameCombo = new QComboBox(path);
    WalkNameCombo->setObjectName(QStringLiteral("WalkNameCombo"));
    WalkNameCombo->setEditable(true);
    WalkNameCombo->setGeometry(Twips(120, 600, 1800, 300));
    // The name being edited: a choice in the list has already replaced the combo's text when its
    // Click asks whether to keep the edited path, which keeps this name.
    connect(WalkNameCombo->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { editedName_ = text; });
    connect(WalkNameCombo, qOverload<int>(&QComboBox::activated), this, [this](int) {
        rt::TrapFatal(QStringLiteral("ScheduleForm.WalkNameCombo_Click"),
                      [&] { WalkNameCombo_Click(); });
    });
    LabelPicture = picture(path, Twips(120, 960, 1800, 2700));
    LabelPicture->setObjectName(QStringLiteral("LabelPicture"));
    RoutePicture.Add(0, picture(path, Twips(2040, 600, 7200, 300)));
    RoutePicture.Add(1, picture(path, Twips(2040, 960, 7200, 2700)));
    RouteHScroll = new QScrollBar(Qt::Horizontal, path);
    RouteHScroll->setObjectName(QStringLiteral("RouteHScroll"));
    RouteHScroll->setGeometry(Twips(2040, 3700, 7200, 240));
    RouteVScroll = new QScrollBar(Qt::Vertical, path);
    RouteVScroll->setObjectName(QStringLiteral("RouteVScroll"));
    RouteVScroll->setGeometry(Twips(9260, 960, 240, 2700));

    ActionPicture = picture(motion, Twips(2040, 300, 7200, 300));
    ActionPicture->setObjectName(QStringLiteral("ActionPicture"));
    ActionHScroll = new QScrollBar(Qt::Horizontal, motion);
    ActionHScroll->setObjectName(QStringLiteral("ActionHScroll"));
    ActionHScroll->setGeometry(Twips(2040, 640, 7200, 240));
    PartsNameText = new QLineEdit(motion);
    PartsNameText->setObjectName(QStringLiteral("PartsNameText"));
    PartsNameText->setReadOnly(true);
    PartsNameText->setGeometry(Twips(120, 300, 1500, 300));
    PartsRefCmd = new QPushButton(QStringLiteral("..."), motion);
    PartsRefCmd->setObjectName(QStringLiteral("PartsRefCmd"));
    PartsRefCmd->setGeometry(Twips(1640, 300, 300, 300));
    const char* labels[3][3] = {{"Ｘ", "Ｙ", "Ｚ"}, {"ＲＸ", "ＲＹ", "ＲＺ"}, {"幅", "奥行", "高さ"}};
    ControlArray<QLineEdit>* boxes[3] = {&LocateText, &RotateText, &SizeText};
    for (int row = 0; row < 3; ++row)
        for (int16_t c = 0; c < 3; ++c) {
            (new QLabel(QString::fromUtf8(labels[row][c]), motion))
                ->setGeometry(Twips(120 + c * 2400, 1100 + row * 420, 600, 270));
            auto* b = boxes[row]->Add(c, new QLineEdit(motion));
            b->setAlignment(Qt::AlignRight);
            b->setGeometry(Twips(720 + c * 2400, 1070 + row * 420, 1500, 300));
        }
    ActionTypeCombo = new QComboBox(motion);
    ActionTypeCombo->setObjectName(QStringLiteral("ActionTypeCombo"));
    ActionTypeCombo->addItems({QStringLiteral("動作終了後、元に戻る"), QStringLiteral("往復動作"),
                               QStringLiteral("動作終了後、停止")});
    ActionTypeCombo->setGeometry(Twips(120, 2500, 2400, 300));
    LoopCombo = new QComboBox(motion);
    LoopCombo->setObjectName(QStringLiteral("LoopCombo"));
    LoopCombo->addItems({QStringLiteral("１回"), QStringLiteral("回数指定"),
                         QStringLiteral("再ｸﾘｯｸまで動作続行")});
    LoopCombo->setGeometry(Twips(2640, 2500, 2400, 300));
    LoopLabel = new QLabel(QStringLiteral("繰返し回数"), motion);
    LoopLabel->setObjectName(QStringLiteral("LoopLabel"));
    LoopLabel->setGeometry(Twips(5160, 2520, 1000, 270));
    LoopNumText = new QLineEdit(motion);
    LoopNumText->setObjectName(QStringLiteral("LoopNumText"));
    LoopNumText->setGeometry(Twips(6240, 2500, 900, 300));

    PreviewCmd = new QPushButton(QStringLiteral("プレビュー(&P)"), this);
    PreviewCmd->setObjectName(QStringLiteral("PreviewCmd"));
    PreviewCmd->setGeometry(Twips(120, 4700, 1500, 400));
    OKCmd = new QPushButton(QStringLiteral("OK"), this);
    OKCmd->setObjectName(QStringLiteral("OKCmd"));
    OKCmd->setGeometry(Twips(6360, 4700, 1500, 400));
    CancelCmd = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    CancelCmd->setGeometry(Twips(7980, 4700, 1500, 400));
    auto button = [this](QPushButton* b, const char* place, void (ScheduleForm::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, place, handler] {
            rt::TrapFatal(QString::fromLatin1(place), [&] { (this->*handler)(); });
        });
    };
    button(OKCmd, "ScheduleForm.OKCmd_Click", &ScheduleForm::OKCmd_Click);
    button(CancelCmd, "ScheduleForm.CancelCmd_Click", &ScheduleForm::CancelCmd_Click);
    button(PreviewCmd, "ScheduleForm.PreviewCmd_Click", &ScheduleForm::PreviewCmd_Click);
    SetKeyPreview(true);
}

bool ScheduleForm::WalkPaletteShown() const {
    return PaletteType == 4;
}

void ScheduleForm::Form_Load() {
    Undo().EnterNoRecording();
    int32_t offX = 0, offY = 0;
    QW_UICTL::LoadFormPosition(Name(), offX, offY);
    if (QWidget* main = Owner()) {
        // Both edges are measured from the windows' places (pos) and client sizes, the same way
        // as at Unload, so a window frame does not shift the place at each opening.
        float left = 0, topY = 0;
        QW_UICTL::ClampFormToScreen((main->x() + main->width()) * rt::TwipsPerPixel,
                                    (main->y() + main->height()) * rt::TwipsPerPixel,
                                    width() * rt::TwipsPerPixel, height() * rt::TwipsPerPixel,
                                    offX, offY, left, topY);
        move(int(left) / rt::TwipsPerPixel, int(topY) / rt::TwipsPerPixel);
    }
    LastResult = Kxi_CheckProfile(0, 1);
    QW_MAIN::SetWindowZOrder(this, QW_MAIN::kHwndTopmost);
    QW_MAIN::TimelineEditorOpen = true;
    ScheduleOpen = -1;
    CurrentSelection().OpenDialog = 2;
    PathScrollCol = MotionScrollCol = ActRowsHeight = 0;
    Acts.Dim(0);
    Motion.KeyCount = RowPartCount = PathKeyCount = 0;
    PathScrollRow = 1;
    PathCursorX = PathSelEndX = PathSelRowY = MotionCursorX = MotionSelEndX = LabelMarkY = -10;
    EditActIndex = -1;
    PathSelRow = -1;
    SelectedKeyCount = -1;
    ClipKeyCount = ClipActCount = ClipViewCount = -1;
    PathChanged = false;
    WalkNameCombo->clear();
    char name[512] = {};
    for (int32_t i = Kxi_GetViewNameTop(2, name); i != -1; i = Kxi_GetViewNameNext(2, name)) {
        const QString n = QString::fromUtf8(name);
        if (n != kBuiltinWalk)
            WalkNameCombo->addItem(n, i);
    }
    WalkNameCombo->setCurrentIndex(-1);
    const QFontMetrics fm(RoutePicture(0).font());
    CellWidth = std::max(1, fm.horizontalAdvance(QLatin1Char('X')));
    RowHeight = std::max(1, fm.height());
    FramesPerSecond = 4;
    PlayCursorX = -RowHeight;
    ActionTypeCombo->setCurrentIndex(0);
    LoopCombo->setCurrentIndex(0);
    Item(QStringLiteral("UpdateWhileEditing")).SetChecked(true);
    for (const char* n : {"UpdateViews", "AddKey", "CopyKey", "CutKey", "DeleteKey", "PasteKey",
                          "ShiftKey"})
        Item(QString::fromLatin1(n)).SetEnabled(false);
    ShowRoute = true;
    Item(QStringLiteral("ShowRouteMenu")).SetChecked(true);
    Item(QStringLiteral("DeleteKey")).SetCaption(QStringLiteral("削除\tDel"));
    PreviewCmd->setText(QStringLiteral("プレビュー(&P)"));
    if (WalkPaletteShown())
        CloseMode = 15;
}

void ScheduleForm::SetEditPath(int32_t path) {
    EditPath = path;
    QW_MAIN::SetCurrentWalkPath(EditPath);
}

void ScheduleForm::StopPreview() {
    if (!PreviewRunning)
        return;
    LastResult = Kxi_StopAction(EditPart);
    PreviewRunning = false;
    PreviewCmd->setText(QStringLiteral("プレビュー(&P)"));
}

void ScheduleForm::PreviewCmd_Click() {
    StopPreview();
}

void ScheduleForm::DeleteMenu_Click() {}
void ScheduleForm::AddKey_Click() {}

void ScheduleForm::ShowPageMenus() {
    MenuItem& t = Item(QStringLiteral("SetTrace"));
    MenuItem& m = Item(QStringLiteral("SetMove"));
    if (t.Visible() && m.Visible())
        return;
    t.SetVisible(true);
    m.SetVisible(true);
}

int32_t ScheduleForm::Ask(const QString& text, int32_t style, const QString& title,
                          bool showAgain) {
    hide();
    const int32_t answer = rt::MsgBox(text, style, title);
    if (showAgain)
        Show(Owner());
    return answer;
}

// --- the openers ---------------------------------------------------------------------------

void ScheduleForm::ActionSet() {
    ScheduleForm& f = Instance();
    f.Load();
    f.CloseMode = 2;
    f.SetEditPath(-1);
    f.EditPart = CurrentSelection().SelectedPart;
    bool child = false;
    f.IsChildOfLevelPart(f.EditPart, child);
    f.LastResult = Kxi_SetHandleSW(child ? 1 : 0);
    f.Pages->setCurrentIndex(1);
    f.CurrentPage = 1;
    f.LoadMotion();
    f.BindEditPartAction();
    f.Show(Owner());
    f.Item(QStringLiteral("SetTrace")).SetVisible(false);
    f.Item(QStringLiteral("SetMove")).SetVisible(false);
    Kxi_GetPartsOffset(f.EditPart, &f.BaseOffset.Position, &f.BaseOffset.Rotation,
                       &f.BaseOffset.Size);
    f.Item(QStringLiteral("DeleteAll")).SetCaption(QStringLiteral("動作削除"));
    f.Item(QStringLiteral("EditKey")).SetEnabled(false);
    f.Item(QStringLiteral("EditKey")).SetVisible(false);
    f.Item(QStringLiteral("ShowRouteMenu")).SetVisible(false);
    QW_UICTL::SetCommandMode(3);
    bool unused = false;
    f.ResolveOverlappingKeys(unused);
}

void ScheduleForm::createNewPath() {
    ScheduleForm& f = Instance();
    f.Load();
    f.CloseMode = f.WalkPaletteShown() ? 15 : 0;
    f.EditPart = -1;
    f.Pages->setCurrentIndex(0);
    f.LabelPicture->raise();
    f.CurrentPage = -1;
    f.WalkNameCombo->setCurrentIndex(-1);
    f.WalkNameCombo->setEditText(QStringLiteral("新規軌跡"));
    f.editedName_ = QStringLiteral("新規軌跡");
    f.EditPath = Kxi_CreateLead();
    char name[512] = {};
    ViewKeyRecord& k = f.ViewKey;
    Kxi_GetView(0, 0, &k.Eye, &k.Direction, &k.Fov, &k.Bank, &k.Distance, name);
    for (double duration : {2.0, 1.0}) {
        const int32_t key = Kxi_CreateView(f.EditPath);
        f.LastResult = Kxi_SetViewWithTime(f.EditPath, key, &k.Eye, &k.Direction, k.Fov, k.Bank,
                                           k.Distance, duration);
    }
    f.LastResult = Kxi_SavePath(f.EditPath);
    f.SetEditPath(f.EditPath);
    f.Show(Owner());
    f.SetTrace_Click();
    f.Item(QStringLiteral("SetTrace")).SetVisible(false);
    f.Item(QStringLiteral("SetMove")).SetVisible(false);
    f.IsNewPath = true;
    f.PathChanged = true;
}

void ScheduleForm::editPath() {
    editTargetPath(0);
}

void ScheduleForm::editLinePath(int32_t viewIndex) {
    ScheduleForm& f = Instance();
    f.Load();
    int32_t position = 0;
    for (int i = 0; i < f.WalkNameCombo->count(); ++i)
        if (f.WalkNameCombo->itemData(i).toInt() == viewIndex) {
            position = i;
            break;
        }
    editTargetPath(position);
}

void ScheduleForm::editPathBy(int32_t pathNumber) {
    editTargetPath(PathListPosition(pathNumber));
}

void ScheduleForm::editTargetPath(int32_t position) {
    ScheduleForm& f = Instance();
    f.Load();
    f.CloseMode = f.WalkPaletteShown() ? 15 : 0;
    f.EditPart = -1;
    f.IsNewPath = false;
    for (int i = 0; i < f.WalkNameCombo->count(); ++i)
        Kxi_DeleteNonPartsID_inLead(f.WalkNameCombo->itemData(i).toInt());
    f.Show(Owner());
    f.Pages->setCurrentIndex(0);
    f.LabelPicture->raise();
    f.CurrentPage = -1;
    f.SetTrace_Click();
    const int32_t n = f.WalkNameCombo->count();
    f.SelectPathEntry(position >= 0 && position < n ? position : 0, false);
}

void ScheduleForm::forcePreview() {
    if (ScheduleForm* f = InstanceIfLoaded())
        f->PreviewCmd_Click();
}

void ScheduleForm::drawRoute(int16_t) {}
void ScheduleForm::SetViewParamater() {}
void ScheduleForm::EnableViewKeyCommands(bool) {}

void ScheduleForm::CloseWindow() {
    if (ScheduleForm* f = InstanceIfLoaded(); f && f->isVisible())
        f->CancelCmd_Click();
}

// --- pages and paths -----------------------------------------------------------------------

void ScheduleForm::SetTabOrderOfMotionPage(bool on) {
    const Qt::FocusPolicy p = on ? Qt::StrongFocus : Qt::NoFocus;
    for (ControlArray<QLineEdit>* boxes : {&LocateText, &RotateText, &SizeText})
        for (int16_t i = 0; i < 3; ++i)
            (*boxes)(i).setFocusPolicy(p);
    ActionTypeCombo->setFocusPolicy(p);
    LoopCombo->setFocusPolicy(p);
    LoopNumText->setFocusPolicy(p);
    PartsRefCmd->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

void ScheduleForm::SetTrace_Click() {
    if (CurrentPage == 0)
        return;
    StopPreview();
    CurrentPage = 0;
    if (EditPart >= 0) {
        if (Motion.KeyCount < 1) {
            LoadMotion();
            Kxi_GetPartsOffset(EditPart, &BaseOffset.Position, &BaseOffset.Rotation,
                               &BaseOffset.Size);
        } else {
            ApplyKeyFields();
        }
    }
    Pages->setCurrentIndex(0);
    PathCursorX = PathSelStartX = PathSelEndX = -RowHeight;
    PathSelRow = -1;
    LabelMarkY = -10;
    if (EditPart != -1)
        Kxi_SetPartsOffset(EditPart, &BaseOffset.Position, &BaseOffset.Rotation,
                           &BaseOffset.Size);
    LastResult = Kxi_StopAction(0);
    LabelPicture->raise();
    Item(QStringLiteral("EditKey")).SetEnabled(false);
    Item(QStringLiteral("EditKey")).SetVisible(true);
    Item(QStringLiteral("ShowRouteMenu")).SetVisible(true);
    SetTabOrderOfMotionPage(false);
    Item(QStringLiteral("DeleteAll")).SetCaption(QStringLiteral("軌跡削除"));
    Item(QStringLiteral("SoundOnMenu")).SetEnabled(false);
    Item(QStringLiteral("SoundSetMenu")).SetEnabled(false);
    Kxi_SetProjectionMode(0, 0, 0);
    QW_UICTL::SetCommandMode(14);
    PlayCursorX = -RowHeight;
}

void ScheduleForm::SetMove_Click() {
    if (CurrentPage == 1)
        return;
    StopPreview();
    CurrentPage = 1;
    if (EditPart >= 0) {
        LoadMotion();
        Kxi_GetPartsOffset(EditPart, &BaseOffset.Position, &BaseOffset.Rotation,
                           &BaseOffset.Size);
    }
    Pages->setCurrentIndex(1);
    MotionCursorX = MotionSelStartX = MotionSelEndX = -RowHeight;
    for (const char* n : {"EditKey", "CutKey", "CopyKey", "PasteKey", "DeleteKey", "ShiftKey"})
        Item(QString::fromLatin1(n)).SetEnabled(false);
    Item(QStringLiteral("EditKey")).SetVisible(false);
    Item(QStringLiteral("ShowRouteMenu")).SetVisible(false);
    SetTabOrderOfMotionPage(true);
    Item(QStringLiteral("DeleteAll")).SetCaption(QStringLiteral("動作削除"));
    Item(QStringLiteral("SoundOnMenu")).SetEnabled(true);
    Item(QStringLiteral("SoundSetMenu")).SetEnabled(true);
    PRT_ALOC::ClearSelection();
    if (EditPart == -1 && RowPartCount >= 1)
        EditPart = RowParts[size_t(RowPartCount)];
    CurrentSelection().SelectedPart = EditPart;
    LastResult = Kxi_SelectParts(EditPart);
    QW_MAIN::SetPartHandles(EditPart);
    QW_UICTL::SetCommandMode(3);
    LoadMotion();
    Kxi_GetPartsOffset(EditPart, &BaseOffset.Position, &BaseOffset.Rotation, &BaseOffset.Size);
    QW_MAIN::RedrawViewsByKind(5);
    PlayCursorX = -RowHeight;
}

void ScheduleForm::SelectPathEntry(int32_t index, bool suppress) {
    const bool was = SuppressEvents;
    SuppressEvents = suppress;
    WalkNameCombo->setCurrentIndex(index);
    SuppressEvents = was;
    if (!suppress)
        WalkNameCombo_Click();
}

void ScheduleForm::WalkNameCombo_Click() {
    if (SuppressEvents)
        return;
    StopPreview();
    const QString name = WalkNameCombo->currentText();
    if (PathChanged) {
        const int32_t answer =
            Ask(QStringLiteral("軌跡は変更されています。変更を保存しますか？"), kMsgYesNoCancel,
                QStringLiteral("保存確認"), true);
        if (answer == kIdCancel) {
            SelectPathEntry(PrevPathIndex, true);
            return;
        }
        if (answer == kIdYes) {
            const QString keep = editedName_.isEmpty() ? name : editedName_;
            char n[512] = {};
            ViewKeyRecord k;
            Kxi_GetView(EditPath, 0, &k.Eye, &k.Direction, &k.Fov, &k.Bank, &k.Distance, n);
            QW_UTIL::Vector3D eye{k.Eye.x, k.Eye.y, k.Eye.z}, dir{k.Direction.x, k.Direction.y,
                                                                 k.Direction.z};
            QW_UTIL::SetViewByDirection(EditPath, 0, eye, dir, k.Fov, k.Bank, k.Distance,
                                        keep.toStdString());
        } else if (IsNewPath) {
            LastResult = Kxi_DeleteLead(EditPath);
        } else {
            LastResult = Kxi_RestorePath(EditPath);
        }
        PathChanged = false;
    }
    if (WalkNameCombo->currentIndex() == -1)
        SelectPathEntry(0, true);
    else
        PrevPathIndex = WalkNameCombo->currentIndex();
    if (WalkNameCombo->currentIndex() < 0)
        return; // no walk path to edit
    EditPath = WalkNameCombo->currentData().toInt();
    editedName_ = WalkNameCombo->currentText();
    SetEditPath(EditPath);
    LastResult = Kxi_SavePath(EditPath);
    LoadPathActions();
    RoutePicture(0).update();
    RoutePicture(1).update();
    LabelPicture->update();
    PathChanged = false;
    IsNewPath = false;
    if (RowPartCount > 0) {
        ShowPageMenus();
        EditPart = RowParts[1];
    } else {
        if (Item(QStringLiteral("SetTrace")).Visible() && Item(QStringLiteral("SetMove")).Visible())
            SetTrace_Click();
        Item(QStringLiteral("SetTrace")).SetVisible(false);
        Item(QStringLiteral("SetMove")).SetVisible(false);
    }
    QW_MAIN::RedrawOrthoViews();
}

// --- the ends ------------------------------------------------------------------------------

void ScheduleForm::OKCmd_Click() {
    if (VIW_MAIN::OpenViewDialogKind != 0)
        return;
    CurrentSelection().OpenDialog = 0;
    if (EditPath != -1) {
        char n[512] = {};
        ViewKeyRecord k;
        Kxi_GetView(EditPath, 0, &k.Eye, &k.Direction, &k.Fov, &k.Bank, &k.Distance, n);
        QW_UTIL::Vector3D eye{k.Eye.x, k.Eye.y, k.Eye.z},
            dir{k.Direction.x, k.Direction.y, k.Direction.z};
        QW_UTIL::SetViewByDirection(EditPath, 0, eye, dir, k.Fov, k.Bank, k.Distance,
                                    WalkNameCombo->currentText().toStdString());
        Edit3DFlag = 1;
        if (WalkPaletteShown())
            MainWindow::ReplaceCombBox(EditPath);
    }
    if (CurrentPage == 1 && EditPart != -1) {
        StopPreview();
        if (Motion.KeyCount > 0) {
            ApplyKeyFields();
            Edit3DFlag = 1;
        }
    }
    LastResult = Kxi_StopAction(0);
    FinishAndUnload();
}

void ScheduleForm::CancelCmd_Click() {
    if (VIW_MAIN::OpenViewDialogKind != 0)
        return;
    CurrentSelection().OpenDialog = 0;
    if (EditPath != -1) {
        if (IsNewPath)
            LastResult = Kxi_DeleteLead(EditPath);
        else
            LastResult = Kxi_RestorePath(EditPath);
        for (int32_t i = 1; i <= Acts.Count; ++i)
            if (Acts.Id[size_t(i)] != -1)
                LastResult = Kxi_DeletePathAction(EditPath, Acts.Id[size_t(i)]);
        if (!IsNewPath)
            RecreateSavedActions();
    }
    if (CurrentPage == 1 && EditPart != -1) {
        StopPreview();
        if (MotionNewState != 0) {
            LastResult = Kxi_DeleteAction(MotionModel);
            if (MotionNewState == 2)
                LastResult = Kxi_DeleteModel(MotionModel);
        } else {
            RestoreSavedMotion();
            WriteMotion();
        }
        LastResult = Kxi_StopAction(0);
    }
    FinishAndUnload();
}

void ScheduleForm::FinishAndUnload() {
    hide();
    EndEditing();
    UnloadWithMode(vbFormCode, false);
    QW_MAIN::RefreshAllViews();
}

void ScheduleForm::ClosePanel_Click() {
    if (PathChanged &&
        Ask(QStringLiteral("設定は変更されています。設定を保存しますか？"), kMsgYesNo,
            QStringLiteral("設定保存確認"), false) == kIdYes) {
        OKCmd_Click();
        return;
    }
    CancelCmd_Click();
}

void ScheduleForm::DeleteMotion() {
    LastResult = Kxi_DeleteAction(MotionModel);
    if (MotionNewState == 2)
        LastResult = Kxi_DeleteModel(MotionModel);
    Motion.KeyCount = 0;
}

void ScheduleForm::DeleteAll_Click() {
    StopPreview();
    const QString title = QStringLiteral("削除確認");
    if (CurrentPage == 0) {
        if (Ask(QStringLiteral("軌跡を削除して編集作業を終わります。よろしいですか？"), kMsgYesNo,
                title, false) != kIdYes) {
            Show(Owner());
            return;
        }
        LastResult = Kxi_DeleteLead(EditPath);
        if (Lev_WindowForm::IsLoaded() && Lev_WindowForm::Instance().isVisible())
            LEV_PRT::RemoveWalkPathNodes(EditPath);
        SetEditPath(-1);
        OKCmd_Click();
    } else if (CloseMode == 2) {
        if (Ask(QStringLiteral("動作を削除して編集作業を終わります。よろしいですか？"), kMsgYesNo,
                title, false) != kIdYes) {
            Show(Owner());
            return;
        }
        DeleteMotion();
        OKCmd_Click();
    } else {
        if (Ask(QStringLiteral("動作を削除します。よろしいですか？"), kMsgYesNo, title, true) !=
            kIdYes)
            return;
        DeleteMotion();
        // The full switch would load the deleted motion again (and so make a new one); the
        // path page's menus and command mode are set here instead.
        Pages->setCurrentIndex(0);
        CurrentPage = 0;
        Item(QStringLiteral("EditKey")).SetVisible(true);
        Item(QStringLiteral("ShowRouteMenu")).SetVisible(true);
        Item(QStringLiteral("DeleteAll")).SetCaption(QStringLiteral("軌跡削除"));
        Item(QStringLiteral("SoundOnMenu")).SetEnabled(false);
        Item(QStringLiteral("SoundSetMenu")).SetEnabled(false);
        SetTabOrderOfMotionPage(false);
        QW_UICTL::SetCommandMode(14);
    }
}

void ScheduleForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    if (UnloadMode != vbFormControlMenu)
        return;
    if (VIW_MAIN::OpenViewDialogKind == 2) {
        Cancel = 1;
        return;
    }
    Cancel = 1; // Cancel unloads the form itself
    CancelCmd_Click();
}

void ScheduleForm::Form_Unload(int16_t&) {
    if (QWidget* main = Owner()) {
        const int32_t x = rt::CLng(double((this->x() + width()) - (main->x() + main->width())) *
                                   rt::TwipsPerPixel);
        const int32_t y = rt::CLng(double((this->y() + height()) - (main->y() + main->height())) *
                                   rt::TwipsPerPixel);
        QW_UICTL::SaveFormPosition(Name(), x, y);
    }
}

void ScheduleForm::Form_KeyDown(int16_t& KeyCode, int16_t) {
    if (KeyCode != 46)
        return;
    QWidget* active = focusWidget();
    if (active == LabelPicture || active == ActionPicture || active == &RoutePicture(0) ||
        active == &RoutePicture(1)) {
        DeleteMenu_Click();
        ActionPicture->update();
    }
}

void ScheduleForm::EndEditing() {
    const bool motionOnly = CurrentPage == 1 && !Item(QStringLiteral("SetTrace")).Visible();
    CloseMode = WalkPaletteShown() ? 15 : (motionOnly ? 2 : 0);
    LastResult = Kxi_SetHandleSW(1);
    QW_MAIN::SetWindowZOrder(this, QW_MAIN::kHwndNoTopmost);
    QW_MAIN::TimelineEditorOpen = false;
    ScheduleOpen = 0;
    QW_MAIN::RouteDrawMode = int16_t(QW_MAIN::RouteDrawMode - 3);
    if (CurrentPage == 1 && EditPart != -1) {
        Kxi_SetPartsOffset(EditPart, &BaseOffset.Position, &BaseOffset.Rotation,
                           &BaseOffset.Size);
        bool child = false;
        IsChildOfLevelPart(EditPart, child);
        if (!child) {
            PRT_ALOC::ClearSelection();
            CommandMode = 1;
            CloseMode = 1;
        }
    }
    StopPreview();
    int32_t none = -1;
    if (CloseMode == 2) {
        QW_MAIN::SetCurrentWalkPath(none);
        QW_UICTL::SetCommandMode(CommandMode == 3 ? 2 : CommandMode);
    } else if (CloseMode == 15) {
        QW_MAIN::SetCurrentWalkPath(EditPath);
        bool flag = false;
        MainWindow::WalkThrough_Click(flag);
    } else {
        QW_MAIN::SetCurrentWalkPath(none);
        QW_UICTL::SetCommandMode(CloseMode);
    }
    if (Lev_WindowForm::IsLoaded() && Lev_WindowForm::Instance().isVisible())
        Lev_WindowForm::Instance().SetWindowPos(QW_MAIN::kHwndTopmost);
    Undo().ExitNoRecording();
}

} // namespace tessaline
