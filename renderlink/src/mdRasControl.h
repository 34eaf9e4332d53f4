// mdRasControl: the connection settings dialog of the rendering service (RenderInfo): the
// system's settings or the HTTP and secure proxies with their users, kept scrambled; in proxy
// mode the news panel's copies (RssProxy, the machine-wide Updater key) follow.
#pragma once

#include <classlib/TemplateDialog.h>

#include <string>

namespace renderlink {

class mdRasControl : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 127;
    explicit mdRasControl(QWidget* parent = nullptr);

    // In plain form while the dialog is open.
    std::string systemUser, systemPassword, httpUser, httpPassword, secureUser, securePassword;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SetMode(bool proxy);
    void SecureRowFromCheck();
};

// The decimal value of a port text's leading digits, 0 without any.
int32_t PortValue(const std::string& text);

} // namespace renderlink
