#include "mapi32/mapi32.h"

#include "tlos/process.h"

#include <string>
#include <vector>

extern "C" uint32_t MAPISendMail(uintptr_t, uintptr_t, MapiMessage* message, uint32_t, uint32_t) {
    if (!message)
        return kMapiFailure;
    // Every piece goes as its own argument, never through a shell.
    // Our texts are UTF-8 whatever the locale says; without "--utf8" the mail program would
    // convert them from the locale's character set and drop what does not convert.
    std::vector<std::string> argv = {kMailProgram, "--utf8"};
    if (message->lpszSubject && *message->lpszSubject)
        argv.insert(argv.end(), {"--subject", message->lpszSubject});
    if (message->lpszNoteText && *message->lpszNoteText)
        argv.insert(argv.end(), {"--body", message->lpszNoteText});
    for (uint32_t i = 0; message->lpFiles && i < message->nFileCount; ++i)
        if (const char* path = message->lpFiles[i].lpszPathName; path && *path)
            argv.insert(argv.end(), {"--attach", path});
    // No "--" before the recipients: the desktop's mail program refuses it, and every
    // recipient goes as a "mailto:" address, which can never be taken for an option.
    for (uint32_t i = 0; message->lpRecips && i < message->nRecipCount; ++i) {
        const char* address = message->lpRecips[i].lpszAddress;
        if (!address || !*address)
            continue;
        std::string a = address;
        if (a.rfind("SMTP:", 0) == 0)
            a = a.substr(5);
        argv.push_back("mailto:" + a);
    }
    const platform::RunResult run = platform::RunAndWait(kMailProgram, argv);
    return run.started && run.exitCode == 0 ? kMapiSuccess : kMapiFailure;
}

extern "C" uint32_t MAPILogon(uintptr_t, const char*, const char*, uint32_t, uint32_t,
                              uintptr_t* session) {
    if (session)
        *session = 0;
    return kMapiSuccess;
}

extern "C" uint32_t MAPILogoff(uintptr_t, uintptr_t, uint32_t, uint32_t) {
    return kMapiSuccess;
}
