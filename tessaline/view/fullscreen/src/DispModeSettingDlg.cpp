/*
 * Puts up a modal dialog that prepares a full-screen run, either free viewing (operation_ 0) or
 * playback of a path (operation_ 1), and returns to the dialog after each run. Execute drives it:
 * a button sets result_, the settings are stored, and only result_ 1, a finished run, shows the
 * dialog again. Values go from the settings store into members, from there into the controls, and
 * back through ReadSettings. The run works from the members alone, so the controls must be read
 * before it starts.
 */
#include "fullscreen/DispModeSettingDlg.h"

#include "fullscreen/FullScreenSettings.h"
#include "fullscreen/OtherDpiLayout.h"
#include "fullscreen/PlayCtrl.h"

#include "fullscreen/FullScreenOutput.h"
#include "shell/KxRegistClass.h"
#include "shell/ShellState.h"
#include "shell/qw_main/pictures.h"
#include "shell/qw_main/settings.h"

#include <qtforms/FormTimer.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tessaline {

namespace {
QString Bitmap(const char* file) {
    return KxRegist().ProgramDir() + QStringLiteral("bitmap/") + QString::fromLatin1(file);
}
} // namespace

DispModeSettingDlg::DispModeSettingDlg() : Form(QStringLiteral("DispModeSettingDlg")) {
    DrawTimer = new FormTimer(this, QStringLiteral("DrawTimer"));
    DrawTimer->SetEnabled(false);
    DrawTimer->SetInterval(0);
    rt::Connect(DrawTimer, &FormTimer::Timer, this, QStringLiteral("DispModeSettingDlg.DrawTimer_Timer"),
                [this] { DrawTimer_Timer(); });
}

DispModeSettingDlg::~DispModeSettingDlg() = default;

// Creates the player at first use and hands out the same one afterwards.
PlayCtrl& DispModeSettingDlg::Player() {
    if (!player_)
        player_ = std::make_unique<PlayCtrl>();
    return *player_;
}

void DispModeSettingDlg::SetParallax(int32_t value) { parallax_ = std::clamp(value, 0, 300); }

// Sets the values that hold until a setter or LoadSettings replaces them. A pathIndex_ of -1 means
// no path chosen yet, which ShowSettings shows as the first entry and PlaySelectedPath takes as
// nothing to play.
void DispModeSettingDlg::Form_Initialize() {
    pathIndex_ = -1;
    fullScreen_ = compression_ = swapSide_ = false;
    stereogram_ = 0;
    parallax_ = 65;
    depth_ = 0;
    operation_ = 0;
    repeat_ = false;
    speed_ = 1.0f;
    viewFact_ = 0.2f;
    quality_ = 1;
    inputState_ = 0;
}

// Position 3 shares the default, so a stored position outside 1 to 5 also gives 0.5.
float DispModeSettingDlg::SliderPosToSpeed(int32_t position) {
    switch (position) {
    case 1: return 0.1f;
    case 2: return 0.2f;
    case 4: return 1.0f;
    case 5: return 1.5f;
    default: return 0.5f;
    }
}

// Inverse of SliderPosToSpeed. Each bound is the speed of the next lower position and the
// comparison is strict, so the five speeds map back exactly: 0.5 fails against 0.5, passes against
// 0.2 and gives 3. A speed between two steps goes to the higher one, such as 0.7 to 4.
int32_t DispModeSettingDlg::SpeedToSliderPos(float speed) {
    if (speed > 1.0f)
        return 5;
    if (speed > 0.5f)
        return 4;
    if (speed > 0.2f)
        return 3;
    if (speed > 0.1f)
        return 2;
    return 1;
}

// Needs library type 3 and at least one of the bits 0x1000, 0x2000 or 0x200000. LayoutDialog
// enables the two options by this test and FullScreenForm_OnCreate applies the choice by it, so a
// greyed-out choice has no effect.
bool DispModeSettingDlg::IsQualityChoiceAvailable() {
    const QW_MAIN::DrawWindowInfo& p = Shell().DrawWindows[3];
    return p.LibraryType == 3 && ((p.DrawFlags & 0x3000) != 0 || (p.DrawFlags & 0x200000) != 0);
}

void DispModeSettingDlg::CreateControls() {
    setWindowTitle(QStringLiteral("フルスクリーン表示／３Ｄテレビ出力"));
    auto* layout = new QVBoxLayout(this);
    TitleImage = new QLabel(this);
    TitleImage->setObjectName(QStringLiteral("TitleImage"));
    layout->addWidget(TitleImage);

    ViewPicture = new QWidget(this);
    ViewPicture->setObjectName(QStringLiteral("ViewPicture"));
    auto* viewLayout = new QVBoxLayout(ViewPicture);
    ViewImage = new QLabel(ViewPicture);
    ViewImage->setObjectName(QStringLiteral("ViewImage"));
    viewLayout->addWidget(ViewImage);
    layout->addWidget(ViewPicture);

    PlayPicture = new QWidget(this);
    PlayPicture->setObjectName(QStringLiteral("PlayPicture"));
    auto* playLayout = new QVBoxLayout(PlayPicture);
    PathFrame = new QGroupBox(QStringLiteral("軌跡の再生設定"), PlayPicture);
    PathFrame->setObjectName(QStringLiteral("PathFrame"));
    auto* grid = new QGridLayout(PathFrame);
    // Files each label under a fixed index, since LayoutDialog finds the mark under the slider as
    // number 5. The note lines follow the frame's labels as 6 to 11.
    auto label = [&](int16_t i, const QString& text, QWidget* parent) {
        return PlayLabel.Add(i, new QLabel(text, parent));
    };
    grid->addWidget(label(0, QStringLiteral("軌跡選択  ："), PathFrame), 0, 0);
    PathCombo = new QComboBox(PathFrame);
    PathCombo->setObjectName(QStringLiteral("PathCombo"));
    grid->addWidget(PathCombo, 0, 1, 1, 3);
    grid->addWidget(label(1, QStringLiteral("再生速度  ："), PathFrame), 1, 0);
    SpeedSlider = new QSlider(Qt::Horizontal, PathFrame);
    SpeedSlider->setObjectName(QStringLiteral("SpeedSlider"));
    SpeedSlider->setRange(1, 5);
    SpeedSlider->setPageStep(1);
    SpeedSlider->setTickPosition(QSlider::TicksBelow);
    grid->addWidget(SpeedSlider, 1, 1, 1, 3);
    grid->addWidget(label(3, QStringLiteral("遅い"), PathFrame), 2, 1);
    grid->addWidget(label(5, QStringLiteral("▲"), PathFrame), 2, 2, Qt::AlignHCenter);
    grid->addWidget(label(4, QStringLiteral("速い"), PathFrame), 2, 3, Qt::AlignRight);
    grid->addWidget(label(2, QStringLiteral("オプション ："), PathFrame), 3, 0);
    OptionPicture = new QWidget(PathFrame);
    OptionPicture->setObjectName(QStringLiteral("OptionPicture"));
    auto* options = new QVBoxLayout(OptionPicture);
    const QString optionTexts[] = {QStringLiteral("画質を優先して再生"),
                                   QStringLiteral("なめらかさを優先して再生")};
    for (int16_t i = 0; i < 2; ++i) {
        auto* b = GLOption.Add(i, new QRadioButton(optionTexts[i], OptionPicture));
        options->addWidget(b);
        rt::Connect(b, &QRadioButton::clicked, this, QStringLiteral("DispModeSettingDlg.GLOption_Click"),
                    [this, i] { GLOption_Click(i); });
    }
    grid->addWidget(OptionPicture, 3, 1, 1, 3);
    PlayRepeatCheck = new QCheckBox(QStringLiteral("繰り返し再生する"), PathFrame);
    PlayRepeatCheck->setObjectName(QStringLiteral("PlayRepeatCheck"));
    grid->addWidget(PlayRepeatCheck, 4, 1, 1, 3);
    playLayout->addWidget(PathFrame);
    const char16_t* const notes[] = {u"＜３Ｄモードで再生する軌跡について＞",
                                     u"以下のような軌跡は、焦点の調節で目に負担がかかる",
                                     u"ため、3Dモードでの再生には適さないことがあります。",
                                     u"・ 画面の移り変わりが速すぎるもの。",
                                     u"・ 急に物体が飛び出してくるもの。",
                                     u"・ 目の前に大きな物体が表示され続けるもの。"};
    auto* noteRow = new QHBoxLayout;
    auto* noteLines = new QVBoxLayout;
    for (int16_t i = 0; i < 6; ++i)
        noteLines->addWidget(label(int16_t(6 + i), QString::fromUtf16(notes[i]), PlayPicture));
    noteRow->addLayout(noteLines);
    PlayImage = new QLabel(PlayPicture);
    PlayImage->setObjectName(QStringLiteral("PlayImage"));
    noteRow->addWidget(PlayImage);
    playLayout->addLayout(noteRow);
    layout->addWidget(PlayPicture);

    EscNoteImage = new QLabel(this);
    EscNoteImage->setObjectName(QStringLiteral("EscNoteImage"));
    layout->addWidget(EscNoteImage);
    UnderLine = new QFrame(this);
    UnderLine->setObjectName(QStringLiteral("UnderLine"));
    UnderLine->setFrameShape(QFrame::HLine);
    layout->addWidget(UnderLine);
    auto* buttons = new QHBoxLayout;
    BackButton = new QPushButton(QStringLiteral("<< 戻る"), this);
    BackButton->setObjectName(QStringLiteral("BackButton"));
    OKButton = new QPushButton(QStringLiteral("フルスクリーン表示"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addStretch();
    buttons->addWidget(BackButton);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    SetDefaultButton(OKButton);
    SetCancelButton(CancelButton);
    rt::Connect(OKButton, &QPushButton::clicked, this, QStringLiteral("DispModeSettingDlg.OKButton_Click"),
                [this] { OKButton_Click(); });
    rt::Connect(BackButton, &QPushButton::clicked, this, QStringLiteral("DispModeSettingDlg.BackButton_Click"),
                [this] { BackButton_Click(); });
    rt::Connect(CancelButton, &QPushButton::clicked, this,
                QStringLiteral("DispModeSettingDlg.CancelButton_Click"), [this] { CancelButton_Click(); });
}

// The order matters: the stored values must be in the members and the path list filled before
// ShowSettings can select an entry or set a control.
void DispModeSettingDlg::Form_Load() {
    LoadSettings();
    LayoutDialog();
    FillPathList();
    ShowSettings();
}

void DispModeSettingDlg::LoadSettings() {
    // A key of 0 means there is no store to read; the members then keep the values they had.
    const int32_t key = FullScreenSettings::Open();
    if (key == 0)
        return;
    using FullScreenSettings::ReadLong;
    speed_ = SliderPosToSpeed(ReadLong(key, "PlaySpeed", 3));
    repeat_ = ReadLong(key, "Repeat", 1) == 1;
    // Stored as a whole percentage: 40 becomes a factor of 0.4, and SaveSettings rounds the
    // product back to 40.
    viewFact_ = float(ReadLong(key, "MouseViewFact", 40)) / 100.0f;
    quality_ = ReadLong(key, "GLOption", 1);
    FullScreenSettings::Close(key);
}

void DispModeSettingDlg::SaveSettings() {
    const int32_t key = FullScreenSettings::Open();
    if (key == 0)
        return;
    // The slider position is stored, not the speed, because LoadSettings passes the number through
    // SliderPosToSpeed.
    FullScreenSettings::WriteLong(key, "PlaySpeed", SpeedSlider->value());
    FullScreenSettings::WriteLong(key, "MouseViewFact", int32_t(std::nearbyint(viewFact_ * 100)));
    FullScreenSettings::WriteLong(key, "GLOption", quality_);
    FullScreenSettings::WriteLong(key, "Repeat", repeat_ ? 1 : 0);
    FullScreenSettings::Close(key);
}

// Clearing first keeps a repeated call from doubling the entries. Combo index and path number are
// the same, which PlaySelectedPath relies on when it hands pathIndex_ to the player.
void DispModeSettingDlg::FillPathList() {
    PathCombo->clear();
    PlayCtrl& p = Player();
    p.LoadPlayPath();
    for (int32_t i = 0; i < p.GetPlayPathNum(); ++i)
        PathCombo->addItem(QString::fromStdString(p.GetPlayPathName(i)));
    if (PathCombo->count() > 0)
        PathCombo->setCurrentIndex(0);
}

// Copies the members into the controls. The path can be chosen only for playback. An index beyond
// the list leaves the selection FillPathList made, and a quality_ other than 0 or 1 checks neither
// button.
void DispModeSettingDlg::ShowSettings() {
    PathCombo->setEnabled(operation_ == 1);
    const int32_t index = pathIndex_ < 0 ? 0 : pathIndex_;
    if (index < PathCombo->count())
        PathCombo->setCurrentIndex(index);
    PlayRepeatCheck->setChecked(repeat_);
    SpeedSlider->setValue(SpeedToSliderPos(speed_));
    if (quality_ == 0)
        GLOption(0).setChecked(true);
    else if (quality_ == 1)
        GLOption(1).setChecked(true);
}

void DispModeSettingDlg::ReadSettings() {
    // On an empty list currentIndex is -1, and PlaySelectedPath then returns without starting
    // anything.
    pathIndex_ = PathCombo->currentIndex();
    repeat_ = PlayRepeatCheck->isChecked();
    speed_ = SliderPosToSpeed(SpeedSlider->value());
    quality_ = GLOption(0).isChecked() ? 0 : 1;
}

void DispModeSettingDlg::GLOption_Click(int16_t) { quality_ = GLOption(0).isChecked() ? 0 : 1; }

void DispModeSettingDlg::LayoutDialog() {
    // A result of 0 skips the font change. Otherwise the mark is set one point below the returned
    // size, but at least at 1, since Qt rejects a point size of 0.
    if (const int points = FullScreenPages::LayOutForOtherDpi(*this, {PlayPicture})) {
        QFont f = PlayLabel(5).font();
        f.setPointSize(std::max(1, points - 1));
        PlayLabel(5).setFont(f);
    }
    EscNoteImage->setPixmap(QW_MAIN::LoadPictureIfExists(Bitmap("3dtv_esc.bmp")));
    const bool play = operation_ == 1;
    ViewPicture->setVisible(!play);
    PlayPicture->setVisible(play);
    TitleImage->setPixmap(QW_MAIN::LoadPictureIfExists(Bitmap(play ? "3dtv04.bmp" : "3dtv03.bmp")));
    if (play)
        PlayImage->setPixmap(QW_MAIN::LoadPictureIfExists(Bitmap("3dtv03_02.bmp")));
    else
        ViewImage->setPixmap(QW_MAIN::LoadPictureIfExists(Bitmap("3dtv03_01.bmp")));
    const bool choice = IsQualityChoiceAvailable();
    GLOption(0).setEnabled(choice);
    GLOption(1).setEnabled(choice);
}

void DispModeSettingDlg::OKButton_Click() {
    // RunFullScreen works from the members, so the controls are read first. It hides the dialog
    // itself and returns once the surface has closed; result_ 1 then makes Execute show the dialog
    // again.
    ReadSettings();
    RunFullScreen();
    result_ = 1;
}

void DispModeSettingDlg::BackButton_Click() {
    result_ = 2;
    ReadSettings();
    hide();
}

void DispModeSettingDlg::CancelButton_Click() {
    result_ = 0;
    hide();
}

// Closing from the title bar counts as Cancel. The unload is refused so that the dialog is only
// hidden, and Execute can save the settings and unload it in its own order.
void DispModeSettingDlg::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    if (UnloadMode == vbFormControlMenu) {
        CancelButton_Click();
        Cancel = 1;
    }
}

int32_t DispModeSettingDlg::Execute(QWidget* owner, int32_t left, int32_t top, int32_t right,
                                    int32_t bottom) {
    // The right and bottom arguments are exclusive edges: 1920, 0, 3840, 1080 gives a 1920 by 1080
    // rectangle at x 1920. FullScreenForm_OnCreate compares it for equality with each screen's
    // geometry, so it has to be exact.
    display_ = QRect(left, top, right - left, bottom - top);
    do {
        // Reset before each showing, so a dialog that goes away without a button counts as
        // cancelled.
        result_ = 0;
        ShowModal(owner);
        SaveSettings();
    } while (result_ == 1);
    const int32_t result = result_;
    Unload();
    return result;
}

} // namespace tessaline

namespace tessaline::MainWindow {

void FullScreenMenu_Click() { RunFullScreenOutput(); }

} // namespace tessaline::MainWindow
