/*
 * Runs the modal-style light settings dialog: it lists the lights, shows the selected one on three
 * pages and writes edits straight to the engine, so the views follow as the user works. The shared
 * state is LIT_MAIN's entry list, its saved copies and CurrentLightEntry; most handlers change the
 * current entry, push it with ApplyLight and redraw. Form_Load opens an undo recording and keeps
 * the blur factor and the view. OK commits the entries and ends the recording, while Cancel puts
 * the saved records back and drops it. Both set closing_ first, so that controls losing the focus
 * afterwards change nothing.
 */
#include "lighting/Lit_MainForm2.h"

#include "lighting/LightingRequests.h"
#include "LightFormKit.h"

#include "lighting/LIT_MAIN.h"
#include "lighting/LightingState.h"
#include "lighting/Lit_NewForm.h"
#include "lighting/Lit_SunDirect.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PartsState.h"
#include "shapes/MDL_MAIN.h"
#include "shell/Etc_File.h"
#include "shell/FollowsMainWindow.h"
#include "shell/FormEvents.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/UserStore.h"
#include "shell/globals.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "ui/FormPlacement.h"
#include "ui/QW_UICTL_modes.h"
#include "view/QW_UTIL_vectors.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <qtforms/rt.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QShowEvent>
#include <QTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyle>
#include <QPainter>
#include <QSlider>
#include <QTabBar>
#include <QVBoxLayout>

#include "tlos/angles.h"
#include <cmath>

namespace tessaline {

namespace {
constexpr int32_t kBlurOption = 65539;
// Twips per pixel. Positions and sizes handed to QW_UICTL are in twips and Qt's are in pixels, so
// each crossing multiplies or divides by this.
constexpr int kTwips = 15;

LIT_MAIN::State& L() { return LIT_MAIN::state(); }

using lightkit::Button;
using lightkit::Dial;
using lightkit::Edit;
using lightkit::Label;

// A check box as the light list draws its ticked items.
QPixmap TickedBoxPicture(const QWidget& list) {
    // Drawn with the list's own style and palette, so that the legend matches the boxes beside it.
    QStyleOptionButton option;
    option.initFrom(&list);
    const int side = list.style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, &list);
    option.rect = QRect(0, 0, side, side);
    // Replaces the state initFrom took from the list, so the picture shows an enabled, ticked box
    // whatever state the list is in.
    option.state = QStyle::State_Enabled | QStyle::State_On;
    QPixmap picture(side, side);
    // A new pixmap's contents are undefined, and the style may leave the corners of the box
    // unpainted.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    list.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, &list);
    return picture;
}

} // namespace

namespace Lit_MainForm2_ {
// Turns a row of the soft shadow box into the engine's blur factor: row 2 gives 160. A row outside
// 0 to 3, such as the -1 of a box with no selection, gives 0, which is no blur.
int32_t BlurFactorOfIndex(int32_t index) {
    static const int32_t kFactors[4] = {0, 96, 160, 255};
    return index >= 0 && index <= 3 ? kFactors[index] : 0;
}
// The way back from a stored factor to a row. The factor need not be one of the four: each range
// maps to the row of its upper end, so 100 gives row 2, and anything above 255 gives row 0. The
// limits have to match kFactors, or a choice would come back as another row.
int32_t BlurIndexOfFactor(int32_t f) {
    if (f == 0)
        return 0;
    if (f <= 96)
        return 1;
    if (f <= 160)
        return 2;
    if (f <= 255)
        return 3;
    return 0;
}
float WrapHeading(float a) {
    return platform::WrapHalfTurn(a);
}
} // namespace Lit_MainForm2_

Lit_MainForm2::Lit_MainForm2() : Form(QStringLiteral("Lit_MainForm2")) {
    setWindowTitle(QStringLiteral("光源設定"));
}

// Writes the flag both to the shared state and to a loaded dialog, so the getter answers the same
// with or without an instance. Form_Load sets both to true, so a caller that wants the view left
// alone at unloading has to clear the flag after the dialog has loaded.
void Lit_MainForm2::setViewResetFlag(int16_t& flag) {
    Lighting().viewResetDefault = flag != 0;
    if (Lit_MainForm2* d = InstanceIfLoaded())
        d->viewReset_ = flag != 0;
}
bool Lit_MainForm2::getViewResetFlag() {
    if (Lit_MainForm2* d = InstanceIfLoaded())
        return d->viewReset_;
    return Lighting().viewResetDefault;
}

// Gives a reference into the entry list, and throws a subscript error when no valid light is
// current. The reference names a place, not a light: once DeleteCmd_Click has moved the entries
// down, the same place holds the next light. Most handlers test the range first and return
// quietly.
LightEntry& Lit_MainForm2::Current() {
    auto& s = L();
    if (s.CurrentLightEntry < 0 || s.CurrentLightEntry >= s.LightEntryCount)
        throw rt::Error(rt::ErrSubscript);
    return s.LightEntries[static_cast<size_t>(s.CurrentLightEntry)];
}

// The order matters. CreateListAndPages makes the three page widgets the page builders fill, the
// margin loop needs the layouts those builders install, and the events are connected last because
// connecting takes pointers to finished controls.
void Lit_MainForm2::CreateControls() {
    auto* top = new QGridLayout(this);
    // Close rows and margins keep the pages and the commands inside the designed size.
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(4);
    CreateListAndPages(top);
    lightkit::CreateColourPage(*this, false, true);
    lightkit::CreatePlacePage(*this, true);
    CreateOtherPage();
    for (int16_t i = 0; i < 3; ++i) {
        PagePicture1(i).layout()->setContentsMargins(4, 4, 4, 4);
        PagePicture1(i).layout()->setSpacing(2);
    }
    CreateCommandButtons(top);
    // The pages take the width the list and the commands leave, so that every tab shows.
    LightList->setFixedWidth(116);
    ConnectControlEvents();
}

// The list and its legend; the page tabs, the pages and the view from the current light.
void Lit_MainForm2::CreateListAndPages(QGridLayout* top) {
    auto* left = new QVBoxLayout;
    Label1 = Label(this, "Label1", QStringLiteral("光源一覧(&L):"));
    LightList = new QListWidget(this);
    LightList->setObjectName(QStringLiteral("LightList"));
    Label1->setBuddy(LightList);
    // The legend: the picture of a ticked box, then its words.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(TickedBoxPicture(*LightList));
    Label2 = Label(this, "Label2", QStringLiteral("で点灯"));
    auto* legend = new QHBoxLayout;
    legend->setSpacing(2);
    legend->addWidget(Image1);
    legend->addWidget(Label2, 1);
    left->addWidget(Label1);
    left->addWidget(LightList, 1);
    left->addLayout(legend);
    top->addLayout(left, 0, 0);

    // The pages.
    Lit_Tab = lightkit::CreatePageTabs(this);
    auto* pages = new QGridLayout;
    pages->addWidget(Lit_Tab, 0, 0);
    // The three pages share one grid cell; Lit_Tab_Click shows one of them and hides the others.
    for (int16_t i = 0; i < 3; ++i) {
        auto* p = new QWidget(this);
        PagePicture1.Add(i, p);
        pages->addWidget(p, 1, 0);
    }
    ViewCheck = new QCheckBox(QStringLiteral("光源位置から見る(&B)"), this);
    ViewCheck->setObjectName(QStringLiteral("ViewCheck"));
    pages->addWidget(ViewCheck, 2, 0);
    top->addLayout(pages, 0, 1);
}

// Page 2: attenuation, shadows and the fall-off button.
void Lit_MainForm2::CreateOtherPage() {
    QWidget* p2 = &PagePicture1(2);
    auto* v2 = new QVBoxLayout(p2);
    EtcProVerCtrls = new QWidget(p2);
    EtcProVerCtrls->setObjectName(QStringLiteral("EtcProVerCtrls"));
    auto* ge = new QGridLayout(EtcProVerCtrls);
    Label6 = Label(EtcProVerCtrls, "Label6", QStringLiteral("減衰(&M):"));
    attenuation = new QComboBox(EtcProVerCtrls);
    attenuation->setObjectName(QStringLiteral("attenuation"));
    // The row number is the attenuation level that Attenuation_Click hands to AttenuationOfLevel,
    // so the order of these texts is part of the data.
    for (const char16_t* t : {u"なし", u"減衰(弱)", u"減衰(中)", u"減衰(強)"})
        attenuation->addItem(QString::fromUtf16(t));
    Label6->setBuddy(attenuation);
    render_shade = new QCheckBox(QStringLiteral("レンダリング時に影を作る(&G)"), EtcProVerCtrls);
    render_shade->setObjectName(QStringLiteral("render_shade"));
    ge->addWidget(Label6, 0, 0);
    ge->addWidget(attenuation, 0, 1);
    ge->addWidget(render_shade, 1, 0, 1, 2);
    EtcShadowCtrls = new QWidget(p2);
    EtcShadowCtrls->setObjectName(QStringLiteral("EtcShadowCtrls"));
    auto* gs = new QHBoxLayout(EtcShadowCtrls);
    SoftShadowLabel = Label(EtcShadowCtrls, "SoftShadowLabel", QStringLiteral("影のぼかし(&S):"));
    SoftShadowCombo = new QComboBox(EtcShadowCtrls);
    SoftShadowCombo->setObjectName(QStringLiteral("SoftShadowCombo"));
    // The rows stand in the order of the factors in BlurFactorOfIndex; a row added or moved here
    // has to be added or moved there and in BlurIndexOfFactor.
    for (const char16_t* t : {u"なし", u"弱", u"中", u"強"})
        SoftShadowCombo->addItem(QString::fromUtf16(t));
    SoftShadowLabel->setBuddy(SoftShadowCombo);
    gs->addWidget(SoftShadowLabel);
    gs->addWidget(SoftShadowCombo);
    UpdateFallOffCmd = Button(p2, "UpdateFallOffCmd", QStringLiteral("FallOff更新"));
    v2->addWidget(EtcProVerCtrls);
    v2->addWidget(EtcShadowCtrls);
    v2->addWidget(UpdateFallOffCmd);
    v2->addStretch(1);
}

// The list's commands and the dialog's own in a column at the right, so that the dialog keeps its
// designed 6670 x 3622 twips.
void Lit_MainForm2::CreateCommandButtons(QGridLayout* top) {
    auto* cmds = new QVBoxLayout;
    cmds->setSpacing(2);
    NewCmd = Button(this, "NewCmd", QStringLiteral("追加(&A)..."));
    DeleteCmd = Button(this, "DeleteCmd", QStringLiteral("削除(&D)..."));
    LightNameChange = Button(this, "LightNameChange", QStringLiteral("名称変更(&N)..."));
    LoadCmd = Button(this, "LoadCmd", QStringLiteral("読み込み(&R)..."));
    SaveCmd = Button(this, "SaveCmd", QStringLiteral("登録(&W)..."));
    PreviewCmd = Button(this, "PreviewCmd", QStringLiteral("プレビュー(&P)"));
    RestoreCmd = Button(this, "RestoreCmd", QStringLiteral("元に戻す(&U)"));
    OKCmd = Button(this, "OKCmd", QStringLiteral("OK"));
    CancelCmd = Button(this, "CancelCmd", QStringLiteral("キャンセル"));
    for (QPushButton* b : {NewCmd, DeleteCmd, LightNameChange, LoadCmd, SaveCmd})
        cmds->addWidget(b);
    cmds->addStretch(1);
    for (QPushButton* b : {PreviewCmd, RestoreCmd, OKCmd, CancelCmd})
        cmds->addWidget(b);
    top->addLayout(cmds, 0, 2);
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
}

// Ties the controls to their handlers. Signals that code can also raise are held off by
// fillingList_ or by a QSignalBlocker; the buttons and combo boxes use clicked and activated,
// which Qt emits for the user's actions and not for setChecked or setCurrentIndex.
void Lit_MainForm2::ConnectControlEvents() {
    const auto on = EventConnector(this);
    on(LightList, &QListWidget::currentRowChanged, "Lit_MainForm2.LightList_Click",
       [this](int) {
           if (!fillingList_)
               LightList_Click();
       });
    on(LightList, &QListWidget::itemChanged, "Lit_MainForm2.LightList_Click",
       [this](QListWidgetItem* item) {
           if (fillingList_ || !item)
               return;
           // A toggled tick selects its item, as the list's check boxes do.
           fillingList_ = true;
           // Changing the current item raises currentRowChanged, which would run LightList_Click a
           // first time. With the flag up it runs once, from the call below, and does so too when
           // the ticked item was already the current one.
           LightList->setCurrentItem(item);
           fillingList_ = false;
           LightList_Click();
       });
    on(Lit_Tab, &QTabBar::currentChanged, "Lit_MainForm2.Lit_Tab_Click",
       [this](int) { Lit_Tab_Click(); });
    on(NewCmd, &QPushButton::clicked, "Lit_MainForm2.NewCmd_Click", [this] { NewCmd_Click(); });
    on(DeleteCmd, &QPushButton::clicked, "Lit_MainForm2.DeleteCmd_Click",
       [this] { DeleteCmd_Click(); });
    on(LightNameChange, &QPushButton::clicked, "Lit_MainForm2.LightNameChange_Click",
       [this] { LightNameChange_Click(); });
    on(LoadCmd, &QPushButton::clicked, "Lit_MainForm2.LoadCmd_Click", [this] { LoadCmd_Click(); });
    on(SaveCmd, &QPushButton::clicked, "Lit_MainForm2.SaveCmd_Click", [this] { SaveCmd_Click(); });
    // Because clicked is not emitted by setChecked, the closing code can clear this box without
    // setting off a preview.
    on(ViewCheck, &QCheckBox::clicked, "Lit_MainForm2.ViewCheck_Click",
       [this] { ViewCheck_Click(); });
    on(PreviewCmd, &QPushButton::clicked, "Lit_MainForm2.PreviewCmd_Click",
       [this] { PreviewCmd_Click(); });
    on(RestoreCmd, &QPushButton::clicked, "Lit_MainForm2.RestoreCmd_Click",
       [this] { RestoreCmd_Click(); });
    on(OKCmd, &QPushButton::clicked, "Lit_MainForm2.OKCmd_Click", [this] { OKCmd_Click(); });
    on(CancelCmd, &QPushButton::clicked, "Lit_MainForm2.CancelCmd_Click",
       [this] { CancelCmd_Click(); });
    // A control left while the dialog closes goes with the dialog's other edits: Cancel has put
    // the lights back by then, and OK has taken the control that held the focus.
    const auto OnLeave = [this](QLineEdit* box, std::function<void()> f) {
        // The test is made when the focus leaves, not when the handler is connected, so it sees
        // closing_ as it stands at that moment.
        lightkit::OnLeave(box, QStringLiteral("Lit_MainForm2.LostFocus"), [this, f = std::move(f)] {
            if (TakesLeftControl())
                f();
        });
    };
    for (int16_t i = 0; i < 4; ++i) {
        OnLeave(&HSVValue(i), [this, i] { HSVValue_LostFocus(i); });
        // Only the user's moves count: code sets the sliders with their signals blocked.
        on(&HSVSlider(i), &QSlider::valueChanged, "Lit_MainForm2.HSVSlider_Scroll",
           [this, i](int) { HSVSlider_Scroll(i); });
    }
    for (int16_t i = 0; i < 3; ++i)
        OnLeave(&XYZValue(i), [this, i] { XYZValue_LostFocus(i); });
    OnLeave(DirectionValue, [this] { DirectionValue_LostFocus(); });
    OnLeave(ElevationValue, [this] { ElevationValue_LostFocus(); });
    OnLeave(AngleValue, [this] { AngleValue_LostFocus(); });
    lightkit::ConnectDials(this, *this, QStringLiteral("Lit_MainForm2"),
                           {[this](int16_t dial, float x, float y) { DialPress(dial, x, y); },
                            [this](int16_t dial, float x, float y) { DialMove(dial, x, y); },
                            [this](int16_t dial) { DialRelease(dial); }});
    on(RefCmd, &QPushButton::clicked, "Lit_MainForm2.RefCmd_Click", [this] { RefCmd_Click(); });
    on(LightType, qOverload<int>(&QComboBox::activated), "Lit_MainForm2.LightType_Click",
       [this](int) { LightType_Click(); });
    on(attenuation, qOverload<int>(&QComboBox::activated), "Lit_MainForm2.Attenuation_Click",
       [this](int) { Attenuation_Click(); });
    // The tick is taken when the box is left, not when it is clicked.
    lightkit::OnFocusLost(render_shade, QStringLiteral("Lit_MainForm2.render_shade_LostFocus"),
                          [this] {
                              if (TakesLeftControl())
                                  render_shade_LostFocus();
                          });
    on(SoftShadowCombo, qOverload<int>(&QComboBox::activated),
       "Lit_MainForm2.SoftShadowCombo_Click", [this](int) { SoftShadowCombo_Click(); });
    on(SunDirect, &QPushButton::clicked, "Lit_MainForm2.SunDirect_Click",
       [this] { SunDirect_Click(); });
    on(UpdateFallOffCmd, &QPushButton::clicked, "Lit_MainForm2.UpdateFallOffCmd_Click",
       [this] { UpdateFallOffCmd_Click(); });
}

// True until OKCmd_Click or CancelCmd_Click sets closing_. Without it, a text box losing the focus
// during closing would write its text into a record that has just been committed or restored.
bool Lit_MainForm2::TakesLeftControl() const {
    return !closing_;
}

// Prepares one session of the dialog: the undo recording, the values Cancel goes back to, the type
// list, the first page and the view to return to. The light list itself is not filled here.
void Lit_MainForm2::Form_Load() {
    ArrangeEtcPage();
    SetTopmostBand(true);
    // Has to be paired: OKCmd_Click ends this recording and CancelCmd_Click cancels it.
    Undo().BeginRecording(29, QStringLiteral("光源設定"), QStringLiteral("Lit_MainForm2.Form_Load"));
    viewReset_ = true;
    Lighting().viewResetDefault = true;
    // Whole-number division gives 444 x 241 pixels.
    setFixedSize(6670 / kTwips, 3622 / kTwips);
    PlaceForm();
    FollowMainWindowMinimise(*this, [] { return Shell().LightDialogOpen != 0; });
    // The run's own folder, never a shared one of a fixed name.
    const QString temp = QW_MAIN::EnsureWorkFolder();
    backupPath_ = QDir(temp).filePath(QStringLiteral("復元.kl0"));
    // Tells Cancel what the backup is good for: 0 means none is written, 1 that BackupLightFile
    // has written it, 2 that another light file has since been loaded over the lights.
    backupState_ = 0;
    // blurAtOpening_ stays untouched for Restore and Cancel, while currentBlur_ follows the box.
    // Both have to be set before UpdateSoftShadowControl, which shows currentBlur_.
    blurAtOpening_ = currentBlur_ = Kxi_GetDrawOption(kBlurOption);
    UpdateSoftShadowControl(0);
    showing_ = 1;
    LightType->clear();
    // Row and record kind are the same number: LightType_Click stores the row as the kind, and
    // UpdateTypeControls reads 0 as parallel, 1 as point and 2 as spot.
    for (const char16_t* t : {u"平行光源", u"点光源", u"ｽﾎﾟｯﾄﾗｲﾄ"})
        LightType->addItem(QString::fromUtf16(t));
    LightType->setCurrentIndex(0);
    InitFallOffCmd();
    dialCx_ = DirectionPicture->height() / 2.0f;
    dialCy_ = DirectionPicture->width() / 2.0f;
    Lit_Tab->setCurrentIndex(0);
    // Called directly because the tab bar signals only a change; with tab 0 already current, the
    // line above would leave the pages unsorted.
    Lit_Tab_Click();
    UpdateLoadCmd();
    ViewCheck->setChecked(false);
    // Keeps the view as it is at opening, with ViewCheck just cleared, as the one to return to.
    FillSavedView();
}

void Lit_MainForm2::ArrangeEtcPage() {
    EtcProVerCtrls->setVisible(true);
    EtcProVerCtrls->setEnabled(true);
    // The attenuation panel in the page's corner, the shadow panel right below it.
    QLayout* page = PagePicture1(2).layout();
    // Overrides the margins and spacing CreateControls gave this page along with the other two, so
    // this has to run after it.
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
}

// Puts the dialog at its remembered offset from the main window. The offset runs between the two
// bottom right corners, as SaveFormPlace stores it, so the dialog follows the main window when
// that is moved or resized between sessions.
void Lit_MainForm2::PlaceForm() {
    // The layout grows the dialog to its controls only when it is shown; placed at the smaller
    // size, its bottom stood below the main window's and the offsets kept at closing moved it
    // further down at each opening.
    if (layout())
        layout()->activate();
    resize(size().expandedTo(minimumSizeHint()));
    int32_t x = 0, y = 0;
    QW_UICTL::LoadFormPosition(Name(), x, y);
    // With no main window there is nothing to measure from, and the dialog stays where it is.
    if (!MainWindowForm::IsLoaded())
        return;
    const QWidget& main = MainWindowForm::Instance();
    const QRect m = main.frameGeometry();
    // The sizes of the rule are a window's with its frame: until this dialog has its own
    // frame it will get one like the main window's.
    const QWidget& framed = isVisible() ? static_cast<const QWidget&>(*this) : main;
    const int frameWidth = framed.frameGeometry().width() - framed.width();
    const int frameHeight = framed.frameGeometry().height() - framed.height();
    float left = 0, top = 0;
    // The corner is left + width, which is one more than QRect::right(). SaveFormPlace adds up the
    // same way; mixing the two forms would shift the dialog by a pixel at each opening.
    QW_UICTL::ClampFormToScreen((m.left() + m.width()) * kTwips, (m.top() + m.height()) * kTwips,
                                (width() + frameWidth) * kTwips, (height() + frameHeight) * kTwips,
                                x, y, left, top);
    move(rt::CLng(left / kTwips), rt::CLng(top / kTwips));
}

void Lit_MainForm2::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // The frame the window manager adds, and the size the layout settles on, are known only
    // once the dialog shows.
    QW_UICTL::KeepWindowOnScreen(this);
    // The second call waits for the event loop, by which time pending layout and move events have
    // been handled. Having the dialog as context object drops the call if the dialog is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { QW_UICTL::KeepWindowOnScreen(this); });
}

// Stores the distance from the main window's bottom right corner to the dialog's, in twips. With
// the main window ending at x = 1000 and the dialog at x = 900, the stored x is -100 * 15 = -1500.
void Lit_MainForm2::SaveFormPlace() {
    if (!MainWindowForm::IsLoaded())
        return;
    const QRect m = MainWindowForm::Instance().frameGeometry();
    const QRect d = frameGeometry();
    QW_UICTL::SaveFormPosition(Name(), (d.width() + d.left() - (m.width() + m.left())) * kTwips,
                               (d.height() + d.top() - (m.height() + m.top())) * kTwips);
}

// A topmost dialog would cover the message box or form it opens, so handlers drop the band before
// opening one. Load, Save and the colour choice also take it again on their error path.
void Lit_MainForm2::SetTopmostBand(bool on) {
    QW_MAIN::SetWindowZOrder(this, on ? QW_MAIN::kHwndTopmost : QW_MAIN::kHwndNoTopmost);
}

// Sets the command mode for the dialog and, through Lit_Redraw, takes up any change made to the
// view while another window was active.
void Lit_MainForm2::Form_Activate() {
    // An activation queued before the dialog closed comes too late to count.
    if (!Shell().LightDialogOpen || !isVisible())
        return;
    QW_UICTL::SetCommandMode(CommandMode::LightDialog);
    Lit_Redraw();
}

// Closing from the window's own close box counts as Cancel. When OK or Cancel is already closing
// the dialog, closing_ is set and that call returns at once, so the lights are not restored over a
// commit.
void Lit_MainForm2::Form_QueryUnload(int16_t&, int16_t UnloadMode) {
    SetTopmostBand(false);
    if (UnloadMode == vbFormControlMenu)
        CancelCmd_Click();
    // The level window stood aside for the dialog and comes back over the main window.
    if (Parts().TreeWindowOpen)
        if (Lev_WindowForm* tree = Lev_WindowForm::InstanceIfLoaded())
            tree->SetWindowPos(QW_MAIN::kHwndTopmost);
}

// The place is stored here, while the window still has its geometry.
void Lit_MainForm2::Form_Unload(int16_t&) {
    SaveFormPlace();
    ViewCheck->setChecked(false);
    // The flag governs this last return to the kept view only; OK and Cancel put the view back on
    // their own, without asking it.
    if (viewReset_)
        PutBackSavedView();
}

// --- public members -------------------------------------------------------------------------

void Lit_MainForm2::SetInitProcess(int16_t flag) {
    Load();
    initialising_ = flag != 0;
}

// Writes the engine's present lights to the run's own file. The path is empty until Form_Load sets
// it, and then nothing is written and backupState_ stays as it was. CancelCmd_Click reads the file
// back when the saved records alone are not enough.
void Lit_MainForm2::BackupLightFile() {
    if (backupPath_.isEmpty())
        return;
    Kxi_SaveLightFile(backupPath_.toUtf8().constData(), -1, 1);
    backupState_ = 1;
}

// Puts the angle in the box and runs the handler for leaving it, so an angle set by code passes
// the same check, clamp, record update and redraw as a typed one.
void Lit_MainForm2::Lit_SetElevation(float& angle) {
    ElevationValue->setText(rt::Format(angle));
    ElevationValue_LostFocus();
}

void Lit_MainForm2::Lit_SetDirection(float& angle) {
    DirectionValue->setText(rt::Format(angle));
    DirectionValue_LostFocus();
}

// Draws from the text boxes, not from elevation_ and direction_, so the boxes have to hold the
// current light's angles first.
void Lit_MainForm2::DrawDials() {
    DrawDial(1, MDL_MAIN::StringToFloat(ElevationValue->text()));
    DrawDial(2, MDL_MAIN::StringToFloat(DirectionValue->text()));
}

// The kept view follows the user's view only while ViewCheck is off. With it on, the pane shows
// the view from a light, and keeping that would lose the view to return to.
void Lit_MainForm2::Lit_Redraw() {
    DrawDials();
    if (!ViewCheck->isChecked())
        FillSavedView();
}

void Lit_MainForm2::FillSavedView() {
    char name[512] = {};
    Kxi_GetView(0, 0, &savedView_.eye, &savedView_.direction, &savedView_.value3,
                &savedView_.value4, &savedView_.value5, name);
    savedView_.name = QString::fromUtf8(name);
}

// A zero direction marks a view that was not filled in, so a call before the first FillSavedView
// changes nothing.
void Lit_MainForm2::PutBackSavedView() {
    QW_UTIL::Vector3D eye = QW_UTIL::FromKx(savedView_.eye);
    QW_UTIL::Vector3D dir = QW_UTIL::FromKx(savedView_.direction);
    if (dir == QW_UTIL::Vector3D{})
        return; // never filled
    float distance = savedView_.value5;
    QW_UTIL::SetViewByDirection(0, 0, eye, dir, savedView_.value3, savedView_.value4, distance,
                                savedView_.name.toStdString());
}

// Shows the scene from the current light when ViewCheck is ticked, otherwise the kept view. A
// point light shines in no one direction, so it gets the kept view even with the box ticked.
void Lit_MainForm2::Lit_SetView() {
    auto& s = L();
    if (s.CurrentLightEntry < 0 || s.CurrentLightEntry >= s.LightEntryCount)
        return;
    const LightEntry& e = Current();
    if (e.record.kind == LIT_MAIN::kPointLight || !ViewCheck->isChecked()) {
        PutBackSavedView();
        return;
    }
    KxVec3 eye{}, dir{};
    float v3 = 0, v4 = 0, v5 = 0;
    Kxi_GetLightView(e.light, &eye, &dir, &v3, &v4, &v5);
    QW_UTIL::Vector3D e3 = QW_UTIL::FromKx(eye), d3 = QW_UTIL::FromKx(dir);
    // The third value comes from the kept view, not from the light's v3; the fourth and fifth are
    // the light's.
    QW_UTIL::SetViewByDirection(0, 0, e3, d3, savedView_.value3, v4, v5,
                                savedView_.name.toStdString());
    Kxi_ViewWholePerspective(1, 0, 1.0f);
}

void Lit_MainForm2::CloseWindow() { CancelCmd_Click(); }

void Lit_MainForm2::updateAttenuationPalam(int32_t entry) {
    auto& s = L();
    if (entry < 0 || entry >= s.LightEntryCount)
        return;
    const KxLightRecord& r = s.LightEntries[static_cast<size_t>(entry)].record;
    QSignalBlocker block(attenuation);
    // For a parallel light the box is set to its first row and greyed, but the record's
    // attenuation is not touched.
    if (r.kind == LIT_MAIN::kParallelLight) {
        attenuation->setCurrentIndex(0);
        attenuation->setEnabled(false);
        return;
    }
    attenuation->setEnabled(true);
    attenuation->setCurrentIndex(lightkit::AttenuationChoice(r.attenuation));
}

// Enables the box only for the first entry, and only while that is a parallel light. The row shown
// is the one blur factor common to the scene, not a value of the entry. An entry past the end
// changes nothing, which covers the call for entry 0 from Form_Load with an empty list; a negative
// entry greys the box.
void Lit_MainForm2::UpdateSoftShadowControl(int32_t entry) {
    auto& s = L();
    if (entry > s.LightEntryCount - 1)
        return;
    const bool sun = entry == 0 && s.LightEntryCount > 0 &&
                     s.LightEntries[0].record.kind == LIT_MAIN::kParallelLight;
    SoftShadowCombo->setEnabled(sun);
    QSignalBlocker block(SoftShadowCombo);
    SoftShadowCombo->setCurrentIndex(Lit_MainForm2_::BlurIndexOfFactor(currentBlur_));
}

// --- dialog procedures ----------------------------------------------------------------------

void Lit_MainForm2::ApplyLight(int32_t entry) {
    auto& s = L();
    if (entry < 0 || entry >= s.LightEntryCount)
        return;
    const LightEntry& e = s.LightEntries[static_cast<size_t>(entry)];
    LIT_MAIN::WriteLight(e.light, e.record, e.name);
    // A part's light keeps its place in the part only where the perspective pane draws with
    // library type 1.
    if (Shell().PerspectiveLibraryType == 1)
        if (const int32_t part = Kxi_GetLightParts(e.light); part >= 0)
            Kxi_CalcPartsLightOffsetLocal(part);
    Kxi_SortPartsLight(0);
}

void Lit_MainForm2::ApplyShadeMode(int32_t entry) {
    auto& s = L();
    if (entry < 0 || entry >= s.LightEntryCount)
        return;
    const LightEntry& e = s.LightEntries[static_cast<size_t>(entry)];
    LIT_MAIN::SetLightShadeMode(e.light, e.record.kind, e.renderShadow);
}

// Makes the box's choice the scene's blur. With save at -1 the factor also goes to the stored
// settings; only OKCmd_Click passes that, so a cancelled dialog leaves the stored value alone. If
// the key cannot be opened, the drawing still takes the new factor.
void Lit_MainForm2::ApplyShadowBlur(int16_t save) {
    currentBlur_ = Lit_MainForm2_::BlurFactorOfIndex(SoftShadowCombo->currentIndex());
    Kxi_SetDrawOption(kBlurOption, currentBlur_);
    if (save != -1)
        return;
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (key > 0) {
        Kxi_RegSetValueLong(key, "ShadowBlurFactor", currentBlur_);
        Kxi_RegCloseKey(key);
    }
}

// Greys or frees the pages' controls as the current light is off or on. All are switched alike
// first; UpdateTypeControls then takes away those the light's type has no use for, so it has to
// come last.
void Lit_MainForm2::EnableLightControls(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             TypeLabel, Label3, ColorLabel, Label4, Label5, AmbientLabel, ElevationLabel,
             DirectionLabel, LocationLabel, AngleLabel, Label6, LightType, colorRect, RefCmd,
             ElevationValue, DirectionValue, ElevationPicture, DirectionPicture, AngleValue,
             SunDirect, render_shade})
        w->setEnabled(enabled);
    for (int16_t i = 0; i < 4; ++i) {
        HSVSlider(i).setEnabled(enabled);
        HSVValue(i).setEnabled(enabled);
    }
    for (int16_t i = 0; i < 3; ++i) {
        XYZLabel(i).setEnabled(enabled);
        XYZValue(i).setEnabled(enabled);
    }
    auto& s = L();
    const int row = LightList->currentRow();
    // A row without an entry counts as parallel, which greys the attenuation box and keeps the
    // index inside the list.
    const bool parallel = row < 0 || row >= s.LightEntryCount ||
                          s.LightEntries[static_cast<size_t>(row)].record.kind ==
                              LIT_MAIN::kParallelLight;
    if (parallel) {
        QSignalBlocker block(attenuation);
        attenuation->setCurrentIndex(0);
        attenuation->setEnabled(false);
    } else {
        attenuation->setEnabled(enabled);
    }
    if (enabled) {
        // The first two lights keep their type, so the box freed above is greyed again for them.
        if (row == 0 || row == 1)
            LightType->setEnabled(false);
        UpdateTypeControls();
    }
}

// Fits the controls to the type shown in the box, not to the record, so the box has to be set
// first. A point light loses heading, elevation and the view from the light; a parallel one hides
// the place rows and the angle and shows the SunDirect button.
void Lit_MainForm2::UpdateTypeControls() {
    const int kind = LightType->currentIndex();
    const bool parallel = kind == 0, point = kind == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{DirectionLabel, DirectionValue,
                                                      DirectionPicture, ElevationLabel,
                                                      ElevationValue, ElevationPicture})
        w->setEnabled(!point);
    // The angle is hidden for a parallel light, shown but greyed for a point light, and open to
    // edits only for a spotlight.
    AngleLabel->setVisible(!parallel);
    AngleValue->setVisible(!parallel);
    AngleLabel->setEnabled(kind == 2);
    AngleValue->setEnabled(kind == 2);
    lightkit::ShowPlaceRows(*this, !parallel);
    SunDirect->setVisible(parallel);
    ViewCheck->setEnabled(!point);
    if (point) {
        DrawDial(2, 0); // the entry keeps its heading
        DrawDial(1, MDL_MAIN::StringToFloat(ElevationValue->text()));
    } else {
        DrawDial(1, MDL_MAIN::StringToFloat(ElevationValue->text()));
        DrawDial(2, MDL_MAIN::StringToFloat(DirectionValue->text()));
    }
}

void Lit_MainForm2::DrawDial(int16_t dial, float angle) {
    PictureBox* p = dial == 1 ? ElevationPicture : DirectionPicture;
    // Before Form_Load sets the centre it is not above zero, and half the picture's size stands in
    // for it.
    const float cx = dialCx_ > 0 ? dialCx_ : p->width() / 2.0f;
    const float cy = dialCy_ > 0 ? dialCy_ : p->height() / 2.0f;
    lightkit::DrawDial(*p, dial == 1 ? *ElevationValue : *DirectionValue, dial, cx, cy, angle);
}

void Lit_MainForm2::PaintSwatch(float hue, float saturation) {
    lightkit::PaintSwatch(*colorRect, hue, saturation);
}

// Takes box index into the current record. Box 3 is the ambient level in percent, so 50 is stored
// as 0.5. Boxes 0 to 2 are read together, since a change of hue, saturation or value alters all
// three colour parts. The boxes must hold the new text before the call.
void Lit_MainForm2::ApplyColorValue(int16_t index) {
    LightEntry& e = Current();
    if (index == 3) {
        e.record.ambientLevel = static_cast<float>(rt::Val(HSVValue(3).text()) / 100);
        return;
    }
    const float h = MDL_MAIN::StringToFloat(HSVValue(0).text());
    const float s = MDL_MAIN::StringToFloat(HSVValue(1).text());
    const float v = MDL_MAIN::StringToFloat(HSVValue(2).text());
    // If the conversion refuses the values, the record keeps its colour, though the swatch is
    // still painted.
    if (LIT_MAIN::HsvToRgb(h, s, v, colour_[0], colour_[1], colour_[2]))
        for (int i = 0; i < 3; ++i)
            e.record.diffuse[i] = colour_[i];
    PaintSwatch(h, s);
}

// The common end of most edits: engine first, then the views, which would otherwise draw the old
// light, then the Restore button, as there is now something to undo.
void Lit_MainForm2::ApplyStep() {
    ApplyLight(L().CurrentLightEntry);
    QW_MAIN::RedrawAllViews();
    RestoreCmd->setEnabled(true);
}

// Replaces the engine's lights with those of a file and rebuilds the entries from them. Parts are
// hidden and lights put out during the load. On failure the listed lights are switched on again,
// the user is told, and an error is thrown, so that LoadCmd_Click does not mark the set as
// replaced.
void Lit_MainForm2::LoadLightSet(const QString& path) {
    Kxi_SetPartsDisp(0, 0);
    Kxi_OffAllLights();
    QW_MAIN::RedrawView(3, false);
    const int32_t status = Kxi_LoadLightFile(path.toUtf8().constData(), -1, 1);
    if (status < 0) {
        // The engine kept its lights: switch them back as they were listed and say so.
        Kxi_SetPartsDisp(0, 1);
        for (int32_t i = 0; i < L().LightEntryCount; ++i)
            LIT_MAIN::SwitchListedLight(i);
        SetTopmostBand(false);
        rt::MsgBox(QStringLiteral("光源設定ファイルを読み込めませんでした。\r") + path, 48,
                   QStringLiteral("光源設定"));
        SetTopmostBand(true);
        throw rt::Error(53);
    }
    // The entries have to match the engine's new lights before SwitchListedLight goes through
    // them.
    LIT_MAIN::LoadLightRecords(CurrentSelection().LevelPart);
    Kxi_SetPartsDisp(0, 1);
    for (int32_t i = 0; i < L().LightEntryCount; ++i)
        LIT_MAIN::SwitchListedLight(i);
}

void Lit_MainForm2::UpdateLoadCmd() {
    const QString data = KxRegist().DataDir();
    if (data.isEmpty()) {
        // No data folder, no light files: a bare "Light" would list the current folder.
        LoadCmd->setEnabled(false);
        return;
    }
    const QDir dir(UserFolderOf(data + QStringLiteral("Light")));
    const QStringList files =
        dir.entryList({QStringLiteral("*.klt")}, QDir::Files | QDir::CaseSensitive);
    // The filter above minds the case of the letters, so this second pass finds names such as
    // SET.KLT. A folder that does not exist gives two empty lists, and the button is greyed.
    const QStringList any = dir.entryList(QDir::Files);
    bool found = !files.isEmpty();
    for (const QString& f : any)
        found = found || f.endsWith(QStringLiteral(".klt"), Qt::CaseInsensitive);
    LoadCmd->setEnabled(found);
}

// Shows the button only when the stored value is 1. If the key does not open, it stays hidden. A
// nonzero answer from the check hides it as well and writes the value as 0, so that there is an
// entry to set later.
void Lit_MainForm2::InitFallOffCmd() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (key <= 0) {
        UpdateFallOffCmd->setVisible(false);
        return;
    }
    if (Kxi_RegCheckValue(key, "SpotFallOffCmdVisible") != 0) {
        UpdateFallOffCmd->setVisible(false);
        Kxi_RegSetValueLong(key, "SpotFallOffCmdVisible", 0);
    } else {
        int32_t v = 0;
        Kxi_RegGetValueLong(key, "SpotFallOffCmdVisible", &v);
        UpdateFallOffCmd->setVisible(v == 1);
    }
    Kxi_RegCloseKey(key);
}

// Changes a tick without running LightList_Click. A row with no item is ignored. The flag is down
// on return even if it was up before, so a caller that needs it raised over several steps has to
// raise it again.
void Lit_MainForm2::SetListItemChecked(int row, bool on) {
    if (QListWidgetItem* item = LightList->item(row)) {
        fillingList_ = true;
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        fillingList_ = false;
    }
}

// --- frame events ---------------------------------------------------------------------------

void Lit_MainForm2::Lit_Tab_Click() {
    const int page = Lit_Tab->currentIndex();
    for (int16_t i = 0; i < 3; ++i) {
        PagePicture1(i).setEnabled(i == page);
        PagePicture1(i).setVisible(i == page);
    }
    PagePicture1(int16_t(page)).raise();
    if (page == 1)
        DrawDials();
}

// Makes the list's current row the current light and brings the controls, the engine's switch and
// the view in line with it. It serves both a new selection and a toggled tick, so each call takes
// the tick as the light's on or off state and marks the entry changed.
void Lit_MainForm2::LightList_Click() {
    if (initialising_)
        return;
    auto& s = L();
    const int cur = LightList->currentRow();
    if (cur < 0 || cur >= s.LightEntryCount)
        return;
    s.CurrentLightEntry = cur;
    LightEntry& e = s.LightEntries[static_cast<size_t>(cur)];
    const bool ticked = LightList->item(cur)->checkState() == Qt::Checked;
    e.changed = 1;
    e.lightSwitch = ticked ? 1 : 0;
    // While this is 0, LightType_Click neither applies the light nor redraws, so filling in the
    // controls does not write a half-shown light to the engine.
    showing_ = 0;
    LIT_MAIN::ShowLightInDialog(cur);
    for (int i = 0; i < 3; ++i)
        colour_[i] = e.record.diffuse[i];
    elevation_ = e.record.elevation;
    direction_ = e.record.heading;
    DrawDials();
    updateAttenuationPalam(cur);
    UpdateSoftShadowControl(cur);
    showing_ = 1;
    // Before the dialog is shown, a selection only fills the controls.
    if (isVisible() && showing_ == 1) {
        QW_MAIN::RedrawView(3, false);
        LIT_MAIN::SwitchListedLight(cur);
        Lit_SetView();
        QW_MAIN::RedrawAllViews();
    }
    // Resizing keeps the known ticks and fills new places with false, so a ticked row seen for the
    // first time counts as a change and enables Restore.
    rememberedChecks_.resize(static_cast<size_t>(LightList->count()) + 1, false);
    for (int i = 0; i < LightList->count(); ++i) {
        const bool tick = LightList->item(i)->checkState() == Qt::Checked;
        if (tick != rememberedChecks_[static_cast<size_t>(i)])
            RestoreCmd->setEnabled(true);
        rememberedChecks_[static_cast<size_t>(i)] = tick;
    }
    // Comes last because it reads the type box and the record's kind, which ShowLightInDialog and
    // the steps above have settled.
    EnableLightControls(ticked);
}

// Writes every entry, the blur and the view to the engine and draws once. The blur is applied
// without being stored, so Cancel can still take it back.
void Lit_MainForm2::PreviewCmd_Click() {
    QW_MAIN::RedrawView(3, false);
    for (int32_t i = 0; i < L().LightEntryCount; ++i)
        ApplyLight(i);
    ApplyShadowBlur(0);
    Lit_SetView();
    QW_MAIN::RedrawAllViews();
}

void Lit_MainForm2::ViewCheck_Click() { PreviewCmd_Click(); }

void Lit_MainForm2::NewCmd_Click() {
    int32_t mode = 0;
    Lit_NewForm::setLightNameMode(mode);
    SetTopmostBand(false);
    QString name = QStringLiteral("新規光源");
    // Starts below zero, so only a light number filled in by Execute counts as an added light.
    // Cancel then knows that the saved copies no longer cover the list.
    int32_t light = -1;
    if (Lit_NewForm::Execute(0, name, light) && light >= 0)
        lightsChanged_ = true;
    SetTopmostBand(true);
    MarkModified();
}

// Deletes the current light in the engine, the part tree, the list and both entry arrays, then
// selects a neighbour. The light's number is copied first, because the entry it comes from is
// overwritten on the way.
void Lit_MainForm2::DeleteCmd_Click() {
    SetTopmostBand(false);
    const int32_t answer =
        rt::MsgBox(QStringLiteral("この光源を削除します。よろしいですか。"), 1 + 48 + 256,
                   QStringLiteral("光源の削除"));
    SetTopmostBand(true);
    if (answer != 1)
        return;
    QW_MAIN::RedrawView(3, false);
    auto& s = L();
    const int32_t cur = s.CurrentLightEntry;
    int16_t light = Current().light;
    // The part is cut loose from its light before the light goes, so that it does not go on naming
    // a deleted one.
    if (const int32_t part = Kxi_GetLightParts(light); part >= 0)
        Kxi_SetPartsLightIndex(part, -1);
    Kxi_DelLight(light);
    lightsChanged_ = true;
    if (Parts().TreeWindowOpen)
        LEV_PRT::RemoveLightNodes(light);
    fillingList_ = true;
    // takeItem hands the item over to the caller, so it has to be deleted here. Taking it can move
    // the current row, and the flag keeps that from selecting a light while the entries are still
    // out of step with the list.
    delete LightList->takeItem(cur);
    fillingList_ = false;
    // Both arrays close the gap together, since Restore pairs them by position. With 4 lights and
    // light 1 deleted, entries 2 and 3 move to 1 and 2, and the count drops to 3.
    for (int32_t i = cur; i + 1 < s.LightEntryCount; ++i) {
        s.LightEntries[static_cast<size_t>(i)] = s.LightEntries[static_cast<size_t>(i) + 1];
        s.SavedLightEntries[static_cast<size_t>(i)] =
            s.SavedLightEntries[static_cast<size_t>(i) + 1];
    }
    s.LightEntryCount -= 1;
    // Deleting the last light selects the one before it. If it was the only one, the current entry
    // becomes -1 and LightList_Click returns without doing anything.
    if (s.CurrentLightEntry > s.LightEntryCount - 1)
        s.CurrentLightEntry = s.LightEntryCount - 1;
    fillingList_ = true;
    LightList->setCurrentRow(s.CurrentLightEntry);
    fillingList_ = false;
    // Called directly, since the row number is often the same as before although it now stands for
    // another light.
    LightList_Click();
    MarkModified();
    QW_MAIN::RedrawView(3, false);
}

void Lit_MainForm2::LightNameChange_Click() {
    SetTopmostBand(false);
    QString name = Current().name;
    int32_t light = -1;
    Lit_NewForm::Execute(1, name, light);
    SetTopmostBand(true);
    RestoreCmd->setEnabled(false);
    MarkModified();
    QW_MAIN::RedrawAllViews();
}

// Loads a light file over the present set. An error from any step takes the second function, which
// only puts the dialog back in the topmost band.
void Lit_MainForm2::LoadCmd_Click() {
    rt::TrapAndReport(
        [&] {
            SetTopmostBand(false);
            QString path;
            if (Etc_File::OpenLightSettingsFile(static_cast<intptr_t>(internalWinId()), path) ==
                1) {
                // Only the first load writes the backup. Written again later, it would hold a
                // loaded set instead of the lights Cancel has to bring back.
                if (backupState_ == 0)
                    BackupLightFile();
                LoadLightSet(path);
                // Reached only if LoadLightSet did not throw; from here on Cancel reads the backup
                // file.
                backupState_ = 2;
                QW_MAIN::RedrawView(3, false);
            }
            SetTopmostBand(true);
            RestoreCmd->setEnabled(false);
        },
        [&](const rt::Error&) {
            SetTopmostBand(true);
            rt::Err.Clear();
        });
}

// The file is written from the engine's lights, not from the entries, so every entry is applied
// first.
void Lit_MainForm2::SaveCmd_Click() {
    rt::TrapAndReport(
        [&] {
            SetTopmostBand(false);
            for (int32_t i = 0; i < L().LightEntryCount; ++i)
                ApplyLight(i);
            QString path = QStringLiteral("ユーザー.klt");
            if (Etc_File::SaveLightSettingsFile(static_cast<intptr_t>(internalWinId()), path) == 1)
                Kxi_SaveLightFile(path.toUtf8().constData(), -1, 1);
            SetTopmostBand(true);
            // The first file saved may be the first in the folder, which makes the load button
            // usable.
            UpdateLoadCmd();
        },
        [&](const rt::Error&) {
            SetTopmostBand(true);
            rt::Err.Clear();
        });
}

// Puts the saved copy back into every listed entry, the engine and the ticks, then selects the
// first light. It works on the lights now in the list; undoing a load, or bringing back a deleted
// light, is left to Cancel and its backup.
void Lit_MainForm2::RestoreCmd_Click() {
    auto& s = L();
    for (int32_t i = 0; i < s.LightEntryCount; ++i) {
        s.LightEntries[static_cast<size_t>(i)] = s.SavedLightEntries[static_cast<size_t>(i)];
        ApplyLight(i);
        LIT_MAIN::SwitchListedLight(i);
        // Follows the copy from the saved entry, whose switch it shows as the tick.
        SetListItemChecked(i, s.LightEntries[static_cast<size_t>(i)].lightSwitch == 1);
        s.LightEntries[static_cast<size_t>(i)].changed = 0;
    }
    LIT_MAIN::ShowLightInDialog(s.CurrentLightEntry);
    // The dials only: the view Cancel and OK put back stays the one last kept.
    DrawDials();
    fillingList_ = true;
    LightList->setCurrentRow(0);
    fillingList_ = false;
    LightList_Click();
    // Set before UpdateSoftShadowControl, which shows this value in the box.
    currentBlur_ = blurAtOpening_;
    UpdateSoftShadowControl(s.CurrentLightEntry);
    Kxi_SetDrawOption(kBlurOption, blurAtOpening_);
    QW_MAIN::RedrawAllViews();
    // Has to be last: LightList_Click above enables the button when it finds that ticks have
    // changed.
    RestoreCmd->setEnabled(false);
}

// Makes the edits final: each light is written and switched, the entries are committed, the blur
// is stored, the view goes back and the undo recording ends before the dialog closes.
void Lit_MainForm2::OKCmd_Click() {
    // Enter presses OK with the focus still in the rendering shadow box: the box is taken as if
    // it had been left, since leaving it as the dialog closes takes nothing.
    if (focusWidget() == render_shade)
        render_shade_LostFocus();
    // From here on, controls that lose the focus are ignored, and the close that follows does not
    // run Cancel.
    closing_ = true;
    auto& s = L();
    bool refused = false;
    for (int32_t i = 0; i < s.LightEntryCount; ++i) {
        LightEntry& e = s.LightEntries[static_cast<size_t>(i)];
        ApplyLight(i);
        if (e.partLight == 1)
            LIT_MAIN::ApplyLightRecordAt(i);
        LIT_MAIN::SwitchListedLight(i);
        Kxi_SetLightCalcModeForRayTrace(e.light, 0);
        ApplyShadeMode(i);
        const bool sunOrSub = i == 0 || e.name == QStringLiteral("補助光源") ||
                              e.name == QStringLiteral("補助光源2");
        // The palette is reset only for the first light and the two lights with these names, and
        // only if the entry was marked changed. The mark is cleared right after, so this test has
        // to come first.
        if (sunOrSub && e.changed == 1)
            MainWindow::ResetSunnyPalette(0);
        e.changed = 0;
        // The engine leaves off what it cannot light at once.
        if (e.lightSwitch == 1 && LIT_MAIN::GetLightSwitch(e.light) != 1) {
            e.lightSwitch = 0;
            refused = true;
        }
    }
    LIT_MAIN::CommitLightRecords();
    ViewCheck->setChecked(false);
    PutBackSavedView();
    ApplyShadowBlur(-1);
    if (refused) {
        SetTopmostBand(false);
        rt::MsgBox(QStringLiteral("一度にオンにできる最大光源数を超えました。\n"
                                  "超えた分の光源はオフに設定されました。"),
                   48, QStringLiteral("メッセージ"));
    }
    Kxi_SetCurrentLight(-1);
    Undo().EndRecording();
    LIT_MAIN::CloseLightDialog();
    QW_UICTL::UpdateUndoMenus();
    QW_MAIN::RefreshAllViews();
    MarkModified();
}

// Takes back the session's edits. With backupState_ at 0 the saved records are enough; at 2, or at
// 1 with lights added or deleted, the backup file is loaded first. A failed load is passed over,
// so that the records, the view and the undo recording are still dealt with.
void Lit_MainForm2::CancelCmd_Click() {
    // The close button, CloseWindow and the unloading can each arrive here; only the first call
    // does the work, and none does after OK.
    if (closing_)
        return;
    closing_ = true;
    // Lights added or deleted since the opening are not in the saved copy; the backup has them
    // as they were.
    if (backupState_ == 2 || (backupState_ == 1 && lightsChanged_))
        rt::IgnoreErrors([&] { LoadLightSet(backupPath_); });
    auto& s = L();
    // Follows the reload, so that the records are restored onto the lights the backup brought
    // back.
    LIT_MAIN::RestoreLightRecords();
    for (int32_t i = 0; i < s.LightEntryCount; ++i) {
        LightEntry& e = s.LightEntries[static_cast<size_t>(i)];
        LIT_MAIN::WriteLight(e.light, e.record, e.name);
        LIT_MAIN::SwitchListedLight(i);
        ApplyShadeMode(i);
        e.changed = 0;
    }
    ViewCheck->setChecked(false);
    PutBackSavedView();
    // The draw option is all there is to put back, because the stored factor is written by OK
    // alone.
    Kxi_SetDrawOption(kBlurOption, blurAtOpening_);
    Undo().CancelRecording();
    LIT_MAIN::CloseLightDialog();
    QW_MAIN::RefreshAllViews();
}

// --- page events ----------------------------------------------------------------------------

void Lit_MainForm2::HSVValue_LostFocus(int16_t index) {
    auto& s = L();
    if (s.CurrentLightEntry < 0 || s.CurrentLightEntry >= s.LightEntryCount)
        return;
    Current().changed = 1;
    const int32_t value = lightkit::ReadColourBox(*this, index);
    HSVValue(index).setText(QString::number(value));
    {
        // Without the blocker, moving the slider would run HSVSlider_Scroll, and the light would
        // be applied and drawn twice.
        QSignalBlocker block(&HSVSlider(index));
        HSVSlider(index).setValue(value);
    }
    ApplyColorValue(index);
    ApplyStep();
}

// The same path from the other side: the slider's value goes to the box first, because the colour
// is worked out from the boxes.
void Lit_MainForm2::HSVSlider_Scroll(int16_t index) {
    auto& s = L();
    if (s.CurrentLightEntry < 0 || s.CurrentLightEntry >= s.LightEntryCount)
        return;
    Current().changed = 1;
    HSVValue(index).setText(QString::number(HSVSlider(index).value()));
    ApplyColorValue(index);
    ApplyStep();
}

void Lit_MainForm2::XYZValue_LostFocus(int16_t index) {
    auto& s = L();
    if (s.CurrentLightEntry < 0 || s.CurrentLightEntry >= s.LightEntryCount)
        return;
    LightEntry& e = Current();
    e.changed = 1;
    // The present coordinate goes in along with the box, and whatever comes back is stored.
    e.record.location[index] =
        LIT_MAIN::TakeLightLocation(XYZValue(index), e.record.location[index]);
    ApplyStep();
}

// Checks the typed heading, wraps it, draws the dial and stores it. The limits of the check are
// wide because it is the wrapping that brings the angle into range.
void Lit_MainForm2::DirectionValue_LostFocus() {
    auto& s = L();
    if (s.CurrentLightEntry < 0 || s.CurrentLightEntry >= s.LightEntryCount)
        return;
    float previous = direction_, minimum = -1e10f, maximum = 1e10f;
    QString format = QStringLiteral("####0.00");
    uint32_t owner = 0;
    QW_MAIN::CheckSingleInput(*DirectionValue, previous, minimum, maximum, format, owner);
    const float a = Lit_MainForm2_::WrapHeading(MDL_MAIN::StringToFloat(DirectionValue->text()));
    direction_ = a;
    DrawDial(2, a);
    // The stored heading passes through its text form, so the record gets the number as Format
    // writes it.
    Current().record.heading = MDL_MAIN::StringToFloat(rt::Format(direction_));
    ApplyStep();
}

void Lit_MainForm2::ElevationValue_LostFocus() {
    auto& s = L();
    if (s.CurrentLightEntry < 0 || s.CurrentLightEntry >= s.LightEntryCount)
        return;
    float previous = elevation_, minimum = -1e10f, maximum = 1e10f;
    QString format = QStringLiteral("####0.00");
    uint32_t owner = 0;
    QW_MAIN::CheckSingleInput(*ElevationValue, previous, minimum, maximum, format, owner);
    // Elevation does not wrap as the heading does; it stops at straight up or down, so 120 becomes
    // 90.
    const float a = std::clamp(MDL_MAIN::StringToFloat(ElevationValue->text()), -90.0f, 90.0f);
    elevation_ = a;
    DrawDial(1, a);
    Current().record.elevation = MDL_MAIN::StringToFloat(ElevationValue->text());
    ApplyStep();
}

void Lit_MainForm2::AngleValue_LostFocus() {
    auto& s = L();
    if (s.CurrentLightEntry < 0 || s.CurrentLightEntry >= s.LightEntryCount)
        return;
    LightEntry& e = Current();
    e.changed = 1;
    // Text that is not a number counts as 0, and the result is held between 0 and 90: 120 shows as
    // 90.00. The record takes the number itself, so 12.345 is stored as it is while the box shows
    // two decimals.
    float a = rt::IsNumeric(AngleValue->text()) ? MDL_MAIN::StringToFloat(AngleValue->text()) : 0;
    a = std::clamp(a, 0.0f, 90.0f);
    AngleValue->setText(rt::Format(a, QStringLiteral("###0.00")));
    e.record.spotAngle = a;
    ApplyStep();
}

// Passing the press on as a move lets a single click set the angle, without any dragging.
void Lit_MainForm2::DialPress(int16_t dial, float x, float y) {
    dragging_ = true;
    DialMove(dial, x, y);
}

// Follows the pointer while the button is down; dragging_ makes plain passing over the picture
// harmless. Dial 2 sets the heading, the other one the elevation.
void Lit_MainForm2::DialMove(int16_t dial, float x, float y) {
    auto& s = L();
    if (!dragging_ || s.CurrentLightEntry < 0 || s.CurrentLightEntry >= s.LightEntryCount)
        return;
    float a = 0;
    if (!lightkit::DialAngleAt(dial, dialCx_, dialCy_, x, y, a))
        return; // the centre names no direction
    LightEntry& e = Current();
    if (dial == 2) {
        DrawDial(2, a);
        direction_ = a;
        // Read from the box after the dial is drawn, so the record agrees with the number the user
        // sees.
        e.record.heading = MDL_MAIN::StringToFloat(DirectionValue->text());
        ApplyStep();
    } else {
        DrawDial(1, a);
        elevation_ = a;
        e.record.elevation = MDL_MAIN::StringToFloat(ElevationValue->text());
        // The steps of ApplyStep without the Restore button, which DialRelease enables for this
        // dial.
        ApplyLight(s.CurrentLightEntry);
        QW_MAIN::RedrawAllViews();
    }
}

void Lit_MainForm2::DialRelease(int16_t dial) {
    dragging_ = false;
    if (dial == 1)
        RestoreCmd->setEnabled(true);
}

// Lets the user choose a colour, with colour_ holding the current one going in and the chosen one
// coming out.
void Lit_MainForm2::RefCmd_Click() {
    auto& s = L();
    if (s.CurrentLightEntry < 0 || s.CurrentLightEntry >= s.LightEntryCount)
        return;
    rt::TrapAndReport(
        [&] {
            SetTopmostBand(false);
            if (lightkit::ChooseLightColour(this, colour_)) {
                float h = 0, sat = 0, v = 0;
                LIT_MAIN::RgbToHsv(colour_[0], colour_[1], colour_[2], h, sat, v);
                const float hsv[3] = {h, sat, v};
                for (int16_t i = 0; i < 3; ++i) {
                    HSVValue(i).setText(QString::number(rt::CLng(hsv[i])));
                    QSignalBlocker block(&HSVSlider(i));
                    HSVSlider(i).setValue(rt::CLng(hsv[i]));
                }
                // The record takes the chosen colour itself, not one worked out from the rounded
                // numbers in the boxes. A later edit of hue, saturation or value does compute it
                // from the boxes.
                for (int i = 0; i < 3; ++i)
                    Current().record.diffuse[i] = colour_[i];
                PaintSwatch(h, sat);
                RestoreCmd->setEnabled(true);
            }
            SetTopmostBand(true);
            // Runs after a cancelled choice too, and then writes the record as it was.
            ApplyLight(s.CurrentLightEntry);
            QW_MAIN::RedrawAllViews();
        },
        [&](const rt::Error&) {
            SetTopmostBand(true);
            rt::Err.Clear();
        });
}

// Stores the new kind first, since the attenuation and soft shadow controls updated below read it
// from the record. The engine is left alone while showing_ is 0 or the dialog is hidden.
void Lit_MainForm2::LightType_Click() {
    auto& s = L();
    if (s.CurrentLightEntry < 0 || s.CurrentLightEntry >= s.LightEntryCount)
        return;
    LightEntry& e = Current();
    e.changed = 1;
    e.record.kind = LightType->currentIndex();
    UpdateTypeControls();
    if (isVisible() && showing_ == 1) {
        ApplyLight(s.CurrentLightEntry);
        Lit_SetView();
        QW_MAIN::RedrawAllViews();
    }
    updateAttenuationPalam(s.CurrentLightEntry);
    UpdateSoftShadowControl(s.CurrentLightEntry);
    RestoreCmd->setEnabled(true);
}

void Lit_MainForm2::Attenuation_Click() {
    auto& s = L();
    if (s.CurrentLightEntry < 0 || s.CurrentLightEntry >= s.LightEntryCount)
        return;
    LightEntry& e = Current();
    if (e.record.kind == LIT_MAIN::kParallelLight)
        return;
    // Fills in the record's attenuation from the chosen row; a parallel light has returned above
    // and keeps what it had.
    LIT_MAIN::AttenuationOfLevel(attenuation->currentIndex(), e.record.attenuation);
    LIT_MAIN::WriteLight(e.light, e.record, e.name);
    QW_MAIN::RedrawAllViews();
}

// Stores the tick as 1 or 0 and passes it to the engine. Nothing is redrawn, as the shadow belongs
// to rendering. OKCmd_Click calls this itself when the box still has the focus.
void Lit_MainForm2::render_shade_LostFocus() {
    auto& s = L();
    if (s.CurrentLightEntry < 0 || s.CurrentLightEntry >= s.LightEntryCount)
        return;
    Current().renderShadow = render_shade->isChecked() ? 1 : 0;
    ApplyShadeMode(s.CurrentLightEntry);
}

void Lit_MainForm2::SoftShadowCombo_Click() {
    // Applied to the drawing but not stored; OK stores it, while Restore and Cancel go back to the
    // factor found at opening.
    ApplyShadowBlur(0);
    RestoreCmd->setEnabled(true);
    QW_MAIN::RedrawView(3, false);
}

void Lit_MainForm2::SunDirect_Click() {
    SetTopmostBand(false);
    Lit_SunDirect& sun = Lit_SunDirect::Instance();
    // Loaded before it is placed, because centring needs its size. With this dialog at x = 100 and
    // 444 wide, a form 200 wide goes to 100 + 222 - 100 = 222.
    sun.Load();
    sun.move(x() + width() / 2 - sun.width() / 2, y() + height() / 2 - sun.height() / 2);
    sun.ShowModal(this);
}

void Lit_MainForm2::UpdateFallOffCmd_Click() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    // The work is done through the request table with the opened settings key, which has to stay
    // open until the call returns.
    lighting::StartupRequestsTable().Mai_InitializeSpotLightSetting(key);
    Kxi_RegCloseKey(key);
    QW_MAIN::RedrawView(3, false);
}

} // namespace tessaline
