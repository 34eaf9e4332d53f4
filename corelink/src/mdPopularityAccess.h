// mdPopularityAccess: the popularity service's side of the ranking: the download of the overall
// counts ("pop.csv.gz") and the signed upload of this installation's use counts. One instance
// per process, started by VD_Init and released by VD_Terminate. mdConfirmUploadDialog asks the
// user once whether to take part.
#pragma once

#include <classlib/TemplateDialog.h>

#include <cstdint>
#include <map>
#include <string>

namespace corelink {

class mdPopularityAccess {
public:
    static int Initialize(const std::string& productCode, int32_t protocol);
    static mdPopularityAccess* GetInstance();
    static void Release();

    // 1 when the file now holds the body of an answer from 200 to 399 (redirects followed);
    // otherwise 0 and the file is left empty (0 without a new error code when it cannot be
    // created).
    int Download(const std::string& path);
    // 1 on success or for an empty map.
    int Upload(const std::map<std::string, std::string>& counts);
    int32_t GetErrorCode() const { return errorCode_; }

    // The form body of an upload, signature included.
    static std::string UploadBody(const std::map<std::string, std::string>& counts);

private:
    int32_t errorCode_ = 0;
    std::string downloadUrl_;
};

class mdConfirmUploadDialog : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 107;
    explicit mdConfirmUploadDialog(QWidget* parent = nullptr);
};

} // namespace corelink
