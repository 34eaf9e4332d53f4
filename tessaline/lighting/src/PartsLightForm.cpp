/*
 * Edits the light and the shadow options of the selected part, showing changes in the views as
 * they are made. Execute loads the part through LoadPartsLight into shared state that holds two
 * views of the light: info_ in the part's own coordinates and entry_ in world coordinates, as the
 * engine has it. Handlers update these and call Apply, which writes entry_ to the engine and
 * redraws. OK stores the result with the part, while Cancel writes back saved_ or removes a light
 * created meanwhile. The updating_ flag keeps handlers quiet while code fills the controls.
 */
#include "lighting/PartsLightForm.h"

#include "lighting/LightingState.h"

#include "LightFormKit.h"
#include "lighting/Lit_MainForm2.h"
#include "lighting/Lit_SunDirect.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/PartsState.h"
#include "shapes/MDL_MAIN.h"
#include "lighting/LightingRequests.h"
#include "shell/DialogButtons.h"
#include "shell/FormEvents.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_modes.h"
#include "view/QW_UTIL_vectors.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace tessaline {

namespace {
// This state belongs to the lighting module and not to the form, so Close can still read withUndo_
// after Unload.
PartsLightFormValues& Values() {
    return Lighting().PartsLight;
}
// Numbers of the part's extension blocks: the first is deleted when the light is removed, the
// second when both shadow options are off.
constexpr int32_t kLightBlock = 330, kRenderBlock = 331;

// Runs `f` with the guard set, so the handlers of the controls it writes return at once.
template <class F> void Guarded(bool& guard, F&& f) {
    // The former value is put back, not false, because calls nest: ShowLight runs ShowPosition
    // inside its own guard, and the inner call must not lift the outer one.
    const bool was = guard;
    guard = true;
    f();
    guard = was;
}

void SetChecked(QCheckBox* box, bool on) { box->setChecked(on); }

// The engine's lights in its order.
std::vector<int32_t> EngineLights() {
    std::vector<int32_t> lights;
    char name[512] = {};
    // The index -1 ends the walk, so a scene without lights gives an empty list.
    for (int32_t l = Kxi_GetTopLightIndex(name); l != -1; l = Kxi_GetNextLightIndex(name))
        lights.push_back(l);
    return lights;
}

QString LightName(int32_t light) {
    char buf[512] = {};
    Kxi_GetLightName(light, buf);
    return QString::fromUtf8(buf);
}

// The part's light as the engine holds it (in world coordinates) copied into the dialog's
// entry: its direction, place and angles, and with `spotAngle` its spot angle too.
void TakeWorldLight(bool spotAngle) {
    KxLightRecord world{};
    QString name;
    // If the light cannot be read, the entry keeps the values it had.
    if (!LIT_MAIN::ReadLight(Values().entry_.light, world, name))
        return;
    for (int i = 0; i < 3; ++i) {
        Values().entry_.record.direction[i] = world.direction[i];
        Values().entry_.record.location[i] = world.location[i];
    }
    Values().entry_.record.elevation = world.elevation;
    Values().entry_.record.heading = world.heading;
    if (spotAngle)
        Values().entry_.record.spotAngle = world.spotAngle;
}

void DeleteBlockIfAny(int32_t part, int32_t block) {
    int32_t size = 0;
    // A return of 0 means the part has the block; deletion is tried only then.
    if (Kxi_GetPartsExtendBlockEx(part, block, &size) == 0)
        Kxi_DeletePartsExtendBlockEx(part, block);
}
} // namespace

PartsLightForm::PartsLightForm() : Form(QStringLiteral("PartsLightForm")) {
    setWindowTitle(QStringLiteral("パーツの光源設定"));
}

bool PartsLightForm::VisibleNow() {
    PartsLightForm* f = InstanceIfLoaded();
    return f && f->isVisible();
}

void PartsLightForm::CreateControls() {
    auto* top = new QVBoxLayout(this);
    // The frame comes first because it makes the page widgets, one of which CreateOtherPage fills.
    // ConnectControlEvents has to come last, as it uses controls made by the steps before it.
    CreateLightFrame(top);
    lightkit::CreateColourPage(*this, true, false);
    lightkit::CreatePlacePage(*this, false);
    CreateOtherPage();
    CreateRenderOptionsAndButtons(top);
    ConnectControlEvents();
}

// The light frame: its two checks, the page tabs and the pages.
void PartsLightForm::CreateLightFrame(QBoxLayout* top) {
    using namespace lightkit;
    LightFrame = new QGroupBox(QStringLiteral("　　　　"), this);
    LightFrame->setObjectName(QStringLiteral("LightFrame"));
    auto* lf = new QVBoxLayout(LightFrame);
    auto* checks = new QHBoxLayout;
    HaveLightCheck = new QCheckBox(QStringLiteral("光源を持つ(&G)"), LightFrame);
    HaveLightCheck->setObjectName(QStringLiteral("HaveLightCheck"));
    SwitchCheck = new QCheckBox(QStringLiteral("点灯する(&O)"), LightFrame);
    SwitchCheck->setObjectName(QStringLiteral("SwitchCheck"));
    checks->addWidget(HaveLightCheck);
    checks->addWidget(SwitchCheck);
    lf->addLayout(checks);
    Lit_Tab = CreatePageTabs(LightFrame);
    lf->addWidget(Lit_Tab);
    auto* stack = new QGridLayout;
    // The three pages share one grid cell, and Lit_Tab_Click shows the one that belongs to the
    // current tab.
    for (int16_t i = 0; i < 3; ++i) {
        auto* p = new QWidget(LightFrame);
        PagePicture1.Add(i, p);
        stack->addWidget(p, 0, 0);
    }
    lf->addLayout(stack);
    top->addWidget(LightFrame);
}

// Page 2: the levels lit, attenuation and shadows.
void PartsLightForm::CreateOtherPage() {
    using namespace lightkit;
    QWidget* p2 = &PagePicture1(2);
    auto* g2 = new QGridLayout(p2);
    // The order is the reverse of the stored value: option 0, this level and those below, is
    // effectLayer 1, and option 1, this level only, is effectLayer 0.
    const char16_t* layers[2] = {u"この階層以下に影響(&K)", u"この階層のみ影響(&H)"};
    for (int16_t i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromUtf16(layers[i]), p2);
        EffectLayerOption.Add(i, o);
        g2->addWidget(o, i, 0, 1, 2);
    }
    Label6 = Label(p2, "Label6", QStringLiteral("減衰(&M):"));
    attenuation = new QComboBox(p2);
    attenuation->setObjectName(QStringLiteral("attenuation"));
    // The position in this list is the level, 0 to 3, that Attenuation_Click hands to
    // AttenuationOfLevel.
    for (const char16_t* t : {u"なし", u"減衰(弱)", u"減衰(中)", u"減衰(強)"})
        attenuation->addItem(QString::fromUtf16(t));
    render_shade = new QCheckBox(QStringLiteral("レンダリング時に影を作る(&R)"), p2);
    render_shade->setObjectName(QStringLiteral("render_shade"));
    g2->addWidget(Label6, 2, 0);
    g2->addWidget(attenuation, 2, 1);
    g2->addWidget(render_shade, 3, 0, 1, 2);
}

void PartsLightForm::CreateRenderOptionsAndButtons(QBoxLayout* top) {
    using namespace lightkit;
    RenderOptionFrame = new QGroupBox(QStringLiteral("レンダリング設定"), this);
    RenderOptionFrame->setObjectName(QStringLiteral("RenderOptionFrame"));
    auto* rf = new QVBoxLayout(RenderOptionFrame);
    ShadeOwnCheck = new QCheckBox(QStringLiteral("この形状に影を落とさない(&B)"), RenderOptionFrame);
    ShadeOwnCheck->setObjectName(QStringLiteral("ShadeOwnCheck"));
    ShadeOtherCheck =
        new QCheckBox(QStringLiteral("他の形状に影を落とさない(&A)"), RenderOptionFrame);
    ShadeOtherCheck->setObjectName(QStringLiteral("ShadeOtherCheck"));
    NoteLabel = Label(RenderOptionFrame, "NoteLabel", QStringLiteral("※点光源のみ影響します"));
    rf->addWidget(ShadeOwnCheck);
    rf->addWidget(ShadeOtherCheck);
    rf->addWidget(NoteLabel);
    top->addWidget(RenderOptionFrame);
    auto* buttons = new QHBoxLayout;
    OKCmd = Button(this, "OKCmd", QStringLiteral("OK"));
    CancelCmd = Button(this, "CancelCmd", QStringLiteral("キャンセル"));
    EndButtonRow(*this, buttons, top, OKCmd, CancelCmd, 1);
}

void PartsLightForm::ConnectControlEvents() {
    using namespace lightkit;
    const auto on = EventConnector(this);
    on(HaveLightCheck, &QCheckBox::toggled, "PartsLightForm.HaveLightCheck_Click",
       [this](bool) { HaveLightCheck_Click(); });
    on(SwitchCheck, &QCheckBox::toggled, "PartsLightForm.SwitchCheck_Click",
       [this](bool) { SwitchCheck_Click(); });
    on(LightType, qOverload<int>(&QComboBox::currentIndexChanged), "PartsLightForm.LightType_Click",
       [this](int) { LightType_Click(); });
    // A box left while the dialog closes goes with the dialog's other edits: Cancel has put the
    // light back by then, and OK has taken the box that held the focus.
    const auto OnLeave = [this](QLineEdit* box, const QString& place, std::function<void()> f) {
        lightkit::OnLeave(box, place, [this, f = std::move(f)] {
            if (!closing_)
                f();
        });
    };
    // Indexes 0 to 2 are hue, saturation and value; 3 is the ambient level in per cent.
    for (int16_t i = 0; i < 4; ++i) {
        on(&HSVSlider(i), &QSlider::valueChanged, "PartsLightForm.HSVSlider_Scroll",
           [this, i](int) { HSVSlider_Scroll(i); });
        OnLeave(&HSVValue(i), QStringLiteral("PartsLightForm.HSVValue_LostFocus"),
                [this, i] { HSVValue_LostFocus(i); });
    }
    for (int16_t i = 0; i < 3; ++i)
        OnLeave(&XYZValue(i), QStringLiteral("PartsLightForm.XYZValue_LostFocus"),
                [this, i] { XYZValue_LostFocus(i); });
    OnLeave(DirectionValue, QStringLiteral("PartsLightForm.DirectionValue_LostFocus"),
            [this] { DirectionValue_LostFocus(); });
    OnLeave(ElevationValue, QStringLiteral("PartsLightForm.ElevationValue_LostFocus"),
            [this] { ElevationValue_LostFocus(); });
    OnLeave(AngleValue, QStringLiteral("PartsLightForm.AngleValue_LostFocus"),
            [this] { AngleValue_LostFocus(); });
    on(RefCmd, &QPushButton::clicked, "PartsLightForm.RefCmd_Click", [this] { RefCmd_Click(); });
    // Qt emits activated only for a choice made by the user, so setting the index from code does
    // not come through here.
    on(attenuation, qOverload<int>(&QComboBox::activated), "PartsLightForm.Attenuation_Click",
       [this](int) { Attenuation_Click(); });
    // Switching the choice toggles both buttons, so the handler runs for each of them and ignores
    // the one that was turned off.
    for (int16_t i = 0; i < 2; ++i)
        on(&EffectLayerOption(i), &QRadioButton::toggled,
           "PartsLightForm.EffectLayerOption_Click", [this, i](bool) { EffectLayerOption_Click(i); });
    // This must stay on clicked, which setChecked does not emit: render_shade_LostFocus does not
    // look at updating_, and ShowLight sets the box from code.
    on(render_shade, &QCheckBox::clicked, "PartsLightForm.render_shade_LostFocus",
       [this] { render_shade_LostFocus(); });
    on(ShadeOtherCheck, &QCheckBox::toggled, "PartsLightForm.ShadeOtherCheck_Click",
       [this](bool) { ShadeOtherCheck_Click(); });
    on(ShadeOwnCheck, &QCheckBox::toggled, "PartsLightForm.ShadeOwnCheck_Click",
       [this](bool) { ShadeOwnCheck_Click(); });
    on(Lit_Tab, &QTabBar::currentChanged, "PartsLightForm.Lit_Tab_Click",
       [this](int) { Lit_Tab_Click(); });
    on(SunDirect, &QPushButton::clicked, "PartsLightForm.SunDirect_Click",
       [this] { SunDirect_Click(); });
    on(OKCmd, &QPushButton::clicked, "PartsLightForm.OKCmd_Click", [this] { OKCmd_Click(); });
    on(CancelCmd, &QPushButton::clicked, "PartsLightForm.CancelCmd_Click",
       [this] { CancelCmd_Click(); });
    ConnectDials(this, *this, QStringLiteral("PartsLightForm"),
                 {[this](int16_t dial, float x, float y) { DialPress(dial, x, y); },
                  [this](int16_t dial, float x, float y) { DialMove(dial, x, y); },
                  [this](int16_t) { dragging_ = false; }});
}

void PartsLightForm::Form_Load() {
    // Filling the combo emits currentIndexChanged; unguarded, LightType_Click would take it as the
    // user's choice and overwrite the entry's kind.
    Guarded(updating_, [&] {
        LightType->clear();
        // The order fixes the kind numbers used throughout: 0 parallel, 1 point, 2 spot. ShowLight
        // and LightType_Click use the index as the kind directly.
        for (const char16_t* t : {u"平行光源", u"点光源", u"ｽﾎﾟｯﾄﾗｲﾄ"})
            LightType->addItem(QString::fromUtf16(t));
        LightType->setCurrentIndex(0);
        Lit_Tab->setCurrentIndex(0);
    });
    dialCx_ = DirectionPicture->height() / 2.0f;
    dialCy_ = DirectionPicture->width() / 2.0f;
    // Called directly because setCurrentIndex(0) emits nothing when tab 0 is already current, and
    // the other two pages would then stay visible.
    Lit_Tab_Click();
}

void PartsLightForm::Form_Activate() { RedrawAll(); }

void PartsLightForm::paintEvent(QPaintEvent* event) {
    rt::TrapFatal(QStringLiteral("PartsLightForm.Form_Paint"), [&] { Form_Paint(); });
    Form::paintEvent(event);
}

void PartsLightForm::Form_Paint() {
    // DrawDial notes in drawnFor_ the texts it drew for, so a paint with unchanged boxes has
    // nothing to do. The null test covers a paint before the controls exist.
    if (!ElevationValue || (ElevationValue->text() == drawnFor_[0] &&
                            DirectionValue->text() == drawnFor_[1]))
        return;
    RedrawAll();
}

void PartsLightForm::Form_QueryUnload(int16_t&, int16_t UnloadMode) {
    // Closing by the window's own close box counts as Cancel, so that the light, the undo
    // recording and the command mode are put back.
    if (UnloadMode == vbFormControlMenu)
        CancelCmd_Click();
}

// --- opening --------------------------------------------------------------------------------

void PartsLightForm::Execute(bool withUndo, QWidget* sheet) {
    Load();
    // The form instance may be used again, so flags left over from the last run are cleared; with
    // closing_ still true, the boxes would ignore what is typed.
    updating_ = false;
    closing_ = false;
    Values().withUndo_ = withUndo;
    sheet_ = sheet;
    // Recording starts before LoadPartsLight, which already writes the direction and location to
    // the engine. Close ends or cancels it under the same withUndo_ condition.
    if (withUndo)
        Undo().BeginRecording(29, QStringLiteral("光源設定"),
                              QStringLiteral("パーツ光源設定:PartsLightForm.Execute"));
    // The mode has to be read before it is replaced on the next line; Close gives it back.
    Values().savedMode_ = Shell().CommandMode;
    QW_UICTL::SetCommandMode(CommandMode::LightDialog);
    LoadPartsLight();
    QW_MAIN::RedrawViewsByKind(5);
    if (MainWindowForm::IsLoaded()) {
        // The dialog's lower right corner, frame and all, on the main window's. Until the
        // dialog has a frame of its own it will get one like the main window's.
        const QWidget& main = MainWindowForm::Instance();
        const QRect m = main.frameGeometry();
        const QWidget& framed = isVisible() ? static_cast<const QWidget&>(*this) : main;
        // What the frame adds around the client area. With a main window 1920 wide at x 0, a
        // dialog 300 wide and a frame adding 16, the dialog moves to x 1604.
        const QSize frame = framed.frameGeometry().size() - framed.size();
        move(m.left() + m.width() - width() - frame.width(),
             m.top() + m.height() - height() - frame.height());
    }
    Show(MainWindowForm::IsLoaded() ? &MainWindowForm::Instance() : nullptr);
}

void PartsLightForm::LoadPartsLight() {
    // Here -1 means no light. If saved_.light is still -1 later on, the part had no light when the
    // dialog opened; Cancel and HaveLightCheck_Click depend on that.
    Values().entry_.light = -1;
    Values().saved_.light = -1;
    initialising_ = true;
    part_ = CurrentSelection().SelectedPart;
    if (part_ != -1) {
        ReadPartsLightInfo();
        ReadRenderInfo();
        ShowShadeFlags();
        Values().entry_.light = static_cast<int16_t>(Kxi_GetPartsLightIndex(part_));
        if (Values().entry_.light >= 0) {
            // The order matters: the part's own direction and location are pushed to the engine,
            // ReadLightEntry then reads the resulting world record, and SaveLightState copies the
            // complete entry for Cancel. ShowLight comes after these because it shows the shadow
            // flag held in the entry.
            ApplyDirection();
            ApplyLocation();
            ReadLightEntry();
            SaveLightState();
            ShowLight();
            updateAttenuationPalam();
            Guarded(updating_, [&] { SetChecked(HaveLightCheck, true); });
            EnableControls(true);
        } else {
            Guarded(updating_, [&] { SetChecked(HaveLightCheck, false); });
            EnableControls(false);
        }
    }
    initialising_ = false;
    updating_ = false;
}

void PartsLightForm::ReadPartsLightInfo() {
    Values().info_.version = 2;
    // The version is filled in before the call here, as it is wherever this record is read or
    // written.
    KxExtendLightInfo read{};
    read.version = 2;
    if (Kxi_GetExtendLightInfoEx(part_, &read) == 0) {
        Values().info_ = read;
        return;
    }
    // A part that never had light information starts from a newly added light, which lights;
    // an all-zero record would give a black light.
    Values().info_ = KxExtendLightInfo{};
    // Set again because the line above cleared the whole record.
    Values().info_.version = 2;
    Values().info_.light = LIT_MAIN::NewLightRecord();
    LIT_MAIN::AttenuationOfLevel(1, Values().info_.light.attenuation);
    Values().info_.effectLayer = 1;
    Values().info_.lightSwitch = 1;
}

void PartsLightForm::ReadRenderInfo() {
    // The result of the call below is not tested. The record starts at zero, and a flag outside 0
    // and 1, such as 5 or -1, is turned into 0, which shows as unchecked.
    Values().render_ = KxExtendRenderInfo{};
    Values().render_.version = 1;
    Kxi_GetExtendRenderInfoEx(part_, &Values().render_);
    if (Values().render_.noLightShield < 0 || Values().render_.noLightShield > 1)
        Values().render_.noLightShield = 0;
    if (Values().render_.noDiffuse < 0 || Values().render_.noDiffuse > 1)
        Values().render_.noDiffuse = 0;
}

void PartsLightForm::ShowShadeFlags() {
    Guarded(updating_, [&] {
        SetChecked(ShadeOtherCheck, Values().render_.noLightShield != 0);
        SetChecked(ShadeOwnCheck, Values().render_.noDiffuse != 0);
        // Leaves only the lambda. The colouring below is for developer mode.
        if (!Shell().DeveloperMode)
            return;
        KxExtendRenderInfo up{};
        int32_t other = 0, own = 0;
        // Climbs from the parent until the index turns negative, gathering the flags of the
        // ancestors. The part's own flags are left out, so a coloured check means that the option
        // is set somewhere above.
        for (int32_t p = Kxi_GetParentPartsIndex(part_); p >= 0; p = Kxi_GetParentPartsIndex(p))
            if (Kxi_GetExtendRenderInfoEx(p, &up) == 0) {
                other |= up.noLightShield;
                own |= up.noDiffuse;
            }
        const QString marked = QStringLiteral("background-color: rgb(255, 255, 192);");
        // The empty style sheet takes off the colour left by a part shown earlier.
        ShadeOtherCheck->setStyleSheet(other > 0 ? marked : QString());
        ShadeOwnCheck->setStyleSheet(own > 0 ? marked : QString());
    });
}

void PartsLightForm::ReadLightEntry() {
    // The record is in world coordinates, while info_ stays in the part's own. The on/off switch
    // is asked of the part, the shadow flag of the light.
    LIT_MAIN::ReadLight(Values().entry_.light, Values().entry_.record, Values().entry_.name);
    Values().entry_.lightSwitch = static_cast<int16_t>(Kxi_GetLightPartsSwitch(part_));
    Values().entry_.partLight = 1;
    Values().entry_.renderShadow =
        static_cast<int16_t>(LIT_MAIN::GetRenderShadowFlag(Values().entry_.light));
}

void PartsLightForm::SaveLightState() {
    // Runs only for a light that existed at opening. The effect layer is kept separately because
    // it belongs to info_ and not to the entry.
    Values().saved_ = Values().entry_;
    Values().savedEffectLayer_ = Values().info_.effectLayer;
}

void PartsLightForm::ShowLight() {
    // Without the guard, each control set here would call its handler and write a half-shown light
    // to the engine.
    Guarded(updating_, [&] {
        for (int i = 0; i < 3; ++i)
            Values().colour_[i] = Values().info_.light.diffuse[i];
        float h = 0, s = 0, v = 0;
        LIT_MAIN::RgbToHsv(Values().colour_[0], Values().colour_[1], Values().colour_[2], h, s, v);
        lightkit::PaintSwatch(*colorRect, h, s);
        const float values[3] = {h, s, v};
        for (int16_t i = 0; i < 3; ++i)
            HSVValue(i).setText(QString::number(rt::CLng(values[i])));
        // The ambient level is a fraction shown in per cent: 0.25 appears as 25.
        HSVValue(3).setText(rt::Format(Values().info_.light.ambientLevel * 100));
        // The sliders are set from the box texts, not from the floats, so that both show the same
        // number.
        for (int16_t i = 0; i < 4; ++i)
            HSVSlider(i).setValue(rt::CLng(rt::Val(HSVValue(i).text())));
        LightType->setCurrentIndex(Values().info_.light.kind);
        ShowPosition();
        SwitchCheck->setChecked(Values().info_.lightSwitch != 0);
        EffectLayerOption(Values().info_.effectLayer == 1 ? 0 : 1).setChecked(true);
        render_shade->setChecked(Values().entry_.renderShadow != 0);
    });
    Kxi_SetCurrentLight(Values().entry_.light);
}

void PartsLightForm::EnableControls(bool enabled) {
    // HaveLightCheck is not touched, so the user can still give the part a light while all else is
    // disabled.
    SwitchCheck->setEnabled(enabled);
    Lit_Tab->setEnabled(enabled);
    EnablePages(enabled);
}

void PartsLightForm::EnablePages(bool enabled) {
    // findChildren also goes into nested widgets, so the whole page is switched at once. The
    // exceptions must come afterwards: attenuation stays off for a parallel light, and
    // LayoutByLightType disables what the kind does not use.
    for (int16_t i = 0; i < 3; ++i)
        for (QWidget* w : PagePicture1(i).findChildren<QWidget*>())
            w->setEnabled(enabled);
    attenuation->setEnabled(enabled && LightType->currentIndex() != 0);
    if (enabled)
        LayoutByLightType();
}

// --- light values ---------------------------------------------------------------------------

void PartsLightForm::WriteLight() {
    if (Values().entry_.light < 0)
        return;
    LIT_MAIN::WriteLight(Values().entry_.light, Values().entry_.record, Values().entry_.name);
    Kxi_SortPartsLight(0);
}

void PartsLightForm::Apply() {
    // The whole entry_ record goes to the engine, world direction and location included, so a
    // change made in info_ has to pass through ApplyDirection or ApplyLocation first.
    WriteLight();
    QW_MAIN::RedrawAllViews();
}

void PartsLightForm::ApplyColor(int16_t index) {
    // Ambient is independent of the colour: 25 in the box becomes 0.25. The other indexes read all
    // three boxes, since each RGB component depends on hue, saturation and value together.
    if (index == 3) {
        Values().entry_.record.ambientLevel = static_cast<float>(rt::Val(HSVValue(3).text()) / 100);
        return;
    }
    const float h = MDL_MAIN::StringToFloat(HSVValue(0).text());
    const float s = MDL_MAIN::StringToFloat(HSVValue(1).text());
    const float v = MDL_MAIN::StringToFloat(HSVValue(2).text());
    // If the conversion returns false, the record keeps its former diffuse colour.
    if (LIT_MAIN::HsvToRgb(h, s, v, Values().colour_[0], Values().colour_[1], Values().colour_[2]))
        for (int i = 0; i < 3; ++i)
            Values().entry_.record.diffuse[i] = Values().colour_[i];
    lightkit::PaintSwatch(*colorRect, h, s);
}

void PartsLightForm::updateAttenuationPalam() {
    Guarded(updating_, [&] {
        // A parallel light has no attenuation to choose, so the list shows its first entry and is
        // disabled. Other kinds get the entry that matches the coefficients in the record.
        if (Values().entry_.record.kind == LIT_MAIN::kParallelLight) {
            attenuation->setCurrentIndex(0);
            attenuation->setEnabled(false);
            return;
        }
        attenuation->setEnabled(true);
        attenuation->setCurrentIndex(
            lightkit::AttenuationChoice(Values().entry_.record.attenuation));
    });
}

// --- position and direction -----------------------------------------------------------------

void PartsLightForm::ShowPosition() {
    // Shows the part's own coordinates from info_, not the world ones in the entry.
    Guarded(updating_, [&] {
        for (int16_t i = 0; i < 3; ++i)
            XYZValue(i).setText(rt::Format(Values().info_.light.location[i], Shell().UnitFormat));
        AngleValue->setText(rt::Format(Values().info_.light.spotAngle, QStringLiteral("###0.00")));
        DirectionValue->setText(
            rt::Format(Values().info_.light.heading, QStringLiteral("####0.00")));
        ElevationValue->setText(
            rt::Format(Values().info_.light.elevation, QStringLiteral("####0.00")));
    });
    // Kept as numbers too, because the LostFocus handlers pass them to the input check as the
    // previous value.
    Values().direction_ = Values().info_.light.heading;
    Values().elevation_ = Values().info_.light.elevation;
}

void PartsLightForm::ApplyDirection() {
    // The engine takes the two angles in the part's coordinates and gives back the direction
    // vector. TakeWorldLight then refreshes the entry; without it the next WriteLight would write
    // the old world direction over the new one. Passing false leaves the entry's spot angle alone,
    // as only the direction has changed.
    KxVec3 v{};
    Kxi_SetPartsLightDirection(part_, Values().info_.light.elevation, Values().info_.light.heading,
                               &v);
    Values().info_.light.direction[0] = v.x;
    Values().info_.light.direction[1] = v.y;
    Values().info_.light.direction[2] = v.z;
    TakeWorldLight(false);
}

void PartsLightForm::ApplyLocation() {
    const KxVec3 at{Values().info_.light.location[0], Values().info_.light.location[1],
                    Values().info_.light.location[2]};
    // The local place goes in and the world place is read back into the entry, for the same reason
    // as in ApplyDirection.
    Kxi_SetPartsLightLocation(part_, &at);
    KxLightRecord world{};
    QString name;
    if (LIT_MAIN::ReadLight(Values().entry_.light, world, name))
        for (int i = 0; i < 3; ++i)
            Values().entry_.record.location[i] = world.location[i];
}

void PartsLightForm::LayoutByLightType() {
    // Parallel (0) has the dials and the sun button but no angle or location. Point (1) has a
    // location, with the angle visible but disabled and the dials off. Spot (2) uses the dials,
    // the angle and the location.
    const int kind = LightType->currentIndex();
    EnableDials(kind != 1);
    const bool parallel = kind == 0;
    ShowAngleField(!parallel);
    ShowLocationFields(!parallel);
    if (!parallel) {
        EnableAngleField(kind == 2);
        EnableLocationFields(true);
    }
    SunDirect->setVisible(parallel);
    if (kind != 1)
        RedrawAll();
}

void PartsLightForm::ShowAngleField(bool shown) {
    AngleLabel->setVisible(shown);
    AngleValue->setVisible(shown);
}

void PartsLightForm::EnableAngleField(bool enabled) {
    AngleLabel->setEnabled(enabled);
    AngleValue->setEnabled(enabled);
}

void PartsLightForm::ShowLocationFields(bool shown) {
    LocationLabel->setVisible(shown);
    for (int16_t i = 0; i < 3; ++i) {
        XYZLabel(i).setVisible(shown);
        XYZValue(i).setVisible(shown);
    }
}

void PartsLightForm::EnableLocationFields(bool enabled) {
    LocationLabel->setEnabled(enabled);
    for (int16_t i = 0; i < 3; ++i) {
        XYZLabel(i).setEnabled(enabled);
        XYZValue(i).setEnabled(enabled);
    }
}

void PartsLightForm::EnableDials(bool enabled) {
    if (enabled) {
        RedrawAll();
    } else {
        DrawDial(0, 0);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{ElevationLabel, ElevationValue,
                                                      ElevationPicture, DirectionLabel,
                                                      DirectionValue, DirectionPicture})
        w->setEnabled(enabled);
}

void PartsLightForm::DrawDial(int16_t dial, float angle) {
    // Dial 1 is the elevation; other numbers use the direction box and picture.
    QLineEdit& box = dial == 1 ? *ElevationValue : *DirectionValue;
    Guarded(updating_, [&] {
        lightkit::DrawDial(dial == 1 ? *ElevationPicture : *DirectionPicture, box, dial, dialCx_,
                           dialCy_, angle);
    });
    // Read after drawing, because the drawing also writes the angle into the box. Slot 0 holds the
    // elevation and slot 1 the direction, in the order Form_Paint compares them.
    drawnFor_[dial == 1 ? 0 : 1] = box.text();
}

void PartsLightForm::RedrawAll() {
    DrawDial(1, MDL_MAIN::StringToFloat(ElevationValue->text()));
    DrawDial(2, MDL_MAIN::StringToFloat(DirectionValue->text()));
}

void PartsLightForm::MoveLight(int16_t pane, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (Values().entry_.light < 0)
        return;
    KxVec3 p1{}, p2{};
    // Both mouse points are converted to scene coordinates of the same pane, and the engine moves
    // the light from one to the other. The part's local offset is then recalculated, but info_ and
    // the boxes stay behind until UpdateMovedLight.
    Kxi_GetVirtualCoordinates(pane, float(x1), float(y1), &p1);
    Kxi_GetVirtualCoordinates(pane, float(x2), float(y2), &p2);
    Kxi_MoveLight(pane, Values().entry_.light, &p1, &p2);
    Kxi_CalcPartsLightOffsetLocal(part_);
    QW_MAIN::RedrawViewsByKind(pane);
}

void PartsLightForm::UpdateMovedLight() {
    if (Values().entry_.light < 0)
        return;
    if (part_ >= 0) {
        // Works the opposite way to ApplyDirection: the engine already has the moved light, so its
        // place and direction are read back in the part's coordinates, and the heading and
        // elevation are derived from the vector.
        Kxi_CalcPartsLightOffsetLocal(part_);
        KxVec3 at{}, v{};
        Kxi_GetPartsLightLocation(part_, &at);
        Kxi_GetPartsLightDirection(part_, &v);
        double heading = 0, elevation = 0;
        QW_UTIL::DirectionToAngles(QW_UTIL::FromKx(v), heading, elevation);
        Values().info_.light.location[0] = at.x;
        Values().info_.light.location[1] = at.y;
        Values().info_.light.location[2] = at.z;
        Values().info_.light.direction[0] = v.x;
        Values().info_.light.direction[1] = v.y;
        Values().info_.light.direction[2] = v.z;
        Values().info_.light.heading = static_cast<float>(heading);
        Values().info_.light.elevation = static_cast<float>(elevation);
        ShowPosition();
    }
    // Here the spot angle is taken over as well, so the entry matches the engine's light.
    TakeWorldLight(true);
}

void PartsLightForm::DialPress(int16_t dial, float x, float y) {
    // Set before the call, since DialMove ignores movement without a press. The press itself thus
    // already turns the dial to that point.
    dragging_ = true;
    DialMove(dial, x, y);
}

void PartsLightForm::DialMove(int16_t dial, float x, float y) {
    float a = 0;
    if (!dragging_ || !lightkit::DialAngleAt(dial, dialCx_, dialCy_, x, y, a))
        return;
    if (dial == 2) {
        DrawDial(2, a);
        Values().direction_ = a;
        Values().info_.light.heading = a;
    } else {
        DrawDial(1, a);
        Values().elevation_ = a;
        // Read back from the box that DrawDial has just filled, so the stored elevation is the
        // number shown and not the raw angle.
        Values().info_.light.elevation = MDL_MAIN::StringToFloat(ElevationValue->text());
    }
    // ApplyDirection has to come first: it brings the new direction into entry_, which Apply then
    // writes.
    ApplyDirection();
    Apply();
}

// --- control events -------------------------------------------------------------------------

void PartsLightForm::HaveLightCheck_Click() {
    // Loading ticks or clears this box from code; only a change by the user may create a light or
    // switch one off.
    if (initialising_ || updating_)
        return;
    if (HaveLightCheck->isChecked()) {
        if (EnsurePartsLight()) {
            EnableControls(true);
            ShowLight();
            SwitchCheck->setChecked(true);
            // Called directly as well, because setChecked emits nothing if the box was already
            // ticked, and the engine's light would then not be switched on.
            SwitchCheck_Click();
            // For a part that came without a light, both shadow options are turned on as a
            // default. Their toggled handlers put the values into render_.
            if (Values().saved_.light == -1) {
                ShadeOwnCheck->setChecked(true);
                ShadeOtherCheck->setChecked(true);
            }
        } else {
            EnableControls(false);
        }
        return;
    }
    // The light is only switched off here, not deleted. Ticking the box again finds it through
    // EnsurePartsLight, and only OK removes it.
    EnableControls(false);
    Kxi_SetCurrentLight(-1);
    SwitchCheck->setChecked(false);
    SwitchCheck_Click();
}

bool PartsLightForm::EnsurePartsLight() {
    if (part_ < 0)
        return false;
    // An existing light is kept as it is. A new one is created from info_, then goes through the
    // same steps as in LoadPartsLight so that the entry holds its world record.
    if (Kxi_GetPartsLightIndex(part_) < 0) {
        LIT_MAIN::CreatePartsLight(part_, Values().info_);
        const int32_t light = Kxi_GetPartsLightIndex(part_);
        if (light >= 0) {
            Values().entry_.light = static_cast<int16_t>(light);
            ApplyDirection();
            ApplyLocation();
            ReadLightEntry();
            if (Values().saved_.light == -1) {
                // The hook is optional, so it is tested before the call. The name is read from the
                // engine after it has run.
                if (lighting::ChannelRequestsTable().QueryLightPartsTable)
                    lighting::ChannelRequestsTable().QueryLightPartsTable(part_);
                Values().entry_.name = LightName(light);
            }
        }
    }
    const int32_t light = Kxi_GetPartsLightIndex(part_);
    Kxi_SetCurrentLight(light);
    return light >= 0;
}

void PartsLightForm::SwitchCheck_Click() {
    if (updating_ || Values().entry_.light < 0)
        return;
    Values().entry_.lightSwitch = SwitchCheck->isChecked() ? 1 : 0;
    // Takes effect in the engine at once. info_ receives the switch only on OK, in
    // WritePartsLightInfo.
    LIT_MAIN::SwitchLight(Values().entry_.light, Values().entry_.lightSwitch, true);
    QW_MAIN::RedrawViewsByKind(5);
}

void PartsLightForm::LightType_Click() {
    if (updating_)
        return;
    Values().entry_.record.kind = LightType->currentIndex();
    LayoutByLightType();
    // While the form is not yet on screen, the kind is noted in the entry but nothing is written
    // or redrawn.
    if (isVisible() && Loaded())
        Apply();
    updateAttenuationPalam();
}

void PartsLightForm::HSVSlider_Scroll(int16_t index) {
    // HSVValue_LostFocus moves the slider under the guard, and this return keeps that from
    // applying the colour a second time.
    if (updating_)
        return;
    // The box is filled first because ApplyColor reads the boxes, never the sliders.
    HSVValue(index).setText(QString::number(HSVSlider(index).value()));
    ApplyColor(index);
    Apply();
}

void PartsLightForm::HSVValue_LostFocus(int16_t index) {
    const int32_t value = lightkit::ReadColourBox(*this, index);
    Guarded(updating_, [&] {
        HSVValue(index).setText(QString::number(value));
        HSVSlider(index).setValue(value);
    });
    ApplyColor(index);
    Apply();
}

void PartsLightForm::RefCmd_Click() {
    rt::TrapAndReport(
        [&] {
            if (lightkit::ChooseLightColour(this, Values().colour_)) {
                // The record gets the chosen colour exactly, while the boxes show it rounded.
                // Leaving a hue, saturation or value box later recalculates the colour from the
                // rounded numbers.
                for (int i = 0; i < 3; ++i)
                    Values().entry_.record.diffuse[i] = Values().colour_[i];
                float h = 0, s = 0, v = 0;
                LIT_MAIN::RgbToHsv(Values().colour_[0], Values().colour_[1], Values().colour_[2], h,
                                   s, v);
                const float hsv[3] = {h, s, v};
                Guarded(updating_, [&] {
                    for (int16_t i = 0; i < 3; ++i) {
                        HSVValue(i).setText(QString::number(rt::CLng(hsv[i])));
                        HSVSlider(i).setValue(rt::CLng(hsv[i]));
                    }
                });
                lightkit::PaintSwatch(*colorRect, h, s);
            }
            Apply();
        },
        [](const rt::Error&) { rt::Err.Clear(); });
}

void PartsLightForm::Attenuation_Click() {
    if (updating_ || Values().entry_.record.kind == 0)
        return;
    const int index = attenuation->currentIndex();
    // A combo without a selection gives -1, which leaves the coefficients as they are.
    if (index >= 0 && index <= 3)
        LIT_MAIN::AttenuationOfLevel(index, Values().entry_.record.attenuation);
    Apply();
}

void PartsLightForm::EffectLayerOption_Click(int16_t index) {
    if (initialising_ || updating_ || !EffectLayerOption(index).isChecked())
        return;
    Values().info_.effectLayer = index == 0 ? 1 : 0;
    // Goes to the engine at once, so Cancel has to put savedEffectLayer_ back.
    Kxi_SetPartsLightEffectLayer(part_, Values().info_.effectLayer);
    QW_MAIN::RedrawView(3, false);
}

void PartsLightForm::render_shade_LostFocus() {
    // Only noted here; OKCmd_Click passes it to the engine through SetLightShadeMode.
    Values().entry_.renderShadow = render_shade->isChecked() ? 1 : 0;
}

void PartsLightForm::ShadeOtherCheck_Click() {
    // Kept in render_ until OK runs WriteRenderInfo, so Cancel has nothing to put back for the two
    // shadow options.
    if (!updating_)
        Values().render_.noLightShield = ShadeOtherCheck->isChecked() ? 1 : 0;
}

void PartsLightForm::ShadeOwnCheck_Click() {
    if (!updating_)
        Values().render_.noDiffuse = ShadeOwnCheck->isChecked() ? 1 : 0;
}

void PartsLightForm::Lit_Tab_Click() {
    const int page = Lit_Tab->currentIndex();
    for (int16_t i = 0; i < 3; ++i)
        PagePicture1(i).setVisible(i == page);
    // Page 1 has the dials, which are drawn again from the box texts when it appears.
    if (page == 1)
        RedrawAll();
}

void PartsLightForm::DirectionValue_LostFocus() {
    float previous = Values().direction_, minimum = -1e10f, maximum = 1e10f;
    QString format = QStringLiteral("####0.00");
    uint32_t owner = 0;
    QW_MAIN::CheckSingleInput(*DirectionValue, previous, minimum, maximum, format, owner);
    // The limits given to the check are practically open; the heading is brought into range here
    // instead. DrawDial then puts the resulting number back into the box.
    const float a = Lit_MainForm2_::WrapHeading(MDL_MAIN::StringToFloat(DirectionValue->text()));
    DrawDial(2, a);
    Values().direction_ = a;
    Values().info_.light.heading = a;
    ApplyDirection();
    Apply();
}

void PartsLightForm::ElevationValue_LostFocus() {
    float previous = Values().elevation_, minimum = -1e10f, maximum = 1e10f;
    QString format = QStringLiteral("####0.00");
    uint32_t owner = 0;
    QW_MAIN::CheckSingleInput(*ElevationValue, previous, minimum, maximum, format, owner);
    // An elevation beyond straight up or down is cut to the limit: 120 becomes 90.
    const float a = std::clamp(MDL_MAIN::StringToFloat(ElevationValue->text()), -90.0f, 90.0f);
    DrawDial(1, a);
    Values().elevation_ = a;
    Values().info_.light.elevation = a;
    ApplyDirection();
    Apply();
}

void PartsLightForm::AngleValue_LostFocus() {
    // Text that is no number counts as 0, and the next line limits the rest, so 95 becomes 90.
    float a = rt::IsNumeric(AngleValue->text()) ? MDL_MAIN::StringToFloat(AngleValue->text()) : 0;
    a = std::clamp(a, 0.0f, 90.0f);
    AngleValue->setText(rt::Format(a, QStringLiteral("###0.00")));
    // Stored in both records: Apply writes the entry to the engine, and ShowPosition shows the
    // value from info_.
    Values().entry_.record.spotAngle = a;
    Values().info_.light.spotAngle = a;
    Apply();
}

void PartsLightForm::XYZValue_LostFocus(int16_t index) {
    // The index is 0 to 2 for x, y and z in the part's coordinates. ApplyLocation turns the result
    // into the world place that Apply writes.
    float previous = Values().info_.light.location[index], minimum = -1e10f, maximum = 1e10f;
    QString format = Shell().UnitFormat;
    uint32_t owner = 0;
    Values().info_.light.location[index] =
        QW_MAIN::CheckSingleInput(XYZValue(index), previous, minimum, maximum, format, owner);
    ApplyLocation();
    Apply();
}

void PartsLightForm::SunDirect_Click() {
    if (updating_)
        return;
    Lit_SunDirect& sun = Lit_SunDirect::Instance();
    // Loaded before the move, so that its size is known. At x 100 and 400 wide, this form puts a
    // 273 wide sun dialog at 100 + 200 - 136 = 164.
    sun.Load();
    sun.move(x() + width() / 2 - sun.width() / 2, y() + height() / 2 - sun.height() / 2);
    float dir = 0, ele = 0;
    // Only -1 means OK; after Cancel the angles handed back are not a new choice.
    if (Lit_SunDirect::Execute(dir, ele) != -1)
        return;
    SetDirection(dir);
    SetElevation(ele);
}

// The angle as if typed into its box and the box left.
void PartsLightForm::SetDirection(float angle) {
    DirectionValue->setText(rt::Format(angle));
    DirectionValue_LostFocus();
}

void PartsLightForm::SetElevation(float angle) {
    ElevationValue->setText(rt::Format(angle));
    ElevationValue_LostFocus();
}

// --- closing --------------------------------------------------------------------------------

void PartsLightForm::WriteRenderInfo() {
    // With both options off the block is deleted, so the part does not carry a record that says
    // nothing.
    if (Values().render_.noLightShield == 0 && Values().render_.noDiffuse == 0) {
        DeleteBlockIfAny(part_, kRenderBlock);
        return;
    }
    Values().render_.version = 1;
    Kxi_SetExtendRenderInfoEx(part_, &Values().render_);
}

void PartsLightForm::WritePartsLightInfo() {
    Values().info_.version = 2;
    const KxLightRecord& r = Values().entry_.record;
    // Only values that do not depend on coordinates are copied from the entry. Direction,
    // location, heading and elevation must stay as info_ has them, because the entry's are world
    // values and the part stores its own.
    for (int i = 0; i < 3; ++i) {
        Values().info_.light.diffuse[i] = r.diffuse[i];
        Values().info_.light.ambient[i] = r.ambient[i];
        Values().info_.light.attenuation[i] = r.attenuation[i];
    }
    Values().info_.light.ambientLevel = r.ambientLevel;
    Values().info_.light.reserved = r.reserved;
    Values().info_.light.spotAngle = r.spotAngle;
    Values().info_.light.kind = r.kind;
    Values().info_.lightSwitch = Values().entry_.lightSwitch;
    Values().info_.renderShadow = Values().entry_.renderShadow;
    Kxi_SetExtendLightInfoEx(part_, &Values().info_);
}

void PartsLightForm::RemovePartsLight() {
    if (Values().entry_.light < 0)
        return;
    int32_t part = part_;
    // Taken before the deletion, as the removed lights can be found only by comparison: 2, 5, 7
    // before and 2, 7 after means that node 5 goes.
    const std::vector<int32_t> before = EngineLights();
    LIT_MAIN::DeletePartsLights(part);
    // The parts tree lists every light: those taken away (the part's and those of the parts
    // below it) leave it too.
    if (Parts().TreeWindowOpen) {
        const std::vector<int32_t> after = EngineLights();
        for (const int32_t light : before)
            if (std::find(after.begin(), after.end(), light) == after.end()) {
                int16_t node = static_cast<int16_t>(light);
                LEV_PRT::RemoveLightNodes(node);
            }
    }
    // Marks the entry as having no light, so later writes and switches return at once.
    Values().entry_.light = -1;
}

void PartsLightForm::Close(bool ok) {
    // Sheet and mode are copied before Unload. The QPointer turns null if the sheet is destroyed
    // meanwhile, and the test below then skips it.
    QPointer<QWidget> sheet = sheet_;
    const CommandMode mode = Values().savedMode_;
    // OK gives the command mode back while the dialog is still there, Cancel once it is gone.
    if (ok)
        QW_UICTL::SetCommandMode(mode);
    Unload();
    if (!ok)
        QW_UICTL::SetCommandMode(mode);
    Kxi_SetCurrentLight(-1);
    QW_MAIN::RedrawViewsByKind(5);
    // The sheet is shown again only when the dialog ran without its own undo recording.
    if (Values().withUndo_) {
        if (ok)
            Undo().EndRecording();
        else
            Undo().CancelRecording();
    } else if (sheet) {
        sheet->show();
    }
}

void PartsLightForm::OKCmd_Click() {
    // OK pressed by Enter, the default button, leaves the focus in a box: the box is taken as if
    // left.
    if (QWidget* focused = focusWidget(); focused && qobject_cast<QLineEdit*>(focused))
        focused->clearFocus();
    // Set only after the focus has been cleared: with closing_ already true, the box's handler
    // would return without taking the typed value.
    closing_ = true;
    if (part_ >= 0) {
        // Written whether or not the part has a light, since the shadow options concern the part
        // itself.
        WriteRenderInfo();
        // If the box is ticked but no light could be created, neither branch runs and the part's
        // light information stays as it was.
        if (Values().entry_.light >= 0 && HaveLightCheck->isChecked()) {
            // WriteLight writes the name along with the record, so the engine's current name is
            // fetched first; otherwise a name changed since loading would be overwritten.
            Values().entry_.name = LightName(Values().entry_.light);
            WriteLight();
            Kxi_SetPartsLightEffectLayer(part_, Values().info_.effectLayer);
            WritePartsLightInfo();
            LIT_MAIN::SwitchLight(Values().entry_.light, Values().entry_.lightSwitch, true);
            Kxi_SetLightCalcModeForRayTrace(Values().entry_.light, 0);
            LIT_MAIN::SetLightShadeMode(Values().entry_.light, Values().entry_.record.kind,
                                        Values().entry_.renderShadow);
        } else if (!HaveLightCheck->isChecked()) {
            RemovePartsLight();
            KxExtendLightInfo held{};
            held.version = 2;
            if (Kxi_GetExtendLightInfoEx(part_, &held) == 0)
                Kxi_DeletePartsExtendBlockEx(part_, kLightBlock);
            else
                DeleteBlockIfAny(part_, kLightBlock);
        }
    }
    Close(true);
    MarkModified();
}

void PartsLightForm::CancelCmd_Click() {
    // A value typed and not yet taken is thrown away with the dialog, unchecked.
    closing_ = true;
    if (Values().entry_.light >= 0) {
        // A light that existed at opening gets its saved record, effect layer and switch back. It
        // is still there even if the box was cleared, since only OK deletes it. Without a saved
        // light, the present one was created in this dialog and is removed.
        if (Values().saved_.light >= 0) {
            LIT_MAIN::WriteLight(Values().saved_.light, Values().saved_.record,
                                 Values().saved_.name);
            Kxi_SetPartsLightEffectLayer(part_, Values().savedEffectLayer_);
            LIT_MAIN::SwitchLight(Values().entry_.light, Values().saved_.lightSwitch, true);
        } else {
            RemovePartsLight();
        }
    }
    Close(false);
}

// This and the two accessors below return references into the shared state, so a caller sees later
// edits and must copy what it wants to keep.
const LightEntry& PartsLightForm::CurrentEntry() const {
    return Values().entry_;
}
const KxExtendLightInfo& PartsLightForm::Information() const {
    return Values().info_;
}
const KxExtendRenderInfo& PartsLightForm::RenderInformation() const {
    return Values().render_;
}

} // namespace tessaline
