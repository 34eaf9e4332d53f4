/*
 * A modal dialog that picks the time at which a part's motion is held, showing each choice in the
 * views at once. Slider, step buttons and typed time all end in ApplyDisplayTime. Execute checks
 * the part, opens an undo record, loads the keys and shows the form, then keeps or drops the
 * record according to Result. The slider counts whole steps of kStep, so times are converted on
 * the way in and out.
 */
#include "parts/ActionViewForm.h"

#include "parts/ActionView.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/UndoInfo.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/pictures.h"
#include "ui/QW_UICTL_modes.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_error.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

namespace tessaline {

namespace {
using rt::Twips;

// To the nearest whole number, halves to even, held in 16 bits.
int16_t Round16(double v) {
    // Casting an infinite or undefined value to an integer has no defined result, so it becomes 0.
    // Finite values are clamped before the cast: 40000 gives 32767, and 2.5 rounds to 2.
    if (!std::isfinite(v))
        return 0;
    const double r = std::nearbyint(v);
    return static_cast<int16_t>(std::clamp(r, double(std::numeric_limits<int16_t>::min()),
                                           double(std::numeric_limits<int16_t>::max())));
}

// Two decimals, so 1.5 shows as 1.50. OK reads the time back from this text, so finer digits of a
// slider time are not kept.
QString FormatTime(double t) {
    return rt::Format(t, QStringLiteral("####0.00"));
}

// The first index is the button, 0 back and 1 forward; the second is 1 while it is pressed.
const char* const kStepImages[2][2] = {{"bitmap/acvLeftR.bmp", "bitmap/acvLeftD.bmp"},
                                       {"bitmap/acvRightR.bmp", "bitmap/acvRightD.bmp"}};
} // namespace

ActionViewForm::ActionViewForm()
    : Form(QStringLiteral("ActionViewForm")), TimeLabel(QStringLiteral("TimeLabel")),
      TimeShiftCmd(QStringLiteral("TimeShiftCmd")) {}

void ActionViewForm::CreateControls() {
    setWindowTitle(QStringLiteral("動作途中で止める"));
    setFixedSize(5400 / rt::TwipsPerPixel, 2400 / rt::TwipsPerPixel);
    InfoLabel = new QLabel(this);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setGeometry(Twips(120, 90, 3000, 270));
    for (int16_t i = 0; i < 2; ++i) {
        QLabel* l = TimeLabel.Add(i, new QLabel(this));
        l->setGeometry(Twips(i == 0 ? 120 : 4320, 900, 960, 270));
        l->setAlignment(i == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
    TimeShiftSlider = new QSlider(Qt::Horizontal, this);
    TimeShiftSlider->setObjectName(QStringLiteral("TimeShiftSlider"));
    TimeShiftSlider->setGeometry(Twips(480, 450, 4440, 420));
    // This signal also comes when the program moves the slider, which is why SetSliderQuietly
    // exists.
    rt::Connect(TimeShiftSlider, &QSlider::valueChanged, this,
                QStringLiteral("ActionViewForm.TimeShiftSlider_Scroll"),
                [this](int) { TimeShiftSlider_Scroll(); });
    for (int16_t i = 0; i < 2; ++i) {
        PictureBox* b = TimeShiftCmd.Add(
            i, new PictureBox(this, QStringLiteral("TimeShiftCmd")));
        b->setGeometry(Twips(i == 0 ? 120 : 4980, 480, 360, 360));
        // Errors of the step buttons are ignored: a missed step is harmless.
        connect(b, &PictureBox::MouseDown, this, [this, i](int16_t, int16_t, float, float) {
            try {
                ShowStepImage(i, true);
            } catch (const rt::Error&) {
            }
        });
        connect(b, &PictureBox::MouseUp, this, [this, i](int16_t, int16_t, float, float) {
            try {
                ShowStepImage(i, false);
                StepDisplayTime(i);
            } catch (const rt::Error&) {
            }
        });
    }
    auto* caption = new QLabel(QStringLiteral("表示時間(秒) :"), this);
    caption->setGeometry(Twips(120, 1320, 1500, 300));
    TimeText = new QLineEdit(this);
    TimeText->setObjectName(QStringLiteral("TimeText"));
    TimeText->setGeometry(Twips(1680, 1290, 1200, 330));
    TimeText->installEventFilter(this);
    OKCmd = new QPushButton(QStringLiteral("設定"), this);
    OKCmd->setObjectName(QStringLiteral("OKCmd"));
    OKCmd->setGeometry(Twips(2760, 1860, 1200, 360));
    CancelCmd = new QPushButton(QStringLiteral("解除"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    CancelCmd->setGeometry(Twips(4080, 1860, 1200, 360));
    rt::Connect(OKCmd, &QPushButton::clicked, this, QStringLiteral("ActionViewForm.OKCmd_Click"),
                [this] { OKCmd_Click(); });
    rt::Connect(CancelCmd, &QPushButton::clicked, this,
                QStringLiteral("ActionViewForm.CancelCmd_Click"), [this] { CancelCmd_Click(); });
}

// Needs the part, key times and slider values that Execute sets before showing the form.
void ActionViewForm::Form_Load() {
    TimeLabel(0).setText(FormatTime(KeyTimes.empty() ? 0 : KeyTimes.front()));
    TimeLabel(1).setText(FormatTime(KeyTimes.empty() ? 0 : KeyTimes.back()));
    TimeText->setText(FormatTime(DisplayTime));
    // Moved to 0 before the range changes: a range that cut the value would send valueChanged
    // without the quiet tag and preview a time nobody chose. The real position follows once the
    // range can hold it.
    SetSliderQuietly(0);
    TimeShiftSlider->setMinimum(0);
    TimeShiftSlider->setMaximum(SliderMaximum);
    SetSliderQuietly(SliderPosition);
    InfoLabel->setText(QStringLiteral("p=%1").arg(Part));
    // "解除" is offered only if the part had its display on when the dialog opened.
    CancelCmd->setEnabled(OwnDisplay == 1);
    ShowStepImage(0, false);
    ShowStepImage(1, false);
}

void ActionViewForm::Form_Unload(int16_t&) {
    // Closing by the close box may unload the form before Execute can read it, so the flag is
    // handed to Execute's local here. The pointer is then cleared, as it must not outlive that
    // call.
    if (PreviewedOut)
        *PreviewedOut = Previewed;
    PreviewedOut = nullptr;
}

bool ActionViewForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TimeText) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter applies the typed time and is consumed here, so it does not travel on through
            // the dialog.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                rt::Dispatch(QStringLiteral("ActionViewForm.TimeText_KeyPress"),
                             [this] { TimeText_LostFocus(); })();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && isVisible() && !Unloading()) {
            // A window that closes takes the focus with it: the close box keeps nothing typed.
            rt::Dispatch(QStringLiteral("ActionViewForm.TimeText_LostFocus"),
                         [this] { TimeText_LostFocus(); })();
        }
    }
    return Form::eventFilter(watched, event);
}

void ActionViewForm::ShowStepImage(int16_t index, bool pressed) {
    const QString path = KxRegist().ProgramDir() +
                         QString::fromLatin1(kStepImages[index][pressed ? 1 : 0]);
    const QPixmap pixmap = QW_MAIN::LoadPictureIfExists(path);
    PictureBox& b = TimeShiftCmd(index);
    QImage& image = b.Image();
    if (image.isNull())
        return;
    // Filled first, so that no earlier picture shows through when the bitmap cannot be loaded.
    image.fill(b.palette().color(QPalette::Button));
    if (!pixmap.isNull()) {
        QPainter p(&image);
        p.drawPixmap(image.rect(), pixmap);
    }
    b.Refresh();
}

void ActionViewForm::SetSliderQuietly(int16_t value) {
    // setValue sends its signal before it returns, so the tag is "1" for just that time and
    // TimeShiftSlider_Scroll ignores the move. Left at "1", it would make the slider dead to the
    // user.
    TimeShiftSlider->setProperty("Tag", QStringLiteral("1"));
    TimeShiftSlider->setValue(value);
    TimeShiftSlider->setProperty("Tag", QStringLiteral("0"));
}

void ActionViewForm::ShowTime(double time) {
    TimeText->setText(FormatTime(time));
}

// Reads the key times and the part's present state from the engine. Fewer than two keys span no
// time, so it answers false and Execute shows no dialog.
bool ActionViewForm::LoadKeys() {
    KeyCount = Kxi_GetActionNum(Model);
    if (KeyCount < 2)
        return false;
    KeyTimes.assign(static_cast<size_t>(KeyCount) + 1, 0.0f);
    for (int32_t i = 0; i < KeyCount; ++i) {
        float t = 0;
        KxVec3 p{}, r{}, s{};
        Kxi_GetActionOffset(Model, i, &t, &p, &r, &s);
        KeyTimes[static_cast<size_t>(i)] = t;
    }
    KeyTimes.resize(static_cast<size_t>(KeyCount));
    double time = 0;
    int32_t flag = 0;
    if (ActionView::GetActionViewState(Part, time, flag) != 0) {
        DisplayTime = time;
        OwnDisplay = flag;
        // The engine may still hold a time while the display is off; the dialog then starts from
        // 0.
        if (OwnDisplay == 0)
            DisplayTime = 0;
    } else {
        DisplayTime = 0;
        OwnDisplay = 0;
    }
    SliderMaximum = Round16((KeyTimes.back() - KeyTimes.front()) / kStep);
    SliderPosition = Round16(DisplayTime / kStep);
    return true;
}

// Answers -1 after "設定" or "解除", and 0 when the dialog was closed otherwise or could not be shown.
// A missing part or model is refused silently, a part without motion with a message.
int16_t ActionViewForm::Execute(int32_t part) {
    if (ActionViewForm* old = InstanceIfLoaded())
        old->UnloadWithMode(vbFormCode, false);
    int32_t model = part > 0 ? Kxi_GetPartsModelIndex(part) : -1;
    if (part <= 0 || model < 0)
        return 0;
    if (Kxi_CheckAction(model) != 0) {
        rt::MsgBox(QStringLiteral("動作が定義されていません。まず「動作設定」でパーツに動作を定義"
                                  "してください。"),
                   0);
        return 0;
    }
    // Opened before the form is shown, so that the previews fall inside it. From here on every
    // path has to reach EndRecording or CancelRecording below.
    Undo().BeginRecording(35, QStringLiteral("動作途中表示設定"),
                          QStringLiteral("ActionViewForm.Execute"));
    ActionViewForm& f = Instance();
    f.Part = part;
    f.Model = model;
    f.DisplayTime = 0;
    f.OwnDisplay = 0;
    f.SliderPosition = 0;
    f.SliderMaximum = 1;
    f.Result = f.Previewed = false;
    const bool ready = f.LoadKeys();
    f.Ready = ready;
    bool result = false, previewed = false;
    if (ready) {
        f.PreviewedOut = &previewed;
        f.Form::ShowModal(MainWindowForm::InstanceIfLoaded());
        // Looked up again, as the close box may have unloaded the form. The two buttons merely
        // hide it, so Result can still be read.
        if (ActionViewForm* after = InstanceIfLoaded()) {
            result = after->Result;
            previewed = after->Previewed;
            after->PreviewedOut = nullptr;
        }
    }
    if (result) {
        Undo().EndRecording();
    } else {
        Undo().CancelRecording();
        if (previewed) {
            // The record takes the frozen time and flag back; whether the views show the
            // pose is view state, which follows the flag again.
            Kxi_SwitchActionView(part, Kxi_GetEnableActionView(part), 0);
            QW_MAIN::RedrawViewsByKind(5);
        }
    }
    QW_UICTL::UpdateUndoMenus();
    if (ActionViewForm* after = InstanceIfLoaded())
        after->UnloadWithMode(vbFormCode, false);
    return result ? -1 : 0;
}

// The engine and the views get the time either way; only a `preview` of 0 also makes it the form's
// DisplayTime. Previewed stays set once a preview was shown, so that Execute knows the views need
// restoring.
void ActionViewForm::ApplyDisplayTime(double time, int16_t preview) {
    ActionView::SetActionViewTime(Part, time, time > 0 ? 1 : 0, 0);
    if (preview == 0)
        DisplayTime = time;
    QW_MAIN::RedrawViewsByKind(5);
    Previewed = Previewed || preview != 0;
}

void ActionViewForm::TimeShiftSlider_Scroll() {
    if (TimeShiftSlider->property("Tag").toString() == QStringLiteral("1"))
        return;
    SliderPosition = static_cast<int16_t>(std::min<int>(TimeShiftSlider->value(), SliderMaximum));
    // Rounding can put the last step beyond the last key: with a step of 0.1 and keys from 0 to
    // 2.96 the slider ends at 30, or 3.0, which is held to 2.96.
    const double time = std::min<double>(SliderPosition * kStep, KeyTimes.back());
    ShowTime(time);
    ApplyDisplayTime(time, -1);
}

void ActionViewForm::StepDisplayTime(int16_t index) {
    if (index == 1)
        SliderPosition = static_cast<int16_t>(std::min<int>(SliderPosition + 1, SliderMaximum));
    else
        SliderPosition = static_cast<int16_t>(std::max(SliderPosition - 1, 0));
    const double time = std::min<double>(SliderPosition * kStep, KeyTimes.back());
    ShowTime(time);
    // Quietly, since the time is applied on the next line; the slider's own signal would apply it
    // a second time.
    SetSliderQuietly(SliderPosition);
    ApplyDisplayTime(time, -1);
}

// Unreadable text gives a message and 0. A time outside the keys is brought to the nearer end, and
// the box is changed to match.
double ActionViewForm::ReadTypedTime() {
    double time = 0;
    try {
        time = rt::CDbl(TimeText->text());
    } catch (const rt::Error& e) {
        rt::MsgBox(e.Description() + QStringLiteral("エラー番号(") + QString::number(e.Number()) +
                       QStringLiteral(")"),
                   0);
        // Left by a press on "設定" or "解除", the field's message took the release.
        QW_MAIN::FinishClickTakenByMessage(*TimeText);
        return 0;
    }
    const float first = KeyTimes.front(), last = KeyTimes.back();
    // Compared as float because the keys are floats. As a double, a typed 0.1 lies slightly below
    // the float 0.1 and would be taken as before a first key of that time.
    if (static_cast<float>(time) < first) {
        time = first;
        ShowTime(time);
    } else if (static_cast<float>(time) > last) {
        time = last;
        ShowTime(time);
    }
    return time;
}

void ActionViewForm::TimeText_LostFocus() {
    const double time = ReadTypedTime();
    ShowTime(time);
    // The slider goes to the nearest step while the time stays as typed: with a step of 0.1, 1.23
    // puts it at 12 and still shows the pose at 1.23.
    SliderPosition = Round16(time / kStep);
    SetSliderQuietly(SliderPosition);
    ApplyDisplayTime(time, -1);
}

// Hides the form instead of unloading it, because Execute reads Result from it afterwards.
void ActionViewForm::OKCmd_Click() {
    ApplyDisplayTime(ReadTypedTime(), 0);
    Result = true;
    hide();
}

void ActionViewForm::CancelCmd_Click() {
    // This button removes the held display instead of abandoning the dialog: time 0 turns the flag
    // and switch off, and Result is true so that the removal is kept as an undo step.
    ApplyDisplayTime(0, 0);
    Result = true;
    hide();
}

} // namespace tessaline
