#include "tlos/named_objects.h"

#include "tlos/paths.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace platform {
namespace {

// The object file: kind ('M' mutex, 'E' event), manual reset ('1'/'0'), state ('1' set).
constexpr off_t kKind = 0, kManual = 1, kState = 2;

struct Object {
    int fd;
    char kind;
};

std::mutex& TableLock() {
    static std::mutex m;
    return m;
}

std::unordered_map<HANDLE, Object>& Table() {
    static std::unordered_map<HANDLE, Object> t;
    return t;
}

HANDLE& NextHandle() {
    static HANDLE next = 0x200;
    return next;
}

// "" without a private runtime folder: the objects would be another user's to plant or remove.
std::string Folder() {
    const std::string runtime = RuntimeDir();
    if (runtime.empty())
        return {};
    std::string dir = JoinPath(runtime, "tl-objects");
    MakeDirs(dir);
    return dir;
}

std::string_view Unprefixed(std::string_view name) {
    constexpr std::string_view local = "Local\\";
    if (name.substr(0, local.size()) == local)
        name.remove_prefix(local.size());
    return name;
}

std::string FileName(std::string_view name) {
    std::string out;
    for (unsigned char c : Unprefixed(name)) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '_' || c == '-' || (c == '.' && !out.empty());
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    if (out.size() > 200) { // keep within a file name's length, distinct by a hash of the rest
        uint64_t h = 1469598103934665603ULL;
        for (unsigned char c : out)
            h = (h ^ c) * 1099511628211ULL;
        char tail[24];
        std::snprintf(tail, sizeof tail, "~%016llx", static_cast<unsigned long long>(h));
        out = out.substr(0, 180) + tail;
    }
    return out + ".obj";
}

// Serialises creation, opening and closing between processes, so that "does anybody hold it"
// and "now I hold it" happen as one step.
class FolderLock {
public:
    FolderLock() {
        const std::string folder = Folder();
        if (folder.empty())
            return;
        fd_ = ::open(JoinPath(folder, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Whether some open handle, here or elsewhere, holds the object file at fd's path.
bool Held(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

char ReadByte(int fd, off_t at) {
    char c = 0;
    return ::pread(fd, &c, 1, at) == 1 ? c : 0;
}

bool WriteByte(int fd, off_t at, char c) {
    return ::pwrite(fd, &c, 1, at) == 1;
}

HANDLE Add(int fd, char kind) {
    std::lock_guard<std::mutex> g(TableLock());
    HANDLE& next = NextHandle();
    do {
        next += 4;
        if (next >= 0x7FFFFFF0u)
            next = 0x204;
    } while (Table().count(next));
    Table().emplace(next, Object{fd, kind});
    return next;
}

bool Find(HANDLE h, Object& out) {
    std::lock_guard<std::mutex> g(TableLock());
    auto it = Table().find(h);
    if (it == Table().end())
        return false;
    out = it->second;
    return true;
}

HANDLE Fail(uint32_t* error, uint32_t code) {
    if (error)
        *error = code;
    return 0;
}

// Opens (create: or makes) the object of `kind`; the header is written only by the maker.
HANDLE Open(std::string_view name, char kind, bool create, bool manual, bool set, uint32_t* error) {
    if (Unprefixed(name).empty())
        return Fail(error, ERROR_INVALID_NAME);
    FolderLock folder;
    if (!folder.ok())
        return Fail(error, ERROR_OBJECT_IO);
    std::string path = JoinPath(Folder(), FileName(name));
    bool exists = Held(path);
    if (!exists && !create)
        return Fail(error, ERROR_OBJECT_NOT_FOUND);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return Fail(error, ERROR_OBJECT_IO);
    if (exists) {
        if (ReadByte(fd, kKind) != kind) {
            ::close(fd);
            return Fail(error, ERROR_OBJECT_TYPE_MISMATCH);
        }
    } else {
        // Left over from a holder that is gone: this is a new object.
        char header[3] = {kind, manual ? '1' : '0', set ? '1' : '0'};
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, header, 3, 0) != 3) {
            ::close(fd);
            return Fail(error, ERROR_OBJECT_IO);
        }
    }
    if (::flock(fd, LOCK_SH) != 0) {
        ::close(fd);
        return Fail(error, ERROR_OBJECT_IO);
    }
    if (error)
        *error = exists ? ERROR_ALREADY_EXISTS : 0;
    return Add(fd, kind);
}

} // namespace

HANDLE CreateMutex(std::string_view name, uint32_t* error) {
    return Open(name, 'M', true, false, false, error);
}

HANDLE CreateEvent(std::string_view name, bool manualReset, bool initiallySet, uint32_t* error) {
    return Open(name, 'E', true, manualReset, initiallySet, error);
}

HANDLE OpenEvent(std::string_view name, uint32_t* error) {
    return Open(name, 'E', false, false, false, error);
}

bool SetEvent(HANDLE event) {
    Object o;
    return Find(event, o) && o.kind == 'E' && WriteByte(o.fd, kState, '1');
}

bool ResetEvent(HANDLE event) {
    Object o;
    return Find(event, o) && o.kind == 'E' && WriteByte(o.fd, kState, '0');
}

uint32_t WaitForSingleObject(HANDLE event, uint32_t timeoutMs) {
    Object o;
    if (!Find(event, o) || o.kind != 'E')
        return WAIT_FAILED;
    using clock = std::chrono::steady_clock;
    auto deadline = clock::now() + std::chrono::milliseconds(timeoutMs);
    auto pause = std::chrono::milliseconds(1);
    while (true) {
        if (ReadByte(o.fd, kState) == '1') {
            if (ReadByte(o.fd, kManual) == '1')
                return WAIT_OBJECT_0;
            // An auto-reset event lets exactly one waiter through.
            FolderLock folder;
            if (ReadByte(o.fd, kState) == '1') {
                WriteByte(o.fd, kState, '0');
                return WAIT_OBJECT_0;
            }
        }
        if (timeoutMs != INFINITE && clock::now() >= deadline)
            return WAIT_TIMEOUT;
        std::this_thread::sleep_for(pause);
        if (pause < std::chrono::milliseconds(20))
            pause *= 2;
    }
}

bool CloseHandle(HANDLE handle) {
    FolderLock folder; // so that nobody tests "held" while the last holder lets go
    std::lock_guard<std::mutex> g(TableLock());
    auto it = Table().find(handle);
    if (it == Table().end())
        return false;
    ::close(it->second.fd);
    Table().erase(it);
    return true;
}

bool NamedObjectExists(std::string_view name) {
    if (Unprefixed(name).empty())
        return false;
    FolderLock folder;
    return Held(JoinPath(Folder(), FileName(name)));
}

std::string NamedObjectPath(std::string_view name) {
    return JoinPath(Folder(), FileName(name));
}

bool SingleInstanceLock::Acquire(std::string_view name) {
    if (handle_)
        return true;
    uint32_t error = 0;
    HANDLE h = CreateMutex(name, &error);
    if (!h)
        return false;
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(h);
        return false;
    }
    handle_ = h;
    return true;
}

void SingleInstanceLock::Release() {
    if (handle_)
        CloseHandle(handle_);
    handle_ = 0;
}

} // namespace platform
