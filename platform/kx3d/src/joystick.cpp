// The joystick: by default the first Linux joystick device through the kernel's js interface,
// read without waiting on every call; a test installs a reader of its own. Axes come as -1 to 1
// (through the calibration when one is set), the throttle as -0.5 to 0.5, the button as the
// number of the lowest button held (0 none).
#include "engine.h"
#include "kx3d/kx3d.h"

#include <fcntl.h>
#include <linux/joystick.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

struct Calibration {
    bool set = false;
    std::array<int32_t, 3> minimum{}, maximum{}, rest{}, threshold{};
    int32_t throttle = 0;
};

// The kernel reports changes, not states, so axes and buttons carry the last values seen from one
// call to the next.
struct Device {
    int fd = -1;
    bool tried = false;
    std::array<int32_t, 3> axes{};
    uint32_t buttons = 0;
    ~Device() {
        if (fd >= 0)
            ::close(fd);
    }
    bool Open() {
        if (fd >= 0)
            return true;
        // Without O_NONBLOCK, Drain would wait in read once the queue is empty. A failed open is
        // tried again at the next call, so a joystick plugged in later is found.
        fd = ::open("/dev/input/js0", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        return fd >= 0;
    }
    // Takes in every event waiting; false when the device went away.
    bool Drain() {
        js_event e;
        for (;;) {
            const ssize_t n = ::read(fd, &e, sizeof e);
            // An empty queue is the normal way out; a short read or any other error counts as a
            // lost device.
            if (n != ssize_t(sizeof e))
                return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
            // After opening, the kernel sends the present state of the axes and buttons with
            // JS_EVENT_INIT set. Dropping the flag takes these in like real changes.
            const uint8_t type = e.type & uint8_t(~JS_EVENT_INIT);
            if (type == JS_EVENT_AXIS && e.number < 3)
                axes[e.number] = e.value;
            else if (type == JS_EVENT_BUTTON && e.number < 32)
                buttons = e.value ? buttons | (1u << e.number) : buttons & ~(1u << e.number);
        }
    }
};

Calibration g_calibration;
Device g_device;
KxJoystickReader g_reader = nullptr;

// Each side of the rest position has its own scale. With minimum -20000, rest 0, maximum 10000 and
// threshold 500, the value 5000 gives 0.5, -5000 gives -0.25 and 400 gives 0. Without a
// calibration, or with a maximum not above the minimum, the full 16-bit range is used.
float Axis(int i, int32_t v) {
    const Calibration& c = g_calibration;
    if (c.set && c.maximum[size_t(i)] > c.minimum[size_t(i)]) {
        const int32_t r = c.rest[size_t(i)];
        const int32_t span = v >= r ? c.maximum[size_t(i)] - r : r - c.minimum[size_t(i)];
        // The rest position may lie on or outside a limit, which would leave nothing to divide by.
        if (span <= 0)
            return 0;
        if (std::abs(v - r) <= c.threshold[size_t(i)])
            return 0;
        return std::clamp(float(v - r) / float(span), -1.0f, 1.0f);
    }
    return std::clamp(float(v) / 32767.0f, -1.0f, 1.0f);
}

int32_t ReadDevice(float* x, float* y, float* z, int32_t* button) {
    if (!g_device.Open())
        return KX_ERR;
    if (!g_device.Drain()) {
        ::close(g_device.fd);
        // Makes the next call open the device afresh.
        g_device.fd = -1;
        return KX_ERR;
    }
    *x = Axis(0, g_device.axes[0]);
    *y = Axis(1, g_device.axes[1]);
    *z = std::clamp(float(g_device.axes[2]) / 65534.0f, -0.5f, 0.5f);
    *button = 0;
    // With the second and fourth buttons held, the result is 2.
    for (int b = 0; b < 32; ++b)
        if (g_device.buttons & (1u << b)) {
            *button = b + 1;
            break;
        }
    return KX_OK;
}

} // namespace

KXAPI void Kxi_SetJoystickReader(KxJoystickReader reader) { g_reader = reader; }

KXAPI int32_t Kxi_GetJoystickNum(void) {
    float x = 0, y = 0, z = 0;
    int32_t b = 0;
    if (g_reader)
        return g_reader(&x, &y, &z, &b) == KX_OK ? 1 : 0;
    return g_device.Open() ? 1 : 0;
}

// Reads into locals, so the reader gets valid pointers even where the caller passes null, and a
// failure hands out zeros.
KXAPI int32_t Kxi_GetJoystickPos(float* x, float* y, float* z, int32_t* button) {
    float fx = 0, fy = 0, fz = 0;
    int32_t fb = 0;
    const int32_t r = g_reader ? g_reader(&fx, &fy, &fz, &fb) : ReadDevice(&fx, &fy, &fz, &fb);
    if (r != KX_OK)
        fx = fy = fz = 0, fb = 0;
    if (x)
        *x = fx;
    if (y)
        *y = fy;
    if (z)
        *z = fz;
    if (button)
        *button = fb;
    return r;
}

// Each array given must hold three values; a null one counts as zeros.
KXAPI int32_t Kxi_SetJoyCalibrate(const int32_t* minimum, const int32_t* maximum,
                                  const int32_t* rest, const int32_t* threshold, int32_t throttle) {
    Calibration c;
    c.set = true;
    for (int i = 0; i < 3; ++i) {
        c.minimum[size_t(i)] = minimum ? minimum[i] : 0;
        c.maximum[size_t(i)] = maximum ? maximum[i] : 0;
        c.rest[size_t(i)] = rest ? rest[i] : 0;
        c.threshold[size_t(i)] = threshold ? threshold[i] : 0;
    }
    c.throttle = throttle;
    g_calibration = c;
    return KX_OK;
}

KXAPI int32_t Kxi_ResetJoyCalibrate(void) {
    g_calibration = {};
    return KX_OK;
}
