// Opening a registry database: the folder and file modes, the quick check at open, and what
// becomes of a damaged file (moved aside beside itself, reported, a fresh one started).
#include "registry_db.h"

#include "tlos/paths.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::regdb {
namespace {

// Held per hive. A connection that came over a fork() is abandoned, never closed: closing it
// could checkpoint and remove the WAL file under the parent's feet.
std::unique_ptr<Db>& Slot(Hive hive) {
    static std::unique_ptr<Db> user, machine;
    return hive == Hive::User ? user : machine;
}

struct DamageLog {
    std::mutex mutex;
    std::vector<Damage> all, pending;
};

DamageLog& Damages() {
    static DamageLog* log = new DamageLog;
    return *log;
}

// Takes the `denied` bits away from a file or folder of this user: group and other access from
// the user's registry (it holds passwords where no keyring answers), their write access from the
// machine's (read by every local user, it holds no secret, but none of them may change it).
void Tighten(const std::string& path, mode_t denied) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode) || st.st_uid != geteuid())
        return;
    if (st.st_mode & denied)
        chmod(path.c_str(), st.st_mode & 07777 & ~denied);
}

// The folders up to `dir`; those made here get at most `mode`, however loose the umask.
void MakeFolders(const std::string& dir, mode_t mode) {
    if (dir.empty() || DirExists(dir))
        return;
    const std::string parent = DirPart(dir);
    if (parent != dir)
        MakeFolders(parent, mode);
    mkdir(dir.c_str(), mode);
}

void CreateIfMissing(const std::string& path, mode_t mode) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
    if (fd >= 0)
        close(fd);
}

// Serialises opening (and moving aside) one database file between processes.
class OpenLock {
public:
    OpenLock(const std::string& path, mode_t mode) {
        fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
        if (fd_ >= 0 && flock(fd_, LOCK_EX) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~OpenLock() {
        if (fd_ >= 0)
            close(fd_);
    }
    OpenLock(const OpenLock&) = delete;
    OpenLock& operator=(const OpenLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

bool Exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// Renames a damaged file beside itself under the time, with its WAL (which belongs to it), so
// nothing is lost: someone may still recover what it holds. Empty when it could not be moved.
std::string MoveAside(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string base = path + ".damaged-" + stamp;
    std::string target = base;
    for (int n = 2; Exists(target); ++n)
        target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) != 0)
        return {};
    for (const char* side : {"-wal", "-shm"})
        if (Exists(path + side))
            std::rename((path + side).c_str(), (target + side).c_str());
    return target;
}

void Report(const Damage& d) {
    DamageLog& log = Damages();
    {
        // A file that could not be moved is found again at every later call: told once.
        std::lock_guard lock(log.mutex);
        for (const Damage& seen : log.all)
            if (d.movedTo.empty() && seen.movedTo.empty() && seen.file == d.file)
                return;
    }
    std::string line = "tlos: registry file " + d.file + " is damaged (" + d.problem + "); ";
    line += d.movedTo.empty() ? "it could not be moved aside\n"
                              : "moved aside to " + d.movedTo + ", a new one was started\n";
    // One unbuffered write, as every log line of the suite.
    ssize_t ignored = write(2, line.data(), line.size());
    (void)ignored;
    std::lock_guard lock(log.mutex);
    log.all.push_back(d);
    log.pending.push_back(d);
}

} // namespace

std::vector<Damage> TakeDamageNotices() {
    DamageLog& log = Damages();
    std::lock_guard lock(log.mutex);
    return std::exchange(log.pending, {});
}

std::vector<Damage> DamageFound() {
    DamageLog& log = Damages();
    std::lock_guard lock(log.mutex);
    return log.all;
}

Db* Db::For(Hive hive) {
    std::unique_ptr<Db>& slot = Slot(hive);
    std::string path = hive == Hive::User ? UserPath() : MachinePath();
    int pid = static_cast<int>(getpid());
    if (slot && slot->pid_ != pid)
        (void)slot.release();
    // A file moved aside (by another program that found it damaged) or removed is left for the
    // one now at the path.
    if (slot && slot->path_ == path && slot->SameFile())
        return slot.get();
    slot.reset();
    slot = Open(hive, path, pid);
    return slot.get();
}

std::unique_ptr<Db> Db::Open(Hive hive, const std::string& path, int pid) {
    const bool user = hive == Hive::User;
    const mode_t mode = user ? 0600 : 0644;
    const mode_t denied = user ? 077 : 022;
    const std::string dir = DirPart(path);
    if (user) {
        MakeDirs(DirPart(dir));
        mkdir(dir.c_str(), 0700);
    } else {
        MakeFolders(dir, 0755);
    }
    Tighten(dir, denied);
    OpenLock lock(path + ".lock", mode);
    for (const char* side : {"", "-wal", "-shm", "-journal", ".lock"})
        Tighten(path + side, denied);
    // Made here rather than by SQLite so that it has our mode from the start; SQLite gives its
    // WAL and shared-memory files the mode of the database.
    CreateIfMissing(path, mode);

    bool damaged = false;
    std::string problem;
    std::unique_ptr<Db> db = OpenWritable(hive, path, pid, damaged, problem);
    if (!db && !damaged)
        db = OpenReadOnly(path, pid, damaged, problem);
    if (damaged) {
        db.reset();
        Damage d{path, {}, problem};
        if (lock.held() && access(path.c_str(), W_OK) == 0)
            d.movedTo = MoveAside(path);
        Report(d);
        if (d.movedTo.empty())
            return nullptr;
        CreateIfMissing(path, mode);
        db = OpenWritable(hive, path, pid, damaged, problem);
    }
    if (db)
        db->NoteFile();
    return db;
}

std::unique_ptr<Db> Db::OpenWritable(Hive hive, const std::string& path, int pid, bool& damaged,
                                     std::string& problem) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(raw);
        return nullptr;
    }
    std::unique_ptr<Db> db(new Db(raw, path, pid));
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    problem = db->Check(damaged);
    if (damaged || !db->Init(hive))
        return nullptr;
    return db;
}

// A quick check reads every page (not the index contents), which a registry of any size
// passes in milliseconds; damage found later is an ordinary failed call.
std::string Db::Check(bool& damaged) {
    damaged = false;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(5)", -1, &st, nullptr);
    std::string problems;
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string row = text ? text : "";
        if (row != "ok")
            problems += (problems.empty() ? "" : "; ") + row;
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        int code = sqlite3_errcode(db_) & 0xFF;
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
            problems = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(st);
    std::replace(problems.begin(), problems.end(), '\n', ' ');
    damaged = !problems.empty();
    return problems;
}

bool Db::SameFile() const {
    struct stat st {};
    return stat(path_.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_;
}

void Db::NoteFile() {
    struct stat st {};
    if (stat(path_.c_str(), &st) == 0) {
        dev_ = st.st_dev;
        ino_ = st.st_ino;
    }
}

// A database this user may not write (the machine file of an installed suite) is read as an
// immutable snapshot: no journal files are needed beside it, and every write is refused.
std::unique_ptr<Db> Db::OpenReadOnly(const std::string& path, int pid, bool& damaged,
                                     std::string& problem) {
    damaged = false;
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri.push_back(static_cast<char>(c));
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    uri += "?immutable=1";
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &raw,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(raw);
        return nullptr;
    }
    std::unique_ptr<Db> db(new Db(raw, path, pid));
    db->readOnly_ = true;
    problem = db->Check(damaged);
    if (damaged || !db->Exec("SELECT 1 FROM keys LIMIT 1"))
        return nullptr;
    return db;
}

} // namespace platform::regdb
