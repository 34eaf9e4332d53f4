// Mail with an attachment through the simple mail interface ("MAPI32.DLL"): the message is
// always shown in the mail program's compose window, where the user reviews and sends it.
#include <hostkit/Hostkit.h>

#include <tlos/dynlib.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace {

// The simple mail interface's records, as the platform's library publishes them.
struct MapiRecipDesc {
    uint32_t ulReserved;
    uint32_t ulRecipClass;
    const char* lpszName;
    const char* lpszAddress;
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
constexpr uint32_t MAPI_LOGON_UI = 0x1;
constexpr uint32_t MAPI_DIALOG = 0x8;
constexpr uint32_t MAPI_TO = 1;
constexpr uint32_t SUCCESS_SUCCESS = 0;
constexpr uint32_t MAPI_USER_ABORT = 1;

using MapiLogonFn = uint32_t (*)(uintptr_t, const char*, const char*, uint32_t, uint32_t,
                                 uintptr_t*);
using MapiLogoffFn = uint32_t (*)(uintptr_t, uintptr_t, uint32_t, uint32_t);
using MapiSendMailFn = uint32_t (*)(uintptr_t, uintptr_t, MapiMessage*, uint32_t, uint32_t);

// The binder of the mail library, loaded only while a message is sent.
class MapiInterface {
public:
    ~MapiInterface() { Unload(true); }

    bool Load() {
        if (uses_ > 0) {
            ++uses_;
            return true;
        }
        module_ = platform::LoadLibrary("MAPI32.DLL");
        if (!module_)
            return false;
        logon_ = platform::GetProc<MapiLogonFn>(module_, "MAPILogon");
        logoff_ = platform::GetProc<MapiLogoffFn>(module_, "MAPILogoff");
        send_ = platform::GetProc<MapiSendMailFn>(module_, "MAPISendMail");
        if (!logon_ || !logoff_ || !send_) {
            // A library without the whole interface is no mail system.
            Clear();
            return false;
        }
        uses_ = 1;
        return true;
    }

    bool Unload(bool force) {
        if (uses_ <= 0)
            return false;
        --uses_;
        if (uses_ == 0 || force) {
            uses_ = 0;
            Clear();
        }
        return true;
    }

    MapiSendMailFn send() const { return send_; }

private:
    void Clear() {
        if (module_)
            platform::FreeLibrary(module_);
        module_ = nullptr;
        logon_ = nullptr;
        logoff_ = nullptr;
        send_ = nullptr;
    }

    platform::HMODULE module_ = nullptr;
    MapiLogonFn logon_ = nullptr;
    MapiLogoffFn logoff_ = nullptr;
    MapiSendMailFn send_ = nullptr;
    int uses_ = 0;
};

MapiInterface& Mapi() {
    static MapiInterface instance;
    return instance;
}

class MailMessage {
public:
    explicit MailMessage(QWidget* owner) : owner_(owner) {}

    int AddRecipient(std::string address, std::string name, uint32_t recipientClass) {
        recipients_.push_back({std::move(address), std::move(name), recipientClass});
        return int(recipients_.size()) - 1;
    }
    int AddAttachment(std::string path, std::string name) {
        attachments_.push_back({std::move(path), std::move(name), ++keys_});
        return keys_;
    }

    std::string subject, body;

    // 0 sent, 1 cancelled, 3 no mail system, 5 any other error of the mail system.
    int Send() {
        // The built message points into these; they stay put until the call returns.
        std::vector<std::string> addresses;
        addresses.reserve(recipients_.size());
        std::vector<MapiRecipDesc> recips;
        for (const Recipient& r : recipients_) {
            if (r.address.empty())
                continue;
            addresses.push_back("SMTP:" + r.address);
            recips.push_back({0, r.recipientClass, r.name.empty() ? nullptr : r.name.c_str(),
                              addresses.back().c_str(), 0, nullptr});
        }
        std::vector<MapiFileDesc> files;
        for (const Attachment& a : attachments_)
            if (!a.path.empty())
                files.push_back({0, 0, UINT32_MAX, a.path.c_str(),
                                 a.name.empty() ? nullptr : a.name.c_str(), nullptr});
        MapiMessage message{};
        message.lpszSubject = subject.empty() ? nullptr : subject.c_str();
        message.lpszNoteText = body.empty() ? nullptr : body.c_str();
        message.nRecipCount = uint32_t(recips.size());
        message.lpRecips = recips.empty() ? nullptr : recips.data();
        message.nFileCount = uint32_t(files.size());
        message.lpFiles = files.empty() ? nullptr : files.data();

        if (!Mapi().Load())
            return 3;
        const uint32_t r = Mapi().send()(0, reinterpret_cast<uintptr_t>(owner_), &message,
                                         MAPI_LOGON_UI | MAPI_DIALOG, 0);
        Mapi().Unload(false);
        return r == SUCCESS_SUCCESS ? 0 : r == MAPI_USER_ABORT ? 1 : 5;
    }

private:
    struct Recipient {
        std::string address, name;
        uint32_t recipientClass;
    };
    struct Attachment {
        std::string path, name;
        int key;
    };
    QWidget* owner_;
    std::vector<Recipient> recipients_;
    std::vector<Attachment> attachments_;
    int keys_ = 0;
};

} // namespace

HKIT_API int32_t SendK3DMail(QWidget* window, const char* address, const char* name,
                             const char* subject, const char* body, const char* attachment) {
    int r = 6;
    try {
        MailMessage message(window);
        message.AddRecipient(address ? address : "", name ? name : "", MAPI_TO);
        message.subject = subject ? subject : "";
        message.body = body ? body : "";
        message.AddAttachment(attachment ? attachment : "", "");
        r = message.Send();
    } catch (const std::bad_alloc&) {
        r = 6; // the message could not be built
    }
    return r == 0 || r == 1 ? r : -r;
}
