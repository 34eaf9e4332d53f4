/*
 * Passes whole-file reads, writes and text conversion on to the platform helpers. Both writers end
 * in TellWriteFailed, which shows the box and returns false, so they can return its result
 * directly; a failed read shows no box here.
 */
#include "files.h"

#include <tlos/acp.h>
#include <tlos/atomic_file.h>
#include <tlos/msgbox.h>

#include <fstream>

namespace hostkit {

bool ReadWholeFile(const std::string& path, std::string& out) {
    return platform::ReadFile(path, out);
}

namespace {
bool TellWriteFailed(const std::string& path) {
    platform::ShowMessageBox(path + " への書き込み中にエラーが発生しました。",
                             platform::MB_OK | platform::MB_ICONEXCLAMATION, "");
    return false;
}
} // namespace

bool WriteWholeFile(const std::string& path, std::string_view data) {
    std::string error;
    if (platform::WriteFileAtomic(path, data, &error))
        return true;
    return TellWriteFailed(path);
}

bool WriteScratchFile(const std::string& path, std::string_view data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The flush is part of the test because a buffered write can look successful until the bytes
    // reach the system.
    if (out && out.write(data.data(), (std::streamsize)data.size()) && out.flush())
        return true;
    return TellWriteFailed(path);
}

std::string ToBlockText(std::string_view utf8) {
    return acp::Encode(utf8);
}

std::string FromBlockText(std::string_view cp932) {
    return acp::Decode(cp932);
}

} // namespace hostkit
