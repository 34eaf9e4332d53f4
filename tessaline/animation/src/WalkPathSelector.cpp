// The walk palette's path lists (the hidden list holds each path's id), the previous and next
// switches, the repeat switch and the scrub thumb, whose place is the play position.
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"

#include "animation/AnimationState.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/qw_main/redraw.h"
#include "viewpoints/Viw_RemoveForm.h"

#include <controls/CMB3DCR3.h>
#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>

#include <QComboBox>

#include <cmath>

namespace tessaline::MainWindow {

namespace {
// Null until the main window is loaded, so callers test the result before use. Its current entry
// decides which path is played; the visible list only mirrors it.
QComboBox* HiddenList() {
    return MainWindowForm::IsLoaded() ? MainWindowForm::Instance().WalkNameCombo : nullptr;
}
controls::ImageControl* Thumb() {
    return MainWindowForm::IsLoaded() ? Controls().WalkPlaySlider : nullptr;
}
} // namespace

struct PathScrubValues {
    // A time read from the thumb does not fall below 0, so -1 matches none and the first scrub is
    // let through.
    double LastScrubTime = -1;
};

namespace {
PathScrubValues& Scrub() {
    return Made(Animation().PathScrub);
}

// Shows the path's own camera at time t. The walk sliders' changes, which PlaybackTick adds to a
// played camera, are not applied here.
void SetCamera(int32_t path, double t) {
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    Kxi_GetViewByTime(path, t, &e, &d, &fov, &bank, &dist);
    QW_UTIL::Vector3D eye = QW_UTIL::FromKx(e), dir = QW_UTIL::FromKx(d);
    QW_UTIL::SetViewByDirection(0, 0, eye, dir, fov, bank, dist, "現在の視点");
}
} // namespace

// Fills both lists in one pass and in the same order, because an entry number must mean the same
// path in each. An id that is not found selects entry 0; with no paths at all, SelectWalkPathEntry
// turns that entry down.
void ReplaceCombBox(int32_t id) {
    QComboBox* hidden = HiddenList();
    if (!hidden)
        return;
    controls::CMB3DCR3* visible = Controls().WalkNameComboNew;
    // Adding the first item to an empty combo box makes it current and signals it. Blocking keeps
    // listeners away from a half-filled list; the selection is made once, after the refill.
    hidden->blockSignals(true);
    hidden->clear();
    if (visible)
        visible->Clear();
    int position = 0;
    char name[512] = {};
    for (int32_t path = Kxi_GetViewNameTop(2, name); path >= 0;
         path = Kxi_GetViewNameNext(2, name)) {
        const QString text = QString::fromUtf8(name);
        // The count before the item is added is the index it will get: a match on the third path
        // finds count 2 and gives position 2.
        if (path == id)
            position = hidden->count();
        hidden->addItem(text, path);
        if (visible)
            visible->AddItem(text);
    }
    hidden->blockSignals(false);
    SelectWalkPathEntry(position);
}

// Gives -1 both without a window and with nothing selected. StopRegister_Click keeps this value to
// put the selection back when a recording is discarded.
int WalkPathEntry() {
    const QComboBox* hidden = HiddenList();
    return hidden ? hidden->currentIndex() : -1;
}

// Entries out of range, -1 included, are ignored, so callers may pass on a failed lookup
// unchecked.
void SelectWalkPathEntry(int entry) {
    QComboBox* hidden = HiddenList();
    if (!hidden || entry < 0 || entry >= hidden->count())
        return;
    // Setting the index in code does not raise activated, so the click handler is called by hand.
    // The visible list follows last: its Change handler then finds the hidden list already on this
    // entry and does not load the path again.
    hidden->setCurrentIndex(entry);
    WalkNameCombo_Click();
    if (controls::CMB3DCR3* visible = Controls().WalkNameComboNew)
        visible->SetListIndex(static_cast<int16_t>(entry));
}

void RefreshCombBox() {
    ReplaceCombBox(WalkPathKeptOnRefresh(HiddenList()));
}

void WalkNameCombo_Click() {
    QComboBox* hidden = HiddenList();
    if (!hidden || hidden->currentIndex() < 0) {
        // PlayCmd_Click and the scrub thumb both take -1 as no path to play.
        Animation().PlayPathIndex = -1;
        return;
    }
    // A repeat of -1 matches neither 0 nor 1 below, so choosing a path leaves the repeat switch
    // alone.
    SetPlayWalkIndex(hidden->currentData().toInt(), -1);
}

// The index is set first because Ply_GetPath reads it from the shared state to load the path's
// points and total time. Repeat is 0 for off and 1 for on; other values keep the present setting.
void SetPlayWalkIndex(int32_t index, int16_t repeat) {
    SetPlayPathIndex(index);
    Ply_GetPath();
    // With control events off, the path is still loaded but the view stays where it is.
    if (Ui().ControlEventsEnabled != 0 && index >= 2) {
        // The path's first key as it is stored: a look turned aside while walking is not added.
        KxVec3 e{}, d{};
        float fov = 0, bank = 0, dist = 0;
        char name[512] = {};
        Kxi_GetView(index, 0, &e, &d, &fov, &bank, &dist, name);
        QW_UTIL::Vector3D eye = QW_UTIL::FromKx(e), dir = QW_UTIL::FromKx(d);
        QW_UTIL::SetViewByDirection(0, 0, eye, dir, fov, bank, dist, "現在の視点");
        float z = e.z;
        SelectFloorBelowHeight(z);
        Animation().PathFloor = Ui().WalkFloorPart;
        QW_MAIN::RedrawAllViews();
    }
    // RepeatImage_Click only toggles, so it is called just when the state differs from the one
    // asked for.
    if ((repeat == 0 && Animation().PlayRepeat) || (repeat == 1 && !Animation().PlayRepeat))
        RepeatImage_Click();
}

// The picture is chosen from the state before the flip: repeat still on means it is going off, so
// the picture is cleared. The flag flips even without a window, and PlaybackTick reads it when the
// path runs out.
void RepeatImage_Click() {
    if (MainWindowForm::IsLoaded())
        if (controls::ImageControl* r = Controls().RepeatImage)
            r->LoadPicture(Animation().PlayRepeat
                               ? QString()
                               : KxRegist().ProgramDir() + QStringLiteral("bitmap/palwalkC10.bmp"));
    Animation().PlayRepeat = !Animation().PlayRepeat;
}

// Maps time linearly onto the track. With left 20, right 120 and a total of 50 s, t = 12.3 gives
// 44.6, floored to 44. A path without length leaves the thumb in place and avoids dividing by
// zero.
void SetPlaySliderPosition(double t) {
    controls::ImageControl* thumb = Thumb();
    if (!thumb || Animation().PathTotalTime <= 0)
        return;
    const double left =
        Animation().PlaySliderLeft +
        (Animation().PlaySliderRight - Animation().PlaySliderLeft) * t / Animation().PathTotalTime;
    thumb->move(static_cast<int>(std::floor(left)), thumb->y());
}

// The inverse of SetPlaySliderPosition, exact only to a pixel: in a track of 100 pixels for 50 s,
// 24 pixels from the left read as 12.0 s. StartPathPlayback begins at this time, so where the
// thumb stands decides where playback starts.
double PlaySliderTime() {
    controls::ImageControl* thumb = Thumb();
    if (!thumb || Animation().PlaySliderSpan <= 0)
        return 0;
    return std::clamp(double(thumb->x() - Animation().PlaySliderLeft) * Animation().PathTotalTime /
                          Animation().PlaySliderSpan,
                      0.0, Animation().PathTotalTime);
}

void WalkPlaySlider_MouseDown(float x) {
    // The value 4 marks a scrub in progress; PlaybackTick does nothing while it is set, so
    // playback does not pull the thumb from the mouse.
    Animation().SliderDrag = 4;
    Animation().SliderGrabOffset = x;
}

void WalkPlaySlider_MouseMove(float x) {
    controls::ImageControl* thumb = Thumb();
    if (Animation().SliderDrag != 4 || !thumb)
        return;
    // The mouse x is relative to the thumb, which itself moves, so its present place is added each
    // time. Grabbed at 3 with the thumb at 50, a mouse at 8 puts it at 55.
    const int left =
        std::clamp(static_cast<int>(std::lround(x + thumb->x() - Animation().SliderGrabOffset)),
                   static_cast<int>(Animation().PlaySliderLeft),
                   static_cast<int>(Animation().PlaySliderRight));
    thumb->move(left, thumb->y());
    // The time comes from the clamped whole pixel, so moves within one pixel give the same t and
    // are dropped below without a redraw.
    const double t = Animation().PlaySliderSpan > 0
                         ? (left - Animation().PlaySliderLeft) * Animation().PathTotalTime /
                               Animation().PlaySliderSpan
                         : 0;
    if (Animation().PlayPathIndex == -1 || t == Scrub().LastScrubTime)
        return;
    SetCamera(Animation().PlayPathIndex, t);
    QW_MAIN::RedrawViewsByKind(3);
    Scrub().LastScrubTime = t;
    Animation().PlayPosition = t;
    // PlaybackTick measures elapsed time from PlayStartTime, so the clock is rebased: at engine
    // time 100 with t = 12, the start becomes 88. TickMark moves along, or fast-forward would
    // count the scrubbed distance as one step and multiply it.
    if (Shell().WalkPlaybackActive != 0) {
        Animation().PlayStartTime = EngineNow() - t;
        Animation().TickMark = t;
    }
}

void WalkPlaySlider_MouseUp() {
    Animation().SliderDrag = 0;
}

bool ScrubThumbHeld() {
    return Animation().SliderDrag == 4;
}

// Must run once the controls have their places and sizes, since the slider functions read these
// limits. Until the play track has a positive span, PlaySliderTime returns 0.
void UpdateWalkPaletteGeometry() {
    if (!MainWindowForm::IsLoaded())
        return;
    MainWindowControls& c = Controls();
    Animation().WalkSliderTop = 26;
    // The bottom is the thumb's top edge at its lowest place, hence the height taken off: a thumb
    // 10 high gives 90 and a span of 64.
    if (c.WalkSlider.Exists(0))
        Animation().WalkSliderBottom = static_cast<float>(100 - c.WalkSlider(0).height());
    Animation().WalkSliderSpan = Animation().WalkSliderBottom - Animation().WalkSliderTop;
    if (c.RecCmd && c.CueCmd && c.WalkPlaySlider) {
        Animation().PlaySliderLeft = static_cast<float>(c.RecCmd->x());
        // The track ends at the middle of the fast-forward button less the thumb, taken at the
        // whole pixel: a control stands only at whole pixels, and a half-pixel end would leave
        // the path's last moments out of the thumb's reach.
        Animation().PlaySliderRight =
            static_cast<float>(c.CueCmd->width() / 2 + c.CueCmd->x() - c.WalkPlaySlider->width());
        Animation().PlaySliderSpan = Animation().PlaySliderRight - Animation().PlaySliderLeft;
    }
}

// May be called repeatedly: a property on each control marks it as connected, so one click does
// not run its handler twice. A control absent now is left for a later call. The main window is the
// context object, so the connections end with it.
void ConnectWalkPathSelector() {
    if (!MainWindowForm::IsLoaded())
        return;
    MainWindowControls& c = Controls();
    QWidget* w = &MainWindowForm::Instance();
    if (QComboBox* hidden = HiddenList(); hidden && !hidden->property("walkPaths").toBool()) {
        hidden->setProperty("walkPaths", true);
        QObject::connect(hidden, &QComboBox::activated, w, [](int) { WalkNameCombo_Click(); });
    }
    if (c.WalkNameComboNew && !c.WalkNameComboNew->property("walkPaths").toBool()) {
        // The visible list leads the hidden one: a path chosen there is selected.
        c.WalkNameComboNew->setProperty("walkPaths", true);
        QObject::connect(c.WalkNameComboNew, &controls::CMB3DCR3::Change, w, [](int16_t entry) {
            QComboBox* hidden = HiddenList();
            // An entry equal to the hidden list's is an echo of a selection made in code;
            // returning here stops the two lists from driving each other.
            if (!hidden || entry < 0 || entry >= hidden->count() ||
                entry == hidden->currentIndex())
                return;
            hidden->setCurrentIndex(entry);
            WalkNameCombo_Click();
        });
    }
    if (c.RepeatImage && !c.RepeatImage->property("walkRepeat").toBool()) {
        c.RepeatImage->setProperty("walkRepeat", true);
        QObject::connect(c.RepeatImage, &controls::ImageControl::Click, w,
                         [] { RepeatImage_Click(); });
    }
    if (controls::ImageControl* thumb = Thumb(); thumb && !thumb->property("walkScrub").toBool()) {
        thumb->setProperty("walkScrub", true);
        QObject::connect(thumb, &controls::ImageControl::MouseDown, w,
                         [](int16_t, int16_t, float x, float) { WalkPlaySlider_MouseDown(x); });
        QObject::connect(thumb, &controls::ImageControl::MouseMove, w,
                         [](int16_t, int16_t, float x, float) { WalkPlaySlider_MouseMove(x); });
        QObject::connect(thumb, &controls::ImageControl::MouseUp, w,
                         [](int16_t, int16_t, float, float) { WalkPlaySlider_MouseUp(); });
    }
    for (int16_t i = 0; i < 2; ++i) {
        if (!c.WalkNameComboSw.Exists(i) || c.WalkNameComboSw(i).property("walkSw").toBool())
            continue;
        c.WalkNameComboSw(i).setProperty("walkSw", true);
        // The loop variable is captured by value because the handlers run long after the loop has
        // ended.
        QObject::connect(&c.WalkNameComboSw(i), &controls::ImageControl::MouseUp, w,
                         [i](int16_t, int16_t, float, float) {
                             Controls().WalkNameComboSw(i).LoadPicture(QString());
                         });
        QObject::connect(&c.WalkNameComboSw(i), &controls::ImageControl::MouseDown, w,
                         [i](int16_t, int16_t, float, float) {
                             // Pressed at the first or last path too; only the picture shows.
                             Controls().WalkNameComboSw(i).LoadPicture(
                                 KxRegist().ProgramDir() +
                                 QString::fromLatin1(i == 0 ? "bitmap/palwalkc0b.bmp"
                                                            : "bitmap/palwalkc0C.bmp"));
                             QComboBox* hidden = HiddenList();
                             if (!hidden)
                                 return;
                             // From entry 0 the previous switch gives -1 and stops, with no wrap
                             // to the last path. With nothing selected, the next switch gives -1 +
                             // 1 = 0 and picks the first path.
                             const int at = hidden->currentIndex() + (i == 0 ? -1 : 1);
                             if (at < 0 || at >= hidden->count())
                                 return;
                             hidden->setCurrentIndex(at);
                             WalkNameCombo_Click();
                             if (auto* visible = Controls().WalkNameComboNew)
                                 visible->SetListIndex(static_cast<int16_t>(at));
                         });
    }
}

} // namespace tessaline::MainWindow

// The struct is defined in this source, so the delete stands here, where the type is complete.
template <>
void tessaline::StateDeleter<tessaline::MainWindow::PathScrubValues>::operator()(
    tessaline::MainWindow::PathScrubValues* p) const {
    delete p;
}
