/*
 * Builds the editor's main window and routes its commands. Menu items, tool bar buttons and keys
 * all end in RunCommand, which first asks CommandState whether the id is known and enabled, then
 * handles window-level commands here, hands clipboard commands to the view and passes the rest to
 * the document. State flows back the other way: the document refreshes its command state, and then
 * the actions and status panes are redrawn from it. Scroll bar actions also go through the
 * document, which decides the resulting position. Window placement is written to the application
 * settings once, on close or destruction.
 */
#include "polyplugapp/CMainFrame.h"

#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "polyplugapp/CPolyplugView.h"
#include "polyplugapp/CommandIds.h"
#include "polyplugapp/Dialogs.h"
#include "polyplugapp/Pictures.h"

#include <polyplug/mode.h>
#include <polyplug/utilities.h>

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace polyplug::app {

namespace {
// The keys of accelerator table 128.
struct Accel {
    int key;
    // Compared for equality, not as a subset: Left, Ctrl+Left, Shift+Left and Ctrl+Shift+Left are
    // four different commands.
    Qt::KeyboardModifiers mods;
    int id;
};
// Searched from the top, and the first match wins. Several keys may share a command, as Ctrl+Z and
// Alt+Backspace do for undo. These rows are what makes the keys work; the key names in the menu
// captions are display text.
const Accel kAccels[] = {
    {Qt::Key_N, Qt::ControlModifier, ID_FILE_NEW},
    {Qt::Key_F1, Qt::NoModifier, ID_HELP_FINDER},
    {Qt::Key_F8, Qt::NoModifier, ID_SNAP},
    {Qt::Key_F9, Qt::NoModifier, ID_CONTINUOUS},
    {Qt::Key_C, Qt::ControlModifier, ID_EDIT_COPY},
    {Qt::Key_X, Qt::ControlModifier, ID_EDIT_CUT},
    {Qt::Key_V, Qt::ControlModifier, ID_EDIT_PASTE},
    {Qt::Key_A, Qt::ControlModifier, cmd::SelectAll},
    {Qt::Key_B, Qt::ControlModifier, cmd::Select},
    {Qt::Key_G, Qt::ControlModifier, cmd::InputPolygon},
    {Qt::Key_Delete, Qt::NoModifier, cmd::Delete},
    {Qt::Key_Home, Qt::NoModifier, cmd::ZoomAll},
    {Qt::Key_W, Qt::ControlModifier, cmd::ZoomAll},
    {Qt::Key_Space, Qt::NoModifier, cmd::Expand},
    {Qt::Key_Z, Qt::ControlModifier, cmd::Undo},
    {Qt::Key_Backspace, Qt::AltModifier, cmd::Undo},
    {Qt::Key_Y, Qt::ControlModifier, cmd::Redo},
    {Qt::Key_Left, Qt::NoModifier, cmd::ViewLeft},
    {Qt::Key_Right, Qt::NoModifier, cmd::ViewRight},
    {Qt::Key_Up, Qt::NoModifier, cmd::ViewUp},
    {Qt::Key_Down, Qt::NoModifier, cmd::ViewDown},
    {Qt::Key_Left, Qt::ControlModifier, cmd::CopyLeft},
    {Qt::Key_Right, Qt::ControlModifier, cmd::CopyRight},
    {Qt::Key_Up, Qt::ControlModifier, cmd::CopyUp},
    {Qt::Key_Down, Qt::ControlModifier, cmd::CopyDown},
    {Qt::Key_Left, Qt::ShiftModifier, cmd::MoveLeftBy},
    {Qt::Key_Right, Qt::ShiftModifier, cmd::MoveRightBy},
    {Qt::Key_Up, Qt::ShiftModifier, cmd::MoveUpBy},
    {Qt::Key_Down, Qt::ShiftModifier, cmd::MoveDownBy},
    {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, cmd::CopyLeftBy},
    {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, cmd::CopyRightBy},
    {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, cmd::CopyUpBy},
    {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, cmd::CopyDownBy},
    {Qt::Key_Tab, Qt::NoModifier, cmd::RotateLeft90},
    {Qt::Key_Backtab, Qt::ShiftModifier, cmd::RotateRight90},
    {Qt::Key_PageUp, Qt::NoModifier, cmd::ZoomIn},
    {Qt::Key_PageDown, Qt::NoModifier, cmd::ZoomOut},
    {Qt::Key_Return, Qt::AltModifier, cmd::Properties},
    {Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, cmd::Properties},
};
} // namespace

// Builds the view first, then the menus, the tool bars and the panes. The view has to exist before
// the event filter is installed on it.
CMainFrame::CMainFrame(CPolyplugDoc* doc) : m_doc(doc) {
    setObjectName("CMainFrame");
    // The caption is the program's title alone; there is no minimize box.
    setWindowTitle(kAppName);
    setWindowIcon(QIcon(ProgramIcon()));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    if (CPolyplugApp* app = TheApp()) {
        const AppSettings& s = app->m_settings;
        // The stored size is used only when both parts are set and positive; otherwise the window
        // starts at 1024 x 720.
        if (s.cx != kDefaultPosition && s.cy != kDefaultPosition && s.cx > 0 && s.cy > 0)
            resize(s.cx, s.cy);
        else
            resize(1024, 720);
        // The position is tested against the marker alone, because negative coordinates are valid
        // on a desktop with several screens.
        if (s.x != kDefaultPosition && s.y != kDefaultPosition)
            move(s.x, s.y);
    }
    // The view with both scroll bars, which scroll it through the document.
    auto* central = new QWidget(this);
    central->setObjectName("mdViewFrame");
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_view = new CPolyplugView(doc, central);
    auto* hbar = new QScrollBar(Qt::Horizontal, central);
    hbar->setObjectName("hscroll");
    auto* vbar = new QScrollBar(Qt::Vertical, central);
    vbar->setObjectName("vscroll");
    grid->addWidget(m_view, 0, 0);
    grid->addWidget(vbar, 0, 1);
    grid->addWidget(hbar, 1, 0);
    m_view->SetScrollBars(hbar, vbar);
    for (QScrollBar* bar : {hbar, vbar}) {
        bar->setRange(-51, 51);
        // Clicking a bar must not take the focus from the view: the key commands are caught from
        // the view's key presses.
        bar->setFocusPolicy(Qt::NoFocus);
        const int vertical = bar == vbar ? 1 : 0;
        // Translates Qt's action into the document's scroll code: 0 and 1 for single steps, 2 and
        // 3 for pages, 5 for dragging, 6 and 7 for the two ends. An action outside this list keeps
        // -1 and isn't passed on.
        connect(bar, &QScrollBar::actionTriggered, this, [this, bar, vertical](int action) {
            int code = -1;
            switch (action) {
            case QAbstractSlider::SliderSingleStepSub:
                code = 0;
                break;
            case QAbstractSlider::SliderSingleStepAdd:
                code = 1;
                break;
            case QAbstractSlider::SliderPageStepSub:
                code = 2;
                break;
            case QAbstractSlider::SliderPageStepAdd:
                code = 3;
                break;
            case QAbstractSlider::SliderMove:
                code = 5;
                break;
            case QAbstractSlider::SliderToMinimum:
                code = 6;
                break;
            case QAbstractSlider::SliderToMaximum:
                code = 7;
                break;
            default:
                break;
            }
            // Qt emits this signal after moving the slider but before changing the value, so the
            // position read here is the one the user asked for. It must be read before the next
            // line puts the slider back.
            const int wanted = bar->sliderPosition();
            // The bar shows what the document made of the action, not the action itself.
            bar->setSliderPosition(bar->value());
            if (code >= 0 && m_doc)
                m_doc->OnScroll(vertical, code, wanted);
            // The document may have changed the bar's value. Aligning the slider once more leaves
            // Qt no difference to apply when the signal returns.
            bar->setSliderPosition(bar->value());
        });
    }
    setCentralWidget(central);
    // Lets eventFilter see the view's key presses before the view does.
    m_view->installEventFilter(this);
    BuildMenus();
    BuildToolBar();
    statusBar()->setObjectName("mdStatusBar");
    // The first pane takes the spare width on the left for the prompt; the other three stay at the
    // right and are not covered by temporary messages.
    for (int i = 0; i < 4; ++i) {
        m_panes[i] = new QLabel(this);
        m_panes[i]->setObjectName(QStringLiteral("pane%1").arg(i));
        if (i == 0)
            statusBar()->addWidget(m_panes[i], 1);
        else
            statusBar()->addPermanentWidget(m_panes[i]);
    }
    setAcceptDrops(true);
}

CMainFrame::~CMainFrame() {
    // Covers a window destroyed without being closed. After a normal close the call returns at
    // once, as the placement is already stored.
    StorePlacement();
}

// Creates one menu item and ties it to its command id. In the caption, the text after a tab is
// shown in the shortcut column but sets no shortcut.
void CMainFrame::AddCommand(QMenu* menu, int id, const QString& caption, const QString& prompt,
                            bool checkable) {
    QAction* a = menu->addAction(caption);
    // The id serves as the object name, so an item can be found by its command number.
    a->setObjectName(QString::number(id));
    // The prompt's first line goes to the status bar while the item is highlighted, the second
    // is the tip.
    if (!prompt.isEmpty()) {
        // Without a line break, cut is -1 and left(-1) returns the whole prompt, so a one-line
        // prompt becomes the status text and the tool tip isn't set.
        const qsizetype cut = prompt.indexOf(u'\n');
        a->setStatusTip(prompt.left(cut));
        if (cut >= 0)
            a->setToolTip(prompt.mid(cut + 1));
    }
    a->setCheckable(checkable);
    connect(a, &QAction::triggered, this, [this, id, a] {
        // The model's check state, not the one the action toggled itself to.
        bool enabled = true, checked = false;
        // Qt has already flipped a checkable item when this runs. Putting it back first means that
        // a command which is refused, or which changes nothing, doesn't leave a wrong check mark.
        if (CommandState(id, enabled, checked))
            a->setChecked(checked);
        RunCommand(id);
    });
    // One entry for each id: adding the same id to a second menu would replace the first item
    // here, and RefreshActions would no longer update it.
    m_actions[id] = a;
}

void CMainFrame::BuildMenus() {
    QMenuBar* bar = menuBar();
    auto menu = [&](const QString& title) {
        QMenu* m = bar->addMenu(title);
        // States are brought up to date as the menu opens. The document has to refresh first,
        // since RefreshActions reads what it prepared.
        connect(m, &QMenu::aboutToShow, this, [this] {
            if (m_doc)
                m_doc->RefreshCommandState();
            RefreshActions();
        });
        return m;
    };
    QMenu* file = menu("ファイル(&F)");
    AddCommand(file, ID_FILE_NEW, "新規作成(&N)\tCtrl+N");
    AddCommand(file, cmd::ReadDxf, "DXFファイルを読み込む(&D)...\t");
    AddCommand(file, cmd::ReadJwCad, "JW_CADファイルを読み込む(&J)...");
    file->addSeparator();
    AddCommand(file, ID_MAKE_SOLID, "立体化(&X)");
    AddCommand(file, ID_APP_EXIT, "３Ｄ多角形プラグインでの変更を破棄して３Ｄ画面に戻る(&E)");
    QMenu* edit = menu("編集(&E)");
    AddCommand(edit, cmd::Undo, "元に戻す(&U)\tCtrl+Z");
    AddCommand(edit, cmd::Redo, "やり直し(&R)\tCtrl+Y");
    edit->addSeparator();
    AddCommand(edit, ID_EDIT_CUT, "切り取り(&T)\tCtrl+X");
    AddCommand(edit, ID_EDIT_COPY, "コピー(&C)\tCtrl+C");
    AddCommand(edit, ID_EDIT_PASTE, "貼り付け(&P)\tCtrl+V");
    edit->addSeparator();
    // The empty prompt only fills the place before the checkable flag.
    AddCommand(edit, cmd::Select, "選択(&S)\tCtrl+B", {}, true);
    AddCommand(edit, cmd::DeselectAll, "選択解除(&N)");
    AddCommand(edit, cmd::SelectAll, "すべて選択(&L)\tCtrl+A");
    AddCommand(edit, cmd::Delete, "削除(&D)\tDel");
    AddCommand(edit, cmd::Properties, "プロパティ(&M)...");
    QMenu* move = menu("移動(&M)");
    AddCommand(move, cmd::MoveNumeric, "数値移動(&N)...\t+");
    AddCommand(move, cmd::MoveTwoPoints, "2点指示移動(&A)");
    AddCommand(move, cmd::RotateByAngle, "角度指定回転(&A)");
    AddCommand(move, cmd::MirrorByAxis, "軸指定反転(&A)");
    AddCommand(move, cmd::RotateLeft90, "左90度回転(&L)");
    AddCommand(move, cmd::RotateRight90, "右90度回転(&R)\tCtrl+Shift+→");
    AddCommand(move, cmd::Rotate180, "180度回転(&T)");
    AddCommand(move, cmd::MirrorH, "左右反転(&H)");
    AddCommand(move, cmd::MirrorV, "上下反転(&V)");
    move->addSeparator();
    AddCommand(move, cmd::AlignLeft, "左を揃える(&L)");
    AddCommand(move, cmd::AlignHCenter, "左右中央を揃える(&C)");
    AddCommand(move, cmd::AlignRight, "右を揃える(&R)");
    AddCommand(move, cmd::AlignTop, "上を揃える(&T)");
    AddCommand(move, cmd::AlignVCenter, "上下中央を揃える(&M)");
    AddCommand(move, cmd::AlignBottom, "下を揃える(&B)");
    AddCommand(move, cmd::PackHorizontal, "左から右へ並べる(&H)");
    AddCommand(move, cmd::PackVertical, "上から下へ並べる(&V)");
    QMenu* copy = menu("コピー(&C)");
    AddCommand(copy, cmd::CopyRight, "右へコピー(&R)");
    AddCommand(copy, cmd::CopyLeft, "左へコピー(&L)");
    AddCommand(copy, cmd::CopyUp, "上へコピー(&U)");
    AddCommand(copy, cmd::CopyDown, "下へコピー(&D)");
    AddCommand(copy, cmd::CopyNumeric, "数値コピー(&N)...");
    AddCommand(copy, cmd::CopyArray, "配列コピー(&M)...");
    AddCommand(copy, cmd::CopyRotate, "回転コピー(&R)");
    AddCommand(copy, cmd::CopyTwoPoints, "2点指示コピー(&A)");
    AddCommand(copy, cmd::CopyMirror, "反転コピー(&V)");
    QMenu* view = menu("表示(&V)");
    AddCommand(view, cmd::Expand, "拡大(&E)\tSpace", {}, true);
    AddCommand(view, cmd::Reduce, "縮小(&D)\tPageDown", {}, true);
    AddCommand(view, cmd::ZoomAll, "全体表示(&W)\tHome");
    AddCommand(view, cmd::ToggleFade, "他レイヤを薄く表示(&L)", {}, true);
    QMenu* tools = menu("ツール(&T)");
    AddCommand(tools, cmd::InputLine, "補助線入力(&L)", {}, true);
    AddCommand(tools, cmd::InputPolygon, "断面形状の多角形入力(&P)\tCtrl+G", {}, true);
    AddCommand(tools, cmd::InputText, "文字入力(&T)...", {}, true);
    AddCommand(tools, cmd::InputDimension, "寸法線入力(&D)", {}, true);
    AddCommand(tools, cmd::MeasureDistance, "距離測定(&K)", {}, true);
    AddCommand(tools, cmd::MeasureAngle, "角度測定(&A)", {}, true);
    AddCommand(tools, cmd::SectionWizard, "断面形状追加ウィザード(&W)...");
    tools->addSeparator();
    AddCommand(tools, ID_SNAP, "吸着(&S)\tF8", {}, true);
    AddCommand(tools, ID_CONTINUOUS, "連続入力(&C)\tF9", {}, true);
    // The prompt splits at the line break: the long sentence goes to the status bar and the short
    // name after it becomes the tool tip.
    AddCommand(tools, cmd::GridSettings, "グリッド設定(&G)...",
               "グリッドの表示・非表示、グリッド幅を設定する\nグリッド設定");
    AddCommand(tools, cmd::SetGridOrigin, "グリッド原点指定(&X)");
    AddCommand(tools, cmd::ResetGridOrigin, "グリッド原点リセット(&E)");
    QMenu* help = menu("ヘルプ(&H)");
    AddCommand(help, ID_APP_ABOUT, "バージョン情報(&A)...");
}

// Builds the command bar and the bar with the layer tabs. A button uses the same ids and the same
// CommandState and RunCommand path as a menu item.
void CMainFrame::BuildToolBar() {
    m_toolBar = addToolBar("編集");
    m_toolBar->setObjectName("190");
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    struct Slot {
        // Zero marks a separator; the other fields are then unused.
        int id;
        // Used both as the action's text and as its tool tip. The bar shows icons only, so it is
        // mostly seen as the tip.
        const char* tip;
        bool checkable;
    } toolSlots[] = {{cmd::Select, "選択", true},
                     {cmd::Undo, "元に戻す", false},
                     {cmd::Redo, "やり直し", false},
                     {0, nullptr, false},
                     {cmd::InputPolygon, "多角形入力", true},
                     {cmd::SectionWizard, "断面形状追加ウィザード", false},
                     {cmd::Properties, "プロパティ", false},
                     {0, nullptr, false},
                     {cmd::InputLine, "補助線入力", true},
                     {cmd::InputText, "文字入力", true},
                     {cmd::InputDimension, "寸法線入力", true},
                     {0, nullptr, false},
                     {cmd::ZoomAll, "全体表示", false},
                     {cmd::Expand, "拡大", true},
                     {cmd::Reduce, "縮小", true},
                     {0, nullptr, false},
                     {ID_SNAP, "吸着", true},
                     {0, nullptr, false},
                     {cmd::ToggleGrid, "グリッド表示On/Off", true},
                     {0, nullptr, false},
                     {cmd::MeasureDistance, "距離測定", true},
                     {0, nullptr, false},
                     {ID_MAKE_SOLID_BUTTON, "立体化", false},
                     {0, nullptr, false},
                     {ID_CANCEL_BUTTON, "キャンセル", false}};
    for (const Slot& s : toolSlots) {
        if (!s.id) {
            m_toolBar->addSeparator();
            continue;
        }
        // Slots 16, 22 and 24 are 78-pixel places holding a 70 x 16 icon button whose picture
        // carries its label; the snap button has a picture of its own under the pointer.
        const int wide = s.id == ID_SNAP                ? 393
                         : s.id == ID_MAKE_SOLID_BUTTON ? 470
                         : s.id == ID_CANCEL_BUTTON     ? 471
                                                        : 0;
        // A wide action is created without being added to the bar, because addAction would give it
        // a standard button at once; its own button is made further down.
        QAction* a = wide ? new QAction(QString::fromUtf8(s.tip), m_toolBar)
                          : m_toolBar->addAction(QString::fromUtf8(s.tip));
        a->setObjectName(QStringLiteral("tb%1").arg(s.id));
        a->setToolTip(QString::fromUtf8(s.tip));
        if (s.id == ID_MAKE_SOLID_BUTTON)
            a->setStatusTip(QStringLiteral("立体化する"));
        a->setCheckable(s.checkable);
        // Copied because the handler runs long after toolSlots, a local array, is gone.
        const int id = s.id;
        connect(a, &QAction::triggered, this, [this, id, a] {
            bool enabled = true, checked = false;
            if (CommandState(id, enabled, checked))
                a->setChecked(checked);
            RunCommand(id);
        });
        // A menu item with the same id keeps its place in m_actions, so Action() returns that one.
        // Commands found only on the bar, such as the cancel button, are entered here so that
        // Action() finds them too.
        if (!m_actions.count(id))
            m_actions[id] = a;
        // Kept apart from the menu items so that both the item and the button of one command get
        // refreshed.
        m_toolActions[id] = a;
        a->setIcon(ToolBarIcon(id));
        if (wide) {
            QIcon icon(IconButtonPicture(wide));
            if (id == ID_SNAP)
                icon.addPixmap(IconButtonPicture(392), QIcon::Active);
            a->setIcon(icon);
            // A button right on the tool bar is drawn at the bar's icon size: its own place
            // keeps the 70 x 16 picture whole.
            auto* place = new QWidget(m_toolBar);
            place->setObjectName(QStringLiteral("place%1").arg(id));
            place->setFixedWidth(78);
            auto* row = new QHBoxLayout(place);
            row->setContentsMargins(0, 0, 0, 0);
            auto* button = new QToolButton(place);
            button->setAutoRaise(true);
            button->setIconSize(QSize(70, 16));
            // The button takes its icon, tip, enabled and checked state from the action and
            // follows later changes, so RefreshActions needs to know only the action.
            button->setDefaultAction(a);
            row->addWidget(button, 0, Qt::AlignCenter);
            m_toolBar->addWidget(place);
        }
    }
    QToolBar* layers = addToolBar("レイヤタブ");
    layers->setObjectName("193");
    layers->setMovable(false);
    m_tabs = new QTabBar(layers);
    m_tabs->setObjectName("1145");
    // Tab items of a fixed 64 by 16 pixels.
    m_tabs->setStyleSheet(QStringLiteral(
        "QTabBar::tab { min-width: 64px; max-width: 64px; min-height: 16px; max-height: 16px;"
        " padding: 0px; margin: 0px; }"));
    m_tabs->addTab("下絵");
    m_tabs->addTab("断面形状");
    // Selects the section layer before the handler below is connected, so building the bar doesn't
    // call into the document.
    m_tabs->setCurrentIndex(1);
    layers->addWidget(m_tabs);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // The tab index is the layer number. The handler skips changes made by SelectLayerTab, the
        // index -1 that Qt reports when no tab is current, and the layer that is already current.
        if (m_doc && !m_selectingTab && index >= 0 && index != m_doc->m_currentLayer)
            m_doc->SetCurrentLayer(index, true);
    });
}

// Shows the given layer in the tabs without telling the document, for a change that didn't come
// from the user's click. A number outside the tabs leaves the selection alone.
void CMainFrame::SelectLayerTab(int layer) {
    if (!m_tabs)
        return;
    // setCurrentIndex emits currentChanged before it returns, so the flag has to be up around the
    // call; without it the handler would pass the change on to the document.
    m_selectingTab = true;
    if (layer >= 0 && layer < m_tabs->count())
        m_tabs->setCurrentIndex(layer);
    m_selectingTab = false;
}

// Returns null for an id that has no action. If a command has both a menu item and a button, this
// is the menu item.
QAction* CMainFrame::Action(int id) const {
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

// Returns whether the id is known; enabled and checked are then its state. Both outputs are reset
// first, so a case sets only what differs from enabled and unchecked.
bool CMainFrame::CommandState(int id, bool& enabled, bool& checked) {
    enabled = true;
    checked = false;
    switch (id) {
    case ID_FILE_NEW:
    case ID_APP_ABOUT:
    case ID_APP_EXIT:
    case ID_HELP_FINDER:
    case ID_MAKE_SOLID:
    case ID_MAKE_SOLID_BUTTON:
    case ID_CANCEL_BUTTON:
        return true;
    case ID_CONTINUOUS:
        checked = TheApp() && TheApp()->m_settings.continuousInput != 0;
        return true;
    case ID_SNAP:
        // Pick type 0 is snapping switched on, the state the button shows as pressed.
        checked = m_doc && m_doc->m_pickType == 0;
        return true;
    case ID_EDIT_COPY:
        return true;
    case ID_EDIT_CUT:
        // Cutting needs a selection, whereas copying above is offered without one.
        enabled = m_doc && m_doc->State().selectionCount > 0;
        return true;
    case ID_EDIT_PASTE:
    case ID_PASTE_HERE:
        // Both paste commands depend on the same clipboard entry in the document's state.
        enabled = m_doc && m_doc->State().nativeClipboard != 0;
        return true;
    default:
        // Everything else belongs to the document. Without one the id counts as unknown, so
        // RunCommand refuses it and RefreshActions leaves its action as it is.
        return m_doc && m_doc->QueryCommand(id, enabled, checked);
    }
}

// The single gate for menus, buttons and keys. Returns false when the id is unknown or disabled
// and nothing was run; true means the command was handled, not that it succeeded.
bool CMainFrame::RunCommand(int id) {
    bool enabled = true, checked = false;
    if (!CommandState(id, enabled, checked) || !enabled)
        return false;
    CPolyplugApp* app = TheApp();
    switch (id) {
    case ID_FILE_NEW:
        if (app)
            app->OnFileNew();
        return true;
    case ID_APP_ABOUT: {
        CAboutDlg dlg;
        dlg.DoModal();
        return true;
    }
    case ID_APP_EXIT:
    case ID_CANCEL_BUTTON:
        // The close waits for the event loop, so it doesn't happen inside the handler of an action
        // that belongs to this window.
        QTimer::singleShot(0, this, [this] { close(); });
        return true;
    case ID_HELP_FINDER:
        return true; // the help of the original program is not shipped
    case ID_CONTINUOUS:
        if (app) {
            // The setting is held in two places, the application's settings, which are saved, and
            // the copy set by the next call. Both have to change together.
            app->m_settings.continuousInput = app->m_settings.continuousInput ? 0 : 1;
            SetContinuousInputSetting(app->m_settings.continuousInput != 0);
        }
        OnDocumentChanged();
        return true;
    case ID_MAKE_SOLID:
    case ID_MAKE_SOLID_BUTTON:
        // The window closes only when the document reports 1. With any other result it stays open
        // with the drawing in it.
        if (m_doc && m_doc->MakeSolid() == 1)
            QTimer::singleShot(0, this, [this] { close(); });
        return true;
    case ID_SNAP:
        if (m_doc)
            m_doc->m_pickType = m_doc->m_pickType == 0 ? 6 : 0;
        UpdateStatusPanes();
        RefreshActions();
        return true;
    case ID_EDIT_COPY:
        m_view->OnEditCopy();
        return true;
    case ID_EDIT_CUT:
        m_view->OnEditCut();
        return true;
    case ID_EDIT_PASTE:
        m_view->OnEditPaste();
        return true;
    case ID_PASTE_HERE:
        m_view->OnEditPasteHere();
        return true;
    default:
        if (!m_doc)
            return false;
        m_doc->OnCommand(id);
        // The command may have changed the mode, the selection or the undo state, so every action
        // is read again.
        RefreshActions();
        return true;
    }
}

// Copies the current command state into all menu items and buttons. This can't run a command by
// accident: setChecked doesn't emit triggered, the signal the handlers are connected to.
void CMainFrame::RefreshActions() {
    auto apply = [&](int id, QAction* a) {
        bool enabled = true, checked = false;
        // An id nobody knows keeps the state it had.
        if (!CommandState(id, enabled, checked))
            return;
        a->setEnabled(enabled);
        if (a->isCheckable())
            a->setChecked(checked);
    };
    for (auto& [id, a] : m_actions)
        apply(id, a);
    for (auto& [id, a] : m_toolActions)
        apply(id, a);
}

// Brings the window in line with the document after a change. The order matters: the actions and
// panes show what RefreshCommandState has just worked out.
void CMainFrame::OnDocumentChanged() {
    if (!m_doc)
        return;
    m_doc->RefreshCommandState();
    RefreshActions();
    UpdateStatusPanes();
}

void CMainFrame::UpdateStatusPanes() {
    if (!m_doc)
        return;
    // Both texts stay empty when there is no mode, which clears the first two panes.
    std::string prompt, value;
    if (mdMode* mode = m_doc->GetMode())
        mode->GetStatusTexts(prompt, value);
    m_panes[0]->setText(QString::fromStdString(prompt));
    m_panes[1]->setText(QString::fromStdString(value));
    // Only pick type 6 reads as off.
    m_panes[2]->setText(m_doc->m_pickType == 6 ? "吸着:Off" : "吸着:On");
    if (m_doc->m_grid.m_visible) {
        std::string pitch;
        // At most three decimals and no trailing zeros: a pitch of 2.5 shows as "2.5mm".
        FormatLength(pitch, m_doc->m_grid.m_pitch, "mm");
        m_panes[3]->setText(QStringLiteral("ｸﾞﾘｯﾄﾞ:") + QString::fromStdString(pitch));
    } else {
        m_panes[3]->setText("ｸﾞﾘｯﾄﾞ:Off");
    }
    // Fixed widths keep the panes from moving as their texts change length; the prompt pane takes
    // up the rest.
    m_panes[1]->setFixedWidth(112);
    m_panes[2]->setFixedWidth(88);
    m_panes[3]->setFixedWidth(92);
}

// Replaces the prompt directly. The text lasts until the next UpdateStatusPanes, which takes the
// prompt from the mode again.
void CMainFrame::SetPromptText(const std::string& text) {
    m_panes[0]->setText(QString::fromStdString(text));
}

// A pane number outside 0 to 3 gives an empty text.
std::string CMainFrame::PaneText(int pane) const {
    return pane >= 0 && pane < 4 ? m_panes[pane]->text().toStdString() : std::string();
}

// Runs the command bound to a key press. Returns true when the key is in the table, whatever
// became of the command, and the caller then stops the event.
bool CMainFrame::KeyCommand(QKeyEvent* e) {
    // Drops modifier bits that the table doesn't use, since the comparison below is exact.
    Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier |
                                                   Qt::AltModifier | Qt::KeypadModifier);
    for (const Accel& a : kAccels) {
        Qt::KeyboardModifiers want = a.mods;
        Qt::KeyboardModifiers have = mods;
        // The keypad bit only matters to the keypad Enter.
        if (!(want & Qt::KeypadModifier))
            have &= ~Qt::KeypadModifier;
        if (a.key == e->key() && want == have) {
            // The key is the command's even while the command is disabled: it then does
            // nothing, and never reaches the current tool as a plain key.
            RunCommand(a.id);
            return true;
        }
    }
    return false;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        // Refreshed before the key is looked up, because RunCommand refuses disabled commands and
        // would otherwise judge by an older selection or undo state.
        if (m_doc)
            m_doc->RefreshCommandState();
        // Returning true ends the event here; a key that is not in the table goes on to the view.
        if (KeyCommand(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Opens the first path ending in .b3d and ignores the ones after it. Other files are passed over,
// and if none matches, the window merely comes to the front.
void CMainFrame::OnDropFiles(const std::vector<std::string>& paths) {
    raise();
    activateWindow();
    for (const std::string& p : paths) {
        // Shorter names can't hold the extension, and the subtraction below would wrap around for
        // them.
        if (p.size() >= 4) {
            std::string ext = p.substr(p.size() - 4);
            for (char& c : ext)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (ext == ".b3d") {
                if (CPolyplugApp* app = TheApp())
                    app->OpenDocumentFile(p);
                return;
            }
        }
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* e) {
    // Qt sends the drop only if the drag was accepted here, so drags without files or links are
    // turned away at this point.
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* e) {
    std::vector<std::string> paths;
    for (const QUrl& u : e->mimeData()->urls())
        if (u.isLocalFile())
            paths.push_back(u.toLocalFile().toStdString());
    OnDropFiles(paths);
    e->acceptProposedAction();
}

// Writes the window's placement to the settings, once in the window's life. Both closeEvent and
// the destructor call it, and the first call wins.
void CMainFrame::StorePlacement() {
    if (m_stored)
        return;
    m_stored = true;
    CPolyplugApp* app = TheApp();
    if (!app)
        return;
    // A minimized window has no useful geometry, so the values stored earlier are kept; the
    // settings are still saved.
    if (!isMinimized()) {
        app->m_settings.maximized = isMaximized() ? 1 : 0;
        const QRect g = frameGeometry();
        app->m_settings.x = g.x();
        app->m_settings.y = g.y();
        app->m_settings.cx = g.width();
        app->m_settings.cy = g.height();
    }
    app->SaveSettings();
}

void CMainFrame::closeEvent(QCloseEvent* e) {
    // Closing never asks to save: the drawing goes back only through make 3D.
    StorePlacement();
    e->accept();
}

} // namespace polyplug::app
