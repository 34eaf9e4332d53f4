// The screen-saver hold of the video output against a desktop service of our own on a private
// bus: one hold however often it is asked for, given back with the desktop's cookie, and no
// word and no wait when the bus or the service is missing.
#include "view/ScreenSaver.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QThread>

#include <atomic>

using namespace tessaline;

namespace {

// The desktop's side: hands out cookies and counts the calls.
class FakeScreenSaver : public QDBusVirtualObject {
public:
    std::atomic<int> inhibits{0}, uninhibits{0};
    std::atomic<uint> released{0};
    QString reason;
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override {
        if (m.member() == QLatin1String("Inhibit") && m.arguments().size() == 2) {
            reason = m.arguments().at(1).toString();
            ++inhibits;
            return bus.send(m.createReply(QVariant::fromValue(uint(4711))));
        }
        if (m.member() == QLatin1String("UnInhibit") && m.arguments().size() == 1) {
            released = m.arguments().at(0).toUInt();
            ++uninhibits;
            return bus.send(m.createReply());
        }
        return false;
    }
};

// A private bus daemon for the test's life.
class PrivateBus {
public:
    PrivateBus() {
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"),
                      QStringLiteral("--print-address")});
        if (daemon.waitForStarted(5000) && daemon.waitForReadyRead(5000))
            address = QString::fromUtf8(daemon.readLine()).trimmed();
    }
    ~PrivateBus() {
        daemon.kill();
        daemon.waitForFinished(2000);
    }
    QProcess daemon;
    QString address;
};

// The service answers from its own thread, so the blocking call of the hold can be served.
struct ServiceThread {
    explicit ServiceThread(const QString& address) {
        thread.start();
        service.moveToThread(&thread);
        bool ok = false;
        QMetaObject::invokeMethod(
            &service,
            [&] {
                QDBusConnection bus =
                    QDBusConnection::connectToBus(address, QStringLiteral("fake-desktop"));
                ok = bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")) &&
                     bus.registerVirtualObject(QStringLiteral("/org/freedesktop/ScreenSaver"),
                                               &service);
            },
            Qt::BlockingQueuedConnection);
        registered = ok;
    }
    ~ServiceThread() {
        QMetaObject::invokeMethod(
            &service,
            [] { QDBusConnection::disconnectFromBus(QStringLiteral("fake-desktop")); },
            Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    QThread thread;
    FakeScreenSaver service;
    bool registered = false;
};

TEST(ScreenSaver, OneHoldWhileTheVideoRunsGivenBackWithTheDesktopsCookie) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon did not start";
    ServiceThread desktop(bus.address);
    ASSERT_TRUE(desktop.registered);
    QW_UTIL::SetScreenSaverBus(bus.address);

    QW_UTIL::EnableScreenSaver(true);
    EXPECT_EQ(desktop.service.uninhibits, 0) << "nothing to give back yet";
    QW_UTIL::EnableScreenSaver(false);
    QW_UTIL::EnableScreenSaver(false);
    EXPECT_TRUE(QW_UTIL::ScreenSaverHeld());
    EXPECT_EQ(desktop.service.inhibits, 1);
    EXPECT_EQ(desktop.service.reason, QStringLiteral("ビデオ出力"));
    QW_UTIL::EnableScreenSaver(true);
    QW_UTIL::EnableScreenSaver(true);
    EXPECT_FALSE(QW_UTIL::ScreenSaverHeld());
    EXPECT_EQ(desktop.service.uninhibits, 1);
    EXPECT_EQ(desktop.service.released, 4711u);
    QW_UTIL::SetScreenSaverBus(QString());
}

TEST(ScreenSaver, WithoutTheServiceOrTheBusNothingIsHeldAndNothingWaits) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon did not start";
    for (const QString& address : {bus.address, QStringLiteral("unix:path=/nonexistent/bus")}) {
        QW_UTIL::SetScreenSaverBus(address);
        QElapsedTimer t;
        t.start();
        QW_UTIL::EnableScreenSaver(false);
        EXPECT_FALSE(QW_UTIL::ScreenSaverHeld()) << address.toStdString();
        QW_UTIL::EnableScreenSaver(true);
        EXPECT_LT(t.elapsed(), 1500) << "a missing service answers at once";
    }
    QW_UTIL::SetScreenSaverBus(QString());
}

} // namespace
