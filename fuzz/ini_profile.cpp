// Private-profile (ini) files: every section and key read back, through the buffer calls with a
// small buffer too.
#include "support.h"

#include <tlos/profile.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = tlfuzz::AsFile(data, size, "input.ini");
    int keys = 0;
    for (const std::string& section : platform::IniSectionNames(file)) {
        platform::IniSection(file, section);
        for (const std::string& key : platform::IniKeyNames(file, section)) {
            // The count runs over the whole file, but the break leaves only this section: past 256
            // keys, a later section is still listed and stops at its first key, before any value
            // is read.
            if (++keys > 256)
                break;
            platform::IniGetString(file, section, key, "", 7);
            platform::IniGetInt(file, section, key);
            // Room for four characters and the ending NUL, so a longer value must be cut.
            char small[5];
            platform::GetPrivateProfileString(section.c_str(), key.c_str(), "d", small,
                                              sizeof small, file.c_str());
        }
    }
    char buf[64];
    platform::GetPrivateProfileSectionNames(buf, sizeof buf, file.c_str());
    // As in the Windows call, a null section asks for the section names.
    platform::GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, file.c_str());
    return 0;
}
