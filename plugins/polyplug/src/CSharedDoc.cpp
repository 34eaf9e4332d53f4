/*
 * Keeps the document's file open from load to save and holds a write lock on it, so that another
 * user of the same kind of lock gets it read-only. Opening tries for the lock, falls back to plain
 * reading, then feeds the bytes to Serialize. Saving checks the target, writes through AtomicFile,
 * drops the old hold, commits and opens the target again. held_ and readOnly_ belong together:
 * readOnly_ is 1 while the held file carries no lock.
 */
#include "polyplugapp/CSharedDoc.h"

#include <classlib/archive.h>
#include <qtforms/CommonDialogs.h>
#include <tlos/atomic_file.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QCursor>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace polyplug::app {

namespace {

std::string Format(const char* pattern, const std::string& path) {
    std::string s = pattern;
    const auto at = s.find("%s");
    if (at != std::string::npos)
        s.replace(at, 2, path);
    return s;
}

// F_OFD_SETLK ties the lock to this open file rather than to the process, so two opens clash even
// within one program. It returns at once instead of waiting. The zeroed start and length cover the
// whole file however it grows, and l_pid must be 0 for this kind of lock.
bool LockForWriting(int fd) {
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

constexpr const char* kInUse = "ファイル '%s' は使用中です。\n読み取り専用で開きます。";
constexpr const char* kHeldElsewhere =
    "ファイル '%s' はすでに開かれているか、\nまたは読み取り専用です。\n別のファイル名で保存してください。";
constexpr const char* kCannotCreate = "ファイル '%s' を作成することができません。";
constexpr const char* kCannotOpen = "ファイル '%s' を開くことができません。";
constexpr const char* kCannotSave = "ファイル '%s' を保存することができません。";

} // namespace

// Returns null with cause set on failure. HoldForReading takes no lock and so succeeds on a file
// that another holder has locked.
std::unique_ptr<SharedFile> SharedFile::Open(const std::string& path, Mode mode, Cause& cause) {
    cause = None;
    int flags = mode == HoldForReading ? O_RDONLY : O_RDWR;
    if (mode == CreateAndHold)
        flags |= O_CREAT; // truncated only once the lock is ours
    // O_CLOEXEC keeps the descriptor out of programs started later, where it would keep the lock
    // alive.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        cause = errno == ENOENT ? FileNotFound
                : (errno == EACCES || errno == EROFS || errno == EPERM) ? AccessDenied
                                                                         : Generic;
        return nullptr;
    }
    struct stat st = {};
    // A directory can be opened with O_RDONLY, so it has to be refused here.
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        cause = AccessDenied;
        return nullptr;
    }
    if (mode != HoldForReading) {
        if (!LockForWriting(fd)) {
            ::close(fd);
            cause = SharingViolation;
            return nullptr;
        }
        if (mode == CreateAndHold && ftruncate(fd, 0) != 0) {
            ::close(fd);
            cause = Generic;
            return nullptr;
        }
    }
    return std::unique_ptr<SharedFile>(new SharedFile(path, fd));
}

SharedFile::~SharedFile() { Close(); }

// Closing also gives up the lock; -1 makes a second call, such as the destructor's, do nothing.
void SharedFile::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

// Reads from the start of the file each time. On an error out keeps the bytes read so far, so use
// it only after true.
bool SharedFile::ReadAll(std::string& out) {
    out.clear();
    if (fd_ < 0 || lseek(fd_, 0, SEEK_SET) < 0)
        return false;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        out.append(buf, static_cast<std::size_t>(n));
    }
}

bool SharedFile::WriteAll(const std::string& data) {
    if (fd_ < 0 || lseek(fd_, 0, SEEK_SET) < 0 || ftruncate(fd_, 0) != 0)
        return false;
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd_, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write may take less than asked: after 60 of 100 bytes the next round sends the last 40.
        done += static_cast<std::size_t>(n);
    }
    return fsync(fd_) == 0;
}

CSharedDoc::~CSharedDoc() = default;

// Without create, it tries for the lock first and then for plain reading, and tells through
// readOnly which of the two worked. If neither opens, one message is shown and null is returned.
std::unique_ptr<SharedFile> CSharedDoc::OpenSharedFile(const std::string& path, int& readOnly,
                                                       bool create) {
    readOnly = 1;
    SharedFile::Cause cause = SharedFile::None;
    std::unique_ptr<SharedFile> f;
    if (create) {
        f = SharedFile::Open(path, SharedFile::CreateAndHold, cause);
    } else {
        f = SharedFile::Open(path, SharedFile::HoldForWriting, cause);
        if (f)
            readOnly = 0;
        else
            f = SharedFile::Open(path, SharedFile::HoldForReading, cause);
    }
    if (f)
        return f;
    if (create && cause == SharedFile::SharingViolation)
        platform::ShowMessageBox(Format(kHeldElsewhere, path), platform::MB_ICONEXCLAMATION,
                                 BoxTitle());
    else
        platform::ShowMessageBox(Format(kCannotOpen, path), platform::MB_ICONEXCLAMATION,
                                 BoxTitle());
    return nullptr;
}

// Probes whether the target can be written and leaves nothing held: each temporary SharedFile
// closes at the end of its if condition. A missing file is created to prove that it can be, then
// removed.
bool CSharedDoc::CheckSaveTarget(const std::string& path, int& existed) {
    SharedFile::Cause cause = SharedFile::None;
    if (SharedFile::Open(path, SharedFile::HoldForReading, cause)) {
        existed = 1;
        if (SharedFile::Open(path, SharedFile::HoldForWriting, cause))
            return true;
        platform::ShowMessageBox(Format(cause == SharedFile::SharingViolation ||
                                                cause == SharedFile::AccessDenied
                                            ? kHeldElsewhere
                                            : kCannotOpen,
                                        path),
                                 platform::MB_ICONEXCLAMATION, BoxTitle());
        return false;
    }
    existed = 0;
    if (SharedFile::Open(path, SharedFile::CreateAndHold, cause)) {
        std::remove(path.c_str());
        return true;
    }
    platform::ShowMessageBox(Format(kCannotCreate, path), platform::MB_ICONEXCLAMATION, BoxTitle());
    return false;
}

void CSharedDoc::CloseSharedFile() {
    if (!held_)
        return;
    held_.reset();
    readOnly_ = 0;
}

// Reads readOnly_, which therefore has to be set first. savedTitle_ stays without the suffix and
// serves as the proposed file name in DoSave.
void CSharedDoc::SetTitle(const std::string& title) {
    savedTitle_ = title;
    title_ = readOnly_ ? title + kReadOnlySuffix : title;
}

void CSharedDoc::SetPathName(const std::string& path) {
    pathName_ = path;
    const auto cut = path.find_last_of('/');
    SetTitle(cut == std::string::npos ? path : path.substr(cut + 1));
}

bool CSharedDoc::OnNewDocument() {
    CloseSharedFile();
    // A new drawing is untitled: keeping the last file's name would offer "name.b3d.b3d" at
    // the next save while no file backs it.
    savedTitle_ = DefaultTitle();
    SetTitle(savedTitle_);
    pathName_.clear();
    modified_ = false;
    return true;
}

bool CSharedDoc::ReadFromHeld() {
    std::string bytes;
    if (!held_ || !held_->ReadAll(bytes)) {
        platform::ShowMessageBox(Format(kCannotOpen, held_ ? held_->Path() : std::string()),
                                 platform::MB_ICONEXCLAMATION, BoxTitle());
        return false;
    }
    try {
        classlib::CArchive ar(bytes);
        Serialize(ar);
    } catch (const std::exception&) {
        platform::ShowMessageBox(Format(kCannotOpen, held_->Path()), platform::MB_ICONEXCLAMATION,
                                 BoxTitle());
        return false;
    }
    return true;
}

bool CSharedDoc::OnOpenDocument(const std::string& path) {
    // The old hold goes first: reopening the same file would otherwise meet the document's own
    // lock and come up read-only.
    CloseSharedFile();
    auto f = OpenSharedFile(path, readOnly_, false);
    if (!f)
        return false;
    if (readOnly_)
        platform::ShowMessageBox(Format(kInUse, path), platform::MB_OK, BoxTitle());
    held_ = std::move(f);
    if (!ReadFromHeld()) {
        held_.reset();
        return false;
    }
    SetPathName(path);
    modified_ = false;
    return true;
}

bool CSharedDoc::OnSaveDocument(const std::string& target) {
    // Saving to the file already held with its lock skips CheckSaveTarget, whose own open would
    // clash with that lock. Paths are compared as text.
    enum { NoneHeld, SamePath, OtherPath } which =
        !held_ ? NoneHeld : held_->Path() == target ? SamePath : OtherPath;
    int existed = 1;
    // A file held only for reading may be held for writing elsewhere: check it like any other.
    if ((which != SamePath || readOnly_) && !CheckSaveTarget(target, existed))
        return false;
    // Through the suite's one atomic writer: a save killed half-way leaves a temporary that the
    // next save of this target removes, and the target keeps its permissions.
    platform::AtomicFile out(target);
    if (!out.ok()) {
        platform::ShowMessageBox(Format(kCannotCreate, target), platform::MB_ICONEXCLAMATION,
                                 BoxTitle());
        return false;
    }
    bool ok = false;
    // Set only while the data is serialized and written; the catch lets it be cleared after a
    // standard exception as well.
    saving_ = true;
    try {
        classlib::CArchive ar;
        Serialize(ar);
        ok = out.Write(ar.Data());
    } catch (const std::exception&) {
        ok = false;
    }
    saving_ = false;
    // The commit puts a new file under the name, while the held descriptor still means the old
    // one, so the hold is dropped first.
    if (ok && which != NoneHeld)
        held_.reset();
    // The rename replaces the target in one step; when it cannot, the save failed and the
    // temporary file goes.
    if (!ok || !out.Commit()) {
        out.Discard();
        platform::ShowMessageBox(Format(kCannotSave, target), platform::MB_ICONEXCLAMATION,
                                 BoxTitle());
        return false;
    }
    int ro = 1;
    SharedFile::Cause cause = SharedFile::None;
    // The target is a different file after the rename and needs a lock of its own; if that cannot
    // be had, the document goes on read-only.
    auto again = SharedFile::Open(target, SharedFile::HoldForWriting, cause);
    if (again)
        ro = 0;
    else
        again = SharedFile::Open(target, SharedFile::HoldForReading, cause);
    if (!again)
        return false;
    held_ = std::move(again);
    readOnly_ = ro;
    modified_ = false;
    return true;
}

void CSharedDoc::OnCloseDocument() { CloseSharedFile(); }

bool CSharedDoc::DoFileSave() {
    // A read-only or unnamed document is not written in place, so the user is asked for a name.
    if (readOnly_ || pathName_.empty())
        return DoSave(nullptr, true);
    return DoSave(&pathName_, true);
}

bool CSharedDoc::DoSave(const std::string* name, bool replace) {
    std::string path = name ? *name : std::string();
    if (path.empty()) {
        std::string proposal = pathName_;
        // A new document proposes its title up to the first of the listed characters: plan#2
        // becomes plan before the extension is added.
        if (proposal.empty() && replace) {
            proposal = savedTitle_;
            const auto cut = proposal.find_first_of(" #%;/\\");
            if (cut != std::string::npos)
                proposal.resize(cut);
            proposal += FilterExtension();
        }
        ui::CommonDialogRequest req;
        req.kind = ui::CommonDialogKind::Save;
        req.title = replace ? "名前を付けて保存" : "コピーを保存";
        req.fileName = QString::fromStdString(proposal);
        req.filter = "３Ｄ多角形プラグインファイル(*.b3d)|*.b3d||";
        req.defaultExt = "b3d";
        const ui::CommonDialogReply reply = ui::ShowCommonDialog(req);
        if (!reply.accepted || reply.paths.isEmpty())
            return false;
        path = reply.paths.front().toStdString();
    }
    // Qt stacks override cursors, so this one must be matched by the restore below whatever
    // OnSaveDocument returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = OnSaveDocument(path);
    QApplication::restoreOverrideCursor();
    // With replace the document takes the new name; a saved copy leaves path and title alone.
    if (ok && replace)
        SetPathName(path);
    return ok;
}

} // namespace polyplug::app
