#include "viewpoints/Viw_LinePath.h"
#include "viewpoints/Viw_TwoPnt.h"
#include "view/qw_main/redraw.h"
#include "view/MainWindow_keys.h"

#include "animation/AnimationState.h"
#include "animation/WalkState.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_editcmds.h"
#include "parts/MainWindow_levels.h"
#include "parts/PartsDrawTypeDialog.h"
#include "parts/PartsState.h"
#include "view/ViewRequests.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_state.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/QW_UICTL.h"
#include "view/MainWindow_cameramodes.h"
#include "view/MainWindow_display.h"
#include "view/MainWindow_panekeys.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewState.h"

#include <kx3d/kx3d.h>
#include <qtforms/EventAdapters.h>
#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <optional>
#include <utility>

namespace tessaline::MainWindow {

namespace {
constexpr int16_t kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
constexpr int16_t kNumpad0 = 96;
constexpr int16_t kEnd = 35, kHome = 36, kCtrl = 17, kEscape = 27, kBack = 8, kSpace = 32;
constexpr int16_t kAdd = 107, kSubtract = 109, kMinus = 189, kSemicolonPlus = 187;

bool IsDigit(int16_t k, int d) { return k == '0' + d || k == kNumpad0 + d; }

bool MenuEnabled(const char* name, int16_t index = -1) {
    const QString n = QString::fromLatin1(name);
    return HasMenu(n, index) && Menu(n, index).Enabled();
}
bool MenuChecked(const char* name, int16_t index = -1) {
    const QString n = QString::fromLatin1(name);
    return HasMenu(n, index) && Menu(n, index).Checked();
}

bool Walking() {
    return Shell().CommandMode == CommandMode::WalkThrough && Shell().WalkPlaybackActive == 0;
}

bool WalkSliderTextEditing() {
    if (!MainWindowForm::IsLoaded())
        return false;
    QWidget* focus = QApplication::focusWidget();
    auto& c = Controls();
    for (int16_t i : c.WalkSliderText.Indexes())
        if (focus == &c.WalkSliderText(i))
            return true;
    return false;
}

void StartSliderAction(int16_t action) {
    View().SliderAction = action;
    if (!MainWindowForm::IsLoaded())
        return;
    ConnectSliderTimer();
    if (FormTimer* t = MainWindowForm::Instance().SliderTimer) {
        t->SetInterval(50);
        t->SetEnabled(true);
    }
}

void StopSliderTimer() {
    // The threshold's slower repeat ends with its key: the next hold starts at 50 ms again.
    if (MainWindowForm::IsLoaded())
        if (FormTimer* t = MainWindowForm::Instance().SliderTimer) {
            t->SetEnabled(false);
            t->SetInterval(50);
        }
}

// The walk goes on from where the camera stands now, not from where the last walk left it.
void RestartWalkFromCamera() {
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, name);
    Kxi_WalkAlong(0, &eye, &dir, fov, bank, dist, 0, 0);
}

void StartWalkKey(int16_t direction) {
    View().WalkKeyCode = direction;
    Kxi_SetDragMode(1);
    View().WalkKeyHeld = true;
}

void ZoomMode(ZoomCameraMode mode) {
    if (MenuEnabled("BothViewChange", StoredNumber(mode)))
        BothViewChange_Click(mode);
}

// The walk table: the direction code of an unmodified key, -1 none.
int16_t WalkDirection(int16_t k) {
    if (k == kUp || IsDigit(k, 8)) return 2;
    if (k == kDown || IsDigit(k, 2)) return 3;
    if (k == kLeft) return 8;
    if (k == kRight) return 9;
    if (IsDigit(k, 7)) return 4;
    if (IsDigit(k, 9)) return 5;
    if (IsDigit(k, 1)) return 14;
    if (IsDigit(k, 3)) return 15;
    if (IsDigit(k, 4)) return 12;
    if (IsDigit(k, 6)) return 13;
    return -1;
}

// Handled keys that the focused control must not see as well.
bool Handled(int16_t& KeyCode) {
    KeyCode = 0;
    return true;
}

bool KeyDownNone(int16_t& k) {
    if (!Walking())
        return false;
    if (const int16_t d = WalkDirection(k); d >= 0) {
        StartWalkKey(d);
        return Handled(k);
    }
    if (k == kAdd) {
        StartSliderAction(6);
        return Handled(k);
    }
    if (k == kSubtract || k == kMinus) {
        StartSliderAction(7);
        return Handled(k);
    }
    return false;
}

bool KeyDownShift(int16_t& k) {
    if (!Walking())
        return false;
    if (IsDigit(k, 4) || IsDigit(k, 6)) {
        StartWalkKey(IsDigit(k, 4) ? 8 : 9);
        return Handled(k);
    }
    if (k == kSemicolonPlus) {
        StartSliderAction(6);
        return Handled(k);
    }
    return false;
}

bool KeyDownCtrl(int16_t& k) {
    const bool zoomIn = k == kAdd, zoomOut = k == kSubtract || k == kMinus;
    if (Shell().CommandMode == CommandMode::Idle) {
        if (zoomIn || zoomOut)
            ZoomMode(zoomIn ? ZoomCameraMode::In : ZoomCameraMode::Out);
        return false;
    }
    if (Walking()) {
        if (k == kUp || k == kDown) {
            StartSliderAction(k == kUp ? 0 : 1);
            return Handled(k);
        }
        if (IsDigit(k, 4) || IsDigit(k, 6)) {
            StartWalkKey(IsDigit(k, 4) ? 8 : 9);
            return Handled(k);
        }
        return false;
    }
    const int32_t part = CurrentSelection().SelectedPart;
    if (k == kEnd && part != -1) {
        QW_UICTL::SetStatusMessage(QStringLiteral("ポリゴン数：") +
                                   QString::number(Kxi_GetPartsPrimitiveNum(part)));
    } else if (zoomIn || zoomOut) {
        ZoomMode(zoomIn ? ZoomCameraMode::In : ZoomCameraMode::Out);
    } else if (k == 192 && part != -1) {
        PartsDrawTypeDialog::Execute(part);
        return Handled(k);
    }
    return false;
}

bool KeyDownShiftCtrl(int16_t& k) {
    if ((k == kUp || k == kDown) && (Shell().CommandMode == CommandMode::Idle || Walking())) {
        StartSliderAction(k == kUp ? 2 : 3);
        return Handled(k);
    }
    if (k == 'G' && MenuEnabled("GridModeMenu"))
        GridModeMenu_Click();
    else if (k == 'J' && MenuEnabled("MoveUpMenu", 1))
        MoveUpMenu_Click(1);
    else if (k == 'M' && MenuEnabled("MeasureMenu"))
        MeasureMenu_Click();
    else if (k == kSemicolonPlus)
        ZoomMode(ZoomCameraMode::In);
    return false;
}

bool KeyDownAlt(int16_t& k) {
    if (IsDigit(k, 0)) {
        ResetSplitMenu_Click();
        return Handled(k);
    }
    for (int16_t d = 1; d <= 3; ++d)
        if (IsDigit(k, d)) {
            SelectPaletteMode(PaletteRequestOfNumber(d));
            return Handled(k);
        }
    if (IsDigit(k, 4) && Parts().TreeWindowOpen != -1) {
        SelectPaletteMode(PaletteRequest::Walk);
        return Handled(k);
    }
    return false;
}

// First step that applies ends the chain.
void EscapeChain() {
    if (Viw_LinePath::FinishLinePath())
        return;
    if (Viw_TwoPnt::CancelTwoPointMode())
        return;
    if (Shell().CommandMode == CommandMode::VideoOutput)
        return;
    if (MenuChecked("MeasureMenu")) {
        MeasureMenu_Click();
        return;
    }
    if (MenuChecked("OpenWindowMode")) {
        OpenWindowMode_Click();
        return;
    }
    if (MenuEnabled("DeselectMenu")) {
        DeselectMenu_Click();
        return;
    }
    const auto exitDrag = view::DropRequestsTable().DragMat_ExitDragMode;
    if (Shell().CommandMode == CommandMode::WalkThrough) {
        if (exitDrag)
            exitDrag(1);
        return;
    }
    // The last step ends a shape creation and goes back to the selection tool; it is also how
    // Escape leaves the view tools for selecting with nothing else to end.
    if (!(exitDrag && exitDrag(1)) && view::ShapeRequestsTable().Mai_CancelModelCreate)
        view::ShapeRequestsTable().Mai_CancelModelCreate(true);
}

void AlignByDigit(int16_t k) {
    static constexpr int digits[] = {8, 2, 6, 4, 7, 1};
    if (!MenuEnabled("AlignModelMenu"))
        return;
    for (int16_t i = 0; i < 6; ++i)
        if (IsDigit(k, digits[i])) {
            AlignModelToMenu_Click(i);
            return;
        }
}

class KeyPreview : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
            type != QEvent::ShortcutOverride)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !MainWindowForm::IsLoaded() || w->window() != &MainWindowForm::Instance())
            return false;
        auto* e = static_cast<QKeyEvent*>(event);
        // A key that runs a menu shortcut reaches the window only as this; its release is
        // still the window's.
        if (type == QEvent::ShortcutOverride) {
            if (!e->isAutoRepeat())
                down_.insert(e->key());
            return false;
        }
        // An unaccepted key goes on to each parent in turn: the window sees it once.
        if (event == last_ && type == lastType_ && lastReceiver_ && w != lastReceiver_ &&
            w->isAncestorOf(lastReceiver_))
            return false;
        last_ = event;
        lastType_ = type;
        lastReceiver_ = w;
        // Qt repeats a held key as release and press pairs: the release would end the walk.
        if (e->isAutoRepeat() && type == QEvent::KeyRelease)
            return false;
        // Qt marks the pair only when the press has already come in behind the release; a
        // release of a key still down waits for the next press of the key to tell which it was.
        bool repeated = e->isAutoRepeat();
        if (type == QEvent::KeyRelease && e->timestamp() != 0 && down_.contains(e->key()) &&
            rt::KeyStillDown(*e)) {
            held_ =
                HeldRelease{e->key(), e->timestamp(), rt::VirtualKeyOf(*e), rt::KeyShiftBits(*e)};
            return false;
        }
        if (held_ && type == QEvent::KeyPress && held_->key == e->key()) {
            const HeldRelease release = *std::exchange(held_, std::nullopt);
            // The repeated press bears the time of its release; another is the key pressed anew.
            if (e->timestamp() == release.time) {
                repeated = true;
            } else if (down_.remove(release.key)) {
                int16_t code = release.code;
                Form_KeyUp(code, release.shift);
            }
        }
        // A release whose press went to a menu or another window is not the window's: the
        // Escape that closes a menu must not also leave the mode or drop the selection.
        if (type == QEvent::KeyPress && !repeated)
            down_.insert(e->key());
        else if (type == QEvent::KeyRelease && !down_.remove(e->key()))
            return false;
        if (repeated && (View().WalkKeyHeld || View().SliderAction >= 0))
            return true;
        int16_t code = rt::VirtualKeyOf(*e);
        const int16_t shift = rt::KeyShiftBits(*e);
        if (type == QEvent::KeyPress)
            Form_KeyDown(code, shift);
        else
            Form_KeyUp(code, shift);
        return code == 0;
    }

private:
    struct HeldRelease {
        int key;
        quint64 time;
        int16_t code;
        int16_t shift;
    };
    std::optional<HeldRelease> held_;
    const QEvent* last_ = nullptr;
    QEvent::Type lastType_ = QEvent::None;
    QPointer<QWidget> lastReceiver_;
    QSet<int> down_;
};
} // namespace

int16_t WalkCodeForKey(int16_t k, int16_t shift) {
    if (shift == 1 || shift == 2) {
        if (IsDigit(k, 4))
            return 8;
        if (IsDigit(k, 6))
            return 9;
        return -1;
    }
    return shift == 0 ? WalkDirection(k) : int16_t(-1);
}

void Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    // Every key press in the window decides what the version item does next, typing included.
    SetLastKeyCtrlShiftAlt(Shift == 7);
    // Digits typed into a walk slider's text box are its value, not walk keys.
    if (Shell().CommandMode == CommandMode::WalkThrough &&
        (Animation().SliderTextFocus == 1 || WalkSliderTextEditing()))
        return;
    SetCtrlKedDownMode(KeyCode == kCtrl ? -1 : 0);
    if (Walking() && !View().WalkKeyHeld && Shift >= 0 && Shift <= 3)
        RestartWalkFromCamera();
    switch (Shift) {
    case 0: KeyDownNone(KeyCode); break;
    case 1: KeyDownShift(KeyCode); break;
    case 2: KeyDownCtrl(KeyCode); break;
    case 3: KeyDownShiftCtrl(KeyCode); break;
    case 4: KeyDownAlt(KeyCode); break;
    default: break;
    }
}

void Form_KeyUp(int16_t& KeyCode, int16_t Shift) {
    const int16_t k = KeyCode;
    if (k == kCtrl)
        SetCtrlKedDownMode(0);
    if (Shift == 0) {
        if (k == kBack && View().LinePathEditing) {
            Viw_LinePath::OnKeyUp();
            KeyCode = 0;
        } else if (k == kEscape) {
            EscapeChain();
            KeyCode = 0;
        } else if (k == kSpace) {
            View().SpaceKeyReleased = true;
        } else if (k == kHome) {
            AllViewMenu_Click(0);
        }
    } else if (Shift == 1 && k == kHome) {
        AllViewMenu_Click(2);
    } else if (Shift == 2) {
        if (k == kHome)
            AllViewMenu_Click(1);
        else
            AlignByDigit(k);
    }
    StopSliderTimer();
    View().SliderAction = -1;
    if (Walking()) {
        if (View().WalkKeyCode >= 0)
            KeyCode = 0;
        View().WalkKeyCode = -1;
        Kxi_SetDragMode(0);
        View().WalkKeyHeld = false;
    }
}

void InstallFormKeyPreview() {
    static KeyPreview* preview = nullptr;
    if (preview || !qApp)
        return;
    preview = new KeyPreview(qApp);
    qApp->installEventFilter(preview);
}

} // namespace tessaline::MainWindow
