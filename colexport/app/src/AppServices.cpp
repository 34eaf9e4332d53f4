// The application object's services to the dialogs: help pages, the login, the caption.
#include "colexport/VO3d2UZIZur.h"

#include "colexport/Browser.h"
#include "colexport/LoginMessages.h"
#include "colexport/PathHelpers.h"
#include "colexport/ServiceClient.h"

#include <tlos/msgbox.h>

#include <QWidget>

namespace colexport {

std::string VO3d2UZIZur::HelpPageAddress(int topic) const {
    static const struct {
        int topic;
        const char* page;
        const char* anchor;
    } pages[] = {{-1, "/help/index.html", ""},   {0, "/help/freearea.html", ""},
                 {1, "/help/index.html", ""},    {2, "/help/proarea.html", "#pro4"},
                 {3, "/help/proarea.html", "#pro2"}, {4, "/help/proarea.html", "#pro1"},
                 {5, "/help/proarea.html", "#pro3"}, {6, "/help/proarea.html", "#pro13"}};
    std::string address = GetModuleDirectory();
    for (const auto& p : pages)
        if (p.topic == topic)
            address += std::string(p.page) + p.anchor;
    // A native folder begins with "/", which is the third slash of the file address.
    return (address.rfind('/', 0) == 0 ? "file://" : "file:///") + address;
}

void VO3d2UZIZur::ShowHelpPage(int topic) const {
    OpenWithDefaultBrowser(HelpPageAddress(topic), ".htm", false);
}

bool VO3d2UZIZur::PostServiceRequest(const std::string& mail, const std::string& password,
                                     AccountInfo& info, bool quiet) const {
    const ServiceClient client(hostRegistryKey, appType);
    std::string error;
    const bool sent = client.Login(mail, password, info, error);
    // The later requests of the run log in again with the account's values; a reply that does
    // not give the password back leaves the one that just logged in.
    if (sent && info.error_code == 0 && info.password.empty())
        info.password = password;
    if (quiet)
        return sent;
    if (!sent) {
        platform::ShowMessageBox(error, platform::MB_OK, appName, ownerWindow);
        return false;
    }
    if (info.error_code != 0) {
        platform::ShowMessageBox(GetLoginErrorMessage(info.error_code), platform::MB_OK, appName,
                                 ownerWindow);
        return false;
    }
    return true;
}

void VO3d2UZIZur::SetSmartphoneCaption(QWidget* dialog) const {
    if (dialog)
        dialog->setWindowTitle(QString::fromStdString(title.empty() ? "スマートフォンで見る" : title));
}

} // namespace colexport
