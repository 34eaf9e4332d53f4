#include "colexport/ServiceClient.h"

#include "colexport/CXMLReader.h"
#include "colexport/ServiceRequest.h"

#include <corelink/mdRegEx.h>
#include <corelink/stored_password.h>
#include <tlos/acp.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace colexport {
namespace {

const char kOpenScript[] = "/cgi-bin/uplist.pl";
const char kOpenScriptAr[] = "/cgi-bin/uplist-ar.pl";
const char kProScript[] = "/cgi-bin/uplistrcst.pl";
const char kLoginScript[] = "/cgi-bin/login.pl";
const char kUserScript[] = "/cgi-bin/user.pl";
const char kFolderScript[] = "/cgi-bin/folder.pl";
constexpr std::size_t kRegText = 520;

const corelink::mdRegEx reg;

std::string Wire(const std::string& utf8) { return acp::Encode(utf8); }
std::string WireEscaped(const std::string& utf8) { return acp::Encode(EscapeXml(utf8)); }

const char* SendFailure(const ServiceRequest& request, int result) {
    if (result != kSendNetworkError)
        return kSendFailedRetry;
    switch (request.trouble) {
    case SendTrouble::kCertificate:
        return kSendFailedCertificate;
    case SendTrouble::kTimeout:
        return kSendFailedTimeout;
    case SendTrouble::kTooLarge:
        return kSendFailedTooLarge;
    default:
        return kSendFailedOffline;
    }
}

void Fail(ServiceResult& r, const ServiceRequest& request, int result) {
    r.code = result == kSendNetworkError ? -1 : -2;
    r.message = SendFailure(request, result);
}

int Number(const std::string& text) { return std::atoi(text.c_str()); }

// Visits the children of every `container` child of the document element, by name and text.
// False when the reply is no XML document.
bool ReadContainer(const std::string& reply, const char* container,
                   const std::function<void(const std::string&, const std::string&)>& take) {
    CXMLReader xml;
    if (!xml.ReadXML(reply) || !xml.GetDocument()) return false;
    const XmlNode root = xml.GetRootElement();
    if (!root) return false;
    for (XmlNode c = root.FirstChild(); c; c = c.NextSibling()) {
        if (!c.IsElement() || xml.GetNodeName(c) != container) continue;
        for (XmlNode e = c.FirstChild(); e; e = e.NextSibling())
            if (e.IsElement()) take(xml.GetNodeName(e), xml.GetNodeText(e));
    }
    return true;
}

// The login and status reply: the account's fields in "entry", the error code beside it.
void ReadAccount(const std::string& reply, AccountInfo& info) {
    CXMLReader xml;
    if (!xml.ReadXML(reply) || !xml.GetDocument()) return;
    const XmlNode root = xml.GetRootElement();
    if (!root) return;
    for (XmlNode c = root.FirstChild(); c; c = c.NextSibling()) {
        if (!c.IsElement()) continue;
        const std::string name = xml.GetNodeName(c);
        if (name == "error_code") {
            info.error_code = Number(xml.GetNodeText(c));
            continue;
        }
        if (name != "entry") continue;
        for (XmlNode e = c.FirstChild(); e; e = e.NextSibling()) {
            if (!e.IsElement()) continue;
            const std::string field = xml.GetNodeName(e);
            const std::string text = xml.GetNodeText(e);
            if (field == "user_no") info.user_no = text;
            else if (field == "mail") info.mail = text;
            else if (field == "password") info.password = text;
            else if (field == "regtime") info.SetRegTime(text);
            else if (field == "status") info.status = Number(text);
            else if (field == "regist") info.regist = Number(text);
            else if (field == "access_code") info.access_code = text;
            else if (field == "folder_name") info.folder_name = text;
        }
    }
}

void DecodeFrom(TextList& list, std::size_t from) {
    for (std::size_t i = from; i < list.size(); ++i) list[i] = acp::Decode(list[i]);
}

} // namespace

ServiceHost ServiceHost::Load() {
    ServiceHost h;
    std::string host;
    if (corelink::RegReadString(platform::HKEY_CURRENT_USER, kConverterKey, "", "ServiceHost", "",
                                host) &&
        !host.empty())
        h.host = host;
    int32_t port = 0;
    if (corelink::RegReadInt(platform::HKEY_CURRENT_USER, kConverterKey, "", "ServicePort", 0,
                             port) &&
        port > 0 && port < 65536)
        h.plainPort = static_cast<std::uint16_t>(port);
    if (corelink::RegReadInt(platform::HKEY_CURRENT_USER, kConverterKey, "", "ServiceSecurePort",
                             0, port) &&
        port > 0 && port < 65536)
        h.securePort = static_cast<std::uint16_t>(port);
    return h;
}

ServiceClient::ServiceClient(const std::string& key, int type)
    : hostKey(key), service(ServiceHost::Load()), appType(type) {
    platform::HKEY k = 0;
    if (!reg.OpenSubKey(platform::HKEY_CURRENT_USER, hostKey + "\\Proxy", k, true)) return;
    struct Close {
        platform::HKEY k;
        ~Close() { platform::RegCloseKey(k); }
    } close{k};
    if (reg.GetRegInt(k, "UsedProxy", 0, true) != 1) return;
    std::string server;
    reg.GetRegStr(k, "ProxyServer", server, "", kRegText, true);
    if (server.empty()) return;
    const int port = reg.GetRegInt(k, "Port", 0, true);
    plainProxy = port == 0 ? server : server + ":" + std::to_string(port);
    secureProxy = plainProxy;
    proxyInUse = 1;
    std::string stored;
    reg.GetRegStr(k, "PxKey", stored, "", kRegText, true);
    if (!stored.empty()) {
        proxyUser = secureProxyUser = corelink::Unscramble(stored, kRegText);
        hasProxyCredentials = 1;
    }
    proxyPassword = secureProxyPassword = corelink::ReadStoredPassword(
        platform::HKEY_CURRENT_USER, hostKey + "\\Proxy", "PxPwd", kRegText);
}

std::string ServiceClient::OpenScript() const { return appType == 2 ? kOpenScriptAr : kOpenScript; }

void ServiceClient::Prepare(ServiceRequest& request, const std::string& script, bool secure) const {
    request.Reset();
    request.timeoutMs = service.timeoutMs;
    if (secure) request.SetSecure(1);
    request.SetServer(service.host, script);
    request.SetPorts(service.plainPort, service.securePort);
    if (proxyInUse == 1) request.SetProxy(plainProxy, secureProxy);
    if (hasProxyCredentials == 1)
        request.SetProxyAuth(proxyUser, proxyPassword, secureProxyUser, secureProxyPassword);
}

bool ServiceClient::ParseSingleItem(const std::string& reply, std::string& id, std::string& name,
                                    std::string& regtime, std::string& user, std::string& thumb,
                                    std::string& size) const {
    TextList i, n, r, u, t, s;
    if (ParseItemList(reply, i, n, r, u, t, s, nullptr, nullptr, nullptr) != 1) return false;
    id = acp::Decode(i[0]);
    name = acp::Decode(n[0]);
    regtime = acp::Decode(r[0]);
    user = acp::Decode(u[0]);
    thumb = acp::Decode(t[0]);
    size = acp::Decode(s[0]);
    return true;
}

bool ServiceClient::CheckUpload(std::string& error, const std::string& registrant,
                                const std::string& dataName, int& replyNumber,
                                std::string& replyMessage, std::string& id, std::string& name,
                                std::string& regtime, std::string& user, std::string& thumb,
                                std::string& size) const {
    ServiceRequest r;
    Prepare(r, OpenScript(), false);
    r.AddParam("mode", "upcheck");
    if (appType != 2) r.AddParam("user", Wire(registrant));
    r.AddParam("title", Wire(dataName));
    if (const int sent = r.PostForm(); sent != kSendOk) {
        error = SendFailure(r, sent);
        return false;
    }
    const std::string reply = r.GetReply();
    std::string message;
    replyNumber = ParseResult(reply, message);
    if (replyNumber == 0) return true;
    // The item in the way follows the tag reply: read apart from it, so the reply's own number
    // is not taken for the item's id. (A message is read up to its first markup, so it never
    // holds the record itself.)
    const std::size_t tagEnd = reply.find("</respons>");
    const std::string after = tagEnd == std::string::npos ? std::string() : reply.substr(tagEnd + 10);
    if (replyNumber == 1) {
        replyMessage = acp::Decode(message);
        if (ParseSingleItem(message, id, name, regtime, user, thumb, size) ||
            ParseSingleItem(after, id, name, regtime, user, thumb, size))
            return true;
        error = "同じデータ名が既に登録されています。削除を行ってください。";
        return false;
    }
    if (replyNumber == 2) {
        if (ParseSingleItem(reply, id, name, regtime, user, thumb, size) ||
            ParseSingleItem(after, id, name, regtime, user, thumb, size))
            return true;
        error = "ファイルの登録が多すぎます。削除を行ってください。";
        return false;
    }
    return false;
}

int ServiceClient::CheckUploadPro(const std::string& accessCode, const std::string& registrant,
                                  const std::string& dataName, ServiceResult& result,
                                  const std::string& areaFlag) const {
    ServiceRequest r;
    Prepare(r, kProScript, false);
    r.AddParam("mode", "upcheckpro");
    r.AddParam("access_code", Wire(accessCode));
    r.AddParam("user", WireEscaped(registrant));
    r.AddParam("title", WireEscaped(dataName));
    r.AddParam("freeflag", Wire(areaFlag));
    if (const int sent = r.PostForm(); sent != kSendOk) {
        Fail(result, r, sent);
        return 0;
    }
    ReadContainer(r.GetReply(), "respons", [&](const std::string& n, const std::string& t) {
        if (n == "id") result.code = Number(t);
        else if (n == "msg") result.message = t;
    });
    return 0;
}

bool ServiceClient::ListItems(std::string& error, TextList& ids, TextList& names,
                              TextList& regtimes, TextList& users, TextList& thumbs,
                              TextList& sizes, TextList* accessCodes) const {
    ServiceRequest r;
    Prepare(r, OpenScript(), false);
    r.AddParam("mode", "delelist");
    if (const int sent = r.PostForm(); sent != kSendOk) {
        error = SendFailure(r, sent);
        return false;
    }
    const std::size_t from = ids.size();
    const std::size_t codesFrom = accessCodes ? accessCodes->size() : 0;
    const std::string reply = r.GetReply();
    if (ParseItemList(reply, ids, names, regtimes, users, thumbs, sizes, accessCodes, nullptr,
                      nullptr) == 0) {
        std::string message;
        ParseResult(reply, message);
        error = acp::Decode(message);
        return false;
    }
    for (TextList* l : {&ids, &names, &regtimes, &users, &thumbs, &sizes}) DecodeFrom(*l, from);
    if (accessCodes) DecodeFrom(*accessCodes, codesFrom);
    return true;
}

bool ServiceClient::ListItemsPro(const std::string& userNo, const std::string& accessCode,
                                 const std::string& keyword, std::string& error, TextList& ids,
                                 TextList& names, TextList& regtimes, TextList& users,
                                 TextList& thumbs, TextList& sizes, TextList& frees,
                                 TextList& accessCodes, const std::string& areaFlag) const {
    ServiceRequest r;
    Prepare(r, kProScript, false);
    r.AddParam("mode", "delelistpro");
    r.AddParam("user_no", Wire(userNo));
    r.AddParam("access_code", Wire(accessCode));
    r.AddParam("keyword", Wire(keyword));
    r.AddParam("freeflag", Wire(areaFlag));
    if (const int sent = r.PostForm(); sent != kSendOk) {
        error = SendFailure(r, sent);
        return false;
    }
    const std::size_t from = ids.size(), freesFrom = frees.size(), codesFrom = accessCodes.size();
    const std::string reply = r.GetReply();
    if (ParseItemList(reply, ids, names, regtimes, users, thumbs, sizes, &accessCodes, &frees,
                      nullptr) == 0) {
        std::string message;
        ParseResult(reply, message);
        error = acp::Decode(message);
        return false;
    }
    for (TextList* l : {&ids, &names, &regtimes, &users, &thumbs, &sizes}) DecodeFrom(*l, from);
    DecodeFrom(frees, freesFrom);
    DecodeFrom(accessCodes, codesFrom);
    return true;
}

bool ServiceClient::Upload(std::string& error, const std::string& registrant,
                           const std::string& dataName, const std::string& archivePath,
                           const std::string& thumbnailPath, std::string* fileId,
                           std::string* accessCode) const {
    ServiceRequest r;
    Prepare(r, OpenScript(), false);
    r.AddParam("mode", "upload");
    if (appType != 2) r.AddParam("user", Wire(registrant));
    r.AddParam("title", Wire(dataName));
    r.AddFile("file1", archivePath);
    r.AddFile("file2", thumbnailPath);
    if (const int sent = r.PostMultipart(); sent != kSendOk) {
        error = SendFailure(r, sent);
        return false;
    }
    if (appType == 2) {
        return ReadContainer(r.GetReply(), "respons", [&](const std::string& n, const std::string& t) {
            if (n == "file_id" && fileId) *fileId = t;
            else if (n == "access_code" && accessCode) *accessCode = t;
        });
    }
    std::string message;
    const int number = ParseResult(r.GetReply(), message);
    error = acp::Decode(message);
    return number != 1;
}

bool ServiceClient::UploadPro(const std::string& userNo, const std::string& accessCode,
                              std::string& error, const std::string& registrant,
                              const std::string& dataName, const std::string& memo,
                              const std::string& webUrl, const std::string& archivePath,
                              const std::string& thumbnailPath, const std::string& areaFlag,
                              const std::string& floorPlanFlag) const {
    ServiceRequest r;
    Prepare(r, kProScript, false);
    r.AddParam("mode", "uploadpro");
    r.AddParam("user_no", Wire(userNo));
    r.AddParam("access_code", Wire(accessCode));
    r.AddParam("user", WireEscaped(registrant));
    r.AddParam("title", WireEscaped(dataName));
    r.AddParam("memo", WireEscaped(memo));
    r.AddParam("url", WireEscaped(webUrl));
    r.AddFile("file1", archivePath);
    r.AddFile("file2", thumbnailPath);
    r.AddParam("freeflag", Wire(areaFlag));
    r.AddParam("vidiviflag", Wire(floorPlanFlag));
    if (const int sent = r.PostMultipart(); sent != kSendOk) {
        error = SendFailure(r, sent);
        return false;
    }
    std::string message;
    const int number = ParseResult(r.GetReply(), message);
    error = acp::Decode(message);
    return number == 0;
}

bool ServiceClient::DeleteItem(std::string& error, const std::string& fileId) const {
    ServiceRequest r;
    Prepare(r, OpenScript(), false);
    r.AddParam("mode", "deleteex");
    r.AddParam("fileid", Wire(fileId));
    if (const int sent = r.PostForm(); sent != kSendOk) {
        error = SendFailure(r, sent);
        return false;
    }
    std::string message;
    const int number = ParseResult(r.GetReply(), message);
    error = acp::Decode(message);
    return number != 1;
}

bool ServiceClient::DeleteItemPro(const std::string& userNo, const std::string& accessCode,
                                  std::string& error, const std::string& fileId,
                                  const std::string& areaFlag) const {
    ServiceRequest r;
    Prepare(r, kProScript, false);
    r.AddParam("mode", "deleteexpro");
    r.AddParam("user_no", Wire(userNo));
    r.AddParam("access_code", Wire(accessCode));
    r.AddParam("fileid", Wire(fileId));
    r.AddParam("freeflag", Wire(areaFlag));
    if (const int sent = r.PostForm(); sent != kSendOk) {
        error = SendFailure(r, sent);
        return false;
    }
    std::string message;
    const int number = ParseResult(r.GetReply(), message);
    error = acp::Decode(message);
    return number != 1;
}

bool ServiceClient::GetItemPro(const std::string& userNo, const std::string& accessCode,
                               const std::string& fileId, std::string& registrant,
                               std::string& dataName, std::string& memo, std::string& webUrl,
                               std::string& imageUrl, std::string& error) const {
    ServiceRequest r;
    Prepare(r, kProScript, false);
    r.AddParam("mode", "getitempro");
    r.AddParam("user_no", Wire(userNo));
    r.AddParam("access_code", Wire(accessCode));
    r.AddParam("fileid", Wire(fileId));
    if (const int sent = r.PostForm(); sent != kSendOk) {
        error = SendFailure(r, sent);
        return false;
    }
    ReadContainer(r.GetReply(), "entry", [&](const std::string& n, const std::string& t) {
        if (n == "user_name") registrant = t;
        else if (n == "file_name") dataName = t;
        else if (n == "comment") memo = t;
        else if (n == "url") webUrl = t;
        else if (n == "image_url") imageUrl = t;
    });
    return true;
}

bool ServiceClient::SetItemPro(const std::string& userNo, const std::string& accessCode,
                               const std::string& fileId, const std::string& registrant,
                               const std::string& dataName, const std::string& memo,
                               const std::string& webUrl, std::string& replyMessage,
                               int& replyNumber) const {
    ServiceRequest r;
    Prepare(r, kProScript, false);
    r.AddParam("mode", "setitempro");
    r.AddParam("user_no", Wire(userNo));
    r.AddParam("access_code", Wire(accessCode));
    r.AddParam("fileid", Wire(fileId));
    r.AddParam("user", WireEscaped(registrant));
    r.AddParam("title", WireEscaped(dataName));
    r.AddParam("memo", WireEscaped(memo));
    r.AddParam("url", WireEscaped(webUrl));
    if (const int sent = r.PostForm(); sent != kSendOk) {
        replyMessage = SendFailure(r, sent);
        return false;
    }
    ReadContainer(r.GetReply(), "respons", [&](const std::string& n, const std::string& t) {
        if (n == "id") replyNumber = Number(t);
        else if (n == "msg") replyMessage = t;
    });
    return true;
}

// The login carries the password, so unlike the status request it goes over HTTPS.
bool ServiceClient::Login(const std::string& user, const std::string& password, AccountInfo& info,
                          std::string& error) const {
    ServiceRequest r;
    Prepare(r, kLoginScript, true);
    r.AddParam("username", WireEscaped(user));
    r.AddParam("password", WireEscaped(password));
    if (const int sent = r.PostForm(); sent != kSendOk) {
        error = SendFailure(r, sent);
        return false;
    }
    ReadAccount(r.GetReply(), info);
    return true;
}

bool ServiceClient::GetUserStatus(const std::string& user, AccountInfo& info) const {
    ServiceRequest r;
    Prepare(r, kUserScript, false);
    r.AddParam("mode", "getuserstatus");
    r.AddParam("username", WireEscaped(user));
    if (r.PostForm() != kSendOk) return false;
    ReadAccount(r.GetReply(), info);
    return true;
}

namespace {

// The account-changing requests: over HTTPS, answered by "respons" with a code and a message.
bool SecureUserRequest(ServiceRequest& r, const std::vector<std::pair<const char*, std::string>>& fields,
                       ServiceResult& result) {
    for (const auto& [name, value] : fields) r.AddParam(name, WireEscaped(value));
    if (const int sent = r.PostForm(); sent != kSendOk) {
        Fail(result, r, sent);
        return true;
    }
    ReadContainer(r.GetReply(), "respons", [&](const std::string& n, const std::string& t) {
        if (n == "error_code") result.code = Number(t);
        else if (n == "msg") result.message = t;
    });
    return true;
}

} // namespace

bool ServiceClient::RegisterUser(const std::string& mail, const std::string& password,
                                 ServiceResult& result) const {
    ServiceRequest r;
    Prepare(r, kUserScript, true);
    r.AddParam("mode", "regist");
    return SecureUserRequest(r, {{"mailaddress", mail}, {"password", password}}, result);
}

bool ServiceClient::ChangePassword(const std::string& mail, const std::string& password,
                                   ServiceResult& result) const {
    ServiceRequest r;
    Prepare(r, kUserScript, true);
    r.AddParam("mode", "changepass");
    return SecureUserRequest(r, {{"mailaddress", mail}, {"password", password}}, result);
}

bool ServiceClient::ChangeMailAddress(const std::string& mail, const std::string& newMail,
                                      ServiceResult& result) const {
    ServiceRequest r;
    Prepare(r, kUserScript, true);
    r.AddParam("mode", "changemailaddress");
    return SecureUserRequest(r, {{"mailaddress", mail}, {"newmailaddress", newMail}}, result);
}

bool ServiceClient::ForgotPassword(const std::string& mail, ServiceResult& result) const {
    ServiceRequest r;
    Prepare(r, kUserScript, true);
    r.AddParam("mode", "forgotpassword");
    return SecureUserRequest(r, {{"mailaddress", mail}}, result);
}

bool ServiceClient::CreateFolder(const std::string& userNo, const std::string& folderName,
                                 std::string& accessCode, std::string& message) const {
    ServiceRequest r;
    Prepare(r, kFolderScript, false);
    r.AddParam("mode", "create");
    r.AddParam("user_no", Wire(userNo));
    r.AddParam("folder_name", WireEscaped(folderName));
    if (const int sent = r.PostForm(); sent != kSendOk) {
        message = SendFailure(r, sent);
        return false;
    }
    ReadContainer(r.GetReply(), "entry", [&](const std::string& n, const std::string& t) {
        if (n == "access_code") accessCode = t;
        else if (n == "message") message = t;
    });
    return true;
}

namespace {

bool FolderChange(ServiceRequest& r, const char* mode, const std::string& userNo,
                  const std::string& accessCode, const std::string& folderName,
                  std::string& message) {
    r.AddParam("mode", mode);
    r.AddParam("user_no", Wire(userNo));
    r.AddParam("access_code", Wire(accessCode));
    r.AddParam("folder_name", WireEscaped(folderName));
    if (const int sent = r.PostForm(); sent != kSendOk) {
        message = SendFailure(r, sent);
        return false;
    }
    ReadContainer(r.GetReply(), "entry", [&](const std::string& n, const std::string& t) {
        if (n == "message") message = t;
    });
    return true;
}

} // namespace

bool ServiceClient::RenameFolder(const std::string& userNo, const std::string& accessCode,
                                 const std::string& folderName, std::string& message) const {
    ServiceRequest r;
    Prepare(r, kFolderScript, false);
    return FolderChange(r, "rename", userNo, accessCode, folderName, message);
}

bool ServiceClient::DeleteFolder(const std::string& userNo, const std::string& accessCode,
                                 const std::string& folderName, std::string& message) const {
    ServiceRequest r;
    Prepare(r, kFolderScript, false);
    return FolderChange(r, "delete", userNo, accessCode, folderName, message);
}

bool ServiceClient::ListFolders(const std::string& userNo, std::string& reply,
                                std::string& error) const {
    ServiceRequest r;
    Prepare(r, kFolderScript, false);
    r.AddParam("mode", "list");
    r.AddParam("user_no", Wire(userNo));
    if (const int sent = r.PostForm(); sent != kSendOk) {
        error = SendFailure(r, sent);
        return false;
    }
    reply = r.GetReply();
    return true;
}

bool ServiceClient::GetFolderName(const std::string& userNo, const std::string& accessCode,
                                  std::string& folderName) const {
    ServiceRequest r;
    Prepare(r, kFolderScript, false);
    r.AddParam("mode", "getname");
    r.AddParam("user_no", Wire(userNo));
    r.AddParam("access_code", Wire(accessCode));
    if (r.PostForm() != kSendOk) return false;
    ReadContainer(r.GetReply(), "entry", [&](const std::string& n, const std::string& t) {
        if (n == "folder_name") folderName = t;
    });
    return true;
}

} // namespace colexport
