// mapi32: the simple mail interface ("MAPI32.DLL"). MAPISendMail hands the message to the user's
// mail program, "xdg-email" on PATH: the subject, the text (UTF-8, "--utf8"), every recipient's
// address and every attachment's path ("--attach"), and waits for it. Result 0 when the program took the message,
// kMapiFailure when it could not be started or answered an error; nothing else is sent.
#pragma once

#include <cstdint>

inline constexpr uint32_t kMapiSuccess = 0;
inline constexpr uint32_t kMapiUserAbort = 1;
inline constexpr uint32_t kMapiFailure = 2;
inline constexpr uint32_t kMapiLoginFailure = 3;
inline constexpr uint32_t kMapiLogonUi = 0x1;
inline constexpr uint32_t kMapiDialog = 0x8;
inline constexpr const char* kMailProgram = "xdg-email";

struct MapiRecipDesc {
    uint32_t ulReserved;
    uint32_t ulRecipClass;
    const char* lpszName;
    const char* lpszAddress; // "SMTP:" in front is dropped
    uint32_t ulEIDSize;
    void* lpEntryID;
};

struct MapiFileDesc {
    uint32_t ulReserved;
    uint32_t flFlags;
    uint32_t nPosition;
    const char* lpszPathName;
    const char* lpszFileName;
    void* lpFileType;
};

struct MapiMessage {
    uint32_t ulReserved;
    const char* lpszSubject;
    const char* lpszNoteText;
    const char* lpszMessageType;
    const char* lpszDateReceived;
    const char* lpszConversationID;
    uint32_t flFlags;
    MapiRecipDesc* lpOriginator;
    uint32_t nRecipCount;
    MapiRecipDesc* lpRecips;
    uint32_t nFileCount;
    MapiFileDesc* lpFiles;
};

using MapiSendMailFn = uint32_t (*)(uintptr_t session, uintptr_t uiParam, MapiMessage* message,
                                    uint32_t flags, uint32_t reserved);

extern "C" __attribute__((visibility("default"))) uint32_t
MAPISendMail(uintptr_t session, uintptr_t uiParam, MapiMessage* message, uint32_t flags,
             uint32_t reserved);

// Sessions are the mail program's business: logon hands out session 0 and logoff accepts it.
extern "C" __attribute__((visibility("default"))) uint32_t
MAPILogon(uintptr_t uiParam, const char* profile, const char* password, uint32_t flags,
          uint32_t reserved, uintptr_t* session);
extern "C" __attribute__((visibility("default"))) uint32_t
MAPILogoff(uintptr_t session, uintptr_t uiParam, uint32_t flags, uint32_t reserved);
