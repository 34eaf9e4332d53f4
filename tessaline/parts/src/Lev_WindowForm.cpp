/*
 * Shows the part hierarchy as a floating tool window and turns mouse, key and menu input on its
 * tree into commands. CreateControls builds the tree and its menus, then Form_Load hands the tree
 * to the node store and calls Kxb_FormInit, which has the engine write a listing file, reads it
 * back and builds the nodes from it. Node clicks update the selection first, then the drop
 * highlight and the menu states, because the menu update reads the selected node. What other
 * windows need to know, such as whether this one is open or a node is being dragged, is kept in
 * Parts(), Shell() and CurrentSelection().
 */
#include "parts/Lev_WindowForm.h"

#include "LevTree.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_ItemSelectForm.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsLayers.h"
#include "parts/PartsState.h"
#include "shell/FollowsMainWindow.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/FormPlacement.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UICTL_openforms.h"

#include <controls/ImageControl.h>
#include <qtforms/PictureBox.h>
#include <kx3d/kx3d.h>
#include <qtforms/EventAdapters.h>
#include <qtforms/ManualDrag.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_error.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

namespace tessaline {

namespace {
using namespace LEV_PRT;
using LEV_PRT::detail::KeyNumber;

// An image control of the main window: what the palette carries its items with.
bool FromPalette(QWidget* source) {
    // A null source fails the cast, so it is refused before window() is called on it. The window
    // comparison turns away image controls that sit in other windows.
    return dynamic_cast<controls::ImageControl*>(source) && MainWindowForm::InstanceIfLoaded() &&
           source->window() == MainWindowForm::InstanceIfLoaded();
}

using rt::Twips;

// The tree's 51 pictures, drawn here: part pictures on their plain, current-level (blue) and
// selected (red) grounds, the item and scene pictures, and the twelve shape kinds plain and
// selected. Only the numbers carry meaning.
std::vector<QIcon> TreeImages() {
    auto picture = [](QColor ground, QColor figure, int shape) {
        QPixmap pm(16, 16);
        pm.fill(ground);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(figure.darker(160), 1));
        p.setBrush(figure);
        // There are four figures only: square, circle, triangle and bar. Picture numbers that
        // differ by a multiple of 4 share a figure and are told apart by colour.
        switch (shape % 4) {
        case 0: p.drawRect(3, 3, 10, 10); break;
        case 1: p.drawEllipse(3, 3, 10, 10); break;
        case 2: p.drawPolygon(QPolygon({QPoint(8, 2), QPoint(14, 13), QPoint(2, 13)})); break;
        default: p.drawRect(2, 5, 12, 6); break;
        }
        return QIcon(pm);
    };
    const QColor clear(Qt::transparent), blue(70, 110, 220), red(220, 60, 60);
    const QColor part(200, 160, 80), folder(230, 190, 90), model(120, 170, 120);
    std::vector<QIcon> images(51);
    // Picture numbers start at 1 and vector positions at 0. The index is not checked, so n has to
    // stay within 1 to 51.
    auto set = [&](int n, QIcon icon) { images[static_cast<size_t>(n - 1)] = std::move(icon); };
    set(1, picture(clear, QColor(150, 110, 60), 0));
    set(2, picture(clear, part, 0));
    set(3, picture(clear, folder, 3));
    set(4, picture(clear, model, 1));
    set(5, picture(blue, part, 0));
    set(6, picture(red, part, 0));
    set(7, picture(blue, folder, 3));
    set(8, picture(red, folder, 3));
    const QColor items[] = {QColor(90, 140, 200), QColor(200, 120, 40), QColor(140, 90, 180),
                            QColor(80, 160, 160), QColor(200, 80, 140), QColor(120, 120, 200),
                            QColor(60, 140, 90),  QColor(150, 150, 60), QColor(180, 100, 60),
                            QColor(210, 60, 90)};
    // n - 9 runs from 0 to 9 over the ten colours, so the loop's limits and the array have to
    // change together.
    for (int n = 9; n <= 18; ++n)
        set(n, picture(clear, items[n - 9], n));
    set(19, picture(clear, QColor(170, 170, 170), 0));
    // Kind k has its plain picture at 20 + k and its selected one at 33 + k, which gives 20 to 31
    // and 33 to 44; number 32 between them is set separately. Kinds 1, 5 and 9 are all circles,
    // with hues 30, 150 and 270.
    for (int kind = 0; kind < 12; ++kind) {
        const QColor shape = QColor::fromHsv(kind * 30, 120, 200);
        set(20 + kind, picture(clear, shape, kind));
        set(33 + kind, picture(red, shape, kind));
    }
    set(32, picture(clear, model, 2));
    for (int n = 45; n <= 46; ++n)
        set(n, picture(clear, model, n));
    set(47, picture(clear, QColor(60, 120, 200), 2));
    set(48, picture(clear, QColor(60, 170, 90), 3));
    set(49, picture(clear, QColor(240, 220, 80), 3));
    set(50, picture(clear, QColor(250, 230, 90), 1));
    set(51, picture(clear, QColor(250, 200, 60), 2));
    return images;
}

// The name is the key under which items_ holds the item and must be plain Latin-1, while the
// caption is read as UTF-8. A null shortcut means the item has none.
struct ItemDef {
    const char* name;
    const char* caption;
    const char* shortcut;
};
} // namespace

Lev_WindowForm::Lev_WindowForm()
    : FormT<QMainWindow>(QStringLiteral("Lev_WindowForm")), Label1(QStringLiteral("Label1")),
      Label2(QStringLiteral("Label2")) {}

// Detaches only while the store still holds this window's tree. After an ordinary unload it no
// longer does, and a tree attached since then by another window must not be taken from it.
Lev_WindowForm::~Lev_WindowForm() {
    if (LEV_PRT::detail::Tree() == TV)
        LEV_PRT::detail::Detach();
}

// Throws for an unknown name instead of returning nothing, so callers that cannot be sure of a
// name ask HasItem first.
MenuItem& Lev_WindowForm::Item(const QString& name) {
    auto it = items_.find(name);
    if (it == items_.end())
        throw rt::Error(rt::ErrNoSuchElement, QStringLiteral("Lev_WindowForm.") + name);
    return *it->second;
}
bool Lev_WindowForm::HasItem(const QString& name) const {
    return items_.count(name) != 0;
}

// Works in two stages: the items are created and entered in items_ by name, then the handler table
// is connected by looking the same names up. Renaming an item means changing both places and the
// rows of UpdateTreeMenuState.
void Lev_WindowForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    auto add = [this](QWidget* menu, const ItemDef& d) {
        auto* item = new MenuItem(menu, QString::fromLatin1(d.name), QString::fromUtf8(d.caption));
        if (d.shortcut) {
            item->SetShortcut(QString::fromLatin1(d.shortcut));
            // Shown in the menu, run by the tree's key filter: as window shortcuts they would
            // clash with the main window's, which a tool window shares.
            item->Action()->setShortcutContext(Qt::WidgetShortcut);
        }
        items_[item->Name()] = item;
        return item;
    };
    auto top = [this, bar](QWidget* parent, const char* name, const char* caption) {
        auto* menu = new QMenu(parent);
        auto* item = new MenuItem(menu, QString::fromLatin1(name), QString::fromUtf8(caption),
                                  MenuItem::TopMenu);
        // The parent decides where the menu goes: PartsAttri2 is given the edit menu and becomes a
        // submenu, the others are given the bar. The menu's own item is registered too, which is
        // what lets the menu update show or hide a whole submenu.
        if (auto* m = qobject_cast<QMenu*>(parent))
            m->addMenu(menu);
        else
            bar->addMenu(menu);
        items_[item->Name()] = item;
        return menu;
    };
    QMenu* edit = top(bar, "EditMenu", "編集(&E)");
    add(edit, {"PartsSelect", "選択状態にする(&S)", "F2"});
    add(edit, {"PartsAttri", "編集...(&A)", nullptr});
    QMenu* attri = top(edit, "PartsAttri2", "編集...(&A)");
    for (const ItemDef& d : std::initializer_list<ItemDef>{
             {"ShapeEdit", "編集／配置...(&E)", nullptr},
             {"SetColorMenu", "色設定...(&M)", nullptr},
             {"SetTextureMenu", "テクスチャ設定...(&T)", nullptr},
             {"VrmlAnchorMenu", "VRMLアンカー設定", nullptr},
             {"VRMLInlineMenu", "VRMLインライン設定", nullptr},
             {"SetDispMenu", "表示", nullptr},
             {"SetPositionMenu", "配置位置", nullptr},
             {"SetAttributeMenu", "属性設定", nullptr},
             {"SetObjectMenu", "リンクファイルの設定(&O)", nullptr},
             {"ModelActionMenu", "動作設定", nullptr},
             {"RuteMenu", "動作伝播ルート設定", nullptr},
             {"SenserMenu", "センサー設定", nullptr},
             {"AddPartsToListMenu", "このパーツ階層をフロアタブに表示", nullptr},
             {"LockMenu", "ロック", nullptr}})
        add(attri, d);
    add(edit, {"PartsCut", "切り取り(&X)", "Ctrl+X"});
    add(edit, {"Copy", "コピー(&C)", "Ctrl+C"});
    add(edit, {"LInkCopy", "リンクコピー", "Ctrl+D"});
    add(edit, {"Paste", "貼り付け(&P)", "Ctrl+V"});
    add(edit, {"DeleteMenu", "削除(&D)", nullptr});
    edit->addSeparator();
    add(edit, {"NameEdit", "名前の編集...(&N)", nullptr});
    edit->addSeparator();
    add(edit, {"PartsEnd", "パーツ階層図を閉じる(&Q)", nullptr});
    QMenu* level = top(bar, "LevelMenu", "階層(&L)");
    add(level, {"CreateChildPartsMenu", "下層パーツの作成(&H)", nullptr});
    add(level, {"TopWindow", "最上層のパーツ階層へ移る(&T)", nullptr});
    add(level, {"MoveUpMenu", "上のパーツ階層に移る(&J)", nullptr});
    add(level, {"PartsWindow", "このパーツ階層に移る(&K)", nullptr});
    // Added to the bar itself, so this entry and the next act as commands at once and open no
    // menu.
    add(bar, {"DispItem", "表示項目(&D)", nullptr});
    add(bar, {"NewData", "最新情報(&R)", nullptr});
    QMenu* light = top(bar, "LightPopup", "LightPopup");
    add(light, {"LightOnOffMenu", "光源のOn/Off", nullptr});
    Item(QStringLiteral("LightPopup")).SetVisible(false);

    using Handler = void (Lev_WindowForm::*)();
    // A name in this table that was not added above makes Item throw while the window is still
    // being built.
    const std::pair<const char*, Handler> handlers[] = {
        {"PartsSelect", &Lev_WindowForm::PartsSelect_Click},
        {"PartsAttri", &Lev_WindowForm::PartsAttri_Click},
        {"ShapeEdit", &Lev_WindowForm::ShapeEdit_Click},
        {"SetColorMenu", &Lev_WindowForm::SetColorMenu_Click},
        {"SetTextureMenu", &Lev_WindowForm::SetTextureMenu_Click},
        {"VrmlAnchorMenu", &Lev_WindowForm::VrmlAnchorMenu_Click},
        {"VRMLInlineMenu", &Lev_WindowForm::VRMLInlineMenu_Click},
        {"SetDispMenu", &Lev_WindowForm::SetDispMenu_Click},
        {"SetPositionMenu", &Lev_WindowForm::SetPositionMenu_Click},
        {"SetAttributeMenu", &Lev_WindowForm::SetAttributeMenu_Click},
        {"SetObjectMenu", &Lev_WindowForm::SetObjectMenu_Click},
        {"ModelActionMenu", &Lev_WindowForm::ModelActionMenu_Click},
        {"RuteMenu", &Lev_WindowForm::RuteMenu_Click},
        {"SenserMenu", &Lev_WindowForm::SenserMenu_Click},
        {"AddPartsToListMenu", &Lev_WindowForm::AddPartsToListMenu_Click},
        {"LockMenu", &Lev_WindowForm::LockMenu_Click},
        {"PartsCut", &Lev_WindowForm::PartsCut_Click},
        {"Copy", &Lev_WindowForm::Copy_Click},
        {"LInkCopy", &Lev_WindowForm::LInkCopy_Click},
        {"Paste", &Lev_WindowForm::Paste_Click},
        {"DeleteMenu", &Lev_WindowForm::DeleteMenu_Click},
        {"NameEdit", &Lev_WindowForm::NameEdit_Click},
        {"PartsEnd", &Lev_WindowForm::PartsEnd_Click},
        {"CreateChildPartsMenu", &Lev_WindowForm::CreateChildPartsMenu_Click},
        {"TopWindow", &Lev_WindowForm::TopWindow_Click},
        {"MoveUpMenu", &Lev_WindowForm::MoveUpMenu_Click},
        {"PartsWindow", &Lev_WindowForm::PartsWindow_Click},
        {"DispItem", &Lev_WindowForm::DispItem_Click},
        {"NewData", &Lev_WindowForm::NewData_Click},
        {"LightOnOffMenu", &Lev_WindowForm::LightOnOffMenu_Click},
    };
    // The handler is copied into the lambda because the click comes long after the loop's
    // variables are gone. The place string names the handler for the error trap.
    for (const auto& [name, handler] : handlers) {
        const QString place = QStringLiteral("Lev_WindowForm.%1_Click").arg(QLatin1String(name));
        rt::Connect(&Item(QString::fromLatin1(name)), &MenuItem::Click, this, place,
                    [this, h = handler] { (this->*h)(); });
    }
}

void Lev_WindowForm::CreateControls() {
    setWindowTitle(QStringLiteral("パーツ階層図"));
    setWindowFlag(Qt::Tool, true);
    auto* client = new QWidget(this);
    setCentralWidget(client);
    Label1.Add(0, new QLabel(QStringLiteral("パーツ名"), client))->setGeometry(Twips(60, 60, 900, 240));
    Label2.Add(0, new QLabel(client))->setGeometry(Twips(1020, 60, 3075, 240));
    TV = new QTreeWidget(client);
    TV->setObjectName(QStringLiteral("TV"));
    TV->setHeaderHidden(true);
    TV->setIconSize(QSize(16, 16));
    TV->setGeometry(Twips(60, 360, 4035, 4275));
    // Both filters are needed: key events reach the tree itself, mouse events reach its viewport.
    TV->installEventFilter(this);
    TV->viewport()->installEventFilter(this);
    // Without tracking, mouse moves arrive only while a button is held.
    TV->viewport()->setMouseTracking(false);
    // Drags that begin outside the tree: the palette's items, carried by the runtime's drag.
    rt::SetDragTarget(
        TV->viewport(),
        [this](QWidget* source, float x, float y, int16_t state) {
            // The drag reports pixels while the handlers work in twips, the unit eventFilter also
            // gives the mouse handlers. The leading true marks a drag from the palette.
            if (FromPalette(source))
                TV_DragOver(true, x * rt::TwipsPerPixel, y * rt::TwipsPerPixel, state);
        },
        [this](QWidget* source, float x, float y) {
            if (FromPalette(source))
                TV_DragDrop(true, x * rt::TwipsPerPixel, y * rt::TwipsPerPixel);
        });
    List2 = new QListWidget(client);
    List2->setObjectName(QStringLiteral("List2"));
    List2->hide();
    LAB1 = new QLabel(QStringLiteral("基本形状一覧"), client);
    LAB1->setObjectName(QStringLiteral("LAB1"));
    LAB1->hide();
    Label2.Add(1, new QLabel(client))->hide();
    List1 = new QListWidget(client);
    List1->setObjectName(QStringLiteral("List1"));
    List1->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    rt::Connect(Timer1, &QTimer::timeout, this, QStringLiteral("Lev_WindowForm.Timer1_Timer"),
                [this] { Timer1_Timer(); });
    // A node the user makes current by keys; the fill's own moves are silent.
    rt::Connect(TV, &QTreeWidget::currentItemChanged, this,
                QStringLiteral("Lev_WindowForm.TV_NodeClick"),
                [this](QTreeWidgetItem* n, QTreeWidgetItem*) {
                    // The current item is null when the tree is emptied, and there is no node to
                    // select then.
                    if (n)
                        TV_NodeClick(n);
                });
    // A node clicked: the press has already made it current (TV_MouseDown), so the row never
    // changes for the signal above.
    rt::Connect(TV, &QTreeWidget::itemClicked, this, QStringLiteral("Lev_WindowForm.TV_NodeClick"),
                [this](QTreeWidgetItem* n, int) {
                    if (n)
                        TV_NodeClick(n);
                });
    rt::Connect(TV, &QTreeWidget::itemExpanded, this, QStringLiteral("Lev_WindowForm.TV_Expand"),
                [this](QTreeWidgetItem* n) { TV_Expand(n); });
    rt::Connect(TV, &QTreeWidget::itemDoubleClicked, this,
                QStringLiteral("Lev_WindowForm.TV_DblClick"),
                [this](QTreeWidgetItem*, int) { TV_DblClick(); });
    BuildMenus();
    // The bar's height is asked for after BuildMenus, since its size hint depends on the entries;
    // taken earlier, it would leave the client area short.
    resize(4200 / rt::TwipsPerPixel, 5565 / rt::TwipsPerPixel + menuBar()->sizeHint().height());
}

// No place is kept from one opening to the next; a top-level window left to itself would open
// in the screen's corner over the main window's menu bar, so it opens at the main window's left
// edge, below its bars, and on the screen.
void Lev_WindowForm::PlaceOverMainWindow(MainWindowForm& main) {
    const QRect owner = main.geometry();
    // The top of the highest pane shown, below the menu bar and the tool bars.
    int top = owner.bottom();
    for (int16_t pane = 0; pane < 4; ++pane)
        if (main.DrawAreaPicture.Exists(pane) && main.DrawAreaPicture(pane).isVisible())
            top = std::min(top, main.DrawAreaPicture(pane).mapToGlobal(QPoint(0, 0)).y());
    // No visible pane lowered the value, so the main window's own top is used.
    if (top == owner.bottom())
        top = owner.top();
    // The window is raised where it would reach below the main window, but never above that
    // window's top. With the owner from 100 to 899 and a pane at 180, a height of 400 stays at
    // 180, while a height of 760 goes to 899 + 1 - 760 = 140.
    QRect place(owner.left() + 16, std::min(top, std::max(owner.top(), owner.bottom() + 1 - height())),
                width(), height());
    if (const QScreen* screen = main.screen()) {
        const QRect room = screen->availableGeometry();
        // Right and bottom are fitted first, left and top last, so for a window larger than the
        // screen the top left corner wins. On a screen from 0 to 1023, a width of 1200 is first
        // moved to -176 and then back to 0.
        place.moveRight(std::min(place.right(), room.right()));
        place.moveBottom(std::min(place.bottom(), room.bottom()));
        place.moveLeft(std::max(place.left(), room.left()));
        place.moveTop(std::max(place.top(), room.top()));
    }
    move(place.topLeft());
}

// Needs the controls to exist. The order matters from the item flags on: they are read, the tree
// is attached, and only then does Kxb_FormInit fill it, because its menu update finds this window
// through the attached tree and would return at once without it.
void Lev_WindowForm::Form_Load() {
    FollowMainWindowMinimise(*this, [] { return Parts().TreeWindowOpen == -1; });
    Item(QStringLiteral("AddPartsToListMenu")).SetVisible(false);
    // The program's VRML switch is always off: these stay hidden and do nothing.
    Item(QStringLiteral("VrmlAnchorMenu")).SetVisible(false);
    Item(QStringLiteral("VRMLInlineMenu")).SetVisible(false);
    if (auto* main = MainWindowForm::InstanceIfLoaded()) {
        setWindowIcon(main->windowIcon());
        PlaceOverMainWindow(*main);
    }
    Lev_ItemSelectForm::GetLevViewItem();
    LEV_PRT::detail::Attach(TV, List2, TreeImages());
    // The window is found through its default instance from here on.
    Kxb_FormInit();
    QW_UICTL::SetTreeWindowOpen(-1);
    Parts().ShapeModelExisted = 0;
    SetWindowPos(-1);
    // The width around the tree, in pixels, which Form_Resize subtracts from the window's width.
    // At the sizes set in CreateControls it is what 4200 less 4035 twips comes to.
    TreeWidthMargin = static_cast<float>(width() - TV->width());
    Timer1->stop();
    // The timer only paces scrolling during a drag, so it is given its interval of 100 ms here but
    // left stopped.
    Timer1->setInterval(100);
    DragLimitX = DragLimitY = static_cast<int16_t>(QApplication::startDragDistance());
}

void Lev_WindowForm::Form_Resize() {
    // A resize can arrive before CreateControls has made the tree.
    if (!TV)
        return;
    const int w = width() - static_cast<int>(TreeWidthMargin);
    if (w > 0)
        TV->resize(w, TV->height());
    // The height comes from the central widget, which leaves out the menu bar; the window's own
    // height would push the tree's lower edge out of sight. A result of zero or less keeps the
    // last size.
    const int h = centralWidget()->height() - TV->y();
    if (h > 0)
        TV->resize(TV->width(), h);
}

void Lev_WindowForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    (void)Cancel;
    // Closed from its frame, the window goes as its close command takes it: the unload under
    // way is that command's last step.
    if (UnloadMode == vbFormControlMenu)
        rt::IgnoreErrors([this] {
            QFile::remove(LevelFilePath());
            SetWindowPos(-2);
        });
}

// The store lets go of the tree before the controls are destroyed. From then on
// UpdateTreeMenuState finds no tree and returns instead of reaching into a closing window.
void Lev_WindowForm::Form_Unload(int16_t&) {
    QW_UICTL::SetTreeWindowOpen(0);
    LEV_PRT::detail::Detach();
    QW_UICTL::SetCommandMode(Shell().CommandMode);
}

// Fills the tree from the listing of part 0 and resets what depends on its nodes. It runs on load,
// on the refresh command and after the item dialog's OK, so it must work on a tree that already
// has nodes.
void Lev_WindowForm::Kxb_FormInit() {
    Kxi_PartsDirInfFileOut(0, QFile::encodeName(LevelFilePath()).constData());
    Parts().ModelNodeCount = 0;
    ReadLevelFile();
    // BuildLevelTree takes both by reference, so they have to be variables. -1 asks for the full
    // build; Kxb_AddDir passes 0.
    int16_t full = -1, under = 1;
    BuildLevelTree(full, under);
    Kxi_SetCurrentLight(-1);
    Parts().TreeNodeDragActive = 0;
    // The first node is selected before the menu update below, which reads the selected node.
    SelectNode(Node(1));
    SetDropHighlight(Node(1));
    int32_t shape = 0;
    UpdateTreeMenuState(shape);
    // Emptied before the marking, because after a refill it could still refer to a node of the
    // previous tree.
    Parts().CurrentLevelNode = nullptr;
    const auto& sel = CurrentSelection();
    MarkCurrentLevelNodes(sel.LevelPart, sel.SelectedPart);
}

// Adds the listing of one part to the tree. This, Kxb_AddDir2 and Kxb_FormInit all write the same
// level file, so each listing has to be read before the next one is written.
void Lev_WindowForm::Kxb_AddDir(int32_t& part) {
    Kxi_PartsDirInfFileOut(part, QFile::encodeName(LevelFilePath()).constData());
    ReadLevelFile();
    int16_t full = 0, under = 1;
    BuildLevelTree(full, under);
}

// Same listing as Kxb_AddDir, but merged into the nodes that are there instead of going through
// BuildLevelTree.
void Lev_WindowForm::Kxb_AddDir2(int32_t& part) {
    Kxi_PartsDirInfFileOut(part, QFile::encodeName(LevelFilePath()).constData());
    ReadLevelFile();
    MergeLevelListing();
}

void Lev_WindowForm::SetWindowPos(int32_t insertAfter) {
    // A minimised or maximised window keeps its place in the stacking order and the request is
    // dropped, not postponed.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    QW_MAIN::SetWindowZOrder(this, insertAfter);
}

void Lev_WindowForm::SetWindowPosWhileOpen(int32_t insertAfter) {
    if (Parts().TreeWindowOpen == -1)
        if (Lev_WindowForm* tree = InstanceIfLoaded())
            tree->SetWindowPos(insertAfter);
}

// Static, so it works on the loaded instance, if there is one. The listing file is removed even
// when no window is loaded, and in its own error guard, so that a failed delete does not stop the
// unload.
void Lev_WindowForm::CloseWindow() {
    Lev_WindowForm* w = InstanceIfLoaded();
    rt::IgnoreErrors([] { QFile::remove(LevelFilePath()); });
    if (!w)
        return;
    rt::IgnoreErrors([w] {
        w->SetWindowPos(-2);
        w->UnloadWithMode(vbFormCode, false);
    });
}

// Returns -1 for true and 0 for false. The idle values are not alike: -1 for OpenShapeDialog,
// below 1 for OpenViewDialogKind, anything but 1 for OpenDialog and 0 for the other three.
int16_t Lev_WindowForm::NoEditDialogOpen() const {
    const auto& sel = CurrentSelection();
    const bool free = sel.OpenShapeDialog == -1 && Parts().OpenViewDialogKind < 1 &&
                      sel.OpenDialog != 1 && Shell().LightDialogOpen == 0 &&
                      Shell().ScheduleOpen == 0 && Shell().SensorDialogOpen == 0;
    return free ? -1 : 0;
}

// Rewrites the text of the first model child under the part's node, and does nothing when the part
// is not in the tree. For a child key "M12" and a model named Box the text becomes "Box[12]".
void Lev_WindowForm::RefreshModelNodeText(int32_t part) {
    QTreeWidgetItem* n = NodeByKey(QStringLiteral("P%1").arg(part));
    if (!n)
        return;
    for (int i = 0; i < n->childCount(); ++i) {
        QTreeWidgetItem* c = n->child(i);
        const QString k = NodeKey(c);
        if (k.startsWith(u'&') || k.startsWith(u'M')) {
            const int32_t m = KeyNumber(k);
            c->setText(0, LEV_PRT::detail::ModelName(m) + QStringLiteral("[%1]").arg(m));
            return;
        }
    }
}

// The argument is ignored and the result is always 0. Besides the part and shape selection, the
// node highlight is cleared too, so that the tree does not go on showing a node as chosen.
int32_t Lev_WindowForm::ClearTreeSelection(int32_t) {
    PRT_ALOC::ClearSelection();
    ClearNodeHighlight();
    SelectPart(-1);
    ClearShapeSelection();
    return 0;
}

void Lev_WindowForm::TV_NodeClick(QTreeWidgetItem* node) {
    // A palette texture dropped on the tree goes to the highlighted node, the one made current.
    SelectNode(node);
    SetDropHighlight(node);
    // Starts at 0 so that the node's own key decides between shape rows and the others.
    int32_t shape = 0;
    UpdateTreeMenuState(shape);
}

void Lev_WindowForm::TV_Expand(QTreeWidgetItem* node) {
    int32_t shape = 0;
    // Expanding a node with an "S" key does not select it. Passing 1 gives the menus their shape
    // rows while the selection stays where it was; any other node becomes the selected one when it
    // is expanded.
    if (NodeKey(node).startsWith(u'S')) {
        shape = 1;
        UpdateTreeMenuState(shape);
        return;
    }
    SelectNode(node);
    SetDropHighlight(node);
    UpdateTreeMenuState(shape);
}

void Lev_WindowForm::TV_DblClick() {
    PartsAttri_Click();
}

void Lev_WindowForm::TV_KeyDown(int16_t KeyCode, int16_t Shift) {
    // Set only when Shift is the sole modifier: with Ctrl held as well the value is no longer 1
    // and the flag is 0.
    ShiftDown = Shift == 1 ? -1 : 0;
    // 46 is the Windows key code for Delete. DeleteMenu has no shortcut of its own, so the key is
    // handled here, and the item's state has to be tested because the call bypasses the menu.
    if (KeyCode == 46 && Item(QStringLiteral("DeleteMenu")).Enabled())
        DeleteMenu_Click();
}

void Lev_WindowForm::TV_KeyUp(int16_t, int16_t Shift) {
    ShiftDown = Shift == 1 ? -1 : 0;
}

bool Lev_WindowForm::eventFilter(QObject* watched, QEvent* event) {
    // The tree's own keys win over the main window's same shortcuts while the tree has the
    // focus: a floating tool window shares its owner's shortcuts, which would make Ctrl+X,
    // Ctrl+C and Ctrl+V ambiguous and run neither.
    if (watched == TV && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const QKeySequence keys(k->keyCombination());
        for (const auto& [name, item] : items_) {
            // Items without a shortcut are skipped before the comparison.
            if (item->Shortcut().isEmpty() || QKeySequence(item->Shortcut()) != keys)
                continue;
            // Accepting the ShortcutOverride makes Qt deliver the key to the tree as an ordinary
            // press, and that second event triggers the item. The key is used up even when the
            // item is disabled, so the main window's command of the same shortcut does not run in
            // its place.
            event->accept();
            if (event->type() == QEvent::KeyPress && item->Enabled())
                item->Action()->trigger();
            return true;
        }
    }
    // Keys that matched no shortcut come here. The event is not used up, so the tree still moves
    // its current row with the arrow keys.
    if (watched == TV && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const int16_t code = rt::VirtualKeyOf(*k);
        // The modifier key itself says which state it leaves.
        const int16_t shift = rt::KeyShiftBits(*k);
        rt::TrapFatal(QStringLiteral("Lev_WindowForm.TV_KeyDown"), [&] {
            if (event->type() == QEvent::KeyPress)
                TV_KeyDown(code, shift);
            else
                TV_KeyUp(code, shift);
        });
    }
    if (watched == TV->viewport()) {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
            type == QEvent::MouseButtonRelease) {
            const auto* m = static_cast<QMouseEvent*>(event);
            // A move event carries no button of its own in Qt, so the held buttons are read
            // instead, the left one winning when both are down. Press and release name the button
            // that changed.
            const Qt::MouseButton b = type == QEvent::MouseMove
                                          ? (m->buttons() & Qt::LeftButton ? Qt::LeftButton
                                             : m->buttons() & Qt::RightButton ? Qt::RightButton
                                                                             : Qt::NoButton)
                                          : m->button();
            // The handlers receive 1 for left, 2 for right and 0 for anything else.
            const int16_t button = b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : 0;
            const int16_t shift = rt::ShiftBits(m->modifiers());
            const float x = static_cast<float>(m->position().x() * rt::TwipsPerPixel);
            const float y = static_cast<float>(m->position().y() * rt::TwipsPerPixel);
            rt::TrapFatal(QStringLiteral("Lev_WindowForm.TV_Mouse"), [&] {
                if (type == QEvent::MouseButtonPress)
                    TV_MouseDown(button, shift, x, y);
                else if (type == QEvent::MouseMove)
                    TV_MouseMove(button, shift, x, y);
                else
                    TV_MouseUp(button, shift, x, y);
            });
            // A node drag owns the mouse until its release: the tree's own selection and
            // rubber band stay out of it.
            if (type == QEvent::MouseMove && Parts().TreeNodeDragActive == -1)
                return true;
        }
    }
    return FormT<QMainWindow>::eventFilter(watched, event);
}

void Lev_WindowForm::Timer1_Timer() {
    // The last drag position is kept in twips and itemAt wants viewport pixels.
    const QPoint at(static_cast<int>(LastDragX / rt::TwipsPerPixel),
                    static_cast<int>(LastDragY / rt::TwipsPerPixel));
    // The node scrolled under a still pointer is where the drop goes; the dragged node stays
    // the selected one.
    SetDropHighlight(TV->itemAt(at));
    // The sign gives the direction and 0 leaves the axis alone. Each tick moves one step, so the
    // interval of 100 ms scrolls about ten steps a second.
    if (ScrollDirY != 0)
        TV->verticalScrollBar()->triggerAction(ScrollDirY < 0 ? QAbstractSlider::SliderSingleStepSub
                                                               : QAbstractSlider::SliderSingleStepAdd);
    if (ScrollDirX != 0)
        TV->horizontalScrollBar()->triggerAction(
            ScrollDirX < 0 ? QAbstractSlider::SliderSingleStepSub
                           : QAbstractSlider::SliderSingleStepAdd);
}

void Lev_WindowForm::PartsEnd_Click() {
    CloseWindow();
}

void Lev_WindowForm::DispItem_Click() {
    // SetWindowPos ignores a maximised window, so the window is restored first; otherwise the -2
    // below would have no effect.
    if (windowState() & Qt::WindowMaximized)
        setWindowState(windowState() & ~Qt::WindowMaximized);
    SetWindowPos(-2);
    Lev_ItemSelectForm& dialog = Lev_ItemSelectForm::Instance();
    // The dialog kept from an earlier showing still answers that showing's OK; closed by its
    // box this time, it answers neither button and the tree stays as the user left it.
    dialog.clickOKCmd = 0;
    dialog.ShowModal(this);
    SetWindowPos(-1);
    // Only OK has changed the item flags, so only then is the tree built again.
    if (dialog.clickOKCmd != 0)
        Kxb_FormInit();
}

void Lev_WindowForm::NewData_Click() {
    // The refill starts from part 0 again and puts the selection back on the first node.
    Kxb_FormInit();
}

} // namespace tessaline
