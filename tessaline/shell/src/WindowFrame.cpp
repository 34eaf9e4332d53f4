#include "shell/WindowFrame.h"

#include "shell/AppHooks.h"
#include "shell/HostkitImports.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"

#include <kx3d/kx3d.h>
#include <msglayer/window_ref.h>

#include <QFile>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace tessaline::FrmMinMax {

namespace {
// Stands in for the window procedure: the size limits are applied when hooked, the palette's
// message is answered, everything else goes on to the window.
class Hooker : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == platform::WindowMessageEvent::EventType()) {
            auto* m = static_cast<platform::WindowMessageEvent*>(event);
            if (m->msg == kPaletteRedrawMessage) {
                // Only the main window has palette items; before its controls exist there is
                // nothing to redraw.
                auto* main = dynamic_cast<MainWindowForm*>(watched);
                if (main && main->ShellControls)
                    Hooks().DrawPaletteItems();
                m->result = 0;
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The window's own limits before the hook, and the hook's filter.
struct HookedLimitValues {
    QSize minimum, maximum;
    Hooker* hooker = nullptr;
};

namespace {
using Saved = HookedLimitValues;
Saved& Previous() {
    return Made(Shell().HookedLimits);
}
} // namespace

State& Limits() {
    return Shell().WindowLimits;
}

int32_t Hook(QWidget& window) {
    State& st = Limits();
    if (st.hooked)
        Unhook(st.hooked);
    if (st.flags == 0)
        return -1;
    Saved& prev = Previous();
    prev.minimum = window.minimumSize();
    prev.maximum = window.maximumSize();
    if (st.flags & kMinTrackSize)
        window.setMinimumSize(st.minTrackSize.x, st.minTrackSize.y);
    if (st.flags & kMaxTrackSize)
        window.setMaximumSize(st.maxTrackSize.x, st.maxTrackSize.y);
    prev.hooker = new Hooker;
    window.installEventFilter(prev.hooker);
    st.hooked = &window;
    return 0;
}

void Unhook(QWidget* window) {
    State& st = Limits();
    QWidget* w = window ? window : st.hooked;
    if (!w || w != st.hooked)
        return;
    Saved& prev = Previous();
    w->removeEventFilter(prev.hooker);
    delete prev.hooker;
    prev.hooker = nullptr;
    w->setMinimumSize(prev.minimum);
    w->setMaximumSize(prev.maximum);
    st.hooked = nullptr;
}

void PostPaletteRedraw() {
    if (MainWindowForm* main = MainWindowForm::InstanceIfLoaded())
        QCoreApplication::postEvent(main, new platform::WindowMessageEvent(kPaletteRedrawMessage,
                                                                         0, 0, {}, false, 0));
}

} // namespace tessaline::FrmMinMax

namespace tessaline::CustomFrame {

namespace {
// The host library's frame: square caption buttons, our own styles laid over its defaults, no
// menu strip.
constexpr uint32_t kFrameFlags = 0x4000003;
// Frame parts and states of the host library.
constexpr uint32_t kCaption = 1, kTitle = 2, kTitleShadow = 3, kClose = 10, kMinimise = 11,
                   kMaximise = 12, kRestore = 13;
constexpr uint32_t kActive = 0, kInactive = 1, kPressed = 2, kHot = 3;
constexpr uint32_t kImageFlags = 0x0C;

} // namespace

// The window the skinned frame is attached to, and the host library's frame.
struct AttachedFrameValues {
    QWidget* window = nullptr;
    int32_t handle = 0;
};

namespace {
using Attached = AttachedFrameValues;
Attached& Frame() {
    return Made(Shell().AttachedFrame);
}

// "CustomFrame" under "Environment": 0 keeps the standard frame; missing means the skinned one.
bool DisabledInRegistry() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    int32_t value = 1;
    const bool set = key != 0 && Kxi_RegCheckValue(key, "CustomFrame") == 0 &&
                     Kxi_RegGetValueLong(key, "CustomFrame", &value) == 0;
    if (key != 0)
        Kxi_RegCloseKey(key);
    return set && value == 0;
}

// The frame's pictures: the caption bar for the active and the inactive window, and each
// caption button in its four looks (normal, mouse over, greyed, pressed), which the frame
// shows active, hot, inactive and pressed.
void ApplyLooks(int32_t handle) {
    static auto load = HOSTKIT_FN(CRDFrameLoadImage);
    static auto image = HOSTKIT_FN(CRDFrameSetImage);
    static auto colour = HOSTKIT_FN(CRDFrameSetColor);
    if (!load || !image || !colour)
        return;
    const QString folder = KxRegist().ProgramDir() + QStringLiteral("bitmap/frame/");
    auto picture = [&](const QString& name) {
        return load(handle, QFile::encodeName(folder + name + QStringLiteral(".bmp")).constData());
    };
    image(handle, kCaption, kActive, picture(QStringLiteral("caption_active")), kImageFlags);
    image(handle, kCaption, kInactive, picture(QStringLiteral("caption_inactive")), kImageFlags);
    // White titles with a dark shadow on the active caption, grey without shadow otherwise.
    colour(handle, kTitle, kActive, 0xFFFFFF);
    colour(handle, kTitleShadow, kActive, 0x402010);
    colour(handle, kTitle, kInactive, 0xE0D8D0);
    colour(handle, kTitleShadow, kInactive, 0xFFFFFFFF);
    const std::pair<uint32_t, const char*> buttons[] = {
        {kClose, "close"}, {kMinimise, "minimise"}, {kMaximise, "maximise"}, {kRestore, "restore"}};
    const std::pair<uint32_t, int> looks[] = {{kActive, 0}, {kHot, 1}, {kInactive, 2}, {kPressed, 3}};
    for (const auto& [part, name] : buttons)
        for (const auto& [state, look] : looks)
            image(handle, part, state,
                  picture(QLatin1String(name) + u'_' + QString::number(look)), kImageFlags | 0x02000000);
}
} // namespace

int32_t Attach(QWidget& window, bool switchOff) {
    if (switchOff || DisabledInRegistry())
        return kLeftStandard;
    Attached& a = Frame();
    if (a.handle != 0)
        Detach(*a.window);
    static auto create = HOSTKIT_FN(CRDFrameCreateEx);
    const int32_t handle = create ? create(&window, kFrameFlags, 0) : 0;
    if (handle == 0)
        return kNotAttached;
    ApplyLooks(handle);
    a = {&window, handle};
    int32_t none = 0, unused = 0;
    FrameDraw(none, unused);
    return 0;
}

void Detach(QWidget& window) {
    Attached& a = Frame();
    if (a.handle == 0 || a.window != &window)
        return;
    static auto remove = HOSTKIT_FN(CRDFrameDelete);
    if (remove)
        remove(a.handle);
    a = {};
}

int32_t FrameDraw(int32_t& wParam, int32_t& lParam) {
    const Attached& a = Frame();
    static auto draw = HOSTKIT_FN(CRDFrameDraw);
    if (a.handle == 0 || !draw)
        return -1;
    return draw(a.handle, wParam, lParam);
}

bool IsAttached(const QWidget& window) { return Frame().handle != 0 && Frame().window == &window; }

} // namespace tessaline::CustomFrame

template <>
void tessaline::StateDeleter<tessaline::FrmMinMax::HookedLimitValues>::operator()(
    tessaline::FrmMinMax::HookedLimitValues* p) const {
    delete p;
}

template <>
void tessaline::StateDeleter<tessaline::CustomFrame::AttachedFrameValues>::operator()(
    tessaline::CustomFrame::AttachedFrameValues* p) const {
    delete p;
}
