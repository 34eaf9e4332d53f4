// mdDCAccess: the data center's client inside the library: the HTTPS login that hands out the
// ticket and the addresses of every later request, the keyword search, the detail (attribute)
// request of one hit and the thumbnail download. One instance per process; mdDCAccessAgent
// speaks the protocol, error codes as in online_http.h. The login dialogs and the stored login
// ("DCInfo" under the product key) live here too.
#pragma once

#include "CVD_Lib.h"

#include <classlib/TemplateDialog.h>

#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace corelink {

using AttributeRecord = std::array<std::string, 18>;

struct DCSearchRequest {
    int32_t target = 1; // 1 parts, 2 textures
    int32_t layer = 0;
    std::string keyword;
};

// The name of a style number of a search hit (empty for an unknown number).
std::string DCStyleName(int32_t style);

class mdDCAccessAgent {
public:
    mdDCAccessAgent(const std::string& productCode, int32_t version);
    virtual ~mdDCAccessAgent() = default;
    virtual std::string GetThumbnailURL(const PARTNAME& hit) const;
    virtual std::string GetDataURL(const PARTNAME& hit) const;
    virtual void ParseListLine(const std::string& line, PARTNAME& hit) const;
    virtual void ParseAttrLine(const std::string& line, AttributeRecord& record) const;
    virtual int Login(const std::string& email, const std::string& password);
    virtual int Search(const DCSearchRequest& request, HitList& hits);
    virtual int GetDetail(const PARTNAME& hit, AttributeRecord& record);
    virtual int GetThumbnail(PARTNAME& hit);

    std::string agentName;
    std::string version;
    int32_t errorCode = 0;
    std::string server, list, attr, thumbnail, thumbnailExt, data, dataExt, ticket;
    bool loggedIn = false;

private:
    std::string ServiceUrl(const std::string& path) const;
};

class mdDCAccess {
public:
    static int Initialize(const std::string& productCode, int32_t version);
    static mdDCAccess* GetInstance();
    static void Release();

    int32_t GetErrorCode() const { return agent_->errorCode; }
    int Login(const std::string& email, const std::string& password);
    int Search(const DCSearchRequest& request, HitList& hits);
    int GetDetail(const PARTNAME& hit, AttributeRecord& record);
    int GetThumbnail(PARTNAME& hit);
    mdDCAccessAgent& Agent() { return *agent_; }

    mdDCAccess(const std::string& productCode, int32_t version);

private:
    std::unique_ptr<mdDCAccessAgent> agent_;
};

// Base of the login dialogs: the two link labels 1009 and 1010, underlined and blue.
class mdLoginDialog : public classlib::TemplateDialog {
public:
    mdLoginDialog(const classlib::DialogTemplate& t, QWidget* parent);

protected:
    bool OnInitDialog() override;
    // Clicks on the labels.
    virtual void OnLink(int id) = 0;
};

class mdDCLoginDialog : public mdLoginDialog {
public:
    static constexpr int IDD = 102;
    explicit mdDCLoginDialog(QWidget* parent = nullptr);

    std::string email, password, productKey;
    bool remember = false;

    // 1 when a login stored less than a day ago fills email and password (no dialog needed).
    int LoadRecentLogin();
    void LoadStoredLogin();
    void SaveLogin();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnLink(int id) override;
};

class mdDCLoginErrorDialog : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 25160;
    mdDCLoginErrorDialog(QWidget* parent, int32_t code);
    int32_t errorCode;

protected:
    bool OnInitDialog() override;

private:
    QPointer<QWidget> link_;
};

// The messages of a failed login that the dialogs and the search share.
namespace dctext {
inline constexpr const char* kNoConnection = "データセンターに接続できませんでした。";
inline constexpr const char* kLoginFailed =
    "ログインに失敗しました。メールアドレス、パスワードに誤りがないか、\nデータセンターのご利用期間"
    "が残っているか確認してください。";
} // namespace dctext

// Reports a failed login by its code, as the search and the dialog do.
void ReportDCLoginFailure(int32_t code, uint32_t owner, QWidget* ownerWidget);

// Days since a stored, scrambled login time; -1 when it cannot be read.
long long DaysSinceStoredLogin(const std::string& scrambledTime);

} // namespace corelink
