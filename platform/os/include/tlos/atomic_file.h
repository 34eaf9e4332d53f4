// Writing files so that a crash never leaves half a file where a good one was: the data goes to
// a temporary file in the same folder (".NAME.tmp" and six characters), is flushed to disk, and is
// renamed over the target. A target whose name is too long for that keeps the head of its name
// and a digest of the whole in its temporaries' names, which stay within the limit on a name.
//
// A writer keeps its temporary locked while it lives, and before it makes one it removes the
// temporaries of the same target that writers killed mid-save left behind (never one a running
// save still holds). Those take a few fixed names, looked up one by one, so a save costs the same
// however many other files share the folder; a writer that finds them all held by live writers
// of the same target takes a name of its own, which no later save looks for. A target without
// write permission is refused, as Windows refuses to overwrite a read-only file: ok() is false and
// error() says why.
//
// The file being replaced costs the save as little as it can: its cached pages (it is on disk) are
// let go before the new bytes are written, so that these take memory the system has at hand rather
// than fresh pages (which a virtual machine backs one fault at a time), and a large one is held
// open across the rename and let go of off the caller's thread, where its blocks are freed.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class AtomicFile {
public:
    // Opens a temporary file beside `path`. Check ok() before writing.
    explicit AtomicFile(std::string path);
    ~AtomicFile(); // discards the temporary file unless Commit() succeeded
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool ok() const { return fd_ >= 0 && error_.empty(); }
    bool Write(const void* data, std::size_t size);
    bool Write(std::string_view data) { return Write(data.data(), data.size()); }
    // Runs of bytes one after another, handed to the system many at a time: a file gathered
    // from thousands of arrays costs no more calls than one written from a single buffer.
    bool Write(const std::string_view* runs, std::size_t count);
    // Flushes and renames into place; the old file (if any) stays intact on failure.
    bool Commit();
    void Discard();
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }
    const std::string& tempPath() const { return temp_; }

private:
    std::string path_;
    std::string temp_;
    std::string error_;
    int fd_ = -1;
    int replaced_ = -1; // the file being replaced, held until it is renamed over
    std::size_t replacedSize_ = 0;
    std::size_t written_ = 0, writebackFrom_ = 0;
    void StartWriteback();
};

// Writes `data` to `path` atomically. On failure returns false and sets *error.
bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);

// True for a file without write permission, which Windows would refuse to overwrite or delete.
bool IsReadOnlyFile(const std::string& path);

// Reads a whole file; false when it cannot be opened or read.
bool ReadFile(const std::string& path, std::string& out);

} // namespace platform
