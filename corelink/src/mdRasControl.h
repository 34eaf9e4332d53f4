// mdRasControl: the connection settings dialog behind VD_CRProxySet: the system's settings or a
// proxy (HTTP and secure, with their users), and the buttons that start the update program and
// the rendering service's settings program. Users and passwords are stored scrambled.
#pragma once

#include <classlib/TemplateDialog.h>

#include <string>

namespace corelink {

class mdRasControl : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 25161;
    explicit mdRasControl(QWidget* parent = nullptr);

    std::string installKeyPath; // optional key of the installation folder
    std::string updaterFolder;
    std::string renderingFolder;
    std::string httpUser, httpPassword, secureUser, securePassword;
    std::string proxyKeyPath;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SetMode(int mode);
    void SecureRowFromCheck();
};

// Starts folder/program with the argument text, in that folder, and waits for it to end.
void StartAndWait(const std::string& folder, const std::string& program,
                  const std::string& arguments);

} // namespace corelink
