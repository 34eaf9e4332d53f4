/*
 * Runs the timeline editor for camera paths and part motions: it builds the window, opens it for a
 * new path, a listed path or a single part, switches between the path page (0) and the motion page
 * (1), and ends the editing. The openers load the form first and then set the path, part and page.
 * Path edits work on the engine's own data, so a saved state is taken when a path is opened and
 * restored on cancel. OK and Cancel both finish through EndEditing, which undoes the global modes
 * that Form_Load and the page switches set.
 */
#include "animation/ScheduleForm.h"

#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "shell/FollowsMainWindow.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/FormPlacement.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_projection.h"
#include "view/MainWindow_viewcmds.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace tessaline {

namespace {
// Form_Load leaves the path of this name out of the list, so it cannot be chosen for editing.
const QString kBuiltinWalk = QStringLiteral("一周まわす");
constexpr int32_t kMsgYesNoCancel = 3, kMsgYesNo = 4;
constexpr int32_t kIdCancel = 2, kIdYes = 6;

using rt::Twips;
// Null when the main window is not loaded, so callers that read its geometry test the result
// first.
QWidget* Owner() {
    return MainWindowForm::InstanceIfLoaded();
}

PictureBox* GridPicture(PictureBox* parent, QRect at, const QFont& font) {
    auto* p = new PictureBox(parent);
    p->setGeometry(at);
    p->setFont(font);
    // Focus by click and by Tab is needed because the grids handle keys themselves, and
    // Form_KeyDown deletes only when one of a few known widgets has the focus.
    p->setFocusPolicy(Qt::StrongFocus);
    return p;
}

QLabel* PlacedLabel(QWidget* parent, const QString& text, QRect at) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    return l;
}
} // namespace

void ScheduleForm::ActionLists::Dim(int32_t n) {
    Count = n;
    // Entries are numbered from 1 and slot 0 is a spare, so one slot more than n is kept: Dim(3)
    // gives four slots, of which 1 to 3 count. A negative n still leaves one slot. resize keeps
    // the values already present; the defaults, with -1 for no part and no action, go just to new
    // slots.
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

// Looks menu items up by the name they were registered under in CreateMenus. An unknown name
// throws, so a mistyped one shows at once rather than being passed over. Elements of the frame
// rate group carry their index in the name, as in "FPSMenu(1)".
MenuItem& ScheduleForm::Item(const QString& name) const {
    const auto it = items_.find(name);
    if (it == items_.end())
        throw rt::Error(340, name);
    return *it->second;
}

void ScheduleForm::CreateControls() {
    setWindowTitle(QStringLiteral("軌跡・動作設定"));
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    MenuBar->setNativeMenuBar(false);
    MenuBar->setGeometry(0, 0, 7395 / rt::TwipsPerPixel, 22);
    const int menuHeight = MenuBar->height();
    resize(7395 / rt::TwipsPerPixel, 2430 / rt::TwipsPerPixel + menuHeight);
    // The order matters: the two pages must exist before their contents are built on them, and
    // ConnectHandlers comes last because it dereferences the grids, bars, boxes and buttons made
    // by the steps before it.
    CreateMenus();
    CreatePages(menuHeight);
    CreatePathPage();
    CreateMotionPage();
    CreateCommandButtons(menuHeight);
    ConnectHandlers();
    SetKeyPreview(true);
}

// The edit and settings menus and the two page commands.
void ScheduleForm::CreateMenus() {
    auto top = [this](QWidget* parent, const char* name, const char* caption) {
        // A menu may hang on the menu bar or on another menu, and the two Qt classes have separate
        // addMenu methods, hence the cast in the second case.
        QMenu* m = parent == MenuBar ? MenuBar->addMenu(QString::fromUtf8(caption))
                                     : static_cast<QMenu*>(parent)->addMenu(
                                           QString::fromUtf8(caption));
        m->setObjectName(QString::fromLatin1(name));
        items_[QString::fromLatin1(name)] =
            new MenuItem(m, QString::fromLatin1(name), QString::fromUtf8(caption), MenuItem::TopMenu);
        return m;
    };
    // The editor's keys act in its own window: its Ctrl+S is the shift, not the main window's
    // Save.
    auto item = [this](QWidget* menu, const char* name, const char* caption, auto handler,
                       const char* keys = nullptr) {
        auto* i = new MenuItem(menu, QString::fromLatin1(name), QString::fromUtf8(caption));
        items_[QString::fromLatin1(name)] = i;
        if (keys) {
            i->SetShortcut(QString::fromLatin1(keys));
            i->Action()->setShortcutContext(Qt::WindowShortcut);
        }
        // The lambda keeps the name as a bare pointer, so callers have to pass string literals,
        // which outlive the menu. The handler is a member function pointer called on this form
        // inside the error trap.
        connect(i, &MenuItem::Click, this, [this, handler, name] {
            rt::TrapFatal(QStringLiteral("ScheduleForm.") + QString::fromLatin1(name) +
                              QStringLiteral("_Click"),
                          [&] { (this->*handler)(); });
        });
        return i;
    };
    QMenu* edit = top(MenuBar, "EditMenu", "編集(&E)");
    item(edit, "ViewEditMenu", "編集", &ScheduleForm::ViewEditMenu_Click, "Ctrl+E");
    item(edit, "AddMenu", "追加", &ScheduleForm::AddMenu_Click, "Ctrl+A");
    item(edit, "CutMenu", "切り取り", &ScheduleForm::CutMenu_Click, "Ctrl+X");
    item(edit, "CopyMenu", "ｺﾋﾟｰ", &ScheduleForm::CopyMenu_Click, "Ctrl+C");
    item(edit, "PasteMenu", "貼り付け", &ScheduleForm::PasteMenu_Click, "Ctrl+V");
    item(edit, "DeleteMenu", "削除", &ScheduleForm::DeleteMenu_Click);
    item(edit, "ShiftMenu", "ｼﾌﾄ", &ScheduleForm::ShiftMenu_Click, "Ctrl+S");
    items_[QStringLiteral("separator1")] =
        new MenuItem(edit, QStringLiteral("separator1"), QStringLiteral("-"));
    item(edit, "DeleteAll", "軌跡削除", &ScheduleForm::DeleteAll_Click);
    item(edit, "ClosePanel", "設定終了", &ScheduleForm::ClosePanel_Click);
    QMenu* settings = top(MenuBar, "SettingMenu", "設定(&S)");
    QMenu* frames = top(settings, "FrameMenu", "ﾌﾚｰﾑ");
    const char* rates[3] = {"4ﾌﾚｰﾑ/秒", "10ﾌﾚｰﾑ/秒", "20ﾌﾚｰﾑ/秒"};
    for (int16_t i = 0; i < 3; ++i) {
        // The three items share the name FPSMenu and differ by index, so the lookup key adds the
        // index: "FPSMenu(0)" to "FPSMenu(2)".
        const QString name = QStringLiteral("FPSMenu(%1)").arg(i);
        auto* m = new MenuItem(frames, QStringLiteral("FPSMenu"), QString::fromUtf8(rates[i]), i);
        items_[name] = m;
        connect(m, &MenuItem::Click, this, [this, i] {
            rt::TrapFatal(QStringLiteral("ScheduleForm.FPSMenu_Click"), [&] { FPSMenu_Click(i); });
        });
    }
    item(settings, "RouteDisplayMenu", "軌跡表示", &ScheduleForm::RouteDisplayMenu_Click);
    item(settings, "SyncMenu", "編集中に画面を更新", &ScheduleForm::SyncMenu_Click);
    item(settings, "UpdatePers", "画面を更新", &ScheduleForm::UpdatePers_Click);
    item(settings, "SoundMenu", "効果音あり", &ScheduleForm::SoundMenu_Click);
    item(settings, "SoundSetMenu", "効果音設定...", &ScheduleForm::SoundSetMenu_Click);
    item(MenuBar, "SetTrace", "軌跡設定(&T)!", &ScheduleForm::SetTrace_Click);
    item(MenuBar, "SetMove", "動作設定(&M)!", &ScheduleForm::SetMove_Click);
}

// The designed places in twips; the pages sit under the menu bar.
void ScheduleForm::CreatePages(int menuHeight) {
    QFont gridFont = font();
    gridFont.setPixelSize(10);
    Pages = new QWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    // The path page and the motion page as designed; the holder spans both.
    const QRect designed[2] = {Twips(120, 135, 5655, 2175), Twips(120, 120, 5655, 2160)};
    // The holder is the union of both page rectangles, and each page is then moved by the holder's
    // corner. The tops lie at 135 and 120 twips, so within the holder the path page starts 15
    // twips lower than the motion page.
    const QRect span = designed[0].united(designed[1]);
    Pages->setGeometry(span.translated(0, menuHeight));
    for (int16_t p = 0; p < 2; ++p) {
        auto* page = PagePicture.Add(p, new PictureBox(Pages));
        page->setFont(gridFont);
        page->setFocusPolicy(Qt::NoFocus);
        page->setGeometry(designed[p].translated(-span.topLeft()));
        page->setVisible(p == 0);
        connect(page, &PictureBox::KeyDown, this, [this, p](int16_t k, int16_t s) {
            rt::TrapFatal(QStringLiteral("ScheduleForm.PagePicture_KeyDown"),
                          [&] { PagePicture_KeyDown(p, k, s); });
        });
    }
}

void ScheduleForm::ShowPage(int16_t index) {
    // Only visibility changes here. CurrentPage is set separately by the callers, because
    // SetTrace_Click and SetMove_Click use it to tell whether a full switch is still due.
    for (int16_t p = 0; p < 2; ++p)
        PagePicture(p).setVisible(p == index);
}

void ScheduleForm::CreatePathPage() {
    QFont gridFont = font();
    gridFont.setPixelSize(10);
    PictureBox* path = &PagePicture(0);
    WalkNameCombo = new QComboBox(path);
    WalkNameCombo->setObjectName(QStringLiteral("WalkNameCombo"));
    // A name typed into the list names the edited path and is no choice of a path: Enter adds no
    // entry, nothing completes the name, and a typed name that is a listed path's, finished by
    // Enter or by leaving the box, does not open that path. The list marks its own finishing of
    // the typing, connected before and after the list takes the box, so that the list's choice
    // it makes then is not the Click.
    auto* nameEdit = new QLineEdit(WalkNameCombo);
    connect(nameEdit, &QLineEdit::editingFinished, this, [this] { nameFinishing_ = true; });
    WalkNameCombo->setLineEdit(nameEdit);
    connect(nameEdit, &QLineEdit::editingFinished, this, [this] { nameFinishing_ = false; });
    WalkNameCombo->setInsertPolicy(QComboBox::NoInsert);
    WalkNameCombo->setCompleter(nullptr);
    WalkNameCombo->setGeometry(Twips(-15, 90, 1215, 300));
    // The name being edited: a choice in the list has already replaced the combo's text when its
    // Click asks whether to keep the edited path, which keeps this name.
    connect(nameEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { editedName_ = text; });
    // Qt emits activated for the user's choices and not for setCurrentIndex, so code that selects
    // an entry must call the handler itself, as SelectPathEntry does.
    connect(WalkNameCombo, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (nameFinishing_)
            return;
        rt::TrapFatal(QStringLiteral("ScheduleForm.WalkNameCombo_Click"),
                      [&] { WalkNameCombo_Click(); });
    });
    PlacedLabel(path, QStringLiteral("軌跡"), Twips(0, 360, 1095, 195))->setObjectName(
        QStringLiteral("CaptionLabel(9)"));
    LabelPicture = GridPicture(path, Twips(-15, 405, 1200, 1320), gridFont);
    LabelPicture->setObjectName(QStringLiteral("LabelPicture"));
    // Picture 0 is the strip above picture 1: it starts at 180 and is 225 high, so it ends at 405,
    // where the other begins. Both have the same left edge and width, which keeps their columns
    // aligned.
    RoutePicture.Add(0, GridPicture(path, Twips(1185, 180, 4095, 225), gridFont));
    RoutePicture.Add(1, GridPicture(path, Twips(1185, 405, 4095, 1320), gridFont));
    RouteVScroll = new QScrollBar(Qt::Vertical, path);
    RouteVScroll->setObjectName(QStringLiteral("RouteVScroll"));
    RouteVScroll->setGeometry(Twips(5265, 405, 255, 1320));
    RouteHScroll = new QScrollBar(Qt::Horizontal, path);
    RouteHScroll->setObjectName(QStringLiteral("RouteHScroll"));
    RouteHScroll->setGeometry(Twips(1185, 1755, 4095, 255));
    for (QScrollBar* bar : {RouteVScroll, RouteHScroll}) {
        bar->setMaximum(20);
        bar->setPageStep(10);
    }
}

void ScheduleForm::CreateMotionPage() {
    QFont gridFont = font();
    gridFont.setPixelSize(10);
    PictureBox* motion = &PagePicture(1);
    PartsNameText = new QLineEdit(motion);
    PartsNameText->setObjectName(QStringLiteral("PartsNameText"));
    PartsNameText->setReadOnly(true);
    PartsNameText->setGeometry(Twips(15, 180, 1095, 285));
    ActionPicture = GridPicture(motion, Twips(1185, 180, 4335, 225), gridFont);
    ActionPicture->setObjectName(QStringLiteral("ActionPicture"));
    ActionHScroll = new QScrollBar(Qt::Horizontal, motion);
    ActionHScroll->setObjectName(QStringLiteral("ActionHScroll"));
    // The bar takes the focus as the grids do, and Delete there deletes as on the grid.
    ActionHScroll->setFocusPolicy(Qt::StrongFocus);
    ActionHScroll->setGeometry(Twips(1185, 435, 4335, 255));
    ActionHScroll->setMaximum(30);
    ActionHScroll->setPageStep(10);
    PartsRefCmd = new QPushButton(QStringLiteral("..."), motion);
    PartsRefCmd->setObjectName(QStringLiteral("PartsRefCmd"));
    // Three pixels wider to the left than designed, its right edge kept: the desktop's Japanese
    // face draws "..." wider than the designed button holds inside its bevel.
    PartsRefCmd->setGeometry(Twips(780, 510, 300, 285));
    // The nine key boxes are laid out as three columns of three rows, one column for each control
    // array. Column kind 1 with row c 2 gets the label CaptionLabel(5) and a box at 810 + 2 * 360
    // = 1530 twips from the top.
    const char* captions[3][3] = {{"Ｘ", "Ｙ", "Ｚ"}, {"ＲＸ", "ＲＹ", "ＲＺ"}, {"幅", "奥行", "高さ"}};
    const int boxLeft[3] = {165, 1455, 2745}, labelLeft[3] = {-15, 1095, 2385};
    ControlArray<QLineEdit>* boxes[3] = {&LocateText, &RotateText, &SizeText};
    for (int kind = 0; kind < 3; ++kind)
        for (int16_t c = 0; c < 3; ++c) {
            PlacedLabel(motion, QString::fromUtf8(captions[kind][c]),
                  Twips(labelLeft[kind], 870 + c * 360 + (kind == 2 ? 15 : 0),
                        kind == 0 ? 255 : 375, 255))
                ->setObjectName(QStringLiteral("CaptionLabel(%1)").arg(kind * 3 + c));
            auto* b = boxes[kind]->Add(c, new QLineEdit(motion));
            b->setAlignment(Qt::AlignRight);
            b->setGeometry(Twips(boxLeft[kind], 810 + c * 360, 855, 300));
            // editingFinished comes on Enter as well as on leaving the box, and the nine boxes
            // share one handler that is not told which of them sent it.
            connect(b, &QLineEdit::editingFinished, this, [this] {
                rt::TrapFatal(QStringLiteral("ScheduleForm.KeyField_LostFocus"),
                              [&] { KeyField_LostFocus(); });
            });
        }
    ActionTypeCombo = new QComboBox(motion);
    ActionTypeCombo->setObjectName(QStringLiteral("ActionTypeCombo"));
    ActionTypeCombo->addItems({QStringLiteral("動作終了後、元に戻る"), QStringLiteral("往復動作"),
                               QStringLiteral("動作終了後、停止")});
    ActionTypeCombo->setGeometry(Twips(3675, 810, 1935, 285));
    LoopCombo = new QComboBox(motion);
    LoopCombo->setObjectName(QStringLiteral("LoopCombo"));
    LoopCombo->addItems({QStringLiteral("１回"), QStringLiteral("回数指定"),
                         QStringLiteral("再ｸﾘｯｸまで動作続行")});
    LoopCombo->setGeometry(Twips(3675, 1170, 1935, 285));
    LoopLabel = PlacedLabel(motion, QStringLiteral("繰返し回数"), Twips(3825, 1590, 1155, 255));
    LoopLabel->setObjectName(QStringLiteral("LoopLabel"));
    LoopNumText = new QLineEdit(motion);
    LoopNumText->setObjectName(QStringLiteral("LoopNumText"));
    LoopNumText->setGeometry(Twips(4725, 1530, 795, 315));
}

void ScheduleForm::CreateCommandButtons(int menuHeight) {
    // The places are given without the menu bar, so its height is added to each.
    auto atTop = [menuHeight](QRect r) { return r.translated(0, menuHeight); };
    PreviewCmd = new QPushButton(QStringLiteral("プレビュー(&P)"), this);
    PreviewCmd->setObjectName(QStringLiteral("PreviewCmd"));
    PreviewCmd->setGeometry(atTop(Twips(5940, 1080, 1320, 300)));
    OKCmd = new QPushButton(QStringLiteral("OK"), this);
    OKCmd->setObjectName(QStringLiteral("OKCmd"));
    OKCmd->setGeometry(atTop(Twips(5940, 0, 1320, 300)));
    CancelCmd = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    CancelCmd->setGeometry(atTop(Twips(5940, 360, 1320, 300)));
    // The timer is created switched off; StopPreview switches it off again after a preview.
    PlayTimer = new FormTimer(this, QStringLiteral("PlayTimer"));
    PlayTimer->SetInterval(1);
    PlayTimer->SetEnabled(false);
}

bool ScheduleForm::WalkPaletteShown() const {
    return Shell().PaletteType == PaletteKind::Walk;
}

void ScheduleForm::Form_Load() {
    // Undo recording stays off for the whole editing. EndEditing holds the matching exit, so an
    // ending that skipped it would leave recording off.
    Undo().EnterNoRecording();
    int32_t offX = 0, offY = 0;
    QW_UICTL::LoadFormPosition(Name(), offX, offY);
    if (QWidget* main = Owner()) {
        // Both edges are measured from the windows' places (pos) and client sizes, the same way
        // as at Unload, so a window frame does not shift the place at each opening.
        float left = 0, topY = 0;
        // The stored offsets are the distance between the bottom right corners of the editor and
        // the main window, as Form_Unload saves them. The sizes are passed in twips and the result
        // is turned back into pixels for move.
        QW_UICTL::ClampFormToScreen((main->x() + main->width()) * rt::TwipsPerPixel,
                                    (main->y() + main->height()) * rt::TwipsPerPixel,
                                    width() * rt::TwipsPerPixel, height() * rt::TwipsPerPixel,
                                    offX, offY, left, topY);
        move(int(left) / rt::TwipsPerPixel, int(topY) / rt::TwipsPerPixel);
    }
    LastResult = Kxi_CheckProfile(0, 1);
    QW_MAIN::SetWindowZOrder(this, QW_MAIN::kHwndTopmost);
    // Like the other tool windows it goes with a minimised main window and comes back with it.
    FollowMainWindowMinimise(*this, [this] { return !Unloading(); });
    // These flags tell the rest of the program that the editor is open. EndEditing clears the
    // first two, while OK and Cancel reset the open dialog to 0.
    SetTimelineEditorOpen(true);
    SetScheduleOpen(true);
    SetOpenDialog(2);
    PathScrollCol = MotionScrollCol = ActRowsHeight = 0;
    Acts.Dim(0);
    Motion.KeyCount = RowPartCount = PathKeyCount = 0;
    PathScrollRow = 1;
    // Negative positions lie outside the pictures, so no cursor, selection or label mark falls
    // within them until the user sets one.
    PathCursorX = PathSelEndX = PathSelRowY = MotionCursorX = MotionSelEndX = LabelMarkY = -10;
    EditActIndex = -1;
    PathSelRow = -1;
    SelectedKeyCount = -1;
    Clip.Clear();
    PathChanged = false;
    WalkNameCombo->clear();
    char name[512] = {};
    // The view number is stored as the data of each entry. List positions and view numbers differ,
    // not least because the built-in walk is skipped, so code that needs the path must read the
    // data and not the row.
    for (int32_t i = Kxi_GetViewNameTop(2, name); i != -1; i = Kxi_GetViewNameNext(2, name)) {
        const QString n = QString::fromUtf8(name);
        if (n != kBuiltinWalk)
            WalkNameCombo->addItem(n, i);
    }
    // Nothing is chosen at load; the opener decides which path is edited.
    WalkNameCombo->setCurrentIndex(-1);
    const QFontMetrics fm(RoutePicture(0).font());
    // The cell size follows the font of the grid, and the lower limit of 1 keeps a step from ever
    // being zero.
    CellWidth = std::max(1, fm.horizontalAdvance(QLatin1Char('X')));
    RowHeight = std::max(1, fm.height());
    FramesPerSecond = 4;
    PlayCursorX = -RowHeight;
    ActionTypeCombo->setCurrentIndex(0);
    LoopCombo->setCurrentIndex(0);
    Item(QStringLiteral("SyncMenu")).SetChecked(true);
    // These commands start disabled, as nothing is selected or copied yet.
    for (const char* n : {"UpdatePers", "AddMenu", "CopyMenu", "CutMenu", "DeleteMenu", "PasteMenu",
                          "ShiftMenu"})
        Item(QString::fromLatin1(n)).SetEnabled(false);
    ShowRoute = true;
    Item(QStringLiteral("RouteDisplayMenu")).SetChecked(true);
    // The caption merely names the key. CreateMenus gives this item no shortcut, and Form_KeyDown
    // answers the key instead, so Delete still edits text in the input boxes.
    Item(QStringLiteral("DeleteMenu")).SetCaption(QStringLiteral("削除\tDel"));
    for (int16_t i = 0; i < 3; ++i)
        Item(QStringLiteral("FPSMenu(%1)").arg(i)).SetChecked(i == 0);
    // Setting a bar's value emits valueChanged, which runs its handler at once, so the flag is
    // raised while the bars are put back to the start.
    SuppressEvents = true;
    ActionHScroll->setMaximum(30);
    ActionHScroll->setValue(0);
    RouteHScroll->setValue(0);
    RouteVScroll->setValue(0);
    SuppressEvents = false;
    DragActive = FollowersCarried = ShiftArmed = false;
    PreviewCmd->setText(QStringLiteral("プレビュー(&P)"));
    // While the walk palette is open the editing returns to the walk. The openers set CloseMode
    // again after this, and EndEditing works it out a last time.
    if (WalkPaletteShown())
        CloseMode = CommandMode::WalkThrough;
}

// Keeps EditPath and the path shown as current in the views the same; -1 stands for no path.
void ScheduleForm::SetEditPath(int32_t path) {
    EditPath = path;
    QW_MAIN::SetCurrentWalkPath(EditPath);
}

void ScheduleForm::StopPreview() {
    // Calling this without a running preview is harmless and does not stop other actions. The
    // caption goes back together with the flag, so the button matches the state.
    if (!PreviewRunning)
        return;
    PlayTimer->SetEnabled(false);
    LastResult = Kxi_StopAction(EditPart);
    PreviewRunning = false;
    PreviewCmd->setText(QStringLiteral("プレビュー(&P)"));
}

void ScheduleForm::ConnectHandlers() {
    // The handlers below capture this helper by value, because the local one is gone once this
    // method returns while the connections live on.
    auto trap = [](const char* place, auto&& body) {
        rt::TrapFatal(QString::fromLatin1(place), body);
    };
    for (int16_t i = 0; i < 2; ++i) {
        PictureBox* p = &RoutePicture(i);
        connect(p, &PictureBox::MouseDown, this, [this, i, trap](int16_t b, int16_t s, float x, float y) {
            trap("ScheduleForm.RoutePicture_MouseDown", [&] { RoutePicture_MouseDown(i, b, s, x, y); });
        });
        connect(p, &PictureBox::MouseMove, this, [this, i, trap](int16_t b, int16_t s, float x, float y) {
            trap("ScheduleForm.RoutePicture_MouseMove", [&] { RoutePicture_MouseMove(i, b, s, x, y); });
        });
        connect(p, &PictureBox::MouseUp, this, [this, i, trap](int16_t b, int16_t s, float x, float y) {
            trap("ScheduleForm.RoutePicture_MouseUp", [&] { RoutePicture_MouseUp(i, b, s, x, y); });
        });
        connect(p, &PictureBox::KeyDown, this, [this, i, trap](int16_t k, int16_t s) {
            trap("ScheduleForm.RoutePicture_KeyDown", [&] { RoutePicture_KeyDown(i, k, s); });
        });
        connect(p, &PictureBox::DblClick, this, [this, i, trap] {
            trap("ScheduleForm.RoutePicture_DblClick", [&] { RoutePicture_DblClick(i); });
        });
    }
    PictureBox* a = ActionPicture;
    connect(a, &PictureBox::MouseDown, this, [this, trap](int16_t b, int16_t s, float x, float y) {
        trap("ScheduleForm.ActionPicture_MouseDown", [&] { ActionPicture_MouseDown(b, s, x, y); });
    });
    connect(a, &PictureBox::MouseMove, this, [this, trap](int16_t b, int16_t s, float x, float y) {
        trap("ScheduleForm.ActionPicture_MouseMove", [&] { ActionPicture_MouseMove(b, s, x, y); });
    });
    connect(a, &PictureBox::MouseUp, this, [this, trap](int16_t b, int16_t s, float x, float y) {
        trap("ScheduleForm.ActionPicture_MouseUp", [&] { ActionPicture_MouseUp(b, s, x, y); });
    });
    connect(a, &PictureBox::KeyDown, this, [this, trap](int16_t k, int16_t s) {
        trap("ScheduleForm.ActionPicture_KeyDown", [&] { ActionPicture_KeyDown(k, s); });
    });
    connect(a, &PictureBox::DblClick, this, [this, trap] {
        trap("ScheduleForm.ActionPicture_DblClick", [&] { ActionPicture_DblClick(); });
    });
    connect(LabelPicture, &PictureBox::MouseDown, this,
            [this, trap](int16_t b, int16_t s, float x, float y) {
                trap("ScheduleForm.LabelPicture_MouseDown", [&] { LabelPicture_MouseDown(b, s, x, y); });
            });
    connect(LabelPicture, &PictureBox::DblClick, this, [this, trap] {
        trap("ScheduleForm.LabelPicture_DblClick", [&] { LabelPicture_DblClick(); });
    });
    // Unlike the activated signal of the lists, valueChanged also comes when code moves a bar, so
    // these handlers run for both.
    connect(RouteHScroll, &QScrollBar::valueChanged, this, [this, trap] {
        trap("ScheduleForm.RouteHScroll_Change", [&] { RouteHScroll_Change(); });
    });
    connect(RouteVScroll, &QScrollBar::valueChanged, this, [this, trap] {
        trap("ScheduleForm.RouteVScroll_Change", [&] { RouteVScroll_Change(); });
    });
    connect(ActionHScroll, &QScrollBar::valueChanged, this, [this, trap] {
        trap("ScheduleForm.ActionHScroll_Change", [&] { ActionHScroll_Change(); });
    });
    // Only a choice by the user arrives here; the setCurrentIndex calls in Form_Load do not run
    // the handler.
    connect(ActionTypeCombo, qOverload<int>(&QComboBox::activated), this, [this, trap](int) {
        trap("ScheduleForm.ActionTypeCombo_Click", [&] { ActionTypeCombo_Click(); });
    });
    connect(LoopCombo, qOverload<int>(&QComboBox::activated), this, [this, trap](int) {
        trap("ScheduleForm.LoopCombo_Click", [&] { LoopCombo_Click(); });
    });
    connect(LoopNumText, &QLineEdit::editingFinished, this, [this, trap] {
        trap("ScheduleForm.LoopNumText_LostFocus", [&] { LoopNumText_LostFocus(); });
    });
    connect(PartsRefCmd, &QPushButton::clicked, this, [this, trap] {
        trap("ScheduleForm.PartsRefCmd_Click", [&] { PartsRefCmd_Click(); });
    });
    connect(PlayTimer, &FormTimer::Timer, this, [this, trap] {
        trap("ScheduleForm.PlayTimer_Timer", [&] { PlayTimer_Timer(); });
    });
    auto button = [this, trap](QPushButton* b, const char* place, void (ScheduleForm::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                [this, place, handler, trap] { trap(place, [&] { (this->*handler)(); }); });
    };
    button(OKCmd, "ScheduleForm.OKCmd_Click", &ScheduleForm::OKCmd_Click);
    button(CancelCmd, "ScheduleForm.CancelCmd_Click", &ScheduleForm::CancelCmd_Click);
    button(PreviewCmd, "ScheduleForm.PreviewCmd_Click", &ScheduleForm::PreviewCmd_Click);
}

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
    // The editor is a topmost window, so it is hidden while the message is open. With showAgain
    // false it stays hidden, and a caller whose question was refused has to show it again, as
    // DeleteAll_Click does.
    hide();
    const int32_t answer = rt::MsgBox(text, style, title);
    if (showAgain)
        Show(Owner());
    return answer;
}

// --- the openers ---------------------------------------------------------------------------

void ScheduleForm::ActionSet() {
    // Opens the motion page alone for the selected part. It sets the page directly instead of
    // going through SetMove_Click, and EditPath is -1, so OK and Cancel skip their path steps.
    ScheduleForm& f = Instance();
    f.Load();
    // DeleteAll_Click reads this value to know that removing the motion also ends the editing, as
    // there is no path page to go back to.
    f.CloseMode = CommandMode::PartSelected;
    f.SetEditPath(-1);
    f.EditPart = CurrentSelection().SelectedPart;
    bool child = false;
    f.IsChildOfLevelPart(f.EditPart, child);
    f.LastResult = Kxi_SetHandleSW(child ? 1 : 0);
    f.ShowPage(1);
    f.CurrentPage = 1;
    f.LoadMotion();
    f.BindEditPartAction();
    f.Show(Owner());
    // With both page commands hidden the user cannot leave the motion page. EndEditing also reads
    // the visibility of SetTrace to recognise editing of a motion alone, so this is more than a
    // matter of looks.
    f.Item(QStringLiteral("SetTrace")).SetVisible(false);
    f.Item(QStringLiteral("SetMove")).SetVisible(false);
    // The position, rotation and size at the start are kept, since EndEditing puts the part back
    // there whatever pose the editing left it in.
    Kxi_GetPartsOffset(f.EditPart, &f.BaseOffset.Position, &f.BaseOffset.Rotation,
                       &f.BaseOffset.Size);
    f.Item(QStringLiteral("DeleteAll")).SetCaption(QStringLiteral("動作削除"));
    f.Item(QStringLiteral("ViewEditMenu")).SetEnabled(false);
    f.Item(QStringLiteral("ViewEditMenu")).SetVisible(false);
    f.Item(QStringLiteral("RouteDisplayMenu")).SetVisible(false);
    QW_UICTL::SetCommandMode(CommandMode::PartSheet);
    bool unused = false;
    f.ResolveOverlappingKeys(unused);
    f.DrawTimeRuler();
    f.ActionPicture_Paint();
}

void ScheduleForm::createNewPath() {
    ScheduleForm& f = Instance();
    f.Load();
    f.CloseMode = f.WalkPaletteShown() ? CommandMode::WalkThrough : CommandMode::Idle;
    f.EditPart = -1;
    f.ShowPage(0);
    f.LabelPicture->raise();
    // -1 matches neither page, so the SetTrace_Click call below does not return early and sets the
    // path page up in full.
    f.CurrentPage = -1;
    f.WalkNameCombo->setCurrentIndex(-1);
    f.WalkNameCombo->setEditText(QStringLiteral("新規軌跡"));
    f.editedName_ = QStringLiteral("新規軌跡");
    f.EditPath = Kxi_CreateLead();
    char name[512] = {};
    ViewKeyRecord& k = f.ViewKey;
    // The new path starts from the view read here: two keys are made with the same eye, direction
    // and angle, with times of 2.0 and 1.0, so the path has something to edit from the beginning.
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
    // A new path is deleted on cancel instead of being restored. Marking it as changed makes
    // closing the panel or choosing another path ask first, even when the user has edited nothing.
    f.IsNewPath = true;
    f.PathChanged = true;
}

void ScheduleForm::editPath() {
    editTargetPath(0);
}

void ScheduleForm::editLinePath(int32_t viewIndex) {
    ScheduleForm& f = Instance();
    // Loading comes first because Form_Load fills the list searched below. A view number that is
    // not listed leaves position 0, the first path.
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
    f.CloseMode = f.WalkPaletteShown() ? CommandMode::WalkThrough : CommandMode::Idle;
    f.EditPart = -1;
    f.IsNewPath = false;
    // This runs over the listed paths before one is opened, so the path loaded at the end is read
    // after this step.
    for (int i = 0; i < f.WalkNameCombo->count(); ++i)
        Kxi_DeleteNonPartsID_inLead(f.WalkNameCombo->itemData(i).toInt());
    f.Show(Owner());
    f.ShowPage(0);
    f.LabelPicture->raise();
    f.CurrentPage = -1;
    // The page is set up before the entry is selected, because selecting it loads the path and
    // paints the grids of this page.
    f.SetTrace_Click();
    const int32_t n = f.WalkNameCombo->count();
    // A position out of range falls back to the first entry. With an empty list even that selects
    // nothing, and WalkNameCombo_Click returns without a path.
    f.SelectPathEntry(position >= 0 && position < n ? position : 0, false);
}

void ScheduleForm::forcePreview() {
    // A form that is not loaded is left alone; asking for Instance here would create one just to
    // preview nothing.
    if (ScheduleForm* f = InstanceIfLoaded())
        f->PreviewCmd_Click();
}

void ScheduleForm::CloseWindow() {
    // Closing from outside counts as a cancel, so unsaved changes are undone and no question is
    // asked.
    if (ScheduleForm* f = InstanceIfLoaded(); f && f->isVisible())
        f->CancelCmd_Click();
}

// --- pages and paths -----------------------------------------------------------------------

// The path page takes the parts button out of the tab order with the key boxes and lists; the
// motion page gives back only the boxes and lists.
void ScheduleForm::SetTabOrderOfMotionPage(bool on) {
    const Qt::FocusPolicy p = on ? Qt::StrongFocus : Qt::NoFocus;
    for (ControlArray<QLineEdit>* boxes : {&LocateText, &RotateText, &SizeText})
        for (int16_t i = 0; i < 3; ++i)
            (*boxes)(i).setFocusPolicy(p);
    ActionTypeCombo->setFocusPolicy(p);
    LoopCombo->setFocusPolicy(p);
    LoopNumText->setFocusPolicy(p);
    if (!on)
        PartsRefCmd->setFocusPolicy(Qt::NoFocus);
}

void ScheduleForm::SetTrace_Click() {
    if (CurrentPage == 0)
        return;
    if (PreviewRunning)
        PreviewCmd_Click();
    CurrentPage = 0;
    if (EditPart >= 0) {
        // A motion without keys in memory is loaded, together with the part's resting place. One
        // that has keys is being edited, and the values still in the key fields are written before
        // its page disappears.
        if (Motion.KeyCount < 1) {
            LoadMotion();
            Kxi_GetPartsOffset(EditPart, &BaseOffset.Position, &BaseOffset.Rotation,
                               &BaseOffset.Size);
        } else {
            ApplyKeyFields();
        }
    }
    ShowPage(0);
    PathCursorX = PathSelStartX = PathSelEndX = -RowHeight;
    PathSelRow = -1;
    LabelMarkY = -10;
    // The part returns to its resting place, so a pose shown while its keys were edited does not
    // stay in the views on the path page.
    if (EditPart != -1)
        PlaceEditPart(BaseOffset.Position, BaseOffset.Rotation, BaseOffset.Size);
    LastResult = Kxi_StopAction(0);
    LabelPicture->raise();
    Item(QStringLiteral("ViewEditMenu")).SetEnabled(false);
    Item(QStringLiteral("ViewEditMenu")).SetVisible(true);
    Item(QStringLiteral("RouteDisplayMenu")).SetVisible(true);
    SetTabOrderOfMotionPage(false);
    Item(QStringLiteral("DeleteAll")).SetCaption(QStringLiteral("軌跡削除"));
    Item(QStringLiteral("SoundMenu")).SetEnabled(false);
    Item(QStringLiteral("SoundSetMenu")).SetEnabled(false);
    MainWindow::SetPrj_Perspective();
    QW_UICTL::SetCommandMode(CommandMode::NumericViewpoint);
    DrawTimeRuler();
    RoutePicture_Paint(0);
    RoutePicture_Paint(1);
    LabelPicture_Paint();
}

void ScheduleForm::SetMove_Click() {
    if (CurrentPage == 1)
        return;
    if (PreviewRunning)
        PreviewCmd_Click();
    CurrentPage = 1;
    if (EditPart >= 0) {
        LoadMotion();
        Kxi_GetPartsOffset(EditPart, &BaseOffset.Position, &BaseOffset.Rotation,
                           &BaseOffset.Size);
    }
    ShowPage(1);
    MotionCursorX = MotionSelStartX = MotionSelEndX = -RowHeight;
    for (const char* n : {"ViewEditMenu", "CutMenu", "CopyMenu", "PasteMenu", "DeleteMenu", "ShiftMenu"})
        Item(QString::fromLatin1(n)).SetEnabled(false);
    Item(QStringLiteral("ViewEditMenu")).SetVisible(false);
    Item(QStringLiteral("RouteDisplayMenu")).SetVisible(false);
    SetTabOrderOfMotionPage(true);
    Item(QStringLiteral("DeleteAll")).SetCaption(QStringLiteral("動作削除"));
    Item(QStringLiteral("SoundMenu")).SetEnabled(true);
    Item(QStringLiteral("SoundSetMenu")).SetEnabled(true);
    PRT_ALOC::ClearSelection();
    // When no part is being edited yet, the one in the last row is taken. RowParts counts from 1,
    // so with three rows this is RowParts[3].
    if (EditPart == -1 && RowPartCount >= 1)
        EditPart = RowParts[size_t(RowPartCount)];
    SelectPart(EditPart);
    LastResult = Kxi_SelectParts(EditPart);
    QW_MAIN::SetPartHandles(EditPart);
    QW_UICTL::SetCommandMode(CommandMode::PartSheet);
    // Loaded a second time because EditPart may have been chosen just above, after the load at the
    // top was skipped; the resting place is read again for the same reason.
    LoadMotion();
    Kxi_GetPartsOffset(EditPart, &BaseOffset.Position, &BaseOffset.Rotation, &BaseOffset.Size);
    QW_MAIN::RedrawViewsByKind(5);
    DrawTimeRuler();
    ActionPicture_Paint();
}

void ScheduleForm::SelectPathEntry(int32_t index, bool suppress) {
    // The old flag is restored rather than cleared, so a call made while events are already
    // suppressed leaves them so. Without suppression the handler is called by hand, since
    // setCurrentIndex does not emit activated.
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
    if (PreviewRunning)
        PreviewCmd_Click();
    const QString name = WalkNameCombo->currentText();
    // The list already shows the new entry here, but EditPath still names the old path until
    // further down, so the answers to the question act on the path being left.
    if (PathChanged) {
        const int32_t answer =
            Ask(QStringLiteral("軌跡は変更されています。変更を保存しますか？"), kMsgYesNoCancel,
                QStringLiteral("保存確認"), true);
        if (answer == kIdCancel) {
            // Cancelling puts the list back on the entry of the path still being edited;
            // suppression keeps this from running the handler again.
            SelectPathEntry(PrevPathIndex, true);
            return;
        }
        if (answer == kIdYes) {
            const QString keep = editedName_.isEmpty() ? name : editedName_;
            char n[512] = {};
            ViewKeyRecord k;
            // The name is stored with the path's first view, so the view's values are read and
            // written back unchanged together with the name to keep.
            Kxi_GetView(EditPath, 0, &k.Eye, &k.Direction, &k.Fov, &k.Bank, &k.Distance, n);
            QW_UTIL::Vector3D eye{k.Eye.x, k.Eye.y, k.Eye.z}, dir{k.Direction.x, k.Direction.y,
                                                                 k.Direction.z};
            QW_UTIL::SetViewByDirection(EditPath, 0, eye, dir, k.Fov, k.Bank, k.Distance,
                                        keep.toStdString());
            // The path kept stays in the model whatever the editor's own end: a quit asks
            // about it.
            MarkModified();
        } else if (IsNewPath) {
            // A path made in this editing has no earlier state and is deleted; another goes back
            // to the state kept by Kxi_SavePath when it was opened.
            LastResult = Kxi_DeleteLead(EditPath);
        } else {
            LastResult = Kxi_RestorePath(EditPath);
        }
        PathChanged = false;
    }
    // When the text matches no entry the first one is chosen. If the list is empty the index
    // remains -1 and the method ends below, before EditPath is read.
    if (WalkNameCombo->currentIndex() == -1)
        SelectPathEntry(0, true);
    else
        PrevPathIndex = WalkNameCombo->currentIndex();
    if (WalkNameCombo->currentIndex() < 0)
        return; // no walk path to edit
    EditPath = WalkNameCombo->currentData().toInt();
    editedName_ = WalkNameCombo->currentText();
    SetEditPath(EditPath);
    // This is the state that Cancel or a refused save returns to, so it has to be taken before the
    // first edit.
    LastResult = Kxi_SavePath(EditPath);
    LoadPathActions();
    DrawTimeRuler();
    RoutePicture_Paint(0);
    RoutePicture_Paint(1);
    LabelPicture_Paint();
    PathChanged = false;
    IsNewPath = false;
    // The page commands are offered only when parts move along the path, and the part of the first
    // row is then the one to edit. With no rows the motion page has no part to show, so the editor
    // returns to the path page and hides both commands.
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
    // While a view dialog is open neither OK nor Cancel ends the editing.
    if (Parts().OpenViewDialogKind != 0)
        return;
    SetOpenDialog(0);
    // Edits to the path are already in the engine. What is left to store is the name in the box,
    // written together with the unchanged first view. After the path was deleted EditPath is -1
    // and this part is skipped.
    if (EditPath != -1) {
        char n[512] = {};
        ViewKeyRecord k;
        Kxi_GetView(EditPath, 0, &k.Eye, &k.Direction, &k.Fov, &k.Bank, &k.Distance, n);
        QW_UTIL::Vector3D eye{k.Eye.x, k.Eye.y, k.Eye.z},
            dir{k.Direction.x, k.Direction.y, k.Direction.z};
        QW_UTIL::SetViewByDirection(EditPath, 0, eye, dir, k.Fov, k.Bank, k.Distance,
                                    WalkNameCombo->currentText().toStdString());
        MarkModified();
        // The walk goes on with the path it had chosen, whichever path was edited.
        if (WalkPaletteShown())
            MainWindow::RefreshCombBox();
    }
    if (CurrentPage == 1 && EditPart != -1) {
        // The preview stops before the key fields are written. A motion with no keys, such as one
        // just deleted, is neither written nor marked as modified.
        StopPreview();
        if (Motion.KeyCount > 0) {
            ApplyKeyFields();
            MarkModified();
        }
    }
    LastResult = Kxi_StopAction(0);
    FinishAndUnload();
}

void ScheduleForm::CancelCmd_Click() {
    if (Parts().OpenViewDialogKind != 0)
        return;
    SetOpenDialog(0);
    if (EditPath != -1) {
        if (IsNewPath)
            LastResult = Kxi_DeleteLead(EditPath);
        else
            LastResult = Kxi_RestorePath(EditPath);
        // Actions are counted from 1, and an id of -1 has none in the engine. Those of this
        // editing are removed before the saved ones are made again; the other way round, both sets
        // would exist side by side.
        for (int32_t i = 1; i <= Acts.Count; ++i)
            if (Acts.Id[size_t(i)] != -1)
                LastResult = Kxi_DeletePathAction(EditPath, Acts.Id[size_t(i)]);
        RecreateSavedActions();
    }
    // A motion edited on the motion page is written when the path page comes back, and a
    // later load takes the edited keys for its copy: every motion goes back as this editing
    // first found it, whichever page is shown.
    const bool onMotionPage = CurrentPage == 1 && EditPart != -1;
    if (onMotionPage)
        StopPreview();
    // Remembered before the call, which may change the map that is tested here.
    const bool restored = !FirstMotions.empty();
    RestoreFirstMotions();
    if (onMotionPage || restored)
        LastResult = Kxi_StopAction(0);
    FinishAndUnload();
}

void ScheduleForm::FinishAndUnload() {
    // EndEditing reads menu items and the page state, so it has to run while the form is still
    // loaded. The views are refreshed last, when the modes are back to normal.
    hide();
    EndEditing();
    UnloadWithMode(vbFormCode, false);
    QW_MAIN::RefreshAllViews();
}

void ScheduleForm::ClosePanel_Click() {
    // Both answers close the editor, so it is not shown again after the question. Refusing to save
    // counts as a cancel, as does closing with no change.
    if (PathChanged &&
        Ask(QStringLiteral("設定は変更されています。設定を保存しますか？"), kMsgYesNo,
            QStringLiteral("設定保存確認"), false) == kIdYes) {
        OKCmd_Click();
        return;
    }
    CancelCmd_Click();
}

void ScheduleForm::DeleteMotion() {
    // The engine loses the motion at once, whatever ends the editing: a motion the part had
    // before is a change the model file has to keep (one made in this editing never was in it).
    if (MotionNewState == 0)
        MarkModified();
    // MotionNewState is 0 for a motion the part already had. With 2 the model was made along with
    // the motion and is deleted with it, after the action it carries.
    LastResult = Kxi_DeleteAction(MotionModel);
    if (MotionNewState == 2)
        LastResult = Kxi_DeleteModel(MotionModel);
    // With no keys OK writes nothing back, and with the first copy dropped Cancel does not bring
    // the deleted motion to life again.
    Motion.KeyCount = 0;
    FirstMotions.erase(EditPart);
}

void ScheduleForm::DeleteAll_Click() {
    if (PreviewRunning)
        PreviewCmd_Click();
    const QString title = QStringLiteral("削除確認");
    // There are three cases: on the path page the path is deleted and the editing ends; for a
    // motion edited alone the motion is deleted and the editing ends; for a motion reached from
    // the path page the editor goes back to that page and stays open.
    if (CurrentPage == 0) {
        if (Ask(QStringLiteral("軌跡を削除して編集作業を終わります。よろしいですか？"), kMsgYesNo,
                title, false) != kIdYes) {
            Show(Owner());
            return;
        }
        LastResult = Kxi_DeleteLead(EditPath);
        // OK below skips the path now gone; a path the model had is a change to keep.
        if (!IsNewPath)
            MarkModified();
        if (Lev_WindowForm::IsLoaded() && Lev_WindowForm::Instance().isVisible())
            LEV_PRT::RemoveWalkPathNodes(EditPath);
        // Nor do the main window's path lists offer it any more: chosen there, the camera would
        // be set from a path that is gone. They keep their choice, the camera stays.
        MainWindow::Mai_ViewPointToMenu();
        SetEditPath(-1);
        OKCmd_Click();
    } else if (CloseMode == CommandMode::PartSelected) {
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
        ShowPage(0);
        CurrentPage = 0;
        Item(QStringLiteral("ViewEditMenu")).SetVisible(true);
        Item(QStringLiteral("RouteDisplayMenu")).SetVisible(true);
        Item(QStringLiteral("DeleteAll")).SetCaption(QStringLiteral("軌跡削除"));
        Item(QStringLiteral("SoundMenu")).SetEnabled(false);
        Item(QStringLiteral("SoundSetMenu")).SetEnabled(false);
        SetTabOrderOfMotionPage(false);
        QW_UICTL::SetCommandMode(CommandMode::NumericViewpoint);
    }
}

void ScheduleForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    // Only closing by the window's own menu or button is handled here. An unload from code uses
    // vbFormCode and passes at once, which is what lets the unload started by Cancel go through.
    if (UnloadMode != vbFormControlMenu)
        return;
    if (Parts().OpenViewDialogKind == 2) {
        Cancel = 1;
        return;
    }
    Cancel = 1; // Cancel unloads the form itself
    CancelCmd_Click();
}

void ScheduleForm::Form_Unload(int16_t&) {
    if (QWidget* main = Owner()) {
        // The distance between the two bottom right corners is saved. If the editor's right edge
        // is at 1180 pixels and the main window's at 1200, this is -20 pixels, or -300 at 15 twips
        // to the pixel. The editor thus keeps its place relative to the main window when that
        // moves.
        const int32_t x = rt::CLng(double((this->x() + width()) - (main->x() + main->width())) *
                                   rt::TwipsPerPixel);
        const int32_t y = rt::CLng(double((this->y() + height()) - (main->y() + main->height())) *
                                   rt::TwipsPerPixel);
        QW_UICTL::SaveFormPosition(Name(), x, y);
    }
}

void ScheduleForm::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // The place kept is measured without frames; the frame, known only now (or once the window
    // manager has added it), must not reach past the screen's edges.
    QW_UICTL::KeepWindowOnScreen(this);
    // The second pass waits for the event loop, by which time the frame may have been added. With
    // this as the context, Qt drops the call if the form is destroyed first.
    QTimer::singleShot(0, this, [this] { QW_UICTL::KeepWindowOnScreen(this); });
}

void ScheduleForm::Form_KeyDown(int16_t& KeyCode, int16_t) {
    // 46 is the key code of Delete.
    if (KeyCode != 46)
        return;
    QWidget* active = focusWidget();
    if (active == LabelPicture || active == ActionPicture || active == ActionHScroll ||
        active == &RoutePicture(0) || active == &RoutePicture(1)) {
        // A disabled delete stays disabled from the keyboard too (the path's first key and a
        // range from it must stay), and the key is used up here, so that the grid's own
        // handler does not delete a second time.
        if (Item(QStringLiteral("DeleteMenu")).Enabled())
            DeleteMenu_Click();
        ActionPicture->update();
        KeyCode = 0;
    }
}

void ScheduleForm::EndEditing() {
    // The motion page with the path command hidden means that the form was opened for a part
    // alone.
    const bool motionOnly = CurrentPage == 1 && !Item(QStringLiteral("SetTrace")).Visible();
    CloseMode = WalkPaletteShown() ? CommandMode::WalkThrough
                : motionOnly       ? CommandMode::PartSelected
                                   : CommandMode::Idle;
    LastResult = Kxi_SetHandleSW(1);
    QW_MAIN::SetWindowZOrder(this, QW_MAIN::kHwndNoTopmost);
    SetTimelineEditorOpen(false);
    SetScheduleOpen(false);
    SetPathOverlayMode(int16_t(Parts().PathOverlayMode - 3));
    if (CurrentPage == 1 && EditPart != -1) {
        // The part goes back to its resting place before the preview check and the mode changes. A
        // part that is no child of a level part also loses its selection, and Select then replaces
        // the mode chosen above, even that of a walk.
        PlaceEditPart(BaseOffset.Position, BaseOffset.Rotation, BaseOffset.Size);
        bool child = false;
        IsChildOfLevelPart(EditPart, child);
        if (!child) {
            PRT_ALOC::ClearSelection();
            RecordCommandMode(CommandMode::Select);
            CloseMode = CommandMode::Select;
        }
    }
    if (PreviewRunning)
        PreviewCmd_Click();
    int32_t none = -1;
    if (CloseMode == CommandMode::PartSelected) {
        QW_MAIN::SetCurrentWalkPath(none);
        // The part sheet mode was set by the editor itself and becomes plain part selection; a
        // mode set by something else in the meantime is kept.
        QW_UICTL::SetCommandMode(Shell().CommandMode == CommandMode::PartSheet
                                     ? CommandMode::PartSelected
                                     : Shell().CommandMode);
    } else if (CloseMode == CommandMode::WalkThrough) {
        QW_MAIN::SetCurrentWalkPath(EditPath);
        bool flag = false;
        MainWindow::WalkThrough_Click(flag);
        // A plan pane painted while the walk was being entered, before its mode was set, let go
        // of the walk's path: the walk goes on with the edited path.
        int32_t edited = EditPath;
        QW_MAIN::SetCurrentWalkPath(edited);
    } else {
        QW_MAIN::SetCurrentWalkPath(none);
        QW_UICTL::SetCommandMode(CloseMode);
    }
    if (Lev_WindowForm::IsLoaded() && Lev_WindowForm::Instance().isVisible())
        Lev_WindowForm::Instance().SetWindowPos(QW_MAIN::kHwndTopmost);
    // Matches the entry in Form_Load and comes last, so the mode and selection changes above are
    // not recorded for undo.
    Undo().ExitNoRecording();
}

} // namespace tessaline
