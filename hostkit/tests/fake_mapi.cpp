// A mail library for the mail tests: it writes what it was handed to $FAKE_MAPI_LOG and answers
// $FAKE_MAPI_RESULT. Built with and without the logon functions.
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace {
struct Recip {
    uint32_t reserved, recipClass;
    const char* name;
    const char* address;
    uint32_t eidSize;
    void* eid;
};
struct File {
    uint32_t reserved, flags, position;
    const char* path;
    const char* name;
    void* type;
};
struct Message {
    uint32_t reserved;
    const char *subject, *text, *type, *date, *conversation;
    uint32_t flags;
    Recip* originator;
    uint32_t recipCount;
    Recip* recips;
    uint32_t fileCount;
    File* files;
};
const char* Show(const char* s) {
    return s ? s : "(none)";
}
} // namespace

#define FAKE_API extern "C" __attribute__((visibility("default")))

FAKE_API uint32_t MAPISendMail(uintptr_t session, uintptr_t, Message* m, uint32_t flags, uint32_t) {
    std::ofstream log(std::getenv("FAKE_MAPI_LOG"), std::ios::app);
    log << "session " << session << " flags " << flags << "\n"
        << "subject " << Show(m->subject) << "\ntext " << Show(m->text) << "\n";
    for (uint32_t i = 0; i < m->recipCount; ++i)
        log << "to " << m->recips[i].recipClass << " " << Show(m->recips[i].name) << " "
            << Show(m->recips[i].address) << "\n";
    for (uint32_t i = 0; i < m->fileCount; ++i)
        log << "file " << int32_t(m->files[i].position) << " " << Show(m->files[i].path) << " "
            << Show(m->files[i].name) << "\n";
    const char* r = std::getenv("FAKE_MAPI_RESULT");
    return r ? uint32_t(std::atoi(r)) : 0;
}

#ifndef FAKE_NO_LOGON
FAKE_API uint32_t MAPILogon(uintptr_t, const char*, const char*, uint32_t, uint32_t, uintptr_t*) {
    return 0;
}
#endif
FAKE_API uint32_t MAPILogoff(uintptr_t, uintptr_t, uint32_t, uint32_t) {
    return 0;
}
