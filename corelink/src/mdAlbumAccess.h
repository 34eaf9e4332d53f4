// mdAlbumAccess: the login to the album service (a form post whose answer carries a result
// element and the session id) and the album login dialog with its stored values ("AlbumInfo"
// under the product key). VD_LoginAlbum uses both and then opens the album in the browser.
#pragma once

#include "mdDCAccess.h"

#include <cstdint>
#include <memory>
#include <string>

namespace corelink {

class mdAlbumAccessAgent {
public:
    explicit mdAlbumAccessAgent(int32_t protocol);
    virtual ~mdAlbumAccessAgent() = default;
    virtual int Login(const std::string& user, const std::string& password, bool secure,
                      int32_t albumKind, std::string& sessionId);

    // Reads the result and the session id out of an answer; 1 when the result is "1".
    int ReadAnswer(const std::string& body);

    std::string agentName;
    int32_t errorCode = 0;
    bool loggedIn = false;
    std::string sessionId;
    std::string result;
};

class mdAlbumAccess {
public:
    static int Initialize(int32_t protocol);
    static mdAlbumAccess* GetInstance();
    static void Release();

    int32_t GetErrorCode() const { return agent_->errorCode; }
    int Login(const std::string& user, const std::string& password, bool secure,
              int32_t albumKind, std::string& sessionId);
    mdAlbumAccessAgent& Agent() { return *agent_; }

    explicit mdAlbumAccess(int32_t protocol);

private:
    std::unique_ptr<mdAlbumAccessAgent> agent_;
};

class mdAlbumLoginDialog : public mdLoginDialog {
public:
    static constexpr int IDD = 25153;
    explicit mdAlbumLoginDialog(QWidget* parent = nullptr);

    std::string email, password, productKey, sessionId;
    int32_t albumKind = 3;
    bool secure = true;
    bool remember = false;

    int LoadRecentLogin();
    void LoadStoredLogin();
    void SaveLogin();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnLink(int id) override;
};

namespace albumtext {
inline constexpr const char* kNoConnection = "３ＤCasarelアルバムに接続できませんでした。";
inline constexpr const char* kLoginFailed =
    "ログインに失敗しました。メールアドレス、パスワードに誤りがないか、確認してください。";
} // namespace albumtext

// The sequence behind VD_LoginAlbum: 1 when logged in and the album page was opened.
int LoginAlbum(const std::string& productKey, uint32_t parent, QWidget* parentWidget);

} // namespace corelink
