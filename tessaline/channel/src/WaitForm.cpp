/*
 * Runs a modal waiting box in two forms: an off-screen one that blocks its caller until a channel
 * event or a timeout, and a visible loading box. The entry methods set the mode and the time
 * limit, then enter ShowModal; Form_Load reads both to lay out the box and start the timer. An
 * event handler or the timer stores its outcome in members and unloads the form, and the entry
 * method reads those members afterwards.
 */
#include "channel/WaitForm.h"

#include "channel/CommandForm_checks.h"
#include "shell/QW_REG.h"
#include "shell/ShellState.h"
#include "shell/globals.h"

#include <kx3d/kx3d_suite.h>
#include <qtforms/FormTimer.h>
#include <qtforms/rt_trap.h>

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <array>

namespace tessaline {

namespace {
const QString kLoadingText = QStringLiteral("ファイルを読み込んでいます。しばらくお待ちください。");
} // namespace

WaitForm::WaitForm() : FormT<QDialog>(QStringLiteral("WaitForm")) {}

WaitForm::~WaitForm() = default;

void WaitForm::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(kLoadingText, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(kLoadingText, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    EventWaitTimer = new FormTimer(this, QStringLiteral("EventWaitTimer"));
    QObject::connect(EventWaitTimer, &FormTimer::Timer, this,
                     rt::Dispatch(QStringLiteral("WaitForm.EventWaitTimer_Timer"),
                                  [this] { EventWaitTimer_Timer(); }));
}

void WaitForm::Form_Load() {
    if (eventWaitMode_) {
        // Off the screen and disabled: the user sees nothing, the modal loop lets the channel's
        // events in.
        setWindowTitle(QString());
        adjustSize();
        // The size must be settled first, since the offset is taken from it: a 300 by 80 box goes
        // to (-600, -160).
        move(-2 * width(), -2 * height());
        setEnabled(false);
    } else {
        setWindowTitle(Shell().AppProductName);
        std::array<char, 1024> icon{};
        const QByteArray name = Shell().Exchange.WizardName.toUtf8();
        // An answer of 0 means the icon path was filled in; the last byte is then forced to NUL so
        // that reading the path stays inside the buffer.
        if (Kxi_GetWizardIconforName(name.constData(), icon.data()) == 0) {
            icon.back() = '\0';
            const QString path = QString::fromUtf8(icon.data());
            if (!path.isEmpty() && QFile::exists(path))
                setWindowIcon(QIcon(path));
        }
        SetWizardAfterLoad(0);
        adjustSize();
        // The box itself mid-screen: a move would place its frame's corner there, and a frame
        // lower and wider than the box puts it off the middle.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect box = rect();
            box.moveCenter(screen->geometry().center());
            setGeometry(box);
        }
        Label2->hide();
        Label1->show();
    }
    // Cleared on each load, so kTimedOut can only come from the timer of this run.
    result_ = 0;
    loaded_ = true;
    ArmTimer();
}

// A timeout of 0 or less leaves the timer unarmed, and the wait then has no time limit.
void WaitForm::ArmTimer() {
    if (loaded_ && timeout_ > 0) {
        EventWaitTimer->SetInterval(timeout_);
        EventWaitTimer->SetEnabled(true);
    }
}

// Resets the mode and the timeout so that the next use does not inherit them. result_ is left
// alone because the caller reads it after the unload.
void WaitForm::Form_Unload(int16_t& Cancel) {
    (void)Cancel;
    loaded_ = false;
    eventWaitMode_ = false;
    timeout_ = 0;
    if (EventWaitTimer)
        EventWaitTimer->SetInterval(0);
}

// `value` refers to the member the event handler fills. It is zeroed first so that an answer from
// an earlier wait cannot pass for a new one, and the mode is set before ShowModal because
// Form_Load chooses the layout by it.
template <class Attach>
int32_t WaitForm::Wait(int32_t& value, QWidget* owner, int32_t timeoutMs, Attach attach) {
    value = 0;
    eventWaitMode_ = true;
    timeout_ = timeoutMs;
    attach();
    ShowModal(owner);
    const int32_t result = result_;
    eventWaitMode_ = false;
    return result;
}

int32_t WaitForm::WaitForRoomInsideCheckResult(int32_t& roomId, QWidget* owner,
                                               CommandForm::ChannelObject& source,
                                               int32_t timeoutMs) {
    EvServer = &source;
    int token = 0;
    const int32_t result = Wait(roomId_, owner, timeoutMs, [&] {
        token = source.InsideRoomCheckFinished.Attach(
            [this](int32_t id) { EvServer_InsideRoomCheckFinished(id); });
    });
    // The handler captures this form, so the subscription lasts only for the one wait.
    source.InsideRoomCheckFinished.Detach(token);
    EvServer = nullptr;
    // If the event brings 7, the caller gets room 7 and result 0; on a timeout it gets room 0 and
    // kTimedOut.
    roomId = result == kTimedOut ? 0 : roomId_;
    return result;
}

int32_t WaitForm::WaitForFurnitureCheckResult(int32_t& count, QWidget* owner,
                                              CommandForm::ChannelObject& source,
                                              int32_t timeoutMs) {
    EvServer = &source;
    int token = 0;
    const int32_t result = Wait(fittingCount_, owner, timeoutMs, [&] {
        token = source.FurnitureCheckFinished.Attach(
            [this](int32_t n) { EvServer_FurnitureCheckFinished(n); });
    });
    source.FurnitureCheckFinished.Detach(token);
    EvServer = nullptr;
    // A count of 0 can also be a real answer, so the return value is what tells a timeout apart.
    count = result == kTimedOut ? 0 : fittingCount_;
    return result;
}

int32_t WaitForm::Execute(QWidget* owner, int32_t timeoutMs) {
    timeout_ = timeoutMs;
    ShowModal(owner);
    return result_;
}

void WaitForm::SetLabel(const QString& text) {
    // Loading comes first because Form_Load hides Label2 and shows Label1, which would undo the
    // switch made here.
    Load();
    Label2->setText(text);
    Label2->show();
    Label1->hide();
}

void WaitForm::EvServer_InsideRoomCheckFinished(int32_t roomId) {
    if (!loaded_)
        return; // the wait has ended already
    roomId_ = roomId;
    Unload();
}

void WaitForm::EvServer_FurnitureCheckFinished(int32_t count) {
    if (!loaded_)
        return;
    // Stored before the unload, which lets the waiting caller go on and read it.
    fittingCount_ = count;
    Unload();
}

void WaitForm::EventWaitTimer_Timer() {
    EventWaitTimer->SetInterval(0);
    result_ = kTimedOut;
    Unload();
}

} // namespace tessaline
