/*
 * Imitates an upload service's CGI scripts on one plain and one TLS server, with accounts, folders
 * and items held in memory. Both servers pass POST requests for the listed scripts to
 * Impl::Answer, which decodes the form, logs the call, gives a queued override precedence and
 * otherwise picks a handler by script; the handler then branches on the `mode` field. Answer holds
 * the mutex for the whole request, so the handlers and lookup helpers rely on it and must not lock
 * again. Ids, user numbers and access codes are all drawn from one counter.
 */
#include "standins/publishing_service.h"

#include "standins/test_ca.h"

#include <tlos/acp.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>

namespace standins {
namespace {

// Each path is registered for POST on both servers. A path added here without a branch in Answer
// is handled by Open.
const std::vector<std::string> kScripts = {
    "/cgi-bin/login.pl",   "/cgi-bin/user.pl",       "/cgi-bin/folder.pl",
    "/cgi-bin/uplist.pl",  "/cgi-bin/uplist-ar.pl",  "/cgi-bin/uplistrcst.pl",
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Works on bytes and leaves the text's encoding alone. A malformed escape stays as it is:
// "a%20b+%zz" becomes "a b %zz".
std::string PercentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 &&
                   HexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The ampersand comes last in the table, so "&amp;lt;" ends as the text "&lt;" and is not decoded
// a second time to "<".
std::string Unescape(std::string s) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities) {
        const std::string f = from;
        // The search resumes after the character just put in, so "&amp;amp;" gives "&amp;" and not
        // "&".
        for (std::size_t at = s.find(f); at != std::string::npos; at = s.find(f, at + 1))
            s.replace(at, f.size(), to);
    }
    return s;
}

// Replacing single bytes does not damage CP932 text: the second byte of a double-byte character is
// 0x40 or higher, above all three characters escaped here.
std::string XmlText(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

// Only the value is escaped; the name goes in as given.
std::string El(const std::string& name, const std::string& value) {
    return "<" + name + ">" + XmlText(value) + "</" + name + ">";
}

// An XML reply: the document element holds the given children.
Reply Xml(const std::string& children) {
    Reply r = Reply::Text("<?xml version=\"1.0\" encoding=\"CP932\"?>\n<data>" + children +
                          "</data>\n");
    r.contentType = "text/xml";
    return r;
}

// A tag reply; `after` follows the closing tag, where the number's reader no longer looks (an
// item record there would replace the number with the item's id).
Reply Tag(int id, const std::string& msg, const std::string& after = {}) {
    return Reply::Text("<respons><id>" + std::to_string(id) + "</id><msg>" + msg + "</msg>" +
                       "</respons>" + after);
}

// The literals are UTF-8 while Xml declares CP932, so Japanese messages pass through here before
// they enter a reply.
std::string J(const char* utf8) { return acp::Encode(utf8); }

struct Account {
    std::string mail, password, userNo;
    // False after a registration through user.pl; Status then answers with code 5 even when the
    // password is right.
    bool complete = true;
};

} // namespace

// The first field of that name wins. An absent field and an empty one look alike here; Has tells
// them apart.
std::string ServiceCall::Field(const std::string& name) const {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return {};
}

bool ServiceCall::Has(const std::string& name) const {
    return std::any_of(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; });
}

// Keeps the order in which the fields were sent, and repeated names.
std::vector<std::string> ServiceCall::FieldNames() const {
    std::vector<std::string> out;
    for (const auto& f : fields) out.push_back(f.first);
    return out;
}

struct PublishingService::Impl {
    HttpServer plain;
    HttpServer secure;
    mutable std::mutex mutex;
    std::vector<ServiceCall> calls;
    std::vector<Account> accounts;
    std::vector<ServiceItem> items;
    std::vector<ServiceFolder> folders;
    // Replies by script path, each used once and in the order they were queued.
    std::map<std::string, std::deque<Reply>> overrides;
    // Limits the open area only; Pro does not look at it.
    std::size_t itemLimit = 10;
    // Shared by items, accounts and folders, so the numbers of one kind have gaps.
    int nextId = 1;

    explicit Impl(const TestCa& ca) : secure(ca) {}

    static ServiceCall Decode(const RecordedRequest& r, bool isSecure) {
        ServiceCall c;
        c.secure = isSecure;
        c.script = r.path;
        // Multipart form: a part with a file name counts as a file, the others as fields, and
        // their content is taken without percent-decoding.
        if (!r.parts.empty()) {
            for (const MultipartPart& p : r.parts) {
                if (p.fileName.empty()) c.fields.emplace_back(p.name, p.content);
                else c.files.push_back(p);
            }
            return c;
        }
        std::size_t start = 0;
        while (start < r.body.size()) {
            // "a=1&b" gives a with "1" and b with an empty value. Only the first equals sign
            // splits, so "k=a=b" gives k the value "a=b".
            std::size_t end = r.body.find('&', start);
            if (end == std::string::npos) end = r.body.size();
            const std::string pair = r.body.substr(start, end - start);
            const std::size_t eq = pair.find('=');
            c.fields.emplace_back(PercentDecode(pair.substr(0, eq)),
                                  eq == std::string::npos ? "" : PercentDecode(pair.substr(eq + 1)));
            start = end + 1;
        }
        return c;
    }

    Reply Answer(const RecordedRequest& r, bool isSecure) {
        std::lock_guard lock(mutex);
        calls.push_back(Decode(r, isSecure));
        // The reference stays valid because nothing is added to `calls` while the lock is held.
        const ServiceCall& c = calls.back();
        auto o = overrides.find(c.script);
        // Comes before the password check, so an override can answer any logged call. Once its
        // queue is empty, the script behaves normally again.
        if (o != overrides.end() && !o->second.empty()) {
            Reply reply = o->second.front();
            o->second.pop_front();
            return reply;
        }
        // Applies to every script: a password field sent over the plain server is refused whatever
        // the mode.
        if (c.Has("password") && !isSecure) return Reply::Text("HTTPS required", 403);
        if (c.script == "/cgi-bin/login.pl") return Status(c, true);
        if (c.script == "/cgi-bin/user.pl") return User(c);
        if (c.script == "/cgi-bin/folder.pl") return Folder(c);
        if (c.script == "/cgi-bin/uplistrcst.pl") return Pro(c);
        // The two uplist scripts share Open and differ in the form of a successful upload's reply.
        return Open(c, c.script == "/cgi-bin/uplist-ar.pl");
    }

    // Reads a field with its XML entities undone. Free text such as titles, names and passwords is
    // read this way; modes, codes and flags are compared as sent.
    std::string V(const ServiceCall& c, const char* name) const { return Unescape(c.Field(name)); }

    // The pointer leads into the vector and is void once an account is added or removed. FindUser,
    // FindFolder and FindItem return pointers under the same rule for their own lists.
    Account* FindMail(const std::string& mail) {
        for (Account& a : accounts)
            if (a.mail == mail) return &a;
        return nullptr;
    }
    Account* FindUser(const std::string& userNo) {
        for (Account& a : accounts)
            if (a.userNo == userNo) return &a;
        return nullptr;
    }
    ServiceFolder* FindFolder(const std::string& userNo, const std::string& code) {
        for (ServiceFolder& f : folders)
            if (f.userNo == userNo && f.accessCode == code) return &f;
        return nullptr;
    }

    // Takes no lock, as both callers hold it. On a fresh service the first folder gets AC0001.
    std::string NewFolder(const std::string& userNo, const std::string& name) {
        char code[16];
        std::snprintf(code, sizeof code, "AC%04d", nextId++);
        folders.push_back({userNo, code, name});
        return code;
    }

    // Login and status: the account's entry and the error code.
    Reply Status(const ServiceCall& c, bool checkPassword) {
        Account* a = FindMail(V(c, "username"));
        int code = 0;
        // The order decides which code wins: 1 for an unknown address, 2 for a wrong password, 5
        // for an incomplete account. An incomplete account with a wrong password therefore gets 2.
        if (!a) code = 1;
        else if (checkPassword && a->password != V(c, "password")) code = 2;
        else if (!a->complete) code = 5;
        std::string entry;
        if (code == 0) {
            std::string folderCode, folderName;
            // The first folder in the list stands for the account; without one, both folder
            // elements are empty.
            for (const ServiceFolder& f : folders)
                if (f.userNo == a->userNo) {
                    folderCode = f.accessCode;
                    folderName = f.name;
                    break;
                }
            entry = "<entry>" + El("user_no", a->userNo) + El("mail", a->mail) +
                    El("regtime", "2024/05/01 10:20:30") + El("status", "1") + El("regist", "1") +
                    El("access_code", folderCode) + El("folder_name", folderName) + "</entry>";
        }
        // On an error the entry is left out and the code stands alone.
        return Xml(entry + El("error_code", std::to_string(code)));
    }

    static Reply Respons(int code, const std::string& msg) {
        return Xml("<respons>" + El("error_code", std::to_string(code)) + El("msg", msg) +
                   "</respons>");
    }

    Reply User(const ServiceCall& c) {
        const std::string mode = c.Field("mode");
        // The status query runs without a password and on either server; the modes below need the
        // TLS one.
        if (mode == "getuserstatus") return Status(c, false);
        if (!c.secure) return Reply::Text("HTTPS required", 403);
        const std::string mail = V(c, "mailaddress");
        // Null means the address is free, which `regist` needs and the other modes refuse.
        Account* a = FindMail(mail);
        if (mode == "regist") {
            if (a) return Respons(3, J("既に登録されているメールアドレスです。"));
            // The account starts incomplete, so a login right after registering gives code 5.
            accounts.push_back({mail, V(c, "password"), std::to_string(1000 + nextId++), false});
            return Respons(0, J("仮登録しました。"));
        }
        if (!a) return Respons(1, J("登録されていないメールアドレスです。"));
        if (mode == "changepass") {
            a->password = V(c, "password");
            return Respons(0, J("パスワードを変更しました。"));
        }
        if (mode == "changemailaddress") {
            const std::string next = V(c, "newmailaddress");
            // An account's own current address is refused too, since FindMail finds it.
            if (next.empty() || FindMail(next)) return Respons(4, J("変更できません。"));
            a->mail = next;
            return Respons(0, J("メールアドレスを変更しました。"));
        }
        if (mode == "forgotpassword") return Respons(0, J("パスワードを送信しました。"));
        return Respons(9, "unknown mode");
    }

    Reply Folder(const ServiceCall& c) {
        const std::string mode = c.Field("mode");
        const std::string userNo = c.Field("user_no");
        // The user number is checked before the mode, so an unknown user gets this message even
        // for a mode that does not exist.
        if (!FindUser(userNo)) return Xml("<entry>" + El("message", J("ログインしてください。")) + "</entry>");
        if (mode == "create") {
            const std::string code = NewFolder(userNo, V(c, "folder_name"));
            // A folder request speaks only to refuse: success carries no message.
            return Xml("<entry>" + El("access_code", code) + "</entry>");
        }
        if (mode == "list") {
            std::string out;
            for (const ServiceFolder& f : folders)
                if (f.userNo == userNo)
                    out += "<entry>" + El("access_code", f.accessCode) +
                           El("folder_name", f.name) + "</entry>";
            return Xml(out);
        }
        // The modes from here on work on one folder, which must belong to the given user; another
        // user's code counts as missing.
        ServiceFolder* f = FindFolder(userNo, c.Field("access_code"));
        if (!f) return Xml("<entry>" + El("message", J("フォルダがありません。")) + "</entry>");
        if (mode == "getname") return Xml("<entry>" + El("folder_name", f->name) + "</entry>");
        if (mode == "rename") {
            f->name = V(c, "folder_name");
            return Xml("<entry></entry>");
        }
        if (mode == "delete") {
            // The caller must repeat the folder's name to confirm; a mismatch deletes nothing.
            if (f->name != V(c, "folder_name"))
                return Xml("<entry>" + El("message", J("フォルダ名が違います。")) + "</entry>");
            // Copied because `f` no longer points to this folder after the erase, and the code is
            // still needed to find its items.
            const std::string code = f->accessCode;
            folders.erase(std::remove_if(folders.begin(), folders.end(),
                                         [&](const ServiceFolder& x) { return &x == f; }),
                          folders.end());
            // The folder's items go with it, so none is left under a code that no longer exists.
            items.erase(std::remove_if(items.begin(), items.end(),
                                       [&](const ServiceItem& i) { return i.pro && i.accessCode == code; }),
                        items.end());
            return Xml("<entry></entry>");
        }
        return Xml("");
    }

    // `pro` adds the access code and the two flags, which open-area listings leave out.
    std::string Record(const ServiceItem& i, bool pro) const {
        std::string r = "<item>" + El("id", i.id) + El("name", i.name) + El("regtime", i.regtime) +
                        El("user", i.user);
        if (pro) r += El("accesscode", i.accessCode) + El("free", i.free) + El("vidivi", i.vidivi);
        return r + "<thumb>" + i.thumb + "</thumb>" + El("size", i.size) + "</item>";
    }

    // Returns a copy, since a reference into `items` would not survive the next upload.
    ServiceItem Store(const ServiceCall& c, bool pro) {
        ServiceItem item;
        item.id = std::to_string(nextId++);
        item.name = V(c, "title");
        // Uploads without a registrant (the other open-area script) are listed under a dash.
        item.user = c.Has("user") ? V(c, "user") : "-";
        item.regtime = "2024/05/02 09:00:00";
        // Points at the plain server, which answers a GET there only after Serve has been given
        // that path.
        item.thumb = "http://127.0.0.1:" + std::to_string(plain.port()) + "/thumb/" + item.id + ".png";
        // The parts are told apart by field name, not by order; the size below counts the
        // archive's bytes only.
        for (const MultipartPart& f : c.files) {
            if (f.name == "file1") item.archive = f.content;
            if (f.name == "file2") item.thumbnail = f.content;
        }
        item.size = std::to_string(item.archive.size());
        item.pro = pro;
        if (pro) {
            item.userNo = c.Field("user_no");
            item.accessCode = c.Field("access_code");
            item.free = c.Field("freeflag");
            item.vidivi = c.Field("vidiviflag");
            item.memo = V(c, "memo");
            item.url = V(c, "url");
        } else {
            char code[16];
            // Takes a second number from the counter: on a fresh service the first open item has
            // id 1 and code OP0002.
            std::snprintf(code, sizeof code, "OP%04d", nextId++);
            item.accessCode = code;
        }
        items.push_back(item);
        return item;
    }

    // Both the id and the area must match, so an open-area request cannot reach a folder's item.
    ServiceItem* FindItem(const std::string& id, bool pro) {
        for (ServiceItem& i : items)
            if (i.id == id && i.pro == pro) return &i;
        return nullptr;
    }

    // Reports whether anything was removed by comparing sizes, so an unknown id gives false.
    bool Erase(const std::string& id, bool pro) {
        const auto before = items.size();
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&](const ServiceItem& i) { return i.id == id && i.pro == pro; }),
                    items.end());
        return items.size() != before;
    }

    Reply Open(const ServiceCall& c, bool xmlUpload) {
        const std::string mode = c.Field("mode");
        // Points into `items`, so it must not be used after Store has added to that vector.
        std::vector<const ServiceItem*> open;
        for (const ServiceItem& i : items)
            if (!i.pro) open.push_back(&i);
        // The check and the upload share these tests, so an upload is refused for the same reasons
        // as its check. A duplicate title is reported before a full list.
        if (mode == "upcheck" || mode == "upload") {
            const std::string title = V(c, "title");
            for (const ServiceItem* i : open)
                if (i->name == title)
                    return Tag(1, J("同じデータ名が登録されています。"), Record(*i, false));
            // With a limit of 10, the eleventh upload is refused, and the reply carries the item
            // that has been listed longest.
            if (open.size() >= itemLimit) return Tag(2, J("登録数の上限です。"), Record(*open.front(), false));
            if (mode == "upcheck") return Tag(0, "OK");
            // An upload needs exactly two files, the archive and its thumbnail; nothing is stored
            // otherwise.
            if (c.files.size() != 2) return Tag(1, J("ファイルがありません。"));
            const ServiceItem item = Store(c, false);
            if (xmlUpload)
                return Xml("<respons>" + El("file_id", item.id) + El("access_code", item.accessCode) +
                           "</respons>");
            return Tag(0, J("登録しました。"));
        }
        if (mode == "delelist") {
            std::string out;
            for (const ServiceItem* i : open) out += Record(*i, false);
            // An empty list is told by a tag with id 1, not by an empty record list.
            if (out.empty()) return Tag(1, J("登録データはありません。"));
            return Reply::Text("<respons>" + out + "</respons>");
        }
        if (mode == "deleteex") {
            if (!Erase(c.Field("fileid"), false)) return Tag(1, J("データがありません。"));
            return Tag(0, J("削除しました。"));
        }
        return Tag(9, "unknown mode");
    }

    Reply Pro(const ServiceCall& c) {
        const std::string mode = c.Field("mode");
        const std::string code = c.Field("access_code");
        // Handled before the folder lookup, so it compares titles under the access code without
        // asking whose folder it is.
        if (mode == "upcheckpro") {
            for (const ServiceItem& i : items)
                if (i.pro && i.accessCode == code && i.name == V(c, "title"))
                    return Xml("<respons>" + El("id", "1") + El("msg", J("同じデータ名が登録されています。")) + "</respons>");
            return Xml("<respons>" + El("id", "0") + El("msg", "OK") + "</respons>");
        }
        const std::string userNo = c.Field("user_no");
        ServiceFolder* folder = FindFolder(userNo, code);
        if (!folder) {
            // The form of the refusal follows the mode: an empty document for getitempro, an XML
            // message for setitempro and a tag reply for the rest.
            if (mode == "getitempro") return Xml("");
            if (mode == "setitempro")
                return Xml("<respons>" + El("id", "1") + El("msg", J("フォルダがありません。")) + "</respons>");
            return Tag(1, J("フォルダがありません。"));
        }
        if (mode == "uploadpro") {
            if (c.files.size() != 2) return Tag(1, J("ファイルがありません。"));
            Store(c, true);
            return Tag(0, J("登録しました。"));
        }
        if (mode == "delelistpro") {
            std::string out;
            const std::string keyword = V(c, "keyword");
            for (const ServiceItem& i : items)
                if (i.pro && i.accessCode == code && i.free == c.Field("freeflag") &&
                    (keyword.empty() || i.name.find(keyword) != std::string::npos))
                    out += Record(i, true);
            if (out.empty()) return Tag(1, J("登録データはありません。"));
            return Reply::Text("<respons>" + out + "</respons>");
        }
        if (mode == "deleteexpro") {
            if (!Erase(c.Field("fileid"), true)) return Tag(1, J("データがありません。"));
            return Tag(0, J("削除しました。"));
        }
        // Null for an unknown id; both modes below test it before use.
        ServiceItem* item = FindItem(c.Field("fileid"), true);
        if (mode == "getitempro") {
            if (!item) return Xml("");
            return Xml("<entry>" + El("user_name", item->user) + El("file_name", item->name) +
                       El("comment", item->memo) + El("url", item->url) +
                       El("image_url", item->thumb) + "</entry>");
        }
        if (mode == "setitempro") {
            if (!item)
                return Xml("<respons>" + El("id", "1") + El("msg", J("データがありません。")) + "</respons>");
            // The four texts are replaced together, so a field missing from the request empties
            // its value.
            item->user = V(c, "user");
            item->name = V(c, "title");
            item->memo = V(c, "memo");
            item->url = V(c, "url");
            return Xml("<respons>" + El("id", "0") + El("msg", J("変更しました。")) + "</respons>");
        }
        return Tag(9, "unknown mode");
    }
};

// The servers already listen at this point; On takes their lock, so adding routes is allowed. The
// lambdas capture `this`, so the object has to stay at its address while the servers run.
PublishingService::PublishingService(const TestCa& ca) : impl_(std::make_unique<Impl>(ca)) {
    for (const std::string& script : kScripts) {
        impl_->plain.On("POST", script,
                        [this](const RecordedRequest& r) { return impl_->Answer(r, false); });
        impl_->secure.On("POST", script,
                         [this](const RecordedRequest& r) { return impl_->Answer(r, true); });
    }
}

// Defined here because unique_ptr needs the complete Impl to delete it.
PublishingService::~PublishingService() = default;

// Adds a GET reply on the plain server only. Such requests bypass Answer and do not show in Calls;
// several replies for one path are given in turn.
void PublishingService::Serve(const std::string& path, Reply reply) {
    impl_->plain.On("GET", path, std::move(reply));
}

bool PublishingService::ok() const { return impl_->plain.ok() && impl_->secure.ok(); }
int PublishingService::plainPort() const { return impl_->plain.port(); }
int PublishingService::securePort() const { return impl_->secure.port(); }

// The first account on a fresh service gets the number 1001. The address is not checked for
// duplicates; lookups by mail find the earlier account.
std::string PublishingService::AddAccount(const std::string& mail, const std::string& password,
                                          bool complete) {
    std::lock_guard lock(impl_->mutex);
    const std::string userNo = std::to_string(1000 + impl_->nextId++);
    impl_->accounts.push_back({mail, password, userNo, complete});
    return userNo;
}

std::string PublishingService::AddItem(ServiceItem item) {
    std::lock_guard lock(impl_->mutex);
    // An id set by the caller is kept as it is and does not move the counter.
    if (item.id.empty()) item.id = std::to_string(impl_->nextId++);
    impl_->items.push_back(item);
    return item.id;
}

std::string PublishingService::AddFolder(const std::string& userNo, const std::string& name) {
    std::lock_guard lock(impl_->mutex);
    return impl_->NewFolder(userNo, name);
}

// Only later uploads and checks are affected; items already stored stay, even above the new limit.
void PublishingService::SetItemLimit(std::size_t n) {
    std::lock_guard lock(impl_->mutex);
    impl_->itemLimit = n;
}

// Takes effect only for a path in kScripts, as other paths do not reach Answer. The call it
// answers is still logged, but changes no account, folder or item.
void PublishingService::Override(const std::string& script, Reply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->overrides[script].push_back(std::move(reply));
}

// Returns a copy made under the lock, so the caller can read it while requests go on arriving.
// Items and Folders do the same.
std::vector<ServiceCall> PublishingService::Calls() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->calls;
}

std::vector<ServiceItem> PublishingService::Items() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->items;
}

std::vector<ServiceFolder> PublishingService::Folders() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->folders;
}

// An empty string means an unknown address or an empty password.
std::string PublishingService::PasswordOf(const std::string& mail) const {
    std::lock_guard lock(impl_->mutex);
    Account* a = impl_->FindMail(mail);
    return a ? a->password : std::string();
}

std::string PublishingService::MailOf(const std::string& userNo) const {
    std::lock_guard lock(impl_->mutex);
    Account* a = impl_->FindUser(userNo);
    return a ? a->mail : std::string();
}

} // namespace standins
