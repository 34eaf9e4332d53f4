// ServiceClient: the client of the publishing service. Its constructor reads the host product's
// proxy settings and the service host setting; every request member is one POST to a script of
// the service host and reads the one reply. Texts at this interface are UTF-8; the wire carries
// CP932. The members show nothing: every message goes back to the caller.
//
// Every request that carries a password (the login among them) goes over HTTPS to the secure
// port, so a password never travels in the clear.
#pragma once

#include "colexport/AccountInfo.h"
#include "colexport/RegistryKeys.h"

#include <cstdint>
#include <string>
#include <vector>

namespace colexport {

class ServiceRequest;

// The service host: values "ServiceHost", "ServicePort" and "ServiceSecurePort" of the converter
// key, so that a test or a staging setup can aim the client elsewhere.
struct ServiceHost {
    std::string host = "roomcast.vardello.jp";
    std::uint16_t plainPort = 80;
    std::uint16_t securePort = 443;
    // The whole exchange of each request; 0 takes the transport's limit. Not stored: a test
    // shortens it to meet a silent peer.
    int timeoutMs = 0;

    static ServiceHost Load();
};

// The outcome of the upload check of the pro service and of the account-changing requests:
// -1 the computer is not connected, -2 any other send failure, else the reply's number.
struct ServiceResult {
    int code = 0;
    std::string message;
};

inline constexpr const char* kSendFailedOffline =
    "送信エラー：インターネットに接続されていません。インターネットに接続してから再度操作を行ってください。";
inline constexpr const char* kSendFailedRetry =
    "送信エラー：しばらくお待ちいただいた上で再度実行してください。";
// A connection was made but did not serve: these say what failed instead of calling the computer
// offline.
inline constexpr const char* kSendFailedCertificate =
    "送信エラー：サーバーの証明書を確認できませんでした。接続先の設定を確認してください。";
inline constexpr const char* kSendFailedTimeout =
    "送信エラー：サーバーからの応答が時間内にありませんでした。"
    "しばらくお待ちいただいた上で再度実行してください。";
inline constexpr const char* kSendFailedTooLarge =
    "送信エラー：サーバーからの応答が大きすぎます。"
    "しばらくお待ちいただいた上で再度実行してください。";

using TextList = std::vector<std::string>;

class ServiceClient {
public:
    // `appType` is the host product's AppType: 2 picks the other open-area script.
    explicit ServiceClient(const std::string& hostKey, int appType = 0);
    ~ServiceClient() = default;

    bool ParseSingleItem(const std::string& reply, std::string& id, std::string& name,
                         std::string& regtime, std::string& user, std::string& thumb,
                         std::string& size) const;

    // Items.
    bool CheckUpload(std::string& error, const std::string& registrant,
                     const std::string& dataName, int& replyNumber, std::string& replyMessage,
                     std::string& id, std::string& name, std::string& regtime, std::string& user,
                     std::string& thumb, std::string& size) const;
    int CheckUploadPro(const std::string& accessCode, const std::string& registrant,
                       const std::string& dataName, ServiceResult& result,
                       const std::string& areaFlag) const;
    bool ListItems(std::string& error, TextList& ids, TextList& names, TextList& regtimes,
                   TextList& users, TextList& thumbs, TextList& sizes, TextList* accessCodes) const;
    bool ListItemsPro(const std::string& userNo, const std::string& accessCode,
                      const std::string& keyword, std::string& error, TextList& ids,
                      TextList& names, TextList& regtimes, TextList& users, TextList& thumbs,
                      TextList& sizes, TextList& frees, TextList& accessCodes,
                      const std::string& areaFlag) const;
    bool Upload(std::string& error, const std::string& registrant, const std::string& dataName,
                const std::string& archivePath, const std::string& thumbnailPath,
                std::string* fileId, std::string* accessCode) const;
    bool UploadPro(const std::string& userNo, const std::string& accessCode, std::string& error,
                   const std::string& registrant, const std::string& dataName,
                   const std::string& memo, const std::string& webUrl,
                   const std::string& archivePath, const std::string& thumbnailPath,
                   const std::string& areaFlag, const std::string& floorPlanFlag) const;
    bool DeleteItem(std::string& error, const std::string& fileId) const;
    bool DeleteItemPro(const std::string& userNo, const std::string& accessCode,
                       std::string& error, const std::string& fileId,
                       const std::string& areaFlag) const;
    bool GetItemPro(const std::string& userNo, const std::string& accessCode,
                    const std::string& fileId, std::string& registrant, std::string& dataName,
                    std::string& memo, std::string& webUrl, std::string& imageUrl,
                    std::string& error) const;
    bool SetItemPro(const std::string& userNo, const std::string& accessCode,
                    const std::string& fileId, const std::string& registrant,
                    const std::string& dataName, const std::string& memo,
                    const std::string& webUrl, std::string& replyMessage, int& replyNumber) const;

    // Account.
    bool Login(const std::string& user, const std::string& password, AccountInfo& info,
               std::string& error) const;
    bool GetUserStatus(const std::string& user, AccountInfo& info) const;
    bool RegisterUser(const std::string& mail, const std::string& password,
                      ServiceResult& result) const;
    bool ChangePassword(const std::string& mail, const std::string& password,
                        ServiceResult& result) const;
    bool ChangeMailAddress(const std::string& mail, const std::string& newMail,
                           ServiceResult& result) const;
    bool ForgotPassword(const std::string& mail, ServiceResult& result) const;

    // Folders.
    bool CreateFolder(const std::string& userNo, const std::string& folderName,
                      std::string& accessCode, std::string& message) const;
    bool RenameFolder(const std::string& userNo, const std::string& accessCode,
                      const std::string& folderName, std::string& message) const;
    bool DeleteFolder(const std::string& userNo, const std::string& accessCode,
                      const std::string& folderName, std::string& message) const;
    // The reply as it came (CP932 bytes of an XML document), for the folder list to parse.
    bool ListFolders(const std::string& userNo, std::string& reply, std::string& error) const;
    bool GetFolderName(const std::string& userNo, const std::string& accessCode,
                       std::string& folderName) const;

    std::string hostKey;
    int proxyInUse = 0;
    std::string plainProxy, secureProxy;
    int hasProxyCredentials = 0;
    std::string proxyUser, proxyPassword, secureProxyUser, secureProxyPassword;
    ServiceHost service;
    int appType = 0;

private:
    void Prepare(ServiceRequest& request, const std::string& script, bool secure) const;
    std::string OpenScript() const;
};

} // namespace colexport
