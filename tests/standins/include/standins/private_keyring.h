// A desktop keyring of the test's own: a session bus (dbus-daemon) and a keyring daemon
// (gnome-keyring-daemon, secrets only) that answer only this test process, in its own folders,
// never the user's.
//
// One per process, started on first use and kept until the process ends: a process's connection
// to its session bus cannot move to another bus, so the bus stays and both daemons end with the
// process. Stop() takes the keyring off the bus, so that nothing answers, as on a desktop whose
// keyring has ended; Hang() puts in its place an owner of its name that never answers, as a
// keyring that hangs; Start() brings it back with what it held.
#pragma once

#include <string>

namespace standins {

class PrivateKeyring {
public:
    // The process's keyring, started (again) when it is not running. DBUS_SESSION_BUS_ADDRESS
    // names its bus from then on.
    static PrivateKeyring& Start();

    // False when the daemons are not installed: the only reason to skip a test of the keyring.
    bool installed() const { return installed_; }
    bool ok() const { return running_; }
    const std::string& error() const { return error_; }

    // The keyring daemon leaves the bus; the bus stays.
    void Stop();
    // The keyring daemon leaves and the secrets name is taken by a peer that reads every call
    // and answers none.
    bool Hang();

    PrivateKeyring(const PrivateKeyring&) = delete;
    PrivateKeyring& operator=(const PrivateKeyring&) = delete;

private:
    PrivateKeyring() = default;
    bool StartBus();
    bool StartKeyring();
    void EndSilence();

    bool installed_ = true;
    bool running_ = false;
    std::string error_;
    std::string dir_;
    std::string address_;
    int busPid_ = -1;
    int keyringPid_ = -1;
    bool silent_ = false;
};

} // namespace standins
