// The section editor's window: controls, menus and toolbar, the view and its drawing, the
// mouse and keys of the drawing area, the point fields, the four buttons and the settings.
#include "shapes/Mdl_EditForm.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "shapes/Mdl_OutlineForms.h"
#include "shapes/ShapesState.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/qw_main/input_checks.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>
#include <tlos/msgbox.h>

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace tessaline {

using MDL_MAIN::SectionPoint;

namespace {
// Form and control sizes below are written in twips, and dividing by this gives pixels.
constexpr int kTwips = rt::TwipsPerPixel;
// Shown by both OK and Preview when Shp_HasDistinctPoints refuses the outline.
const QString kAllCoincide = QStringLiteral("すべての頂点が重なっているため、形状作成できません。");

// Gives a reference straight into the shared section, so a write through it edits the outline
// itself. The index is not checked, and a reference must not be held across a call that resizes
// the array.
SectionPoint& Pt(int32_t i) {
    return Shapes().SectionPoints[size_t(i)];
}
// Rounds to the nearest whole number and holds it in the 16-bit range, so 40000 gives 32767 and
// -0.4 gives 0.
int16_t R16(double v) {
    // Clamping does not remove a NaN, and converting one to an integer is undefined. An infinity
    // also ends here as 0, not at the nearer limit.
    if (!std::isfinite(v))
        return 0;
    return static_cast<int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}
using rt::Twips;
// The editor's settings under "Environment".
struct EnvKey {
    // Zero means the key did not open; the destructor and SaveSettings test for it.
    int32_t key = 0;
    EnvKey() {
        // The default root is chosen before the open, which names only the subkey.
        Kxi_RegSetDefaultRoot(1);
        key = Kxi_RegOpenKey("Environment");
    }
    ~EnvKey() {
        if (key != 0)
            Kxi_RegCloseKey(key);
    }
    // The result starts out as the default, so a read that leaves it untouched still returns a
    // usable number.
    int32_t Long(const char* name, int32_t def) const {
        int32_t v = def;
        QW_UTIL::GetRegLong(key, QString::fromLatin1(name), v, def);
        return v;
    }
    QString Text(const char* name, const char* def) const {
        return QW_UTIL::GetRegString(key, QString::fromLatin1(name), QString::fromLatin1(def), true);
    }
};
} // namespace

Mdl_EditForm::Mdl_EditForm() : Form(QStringLiteral("Mdl_EditForm")) {}

// Finds a menu item by its object name, or null when no such item was registered. The callers here
// use the result without a test, so a name changed in CreateMenus must be changed wherever it is
// looked up.
QAction* Mdl_EditForm::Item(const QString& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

// Toolbar counterpart of Item. Its keys are a separate set and differ in spelling from the menu
// names, such as "mirrorCopy" beside "MirrorCopyMenu".
QAction* Mdl_EditForm::Button(const QString& key) const {
    auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

// Creates the item and registers it under its name. A null f attaches no handler here;
// ConnectMenuCommands finds such items by name and attaches theirs, which suits commands that need
// an argument or several steps.
QAction* Mdl_EditForm::AddItem(QMenu* menu, const char* name, const char* caption,
                              void (Mdl_EditForm::*f)()) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    items_[a->objectName()] = a;
    if (f)
        rt::Connect(a, &QAction::triggered, this,
                    QStringLiteral("Mdl_EditForm.%1_Click").arg(a->objectName()),
                    [this, f] { (this->*f)(); });
    return a;
}

// Registers the button under its key and sends its click to the one handler, ToolbarClick, which
// tells the buttons apart by that key.
QAction* Mdl_EditForm::AddButton(const char* key, const char* tip, bool check) {
    QAction* a = Toolbar1->addAction(QString::fromUtf8(tip));
    a->setObjectName(QString::fromLatin1(key));
    a->setToolTip(QString::fromUtf8(tip));
    // Qt flips a checkable action before it emits triggered, so ToolbarClick already sees the new
    // state of the mode and snap buttons.
    a->setCheckable(check);
    buttons_[a->objectName()] = a;
    const QString k = a->objectName();
    rt::Connect(a, &QAction::triggered, this, QStringLiteral("Mdl_EditForm.Toolbar1_ButtonClick"),
                [this, k] { ToolbarClick(k); });
    return a;
}

void Mdl_EditForm::CreateControls() {
    setWindowTitle(QStringLiteral("断面編集"));
    resize(6540 / kTwips, 6030 / kTwips + 60);
    CreateMenus();
    // Must follow CreateMenus, because the handlers are attached to items looked up by name.
    ConnectMenuCommands();
    CreateToolbar();
    CreateEditArea();
    CreateSidePanel();
    SetKeyPreview(true);
}

// The menu bar: edit, display, arrangement and options.
void Mdl_EditForm::CreateMenus() {
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    using E = Mdl_EditForm;
    QMenu* edit = MenuBar->addMenu(QStringLiteral("編集(&E)"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    AddItem(edit, "undoMenu", "元に戻す", &E::Undo_Click)->setShortcut(QKeySequence::Undo);
    edit->addSeparator();
    AddItem(edit, "AddModeMenu", "追加モード", nullptr);
    AddItem(edit, "SelModeMenu", "選択モード", nullptr);
    edit->addSeparator();
    AddItem(edit, "SelectAllMenu", "全て選択", nullptr);
    AddItem(edit, "UnSelectAllMenu", "全て選択解除", nullptr);
    edit->addSeparator();
    AddItem(edit, "MirrorCopyMenu", "鏡面コピー", &E::MirrorCopy);
    AddItem(edit, "MoveMenu", "移動", nullptr)->setVisible(false);
    QMenu* rotate = edit->addMenu(QStringLiteral("回転"));
    rotate->setObjectName(QStringLiteral("rotateMemu"));
    // A submenu does not pass through AddItem, so its action is registered by hand.
    // UpdateSelectionCommands enables and disables the whole submenu under exactly this spelling.
    items_[QStringLiteral("rotateMemu")] = rotate->menuAction();
    AddItem(rotate, "rotate45Menu", "45度", nullptr);
    AddItem(rotate, "rotate90Menu", "90度", nullptr);
    AddItem(rotate, "rotate180Menu", "180度", nullptr);
    AddItem(rotate, "RotateInputMenu", "角度指定", nullptr);
    rotate->addSeparator();
    AddItem(rotate, "Rotate", "任意", &E::Shp_BeginFreeRotate);
    AddItem(edit, "ReverseMenu", "反転", nullptr);
    AddItem(edit, "DeleteMenu", "削除", nullptr);
    edit->addSeparator();
    AddItem(edit, "smoothMenu", "スムーズ設定", nullptr);
    AddItem(edit, "unSmoothMenu", "スムーズ解除", nullptr);
    edit->addSeparator();
    AddItem(edit, "snapGridMenu", "グリッドに合わせる", nullptr);
    QMenu* disp = MenuBar->addMenu(QStringLiteral("表示(&V)"));
    disp->setObjectName(QStringLiteral("DispMenu"));
    AddItem(disp, "big", "拡大", nullptr);
    AddItem(disp, "smoll", "縮小", nullptr);
    disp->addSeparator();
    AddItem(disp, "DispAllMenu", "全体表示", &E::Shp_ViewAll);
    QMenu* arrange = MenuBar->addMenu(QStringLiteral("整列(&M)"));
    arrange->setObjectName(QStringLiteral("StandInLineMenu"));
    AddItem(arrange, "ArrangeLineMenu", "直線に並べる", nullptr);
    AddItem(arrange, "ArrangeArcMenu", "円弧に並べる", nullptr);
    arrange->addSeparator();
    AddItem(arrange, "SepareteMenu", "等間隔に分割", nullptr);
    arrange->addSeparator();
    AddItem(arrange, "SeparateCountMenu", "分割数設定", nullptr)->setVisible(false);
    QMenu* arc = arrange->addMenu(QStringLiteral("円弧設定"));
    arc->setObjectName(QStringLiteral("ArcSettingMenu"));
    AddItem(arc, "ArcSentorMenu", "中心点で指定", nullptr);
    AddItem(arc, "ArcRadiusMenu", "半径で指定", nullptr);
    arc->addSeparator();
    AddItem(arc, "R_RoundMenu", "時計周り", nullptr);
    AddItem(arc, "L_RoundMenu", "反時計周り", nullptr);
    QMenu* option = MenuBar->addMenu(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
    option->setObjectName(QStringLiteral("optionMenu"));
    AddItem(option, "GridIntervalMenu", "グリッド間隔", nullptr);
    // The check marks of these items are more than display: SaveSettings and the paired handlers
    // read settings back from them.
    for (const char* name : {"AddModeMenu", "SelModeMenu", "snapGridMenu", "SepareteMenu",
                             "ArcSentorMenu", "ArcRadiusMenu", "R_RoundMenu", "L_RoundMenu"})
        Item(QString::fromLatin1(name))->setCheckable(true);
}

void Mdl_EditForm::ConnectMenuCommands() {
    // Attaches a handler to an item that AddItem registered without one; the name also forms the
    // label given to rt::Connect, for example "Mdl_EditForm.big_Click".
    auto on = [this](const char* name, auto f) {
        rt::Connect(Item(QString::fromLatin1(name)), &QAction::triggered, this,
                    QStringLiteral("Mdl_EditForm.%1_Click").arg(QLatin1String(name)), f);
    };
    on("AddModeMenu", [this] { SetAddMode(true); });
    on("SelModeMenu", [this] { SetAddMode(false); });
    on("SelectAllMenu", [this] { SelectAll(true); });
    on("UnSelectAllMenu", [this] { SelectAll(false); });
    on("rotate45Menu", [this] { Shp_Rotate(45); });
    on("rotate90Menu", [this] { Shp_Rotate(90); });
    on("rotate180Menu", [this] { Shp_Rotate(180); });
    on("RotateInputMenu", [this] {
        Mdl_GridForm& g = Mdl_GridForm::Instance();
        g.Load();
        // The title doubles as the mode switch: Mdl_GridForm::AngleMode compares it with this
        // exact text. It is set after Load because the form's CreateControls writes the grid
        // title.
        g.setWindowTitle(QStringLiteral("角度入力"));
        g.ScaleValue->setText(QStringLiteral("180"));
        g.ShowModal(this);
    });
    on("ReverseMenu", [this] {
        // The undo copy is taken before the points change; saved afterwards, it would hold the
        // flipped outline.
        Shp_SaveUndo();
        Shp_FlipSelection();
        Redraw();
    });
    on("DeleteMenu", [this] {
        Shp_SaveUndo();
        // With no selection in force only the current point goes, otherwise the selected ones.
        if (SelectionState == 0)
            Shp_DeleteCurrent();
        else
            Shp_DeleteSelected();
        // Removing points can change whether the outline counts as closed, and the mirror, arrange
        // and reverse commands depend on that.
        UpdateOpenCommands();
    });
    on("smoothMenu", [this] { SetSmooth(1); });
    on("unSmoothMenu", [this] { SetSmooth(0); });
    // Qt has already toggled the item by the time this runs, so its state is the wanted one and
    // SetSnap only has to carry it to the button and the status line.
    on("snapGridMenu", [this] { SetSnap(Item(QStringLiteral("snapGridMenu"))->isChecked()); });
    on("big", [this] {
        // This only arms the tool: 1 enlarges, -1 shrinks and 0 is none. The view stays as it is
        // until the mouse is used in the drawing area, and scrolling or pressing beside the
        // controls disarms it.
        ZoomTool = 1;
        ShowMessage(QStringLiteral("拡大:ﾋﾟｯｸした点を中心に拡大／ﾄﾞﾗｯｸﾞした矩形内を表示。右ｸﾘｯｸでｷｬﾝｾﾙ"));
    });
    on("smoll", [this] {
        ZoomTool = -1;
        ShowMessage(QStringLiteral("縮小:ﾋﾟｯｸした点を中心に縮小。右ｸﾘｯｸでｷｬﾝｾﾙ"));
    });
    on("ArrangeLineMenu", [this] {
        Shp_SaveUndo();
        Shp_ArrangeLine();
        Redraw();
        ShowMessage(QStringLiteral("選択された点を直線化しました。"));
    });
    on("ArrangeArcMenu", [this] {
        Shp_SaveUndo();
        Shp_BeginArcCentre();
    });
    // Either item of a pair switches between its two settings.
    for (const char* name : {"ArcSentorMenu", "ArcRadiusMenu"})
        on(name, [this, name] {
            // The two items are independent check marks, not a Qt action group, so this handler
            // keeps exactly one of them on.
            QAction* centre = Item(QStringLiteral("ArcSentorMenu"));
            QAction* radius = Item(QStringLiteral("ArcRadiusMenu"));
            // Works out the setting before the click. The clicked item has already been flipped by
            // Qt, so its state is inverted, while the other item is read as it stands. With centre
            // on, a click on either item gives true here, and the lines below then turn centre off
            // and radius on.
            const bool wasCentre = QLatin1String(name) == QLatin1String("ArcSentorMenu")
                                       ? !centre->isChecked()
                                       : centre->isChecked();
            centre->setChecked(!wasCentre);
            radius->setChecked(wasCentre);
            // Setting a radio button from code emits no clicked signal, so the Option1 handler
            // does not run back into the menu.
            Option1(0).setChecked(centre->isChecked());
            // Qt ignores unchecking the checked button of an auto-exclusive pair, so when centre
            // goes off it is this call on the other button that makes the switch.
            Option1(1).setChecked(radius->isChecked());
        });
    for (const char* name : {"R_RoundMenu", "L_RoundMenu"})
        on(name, [this, name] {
            QAction* cw = Item(QStringLiteral("R_RoundMenu"));
            QAction* ccw = Item(QStringLiteral("L_RoundMenu"));
            // Same reasoning as for the centre and radius pair: undo Qt's flip for the clicked
            // item, then swap. With counter-clockwise on, a click on either item leaves clockwise
            // on.
            const bool wasCcw = QLatin1String(name) == QLatin1String("L_RoundMenu")
                                    ? !ccw->isChecked()
                                    : ccw->isChecked();
            ccw->setChecked(!wasCcw);
            cw->setChecked(wasCcw);
        });
    on("SepareteMenu", [this] {
        // The check box and the menu item mirror each other. The box reports back through clicked,
        // which setChecked does not emit, so the two cannot call each other in a loop.
        SepChk->setChecked(Item(QStringLiteral("SepareteMenu"))->isChecked());
    });
    on("GridIntervalMenu", [this] {
        Mdl_GridForm& g = Mdl_GridForm::Instance();
        g.Load();
        // The grid interval is a twentieth of the half size of the view, the inverse of
        // Shp_SetGridSize. A half size of 1.8 is offered as 0.0900.
        g.ScaleValue->setText(rt::Format(ViewHalfSize / 20, QStringLiteral("####0.0000")));
        g.ShowModal(this);
    });
}

// The keys given here are compared, case included, in ToolbarClick, and looked up again through
// Button. The captions serve as both action text and tool tip.
void Mdl_EditForm::CreateToolbar() {
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    AddButton("Undo", "戻す", false);
    AddButton("AddMode", "追加モード", true);
    AddButton("SelMode", "選択モード", true);
    AddButton("AllSelect", "全て選択", false);
    AddButton("UnAllSelect", "全て選択解除", false);
    Toolbar1->addSeparator();
    AddButton("mirrorCopy", "鏡面コピー", false);
    AddButton("MultiMove", "移動", false)->setVisible(false);
    AddButton("rotate", "回転", false);
    AddButton("Reverse", "反転", false);
    AddButton("Delete", "削除", false);
    Toolbar1->addSeparator();
    AddButton("SmoothOn", "スムーズ設定", false);
    AddButton("SmoothOff", "スムーズ解除", false);
    Toolbar1->addSeparator();
    AddButton("SnapGrid", "グリッドに合わせる", true);
    Toolbar1->addSeparator();
    AddButton("Magni", "拡大", false);
    AddButton("Reduce", "縮小", false);
    AddButton("ViewAll", "全体表示", false);
    Toolbar1->addSeparator();
    AddButton("ArrangeLine", "直線に並べる", false);
    AddButton("ArrangeArc", "円弧に並べる", false);
}

// The section drawing area, its scroll bars and the status line.
void Mdl_EditForm::CreateEditArea() {
    EditPicture = new PictureBox(this, QStringLiteral("EditPicture"));
    EditPicture->setObjectName(QStringLiteral("EditPicture"));
    EditPicture->setFocusPolicy(Qt::StrongFocus);
    EditPicture->SetBackColor(0xFFFFFF);
    // The picture keeps what was drawn: showing it again needs no drawing.
    QObject::connect(EditPicture, &PictureBox::MouseDown, this,
                     [this](int16_t b, int16_t sh, float x, float y) {
                         // Mouse positions arrive in picture units and are turned into section
                         // coordinates here, so the Area methods work in the units of the points
                         // whatever the zoom.
                         const QPointF p = ToSection(x, y);
                         rt::TrapFatal(QStringLiteral("Mdl_EditForm.EditPicture_MouseDown"),
                                       [&] { AreaPress(b, sh, float(p.x()), float(p.y())); });
                     });
    QObject::connect(EditPicture, &PictureBox::MouseMove, this,
                     [this](int16_t, int16_t, float x, float y) {
                         const QPointF p = ToSection(x, y);
                         AreaMove(float(p.x()), float(p.y()));
                     });
    QObject::connect(EditPicture, &PictureBox::MouseUp, this,
                     [this](int16_t, int16_t, float x, float y) {
                         const QPointF p = ToSection(x, y);
                         rt::TrapFatal(QStringLiteral("Mdl_EditForm.EditPicture_MouseUp"),
                                       [&] { AreaRelease(float(p.x()), float(p.y())); });
                     });
    QObject::connect(EditPicture, &PictureBox::DblClick, this, [this] { ConfirmPending(); });
    QObject::connect(EditPicture, &PictureBox::KeyDown, this,
                     [this](int16_t code, int16_t shift) { AreaKey(code, shift); });
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    for (QScrollBar* bar : {VScroll1, HScroll1}) {
        // A larger value moves the view to the left on the horizontal bar and upwards on the
        // vertical one, as ScrollChanged computes it. Inverting puts the maximum at the left and
        // at the top, so the thumb moves the way the view does.
        bar->setInvertedAppearance(true);
        const bool horizontal = bar == HScroll1;
        // valueChanged also fires when code sets the value, which is why Shp_SetScrollBars raises
        // scrollGuard_ around its updates.
        QObject::connect(bar, &QScrollBar::valueChanged, this,
                         [this, bar, horizontal] { ScrollChanged(bar, horizontal); });
    }
    StatusMessage = new QLabel(this);
    StatusMessage->setObjectName(QStringLiteral("StatusBar1.Message"));
    StatusMessage->setFrameShape(QFrame::Panel);
    StatusMessage->setFrameShadow(QFrame::Sunken);
}

// The buttons and inputs beside the drawing area.
void Mdl_EditForm::CreateSidePanel() {
    using E = Mdl_EditForm;
    // Parent of the whole side panel. Its width is fixed here, and Form_Resize subtracts it when
    // working out the room for the drawing.
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->resize(1095 / kTwips, 4650 / kTwips);
    // Builds one panel button, stores it in the member passed by reference and connects its click
    // to the given method.
    auto button = [this](QPushButton*& b, const char* name, const char* caption, int top,
                         void (Mdl_EditForm::*f)()) {
        b = new QPushButton(QString::fromUtf8(caption), Picture1);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(Twips(120, top, 870, 300));
        // In a dialog, an auto-default button can take the Enter key, which here belongs to the
        // input fields and is handled in eventFilter.
        b->setAutoDefault(false);
        rt::Connect(b, &QPushButton::clicked, this,
                    QStringLiteral("Mdl_EditForm.%1_Click").arg(QLatin1String(name)),
                    [this, f] { (this->*f)(); });
    };
    button(OKCmd, "OKCmd", "OK", 60, &E::OKCmd_Click);
    button(PreviewCmd, "PreviewCmd", "ﾌﾟﾚﾋﾞｭｰ", 405, &E::PreviewCmd_Click);
    button(RestoreCmd, "RestoreCmd", "元に戻す", 750, &E::RestoreCmd_Click);
    button(CancelCmd, "CancelCmd", "ｷｬﾝｾﾙ", 1110, &E::CancelCmd_Click);
    SetCancelButton(CancelCmd);
    const char* labels[3] = {"点", "Ｘ", "Ｙ"};
    for (int16_t i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromUtf8(labels[i]), Picture1);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        l->setGeometry(Twips(0, 1635 + i * 315, 225, 270));
        // Field 0 holds the point number counted from 1, fields 1 and 2 its X and Y.
        // PointText_Commit relies on these indexes. The rows are 315 twips apart, giving tops of
        // 1575, 1890 and 2205.
        auto* box = PointText.Add(i, new QLineEdit(Picture1));
        box->setGeometry(Twips(225, 1575 + i * 315, 735, 300));
        box->setAlignment(Qt::AlignRight);
        // Entries are taken in eventFilter, on Enter or when the field loses focus.
        box->installEventFilter(this);
    }
    SepChk = new QCheckBox(QStringLiteral("等間隔に分割"), Picture1);
    SepChk->setObjectName(QStringLiteral("SepChk"));
    SepChk->setGeometry(Twips(0, 2580, 1095, 495));
    rt::Connect(SepChk, &QCheckBox::clicked, this, QStringLiteral("Mdl_EditForm.SepChk_Click"),
                [this] { Item(QStringLiteral("SepareteMenu"))->setChecked(SepChk->isChecked()); });
    auto* l4 = new QLabel(QStringLiteral("分割数"), Picture1);
    l4->setObjectName(QStringLiteral("Label4"));
    l4->setGeometry(Twips(0, 3120, 1095, 240));
    SepCnt = new QLineEdit(QStringLiteral("5"), Picture1);
    SepCnt->setObjectName(QStringLiteral("SepCnt"));
    SepCnt->setGeometry(Twips(300, 3360, 675, 315));
    SepCnt->installEventFilter(this);
    const char* options[2] = {"中心", "半径"};
    for (int16_t i = 0; i < 2; ++i) {
        Option1.Add(i, new QRadioButton(QString::fromUtf8(options[i]), Picture1))
            ->setGeometry(Twips(0, 3720 + i * 240, 975, 315));
        rt::Connect(&Option1(i), &QRadioButton::clicked, this,
                    QStringLiteral("Mdl_EditForm.Option1_Click"), [this] {
                        // Both items are written from the buttons' final state, so the menu pair
                        // stays exclusive as the radio pair does.
                        Item(QStringLiteral("ArcSentorMenu"))->setChecked(Option1(0).isChecked());
                        Item(QStringLiteral("ArcRadiusMenu"))->setChecked(Option1(1).isChecked());
                    });
    }
    R_Text = new QLineEdit(QStringLiteral("0.5"), Picture1);
    R_Text->setObjectName(QStringLiteral("R_Text"));
    R_Text->setGeometry(Twips(300, 4260, 675, 315));
}

// ---- opening, settings and closing ----

void Mdl_EditForm::Form_Load() {
    // Left set by an earlier Cancel, this flag would make eventFilter ignore values when a field
    // loses focus.
    closing_ = false;
    // The open tree window stands aside so as not to cover the editor; the calling dialog puts
    // it back.
    Lev_WindowForm::SetWindowPosWhileOpen(-2);
    RubberBand = 0;
    ZoomTool = 0;
    ArcPickPending = FreeRotatePending = false;
    MDL_MAIN::SizeSection(Shapes().SectionPointCount);
    // The order matters from here: fitting the view comes first because the opening copy includes
    // it, and the copy must exist before RestoreCmd_Click puts it back into the section.
    Shp_ViewAll();
    Shp_KeepOpeningCopy();
    CurrentPoint = 0;
    RestoreCmd_Click();
    Shp_SaveUndo();
    Shp_SetScrollBars();
    ApplySettings();
    // A copy has just been saved as the starting point, but nothing has been edited yet, so undo
    // is not offered.
    Item(QStringLiteral("undoMenu"))->setEnabled(false);
    Button(QStringLiteral("Undo"))->setEnabled(false);
    // Clears the message that Shp_ViewAll wrote while fitting the view.
    ShowMessage(QString());
}

void Mdl_EditForm::ApplySettings() {
    const EnvKey env;
    // As with the other switches here, the default of 1 turns the setting on, and a stored number
    // other than 1 turns it off.
    const bool centre = env.Long("ShpOperationCenter", 1) == 1;
    Item(QStringLiteral("ArcSentorMenu"))->setChecked(centre);
    Item(QStringLiteral("ArcRadiusMenu"))->setChecked(!centre);
    Option1(0).setChecked(centre);
    Option1(1).setChecked(!centre);
    // 1 stands for the counter-clockwise item, as stored settings have it.
    const bool ccw = env.Long("ShpClockwise", 1) == 1;
    Item(QStringLiteral("L_RoundMenu"))->setChecked(ccw);
    Item(QStringLiteral("R_RoundMenu"))->setChecked(!ccw);
    SetAddMode(env.Long("ShpMouseAddPoint", 1) == 1);
    const bool snap = env.Long("ShpSnapGrid", 1) == 1;
    Button(QStringLiteral("SnapGrid"))->setChecked(snap);
    // Button and item are set directly and not through SetSnap, which would also announce the
    // change in the status line.
    Item(QStringLiteral("snapGridMenu"))->setChecked(snap);
    R_Text->setText(env.Text("ShpRadius", "0.5"));
    const bool separate = env.Long("ShpSeparate", 1) == 1;
    Item(QStringLiteral("SepareteMenu"))->setChecked(separate);
    SepChk->setChecked(separate);
    SepCnt->setText(env.Text("ShpSeparateCount", "5"));
}

// Writes the same names that ApplySettings reads. OKCmd_Click calls this before closing; the
// Cancel path does not, so changed modes are then not stored.
void Mdl_EditForm::SaveSettings() {
    const EnvKey env;
    // With no key open the settings are simply not stored, and OK still goes on to close the
    // window.
    if (env.key == 0)
        return;
    Kxi_RegSetValueLong(env.key, "ShpOperationCenter",
                        Item(QStringLiteral("ArcSentorMenu"))->isChecked() ? 1 : 0);
    // Stores 1 for counter-clockwise, the same sense in which ApplySettings reads it.
    Kxi_RegSetValueLong(env.key, "ShpClockwise", CounterClockwise() ? 1 : 0);
    Kxi_RegSetValueLong(env.key, "ShpMouseAddPoint", AddMode ? 1 : 0);
    Kxi_RegSetValueLong(env.key, "ShpSnapGrid", SnapOn() ? 1 : 0);
    Kxi_RegSetValueString(env.key, "ShpRadius", R_Text->text().toUtf8().constData());
    Kxi_RegSetValueLong(env.key, "ShpSeparate",
                        Item(QStringLiteral("SepareteMenu"))->isChecked() ? 1 : 0);
    Kxi_RegSetValueString(env.key, "ShpSeparateCount", SepCnt->text().toUtf8().constData());
}

void Mdl_EditForm::Close(bool keep) {
    // Cancel throws away a value typed and not yet taken, unchecked; OK takes it as it goes.
    closing_ = !keep;
    // Leaving with keep puts nothing back: the edited points stay in the shared section, where the
    // calling dialog can find them.
    if (!keep)
        Shp_LoadParameter();
    hide();
    // The mode given here is not vbFormControlMenu, so Form_QueryUnload does not restore the
    // section and return to the caller a second time.
    UnloadWithMode(vbFormCode, false);
    ReturnToCaller();
}

void Mdl_EditForm::ReturnToCaller() {
    // The kind of the selected shape tells which dialog opened the editor: 6 revolve, 7 pull, 8
    // sweep.
    const int32_t kind = CurrentSelection().ShapeKind;
    if (MainWindowForm* w = MainWindowForm::InstanceIfLoaded())
        w->activateWindow();
    QWidget* dialog = kind == 6   ? static_cast<QWidget*>(Mdl_RevolveForm::InstanceIfLoaded())
                      : kind == 7 ? static_cast<QWidget*>(Mdl_PullForm::InstanceIfLoaded())
                      : kind == 8 ? static_cast<QWidget*>(Mdl_SweepForm::InstanceIfLoaded())
                                  : nullptr;
    // Activated after the main window, so the dialog ends up in front; for another kind, or a
    // dialog that is not loaded, the main window keeps the focus.
    if (dialog)
        dialog->activateWindow();
    QW_MAIN::RedrawAllViews();
}

void Mdl_EditForm::OKCmd_Click() {
    // Checked before anything is saved or closed, so a refused outline leaves the editor open with
    // the edits intact.
    if (!Shp_HasDistinctPoints()) {
        rt::MsgBox(kAllCoincide);
        return;
    }
    SaveSettings();
    Close(true);
}

void Mdl_EditForm::PreviewCmd_Click() {
    if (!Shp_HasDistinctPoints()) {
        rt::MsgBox(kAllCoincide);
        return;
    }
    // Sends the outline to the engine while the editor stays open, so the shape can be judged in
    // the main views before OK.
    Shp_WriteSection();
    PRT_ALOC::ApplyCurrentOffset();
    QW_MAIN::RedrawAllViews();
}

// Goes back to the state at opening, which covers the points, the view and the selection.
// Form_Load also uses it to bring the fields and commands in line with the section.
void Mdl_EditForm::RestoreCmd_Click() {
    Shp_LoadParameter();
    // The opening outline may have fewer points than the edited one, so the current point is reset
    // before anything is drawn or shown from it.
    CurrentPoint = 0;
    Redraw();
    Shp_ShowPointFields(0);
    UpdateOpenCommands();
    // The steps recorded so far belong to the edits just dropped, so undo is no longer offered.
    Item(QStringLiteral("undoMenu"))->setEnabled(false);
    Button(QStringLiteral("Undo"))->setEnabled(false);
}

void Mdl_EditForm::CancelCmd_Click() {
    Close(false);
}

// A press on the window beside the drawing area and its controls ends a zoom gesture or a band.
void Mdl_EditForm::mousePressEvent(QMouseEvent* event) {
    if (!childAt(event->position().toPoint())) {
        RubberBand = 0;
        ZoomTool = 0;
        UpdateDrawing();
    }
    Form::mousePressEvent(event);
}

void Mdl_EditForm::Form_QueryUnload(int16_t&, int16_t UnloadMode) {
    // The window box closes as Cancel does; the unload under way is Cancel's own.
    if (UnloadMode == vbFormControlMenu) {
        // Set before the window is hidden, as in Close, so that a field losing focus does not
        // commit its text over the restored section.
        closing_ = true;
        Shp_LoadParameter();
        hide();
        ReturnToCaller();
    }
}

// Taken in Form_Load; both Cancel and the restore button return to this copy. The view is part of
// it, so zooming and scrolling are put back along with the points.
void Mdl_EditForm::Shp_KeepOpeningCopy() {
    opening_ = MDL_MAIN::CopySection();
    openingView_ = View;
    openingHalfSize_ = ViewHalfSize;
}

void Mdl_EditForm::Shp_LoadParameter() {
    // The points go back first because the selection flags below are sized from the restored
    // count.
    MDL_MAIN::PutSection(opening_);
    View = openingView_;
    ViewHalfSize = openingHalfSize_;
    // All flags are cleared, with one more entry than there are points: a section of 4 points gets
    // 5 flags, and a count of zero or less gets one.
    SelectionFlags.assign(size_t(std::max(Shapes().SectionPointCount, 0)) + 1, 0);
    SelectionState = 0;
}

// Sends the section to the engine with the call that fits the shape's kind. The remaining
// parameters come from the calling dialog, so when that dialog is not loaded, or the kind is
// another, only the offset is applied.
void Mdl_EditForm::Shp_WriteSection() {
    const auto& s = CurrentSelection();
    // Grown first: growing may move the points.
    MDL_MAIN::GrowSection(Shapes().SectionPointCount);
    // The engine takes the points as a flat run of floats, so SectionPoint must keep a layout of
    // plain floats. The pointer is valid only until the section is next resized.
    const auto* points = reinterpret_cast<const float*>(Shapes().SectionPoints.data());
    if (s.ShapeKind == 6) {
        if (Mdl_RevolveForm* f = Mdl_RevolveForm::InstanceIfLoaded()) {
            // The dialog's fields as they stand, unchecked: the dialog checks them on its own
            // Preview and OK.
            const auto div = static_cast<int32_t>(rt::Val(f->DivText->text()));
            const auto a0 = static_cast<float>(rt::Val(f->HRotText(0).text()));
            const auto a1 = static_cast<float>(rt::Val(f->HRotText(1).text()));
            Kxi_SetRevolveParameter(s.ShapeModel, s.ShapeNumber, div, &a0, &a1,
                                    f->RevolveSmoothingOption(0).isChecked() ? 0 : 1,
                                    f->SectTypeOption(0).isChecked() ? 0 : 1,
                                    Shapes().SectionPointCount, points,
                                    Shapes().SectionPointFlags.data());
        }
    } else if (s.ShapeKind == 7) {
        if (Mdl_PullForm* f = Mdl_PullForm::InstanceIfLoaded())
            Kxi_SetPullParameter(
                s.ShapeModel, s.ShapeNumber, f->SectTypeOption(0).isChecked() ? 0 : 1,
                Shapes().SectionPointCount, points, Shapes().SectionPointFlags.data());
    } else if (s.ShapeKind == 8) {
        if (Mdl_SweepForm* f = Mdl_SweepForm::InstanceIfLoaded()) {
            // Sizing may move the route arrays, so it comes before their addresses are taken in
            // the call below.
            MDL_MAIN::SizeRoute(Shapes().RoutePointCount);
            Kxi_SetSweepParameter(s.ShapeModel, s.ShapeNumber,
                                  f->SectTypeOption(0).isChecked() ? 0 : 1,
                                  Shapes().RoutePointCount,
                                  reinterpret_cast<const KxVec3*>(Shapes().RoutePoints.data()),
                                  Shapes().RoutePointFlags.data(), Shapes().SectionPointCount,
                                  points, Shapes().SectionPointFlags.data());
        }
    }
    PRT_ALOC::ApplyCurrentOffset();
}

// ---- view and drawing ----

// Through the coordinate system last applied to the drawing area, which stretches with it.
QPointF Mdl_EditForm::ToSection(double px, double py) const {
    // Form_Resize keeps the picture square, so its width serves both axes, and the lower limit of
    // 1 avoids a division by zero. The height of the view is negative because section Y grows
    // upwards and picture Y downwards. In a 200 pixel picture showing -1.8 to 1.8, pixel (0, 0)
    // becomes (-1.8, 1.8) and (100, 100) becomes (0, 0).
    const double side = std::max(1, EditPicture->width());
    return {applied_.left + px / side * applied_.width, applied_.top + py / side * applied_.height};
}

QPointF Mdl_EditForm::ToPicture(double x, double y) const {
    // Exact inverse of ToSection. It divides by the applied width and height, so a view must never
    // have zero size.
    const double side = std::max(1, EditPicture->width());
    return {(x - applied_.left) / applied_.width * side, (y - applied_.top) / applied_.height * side};
}

void Mdl_EditForm::Shp_ViewAll() {
    // The limits start inside out, so the first point replaces all four.
    float hx = -1e30f, lx = 1e30f, hy = -1e30f, ly = 1e30f;
    for (int32_t i = 0; i < Shapes().SectionPointCount; ++i) {
        hx = std::max(hx, Pt(i).x);
        lx = std::min(lx, Pt(i).x);
        hy = std::max(hy, Pt(i).y);
        ly = std::min(ly, Pt(i).y);
    }
    if (Shapes().SectionPointCount <= 0)
        hx = lx = hy = ly = 0;
    // For a revolved shape the left limit mirrors the right one, so the room on both sides follows
    // the largest X. Points from 0.2 to 1 are treated as reaching from -1 to 1.
    if (CurrentSelection().ShapeKind == 6)
        lx = -hx;
    // The extent is the farthest distance from the origin, not the width of the outline, because
    // the view built here is centred on the origin. Points with X from 2 to 3 give 3.
    ExtentX = std::fabs(hx) > std::fabs(lx) ? std::fabs(hx) : std::fabs(lx);
    ExtentY = std::fabs(hy) > std::fabs(ly) ? std::fabs(hy) : std::fabs(ly);
    // An outline reaching 1 from the origin gets a half size of 1.8, which leaves a margin around
    // it. The larger extent is used for both axes to keep the scale equal.
    float s = 1.8f * std::max(ExtentX, ExtentY);
    // An outline without extent (or with coordinates no view can hold) gets the unit view.
    if (!(s > 0) || !std::isfinite(s) || s > 1e15f)
        s = 1.8f;
    // The half size and the view rectangle describe the same zoom and have to change together,
    // since the scroll bars and the grid are computed from the half size.
    ViewHalfSize = s;
    View = {s, -s, 2 * s, -2 * s};
    if (EditPicture) {
        Shp_SetScrollBars();
        Redraw();
        ShowMessage(QStringLiteral("全体が表示されるように表示しました。"));
    }
}

void Mdl_EditForm::Shp_SetScrollBars() {
    if (!HScroll1)
        return;
    const double S = ViewHalfSize;
    // Without a usable extent the one belonging to a fitted view is assumed, which makes the range
    // come out as -10 to 10.
    const double ex = ExtentX > 0 && std::isfinite(ExtentX) ? ExtentX : S / 1.8;
    // The number of scroll steps that move the view by one half size. In a fitted view S is 1.8
    // times the extent, so k is 10; zooming in to half that size doubles it to 20.
    const double k = 18 * ex / S;
    // Changing the range or value emits valueChanged, and ScrollChanged would then overwrite the
    // view with a position rounded to whole steps.
    scrollGuard_ = true;
    const double cx = View.left + View.width / 2.0, cy = View.top + View.height / 2.0;
    // Turns the centre of the view into steps. The horizontal sign is reversed because a larger
    // value moves the view left: in a fitted view, a centre at X = S / 2 gives -5.
    const int16_t values[2] = {R16(-cx * 18 * ex / (S * S)), R16(cy * 18 * ex / (S * S))};
    QScrollBar* bars[2] = {HScroll1, VScroll1};
    for (int i = 0; i < 2; ++i) {
        int lo = R16(-k), hi = R16(k);
        // A view moved beyond the normal range widens it, because the bar would otherwise clip the
        // value and show a wrong position.
        lo = std::min<int>(lo, values[i]);
        hi = std::max<int>(hi, values[i]);
        bars[i]->setRange(lo, hi);
        bars[i]->setValue(values[i]);
    }
    scrollGuard_ = false;
}

void Mdl_EditForm::ScrollChanged(QScrollBar* bar, bool horizontal) {
    if (scrollGuard_)
        return;
    scrollGuard_ = true;
    // The range grows as the user scrolls towards an end.
    if (bar->value() == bar->minimum())
        bar->setMinimum(bar->minimum() - 10);
    else if (bar->value() == bar->maximum())
        bar->setMaximum(bar->maximum() + 10);
    scrollGuard_ = false;
    // A band or zoom begun in the old view would no longer match what is on screen.
    RubberBand = 0;
    ZoomTool = 0;
    const double S = ViewHalfSize;
    const double ex = ExtentX > 0 && std::isfinite(ExtentX) ? ExtentX : S / 1.8;
    // Reverses the conversion in Shp_SetScrollBars. With S = 1.8, an extent of 1 and a value of 5,
    // the shift is 5 * 3.24 / 18 = 0.9, so the left edge goes to -2.7.
    const double shift = bar->value() * S * S / (18 * ex);
    if (horizontal)
        View.left = float(-(S + shift));
    else
        View.top = float(S + shift);
    Redraw();
}

void Mdl_EditForm::Shp_SetGridSize(double interval) {
    // Twenty intervals fill half of the view, so 0.1 shows -2 to 2. The view is centred on the
    // origin again. The interval must not be zero, which Mdl_GridForm::OkCmd_Click refuses.
    const auto s = static_cast<float>(20 * interval);
    ViewHalfSize = s;
    View = {s, -s, 2 * s, -2 * s};
    Redraw();
}

void Mdl_EditForm::Form_Resize() {
    // The resize calls below can lead back into this method, and the guard stops that inner pass.
    // The picture does not exist yet while the first controls are being created.
    if (resizeGuard_ || isMinimized() || !EditPicture)
        return;
    const int top = MenuBar->sizeHint().height();
    MenuBar->setGeometry(0, 0, width(), top);
    const int tbh = Toolbar1->sizeHint().height();
    Toolbar1->setGeometry(0, top, width(), tbh);
    const int sb = VScroll1->sizeHint().width(), hb = HScroll1->sizeHint().height();
    const int status = StatusMessage->sizeHint().height() + 4;
    // w and h are the room left for the drawing once the bars, the panel and the status line have
    // theirs.
    const int w = width() - Picture1->width() - sb;
    const int h = height() - top - tbh - hb - status;
    resizeGuard_ = true;
    int d;
    // The window itself is adjusted to make the drawing square. Normally the longer side shrinks:
    // with w = 300 and h = 250 the window loses 50 in width and d is 250. If the shorter side is
    // negative, that side grows to match the other instead.
    if (w > h) {
        if (h >= 0) {
            resize(width() - (w - h), height());
            d = h;
        } else {
            resize(width(), height() + (w - h));
            d = w;
        }
    } else if (w < 0) {
        resize(width() + (h - w), height());
        d = h;
    } else {
        resize(width(), height() - (h - w));
        d = w;
    }
    resizeGuard_ = false;
    // When both w and h are negative, d is still negative here, and the picture needs a side of at
    // least one pixel.
    d = std::max(d, 1);
    EditPicture->setGeometry(0, top + tbh, d, d);
    VScroll1->setGeometry(d, top + tbh, sb, d);
    HScroll1->setGeometry(0, top + tbh + d, d, hb);
    Picture1->move(d + sb, top + tbh);
    StatusMessage->setGeometry(0, top + tbh + d + hb, width(), status);
    // Laid out a second time because the window's width may have changed since the heights were
    // measured.
    MenuBar->setGeometry(0, 0, width(), top);
    Toolbar1->setGeometry(0, top, width(), tbh);
    Redraw();
}

// ---- command enabling ----

void Mdl_EditForm::UpdateOpenCommands() {
    // Mirror copy, the two arrangements and reverse are offered only for an open outline. Menu
    // items and buttons are switched together so that neither offers what the other refuses.
    const bool open = !MDL_MAIN::SectionClosed();
    for (const char* n : {"MirrorCopyMenu", "ArrangeLineMenu", "ArrangeArcMenu", "ReverseMenu"})
        Item(QString::fromLatin1(n))->setEnabled(open);
    for (const char* k : {"mirrorCopy", "ArrangeLine", "ArrangeArc", "Reverse"})
        Button(QString::fromLatin1(k))->setEnabled(open);
}

void Mdl_EditForm::SetArrangeEnabled(bool on) {
    for (const char* n : {"ArrangeLineMenu", "ArrangeArcMenu"})
        Item(QString::fromLatin1(n))->setEnabled(on);
    for (const char* k : {"ArrangeLine", "ArrangeArc"})
        Button(QString::fromLatin1(k))->setEnabled(on);
}

void Mdl_EditForm::UpdateSelectionCommands() {
    int32_t n = 0;
    // The current point counts as selected even without a flag, and only once if it has one: with
    // point 2 current and flags on 2 and 4 the count is 2. The size test covers a flag list
    // shorter than the section.
    for (int32_t i = 0; i < Shapes().SectionPointCount; ++i)
        if (i == CurrentPoint || (size_t(i) < SelectionFlags.size() && SelectionFlags[size_t(i)]))
            ++n;
    const bool two = n >= 2;
    Item(QStringLiteral("rotateMemu"))->setEnabled(two);
    Button(QStringLiteral("rotate"))->setEnabled(two);
    // Below two points the arrangements go; an open outline offers them, and a closed one
    // leaves them as they stand, so that a band round points of a closed outline keeps them.
    if (!two)
        SetArrangeEnabled(false);
    else if (!MDL_MAIN::SectionClosed())
        SetArrangeEnabled(true);
}

QString Mdl_EditForm::Message() const {
    return StatusMessage ? StatusMessage->text() : QString();
}

void Mdl_EditForm::ShowMessage(const QString& text) {
    if (StatusMessage)
        StatusMessage->setText(text);
}

// ---- the toolbar and the modes ----

void Mdl_EditForm::ToolbarClick(const QString& key) {
    // A clicked mode button has already flipped itself, so its partner only takes the opposite
    // state. Clicking the pressed add button therefore releases it and presses the select button.
    QAction* add = Button(QStringLiteral("AddMode"));
    QAction* sel = Button(QStringLiteral("SelMode"));
    if (key == QLatin1String("Undo"))
        Undo_Click();
    else if (key == QLatin1String("AddMode"))
        sel->setChecked(!add->isChecked());
    else if (key == QLatin1String("SelMode"))
        add->setChecked(!sel->isChecked());
    else if (key == QLatin1String("AllSelect"))
        SelectAll(true);
    else if (key == QLatin1String("UnAllSelect"))
        SelectAll(false);
    else if (key == QLatin1String("mirrorCopy"))
        MirrorCopy();
    else if (key == QLatin1String("rotate"))
        Shp_BeginFreeRotate();
    else if (key == QLatin1String("Reverse"))
        Item(QStringLiteral("ReverseMenu"))->trigger();
    else if (key == QLatin1String("Delete"))
        Item(QStringLiteral("DeleteMenu"))->trigger();
    else if (key == QLatin1String("SmoothOn"))
        SetSmooth(1);
    else if (key == QLatin1String("SmoothOff"))
        SetSmooth(0);
    else if (key == QLatin1String("SnapGrid"))
        SetSnap(Button(key)->isChecked());
    else if (key == QLatin1String("Magni")) {
        // Arms the same tool as the menu's enlarge item; the zoom itself waits for the mouse.
        ZoomTool = 1;
        ShowMessage(QStringLiteral("拡大:ﾋﾟｯｸした点を中心に拡大／ﾄﾞﾗｯｸﾞした矩形内を表示"));
    } else if (key == QLatin1String("Reduce")) {
        ZoomTool = -1;
        ShowMessage(QStringLiteral("縮小:ﾋﾟｯｸした点を中心に縮小。"));
    } else if (key == QLatin1String("ViewAll"))
        Shp_ViewAll();
    else if (key == QLatin1String("ArrangeLine"))
        Item(QStringLiteral("ArrangeLineMenu"))->trigger();
    else if (key == QLatin1String("ArrangeArc"))
        Item(QStringLiteral("ArrangeArcMenu"))->trigger();
    // After every button the mode items follow the mode buttons.
    Item(QStringLiteral("AddModeMenu"))->setChecked(add->isChecked());
    Item(QStringLiteral("SelModeMenu"))->setChecked(sel->isChecked());
    // The branches for the mode buttons only move check marks; the mode itself changes here, read
    // back from the button.
    AddMode = add->isChecked();
}

void Mdl_EditForm::SetAddMode(bool on) {
    // The flag, two menu items and two buttons all show the mode, so code that switches it should
    // come through here. setChecked emits no triggered signal, so the handlers of the items and
    // buttons do not run.
    AddMode = on;
    Item(QStringLiteral("AddModeMenu"))->setChecked(on);
    Item(QStringLiteral("SelModeMenu"))->setChecked(!on);
    Button(QStringLiteral("AddMode"))->setChecked(on);
    Button(QStringLiteral("SelMode"))->setChecked(!on);
}

void Mdl_EditForm::SetSnap(bool on) {
    Item(QStringLiteral("snapGridMenu"))->setChecked(on);
    Button(QStringLiteral("SnapGrid"))->setChecked(on);
    ShowMessage(on ? QStringLiteral("移動した点はグリッドに吸着します")
                   : QStringLiteral("移動した点はグリッドに吸着しません"));
}

bool Mdl_EditForm::SnapOn() const {
    // The button is the one place the setting is read from, so it must be kept in step with the
    // menu item.
    return Button(QStringLiteral("SnapGrid"))->isChecked();
}

// ---- point fields ----

void Mdl_EditForm::Shp_ShowPointFields(int32_t i) {
    // With no such point the fields keep what they show.
    if (i < 0 || i >= Shapes().SectionPointCount)
        return;
    // Points are indexed from 0 but numbered from 1 for the user, so index 0 is shown as 1.
    PointText(0).setText(QString::number(i + 1));
    PointText(1).setText(rt::Format(Pt(i).x, QStringLiteral("0.00")));
    PointText(2).setText(rt::Format(Pt(i).y, QStringLiteral("0.00")));
}

void Mdl_EditForm::PointText_Commit(int16_t index) {
    // Text that is not a number is ignored, and the current point and the section stay as they
    // are.
    if (!rt::IsNumeric(PointText(index).text()))
        return;
    uint32_t owner = 0;
    int32_t previous = CurrentPoint + 1, lo = 1, hi = std::max(Shapes().SectionPointCount, 1);
    // The point number is read first whichever field was left, because the coordinates belong to
    // the point it names. The accepted numbers run from 1 to the point count, and 1 is taken off
    // to get the index.
    CurrentPoint = int16_t(QW_MAIN::CheckLongInput(PointText(0), previous, lo, hi, owner) - 1);
    if (index == 0) {
        Shp_ShowPointFields(CurrentPoint);
        BeforeDrag = {Pt(CurrentPoint).x, Pt(CurrentPoint).y};
        UpdateDrawing();
        return;
    }
    float lo2 = -1e10f, hi2 = 1000000, px = Pt(CurrentPoint).x, py = Pt(CurrentPoint).y;
    QString format = QStringLiteral("####0.00");
    // Both coordinates are read even if only one was edited, since Shp_SetXYdata takes them as a
    // pair.
    const float x = QW_MAIN::CheckSingleInput(PointText(1), px, lo2, hi2, format, owner);
    const float y = QW_MAIN::CheckSingleInput(PointText(2), py, lo2, hi2, format, owner);
    Shp_SetXYdata(x, y);
}

bool Mdl_EditForm::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Remembers the count on entry, so that the check on leaving has an earlier value to work
    // with.
    if (box == SepCnt && event->type() == QEvent::FocusIn)
        countBefore_ = float(rt::Val(SepCnt->text()));
    if (box && isVisible()) {
        const bool enter = event->type() == QEvent::KeyPress &&
                           (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        // Enter and loss of focus both take a value, but not once Cancel has set closing_, since
        // the text would then be written over the restored section.
        if (enter || (event->type() == QEvent::FocusOut && !closing_)) {
            if (box == SepCnt) {
                // The division count is checked when focus leaves it, against 1 to 128; Enter in
                // this field is only swallowed.
                if (event->type() == QEvent::FocusOut) {
                    uint32_t owner = 0;
                    float lo = 1, hi = 128;
                    QString format = QStringLiteral("####0");
                    QW_MAIN::CheckSingleInput(*SepCnt, countBefore_, lo, hi, format, owner);
                }
            } else {
                for (int16_t i = 0; i < 3; ++i)
                    if (box == &PointText(i))
                        rt::TrapFatal(QStringLiteral("Mdl_EditForm.PointText_LostFocus"),
                                      [this, i] { PointText_Commit(i); });
            }
            // The key has done its work and must not travel on to the field or a button.
            if (enter)
                return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// ---- Mdl_GridForm ----

Mdl_GridForm::Mdl_GridForm() : Form(QStringLiteral("Mdl_GridForm")) {}

void Mdl_GridForm::CreateControls() {
    // Also marks the grid mode: AngleMode is true only when the caller replaces this title with
    // the angle one.
    setWindowTitle(QStringLiteral("グリッド間隔"));
    setFixedSize(3000 / kTwips, 825 / kTwips);
    ScaleValue = new QLineEdit(QStringLiteral("0.1"), this);
    ScaleValue->setObjectName(QStringLiteral("ScaleValue"));
    ScaleValue->setGeometry(Twips(600, 60, 1635, 285));
    ScaleValue->installEventFilter(this);
    OkCmd = new QPushButton(QStringLiteral("OK"), this);
    OkCmd->setObjectName(QStringLiteral("OkCmd"));
    OkCmd->setGeometry(Twips(150, 480, 1320, 300));
    CancelCmd = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    CancelCmd->setGeometry(Twips(1560, 480, 1320, 300));
    rt::Connect(OkCmd, &QPushButton::clicked, this, QStringLiteral("Mdl_GridForm.OkCmd_Click"),
                [this] { OkCmd_Click(); });
    rt::Connect(CancelCmd, &QPushButton::clicked, this,
                QStringLiteral("Mdl_GridForm.CancelCmd_Click"), [this] {
                    hide();
                    UnloadWithMode(vbFormCode);
                });
    SetDefaultButton(OkCmd);
    SetCancelButton(CancelCmd);
}

void Mdl_GridForm::Form_Load() {
    // Gives the check in eventFilter its first earlier value; each later check replaces it with
    // its result.
    previous_ = float(rt::Val(ScaleValue->text()));
}

bool Mdl_GridForm::AngleMode() const {
    // The window serves two commands and keeps no separate flag for them, so the title must match
    // the text set by the RotateInputMenu handler character for character.
    return windowTitle() == QStringLiteral("角度入力");
}

bool Mdl_GridForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ScaleValue && event->type() == QEvent::FocusOut && isVisible()) {
        uint32_t owner = 0;
        // Angles run from 0 to 360 with two decimals, grid intervals from 0.0001 to 100000 with
        // four.
        float lo = AngleMode() ? 0 : 0.0001f, hi = AngleMode() ? 360 : 100000;
        QString format = AngleMode() ? QStringLiteral("####0.00") : QStringLiteral("####0.0000");
        previous_ = QW_MAIN::CheckSingleInput(*ScaleValue, previous_, lo, hi, format, owner);
    }
    return Form::eventFilter(watched, event);
}

void Mdl_GridForm::OkCmd_Click() {
    const double v = rt::Val(ScaleValue->text());
    // Zero leaves the window open with nothing done. As a grid interval it would give the editor a
    // view of zero size, by which ToPicture divides.
    if (v == 0)
        return;
    if (AngleMode()) {
        // The range is tested again here because Enter can press OK while the field still has the
        // focus and has not been through its own check.
        if (v < 0 || v > 360) {
            rt::MsgBox(QStringLiteral("角度は０～３６０で指定してください。"), platform::MB_OK);
            return;
        }
        if (Mdl_EditForm* e = Mdl_EditForm::InstanceIfLoaded())
            e->Shp_Rotate(float(v));
    } else if (Mdl_EditForm* e = Mdl_EditForm::InstanceIfLoaded()) {
        // Passes the full double; Shp_SetGridSize narrows it after multiplying by 20.
        e->Shp_SetGridSize(v);
    }
    // Reached in both modes, also when the editor is no longer loaded and there was nothing to
    // apply the value to.
    hide();
    UnloadWithMode(vbFormCode);
}

} // namespace tessaline
