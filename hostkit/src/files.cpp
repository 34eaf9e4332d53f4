#include "files.h"

#include <tlos/acp.h>
#include <tlos/atomic_file.h>
#include <tlos/msgbox.h>

namespace hostkit {

bool ReadWholeFile(const std::string& path, std::string& out) {
    return platform::ReadFile(path, out);
}

bool WriteWholeFile(const std::string& path, std::string_view data) {
    std::string error;
    if (platform::WriteFileAtomic(path, data, &error))
        return true;
    platform::ShowMessageBox(path + " への書き込み中にエラーが発生しました。",
                             platform::MB_OK | platform::MB_ICONEXCLAMATION, "");
    return false;
}

std::string ToBlockText(std::string_view utf8) {
    return acp::Encode(utf8);
}

std::string FromBlockText(std::string_view cp932) {
    return acp::Decode(cp932);
}

} // namespace hostkit
