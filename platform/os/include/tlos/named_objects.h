// Named mutexes and events shared between the suite's programs: the single-instance lock and the
// "ready" and "running" marks that peers look for.
//
// An object is a file in <RuntimeDir>/tl-objects (RuntimeDir() is $XDG_RUNTIME_DIR). Every open
// handle holds a shared lock on it; the object exists while any process holds a lock, so a
// process that dies, however it dies, frees its objects. Mutexes and events share one name space,
// as on Windows: creating a mutex under the name of a live event fails. A mutex here only marks
// that its name is taken (nobody waits on one). Names are case-sensitive; "Local\" in front
// changes nothing; any byte outside [A-Za-z0-9_.-] is written as %XX in the file name, so a name
// with "\", "/" or ".." can never reach outside the folder.
//
// Handles are small numbers (0 = failure), valid in the process that made them. Threads may call
// everything at once. Handles are not passed on to programs this process starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using HANDLE = uint32_t;

constexpr uint32_t ERROR_ALREADY_EXISTS = 183;
constexpr uint32_t ERROR_INVALID_NAME = 123;
constexpr uint32_t ERROR_OBJECT_TYPE_MISMATCH = 6; // as Windows, ERROR_INVALID_HANDLE
constexpr uint32_t ERROR_OBJECT_NOT_FOUND = 2;     // ERROR_FILE_NOT_FOUND
constexpr uint32_t ERROR_OBJECT_IO = 5;            // the folder cannot be used

constexpr uint32_t WAIT_OBJECT_0 = 0;
constexpr uint32_t WAIT_TIMEOUT = 258;
constexpr uint32_t WAIT_FAILED = 0xFFFFFFFFu;
constexpr uint32_t INFINITE = 0xFFFFFFFFu;

// Creates or opens a named mutex. *error receives 0, ERROR_ALREADY_EXISTS (a handle is still
// returned), or why it failed (0 returned): ERROR_OBJECT_TYPE_MISMATCH when an event holds the
// name, ERROR_INVALID_NAME for an empty name.
HANDLE CreateMutex(std::string_view name, uint32_t* error = nullptr);

// Creates or opens a named event; an existing event keeps its state and kind, as on Windows.
HANDLE CreateEvent(std::string_view name, bool manualReset, bool initiallySet,
                   uint32_t* error = nullptr);
// Opens an existing event; 0 with ERROR_OBJECT_NOT_FOUND when nobody holds it.
HANDLE OpenEvent(std::string_view name, uint32_t* error = nullptr);
bool SetEvent(HANDLE event);
bool ResetEvent(HANDLE event);
// WAIT_OBJECT_0 when the event is set (an auto-reset event is reset by the wait that sees it),
// WAIT_TIMEOUT, or WAIT_FAILED for a bad handle or a mutex.
uint32_t WaitForSingleObject(HANDLE event, uint32_t timeoutMs);

bool CloseHandle(HANDLE handle);

// Whether any process holds an object of that name (of either kind).
bool NamedObjectExists(std::string_view name);

// The file that stands for a name (for diagnostics and tests).
std::string NamedObjectPath(std::string_view name);

// Keeps the program to one running copy. Acquire answers false when another process (or another
// lock in this one) already holds the name; the lock is freed by Release, the destructor, or the
// end of the process.
class SingleInstanceLock {
public:
    SingleInstanceLock() = default;
    ~SingleInstanceLock() { Release(); }
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    bool Acquire(std::string_view name);
    void Release();
    bool held() const { return handle_ != 0; }

private:
    HANDLE handle_ = 0;
};

} // namespace platform
