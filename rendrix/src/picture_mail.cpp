/*
 * Writes a picture as a JPEG into a folder of its own and passes the path to the mail library,
 * then clears such folders on a later run. A folder outlives the call only if the send succeeds.
 * The clean-up recognises folders by name, so the pattern used to create them and the test that
 * finds them have to change together.
 */
#include "picture_mail.h"

#include "CDib.h"
#include "messages.h"
#include "picture_files.h"

#include "mapi32/mapi32.h"
#include "tlos/dynlib.h"
#include "tlos/msgbox.h"
#include "tlos/paths.h"

#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rendrix {

namespace {

// The library is loaded once, on first use. A failed load is remembered as well, so later calls
// keep returning null until the program restarts.
platform::HMODULE MailLibrary() {
    static platform::HMODULE module = platform::LoadLibrary("MAPI32.DLL");
    return module;
}

constexpr const char* kMailFolderPrefix = "afx";

void Box(const char* text) { platform::ShowMessageBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION, kAppTitle); }

} // namespace

// "plan.v2.dat" becomes "plan.jpg". Without a dot, find gives npos and the whole title is kept.
std::string MailAttachmentName(const std::string& title) { return title.substr(0, title.find('.')) + ".jpg"; }

bool MailPossible() { return MailLibrary() != nullptr; }

void SendPictureAsMail(const CDib& picture, const std::string& title) {
    platform::HMODULE module = MailLibrary();
    if (!module) {
        Box(kMailNoSupport);
        return;
    }
    auto send = platform::GetProc<MapiSendMailFn>(module, "MAPISendMail");
    if (!send) {
        Box(kMailInvalidLibrary);
        return;
    }
    // mkdtemp replaces the six X characters in place, so the string must be writable and
    // afterwards holds the real folder name.
    std::string folder =
        platform::JoinPath(platform::TempDir(), std::string(kMailFolderPrefix) + "XXXXXX");
    if (!::mkdtemp(folder.data())) {
        Box(kMailFailed);
        return;
    }
    // The mail program attaches the file by its path, so the file carries the display name.
    const std::string name = MailAttachmentName(title);
    const std::string path = platform::JoinPath(folder, name);
    // Removes the folder on every way out after this point unless keep is set, which happens only
    // after a successful send.
    struct Remove {
        const std::string& folder;
        bool keep = false;
        ~Remove() {
            if (!keep)
                platform::RemoveAll(folder);
        }
    } remove{folder};
    if (!WritePictureJpeg(picture, path))
        return; // the writer has shown why
    // The descriptor points into path and name, so both strings must live until send returns. The
    // position -1 means that the attachment has no place in the message text.
    MapiFileDesc file{0, 0, uint32_t(-1), path.c_str(), name.c_str(), nullptr};
    MapiMessage message{};
    message.nFileCount = 1;
    message.lpFiles = &file;
    const uint32_t result = send(0, 0, &message, kMapiLogonUi | kMapiDialog, 0);
    remove.keep = result == kMapiSuccess;
    if (result != kMapiSuccess && result != kMapiUserAbort && result != kMapiLoginFailure)
        Box(kMailFailed);
}

void RemoveOldMailAttachments() {
    const std::string temp = platform::TempDir();
    DIR* dir = ::opendir(temp.c_str());
    if (!dir)
        return;
    const std::string prefix = kMailFolderPrefix;
    const time_t dayAgo = ::time(nullptr) - 24 * 60 * 60;
    // Paths are collected first and deleted after the directory is closed, so the listing does not
    // change while it is read.
    std::vector<std::string> old;
    while (dirent* e = ::readdir(dir)) {
        const std::string entry = e->d_name;
        struct stat st {};
        // Only folders this user made the way the mail command makes them.
        if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string path = platform::JoinPath(temp, entry);
        // lstat does not follow links, so a symbolic link with a fitting name is not taken for a
        // folder and stays.
        if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
            st.st_mtime < dayAgo)
            old.push_back(path);
    }
    ::closedir(dir);
    for (const std::string& path : old)
        platform::RemoveAll(path);
}

} // namespace rendrix
