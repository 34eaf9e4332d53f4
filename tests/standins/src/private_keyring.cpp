// libsecret's header must come before Qt's, whose keywords it uses as names.
#include <libsecret/secret.h>

#include "standins/private_keyring.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusVirtualObject>
#include <QString>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace standins {

namespace {

const QString kSecrets = QStringLiteral("org.freedesktop.secrets");
const QString kSilentName = QStringLiteral("standin-keyring-silent");

// Takes every call to every path as handled and sends no reply.
class Silence : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
};
constexpr auto kStartLimit = std::chrono::seconds(20);

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}

// A child that ends with this process. `input` is written to its standard input, which is then
// closed; its output goes to `log`; `env` is set in it over this process's environment.
int Spawn(const std::vector<std::string>& argv, const std::string& log, const std::string& input,
          const std::vector<std::pair<std::string, std::string>>& env = {}) {
    int in[2];
    if (::pipe2(in, O_CLOEXEC) != 0)
        return -1;
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(in[0]);
        ::close(in[1]);
        return -1;
    }
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        ::dup2(in[0], 0);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        for (const auto& [name, value] : env)
            ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(in[0]);
    if (!input.empty() && ::write(in[1], input.data(), input.size()) < 0) {
        // The child reads nothing more; it fails on its own and says so in its log.
    }
    ::close(in[1]);
    return pid;
}

bool Ended(int pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == pid;
}

void End(int& pid) {
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 200 && !Ended(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, WNOHANG);
    pid = -1;
}

std::string Tail(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    std::string text = s.str();
    return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

// Whether the bus at `address` has an owner for the secrets name, as `want` says, within the limit.
bool WaitForSecrets(const std::string& address, bool want, int pid) {
    const QString name = QStringLiteral("standin-keyring-probe");
    bool reached = false;
    const auto until = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < until) {
        {
            QDBusConnection bus =
                QDBusConnection::connectToBus(QString::fromStdString(address), name);
            if (bus.isConnected() && bus.interface()->isServiceRegistered(kSecrets).value() == want)
                reached = true;
        }
        QDBusConnection::disconnectFromBus(name);
        if (reached)
            return true;
        if (want && pid > 0 && Ended(pid))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace

PrivateKeyring& PrivateKeyring::Start() {
    static PrivateKeyring* keyring = new PrivateKeyring; // lives as long as its daemons
    PrivateKeyring& k = *keyring;
    // The bus stays the process's session bus, also for a test that began with another
    // environment.
    if (k.busPid_ >= 0)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", k.address_.c_str(), 1);
    if (k.running_)
        return k;
    k.error_.clear();
    k.EndSilence();
    if (!OnPath("dbus-daemon") || !OnPath("gnome-keyring-daemon")) {
        k.installed_ = false;
        k.error_ = "dbus-daemon or gnome-keyring-daemon is not installed";
        return k;
    }
    if (k.busPid_ < 0 && !k.StartBus())
        return k;
    // A library that talked to an earlier keyring keeps its session with it; start afresh.
    secret_service_disconnect();
    k.running_ = k.StartKeyring();
    return k;
}

bool PrivateKeyring::StartBus() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/standin-keyring-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        error_ = "cannot make the keyring's folder";
        return false;
    }
    dir_ = pattern;
    ::mkdir((dir_ + "/services").c_str(), 0700);
    const std::string socket = dir_ + "/bus";
    // No service files: nothing is started on demand, so only what the test starts answers.
    std::ofstream(dir_ + "/bus.conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n  <type>session</type>\n  <listen>unix:path="
        << socket << "</listen>\n  <servicedir>" << dir_ << "/services</servicedir>\n"
        << "  <policy context=\"default\">\n    <allow send_destination=\"*\" "
           "eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n  </policy>\n</busconfig>\n";
    const std::string log = dir_ + "/bus.log";
    busPid_ = Spawn(
        {"dbus-daemon", "--config-file=" + dir_ + "/bus.conf", "--nofork", "--nopidfile"}, log, "");
    if (busPid_ < 0) {
        error_ = "cannot start dbus-daemon";
        return false;
    }
    address_ = "unix:path=" + socket;
    const auto until = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < until) {
        bool connected = false;
        {
            QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(address_),
                                                                "standin-bus-probe");
            connected = bus.isConnected();
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("standin-bus-probe"));
        if (connected) {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
            return true;
        }
        if (Ended(busPid_))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error_ = "dbus-daemon did not start: " + Tail(log);
    End(busPid_);
    return false;
}

bool PrivateKeyring::StartKeyring() {
    const std::string log = dir_ + "/keyring.log";
    // --unlock reads the login keyring's password from standard input and makes the keyring when
    // there is none, so no prompt is ever shown.
    // Its files lie in the keyring's own folder, so a start after a Stop() finds what it held
    // whatever folders the test that asks for it was given.
    const std::string home = dir_ + "/home";
    ::mkdir(home.c_str(), 0700);
    ::mkdir((dir_ + "/runtime").c_str(), 0700);
    keyringPid_ =
        Spawn({"gnome-keyring-daemon", "--foreground", "--components=secrets", "--unlock"}, log,
              "test-keyring-password",
              {{"HOME", home},
               {"XDG_DATA_HOME", home + "/.local/share"},
               {"XDG_CONFIG_HOME", home + "/.config"},
               {"XDG_CACHE_HOME", home + "/.cache"},
               {"XDG_RUNTIME_DIR", dir_ + "/runtime"}});
    if (keyringPid_ < 0) {
        error_ = "cannot start gnome-keyring-daemon";
        return false;
    }
    if (WaitForSecrets(address_, true, keyringPid_))
        return true;
    error_ = "gnome-keyring-daemon did not answer on the test's bus: " + Tail(log);
    End(keyringPid_);
    return false;
}

bool PrivateKeyring::Hang() {
    Stop();
    if (busPid_ < 0)
        return false;
    static Silence* silence = new Silence; // the connection may call it until it is closed
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(address_), kSilentName);
    silent_ = true;
    if (!bus.isConnected() || !bus.registerVirtualObject(QStringLiteral("/"), silence,
                                                         QDBusConnection::SubPath) ||
        !bus.registerService(kSecrets)) {
        error_ = "cannot take the secrets name on the test's bus";
        EndSilence();
        return false;
    }
    return WaitForSecrets(address_, true, -1);
}

void PrivateKeyring::EndSilence() {
    if (!silent_)
        return;
    QDBusConnection::disconnectFromBus(kSilentName);
    WaitForSecrets(address_, false, -1);
    secret_service_disconnect();
    silent_ = false;
}

void PrivateKeyring::Stop() {
    if (!running_)
        return;
    End(keyringPid_);
    WaitForSecrets(address_, false, -1);
    secret_service_disconnect();
    running_ = false;
}

} // namespace standins
