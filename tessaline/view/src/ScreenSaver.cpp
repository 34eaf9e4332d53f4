#include "view/ScreenSaver.h"

#include "view/ViewState.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QFileInfo>

#include <optional>

namespace tessaline::QW_UTIL {

struct ScreenSaverValues {
    QString BusAddress;
    // The desktop's cookie of the hold; 0 none.
    uint Cookie = 0;
    bool Held = false;
};

namespace detail {
ScreenSaverValues& State() {
    return Made(View().ScreenSaverHold);
}
} // namespace detail

namespace {
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
// The freedesktop service; some desktops answer only at the older path.
const QString kOldPath = QStringLiteral("/ScreenSaver");

// A session bus that is there already; none is started for this (libdbus would launch one
// through X when no address is known, and leave it behind).
bool SessionBusKnown() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

std::optional<QDBusConnection> Bus() {
    const QString& address = detail::State().BusAddress;
    if (!address.isEmpty())
        return QDBusConnection::connectToBus(address, QStringLiteral("tessaline-screensaver"));
    if (!SessionBusKnown())
        return std::nullopt;
    return QDBusConnection::sessionBus();
}

// One call with a short wait: a desktop that does not answer must not hold up the video.
QDBusMessage Call(const QString& path, const QString& method, const QVariantList& args) {
    std::optional<QDBusConnection> bus = Bus();
    if (!bus || !bus->isConnected())
        return {};
    QDBusMessage m = QDBusMessage::createMethodCall(kService, path, kService, method);
    m.setArguments(args);
    return bus->call(m, QDBus::Block, 2000);
}
} // namespace

void EnableScreenSaver(bool on) {
    ScreenSaverValues& s = detail::State();
    if (!on) {
        if (s.Held)
            return;
        const QVariantList args{QCoreApplication::applicationName().isEmpty()
                                    ? QStringLiteral("Tessaline")
                                    : QCoreApplication::applicationName(),
                                QStringLiteral("ビデオ出力")};
        for (const QString& path : {kPath, kOldPath}) {
            const QDBusMessage reply = Call(path, QStringLiteral("Inhibit"), args);
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                s.Cookie = reply.arguments().first().toUInt();
                s.Held = true;
                return;
            }
        }
        return;
    }
    if (!s.Held)
        return;
    for (const QString& path : {kPath, kOldPath}) {
        const QDBusMessage reply = Call(path, QStringLiteral("UnInhibit"), {s.Cookie});
        if (reply.type() == QDBusMessage::ReplyMessage)
            break;
    }
    s.Held = false;
    s.Cookie = 0;
}

bool ScreenSaverHeld() { return detail::State().Held; }

void SetScreenSaverBus(const QString& address) {
    detail::State() = {};
    detail::State().BusAddress = address;
}

} // namespace tessaline::QW_UTIL

template <>
void tessaline::StateDeleter<tessaline::QW_UTIL::ScreenSaverValues>::operator()(
    tessaline::QW_UTIL::ScreenSaverValues* p) const {
    delete p;
}
