/*
 * Runs the light palette, which has a list page (groups and rooms in a tree, their lights in a
 * check list) and a detail page (a tree down to the lights, and a parameter panel). UpDateData
 * builds the trees from the model; choosing a light makes it current in entry_, and panel edits go
 * through entry_.record and CommitCurrentLight back to the model. The flag settingControls_ mutes
 * handlers while code sets controls, suspendRedraw_ holds back view redraws, and batch_ joins
 * several changes into one undo step. The chosen keys outlive a rebuild, so the selection can be
 * found again.
 */
#include "lighting/LightViewControl.h"

#include "LightFormKit.h"
#include "lighting/CheckListControl.h"
#include "lighting/LightPaletteHooks.h"
#include "lighting/Lit_MainForm2.h"
#include "lighting/Lit_NewForm.h"
#include "parts/PRT_ALOC.h"
#include "shapes/MDL_MAIN.h"
#include "shell/Etc_File.h"
#include "shell/FormEvents.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/pictures.h"
#include "shell/qw_main/settings.h"
#include "ui/PictureButton.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/SliderControl.h"
#include "view/qw_main/redraw.h"

#include <controls/CMB3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>

namespace tessaline {

namespace {
// The main window as the owner of the palette's file dialogs.
intptr_t MainWindowToken() {
    // Returns 0, no owner window, while the main window isn't loaded.
    MainWindowForm* main = MainWindowForm::InstanceIfLoaded();
    return main ? static_cast<intptr_t>(main->winId()) : 0;
}

// Item data in column 0. The key is the whole path and finds a node, as "T12R40L7" for light 7 in
// room part 40 of floor part 12; the tag is its last piece, "L7". The image is the shown mark and
// kChecked the on/off state to apply. Setting any of them emits itemChanged, as a click on the
// check box does.
constexpr int kKey = Qt::UserRole, kTag = Qt::UserRole + 1, kImage = Qt::UserRole + 2,
              kChecked = Qt::UserRole + 3;
constexpr int32_t kBlurOption = 65539;
constexpr QLatin1String kAll("All"), kSome("Some"), kNone("None");
// A light outside the parts whose name starts with this word is listed under "TA1", together with
// light 0. Other such lights go under "TA2".
const QString kSub = QStringLiteral("補助光源");

QString KeyOf(const QTreeWidgetItem* n) { return n->data(0, kKey).toString(); }
QString TagOf(const QTreeWidgetItem* n) { return n->data(0, kTag).toString(); }
QString ImageOf(const QTreeWidgetItem* n) { return n->data(0, kImage).toString(); }
bool CheckedOf(const QTreeWidgetItem* n) { return n->data(0, kChecked).toBool(); }
// A floor: a top-level node "T" + its interior layer, not one of the groups "TA1" to "TA3".
bool IsFloorNode(const QTreeWidgetItem* n) {
    return !n->parent() && KeyOf(n).startsWith(u'T') && !KeyOf(n).startsWith(QLatin1String("TA"));
}
// Mark and check state are set together and have to agree: the itemChanged handler takes a
// difference between them for a click by the user.
void SetImage(QTreeWidgetItem* n, const QString& image) {
    n->setData(0, kImage, image);
    n->setCheckState(0, image == kAll    ? Qt::Checked
                        : image == kSome ? Qt::PartiallyChecked
                                         : Qt::Unchecked);
}
void SetChecked(QTreeWidgetItem* n, bool on) { n->setData(0, kChecked, on); }
// The mark of a node from its listed lights: none ticked, all ticked, or some.
QString ImageOfCounts(int32_t checked, int32_t count) {
    // Zero is tested first, so an empty list gives "None"; with the tests swapped, 0 of 0 would
    // count as all. 2 of 3 gives "Some" and 3 of 3 "All".
    return checked == 0 ? QString(kNone) : checked == count ? QString(kAll) : QString(kSome);
}

// The light index of a light tag ("L7"), -1 when the rest is no number.
int32_t LightOfTag(const QString& tag) {
    // The first character is dropped without a look, so "R7" would give 7 as well. The caller has
    // to know that it holds a light tag.
    bool ok = false;
    const int32_t n = tag.mid(1).toInt(&ok);
    return ok ? n : -1;
}

// These words, with half-width digits, are cut out of part and light names; the captions below,
// with full-width digits, are what the floor nodes show. The index runs from 0, the basement, to
// 4, and isn't checked.
QString FloorWord(int i) {
    static const char16_t* words[5] = {u"地下", u"1階", u"2階", u"3階", u"4階"};
    return QString::fromUtf16(words[i]);
}
QString FloorCaption(int i) {
    static const char16_t* words[5] = {u"地下", u"１階", u"２階", u"３階", u"４階"};
    return QString::fromUtf16(words[i]);
}

// The top-level parts that hold the interior of the basement and the first to fourth floor.
std::array<int32_t, 5> FloorInteriorLayers() {
    // -1 marks a floor the model doesn't have. The leading digit of the name is the slot, so
    // "2階インテリア" goes to layers[2]. If two parts match the same floor, the later one replaces the
    // earlier.
    std::array<int32_t, 5> layers{-1, -1, -1, -1, -1};
    char name[512] = {};
    for (int32_t i = 0, n = Kxi_GetChildPartsNum(0); i < n; ++i) {
        const int32_t part = Kxi_GetChildPartsIndex(0, i);
        Kxi_GetPartsName(part, name);
        const QString s = QString::fromUtf8(name);
        if (s.contains(QStringLiteral("地下インテリア")))
            layers[0] = part;
        else if (s.contains(QStringLiteral("階インテリア")) && !s.isEmpty() && s[0] >= u'1' &&
                 s[0] <= u'4')
            layers[size_t(s[0].unicode() - u'0')] = part;
    }
    return layers;
}

bool IsExteriorName(const QString& s) {
    return LikePattern(s, QStringLiteral("*階外壁*")) || LikePattern(s, QStringLiteral("*地下外壁*"));
}
// What an exterior-wall light shows: the text after "外壁" and one further character.
QString ExteriorCaption(const QString& s) {
    // Example: "2階外壁 玄関" has 7 characters and "外壁" at index 2, so p is 3 and the last 7 - 3 - 2 =
    // 2 characters, "玄関", remain. For a name that ends with "外壁" the count would be -1; the max
    // makes it 0 and the caption empty.
    const int p = s.indexOf(QStringLiteral("外壁")) + 1;
    return s.right(std::max(0, int(s.size()) - p - 2));
}
// The palette folder's pictures of the sliders and the picture buttons.
QString PaletteBitmap(const QString& name) {
    return KxRegist().ProgramDir() + QStringLiteral("bitmap/palette/") + name;
}
// A picture button of the panel, named; the caption is what it does, for its tooltip.
PictureButton* CommandButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new PictureButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(caption);
    return b;
}
// A choice control of the panel: one line high, its place and width given by the layout.
controls::CMB3DCR3* ChoiceControl(QWidget* parent, const QString& name) {
    auto* c = new controls::CMB3DCR3(parent, name);
    c->resize(c->width(), 20);
    return c;
}
// The panel's labels: where each lies and the key of its greyed picture.
struct LabelPlace {
    int left, top;
    const char* key;
};
// The position in this table is the label's number. It has to match the `follows` table in
// UpdateLabelPicture, and numbers 11 and 18 are the clickable labels beside the shadow and view
// check boxes.
constexpr LabelPlace kLabels[19] = {
    {2, 4, "T2"},      {93, 4, "L2"},    {93, 27, "La2"},  {93, 56, "Lb2"},  {93, 88, "Lc2"},
    {256, 4, "c2"},    {256, 52, "ca2"}, {256, 83, "cb2"}, {395, 4, "ele2"}, {395, 48, "ang2"},
    {395, 90, "sha2"}, {431, 92, "shb2"}, {507, 4, "dir2"}, {618, 4, "pos2"}, {625, 24, "px2"},
    {625, 47, "py2"},  {625, 69, "pz2"}, {583, 90, "sh2"}, {735, 78, "ldir2"}};
} // namespace

// Controls are made first, then connected, then given ranges and pictures, since each step uses
// what the one before it made. Their places come later from InitControls; until then initialised_
// keeps resize events from laying out the pages.
LightViewControl::LightViewControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LightPalette"));
    LightSelectTab = new PictureBox(this);
    LightSelectTab->setObjectName(QStringLiteral("LightSelectTab"));
    LightSelectTab->setGeometry(0, 0, 45, 110);
    LightSelectTab->SetBackColor(rt::RGB(200, 200, 200));
    // The pages are as wide as the palette made 1004 pixels wide leaves beside the tab.
    ListBase = new PictureBox(this, QStringLiteral("ListBase"));
    ListBase->setObjectName(QStringLiteral("ListBase"));
    ListBase->resize(959, 110);
    DetailBase = new PictureBox(this, QStringLiteral("DetailBase"));
    DetailBase->setObjectName(QStringLiteral("DetailBase"));
    DetailBase->resize(959, 110);
    // List page: area 0 on the left, 1 with the tree, 2 with the light list. Detail page: area 0
    // with the tree, 1 with the parameter panel.
    for (int16_t i = 0; i < 3; ++i)
        ListSubBase.Add(i, new PictureBox(ListBase));
    for (int16_t i = 0; i < 2; ++i)
        DetailSubBase.Add(i, new PictureBox(DetailBase));
    for (int16_t i = 0; i < 2; ++i) {
        auto* t = new QTreeWidget(i == 0 ? &ListSubBase(1) : &DetailSubBase(0));
        t->setHeaderHidden(true);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        LightTreeView.Add(i, t);
        // The filter is needed on both objects: keys and focus changes arrive at the tree, mouse
        // presses at its viewport.
        t->installEventFilter(this);
        t->viewport()->installEventFilter(this);
    }
    LightNameList = new CheckListControl(&ListSubBase(2));
    LightNameList->setObjectName(QStringLiteral("LightNameList"));
    BuildPanel(&DetailSubBase(1));
    ConnectEvents();
    UserControl_Initialize();
}

void LightViewControl::UserControl_Initialize() {
    // Set before the reset, which reads page_ and would switch pages if it found 1.
    page_ = 0;
    ResetPaletteState();
    LightNameList->SetListMaxH(5);
    LightNameList->SetListMaxV(5);
    // The trees show their check-state pictures through their items' check states.
    struct SliderLook {
        int32_t maximum;
        const char* track;
        const char* disabledTrack;
    };
    // Slider order is brightness, ambient, hue, saturation, the same as boxes 0 to 3, so a slider
    // and its box share an index. Only the hue runs to 360.
    static const SliderLook sliders[4] = {{100, "pallit_slback0.bmp", "pallit_slback2.bmp"},
                                          {100, "pallit_slback20.bmp", "pallit_slback22.bmp"},
                                          {360, "pallit_slback10.bmp", "pallit_slback12.bmp"},
                                          {100, "pallit_slback30.bmp", "pallit_slback32.bmp"}};
    for (int16_t i = 0; i < 4; ++i)
        SetUpSlider(HSVSlider(i), 0, sliders[i].maximum, QLatin1String(sliders[i].track),
                    QStringLiteral("pallit_thumb0.bmp"), QLatin1String(sliders[i].disabledTrack),
                    QString());
    // Each stem names three pictures, for example PalLit_Add0.bmp for normal, PalLit_Add1.bmp for
    // pressed and PalLit_Add2.bmp for disabled.
    for (const auto& [button, key] : {std::pair{AddCmd, "Add"}, {DeleteCmd, "Del"},
                                      {RenameCmd, "Nam"}, {LoadCmd, "Lod"}, {SaveCmd, "Sav"},
                                      {RefCmd, "Pal"}}) {
        const char* const stem = key;
        const auto name = [stem](int n) {
            return QStringLiteral("PalLit_%1%2.bmp").arg(QLatin1String(stem)).arg(n);
        };
        SetUpButton(*button, name(0), name(1), name(2));
    }
    // A null image here means no tiling; PaintBackground tests for it.
    tile_ = QW_MAIN::LoadPictureIfExists(KxRegist().ProgramDir() +
                                         QStringLiteral("bitmap/palbase_walk.bmp"))
                .toImage();
}

void LightViewControl::SetUpSlider(SliderControl& slider, int32_t minimum, int32_t maximum,
                                   const QString& track, const QString& thumb,
                                   const QString& disabledTrack, const QString& disabledThumb) {
    slider.setMin(minimum);
    slider.setMax(maximum);
    // Picture number 0 is the normal look and 1 the disabled one. An empty name skips its setter,
    // as happens with the disabled thumb of the four sliders. InitControl follows once the range
    // and the pictures are set.
    const std::pair<void (SliderControl::*)(int, const QString&), int> setters[4] = {
        {&SliderControl::SetBackBitmap, 0},
        {&SliderControl::SetThumbBitmap, 0},
        {&SliderControl::SetBackBitmap, 1},
        {&SliderControl::SetThumbBitmap, 1}};
    const QString* names[4] = {&track, &thumb, &disabledTrack, &disabledThumb};
    for (int i = 0; i < 4; ++i)
        if (!names[i]->isEmpty())
            (slider.*setters[i].first)(setters[i].second, PaletteBitmap(*names[i]));
    slider.InitControl();
}

void LightViewControl::SetUpButton(PictureButton& button, const QString& normal,
                                   const QString& pressed, const QString& disabled) {
    if (!normal.isEmpty())
        button.SetNormalBitmap(PaletteBitmap(normal));
    if (!pressed.isEmpty())
        button.SetDownBitmap(PaletteBitmap(pressed));
    if (!disabled.isEmpty())
        button.SetDisableBitmap(PaletteBitmap(disabled));
    button.InitControl();
}

void LightViewControl::LayOutControls() {
    // Left, top, width and height in pixels; kOwn keeps the control's own value.
    constexpr int kOwn = -1;
    struct Place {
        QWidget* control;
        int left, top, width, height;
    };
    // Coordinates are relative to each control's own parent, so the 2, 19 of LightType counts from
    // the corner of the parameter panel. Both pages start at 45, the width of the tab picture. The
    // widths are those of a palette 1004 pixels wide; ResizePages stretches the middle areas from
    // there.
    const Place places[] = {
        {ListBase, 45, kOwn, kOwn, kOwn},          {DetailBase, 45, kOwn, kOwn, kOwn},
        {&ListSubBase(0), 0, 0, 92, 110},          {&ListSubBase(1), 92, 0, 195, 110},
        {&ListSubBase(2), 287, 0, 672, 110},       {&DetailSubBase(0), 0, 0, 162, 110},
        {&DetailSubBase(1), 162, 0, 797, 110},     {&LightTreeView(0), 16, 19, 168, 83},
        {LightNameList, 13, 19, 645, 86},          {&LightTreeView(1), 7, 7, 153, 98},
        {LightType, 2, 19, 76, kOwn},              {AddCmd, 12, 42, 57, 18},
        {DeleteCmd, 12, 63, 57, 18},               {RenameCmd, 12, 84, 57, 18},
        {&HSVSlider(0), 135, 26, 61, 13},          {&HSVSlider(1), 135, 56, 61, 13},
        {Attenuation, 135, 83, 77, kOwn},          {&ParamText(0), 202, 24, 33, 21},
        {&ParamText(1), 202, 52, 33, 21},          {colorRect, 255, 24, 48, 19},
        {RefCmd, 309, 25, 65, 18},                 {&HSVSlider(2), 285, 52, 56, 13},
        {&HSVSlider(3), 285, 83, 56, 13},          {&ParamText(2), 343, 52, 33, 21},
        {&ParamText(3), 343, 80, 33, 21},          {&ParamText(4), 397, 20, 45, 21},
        {&ParamText(5), 397, 63, 45, 21},          {ShadowCheck, 415, 92, 13, 13},
        {ElevationPicture, 449, 20, 47, 47},       {&ParamText(6), 509, 20, 45, 21},
        {DirectionPicture, 562, 20, 47, 47},       {&ParamText(7), 647, 19, 49, 21},
        {&ParamText(8), 647, 40, 49, 21},          {&ParamText(9), 647, 62, 49, 21},
        {SoftShadowCombo, 647, 86, 54, kOwn},      {LoadCmd, 716, 7, 74, 18},
        {SaveCmd, 716, 31, 74, 18},                {LightViewCheck, 720, 78, 13, 13},
    };
    for (const Place& p : places) {
        QWidget& w = *p.control;
        w.setGeometry(p.left == kOwn ? w.x() : p.left, p.top == kOwn ? w.y() : p.top,
                      p.width == kOwn ? w.width() : p.width,
                      p.height == kOwn ? w.height() : p.height);
    }
    // The labels keep the size of their pictures.
    for (int16_t i = 0; i < 19; ++i)
        LabelImage(i).move(kLabels[i].left, kLabels[i].top);
}

// The boxes are known by number throughout: 0 brightness, 1 ambient, 2 hue, 3 saturation, 4
// elevation, 5 spot angle, 6 heading and 7 to 9 the location's three coordinates. Changing this
// order breaks the layout table, the label table and the handlers together.
void LightViewControl::BuildPanel(QWidget* p) {
    LightType = ChoiceControl(p, QStringLiteral("LightType"));
    AddCmd = CommandButton(p, "AddCmd", QStringLiteral("追加"));
    DeleteCmd = CommandButton(p, "DeleteCmd", QStringLiteral("削除"));
    RenameCmd = CommandButton(p, "RenameCmd", QStringLiteral("名称変更"));
    for (int16_t i = 0; i < 4; ++i)
        HSVSlider.Add(i, new SliderControl(p));
    Attenuation = ChoiceControl(p, QStringLiteral("Attenuation"));
    for (int16_t i = 0; i < 10; ++i)
        ParamText.Add(i, new QLineEdit(p));
    colorRect = new PictureBox(p);
    colorRect->setObjectName(QStringLiteral("colorRect"));
    RefCmd = CommandButton(p, "RefCmd", QStringLiteral("ﾊﾟﾚｯﾄ"));
    ShadowCheck = new QCheckBox(p);
    ShadowCheck->setObjectName(QStringLiteral("ShadowCheck"));
    ElevationPicture = lightkit::Dial(p, "ElevationPicture");
    DirectionPicture = lightkit::Dial(p, "DirectionPicture");
    SoftShadowCombo = ChoiceControl(p, QStringLiteral("SoftShadowCombo"));
    LoadCmd = CommandButton(p, "LoadCmd", QStringLiteral("読込"));
    SaveCmd = CommandButton(p, "SaveCmd", QStringLiteral("登録"));
    LightViewCheck = new QCheckBox(p);
    LightViewCheck->setObjectName(QStringLiteral("LightViewCheck"));
    LightViewCheck->setToolTip(QStringLiteral("光源位置から見る"));
    for (int16_t i = 0; i < 19; ++i) {
        auto* label = new QLabel(p);
        // Without a picture the label takes up no room and can't be clicked; LoadPagePictures
        // gives it its size.
        label->resize(0, 0);
        LabelImage.Add(i, label);
    }
    // The two labels beside the check boxes answer a click as the boxes do.
    LabelImage(11).installEventFilter(this);
    LabelImage(18).installEventFilter(this);
}

void LightViewControl::ConnectEvents() {
    const auto on = EventConnector(this);
    for (int16_t t = 0; t < 2; ++t) {
        QTreeWidget* tree = &LightTreeView(t);
        on(tree, &QTreeWidget::itemChanged, "LightViewControl.LightTreeView_Click",
           [this, t](QTreeWidgetItem* n, int) {
               // A click on the check mark: the whole toggle is one undo step.
               if (settingControls_ || !n)
                   return;
               // itemChanged also comes for marks, colours and captions set by code. The stored
               // mark still tells the old state after a click on the box, so a difference means a
               // user's click: mark "None" with a checked box, for example. The new state is then
               // worked out from the mark, not from the box.
               const Qt::CheckState shown = n->checkState(0);
               const Qt::CheckState meant = ImageOf(n) == kAll    ? Qt::Checked
                                            : ImageOf(n) == kSome ? Qt::PartiallyChecked
                                                                  : Qt::Unchecked;
               if (shown == meant)
                   return;
               ToggleNodeByClick(t, n);
           });
        on(tree, &QTreeWidget::itemClicked, "LightViewControl.LightTreeView_Click",
           [this, t](QTreeWidgetItem* n, int) {
               if (!n || settingControls_)
                   return;
               // The click on a node's check picture was its toggle.
               if (n == toggledByClick_) {
                   // Qt sends itemChanged before itemClicked for the same click, so the toggle has
                   // already handled this node. The pointer serves once; cleared, it lets the next
                   // click on the caption choose the node.
                   toggledByClick_ = nullptr;
                   return;
               }
               ChooseNode(t, n);
               Highlight(n);
               RememberClickedNode(n);
               RedrawViewsUnlessSuspended();
           });
    }
    // These two are callbacks, not signals connected through `on`, so the error trap is put around
    // them by hand.
    LightNameList->Click = [this](int32_t i, CheckTextControl* item) {
        rt::TrapFatal(QStringLiteral("LightViewControl.LightNameList_ItemSelectChanged"),
                      [&] { LightNameList_ItemSelectChanged(i, item); });
    };
    LightNameList->Check = [this](int32_t i, CheckTextControl* item) {
        rt::TrapFatal(QStringLiteral("LightViewControl.LightNameList_ItemValueChanged"),
                      [&] { LightNameList_ItemValueChanged(i, item); });
    };
    on(LightSelectTab, &PictureBox::MouseDown, "LightViewControl.LightSelectTab_MouseDown",
       [this](int16_t, int16_t, float, float y) {
           // The upper half of the tab is the list page, the lower half the detail page: with a
           // height of 110, y = 54 gives page 0 and y = 55 gives page 1.
           SwitchPalettePage(y < LightSelectTab->height() / 2.0f ? 0 : 1);
       });
    on(AddCmd, &PictureButton::Click, "LightViewControl.AddCmd_Click", [this] { AddCmd_Click(); });
    on(DeleteCmd, &PictureButton::Click, "LightViewControl.DeleteCmd_Click",
       [this] { DeleteCmd_Click(); });
    on(RenameCmd, &PictureButton::Click, "LightViewControl.RenameCmd_Click",
       [this] { RenameCmd_Click(); });
    on(LoadCmd, &PictureButton::Click, "LightViewControl.LoadCmd_Click", [this] { LoadCmd_Click(); });
    on(SaveCmd, &PictureButton::Click, "LightViewControl.SaveCmd_Click", [this] { SaveCmd_Click(); });
    on(RefCmd, &PictureButton::Click, "LightViewControl.RefCmd_Click", [this] { RefCmd_Click(); });
    for (int16_t i = 0; i < 10; ++i) {
        // Losing the focus and pressing Enter both end in ParamText_LostFocus, Enter by way of the
        // event filter.
        lightkit::OnFocusLost(&ParamText(i), QStringLiteral("LightViewControl.ParamText_LostFocus"),
                              [this, i] { ParamText_LostFocus(i); });
        ParamText(i).installEventFilter(this);
    }
    for (int16_t i = 0; i < 4; ++i) {
        on(&HSVSlider(i), &SliderControl::Scroll, "LightViewControl.HSVSlider_Change",
           [this, i] { HSVSlider_Change(i); });
        on(&HSVSlider(i), &SliderControl::MouseDown, "LightViewControl.HSVSlider_MouseDown", [this] {
            // The record has to open before batch_ is set, because BeginPaletteRecord returns at
            // once inside a batch. While the slider is dragged, each change commits the light, but
            // the begin and end calls in the commit do nothing, so the whole drag becomes one undo
            // step.
            BeginPaletteRecord(37, QStringLiteral("光源パレット(更新)"));
            batch_ = true;
        });
        on(&HSVSlider(i), &SliderControl::MouseUp, "LightViewControl.HSVSlider_MouseUp", [this] {
            // Cleared first for the same reason: inside a batch EndPaletteRecord would return and
            // leave the record open.
            batch_ = false;
            EndPaletteRecord();
        });
    }
    on(LightType, &controls::CMB3DCR3::Change, "LightViewControl.LightType_Change",
       [this](int16_t) { LightType_Change(); });
    on(Attenuation, &controls::CMB3DCR3::Change, "LightViewControl.Attenuation_Change",
       [this](int16_t) { Attenuation_Change(); });
    on(SoftShadowCombo, &controls::CMB3DCR3::Change, "LightViewControl.SoftShadowCombo_Change",
       [this](int16_t) { SoftShadowCombo_Change(); });
    // `clicked` comes from the user or from click(), not from setChecked, so code can set the box
    // without running the handler.
    on(ShadowCheck, &QCheckBox::clicked, "LightViewControl.ShadowCheck_Click",
       [this] { ShadowCheck_Click(); });
    on(LightViewCheck, &QCheckBox::clicked, "LightViewControl.LightViewCheck_Click",
       [this] { LightViewCheck_Click(); });
    using Handler = void (LightViewControl::*)(int16_t, int16_t, float, float);
    const struct {
        PictureBox* picture;
        const char *down, *move, *up;
        Handler onDown, onMove, onUp;
    } dials[] = {
        {ElevationPicture, "LightViewControl.ElevationPicture_MouseDown",
         "LightViewControl.ElevationPicture_MouseMove", "LightViewControl.ElevationPicture_MouseUp",
         &LightViewControl::ElevationPicture_MouseDown,
         &LightViewControl::ElevationPicture_MouseMove,
         &LightViewControl::ElevationPicture_MouseUp},
        {DirectionPicture, "LightViewControl.DirectionPicture_MouseDown",
         "LightViewControl.DirectionPicture_MouseMove", "LightViewControl.DirectionPicture_MouseUp",
         &LightViewControl::DirectionPicture_MouseDown,
         &LightViewControl::DirectionPicture_MouseMove,
         &LightViewControl::DirectionPicture_MouseUp}};
    for (const auto& d : dials) {
        // Copied out of the local table so that the lambdas hold the member pointers by value; the
        // table is gone when this function returns.
        const Handler down = d.onDown, move = d.onMove, up = d.onUp;
        on(d.picture, &PictureBox::MouseDown, d.down,
           [this, down](int16_t b, int16_t s, float x, float y) { (this->*down)(b, s, x, y); });
        on(d.picture, &PictureBox::MouseMove, d.move,
           [this, move](int16_t b, int16_t s, float x, float y) { (this->*move)(b, s, x, y); });
        on(d.picture, &PictureBox::MouseUp, d.up,
           [this, up](int16_t b, int16_t s, float x, float y) { (this->*up)(b, s, x, y); });
    }
}

// To be called once the palette is built. Pictures are loaded before the layout because they give
// the labels their size, and initialised_ is set before ResizePages so that later resize events
// are acted on too.
void LightViewControl::InitControls() {
    LoadPagePictures();
    DetailBase->move(DetailBase->x(), 0);
    DetailBase->hide();
    settingControls_ = true;
    // The positions in these lists are data: the index of a type is stored as the light's kind (0
    // parallel, 1 point, 2 spot), and the other two indices are turned into attenuation factors
    // and a blur factor. Reordering the words would change what existing lights show. A null
    // pointer ends each list.
    static const char16_t* const kinds[] = {u"平行光源", u"点光源", u"ｽﾎﾟｯﾄﾗｲﾄ", nullptr};
    static const char16_t* const levels[] = {u"なし", u"減衰(弱)", u"減衰(中)", u"減衰(強)",
                                             nullptr};
    static const char16_t* const blurs[] = {u"なし", u"弱", u"中", u"強", nullptr};
    const std::pair<controls::CMB3DCR3*, const char16_t* const*> combos[] = {
        {LightType, kinds}, {Attenuation, levels}, {SoftShadowCombo, blurs}};
    const QString dir = KxRegist().ProgramDir() + QStringLiteral("bitmap/");
    for (const auto& [combo, items] : combos) {
        combo->SetPictures(dir + QStringLiteral("cmb_def.bmp"), dir + QStringLiteral("cmb_dwn.bmp"),
                           dir + QStringLiteral("cmb_dis.bmp"));
        combo->Clear();
        for (const char16_t* const* t = items; *t; ++t)
            combo->AddItem(QString::fromUtf16(*t));
        combo->SetListIndex(0);
    }
    settingControls_ = false;
    dialCx_ = DirectionPicture->height() / 2.0f;
    dialCy_ = DirectionPicture->width() / 2.0f;
    LayOutControls();
    initialised_ = true;
    ResizePages();
    // Called even though ResizePages paints too: at a width of 1004 the pages already have 1004 -
    // 45 = 959 pixels, ResizePages returns early and nothing would have been painted yet.
    PaintBackground();
    UpdateLabelPictures();
}

void LightViewControl::LoadPagePictures() {
    const QString dir = KxRegist().ProgramDir() + QStringLiteral("bitmap/");
    const auto load = [&](const QString& name) {
        return QW_MAIN::LoadPictureIfExists(dir + name).toImage();
    };
    for (int i = 0; i < 3; ++i)
        listBaseImage_[i] = load(QStringLiteral("PalLitBase0%1.bmp").arg(i + 1));
    for (int i = 0; i < 2; ++i)
        detailBaseImage_[i] = load(QStringLiteral("PalLitBase1%1.bmp").arg(i + 1));
    for (int page = 0; page < 2; ++page)
        SetTabBitmap(page, dir + QStringLiteral("PalLitTab%1.bmp").arg(page));
    ShowTab();
    // A label keeps the size of its greyed picture whether it shows it or not, so the labels
    // beside the check boxes stay clickable.
    for (int16_t i = 0; i < 19; ++i) {
        const QPixmap grey = QW_MAIN::LoadPictureIfExists(
            dir + QStringLiteral("palette/PalLit_") + QLatin1String(kLabels[i].key) +
            QStringLiteral(".bmp"));
        // A label whose picture is missing shrinks to nothing, so no empty area answers clicks.
        LabelImage(i).resize(grey.isNull() ? QSize(0, 0) : grey.size());
    }
}

void LightViewControl::SetTabBitmap(int page, const QString& path) {
    // Any page other than 1 uses slot 0. A path is kept only if the file is there; the empty
    // string gives a null image, and ShowTab then draws nothing.
    tabBitmap_[page == 1] = QFileInfo(path).isFile() ? path : QString();
}

void LightViewControl::ShowTab() {
    // A missing tab file leaves the tab empty rather than showing the other page's picture.
    LightSelectTab->Cls();
    const QImage tab(TabBitmap(page_));
    if (!tab.isNull())
        QPainter(&LightSelectTab->Image()).drawImage(0, 0, tab);
    LightSelectTab->Refresh();
}

void LightViewControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (initialised_)
        ResizePages();
}

void LightViewControl::ResizePages() {
    const int w = width() - LightSelectTab->width();
    // The areas keep their pictures while the width stays: a change of height alone paints nothing.
    if (ListBase->width() == w && DetailBase->width() == w)
        return;
    ListBase->resize(w, ListBase->height());
    PictureBox &l0 = ListSubBase(0), &l1 = ListSubBase(1), &l2 = ListSubBase(2);
    // The middle area takes what the outer two leave, from 195 to 300 pixels. A palette of 1004
    // gives 959 - 92 - 672 = 195; one of 1100 gives 291; one of 1200 would give 391 and stops at
    // 300, with the rest of the page left to the tile.
    l1.resize(std::clamp(w - l0.width() - l2.width(), 195, 300), l1.height());
    l2.move(l1.x() + l1.width(), l2.y());
    LightTreeView(0).resize(l1.width() - LightTreeView(0).x() - 14, LightTreeView(0).height());
    DetailBase->resize(w, DetailBase->height());
    PictureBox &d0 = DetailSubBase(0), &d1 = DetailSubBase(1);
    // This first move only measures: with the panel at the right edge, its x is the room left for
    // the tree. The tree area takes that room within 162 to 300, and the second move puts the
    // panel directly beside it. At a page width of 959 that is 959 - 797 = 162.
    d1.move(w - d1.width(), d1.y());
    d0.resize(std::clamp(d1.x(), 162, 300), d0.height());
    d1.move(d0.x() + d0.width(), d1.y());
    LightTreeView(1).resize(d0.width() - LightTreeView(1).x() - 2, LightTreeView(1).height());
    PaintBackground();
}

void LightViewControl::PaintBackground() {
    // Each area shows its own picture; the tile fills the stretched middle area beyond its
    // picture and the page beyond its last area. Without a tile the areas keep their colour.
    const auto show = [](PictureBox& box, const QImage& picture) {
        box.Cls();
        if (!picture.isNull())
            QPainter(&box.Image()).drawImage(0, 0, picture);
    };
    const auto strips = [this](PictureBox& box, int from, int to) {
        // Draws whole strips of 22 pixels, so the last may pass `to`: from 100 to 150 gives 50 /
        // 22 = 2 and therefore three strips, up to 166. What passes the edge of the box is clipped
        // by the painter.
        QPainter p(&box.Image());
        for (int i = 0; i <= (to - from) / 22; ++i)
            p.drawImage(QRect(from + 22 * i, 0, 22, box.height()), tile_);
    };
    for (int16_t i = 0; i < 3; ++i)
        show(ListSubBase(i), listBaseImage_[i]);
    for (int16_t i = 0; i < 2; ++i)
        show(DetailSubBase(i), detailBaseImage_[i]);
    ListBase->Cls();
    DetailBase->Cls();
    // Only the visible page is tiled; the other one is when the page switch shows it.
    if (!tile_.isNull()) {
        const bool detail = page_ == 1;
        PictureBox& middle = detail ? DetailSubBase(0) : ListSubBase(1);
        PictureBox& last = detail ? DetailSubBase(1) : ListSubBase(2);
        const QImage& picture = detail ? detailBaseImage_[0] : listBaseImage_[1];
        strips(middle, picture.width(), last.x());
        const int end = last.x() + last.width();
        strips(detail ? *DetailBase : *ListBase, end, width());
    }
    for (PictureBox* box : {ListBase, DetailBase, &ListSubBase(0), &ListSubBase(1), &ListSubBase(2),
                            &DetailSubBase(0), &DetailSubBase(1)})
        box->Refresh();
}

// An enabled label is empty and lets the panel's background picture show through; a disabled one
// covers that place with its greyed picture. If the picture can't be loaded, the label keeps what
// it had.
void LightViewControl::SetLabelPicture(int16_t label, const QString& key, bool enabled) {
    QLabel& l = LabelImage(label);
    l.setEnabled(enabled);
    if (enabled) {
        l.clear();
        return;
    }
    const QPixmap grey = QW_MAIN::LoadPictureIfExists(KxRegist().ProgramDir() +
                                                      QStringLiteral("bitmap/palette/PalLit_") +
                                                      key + QStringLiteral(".bmp"));
    if (grey.isNull())
        return;
    l.setPixmap(grey);
}

void LightViewControl::UpdateLabelPicture(int16_t label) {
    // For each label, in the order of kLabels, the control whose enabled state it mirrors. Some
    // controls serve several labels, as box 7 does for labels 13 and 14. Qt reports a control as
    // disabled when one of its parents is, and the label follows that too.
    QWidget* const follows[19] = {LightType,     &ParamText(1), &ParamText(0), &ParamText(1),
                                  Attenuation,   &ParamText(0), &ParamText(2), &ParamText(3),
                                  &ParamText(4), &ParamText(5), ShadowCheck,   ShadowCheck,
                                  &ParamText(6), &ParamText(7), &ParamText(7), &ParamText(8),
                                  &ParamText(9), SoftShadowCombo, LightViewCheck};
    SetLabelPicture(label, QString::fromLatin1(kLabels[label].key), follows[label]->isEnabled());
}

void LightViewControl::UpdateLabelPictures() {
    for (int16_t i = 0; i < 19; ++i)
        UpdateLabelPicture(i);
}

// Handles four sources in turn: the tree viewports, the trees, the two clickable labels and Enter
// in the parameter boxes. Returning true swallows the event, false lets the widget go on with it.
// Exists is asked because a tree can send events before both trees have been added.
bool LightViewControl::eventFilter(QObject* watched, QEvent* event) {
    for (int16_t t = 0; t < 2; ++t) {
        if (LightTreeView.Exists(t) && watched == LightTreeView(t).viewport()) {
            QTreeWidget& tree = LightTreeView(t);
            if (event->type() == QEvent::MouseButtonPress) {
                // A press takes the highlight off the tree's selected node; the click puts it
                // where it belongs.
                toggledByClick_ = nullptr;
                if (QTreeWidgetItem* selected = tree.currentItem()) {
                    selected->setBackground(0, Qt::white);
                    selected->setForeground(0, Qt::black);
                }
            } else if (event->type() == QEvent::MouseButtonRelease) {
                // A click on no node gives the selected node its highlight back.
                const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
                if (!tree.itemAt(at))
                    if (QTreeWidgetItem* selected = tree.currentItem())
                        Highlight(selected);
            }
            return false;
        }
        if (!LightTreeView.Exists(t) || watched != &LightTreeView(t))
            continue;
        switch (event->type()) {
        case QEvent::KeyPress: {
            // Keys never reach the tree's own handling (no moves, no type-ahead); focus moves
            // between the palette's controls stay.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                return false;
            const QString text = static_cast<QKeyEvent*>(event)->text();
            // Keys without text, such as the arrows, give 0, which the handler ignores. The event
            // is swallowed either way, so they don't move the selection.
            int32_t ascii = text.isEmpty() ? 0 : int32_t(text.at(0).unicode());
            rt::TrapFatal(QStringLiteral("LightViewControl.LightTreeView_KeyPress"),
                          [&] { LightTreeView_KeyPress(t, ascii); });
            return true;
        }
        case QEvent::InputMethod:
            // Accepted and dropped, so text composed with an input method doesn't reach the tree's
            // search either.
            static_cast<QInputMethodEvent*>(event)->accept();
            return true;
        case QEvent::FocusOut:
            rt::TrapFatal(QStringLiteral("LightViewControl.LightTreeView_LostFocus"),
                          [&] { LightTreeView_LostFocus(t); });
            return false;
        default:
            return false;
        }
    }
    if ((event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        (watched == &LabelImage(11) || watched == &LabelImage(18))) {
        // A click is a press and a release on the label. The second press of a double click
        // comes as a double click, not a press, so a double click toggles the box once.
        auto* label = static_cast<QLabel*>(watched);
        if (event->type() == QEvent::MouseButtonPress) {
            labelPressed_ = label;
            return false;
        }
        const bool pressedHere = labelPressed_ == label;
        labelPressed_ = nullptr;
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Qt delivers the release to the widget that got the press, even when the pointer has left
        // it, so the position is checked as well. Pressing on the label and releasing elsewhere
        // leaves the box alone.
        if (pressedHere && label->isEnabled() && label->rect().contains(at)) {
            const int16_t index = label == &LabelImage(11) ? 11 : 18;
            rt::TrapFatal(QStringLiteral("LightViewControl.LabelImage_Click"),
                          [&] { LabelImage_Click(index); });
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            for (int16_t i = 0; i < 10; ++i)
                if (watched == &ParamText(i)) {
                    // The handler sets this to 0 when it has taken the key, and the filter then
                    // swallows it. The focus stays in the box, so leaving it later applies the
                    // value once more.
                    int32_t ascii = 13;
                    rt::TrapFatal(QStringLiteral("LightViewControl.ParamText_KeyPress"),
                                  [&] { ParamText_KeyPress(i, ascii); });
                    return ascii == 0;
                }
    }
    return QWidget::eventFilter(watched, event);
}

// --- the trees ------------------------------------------------------------------------------

QTreeWidgetItem* LightViewControl::Node(int16_t tree, const QString& key) const {
    // Walks the whole tree and returns the first node with this key, or null. A caller has to
    // expect null, since lights and rooms can vanish with any rebuild.
    QTreeWidgetItemIterator it(&LightTreeView(tree));
    for (; *it; ++it)
        if (KeyOf(*it) == key)
            return *it;
    return nullptr;
}

void LightViewControl::ClearAll() {
    settingControls_ = true;
    LightTreeView(0).clear();
    LightTreeView(1).clear();
    settingControls_ = false;
}

// Adds the node to both trees, so that a key found in one finds its twin in the other. Key and tag
// are the same at the top: id "A1" gives "TA1", a floor part 12 gives "T12".
void LightViewControl::AddTopType(const QString& id, const QString& caption) {
    settingControls_ = true;
    for (int16_t t = 0; t < 2; ++t) {
        auto* n = new QTreeWidgetItem(&LightTreeView(t), {caption});
        n->setData(0, kKey, QStringLiteral("T") + id);
        n->setData(0, kTag, QStringLiteral("T") + id);
        SetImage(n, kNone);
        SetChecked(n, false);
        n->setExpanded(true);
    }
    settingControls_ = false;
}

// The key is the parent's with the room's tag added, "T12" and "R40" giving "T12R40", while the
// tag stays "R40". A tree without the parent node gets no room.
void LightViewControl::AddRoom(const QString& topKey, const QString& subKey,
                               const QString& caption) {
    settingControls_ = true;
    for (int16_t t = 0; t < 2; ++t)
        if (QTreeWidgetItem* top = Node(t, topKey)) {
            auto* n = new QTreeWidgetItem(top, {caption});
            n->setData(0, kKey, topKey + subKey);
            n->setData(0, kTag, subKey);
            SetImage(n, kNone);
            SetChecked(n, false);
        }
    settingControls_ = false;
}

// Lights go into the detail tree alone; the list page shows them in its check list. Without the
// parent node the light is left out silently. The parents' marks are worked out after the node has
// its own.
void LightViewControl::AddLight(const QString& topKey, const QString& subKey,
                                const QString& caption, bool on) {
    QTreeWidgetItem* top = Node(1, topKey);
    if (!top)
        return;
    settingControls_ = true;
    auto* n = new QTreeWidgetItem(top, {caption});
    n->setData(0, kKey, topKey + subKey);
    n->setData(0, kTag, subKey);
    SetImage(n, on ? kAll : kNone);
    SetChecked(n, on);
    settingControls_ = false;
    UpdateParentCheck(n);
}

void LightViewControl::RemoveNode(const QString& key) {
    // Deleting an item takes it out of its tree along with its children, and deleting null does
    // nothing, so a key that isn't there is harmless.
    for (int16_t t = 0; t < 2; ++t)
        delete Node(t, key);
}

// Climbs from the node to the top and gives each parent a mark from its direct children: all on,
// all off, or "Some" when they differ or one is "Some" itself. A room with lights on, on and off
// becomes "Some", and so does its floor whatever the other rooms are. The parents' kChecked state
// is not changed.
void LightViewControl::UpdateParentCheck(QTreeWidgetItem* node) {
    settingControls_ = true;
    for (QTreeWidgetItem* n = node; n && n->parent(); n = n->parent()) {
        QTreeWidgetItem* parent = n->parent();
        bool all = false, none = false, some = false;
        for (int i = 0; i < parent->childCount(); ++i) {
            const QString img = ImageOf(parent->child(i));
            all = all || img == kAll;
            none = none || img == kNone;
            some = some || img == kSome;
        }
        SetImage(parent, some || (all && none) ? kSome : all ? kAll : kNone);
    }
    // Cleared, not put back to its former value, so callers have to finish their own muted changes
    // before calling this or mute again afterwards.
    settingControls_ = false;
}

// Rebuilds both trees in stages: the three groups, the lights of the whole model, then floors with
// their rooms. Each stage has its own error trap, so a failure in one doesn't stop the next. Even
// with restoreSelection false, light 0 is chosen if nothing else is.
void LightViewControl::UpDateData(bool restoreSelection) {
    rt::IgnoreErrors([&] {
        ClearAll();
        AddTopType(QStringLiteral("A1"), QStringLiteral("全体光源"));
        AddTopType(QStringLiteral("A2"), QStringLiteral("追加光源"));
        AddTopType(QStringLiteral("A3"), QStringLiteral("外構"));
    });
    int added = 0, exterior = 0;
    rt::IgnoreErrors([&] {
        char name[512] = {};
        for (int32_t n = Kxi_GetTopLightIndex(name); n != -1; n = Kxi_GetNextLightIndex(name)) {
            QString s = QString::fromUtf8(name);
            const bool on = LIT_MAIN::GetLightSwitch(n) == 1;
            const QString tag = QStringLiteral("L") + QString::number(n);
            // A negative part number means the light belongs to no part. Part lights are listed
            // here only when the parts light status is 1, or under "TA3" for exterior walls; those
            // of rooms are picked up in the floor stage below. FillLightList sorts by the same
            // rules, so the two have to be changed together.
            if (Kxi_GetLightParts(n) < 0) {
                // Replaced for display only; the name in the model stays.
                s.replace(QStringLiteral("デフォルト光源"), QStringLiteral("太陽光源"));
                if (LikePattern(s, kSub + u'*') || n == 0) {
                    AddLight(QStringLiteral("TA1"), tag, s, on);
                } else {
                    AddLight(QStringLiteral("TA2"), tag, s, on);
                    ++added;
                }
            } else if (Kxi_GetPartsLightStatus() == 1) {
                AddLight(QStringLiteral("TA2"), tag, s, on);
                ++added;
            } else if (IsExteriorName(s)) {
                AddLight(QStringLiteral("TA3"), tag, ExteriorCaption(s), on);
                ++exterior;
            }
        }
    });
    rt::IgnoreErrors([&] {
        // Empty groups are taken out again, except "TA1", which the fallback at the end of this
        // function needs.
        if (!added)
            RemoveNode(QStringLiteral("TA2"));
        if (!exterior)
            RemoveNode(QStringLiteral("TA3"));
        // The group tree holds no lights from which marks could be worked out, so it takes them
        // from the detail tree.
        CopyChecksToGroupTree();
        if (LightViewCheck->isChecked()) {
            LightViewCheck->setChecked(false);
            // setChecked doesn't run the click handler, so it is called here; for a current light
            // it puts the user's camera back. SaveCamera comes after that, or the view from the
            // light would be saved as the user's own.
            LightViewCheck_Click();
        }
        SaveCamera();
    });
    rt::IgnoreErrors([&] {
        const auto layers = FloorInteriorLayers();
        char name[512] = {};
        for (int i = 0; i < 5; ++i) {
            const int32_t f = layers[size_t(i)];
            if (f < 0)
                continue;
            std::vector<int32_t> rooms;
            for (int32_t k = 0, m = Kxi_GetChildPartsNum(f); k < m; ++k) {
                const int32_t c = Kxi_GetChildPartsIndex(f, k);
                int32_t first = 0, second = 0, count = 0, unused = 0;
                // A child counts as a room only if its ids can be read, the second isn't -1 and
                // its top byte isn't zero: 0x05000003 passes with 5, 0x00000003 is skipped. The
                // cast to unsigned keeps the shift from copying a sign bit.
                if (Kxi_GetWorkPartsID(c, &first, &second) != 0 || second == -1 ||
                    (uint32_t(second) >> 24) == 0)
                    continue;
                if (Kxi_GetLinkedPartsLightListNum(c, &count, &unused) == 0 && count > 0)
                    rooms.push_back(c);
            }
            // A floor without lit rooms gets no node at all.
            if (rooms.empty())
                continue;
            const QString floorKey = QStringLiteral("T") + QString::number(f);
            AddTopType(QString::number(f), FloorCaption(i));
            for (int32_t c : rooms) {
                Kxi_GetPartsName(c, name);
                QString r = QString::fromUtf8(name);
                r.remove(FloorWord(i));
                r.remove(QStringLiteral("　"));
                const QString roomTag = QStringLiteral("R") + QString::number(c);
                AddRoom(floorKey, roomTag, r);
                int32_t count = 0, unused = 0;
                Kxi_GetLinkedPartsLightListNum(c, &count, &unused);
                std::vector<int32_t> records(size_t(std::max(0, count)) * 4);
                int shown = 0;
                if (count > 0 && Kxi_GetLinkedPartsLightList(c, -1, records.data(), count) > 0)
                    for (int32_t k = 0; k < count; ++k) {
                        // Each record takes four numbers, and the third is the light index; for k
                        // = 2 that is element 2 * 4 + 2 = 10. Lights whose own part isn't this
                        // room are passed over.
                        const int32_t n = records[size_t(k) * 4 + 2];
                        if (n < 0 || LIT_MAIN::GetLightPartsIndex(n) != c)
                            continue;
                        Kxi_GetLightName(n, name);
                        const QString t = QString::fromUtf8(name);
                        // The light's caption is what remains after floor and room: "2階洋室 ライト1"
                        // loses "2階", then "洋室", then the blank, and shows "ライト1". If cutting the
                        // floor word or the room name doesn't shorten the text, the light isn't
                        // shown.
                        QString t1 = QString(t).remove(FloorWord(i));
                        if (t1.size() >= t.size())
                            continue; // a light without the floor word is not shown
                        QString t2 = QString(t1).remove(r);
                        if (t2.size() >= t1.size())
                            continue;
                        t2.remove(u' ');
                        AddLight(floorKey + roomTag, QStringLiteral("L") + QString::number(n), t2,
                                 LIT_MAIN::GetLightSwitch(n) == 1);
                        ++shown;
                    }
                // The room was added before its lights were looked at, so it goes again when none
                // could be shown.
                if (!shown)
                    RemoveNode(floorKey + roomTag);
            }
            CopyChecksToGroupTree();
        }
    });
    // The model starts without a current light; the restoring below sets one again where a light
    // was chosen.
    Kxi_SetCurrentLight(-1);
    if (LIT_MAIN::GetLightEnvSwitch() == 0)
        LIT_MAIN::SetShowLightModels(1);
    UpdatePanelState();
    if (restoreSelection)
        RestoreLightSelection();
    // The list page works from a group or room, so a remembered light without its node isn't
    // enough there. On the detail page either key will do.
    const bool nothing = page_ == 1 ? chosenNodeKey_.isEmpty() && chosenLightKey_.isEmpty()
                                    : chosenNodeKey_.isEmpty();
    if (nothing) {
        // Fallback to light 0 in the first group. The key is written the way AddLight builds it,
        // "TA1" and "L0" giving "TA1L0", so that Node can find it.
        chosenNodeKey_ = QStringLiteral("TA1");
        chosenLightKey_ = QStringLiteral("TA1L0");
        chosenLightTag_ = QStringLiteral("L0");
        RestoreLightSelection();
    }
}

void LightViewControl::ToggleNodeByClick(int16_t tree, QTreeWidgetItem* node) {
    // The clicked node is the tree's selected node, whether the click hit its check picture or
    // its caption: the switches below mark it, and Space acts on it next.
    LightTreeView(tree).setCurrentItem(node);
    // The record opens first and batch_ is set after it, so the begin and end calls inside
    // ToggleNodeCheck do nothing and the click is one undo step. Redraws are held back as well,
    // since a floor may switch many lights, and the views are drawn once at the end. The former
    // batch_ value returns before EndPaletteRecord, which would do nothing inside the batch.
    BeginPaletteRecord(37, QStringLiteral("光源パレット(点灯／消灯)"));
    const bool wasBatch = batch_;
    batch_ = true;
    suspendRedraw_ = true;
    ToggleNodeCheck(tree, node);
    // A light or a floor is then the chosen node; a group or a room is not highlighted.
    toggledByClick_ = node;
    if (TagOf(node).startsWith(u'L') || IsFloorNode(node)) {
        ChooseNode(tree, node);
        Highlight(node);
    }
    update();
    suspendRedraw_ = false;
    RedrawViewsUnlessSuspended();
    batch_ = wasBatch;
    EndPaletteRecord();
    // A toggled node is the one the palette comes back to, like a node chosen by its caption.
    RememberClickedNode(node);
}

void LightViewControl::RememberClickedNode(const QTreeWidgetItem* n) {
    // For a light the parent is remembered too: the list page has no light nodes and finds the
    // light through its group or room.
    if (TagOf(n).startsWith(u'L')) {
        chosenNodeKey_ = n->parent() ? KeyOf(n->parent()) : QString();
        chosenNodeTag_ = n->parent() ? TagOf(n->parent()) : QString();
        chosenLightKey_ = KeyOf(n);
        chosenLightTag_ = TagOf(n);
    } else {
        chosenNodeKey_ = KeyOf(n);
        chosenNodeTag_ = TagOf(n);
        chosenLightKey_.clear();
        chosenLightTag_.clear();
    }
}

void LightViewControl::ToggleNodeCheck(int16_t tree, QTreeWidgetItem* node) {
    changed_ = true;
    // Anything but "All" is switched on, so a group with some lights lit becomes fully lit first
    // and dark on the next toggle.
    const bool on = ImageOf(node) != kAll;
    settingControls_ = true;
    SetImage(node, on ? kAll : kNone);
    SetChecked(node, on);
    settingControls_ = false;
    // The order matters: this applies the state just stored on the node and hands it to the
    // contents, the next call marks the nodes below, and the last works out the parents from the
    // finished marks.
    ApplyNodeCheck(tree, node);
    PropagateCheckDown(tree, node);
    UpdateParentCheck(node);
}

void LightViewControl::LightTreeView_KeyPress(int16_t index, int32_t& KeyAscii) {
    // 32 is the space bar, which toggles the tree's current node as a click on its box does. Other
    // keys are only dropped, by setting KeyAscii to 0.
    if (KeyAscii == 32)
        if (QTreeWidgetItem* node = LightTreeView(index).currentItem()) {
            ToggleNodeCheck(index, node);
            update();
        }
    KeyAscii = 0;
}

void LightViewControl::LightTreeView_LostFocus(int16_t index) {
    // Clears the selection mark but not the current item, so the space bar still has its node when
    // the focus comes back.
    LightTreeView(index).clearSelection();
}

// Puts the node's kChecked state into effect, not its mark, so the caller has to set that first. A
// light is switched directly, a top node passes the state on to its rooms or lights, and a room
// goes through ApplyCheckToContents.
void LightViewControl::ApplyNodeCheck(int page, QTreeWidgetItem* node) {
    BeginPaletteRecord(37, QStringLiteral("光源パレット(点灯／消灯)"));
    const bool on = CheckedOf(node);
    const QString tag = TagOf(node);
    if (tag.startsWith(u'L')) {
        SwitchPaletteLight(tag, on ? 1 : 0);
        if (QTreeWidgetItem* selected = LightTreeView(int16_t(page)).currentItem())
            Highlight(selected);
    } else if (!node->parent()) {
        settingControls_ = true;
        for (int i = 0; i < node->childCount(); ++i)
            SetChecked(node->child(i), on);
        settingControls_ = false;
        for (int i = 0; i < node->childCount(); ++i)
            if (TagOf(node->child(i)).startsWith(u'R')) {
                // On the list page ApplyCheckToContents works on the lights in the check list, so
                // each room has to be chosen first to fill that list with its own.
                ChooseNode(page, node->child(i));
                ApplyCheckToContents(page, node->child(i), on);
            }
        if (tag.startsWith(QStringLiteral("TA"))) {
            LightTreeView(int16_t(page)).setCurrentItem(node);
            ChooseNode(page, node);
            ApplyCheckToContents(page, node, on);
        }
    } else {
        ChooseNode(page, node);
        ApplyCheckToContents(page, node, on);
    }
    EndPaletteRecord();
}

void LightViewControl::ApplyCheckToContents(int page, QTreeWidgetItem* node, bool on) {
    changed_ = true;
    if (page == 1) {
        for (int i = 0; i < node->childCount(); ++i) {
            // The state is set before the call because ApplyNodeCheck reads it from the child.
            SetChecked(node->child(i), on);
            ApplyNodeCheck(1, node->child(i));
        }
    } else {
        // Choosing the node has just listed the lights below it: each item takes the state and
        // its light follows the item.
        for (int32_t i = 0; i < LightNameList->ItemCount(); ++i) {
            LightNameList->SetItemValue(i, on ? 1 : 0);
            SwitchPaletteLight(LightNameList->ItemTag(i), LightNameList->ItemValue(i));
        }
    }
    RedrawViewsUnlessSuspended();
}

// Goes down the tree marking each child like its parent and applying it again. It relies on
// ApplyNodeCheck having set kChecked on the children already. A light may therefore be switched
// more than once in one toggle, each time to the same state.
void LightViewControl::PropagateCheckDown(int page, QTreeWidgetItem* node) {
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* c = node->child(i);
        settingControls_ = true;
        SetImage(c, ImageOf(node) == kAll ? kAll : kNone);
        settingControls_ = false;
        ApplyNodeCheck(page, c);
        PropagateCheckDown(page, c);
    }
}

void LightViewControl::SwitchPaletteLight(const QString& tag, int32_t value) {
    changed_ = true;
    const int32_t n = LightOfTag(tag);
    if (n >= 0) {
        LIT_MAIN::SwitchLight(n, value != 0 ? 1 : 0, true);
        if (Kxi_GetLightParts(n) >= 0) {
            // A part light keeps a copy of its settings with the part, and that has to learn the
            // new switch state. A local entry is filled for it, so the light shown in the panel,
            // entry_, isn't overwritten when another one is switched.
            LightEntry e;
            e.light = int16_t(n);
            LIT_MAIN::ReadLight(n, e.record, e.name);
            e.partLight = 1;
            e.renderShadow = int16_t(LIT_MAIN::GetRenderShadowFlag(n));
            e.lightSwitch = value == 0 ? 0 : 1;
            LIT_MAIN::UpdatePartsLightInfo(e);
        }
    }
    RedrawViewsUnlessSuspended();
}

// A light node on the detail page fills the panel. Any other node means no light is current: the
// model and entry_ are both set to none, and on the list page the check list is filled with the
// node's lights. The views are redrawn only where something they show has changed.
void LightViewControl::ChooseNode(int page, QTreeWidgetItem* node) {
    const QString tag = TagOf(node);
    if (tag.startsWith(u'L')) {
        if (page == 1) {
            SelectPaletteLight(KeyOf(node), tag);
            UpdatePanelState();
        }
        return;
    }
    const bool floor = !node->parent() && !tag.startsWith(QStringLiteral("TA"));
    if (page == 0) {
        ClearLightList();
        if (floor) {
            // A floor only lists its rooms' lights: the views have nothing new to show.
            for (int i = 0; i < node->childCount(); ++i)
                FillLightList(KeyOf(node->child(i)));
        } else {
            FillLightList(KeyOf(node));
            RedrawViewsUnlessSuspended();
        }
    }
    if (entry_.light >= 0) {
        Kxi_SetCurrentLight(-1);
        entry_.light = -1;
        RedrawViewsUnlessSuspended();
    }
    UpdatePanelState();
}

void LightViewControl::FillLightList(const QString& key) {
    const auto add = [&](const QString& caption, const QString& tag) {
        const int32_t n = LightOfTag(tag);
        LightNameList->AddItem(caption, tag, key, n >= 0 ? LIT_MAIN::GetLightSwitch(n) : 0);
    };
    // Groups are read from the model, by the same rules as in UpDateData. For a room the lights
    // come from the detail tree, even though the list page asks, because the group tree stops at
    // the rooms. A key without a node adds nothing.
    if (LikePattern(key, QStringLiteral("TA*"))) {
        char name[512] = {};
        for (int32_t n = Kxi_GetTopLightIndex(name); n != -1; n = Kxi_GetNextLightIndex(name)) {
            QString s = QString::fromUtf8(name);
            const QString tag = QStringLiteral("L") + QString::number(n);
            if (Kxi_GetLightParts(n) < 0) {
                s.replace(QStringLiteral("デフォルト光源"), QStringLiteral("太陽光源"));
                const bool whole = LikePattern(s, kSub + u'*') || n == 0;
                if ((whole && key == u"TA1") || (!whole && key == u"TA2"))
                    add(s, tag);
            } else if (key == u"TA3" && IsExteriorName(s)) {
                add(ExteriorCaption(s), tag);
            } else if (key == u"TA2" && Kxi_GetPartsLightStatus() == 1) {
                add(s, tag);
            }
        }
    } else if (QTreeWidgetItem* node = Node(1, key)) {
        for (int i = 0; i < node->childCount(); ++i)
            add(node->child(i)->text(0), TagOf(node->child(i)));
    }
    Kxi_SetCurrentLight(-1);
    LightNameList->InitScroll();
}

void LightViewControl::ClearLightList() {
    LightNameList->ClearItems();
    Kxi_SetCurrentLight(-1);
}

// Makes the light current and reads it from the model into entry_. A tag without a number leaves
// entry_.light at -1 and the chosen keys as they were, so the last good choice can still be
// restored.
void LightViewControl::SelectPaletteLight(const QString& key, const QString& tag) {
    const int32_t n = LightOfTag(tag);
    entry_.light = int16_t(n);
    if (n < 0)
        return;
    chosenLightKey_ = key;
    chosenLightTag_ = tag;
    LIT_MAIN::ReadLight(n, entry_.record, entry_.name);
    entry_.partLight = Kxi_GetLightParts(n) >= 0 ? 1 : 0;
    entry_.renderShadow = int16_t(LIT_MAIN::GetRenderShadowFlag(n));
    entry_.lightSwitch = int16_t(LIT_MAIN::GetLightSwitch(n));
    // The blur setting is a drawing option and not part of the light, so it is read again when
    // light 0, which its control belongs to, is shown.
    if (n == 0 && entry_.record.kind == LIT_MAIN::kParallelLight)
        blurFactor_ = Kxi_GetDrawOption(kBlurOption);
    ShowLightEntry();
    // When looking from the light, the view moves to the new one. Passing false keeps the saved
    // camera, which is still the user's own; saving now would store the view from the previous
    // light.
    if (LightViewCheck->isEnabled() && LightViewCheck->isChecked())
        ApplyLightView(false);
}

// Paints the nodes of both trees white and then the given one blue, so at most one is marked
// across the palette. Null just clears. The colour changes emit itemChanged, which that handler
// ignores because mark and check state still agree.
void LightViewControl::Highlight(QTreeWidgetItem* node) {
    for (int16_t t = 0; t < 2; ++t) {
        QTreeWidgetItemIterator it(&LightTreeView(t));
        for (; *it; ++it) {
            (*it)->setBackground(0, Qt::white);
            (*it)->setForeground(0, Qt::black);
        }
    }
    if (node) {
        node->setBackground(0, QColor(50, 153, 255));
        node->setForeground(0, Qt::white);
    }
}

void LightViewControl::RestoreLightSelection() {
    QTreeWidgetItem* target = nullptr;
    // The detail page looks for the light itself, the list page for the group or room that lists
    // it. Without a chosen light the node alone is looked for.
    if (!chosenLightKey_.isEmpty())
        target = page_ == 1 ? Node(1, chosenLightKey_) : Node(0, chosenNodeKey_);
    else if (!chosenNodeKey_.isEmpty())
        target = Node(int16_t(page_), chosenNodeKey_);
    Highlight(nullptr);
    if (!target) {
        // The chosen node is gone, after a deletion for example. The keys are dropped so that the
        // next UpDateData falls back to light 0 instead of searching for it again.
        if (!chosenLightKey_.isEmpty() || !chosenNodeKey_.isEmpty()) {
            chosenLightKey_.clear();
            chosenLightTag_.clear();
            chosenNodeKey_.clear();
        }
        return;
    }
    for (QTreeWidgetItem* p = target->parent(); p; p = p->parent())
        p->setExpanded(true);
    LightTreeView(int16_t(page_)).setCurrentItem(target);
    ChooseNode(page_, target);
    if (page_ == 0 && !chosenLightTag_.isEmpty()) {
        // Choosing the node has just filled the list, so the light can be selected in it now. The
        // handler is then called with the item found, which makes the light current.
        LightNameList->SelectItem(chosenLightTag_);
        const int32_t i = LightNameList->SelectedIndex();
        if (i >= 0)
            LightNameList_ItemSelectChanged(i, LightNameList->item(i));
    }
    Highlight(target);
    // Only the palette's own highlight marks the node; the tree's selection stays unshown.
    LightTreeView(int16_t(page_)).clearSelection();
}

// Looks by tag in the detail tree on either page, as lights are nodes only there. If no node has
// the tag, nothing changes. On the list page the light is loaded without going through ChooseNode,
// which would act on the check list.
void LightViewControl::SelectLightByIndex(int32_t light) {
    const QString tag = QStringLiteral("L") + QString::number(light);
    QTreeWidgetItemIterator it(&LightTreeView(1));
    for (; *it; ++it)
        if (TagOf(*it) == tag) {
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                p->setExpanded(true);
            if (page_ == 1)
                ChooseNode(1, *it);
            else
                SelectPaletteLight(KeyOf(*it), tag);
            chosenLightKey_ = KeyOf(*it);
            chosenLightTag_ = tag;
            chosenNodeKey_ = (*it)->parent() ? KeyOf((*it)->parent()) : QString();
            Highlight(*it);
            return;
        }
}

void LightViewControl::LightNameList_ItemSelectChanged(int32_t, CheckTextControl* item) {
    if (!item)
        return;
    if (item->Selected()) {
        // The list names the light and makes it current; it neither fills the panel of the
        // other page nor takes the view from the light.
        const int32_t n = LightOfTag(item->UserTag);
        entry_.light = int16_t(n);
        Kxi_SetCurrentLight(n);
        // Node key and tag together give the light's key in the detail tree, "T12R40" and "L7"
        // giving "T12R40L7", so a switch to the detail page finds the same light.
        chosenLightKey_ = item->UserKey + item->UserTag;
        chosenLightTag_ = item->UserTag;
    } else {
        entry_.light = -1;
        Kxi_SetCurrentLight(-1);
        chosenLightKey_.clear();
        chosenLightTag_.clear();
        // Without a light there is nothing to drag, so the edit mode ends along with the
        // selection.
        SetLightEditMode(false);
        UpdatePanelState();
    }
    RedrawViewsUnlessSuspended();
}

void LightViewControl::LightNameList_ItemValueChanged(int32_t index, CheckTextControl* item) {
    if (!item)
        return;
    BeginPaletteRecord(37, QStringLiteral("光源パレット(点灯／消灯)"));
    // The ticked light is handled as selected first, so the light being switched is also the
    // current one.
    LightNameList_ItemSelectChanged(index, item);
    SwitchPaletteLight(item->UserTag, item->Value());
    // The node the list shows, and under a floor the room the light was listed for, take their
    // marks from the items ticked among theirs.
    if (QTreeWidgetItem* g = LightTreeView(0).currentItem()) {
        const bool on = LIT_MAIN::GetLightSwitch(LightOfTag(item->UserTag)) == 1;
        const auto mark = [&](QTreeWidgetItem* n, int32_t checked, int32_t count) {
            settingControls_ = true;
            SetImage(n, ImageOfCounts(checked, count));
            SetChecked(n, on);
            settingControls_ = false;
            UpdateParentCheck(n);
        };
        // First the node whose lights are listed, then, if that is a floor or a group, the node
        // the light was listed for. With a floor showing 5 lights, 2 of them ticked, and both
        // lights of the room ticked, the room becomes "All", and the floor is worked out again
        // from its rooms as "Some".
        mark(g, LightNameList->CheckedCount(), LightNameList->ItemCount());
        if (!TagOf(g).startsWith(u'R'))
            if (QTreeWidgetItem* listedFor = Node(0, item->UserKey))
                mark(listedFor, LightNameList->CheckedCountByKey(item->UserKey),
                     LightNameList->ItemCountByKey(item->UserKey));
    }
    EndPaletteRecord();
}

void LightViewControl::RefreshLightTreeChecks() {
    settingControls_ = true;
    std::vector<QTreeWidgetItem*> lights;
    QTreeWidgetItemIterator it(&LightTreeView(1));
    for (; *it; ++it)
        if (TagOf(*it).startsWith(u'L')) {
            const bool on = LIT_MAIN::GetLightSwitch(LightOfTag(TagOf(*it))) == 1;
            SetChecked(*it, on);
            SetImage(*it, on ? kAll : kNone);
            lights.push_back(*it);
        }
    settingControls_ = false;
    // Done in a second pass, so each parent is worked out from the final marks of its lights. The
    // call also ends the muting, which would leave the rest of the first loop unmuted.
    for (QTreeWidgetItem* n : lights)
        UpdateParentCheck(n);
}

// Takes mark and state from the node with the same key in the detail tree, which therefore has to
// be up to date first. A node without a twin keeps what it has.
void LightViewControl::CopyChecksToGroupTree() {
    settingControls_ = true;
    QTreeWidgetItemIterator it(&LightTreeView(0));
    for (; *it; ++it)
        if (QTreeWidgetItem* twin = Node(1, KeyOf(*it))) {
            SetImage(*it, ImageOf(twin));
            SetChecked(*it, CheckedOf(twin));
        }
    settingControls_ = false;
}

void LightViewControl::SwitchPalettePage(int page) {
    if (page == page_)
        return;
    // Set before anything else because restoring the selection, the tab picture and the background
    // all look at page_.
    page_ = page;
    if (page == 1) {
        DetailBase->show();
        ListBase->hide();
        // Choosing on the detail page fills the panel from the model. The marks are read afresh
        // because lights may have been switched from the list page, whose handlers mark the group
        // tree.
        RestoreLightSelection();
        RefreshLightTreeChecks();
    } else {
        DetailBase->hide();
        ListBase->show();
        // Emptying and filling the list changes the current light, which would redraw the views in
        // passing. Redraws are off until the list is complete.
        suspendRedraw_ = true;
        ClearLightList();
        RestoreLightSelection();
        CopyChecksToGroupTree();
        suspendRedraw_ = false;
    }
    ShowTab();
    PaintBackground();
}

void LightViewControl::ResetPaletteState() {
    changed_ = batch_ = fileDialogBusy_ = false;
    chosenNodeKey_.clear();
    chosenNodeTag_.clear();
    chosenLightKey_.clear();
    chosenLightTag_.clear();
    entry_.light = -1;
    // The keys and the light are cleared before this, so the page switch restores no selection.
    // SwitchPalettePage returns at once when the page is already 0, hence the test costs nothing
    // to keep the two in step.
    if (page_ == 1)
        SwitchPalettePage(0);
    blurFactor_ = Kxi_GetDrawOption(kBlurOption);
}

void LightViewControl::RedrawViewsUnlessSuspended() {
    if (!suspendRedraw_)
        QW_MAIN::RedrawAllViews();
}

// --- the parameter panel --------------------------------------------------------------------

bool LightViewControl::CurrentIsFixed() const {
    // Light 0, and light 1 while it bears exactly the supplementary name, are fixed: their type
    // can't be changed, and they can be neither deleted nor renamed.
    return entry_.light == 0 || (entry_.light == 1 && entry_.name == kSub);
}

void LightViewControl::ShowLightEntry() {
    // colour_ keeps the exact colour, while the boxes show rounded whole numbers. The ambient
    // level is stored as a fraction and shown as a percentage, 0.3 as 30. The sliders then take
    // their values from the boxes, so each pair agrees.
    for (int i = 0; i < 3; ++i)
        colour_[i] = entry_.record.diffuse[i];
    float h = 0, s = 0, v = 0;
    LIT_MAIN::RgbToHsv(colour_[0], colour_[1], colour_[2], h, s, v);
    lightkit::PaintSwatch(*colorRect, h, s);
    ParamText(2).setText(QString::number(rt::CLng(h)));
    ParamText(3).setText(QString::number(rt::CLng(s)));
    ParamText(0).setText(QString::number(rt::CLng(v)));
    ParamText(1).setText(rt::Format(entry_.record.ambientLevel * 100));
    for (int16_t i = 0; i < 4; ++i)
        HSVSlider(i).SetValue(rt::CLng(rt::Val(ParamText(i).text())));
    // Muted, or setting the type would run LightType_Change and commit a light that is only being
    // shown.
    settingControls_ = true;
    LightType->SetListIndex(int16_t(entry_.record.kind));
    ShadowCheck->setChecked(entry_.renderShadow != 0);
    settingControls_ = false;
    Kxi_SetCurrentLight(entry_.light);
    // This goes before UpdatePanelState, which draws the dials from the text of the angle boxes,
    // and that in turn reads the type list set above. In another order the dials would show the
    // previous light's angles.
    ShowLocationAndAngles();
    UpdatePanelState();
    updateAttenuationPalam();
    UpdateSoftShadowControl();
}

void LightViewControl::ShowLocationAndAngles() {
    for (int16_t i = 0; i < 3; ++i)
        ParamText(int16_t(7 + i))
            .setText(LIT_MAIN::FormatLightLocation(entry_.record.location[i]));
    ParamText(5).setText(rt::Format(entry_.record.spotAngle, QStringLiteral("###0.00")));
    ParamText(6).setText(rt::Format(entry_.record.heading, QStringLiteral("####0.00")));
    ParamText(4).setText(rt::Format(entry_.record.elevation, QStringLiteral("####0.00")));
    // Kept as the values to fall back on when the user types something unusable into an angle box.
    lastElevation_ = entry_.record.elevation;
    lastHeading_ = entry_.record.heading;
}

// Decides from entry_ what can be operated. The brightness and colour boxes need just a current
// light, while angles and place depend on its type and are left to UpdateKindControls.
void LightViewControl::UpdatePanelState() {
    const bool current = entry_.light >= 0;
    RefCmd->SetEnabled(current);
    for (int16_t i = 0; i < 4; ++i)
        ParamText(i).setEnabled(current);
    LightType->setEnabled(current && !CurrentIsFixed());
    UpdateKindControls();
    for (int16_t i = 0; i < 4; ++i)
        HSVSlider(i).SetEnabled(ParamText(0).isEnabled());
    ShadowCheck->setEnabled(current);
    // The blur belongs to light 0 while that is a parallel light; for any other light the control
    // is off.
    SoftShadowCombo->setEnabled(entry_.light == 0 && entry_.record.kind == LIT_MAIN::kParallelLight);
    // Only switched off here. Whether a current light may use it depends on its type and is
    // decided in updateAttenuationPalam.
    if (!current)
        Attenuation->setEnabled(false);
    // Lights that belong to a part and the fixed ones keep their name and place in the model, so
    // both buttons are off for them.
    const bool own = current && !CurrentIsFixed() && entry_.partLight == 0;
    DeleteCmd->SetEnabled(own);
    RenameCmd->SetEnabled(own);
    UpdateLabelPictures();
    // Comes after the enabling, as it clears the boxes found disabled. With no light that applies
    // to the whole panel, so no old numbers stay behind.
    if (!current)
        for (int16_t i = 0; i < 10; ++i)
            if (!ParamText(i).isEnabled())
                ParamText(i).clear();
}

void LightViewControl::UpdateKindControls() {
    // Type 0, parallel, has a direction but no place; type 1, point, a place but no direction;
    // type 2, spot, has both and an opening angle. With no light the kind is -1 and all of these
    // are off. The view from the light needs a direction, so its box follows that.
    const int kind = entry_.light < 0 ? -1 : LightType->ListIndex();
    const bool direction = kind == 0 || kind == 2;
    EnableDirection(direction);
    EnableSpotAngle(kind == 2);
    EnableLocation(kind == 1 || kind == 2);
    LightViewCheck->setEnabled(direction);
    UpdateLabelPicture(18);
}

void LightViewControl::EnableDirection(bool enabled) {
    if (enabled) {
        DrawDial(1, MDL_MAIN::StringToFloat(ParamText(4).text()));
        DrawDial(2, MDL_MAIN::StringToFloat(ParamText(6).text()));
    } else {
        // DrawDial also writes the angle into the box, so the heading box shows 0.00 for a light
        // without direction. The record isn't touched.
        DrawDial(2, 0);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{&ParamText(4), &ParamText(6),
                                                      ElevationPicture, DirectionPicture})
        w->setEnabled(enabled);
    UpdateLabelPicture(8);
    UpdateLabelPicture(12);
}

void LightViewControl::EnableSpotAngle(bool enabled) {
    ParamText(5).setEnabled(enabled);
    UpdateLabelPicture(9);
}

void LightViewControl::EnableLocation(bool enabled) {
    for (int16_t i = 7; i <= 9; ++i)
        ParamText(i).setEnabled(enabled);
    for (int16_t label = 13; label <= 16; ++label)
        UpdateLabelPicture(label);
}

void LightViewControl::updateAttenuationPalam() {
    if (entry_.light < 0)
        return;
    const bool parallel = entry_.record.kind == LIT_MAIN::kParallelLight;
    settingControls_ = true;
    // A parallel light doesn't weaken with distance, so it shows the first entry and the control
    // is off. The muting keeps this from counting as a choice by the user.
    Attenuation->SetListIndex(
        int16_t(parallel ? 0 : lightkit::AttenuationChoice(entry_.record.attenuation)));
    settingControls_ = false;
    Attenuation->setEnabled(!parallel);
    UpdateLabelPicture(4);
}

void LightViewControl::UpdateSoftShadowControl() {
    if (entry_.light < 0)
        return;
    SoftShadowCombo->setEnabled(entry_.light == 0 &&
                                entry_.record.kind == LIT_MAIN::kParallelLight);
    settingControls_ = true;
    // Taken from blurFactor_, the drawing option, as the light's own record has no such value.
    SoftShadowCombo->SetListIndex(int16_t(Lit_MainForm2_::BlurIndexOfFactor(blurFactor_)));
    settingControls_ = false;
    UpdateLabelPicture(17);
}

void LightViewControl::DrawDial(int16_t dial, float angle) {
    lightkit::DrawDial(dial == 1 ? *ElevationPicture : *DirectionPicture,
                       ParamText(dial == 1 ? 4 : 6), dial, dialCx_, dialCy_, angle);
}

void LightViewControl::ReadColourFields(int16_t index) {
    // The ambient level stands on its own, "30" becoming 0.3. For the other indices the colour is
    // made from hue, saturation and brightness together, whichever of them has changed.
    if (index == 1) {
        entry_.record.ambientLevel = static_cast<float>(rt::Val(ParamText(1).text()) / 100);
        return;
    }
    const float h = MDL_MAIN::StringToFloat(ParamText(2).text());
    const float s = MDL_MAIN::StringToFloat(ParamText(3).text());
    const float v = MDL_MAIN::StringToFloat(ParamText(0).text());
    // If the conversion returns false, the light keeps the colour it had.
    if (LIT_MAIN::HsvToRgb(h, s, v, colour_[0], colour_[1], colour_[2]))
        for (int i = 0; i < 3; ++i)
            entry_.record.diffuse[i] = colour_[i];
    lightkit::PaintSwatch(*colorRect, h, s);
}

// Checks the box by its group, writes the accepted value back and commits the light. The commit
// follows even when the text was left as it was. Without a current light nothing happens, so
// losing the focus during a rebuild does no harm.
void LightViewControl::ParamText_LostFocus(int16_t index) {
    if (entry_.light < 0)
        return;
    QLineEdit& box = ParamText(index);
    uint32_t owner = 0;
    if (index <= 3) {
        int32_t value = 0;
        // Text that is no number becomes 0, and that is shown in the box and on the slider.
        if (rt::IsNumeric(box.text())) {
            int32_t previous = 0, minimum = 0, maximum = index == 2 ? 360 : 100;
            value = QW_MAIN::CheckLongInput(box, previous, minimum, maximum, owner);
        }
        box.setText(QString::number(value));
        HSVSlider(index).SetValue(value);
        ReadColourFields(index);
    } else if (index == 4 || index == 6) {
        float& last = index == 4 ? lastElevation_ : lastHeading_;
        float minimum = -1e10f, maximum = 1e10f;
        QString format = QStringLiteral("####0.00");
        // The last accepted angle is handed in as the previous value, and the limits are wide on
        // purpose of the steps below: the elevation is then held within -90 to 90, the heading
        // wrapped. An entry of 95 for the elevation ends as 90.00.
        last = QW_MAIN::CheckSingleInput(box, last, minimum, maximum, format, owner);
        float a = MDL_MAIN::StringToFloat(box.text());
        a = index == 4 ? std::clamp(a, -90.0f, 90.0f) : Lit_MainForm2_::WrapHeading(a);
        last = a;
        // Drawing writes the corrected angle into the box with two decimals, and the record is
        // read from that text. Light and box therefore agree: 12.3456 is stored as 12.35.
        DrawDial(index == 4 ? 1 : 2, a);
        (index == 4 ? entry_.record.elevation : entry_.record.heading) =
            MDL_MAIN::StringToFloat(box.text());
    } else if (index == 5) {
        // Held within 0 to 90: 120 becomes 90, and text that is no number becomes 0.
        float a = rt::IsNumeric(box.text()) ? MDL_MAIN::StringToFloat(box.text()) : 0;
        a = std::clamp(a, 0.0f, 90.0f);
        box.setText(rt::Format(a, QStringLiteral("###0.00")));
        entry_.record.spotAngle = a;
    } else {
        // Boxes 7, 8 and 9 stand for location 0, 1 and 2. The present coordinate goes in along
        // with the box, and the result replaces it.
        float& location = entry_.record.location[index - 7];
        location = LIT_MAIN::TakeLightLocation(box, location);
    }
    CommitCurrentLight();
    RedrawViewsUnlessSuspended();
}

void LightViewControl::ParamText_KeyPress(int16_t index, int32_t& KeyAscii) {
    if (KeyAscii != 13)
        return;
    // Tells the event filter that Enter has been used, so the box doesn't get it.
    KeyAscii = 0;
    ParamText_LostFocus(index);
}

void LightViewControl::HSVSlider_Change(int16_t index) {
    if (entry_.light < 0)
        return;
    ParamText(index).setText(QString::number(HSVSlider(index).Value()));
    // Painted at once, because the redraw of the views below would otherwise run before the new
    // number appears during a drag.
    ParamText(index).repaint();
    ReadColourFields(index);
    CommitCurrentLight();
    RedrawViewsUnlessSuspended();
}

void LightViewControl::LightType_Change() {
    // Returns while the panel is being filled, since setting the list index from code runs this
    // handler too.
    if (settingControls_ || entry_.light < 0)
        return;
    entry_.record.kind = LightType->ListIndex();
    UpdateKindControls();
    CommitCurrentLight();
    // A view taken from the light follows its new kind (a point light gives the camera back).
    if (LightViewCheck->isEnabled() && LightViewCheck->isChecked())
        ApplyLightView(false);
    // The views show the light's new kind whether or not they look from it.
    RedrawViewsUnlessSuspended();
    // The attenuation control follows the new type. The factors in the record stay as they are, so
    // changing to parallel and back shows the former choice again.
    updateAttenuationPalam();
    UpdateSoftShadowControl();
}

void LightViewControl::Attenuation_Change() {
    // A parallel light has no attenuation to set, so its record isn't written.
    if (settingControls_ || entry_.light < 0 || entry_.record.kind == LIT_MAIN::kParallelLight)
        return;
    LIT_MAIN::AttenuationOfLevel(Attenuation->ListIndex(), entry_.record.attenuation);
    CommitCurrentLight();
    RedrawViewsUnlessSuspended();
}

void LightViewControl::SoftShadowCombo_Change() {
    if (settingControls_)
        return;
    ApplySoftShadow();
    QW_MAIN::RedrawView(3, false);
}

void LightViewControl::ApplySoftShadow() {
    blurFactor_ = Lit_MainForm2_::BlurFactorOfIndex(SoftShadowCombo->ListIndex());
    // A drawing setting of the session, not of the model: no undo step.
    Kxi_SetDrawOption(kBlurOption, blurFactor_);
}

void LightViewControl::ShadowCheck_Click() {
    if (settingControls_ || entry_.light < 0)
        return;
    BeginPaletteRecord(37, QStringLiteral("光源パレット(影設定)"));
    entry_.renderShadow = ShadowCheck->isChecked() ? 1 : 0;
    ApplyShadow();
    // The commit keeps a part light's information and runs the daylight follow-up, inside
    // this one shadow step.
    batch_ = true;
    CommitCurrentLight();
    batch_ = false;
    EndPaletteRecord();
}

void LightViewControl::ApplyShadow() {
    changed_ = true;
    LIT_MAIN::SetLightShadeMode(entry_.light, entry_.record.kind, entry_.renderShadow);
}

// Keeps the camera of the user's own view, to be put back after looking from a light. It is called
// when the trees are rebuilt and when the view box is ticked.
void LightViewControl::SaveCamera() {
    char name[512] = {};
    Kxi_GetView(0, 0, &camera_.eye, &camera_.direction, &camera_.v3, &camera_.v4, &camera_.v5,
                name);
    camera_.name = QString::fromUtf8(name);
}

void LightViewControl::PutBackCamera() {
    QW_UTIL::Vector3D eye = QW_UTIL::FromKx(camera_.eye), dir = QW_UTIL::FromKx(camera_.direction);
    // A direction of zero can't belong to a camera, so nothing usable has been saved and the view
    // is left alone.
    if (dir == QW_UTIL::Vector3D{})
        return;
    float d = camera_.v5;
    QW_UTIL::SetViewByDirection(0, 0, eye, dir, camera_.v3, camera_.v4, d, camera_.name.toStdString());
}

void LightViewControl::ApplyLightView(bool save) {
    if (entry_.light < 0)
        return;
    // A point light has no direction to look along, so it gives the camera back just as clearing
    // the box does.
    if (entry_.record.kind == LIT_MAIN::kPointLight || !LightViewCheck->isChecked()) {
        PutBackCamera();
        QW_MAIN::RedrawAllViews();
        return;
    }
    // Saving is asked for when the box is clicked and not when the light or its type changes, as
    // the view is already the light's by then. A click that clears the box has returned above
    // without saving.
    if (save)
        SaveCamera();
    KxVec3 eye{}, dir{};
    float v3 = 0, v4 = 0, v5 = 0;
    Kxi_GetLightView(entry_.light, &eye, &dir, &v3, &v4, &v5);
    QW_UTIL::Vector3D e = QW_UTIL::FromKx(eye), d = QW_UTIL::FromKx(dir);
    QW_UTIL::SetViewByDirection(0, 0, e, d, camera_.v3, v4, v5, camera_.name.toStdString());
    Kxi_ViewWholePerspective(1, 0, 1.0f);
    // The plan and elevations show the camera's new place as well.
    QW_MAIN::RedrawAllViews();
}

void LightViewControl::LightViewCheck_Click() {
    ApplyLightView(true);
}

void LightViewControl::LabelImage_Click(int16_t index) {
    // The check box's own click handler follows its toggle.
    if (index == 11)
        ShadowCheck->click();
    else if (index == 18)
        LightViewCheck->click();
}

void LightViewControl::DialPress(int16_t dial, float x, float y) {
    if (entry_.light < 0)
        return;
    // Like the slider press: open the record, then start the batch, so the commits during the drag
    // join into one undo step. The press itself already sets the angle through DialMove, which
    // needs dragging_ to be true.
    BeginPaletteRecord(37, QStringLiteral("光源パレット(更新)"));
    batch_ = true;
    dragging_ = true;
    DialMove(dial, x, y);
}

void LightViewControl::DialMove(int16_t dial, float x, float y) {
    float a = 0;
    // At the centre of the dial there is no angle, so the pointer stays where it was. Moves
    // without a pressed button are ignored too.
    if (!dragging_ || !lightkit::DialAngleAt(dial, dialCx_, dialCy_, x, y, a))
        return;
    DrawDial(dial, a);
    if (dial == 1) {
        lastElevation_ = a;
        // DrawDial has just written the angle into the box, and the record takes it from there,
        // with the two decimals the user sees.
        entry_.record.elevation = MDL_MAIN::StringToFloat(ParamText(4).text());
    } else {
        lastHeading_ = a;
        entry_.record.heading = MDL_MAIN::StringToFloat(ParamText(6).text());
    }
    CommitCurrentLight();
    RedrawViewsUnlessSuspended();
}

void LightViewControl::DialRelease() {
    // A press without a current light starts no drag, so its release has nothing to close.
    if (!dragging_)
        return;
    dragging_ = false;
    batch_ = false;
    EndPaletteRecord();
}

void LightViewControl::RefCmd_Click() {
    if (entry_.light < 0)
        return;
    rt::TrapAndReport(
        [&] {
            if (lightkit::ChooseLightColour(MainWindowForm::InstanceIfLoaded(), colour_)) {
                float h = 0, s = 0, v = 0;
                LIT_MAIN::RgbToHsv(colour_[0], colour_[1], colour_[2], h, s, v);
                ParamText(2).setText(QString::number(rt::CLng(h)));
                ParamText(3).setText(QString::number(rt::CLng(s)));
                ParamText(0).setText(QString::number(rt::CLng(v)));
                // The light keeps the chosen colour itself, not its rounded hue and saturation.
                for (int i = 0; i < 3; ++i)
                    entry_.record.diffuse[i] = colour_[i];
                // Hue, saturation and brightness follow the chosen colour. Slider 1, the ambient
                // level, is independent of it and stays.
                for (int16_t i : {int16_t(2), int16_t(3), int16_t(0)})
                    HSVSlider(i).SetValue(rt::CLng(rt::Val(ParamText(i).text())));
                lightkit::PaintSwatch(*colorRect, h, s);
            }
            CommitCurrentLight();
            RedrawViewsUnlessSuspended();
        },
        [](const rt::Error&) { rt::Err.Clear(); });
}

// --- commands and undo ----------------------------------------------------------------------

void LightViewControl::BeginPaletteRecord(int32_t type, const QString& caption) {
    // Outside a batch every change opens its own record: one still open (a commit while the
    // name dialog of an add is up) is closed by the undo front end first, so no step carries
    // another's caption.
    if (batch_)
        return;
    tessaline::Undo().BeginRecording(type, caption, caption);
    recordOpen_ = true;
}

void LightViewControl::EndPaletteRecord() {
    if (batch_)
        return;
    // A record in which nothing changed is cancelled, as when a dialog is closed without adding a
    // light, so no empty undo step appears. Code that changes the model has to set changed_ before
    // this, or its step is lost.
    if (recordOpen_) {
        if (changed_)
            tessaline::Undo().EndRecording();
        else
            tessaline::Undo().CancelRecording();
    }
    // Reset even when no record was open, so a change noted outside a record doesn't count for the
    // next one.
    changed_ = recordOpen_ = false;
    QW_UICTL::UpdateUndoMenus();
}

// A change to light 0 or to one of the two supplementary lights concerns the daylight, so the
// sunlight palette is told to store the light. Other lights leave it alone.
void LightViewControl::DaylightFollowUp() {
    if (entry_.light == 0 || entry_.name == kSub ||
        LikePattern(entry_.name, QStringLiteral("補助光源2")))
        MainWindow::ResetSunnyPalette(0);
}

// The one way from the panel to the model. Inside a batch its begin and end calls do nothing and
// the change joins the open record; outside, each commit is an undo step of its own.
void LightViewControl::CommitCurrentLight() {
    if (entry_.light < 0)
        return;
    BeginPaletteRecord(37, QStringLiteral("光源パレット(更新)"));
    LIT_MAIN::WriteLight(entry_.light, entry_.record, entry_.name);
    changed_ = true;
    if (Kxi_GetLightParts(entry_.light) >= 0) {
        // Read from the model again, because the light may have been switched since entry_ was
        // filled, and the part's information would otherwise take the old state.
        entry_.lightSwitch = int16_t(LIT_MAIN::GetLightSwitch(entry_.light));
        LIT_MAIN::UpdatePartsLightInfo(entry_);
    }
    Kxi_SortPartsLight(0);
    DaylightFollowUp();
    EndPaletteRecord();
}

void LightViewControl::AddCmd_Click() {
    // Opened before the dialog so that whatever the dialog does to the model falls into this step.
    // Type 36 stands for changes to the set of lights, type 37 for changes to a light's values;
    // Undo refreshes the palette accordingly.
    BeginPaletteRecord(36, QStringLiteral("光源パレット(追加)"));
    QString name = QStringLiteral("新規光源");
    int32_t light = -1;
    if (Lit_NewForm::Execute(0, name, light)) {
        MarkModified();
        changed_ = true;
        SetLightEditMode(true);
        UpDateData(true);
        // After the rebuild, since the new light has no node before it.
        SelectLightByIndex(light);
    }
    EndPaletteRecord();
}

void LightViewControl::DeleteCmd_Click() {
    // Light 0 can't be deleted, and -1 means there is no current light.
    if (entry_.light < 1)
        return;
    if (rt::MsgBox(QStringLiteral("この光源を削除します。よろしいですか。"), 1 + 48 + 256,
                   QStringLiteral("光源の削除")) != 1)
        return;
    BeginPaletteRecord(36, QStringLiteral("光源パレット(削除)"));
    // The link between part and light is undone in both directions while the light still exists;
    // afterwards the part would refer to a deleted light.
    if (const int32_t p = Kxi_GetLightParts(entry_.light); p >= 0) {
        Kxi_ClearLightPartsLink(p);
        Kxi_SetPartsLightIndex(p, -1);
    }
    Kxi_DelLight(entry_.light);
    Kxi_SortPartsLight(0);
    // Forgotten before the rebuild, which would otherwise work with an index that no longer
    // belongs to this light.
    entry_.light = -1;
    changed_ = true;
    UpDateData(false);
    MarkModified();
    QW_MAIN::RedrawView(3, false);
    EndPaletteRecord();
}

void LightViewControl::RenameCmd_Click() {
    if (entry_.light < 0)
        return;
    // Each step goes on after an error in the one before, as far as its values reach.
    QString full, shown, rest, name;
    bool ok = false;
    rt::IgnoreErrors([&] { full = shown = entry_.name; });
    rt::IgnoreErrors([&] {
        if (!chosenLightKey_.isEmpty())
            if (QTreeWidgetItem* n = Node(1, chosenLightKey_))
                shown = n->text(0);
    });
    // The tree may show less than the full name, and what it leaves out is kept in front of the
    // new one. With the full name "AB灯" and "灯" shown, rest is "AB", and entering "灯2" stores
    // "AB灯2". If nothing is left out, rest is empty and the new name replaces the old.
    rt::IgnoreErrors(
        [&] { rest = shown.size() < full.size() ? QString(full).remove(shown) : QString(); });
    rt::IgnoreErrors([&] {
        name = shown;
        int32_t light = -1;
        ok = Lit_NewForm::Execute(2, name, light);
    });
    if (!ok || LikePattern(name, shown))
        return;
    rt::IgnoreErrors([&] { entry_.name = rest + name; });
    rt::IgnoreErrors([&] { MarkModified(); });
    rt::IgnoreErrors([&] { CommitCurrentLight(); });
    rt::IgnoreErrors([&] {
        // The supplementary word at the start of a name decides between the groups "TA1" and
        // "TA2", so gaining or losing it moves the light. The trees are rebuilt, the group in the
        // chosen key is exchanged, "TA2L5" becoming "TA1L5", and then the light can be found under
        // its new key. Otherwise changing the caption is enough.
        const bool wasSub = LikePattern(shown, kSub + u'*'), isSub = LikePattern(name, kSub + u'*');
        if (wasSub != isSub) {
            rt::IgnoreErrors([&] { UpDateData(false); });
            rt::IgnoreErrors([&] {
                chosenLightKey_.replace(wasSub ? QStringLiteral("TA1") : QStringLiteral("TA2"),
                                        wasSub ? QStringLiteral("TA2") : QStringLiteral("TA1"));
            });
            rt::IgnoreErrors([&] { RestoreLightSelection(); });
        } else if (QTreeWidgetItem* n = Node(1, chosenLightKey_)) {
            n->setText(0, name);
        }
    });
}

void LightViewControl::LoadLightSet(const QString& path) {
    BeginPaletteRecord(36, QStringLiteral("光源パレット(読込)"));
    // The model is hidden and its lights are off while the file is read, and the parts are shown
    // again afterwards whether or not that worked.
    Kxi_SetPartsDisp(0, 0);
    Kxi_OffAllLights();
    QW_MAIN::RedrawView(3, false);
    const bool loaded = Kxi_LoadLightFile(path.toUtf8().constData(), -1, 1) >= 0;
    // Set even if the file couldn't be read, because the lights have been switched off by then and
    // undo has to be able to bring them back.
    changed_ = true;
    Kxi_SetPartsDisp(0, 1);
    char name[512] = {};
    // Runs each light's own switch state through SwitchLight once more, so that what hangs on
    // switching follows the loaded state.
    for (int32_t l = Kxi_GetTopLightIndex(name); l != -1; l = Kxi_GetNextLightIndex(name))
        LIT_MAIN::SwitchLight(l, LIT_MAIN::GetLightSwitch(l), true);
    EndPaletteRecord();
    if (!loaded)
        rt::MsgBox(QStringLiteral("光源設定ファイルを読み込めませんでした。\r") + path, 48,
                   QStringLiteral("光源パレット"));
}

void LightViewControl::LoadCmd_Click() {
    if (fileDialogBusy_)
        return;
    // Keeps a second click from opening another file dialog while one is up. Errors end in the
    // trap below, so the flag is cleared after them too.
    fileDialogBusy_ = true;
    rt::IgnoreErrors([&] {
        QString path;
        if (Etc_File::OpenLightSettingsFile(MainWindowToken(), path) == 1) {
            LoadLightSet(path);
            QW_MAIN::RedrawView(3, false);
            UpDateData(false);
        }
    });
    fileDialogBusy_ = false;
}

void LightViewControl::SaveCmd_Click() {
    if (fileDialogBusy_)
        return;
    fileDialogBusy_ = true;
    rt::IgnoreErrors([&] {
        // The panel's values are committed first, so the file gets what the user sees.
        CommitCurrentLight();
        QString path = QStringLiteral("ユーザー.klt");
        if (Etc_File::SaveLightSettingsFile(MainWindowToken(), path) == 1)
            Kxi_SaveLightFile(path.toUtf8().constData(), -1, 1);
    });
    fileDialogBusy_ = false;
}

// Called with the type of the step undone. After type 36 lights may have come or gone, so the
// trees are rebuilt; after type 37 the same lights have other values, and it is enough to read the
// selected one and the marks again. The detail tree comes before the group tree, which copies from
// it.
void LightViewControl::Undo(int32_t type) {
    if (type == 36) {
        rt::IgnoreErrors([&] { UpDateData(false); });
        rt::IgnoreErrors([&] { RestoreLightSelection(); });
    } else if (type == 37) {
        rt::IgnoreErrors([&] { RestoreLightSelection(); });
        rt::IgnoreErrors([&] { RefreshLightTreeChecks(); });
        rt::IgnoreErrors([&] { CopyChecksToGroupTree(); });
    } else {
        rt::IgnoreErrors([&] { RestoreLightSelection(); });
    }
}

void LightViewControl::SetLightEditMode(bool on) {
    if (on) {
        // Already in the mode: going on would store the light mode itself as PrevMode, and there
        // would be no way back to the mode before it.
        if (Shell().CommandMode == CommandMode::LightPalette)
            return;
        PrevMode = Shell().CommandMode;
        PRT_ALOC::ClearSelection();
        QW_UICTL::SetCommandMode(CommandMode::LightPalette);
        LIT_MAIN::SetShowLightModels(2);
    } else {
        // The former mode returns only if the light mode is still on. If another command has taken
        // over meanwhile, its mode is left alone.
        if (Shell().CommandMode == CommandMode::LightPalette)
            QW_UICTL::SetCommandMode(PrevMode);
        LIT_MAIN::SetShowLightModels(1);
    }
}

void LightViewControl::Deactive(int16_t reset) {
    // Closes a record still open, so it can't take in changes made after the palette is gone.
    // Nonzero `reset` also forgets the chosen light and returns to the list page.
    EndPaletteRecord();
    if (Shell().CommandMode == CommandMode::LightPalette)
        QW_UICTL::SetCommandMode(PrevMode);
    Kxi_SetCurrentLight(-1);
    LIT_MAIN::SetShowLightModels(1);
    if (reset)
        ResetPaletteState();
}

void LightViewControl::SelectParts(int32_t part) {
    rt::IgnoreErrors([&] {
        const int32_t n = part < 0 ? -1 : Kxi_GetPartsLightIndex(part);
        // The present choice is cleared if the part belongs to another light or to none; the light
        // already current stays chosen. A negative part number therefore simply deselects.
        if (n != entry_.light || n < 0) {
            if (page_ == 1) {
                Highlight(nullptr);
                LightTreeView(1).clearSelection();
                Kxi_SetCurrentLight(-1);
                entry_.light = -1;
                QW_MAIN::RedrawAllViews();
            } else {
                LightNameList->ClearSelect();
            }
        }
        if (n < 1)
            return;
        if (page_ == 0) {
            LightNameList->SelectItem(QStringLiteral("L") + QString::number(n));
            return;
        }
        // The light's node becomes the tree's selected node (the one the space bar switches),
        // chosen and highlighted, without the tree's own selection mark.
        SelectLightByIndex(n);
        // SelectLightByIndex changes nothing when the light has no node, so the key is compared
        // with the light before the node is made current.
        QTreeWidget& tree = LightTreeView(1);
        if (QTreeWidgetItem* node = Node(1, chosenLightKey_);
            node && TagOf(node) == QStringLiteral("L") + QString::number(n)) {
            tree.setCurrentItem(node);
            tree.clearSelection();
        }
    });
}

// Reads the current light again after it was changed outside the panel, by a drag in a view for
// example. Place, angles and the controls that depend on the type are refreshed; the colour boxes
// are not.
void LightViewControl::UpdateCurrentLight() {
    if (entry_.light < 0)
        return;
    LIT_MAIN::ReadLight(entry_.light, entry_.record, entry_.name);
    entry_.partLight = Kxi_GetLightParts(entry_.light) >= 0 ? 1 : 0;
    ShowLocationAndAngles();
    UpdateKindControls();
}

void LightViewControl::MoveLight(int16_t pane, int32_t x, int32_t y, int32_t mouseX,
                                 int32_t mouseY, bool dragEnd) {
    if (!dragEnd) {
        // The light edit mode's drag moves the current light; the whole drag is one update
        // of its parameters, like a drag on a dial.
        if (entry_.light < 0)
            return;
        // The first step of the drag opens the record and starts the batch; further steps find
        // batch_ set and join in. The call with dragEnd closes both.
        if (!batch_) {
            BeginPaletteRecord(37, QStringLiteral("光源パレット(更新)"));
            batch_ = true;
        }
        // Both pointer positions are turned into model coordinates of this pane, and the light is
        // moved by means of the two points. A part light then has its offset from the part worked
        // out again.
        KxVec3 p1{}, p2{};
        Kxi_GetVirtualCoordinates(pane, float(x), float(y), &p1);
        Kxi_GetVirtualCoordinates(pane, float(mouseX), float(mouseY), &p2);
        Kxi_MoveLight(pane, entry_.light, &p1, &p2);
        if (const int32_t part = Kxi_GetLightParts(entry_.light); part >= 0)
            Kxi_CalcPartsLightOffsetLocal(part);
        changed_ = true;
        QW_MAIN::RedrawViewsByKind(pane);
        return;
    }
    batch_ = false;
    EndPaletteRecord();
    // The drag moved the light in the model, not in entry_. Without reading it back, the next
    // commit from the panel would return the light to its old place.
    UpdateCurrentLight();
    DaylightFollowUp();
}

} // namespace tessaline
