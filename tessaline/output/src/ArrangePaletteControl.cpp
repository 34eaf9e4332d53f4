/*
 * Builds the arrangement palette, keeps its settings and runs the picture effects on the
 * perspective view. The constructor loads the effect table from arrange.ini, creates the controls
 * and connects them; InitConrol then shows the stored settings. Control events write into Size,
 * which holds the output size, and into the art, outline and contrast fields, while updating_
 * keeps changes made by the code from being handled as input. The start button reads the controls
 * back, builds a list of effects from the loaded table, writes a bitmap in the work folder and
 * opens it in the preview. The free functions at the end let the main window show the palette and
 * reach its recalculation flag.
 */
#include "output/ArrangePaletteControl.h"

#include "output/ILPreviewDialog.h"
#include "parts/ActionView.h"
#include "parts/CurrentSelection.h"
#include "parts/MainWindow_levels.h"
#include "shapes/MenuItemStates.h"
#include "shapes/Mdl_Forms.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/app_log.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/pictures.h"
#include "shell/qw_main/settings.h"
#include "ui/PictureButton.h"
#include "ui/QW_UICTL.h"
#include "ui/SliderControl.h"
#include "view/ViewPanes.h"
#include "view/qw_main/redraw.h"

#include <controls/CMB3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_screen.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>

namespace tessaline {

namespace {
// The folder is joined on without a separator, so ProgramDir() has to end with one.
QString Bitmap(const QString& relative) {
    return KxRegist().ProgramDir() + QStringLiteral("bitmap/") + relative;
}
// Colours are held with red in the lowest byte, the reverse of a style sheet's order, so the bytes
// are taken from the bottom up. 0x00FF8005 gives "#0580ff"; the padding to two digits keeps the 05
// from shrinking to a single digit.
QString Css(int32_t bgr) {
    return QStringLiteral("#%1%2%3")
        .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}
// The file names are relative to bitmap/palette. The disabled picture is optional: with nullptr
// SetDisableBitmap is not called at all. The pictures and the two-state mode are set before
// InitControl.
PictureButton* Button(QWidget* parent, const QString& name, QRect at, bool twoState,
                      const char* normal, const char* down, const char* disabled = nullptr) {
    auto* b = new PictureButton(parent);
    b->setObjectName(name);
    b->setGeometry(at);
    b->SetTwoState(twoState);
    b->SetNormalBitmap(Bitmap(QStringLiteral("palette/") + QString::fromLatin1(normal)));
    b->SetDownBitmap(Bitmap(QStringLiteral("palette/") + QString::fromLatin1(down)));
    if (disabled)
        b->SetDisableBitmap(Bitmap(QStringLiteral("palette/") + QString::fromLatin1(disabled)));
    b->InitControl();
    return b;
}
// Track and thumb are base names without an extension: ".bmp" gives picture 0 and "d.bmp" picture
// 1, so both files have to exist under bitmap/palette for a name passed here. Small and large
// steps are both 1, so a keyboard or track step moves by one level.
SliderControl* Slider(QWidget* parent, const QString& name, QRect at, int32_t min, int32_t max,
                      const char* track, const char* thumb, const QStringList& tips,
                      const QString& caption) {
    auto* s = new SliderControl(parent);
    s->setObjectName(name);
    s->SetCaption(caption);
    s->setGeometry(at);
    s->setMin(min);
    s->setMax(max);
    s->SetSmallChange(1);
    s->SetLargeChange(1);
    s->SetBackColor(qRgb(228, 228, 228));
    s->SetTickStyle(3);
    const QString t = QString::fromLatin1(track);
    s->SetBackBitmap(0, Bitmap(QStringLiteral("palette/") + t + QStringLiteral(".bmp")));
    s->SetBackBitmap(1, Bitmap(QStringLiteral("palette/") + t + QStringLiteral("d.bmp")));
    const QString h = QString::fromLatin1(thumb);
    s->SetThumbBitmap(0, Bitmap(QStringLiteral("palette/") + h + QStringLiteral(".bmp")));
    s->SetThumbBitmap(1, Bitmap(QStringLiteral("palette/") + h + QStringLiteral("d.bmp")));
    s->SetToolTipText(tips, int32_t(tips.size()));
    s->InitControl();
    return s;
}
controls::CMB3DCR3* List(QWidget* parent, const QString& name, QRect at) {
    auto* c = new controls::CMB3DCR3(parent, name);
    c->setGeometry(at);
    c->SetPictures(Bitmap(QStringLiteral("cmb_def.bmp")), Bitmap(QStringLiteral("cmb_dwn.bmp")),
                   Bitmap(QStringLiteral("cmb_dis.bmp")));
    return c;
}
QLineEdit* Text(QWidget* parent, const QString& name, QRect at) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setGeometry(at);
    t->setAlignment(Qt::AlignRight);
    return t;
}
QStringList LevelTips() {
    return {QStringLiteral("なし"), QStringLiteral("弱"), QStringLiteral("中"), QStringLiteral("強")};
}
// Builds eleven tips for -5 to +5, in the order of a slider's positions 0 to 10. A negative number
// brings its own sign, a positive one gets its plus here: position 2 reads "暗い(-3)", position 5
// "標準" and position 8 "明るい(+3)" for the brightness slider.
QStringList SignedTips(const QString& minus, const QString& plus) {
    QStringList t;
    for (int i = -5; i <= 5; ++i)
        t << (i < 0   ? minus + QStringLiteral("(%1)").arg(i)
              : i == 0 ? QStringLiteral("標準")
                       : plus + QStringLiteral("(+%1)").arg(i));
    return t;
}
// A missing picture leaves the box plain.
void SetBoxPicture(PictureBox& box, const QString& path) {
    const QPixmap picture = QW_MAIN::LoadPictureIfExists(path);
    if (picture.isNull())
        return;
    // The box is emptied first because the picture is drawn unscaled from the top left corner, and
    // a smaller one would otherwise leave the earlier contents around it. The painter is ended
    // before the repaint is requested, so the image is no longer being painted on when the box
    // draws it.
    box.Cls();
    QPainter p(&box.Image());
    p.drawPixmap(0, 0, picture);
    p.end();
    box.update();
}
// A caption drawn as a picture beside its option button or check box; a click on it acts
// on the control.
PictureBox* CaptionPicture(QWidget* parent, const QString& name, const QString& caption,
                           const QRect& at, int32_t back, int32_t text) {
    auto* box = new PictureBox(parent);
    box->setObjectName(name);
    box->setGeometry(at);
    box->setAccessibleName(caption);
    box->SetBackColor(back);
    // The words are painted into the box's image once, with the colours passed in, and are not
    // redrawn by a later change of the palette's colours. The accessible name carries the same
    // words for screen readers.
    QPainter p(&box->Image());
    QFont f = p.font();
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(rt::ToQColor(text));
    p.drawText(box->Image().rect(), Qt::AlignLeft | Qt::AlignVCenter, caption);
    p.end();
    return box;
}
int32_t ValueOf(const QLineEdit* box) {
    return rt::CLng(rt::Val(box->text()));
}
// The palette's settings live for the session only: loading or saving them opens the
// environment key and closes it again, and reads or writes nothing.
void OpenAndCloseSettingsKey() {
    Kxi_RegCloseKey(Kxi_RegOpenKey("Environment"));
}
} // namespace

// The order matters: the colours have to be set before CreateSizeControls, which paints them into
// the caption pictures, and the controls have to exist before PaintColoursAndCaptions and
// ConnectControlEvents touch them. The screen size is taken once here and remains the limit that
// UpdatePixelSize compares with. The settings themselves reach the controls later, through
// InitConrol.
ArrangePaletteControl::ArrangePaletteControl(QWidget* parent)
    : QWidget(parent), ArtEffectBtn(QStringLiteral("ArtEffectBtn")),
      ArtEffectSlider(QStringLiteral("ArtEffectSlider")),
      ContrastSlider(QStringLiteral("ContrastSlider")),
      OpenGLMsgLabel(QStringLiteral("OpenGLMsgLabel")), SizeBase(QStringLiteral("SizeBase")),
      SizeOptionCombo(QStringLiteral("SizeOptionCombo")),
      OrientationOption(QStringLiteral("OrientationOption")),
      OrientationImage(QStringLiteral("OrientationImage")),
      MarginText(QStringLiteral("MarginText")) {
    setObjectName(QStringLiteral("ArrangePalette"));
    ArtType = 0;
    const QSize screen = rt::ScreenSize();
    screenW_ = screen.width();
    screenH_ = screen.height();
    LoadArrangeIni(KxRegist().ProgramDir() + QStringLiteral("Arrange/arrange.ini"));
    textColor_ = 0xFFFFFF;
    backColor_ = 0x585858;
    // The desktop's background of text a user may type into.
    textEnableColor_ = rt::FromQColor(QGuiApplication::palette().color(QPalette::Base));
    textDisableColor_ = 0x9C9C9C;

    CreateEffectControls();
    CreateSizeControls();
    PaintColoursAndCaptions();

    ConnectControlEvents();
}

// The art effect buttons and sliders, the outline, line colour and contrast, the start button.
void ArrangePaletteControl::CreateEffectControls() {
    PaletteBase = new PictureBox(this);
    PaletteBase->setObjectName(QStringLiteral("PaletteBase"));
    PaletteBase->setGeometry(0, 0, 1004, 110);
    const char* art[3][2] = {{"Arrenogu_0.bmp", "Arrenogu_1.bmp"},
                             {"Arriroen_0.bmp", "Arriroen_1.bmp"},
                             {"Arrtenbyo_0.bmp", "Arrtenbyo_1.bmp"}};
    const char* tracks[3] = {"Arrsldbase_enogu", "Arrsldbase_iroen", "Arrsldbase_tenbyo"};
    const char* thumbs[3] = {"Arrslider_u", "Arrslider_m", "Arrslider_b"};
    // The pictures show a palette, a pencil and dots, and no words: the tip names each effect.
    const char16_t* effects[3] = {u"絵の具", u"色鉛筆", u"点描"};
    // The three effects sit in rows 28 pixels apart, so the buttons start at y 24, 52 and 80 and
    // their sliders at 32, 60 and 88. The index is shared by button, slider and ArtLevel, and
    // ArtType is that index plus 1, with 0 for no effect. That is why these sliders start at 1:
    // switching an effect off is done by its button, not by its strength.
    for (int16_t i = 0; i < 3; ++i) {
        PictureButton* effect = Button(this, QStringLiteral("ArtEffectBtn(%1)").arg(i),
                                       {152, 24 + 28 * i, 88, 26}, true, art[i][0], art[i][1]);
        effect->setToolTip(QString::fromUtf16(effects[i]));
        effect->setAccessibleName(effect->toolTip());
        ArtEffectBtn.Add(i, effect);
        ArtEffectSlider.Add(i, Slider(this, QStringLiteral("ArtEffectSlider(%1)").arg(i),
                                      {249, 32 + 28 * i, 46, 15}, 1, 3, tracks[i], thumbs[i],
                                      LevelTips(),
                                      QString::fromUtf16(effects[i]) + QStringLiteral("の強さ")));
    }
    // Unlike the art sliders this one has no button beside it, so its range starts at 0, which
    // UpdateSelectedArrange takes as no outline.
    OutlineSlider = Slider(this, QStringLiteral("OutlineSlider"), {373, 32, 66, 15}, 0, 3,
                           "Arrsldbase_rinkaku", "Arrslider_u", LevelTips(), QStringLiteral("輪郭線"));
    colorRect = new PictureBox(this);
    colorRect->setObjectName(QStringLiteral("colorRect"));
    colorRect->setGeometry(474, 11, 30, 15);
    RefCmd = Button(this, QStringLiteral("RefCmd"), {448, 29, 55, 19}, false, "Arrcolpal_0.bmp",
                    "Arrcolpal_1.bmp");
    // This button's caption and the start button's are drawn on the palette beside them.
    RefCmd->setAccessibleName(QStringLiteral("線の色"));
    // Both contrast sliders run from 0 to 10 with the neutral setting in the middle. The stored
    // level is the position minus 5, so position 7 is +2 and position 5 is 0. ShowSettings adds
    // the 5 back; the two offsets have to change together.
    ContrastSlider.Add(0, Slider(this, QStringLiteral("ContrastSlider(0)"), {388, 60, 99, 15}, 0,
                                 10, "Arrsldbase_bright", "Arrslider_m",
                                 SignedTips(QStringLiteral("暗い"), QStringLiteral("明るい")),
                                 QStringLiteral("明るさ")));
    ContrastSlider.Add(1, Slider(this, QStringLiteral("ContrastSlider(1)"), {388, 88, 99, 15}, 0,
                                 10, "Arrsldbase_cont", "Arrslider_b",
                                 SignedTips(QStringLiteral("弱い"), QStringLiteral("強い")),
                                 QStringLiteral("コントラスト")));
    ArrangeStartBtn = Button(this, QStringLiteral("ArrangeStartBtn"), {876, 67, 102, 34}, false,
                             "Arrstart_0.bmp", "Arrstart_1.bmp", "Arrstart_1.bmp");
    ArrangeStartBtn->setAccessibleName(QStringLiteral("アレンジ開始"));
}

// The OpenGL notice and the two size pages: by sheet and by pixels.
void ArrangePaletteControl::CreateSizeControls() {
    // The second piece is a placeholder: UpdatePixelSize replaces it with the real screen size
    // before the notice is shown.
    const QString notice[4] = {QStringLiteral("サイズが"), QStringLiteral("0000x0000"),
                               QStringLiteral("を超えるため、OpenGL"),
                               QStringLiteral("モードで出力します。")};
    const QRect noticeAt[4] = {{870, 12, 53, 13}, {922, 12, 73, 13}, {870, 30, 130, 13},
                               {870, 48, 130, 13}};
    // Large fonts take a smaller size, so the notice keeps to its fixed lines.
    const bool largeFonts = rt::ScreenTwipsPerPixelY() != 15;
    for (int16_t i = 0; i < 4; ++i) {
        auto* l = OpenGLMsgLabel.Add(i, new QLabel(notice[i], this));
        l->setGeometry(noticeAt[i]);
        // A screen at 96 dots per inch has 1440 / 96 = 15 twips per pixel, so a different value
        // means another font scale and the labels get an adjusted point size.
        if (largeFonts) {
            QFont f = l->font();
            f.setPointSize(rt::ScreenFontPoints(9));
            l->setFont(f);
        }
        l->hide();
    }
    // The two pages lie on the same rectangle and SizeOptionCombo_Change shows one of them at a
    // time. Both carry their own copy of the size option list in the same place, so the choice
    // seems to stay put when the page changes; the handler keeps the two copies in step.
    for (int16_t p = 0; p < 2; ++p) {
        auto* base = SizeBase.Add(p, new PictureBox(this));
        base->setGeometry(516, 0, 333, 110);
        SizeOptionCombo.Add(p, List(base, QStringLiteral("SizeOptionCombo(%1)").arg(p),
                                    {68, 10, 140, 20}));
    }
    PictureBox* sheet = &SizeBase(0);
    PictureBox* pixels = &SizeBase(1);
    SheetSizeCombo = List(sheet, QStringLiteral("SheetSizeCombo"), {68, 34, 140, 20});
    // Both option buttons are children of the sheet page, and Qt makes radio buttons with the same
    // parent exclude each other, so checking one clears the other without code here. Another pair
    // of radio buttons placed on this page would join the same group.
    for (int16_t i = 0; i < 2; ++i) {
        const QString caption = i == 0 ? QStringLiteral("横") : QStringLiteral("縦");
        auto* o = OrientationOption.Add(i, new QRadioButton(sheet));
        o->setGeometry(68 + 56 * i, 61, 13, 13);
        o->setAccessibleName(caption);
        OrientationImage.Add(
            i, CaptionPicture(sheet, QStringLiteral("OrientationImage(%1)").arg(i), caption,
                              {i == 0 ? 82 : 140, 60, 29, 17}, backColor_, textColor_));
    }
    DPICombo = List(sheet, QStringLiteral("DPICombo"), {68, 82, 77, 21});
    DPIText = Text(sheet, QStringLiteral("DPIText"), {153, 82, 35, 21});
    // The index order matters to ValidateText: margins 0 and 1 are a pair measured against the
    // sheet's height, 2 and 3 a pair measured against its width.
    for (int16_t i = 0; i < 4; ++i)
        MarginText.Add(i, Text(sheet, QStringLiteral("MarginText(%1)").arg(i),
                               {265, 11 + 24 * i, 32, 21}));
    SizeByPixelCombo = List(pixels, QStringLiteral("SizeByPixelCombo"), {68, 34, 140, 21});
    WidthText = Text(pixels, QStringLiteral("WidthText"), {68, 58, 42, 21});
    HeightText = Text(pixels, QStringLiteral("HeightText"), {121, 58, 42, 21});
    FixedAspectRatioCheck = new QCheckBox(pixels);
    FixedAspectRatioCheck->setObjectName(QStringLiteral("FixedAspectRatioCheck"));
    FixedAspectRatioCheck->setGeometry(68, 87, 13, 13);
    FixedAspectRatioCheck->setAccessibleName(QStringLiteral("縦横比を固定"));
    FixedAspectRatioImage = CaptionPicture(pixels, QStringLiteral("FixedAspectRatioImage"),
                                           FixedAspectRatioCheck->accessibleName(),
                                           {84, 88, 117, 13}, backColor_, textColor_);
}

void ArrangePaletteControl::PaintColoursAndCaptions() {
    // Without its background pictures the palette takes its back colour, under white captions.
    PaletteBase->SetBackColor(backColor_);
    SizeBase(0).SetBackColor(backColor_);
    SizeBase(1).SetBackColor(backColor_);
    // The caption of the check box is the separate picture beside it, since the box itself is only
    // 13 by 13 pixels and carries no text.
    FixedAspectRatioCheck->setStyleSheet(QStringLiteral("color: %1;").arg(Css(textColor_)));
    // The captions the palette's background picture carries in the design.
    const std::pair<const char*, QRect> captions[] = {
        {"アート効果", {152, 6, 88, 15}},   {"強さ", {249, 14, 46, 15}},
        {"輪郭線", {373, 14, 66, 15}},      {"線の色", {436, 11, 38, 15}},
        {"明るさ", {318, 60, 66, 15}},      {"コントラスト", {318, 88, 66, 15}},
        {"アレンジ開始", {876, 50, 102, 15}}};
    for (const auto& [text, at] : captions) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setGeometry(at);
        l->setStyleSheet(QStringLiteral("color: %1; font-size: 10px;").arg(Css(textColor_)));
    }
    // The base is a sibling of the buttons and labels, not their parent, so it has to be at the
    // bottom of the stacking order or it would cover them.
    PaletteBase->lower();
}

// Connects the controls to their handlers through rt::Connect, which is also given a place name
// for the handler. It runs last in the constructor, so nothing done while the controls were being
// created reaches a handler.
void ArrangePaletteControl::ConnectControlEvents() {
    const auto on = [this](auto* sender, auto signal, const QString& place, auto handler) {
        rt::Connect(sender, signal, this, place, handler);
    };
    for (int16_t i = 0; i < 3; ++i) {
        on(&ArtEffectBtn(i), &PictureButton::Click, QStringLiteral("ArrangePaletteControl.ArtEffectBtn_Click"),
           [this, i] { ArtEffectBtn_Click(i); });
        // The sliders just store their level. The picture is not redrawn here, and the level takes
        // effect when the next run builds its list.
        on(&ArtEffectSlider(i), &SliderControl::Scroll,
           QStringLiteral("ArrangePaletteControl.ArtEffectSlider_Change"),
           [this, i] { ArtLevel[size_t(i)] = ArtEffectSlider(i).Value(); });
    }
    on(OutlineSlider, &SliderControl::Scroll, QStringLiteral("ArrangePaletteControl.OutlineSlider_Change"),
       [this] { OutlineLevel = OutlineSlider->Value(); });
    for (int16_t i = 0; i < 2; ++i) {
        on(&ContrastSlider(i), &SliderControl::Scroll,
           QStringLiteral("ArrangePaletteControl.ContrastSlider_Change"),
           [this, i] { ContrastLevel[size_t(i)] = ContrastSlider(i).Value() - 5; });
        on(&SizeOptionCombo(i), &controls::CMB3DCR3::Change,
           QStringLiteral("ArrangePaletteControl.SizeOptionCombo_Change"),
           [this, i](int16_t v) { SizeOptionCombo_Change(i, v); });
        // The clicked signal comes from the user and not from setChecked, so ShowSettings can set
        // the option buttons without running this handler.
        on(&OrientationOption(i), &QRadioButton::clicked,
           QStringLiteral("ArrangePaletteControl.OrientationOption_Click"),
           [this, i] { OrientationOption_Click(i); });
        on(&OrientationImage(i), &PictureBox::MouseUp,
           QStringLiteral("ArrangePaletteControl.OrientationImage_Click"),
           [this, i](int16_t, int16_t, float, float) { OrientationOption_Click(i); });
    }
    on(RefCmd, &PictureButton::Click, QStringLiteral("ArrangePaletteControl.RefCmd_Click"),
       [this] { RefCmd_Click(); });
    on(colorRect, &PictureBox::MouseUp, QStringLiteral("ArrangePaletteControl.colorRect_Click"),
       [this](int16_t, int16_t, float, float) { RefCmd_Click(); });
    on(SheetSizeCombo, &controls::CMB3DCR3::Change,
       QStringLiteral("ArrangePaletteControl.SheetSizeCombo_Change"),
       [this](int16_t v) { SheetSizeCombo_Change(v); });
    on(SizeByPixelCombo, &controls::CMB3DCR3::Change,
       QStringLiteral("ArrangePaletteControl.SizeByPixelCombo_Change"),
       [this](int16_t v) { SizeByPixelCombo_Change(v); });
    on(DPICombo, &controls::CMB3DCR3::Change, QStringLiteral("ArrangePaletteControl.DPICombo_Change"),
       [this](int16_t v) { DPICombo_Change(v); });
    // As with the option buttons, clicked is used so that ApplySizeByPixel can set the check from
    // the model without writing it back.
    on(FixedAspectRatioCheck, &QCheckBox::clicked,
       QStringLiteral("ArrangePaletteControl.FixedAspectRatioCheck_Click"),
       [this] { FixedAspectRatioCheck_Click(); });
    on(FixedAspectRatioImage, &PictureBox::MouseUp,
       QStringLiteral("ArrangePaletteControl.FixedAspectRatioImage_Click"),
       [this](int16_t, int16_t, float, float) {
           // The click landed on the picture, so the check box is toggled by hand. setChecked does
           // not emit clicked, which is why the handler has to be called explicitly afterwards.
           FixedAspectRatioCheck->setChecked(!FixedAspectRatioCheck->isChecked());
           FixedAspectRatioCheck_Click();
       });
    on(ArrangeStartBtn, &PictureButton::Click,
       QStringLiteral("ArrangePaletteControl.ArrangeStartBtn_Click"),
       [this] { ArrangeStartBtn_Click(); });
    // The seven inputs share one event filter, and ValidateText tells them apart by pointer. A new
    // input has to be added both here and there.
    std::vector<QLineEdit*> texts = {WidthText, HeightText, DPIText};
    for (int16_t i = 0; i < 4; ++i)
        texts.push_back(&MarginText(i));
    for (QLineEdit* t : texts)
        t->installEventFilter(this);
}

// Watches the text inputs for focus and Enter. Focus events are passed on after they are looked
// at, so the line edit still handles them itself; an object that is not a line edit goes straight
// to the base class.
bool ArrangePaletteControl::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // After the press of a click has placed the caret, so that a click selects too.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the input for another control checks it, changed or not: a margin the sheet
        // chosen since has made too large is put back within it. A window coming up over the
        // palette (the range message itself) or a menu is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            rt::TrapFatal(QStringLiteral("ArrangePaletteControl.Text_LostFocus"),
                          [this, box] { ValidateText(box); });
    } else if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            rt::TrapFatal(QStringLiteral("ArrangePaletteControl.Text_KeyPress"),
                          [this, box] { ValidateText(box); });
            // Enter checks the value while the focus stays in the input. Returning true ends the
            // key press here, so neither the line edit nor a parent widget acts on it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

ArrangePaletteControl::~ArrangePaletteControl() = default;

// The base follows the palette's width and keeps its own height. The check covers a resize that
// arrives while there is no base to stretch.
void ArrangePaletteControl::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (PaletteBase)
        PaletteBase->resize(width(), PaletteBase->height());
}

// Replaces Groups with the contents of the ini file. Group g is read from section "Group" plus its
// number, and its button b from "Button" plus both numbers, so button 3 of group 2 is in
// "Button23". If the file can't be opened or has no GroupNum, Groups stays empty; the effect
// lookups then find nothing and a run saves the plain perspective.
void ArrangePaletteControl::LoadArrangeIni(const QString& path) {
    Groups.clear();
    if (!ILUtil::OpenIniFile(path))
        return;
    const ILUtil::HeldIniFile held;
    if (
        ILUtil::GetIniString(QStringLiteral("ArrangePalette"), QStringLiteral("GroupNum"), QString())
            .isEmpty())
        return;
    // Missing keys come back as 0 or an empty string, so an incomplete section still gives an
    // entry. A negative count simply runs no loop.
    const int32_t n = ILUtil::GetIniInt(QStringLiteral("ArrangePalette"), QStringLiteral("GroupNum"), 0);
    // A count beyond what a palette can hold is a broken file, not a reason to allocate.
    for (int32_t g = 1; g <= std::min(n, 1000); ++g) {
        const QString gs = QStringLiteral("Group") + QString::number(g);
        ArrangeGroup group;
        group.GroupNo = ILUtil::GetIniInt(gs, QStringLiteral("GroupNo"), 0);
        group.Caption = ILUtil::GetIniString(gs, QStringLiteral("Caption"), QString());
        group.Bitmap = ILUtil::GetIniString(gs, QStringLiteral("Bitmap"), QString());
        group.ArrangeNum = std::clamp(ILUtil::GetIniInt(gs, QStringLiteral("ArrangeNum"), 0), 0, 1000);
        for (int32_t b = 1; b <= group.ArrangeNum; ++b) {
            const QString bs = QStringLiteral("Button") + QString::number(g) + QString::number(b);
            ArrangeButton button;
            button.GroupNo = ILUtil::GetIniInt(bs, QStringLiteral("GroupNo"), 0);
            button.Caption = ILUtil::GetIniString(bs, QStringLiteral("Caption"), QString());
            button.Bitmap = ILUtil::GetIniString(bs, QStringLiteral("Bitmap"), QString());
            button.Command = ILUtil::GetIniString(bs, QStringLiteral("Command"), QString());
            button.Type = ILUtil::GetIniString(bs, QStringLiteral("Type"), QString());
            button.ParamNum = std::clamp(ILUtil::GetIniInt(bs, QStringLiteral("ParamNum"), 0), 0, 100);
            // The keys count from 1 and the list from 0, so "Param3" ends up as Params[2]. A
            // missing key adds an empty string, which keeps the list as long as ParamNum and the
            // later positions right.
            for (int32_t k = 1; k <= button.ParamNum; ++k)
                button.Params << ILUtil::GetIniString(bs, QStringLiteral("Param") + QString::number(k),
                                                      QString());
            // The comparison is exact, including case: an unlisted command, or one written in
            // small letters, gets kind 1.
            button.Kind = button.Command == u"CUSTOM" ? 2
                          : button.Command == u"NONE" ? 3
                          : button.Command == u"BLANK" ? 4
                                                       : 1;
            group.Buttons.push_back(button);
        }
        Groups.push_back(group);
    }
}

// Puts the background pictures and colours on the controls and shows the current settings. While
// initialised_ is false, a click on an effect button changes the buttons and sliders but neither
// reads the settings nor redraws the views. The wire flag ends at 1, whatever it was before.
void ArrangePaletteControl::InitConrol() {
    initialised_ = false;
    SetBoxPicture(*PaletteBase, Bitmap(QStringLiteral("PalExmtArng0.bmp")));
    SetBoxPicture(SizeBase(0), Bitmap(QStringLiteral("PalExmtArngSheet.bmp")));
    SetBoxPicture(SizeBase(1), Bitmap(QStringLiteral("PalExmtArngPixel.bmp")));
    for (int16_t i = 0; i < 2; ++i)
        OrientationOption(i).setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                                               .arg(Css(backColor_), Css(textColor_)));
    for (int16_t i = 0; i < 4; ++i)
        OpenGLMsgLabel(i).setStyleSheet(QStringLiteral("color: %1;").arg(Css(textColor_)));
    OpenAndCloseSettingsKey();
    ShowSettings();
    initialised_ = true;
    reCalcWireFlag_ = 1;
}

// A locked input is read-only rather than disabled: it still takes the focus, its text can be
// selected, and leaving it still goes through the check in eventFilter. The background colour is
// what shows the user the difference.
void ArrangePaletteControl::Lock(QLineEdit* box, bool locked) {
    box->setReadOnly(locked);
    box->setStyleSheet(QStringLiteral("background-color: %1;")
                           .arg(Css(locked ? textDisableColor_ : textEnableColor_)));
}

// Copies the stored settings to the controls, the opposite direction of ReadSettings. The lists
// are filled when they are empty, so a second call does not add their entries again.
void ArrangePaletteControl::ShowSettings() {
    auto fill = [](controls::CMB3DCR3* list, const QString& captions) {
        if (list->ListCount() == 0)
            for (const QString& c : captions.split(OutputSize::Delimiter))
                list->AddItem(c);
    };
    fill(&SizeOptionCombo(0), OutputSize::SizeOptionString());
    fill(&SizeOptionCombo(1), OutputSize::SizeOptionString());
    fill(SheetSizeCombo, OutputSize::SheetSizeString());
    fill(SizeByPixelCombo, OutputSize::SizeByPixelString());
    fill(DPICombo, OutputSize::DPIString());
    // Selecting an entry raises the list's change handler as a user's choice does: it shows the
    // right panel and fills and locks the text inputs.
    const auto select = [](controls::CMB3DCR3& list, int32_t entry, const auto& changed) {
        // The handler gets the index read back from the list instead of the one asked for, so the
        // model follows what the list really shows.
        list.SetListIndex(int16_t(entry));
        changed(int16_t(list.ListIndex()));
    };
    for (int16_t i = 0; i < 2; ++i)
        select(SizeOptionCombo(i), Size.SizeOption(),
               [this, i](int16_t v) { SizeOptionCombo_Change(i, v); });
    select(*SizeByPixelCombo, Size.SizeByPixel(), [this](int16_t v) { SizeByPixelCombo_Change(v); });
    select(*SheetSizeCombo, Size.SheetSize(), [this](int16_t v) { SheetSizeCombo_Change(v); });
    OrientationOption(0).setChecked(Size.Orientation() == 0);
    OrientationOption(1).setChecked(Size.Orientation() == 1);
    select(*DPICombo, Size.DPIOption(), [this](int16_t v) { DPICombo_Change(v); });
    // The margins the model holds, in the whole millimetres their inputs take.
    updating_ = true;
    for (int16_t i = 0; i < 4; ++i)
        MarginText(i).setText(QString::number(rt::CInt(Size.MarginMM(i))));
    updating_ = false;
    // ArtType 2, for example, presses button 1 and enables slider 1, leaving the other two
    // released and disabled; 0 leaves the three released. The disabled sliders still show their
    // stored strengths.
    for (int16_t i = 0; i < 3; ++i) {
        ArtEffectBtn(i).SetPressed(ArtType == i + 1);
        ArtEffectSlider(i).SetValue(ArtLevel[size_t(i)]);
        ArtEffectSlider(i).SetEnabled(ArtType == i + 1);
    }
    OutlineSlider->SetValue(OutlineLevel);
    colorRect->SetBackColor(OutlineColor);
    for (int16_t i = 0; i < 2; ++i)
        ContrastSlider(i).SetValue(ContrastLevel[size_t(i)] + 5);
}

// Copies the lists, buttons and sliders into the model. Width, height, resolution and margins are
// not read here: they reach Size through ValidateText, DPICombo_Change and ApplySizeByPixel. The
// size option is taken from the first page's list because SizeOptionCombo_Change keeps both lists
// equal.
void ArrangePaletteControl::ReadSettings() {
    Size.SetSizeOption(SizeOptionCombo(0).ListIndex() == 0 ? 0 : 1);
    Size.SetSizeByPixel(SizeByPixelCombo->ListIndex());
    Size.SetSheetSize(SheetSizeCombo->ListIndex());
    Size.SetOrientation(OrientationOption(0).isChecked() ? 0 : 1);
    Size.SetDPIOption(DPICombo->ListIndex());
    ArtType = 0;
    for (int16_t i = 0; i < 3; ++i)
        if (ArtEffectBtn(i).Pressed())
            ArtType = i + 1;
    for (int16_t i = 0; i < 3; ++i)
        ArtLevel[size_t(i)] = ArtEffectSlider(i).Value();
    OutlineLevel = OutlineSlider->Value();
    for (int16_t i = 0; i < 2; ++i)
        ContrastLevel[size_t(i)] = ContrastSlider(i).Value() - 5;
}

void ArrangePaletteControl::ArtEffectBtn_Click(int16_t index) {
    // A two-state PictureButton leaves its pressed state to its owner. The set acts as radio
    // buttons that can all be off: a click on the pressed one releases it.
    const bool nowPressed = !ArtEffectBtn(index).Pressed();
    // With button 0 pressed, a click on button 1 releases 0 and presses 1, and ReadSettings makes
    // ArtType 2. A second click on button 1 finds it pressed, so nothing is pressed afterwards and
    // ArtType becomes 0.
    for (int16_t i = 0; i < 3; ++i) {
        ArtEffectBtn(i).SetPressed(i == index && nowPressed);
        ArtEffectSlider(i).SetEnabled(i == index && nowPressed);
    }
    if (!initialised_)
        return;
    // Errors are dropped so that a redraw that fails leaves the buttons as the user set them.
    rt::IgnoreErrors([&] {
        ReadSettings();
        QW_MAIN::RedrawAllViews();
        OpenAndCloseSettingsKey();
    });
}

// Shows the sheet page for option 0 and the pixel page for 1, then copies the choice to the other
// page's list: a change in list 0 goes to list 1 - 0 = 1. The copy is made with updating_ set, so
// a change event it raises returns at the top and the two lists do not keep answering each other.
void ArrangePaletteControl::SizeOptionCombo_Change(int16_t index, int16_t value) {
    if (updating_)
        return;
    Size.SetSizeOption(value == 0 ? 0 : 1);
    SizeBase(0).setVisible(Size.SizeOption() != 1);
    SizeBase(1).setVisible(Size.SizeOption() == 1);
    updating_ = true;
    SizeOptionCombo(int16_t(1 - index)).SetListIndex(value);
    updating_ = false;
    UpdatePixelSize();
}

// The model takes the sheet even while updating_ is set; just the recalculation is skipped then.
void ArrangePaletteControl::SheetSizeCombo_Change(int16_t value) {
    Size.SetSheetSize(value);
    if (!updating_)
        UpdatePixelSize();
}

// Serves the option button and its caption picture alike. A click on the picture has not checked
// the button, so it is checked here; for a click on the button itself the call changes nothing.
void ArrangePaletteControl::OrientationOption_Click(int16_t index) {
    OrientationOption(index).setChecked(true);
    Size.SetOrientation(index == 0 ? 0 : 1);
}

// Entry 8 is the one where the user types the size, so it unlocks both inputs and moves the focus
// to the width. The other entries lock them. ApplySizeByPixel then fills the inputs from the model
// in both cases, and the selection of the width's text is queued by eventFilter, so it runs after
// the new number is in place.
void ArrangePaletteControl::SizeByPixelCombo_Change(int16_t value) {
    Size.SetSizeByPixel(value);
    const bool typed = value == 8;
    Lock(WidthText, !typed);
    Lock(HeightText, !typed);
    if (typed)
        WidthText->setFocus();
    ApplySizeByPixel();
}

// Entry 3 is the one where the resolution is typed. The input is filled from the entry first and
// the model is set from the input last, so both hold the same number. The focus moves while
// updating_ is set, so the check of an input that loses the focus through it returns at once.
void ArrangePaletteControl::DPICombo_Change(int16_t value) {
    rt::IgnoreErrors([&] {
        Size.SetDPIOption(value);
        updating_ = true;
        DPIText->setText(QString::number(OutputSize::GetDPIValue(value)));
        Lock(DPIText, value != 3);
        if (value == 3)
            DPIText->setFocus();
        updating_ = false;
        Size.SetDPI(ValueOf(DPIText));
    });
}

void ArrangePaletteControl::FixedAspectRatioCheck_Click() {
    Size.SetFixedAspectRatio(FixedAspectRatioCheck->isChecked());
}

// Both the button and the colour box lead here. Cancelling the dialog keeps the old colour. The
// new one is stored in the same byte order that ColorToRGBText reads and goes into the outline's
// parameters at the next run.
void ArrangePaletteControl::RefCmd_Click() {
    ui::CommonDialogRequest r;
    r.kind = ui::CommonDialogKind::Colour;
    r.owner = MainWindowForm::InstanceIfLoaded();
    r.colour = OutlineColor;
    const ui::CommonDialogReply reply = ui::ShowCommonDialog(r);
    if (!reply.accepted)
        return;
    OutlineColor = reply.colour;
    colorRect->SetBackColor(OutlineColor);
}

// Checks one text input and stores the accepted number in the model. The range is worked out at
// the time of the check, so it follows the sheet, the opposite margin and the size limits as they
// are now. It does nothing while the code itself is filling the inputs.
void ArrangePaletteControl::ValidateText(QLineEdit* box) {
    if (updating_)
        return;
    uint32_t owner = 0;
    int32_t lo = 0, hi = 0, previous = 0;
    // Hands CheckLongInput the value the model holds now together with the allowed range; what it
    // returns is what the caller stores.
    auto check = [&](int32_t prev, int32_t min, int32_t max) {
        previous = prev;
        lo = min;
        hi = max;
        return QW_MAIN::CheckLongInput(*box, previous, lo, hi, owner);
    };
    if (box == WidthText) {
        Size.Setwidth(check(Size.width(), Size.MinPixelSize(), Size.MaxPixelSize()));
        // With a fixed aspect ratio the other side is read back from the model after this one has
        // been set, and its input is rewritten to match.
        if (Size.FixedAspectRatio()) {
            updating_ = true;
            HeightText->setText(QString::number(Size.height()));
            updating_ = false;
        }
        UpdatePixelSize();
    } else if (box == HeightText) {
        Size.Setheight(check(Size.height(), Size.MinPixelSize(), Size.MaxPixelSize()));
        if (Size.FixedAspectRatio()) {
            updating_ = true;
            WidthText->setText(QString::number(Size.width()));
            updating_ = false;
        }
        UpdatePixelSize();
    } else if (box == DPIText) {
        Size.SetDPI(check(Size.DPI(), 1, Size.DPIFixedMax()));
    } else {
        for (int16_t i = 0; i < 4; ++i) {
            if (box != &MarginText(i))
                continue;
            // Flipping the lowest bit pairs 0 with 1 and 2 with 3, the two margins on opposite
            // edges. A margin may take what its opposite leaves of the side: for margin 2 on a
            // sheet 210 mm wide with margin 3 at 20 mm, the limit is 210 - 20 = 190. The two
            // together therefore can't exceed the sheet.
            const int16_t other = int16_t(i ^ 1);
            const float side = i < 2 ? Size.SheetHeightMM() : Size.SheetWidthMM();
            Size.SetMarginMM(i, float(check(rt::CInt(Size.MarginMM(i)), 0,
                                            rt::CInt(side - Size.MarginMM(other)))));
        }
    }
    // The user may have left the input by pressing the start button, so a refused number takes
    // that button out of its pressed state.
    if (QW_MAIN::GetInputCheckResult() != QW_MAIN::kInputValid)
        ArrangeStartBtn->SetPressed(false);
}

// Lets the model turn the chosen pixel entry into a width, a height and an aspect setting, then
// shows all three. The model has to change first, since the inputs are filled from it, and the
// pixel size is recalculated last from the result.
void ArrangePaletteControl::ApplySizeByPixel() {
    Size.ChangeSizeByPixel();
    FixedAspectRatioCheck->setChecked(Size.FixedAspectRatio());
    updating_ = true;
    WidthText->setText(QString::number(Size.width()));
    HeightText->setText(QString::number(Size.height()));
    updating_ = false;
    UpdatePixelSize();
}

// Recalculates the output size and shows the OpenGL notice when either side is larger than the
// screen. The comparison is strict: on a 1920 x 1080 screen an output of 1920 x 1080 shows no
// notice, while 1920 x 1081 does. The number in the notice is the screen's size, not the size
// asked for.
void ArrangePaletteControl::UpdatePixelSize() {
    Size.CalcPixels();
    const bool over = Size.PixelY() > screenH_ || Size.PixelX() > screenW_;
    if (over)
        OpenGLMsgLabel(1).setText(QString::number(screenW_) + u'X' + QString::number(screenH_));
    for (int16_t i = 0; i < 4; ++i)
        OpenGLMsgLabel(i).setVisible(over);
}

// Takes the current size of the perspective pane. Pixel entries 1 to 3 are applied again because
// of it; with another entry, or on the sheet page, the new pane size is stored and the output size
// stays as it was.
void ArrangePaletteControl::UpdatePersSize(int32_t width, int32_t height) {
    Size.SetPersWidth(width);
    Size.SetPersHeight(height);
    if (Size.SizeOption() == 1 && Size.SizeByPixel() >= 1 && Size.SizeByPixel() <= 3)
        ApplySizeByPixel();
}

// Takes over what the controls show and sets the wire flag back to 1, as InitConrol does.
void ArrangePaletteControl::Deactive() {
    ReadSettings();
    OpenAndCloseSettingsKey();
    reCalcWireFlag_ = 1;
}

// --- the run -------------------------------------------------------------------------------

QString ArrangePaletteControl::ColorToRGBText(int32_t colour) {
    // Writes red, green and blue as decimals, with red from the lowest byte: 0x00FF8040 becomes
    // "64,128,255". The masks are applied before the divisions, so a value in the top byte does
    // not reach the blue part.
    return QString::number(colour & 255) + u',' + QString::number((colour & 65280) / 256) + u',' +
           QString::number((colour & 16711680) / 65536);
}

// Looks for an effect by its group's caption, its command and its strength. The strength is
// compared as text with the ini's Type, so 2 matches "2" but not "02". The first match is copied
// into entry, which the caller may change without touching Groups; when nothing matches, entry is
// left as it was.
bool ArrangePaletteControl::FindArrangeButton(const QString& caption, const QString& command,
                                              int32_t value, ArrangeButton& entry) const {
    for (const ArrangeGroup& g : Groups) {
        if (g.Caption != caption)
            continue;
        for (const ArrangeButton& b : g.Buttons)
            if (b.Type == QString::number(value) && b.Command == command) {
                entry = b;
                return true;
            }
    }
    return false;
}

// Builds the effects of a run in a fixed order: art effect, outline, contrast. Each step has its
// own error guard, so a failure in one still lets the next be added. SelectedCount, not the size
// of SelectedArrange, says how many entries are valid: the list starts with one blank entry, and a
// lookup that finds nothing leaves its slot blank for the next step to reuse.
int32_t ArrangePaletteControl::UpdateSelectedArrange() {
    SelectedArrange.assign(1, ArrangeButton{});
    int32_t count = 0;
    rt::IgnoreErrors([&] {
        if (ArtType >= 1 && ArtType <= 3) {
            static const char* commands[3] = {"PAINTS", "COLORPENCIL", "STIPPLE"};
            // For ArtType 2 and a strength of 3 this looks for command COLORPENCIL with Type "3"
            // in the art effect group.
            if (FindArrangeButton(QStringLiteral("アート効果"), QString::fromLatin1(commands[ArtType - 1]),
                                  ArtLevel[size_t(ArtType - 1)], SelectedArrange[0]))
                count = 1;
        }
    });
    rt::IgnoreErrors([&] {
        if (OutlineLevel > 0) {
            SelectedArrange.resize(size_t(count) + 1);
            ArrangeButton& e = SelectedArrange[size_t(count)];
            if (FindArrangeButton(QStringLiteral("輪郭線"), QStringLiteral("OUTLINE"), OutlineLevel, e)) {
                // These are Param3 and Param4 of the ini entry, replaced by the colour chosen on
                // the palette. They are set when the entry has that many parameters, so a shorter
                // entry keeps its own.
                if (e.Params.size() >= 3)
                    e.Params[2] = ColorToRGBText(OutlineColor);
                if (e.Params.size() >= 4)
                    e.Params[3] = ColorToRGBText(OutlineColor);
                ++count;
            }
        }
    });
    rt::IgnoreErrors([&] {
        if (ContrastLevel[0] != 0 || ContrastLevel[1] != 0) {
            SelectedArrange.resize(size_t(count) + 1);
            ArrangeButton& e = SelectedArrange[size_t(count)];
            // One entry covers the whole range: it is looked up with the fixed value 1, and the
            // two levels travel as parameters. Slider positions 3 and 5 give "-2" and "0", and
            // since one level differs from 0 the entry is added.
            if (FindArrangeButton(QStringLiteral("コントラスト"), QStringLiteral("CONTRAST"), 1, e)) {
                e.Params = {QString::number(ContrastLevel[0]), QString::number(ContrastLevel[1])};
                e.ParamNum = 2;
                ++count;
            }
        }
    });
    SelectedCount = count;
    return count;
}

// Applies the selected effects to the source pictures and returns 0 on success. With nothing
// selected it returns -1 before any recording starts; an error thrown by the processing leaves the
// result at kArrangeFailed.
int32_t ArrangePaletteControl::SaveArrangeImage(const QStringList& sources,
                                                const QStringList& results) {
    int32_t result = ILUtil::kArrangeFailed;
    QW_MAIN::AppLog(QStringLiteral("SaveArrangeImage スタート"));
    QW_MAIN::AppLog(QStringLiteral("SaveArrangeImage UpdateSelectedArrange"));
    const int32_t count = UpdateSelectedArrange();
    QW_MAIN::AppLog(QStringLiteral("SaveArrangeImage アレンジ数の確認"));
    if (count <= 0)
        return -1;
    QW_MAIN::AppLog(QStringLiteral("SaveArrangeImage アレンジ処理開始"));
    rt::IgnoreErrors([&] {
        // The recording opened here is cancelled at the end instead of being kept. The steps
        // between have their own error guards, so the cancel is reached even when the pose or the
        // processing fails.
        Undo().BeginRecording(35, QStringLiteral("動作途中表示"), QStringLiteral("SaveArrangeImage"));
    });
    rt::IgnoreErrors([&] { ActionView::BakeActionViewPose(0); });
    // Copies just the valid entries, leaving out a blank slot that a failed lookup may have left
    // at the end.
    const std::vector<ArrangeButton> list(SelectedArrange.begin(), SelectedArrange.begin() + count);
    rt::IgnoreErrors([&] {
        result = ILUtil::ILUTL_SaveArrangeImage(list, sources, results, customBinalize_,
                                                customShadow_, customLine_, customArt_);
    });
    QW_MAIN::AppLog(QStringLiteral("SaveArrangeImage アレンジ処理終了"));
    rt::IgnoreErrors([&] { Undo().CancelRecording(); });
    return result;
}

void ArrangePaletteControl::ArrangeStartBtn_Click() {
    // The check covers the current part and the parts below it. Without shapes the run ends here
    // with a message, before the settings are read or a file is written.
    if (!QW_MAIN::PartHasShapes(CurrentSelection().LevelPart)) {
        rt::MsgBox(QStringLiteral("アレンジ対象データがありません"),
                   platform::MB_OK | platform::MB_ICONINFORMATION, Shell().AppProductName);
        QW_UICTL::SetStatusMessage(QStringLiteral("アレンジの反映をキャンセルしました"));
        return;
    }
    // The controls are read before the size is recalculated, so the run uses what the palette
    // shows at the moment of the click.
    ReadSettings();
    UpdatePixelSize();
    RunArrangement();
}

// Produces the result picture in the work folder and shows it. With no effect selected the
// perspective is saved straight to the result file; otherwise it is saved as a source picture that
// SaveArrangeImage turns into the result. Failure and cancelling end with a status message and the
// wire flag at 1, without opening the preview.
void ArrangePaletteControl::RunArrangement() {
    QW_MAIN::AppLog(QStringLiteral("アレンジプレビュー開始"));
    QW_UICTL::SetStatusMessage(QStringLiteral("アレンジの反映を開始します"));
    // The system's temporary folder stands in when no work folder is set. The file names are
    // fixed, so a run overwrites the pictures of the one before.
    const QDir work(Shell().TempWorkDir.isEmpty() ? QDir::tempPath() : Shell().TempWorkDir);
    QStringList sources = {work.filePath(QStringLiteral("impreviewsrc_0.bmp")), QString(), QString()};
    const QStringList results = {work.filePath(QStringLiteral("impreviewdst.bmp")), QString(),
                                 QString()};
    QW_MAIN::AppLog(QStringLiteral("選択状態の更新"));
    const int32_t count = UpdateSelectedArrange();
    MainWindow::CheckShapeCreateMenu(-1);
    if (CurrentSelection().LevelPart != 0)
        MainWindow::MoveUpMenu_Click(1);
    UpdatePixelSize();
    QW_UICTL::SetStatusMessage(QStringLiteral("アレンジ処理を実行中です [反映アレンジ数：") +
                               QString::number(count) + u']');
    int32_t result = ILUtil::kArrangeFailed;
    QWidget* owner = this;
    if (count <= 0) {
        // A stale result of an earlier run must not pass for this one.
        QFile::remove(results[0]);
        // The picture is written directly under the result's name, as there is nothing to process
        // afterwards.
        sources[0] = results[0];
        ILUtil::ILUTL_SavePersImage(sources, owner, false, Size.PixelX(), Size.PixelY());
        // Success is judged by the file being there, which is why the old one had to be removed
        // first. The second result counts only if it has a name, and here it is empty.
        result = QFileInfo::exists(results[0]) &&
                         (results[1].isEmpty() || QFileInfo::exists(results[1]))
                     ? 0
                     : -1;
    } else {
        // A source picture left from an earlier run is removed for the same reason: if drawing
        // fails, the old view is not processed in its place.
        QFile::remove(sources[0]);
        ILUtil::ILUTL_SaveArrengePersImage(sources, SelectedArrange, 0, customLine_, owner, false,
                                           Size.PixelX(), Size.PixelY());
        result = SaveArrangeImage(sources, results);
    }
    QW_MAIN::AppLog(QStringLiteral("結果イメージ保存結果確認"));
    // Cancelling by the user and a real failure differ in the message and the log; in both cases
    // the preview of an earlier result is not opened again.
    if (result != 0) {
        if (result == ILUtil::kArrangeCancelled) {
            QW_MAIN::AppLog(QStringLiteral("ユーザーによるキャンセル"));
            QW_UICTL::SetStatusMessage(QStringLiteral("アレンジの反映をキャンセルしました"));
        } else {
            QW_MAIN::AppLog(QStringLiteral("イメージ保存失敗"));
            QW_UICTL::SetStatusMessage(QStringLiteral("アレンジの反映に失敗しました"));
        }
        reCalcWireFlag_ = 1;
        return;
    }
    ILPreviewDialog& preview = ILPreviewDialog::Instance();
    preview.Load();
    preview.setWindowTitle(QStringLiteral("アレンジ結果"));
    // What the preview's print said stays in the status bar after the preview has closed.
    preview.Execute(results[0], results[1], MainWindowForm::InstanceIfLoaded(), false);
    // Pane 3 is the one whose size ShowArrangePalette passes on as the perspective's. It is
    // redrawn after Execute returns.
    QW_MAIN::RedrawView(3, false);
}

} // namespace tessaline

namespace tessaline::MainWindow {
// Without a main window or palette the answer is 1, the same value InitConrol sets, so a caller
// needs no check of its own. The window is tested first because Controls() is reached through it.
int32_t GetReCalcWireFlag() {
    ArrangePaletteControl* p = MainWindowForm::IsLoaded() ? Controls().ArrangePalette : nullptr;
    return p ? p->ReCalcWireFlag() : 1;
}
// Without a palette the value is dropped, and a later GetReCalcWireFlag still answers 1.
void SetReCalcWireFlag(int32_t flag) {
    if (ArrangePaletteControl* p = MainWindowForm::IsLoaded() ? Controls().ArrangePalette : nullptr)
        p->SetReCalcWireFlag(int16_t(flag));
}

// Shows or hides the palette according to the current palette type. It returns without a change
// when the window or either of the two palette widgets does not exist yet.
void ShowArrangePalette() {
    if (!MainWindowForm::IsLoaded())
        return;
    MainWindowControls& c = Controls();
    if (!c.ArrangePaletteBase || !c.ArrangePalette)
        return;
    if (Shell().PaletteType != PaletteKind::Arrangement) {
        c.ArrangePaletteBase->hide();
        return;
    }
    // The order of the raise calls matters: the arrangement base is raised after this palette, so
    // it ends up above it where the two overlap.
    if (c.ExterPalette) {
        c.ExterPalette->show();
        c.ExterPalette->raise();
    }
    c.ArrangePaletteBase->show();
    c.ArrangePaletteBase->raise();
    // The pane may have been resized while the palette was hidden, so its size is passed on at
    // each showing.
    c.ArrangePalette->UpdatePersSize(view::PaneWidth(3), view::PaneHeight(3));
}
} // namespace tessaline::MainWindow

namespace tessaline::QW_MAIN {
// Looks at the part's own model first and then goes down through its children, stopping at the
// first shape found. A negative model index counts as no shapes, so a part that merely groups
// others has them when one of its descendants does. The recursion relies on the parts forming a
// tree without loops.
bool PartHasShapes(int32_t part) {
    const int32_t model = Kxi_GetPartsModelIndex(part);
    if (model >= 0 && Kxi_GetShapeNum(model) > 0)
        return true;
    for (int32_t k = 0; k < Kxi_GetChildPartsNum(part); ++k)
        if (PartHasShapes(Kxi_GetChildPartsIndex(part, k)))
            return true;
    return false;
}
} // namespace tessaline::QW_MAIN
