#include "picture_mail.h"

#include "CDib.h"
#include "messages.h"
#include "picture_files.h"

#include "mapi32/mapi32.h"
#include "tlos/dynlib.h"
#include "tlos/msgbox.h"
#include "tlos/paths.h"

#include <cstdlib>
#include <unistd.h>

namespace rendrix {

namespace {

platform::HMODULE MailLibrary() {
    static platform::HMODULE module = platform::LoadLibrary("MAPI32.DLL");
    return module;
}

void Box(const char* text) { platform::ShowMessageBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION, kAppTitle); }

} // namespace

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
    std::string path = platform::JoinPath(platform::TempDir(), "afxXXXXXX.tmp");
    const int fd = ::mkstemps(path.data(), 4);
    if (fd < 0) {
        Box(kMailFailed);
        return;
    }
    ::close(fd);
    struct Remove {
        const std::string& path;
        ~Remove() { ::unlink(path.c_str()); }
    } remove{path};
    if (!WritePictureJpeg(picture, path))
        return; // the writer has shown why
    const std::string name = MailAttachmentName(title);
    MapiFileDesc file{0, 0, uint32_t(-1), path.c_str(), name.c_str(), nullptr};
    MapiMessage message{};
    message.nFileCount = 1;
    message.lpFiles = &file;
    const uint32_t result = send(0, 0, &message, kMapiLogonUi | kMapiDialog, 0);
    if (result != kMapiSuccess && result != kMapiUserAbort && result != kMapiLoginFailure)
        Box(kMailFailed);
}

} // namespace rendrix
